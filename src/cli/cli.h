// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's commands. Each command is one entry of the command table
// (main.cpp): its arguments, its options and the function that runs it. The
// parser, the usage messages and --help all read that one table, so a new
// command or option is one entry there and a few lines in its own file.
#pragma once

#include <QHash>
#include <QString>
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

/// One option of a command.
struct CliOption
{
    /// Names without dashes; one letter is written "-o", longer "--output".
    /// The first name is the one the synopsis shows and the command asks for.
    QStringList names;
    /// The value's placeholder ("N", "OUT.dxf"); empty for a switch.
    QString valueName;
    /// One line for --help.
    QString description;
    /// The command cannot run without it.
    bool required = false;
};

class CommandLine;
/// A command's work, once its arguments have been parsed and counted.
using CommandFunction = int (*)(const CommandLine &line, CliIo &io);

/// One command of the table.
struct CliCommand
{
    QString name;
    /// Positional arguments in order; an optional one in brackets ("[TYPICAL]").
    QStringList arguments;
    QVector<CliOption> options;
    /// One line for --help.
    QString summary;
    CommandFunction run = nullptr;

    /// "export GROUND [TYPICAL] -o OUT.dxf [--layout]".
    QString synopsis() const;
};

/// The parsed arguments of one run of a command, with the command's way of
/// reporting problems: every message is one line "vantrelograph-cli: NAME: ...".
class CommandLine
{
public:
    CommandLine(const CliCommand &command, QStringList positional, QStringList setOptions,
                QHash<QString, QString> values);

    const CliCommand &command() const { return *m_command; }
    /// The positional arguments; their count is within what the command takes.
    const QStringList &arguments() const { return m_positional; }
    QString argument(int index) const { return m_positional.value(index); }
    /// Whether the option (by any of its names) was given.
    bool isSet(const QString &option) const;
    /// The option's value, empty when not given.
    QString value(const QString &option) const;

    /// Prints "vantrelograph-cli: NAME: MESSAGE"; returns code.
    int fail(CliIo &io, ExitCode code, const QString &message) const;
    /// The same for a message about a file: "PATH: MESSAGE", or the message
    /// alone when it names the file already.
    int failFile(CliIo &io, ExitCode code, const QString &path, const QString &message) const;
    /// Prints "vantrelograph-cli: NAME: usage: vantrelograph-cli SYNOPSIS"; returns ExitUsage.
    int usage(CliIo &io) const;
    /// A warning that does not stop the command: "vantrelograph-cli: NAME: warning: MESSAGE".
    void warn(CliIo &io, const QString &message) const;

private:
    QString firstName(const QString &option) const;

    const CliCommand *m_command;
    QStringList m_positional;
    QStringList m_set;
    QHash<QString, QString> m_values;
};

/// "--output" or "-o".
QString optionText(const QString &name);

/// The value of an option that takes a number greater than 0 (finite); false
/// with the one-line message in error on anything else.
bool positiveOptionValue(const CommandLine &line, const QString &option, double *value, QString *error);

/// All commands in the order --help lists them.
const QVector<CliCommand> &commands();

/// Parses args (the words after the command's name) for the command and runs
/// it; usage errors are reported here and never reach the command.
int runCommand(const CliCommand &command, const QStringList &args, CliIo &io);

/// The whole help text, or one command's part of it.
void printHelp(QTextStream &out);
void printCommandHelp(const CliCommand &command, QTextStream &out);

int runDump(const CommandLine &line, CliIo &io);
int runConvert(const CommandLine &line, CliIo &io);
int runFormats(const CommandLine &line, CliIo &io);
int runExport(const CommandLine &line, CliIo &io);
int runVolumes(const CommandLine &line, CliIo &io);
int runSample(const CommandLine &line, CliIo &io);
/// The options of sample.
QVector<CliOption> sampleOptions();
int runDesign(const CommandLine &line, CliIo &io);

} // namespace vg::cli
