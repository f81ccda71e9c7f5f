// SPDX-License-Identifier: GPL-3.0-or-later
// A program run as a process of its own, as a user runs it: its wall time
// and its peak memory.
#pragma once

#include <QElapsedTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char **environ;

namespace vgbench {

struct Run
{
    bool ok = false;
    double ms = 0.0;
    double peakMegabytes = 0.0;
};

inline Run runProcess(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    Run run;
    QElapsedTimer timer;
    timer.start();
    // The tool's success line and notes on the sheet would only clutter the
    // figures; a failure shows in the exit code.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.ms = timer.nsecsElapsed() / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    return run;
}

} // namespace vgbench
