// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the desktop program to its main window, as a process of its
// own: loading (the program and its libraries up to main), the application
// object, the splash, the main window built and shown with its first paint.
// The splash's fixed wait (at least one second, by design) is not run here
// and is printed apart.
//
//   bench_startup [--runs N]
// Runs on the platform of the environment (QT_QPA_PLATFORM; offscreen when
// there is no display).
#include "app/startup.h"
#include "app/vantrelograph.h"
#include "files/filenames.h"
#include "geometry/displayratio.h"

#include <QApplication>
#include <QBitmap>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSplashScreen>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// The child: the program's start-up steps, each timed from the spawn.
int child(double spawnedMs, int argc, char **argv)
{
    const double atMain = nowMs();
    vg::setPlatformPluginPath();
    vg::useLosslessFileNames();
    QApplication app(argc, argv);
    vg::initResources();
    QApplication::setApplicationName(vg::AppName);
    QApplication::setOrganizationName(vg::AppName);
    const double appMade = nowMs();

    const double ratio = vg::computeRatio();
    QPixmap bitmap(vg::splashImageName(ratio));
    QSplashScreen splash(bitmap, Qt::WindowStaysOnTopHint);
    if (!bitmap.mask().isNull())
        splash.setMask(bitmap.mask());
    splash.show();
    app.processEvents();
    const double splashShown = nowMs();

    // Here the program waits until the splash has been up one second.
    vg::MainApp window;
    window.showMaximized();
    splash.finish(&window);
    app.processEvents();
    const double windowShown = nowMs();
    std::printf("%.2f %.2f %.2f %.2f\n", atMain - spawnedMs, appMade - atMain, splashShown - appMade,
                windowShown - splashShown);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--child")
        return child(std::atof(argv[2]), argc, argv);
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_startup [--runs N]\n");
            return 1;
        }
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Best of the runs for each step, and for the whole.
    std::vector<double> best(4, 1e300);
    double bestTotal = 1e300;
    for (int r = 0; r < runs; ++r) {
        int out[2];
        if (pipe(out) != 0)
            return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // Qt's notes on the platform
        const std::string spawned = std::to_string(nowMs());
        std::vector<char *> args = {argv[0], const_cast<char *>("--child"), const_cast<char *>(spawned.c_str()),
                                    nullptr};
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed != 0)
            return 1;
        // The figures are the last line (the start-up may print before them).
        std::string all;
        char chunk[256];
        for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;)
            all.append(chunk, size_t(got));
        close(out[0]);
        while (!all.empty() && all.back() == '\n')
            all.pop_back();
        const std::string last = all.substr(all.find_last_of('\n') == std::string::npos ? 0 : all.find_last_of('\n') + 1);
        const char *text = last.c_str();
        const ssize_t n = ssize_t(last.size());
        int status = 0;
        waitpid(pid, &status, 0);
        double step[4];
        if (n <= 0 || std::sscanf(text, "%lf %lf %lf %lf", &step[0], &step[1], &step[2], &step[3]) != 4) {
            std::fprintf(stderr, "the start-up did not report\n");
            return 1;
        }
        for (int k = 0; k < 4; ++k)
            best[size_t(k)] = std::min(best[size_t(k)], step[k]);
        bestTotal = std::min(bestTotal, step[0] + step[1] + step[2] + step[3]);
    }
    std::printf("start-up of the desktop program to its main window, best of %d runs (%s)\n", runs,
                std::getenv("DISPLAY") ? "display" : "offscreen");
    std::printf("  loading to main:        %7.1f ms\n", best[0]);
    std::printf("  application object:     %7.1f ms\n", best[1]);
    std::printf("  splash shown:           %7.1f ms\n", best[2]);
    std::printf("  main window shown:      %7.1f ms\n", best[3]);
    std::printf("  to the window:          %7.1f ms   (target: under 300 ms, the splash's wait apart)\n",
                bestTotal);
    std::printf("  the splash's fixed wait: 1000 ms by design, counted apart\n");
    return 0;
}
