// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's commands; each lives in a file of its own.
#pragma once

#include <QStringList>
#include <QTextStream>
#include <QVector>

namespace vg::cli {

/// Exit codes of every command.
enum ExitCode { ExitOk = 0, ExitUsage = 1, ExitBadInput = 2 };

/// Where a command writes: results to out, messages to err.
struct CliIo
{
    QTextStream &out;
    QTextStream &err;
};

/// A command receives the arguments after its name.
using CommandFunction = int (*)(const QStringList &args, CliIo &io);

struct Command
{
    const char *name;
    const char *synopsis;
    const char *summary;
    CommandFunction run;
};

int runDump(const QStringList &args, CliIo &io);
int runConvert(const QStringList &args, CliIo &io);
int runFormats(const QStringList &args, CliIo &io);
int runExport(const QStringList &args, CliIo &io);

/// All commands in the order --help lists them.
const QVector<Command> &commands();

} // namespace vg::cli
