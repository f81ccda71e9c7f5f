// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing, usage messages and help, all from the command table.
#include "cli/cli.h"

#include "files/messagetext.h"
#include "model/numberformat.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <new>
#include <cmath>

namespace vg::cli {

namespace {

// Runs one command of the table from its raw words, and builds the usage and help texts from the
// same table. runCommand declares the command's options to QCommandLineParser, checks what was
// parsed against the entry, and passes the command a CommandLine that keeps options under their
// first name. Commands report through that object, which adds the tool and command names and keeps
// each message on one line.
const QString ToolName = QStringLiteral("vantrelograph-cli");

// Uses only the first name: names "o" and "output" with the value name OUT.dxf give "-o OUT.dxf".
// The list of names must not be empty.
QString optionWithValue(const CliOption &o)
{
    QString text = optionText(o.names.first());
    if (!o.valueName.isEmpty())
        text += QLatin1Char(' ') + o.valueName;
    return text;
}

/// "-o, --output OUT.dxf" for --help.
QString optionNamesForHelp(const CliOption &o)
{
    QStringList names;
    for (const QString &n : o.names)
        names << optionText(n);
    QString text = names.join(QStringLiteral(", "));
    if (!o.valueName.isEmpty())
        text += QLatin1Char(' ') + o.valueName;
    return text;
}

// An opening bracket marks an optional argument, so GROUND and [TYPICAL] give 1 here. With the
// list's size as the upper limit, runCommand then accepts one or two.
int requiredArguments(const CliCommand &command)
{
    return int(std::count_if(command.arguments.begin(), command.arguments.end(),
                             [](const QString &a) { return !a.startsWith(QLatin1Char('[')); }));
}

/// QCommandLineParser's own error texts ("Missing value after '--format'.")
/// in the tool's style: lower case first, no full stop.
QString parserError(const QString &text)
{
    QString out = text;
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    // Tested again after the chop, since a text of a single full stop is empty by now.
    if (!out.isEmpty())
        out[0] = out[0].toLower();
    return out;
}

/// The message on one line, whatever the names and texts in it hold: line
/// breaks and other control characters escaped, and a byte of a file name
/// that is no valid UTF-8 as \xNN.
QString oneLine(const QString &message)
{
    QString out;
    out.reserve(message.size());
    for (int i = 0; i < message.size(); ++i) {
        const QChar c = message[i];
        const char16_t u = c.unicode();
        // A lone low surrogate in this range stands for an undecodable byte: 0xDCE9 less 0xDC00 is
        // 0xE9, written \xe9. After a high surrogate it is half of a real character, as in D83D
        // DC80, and must not be split.
        if (u >= 0xDC80 && u <= 0xDCFF && !(i > 0 && message[i - 1].isHighSurrogate()))
            out += QStringLiteral("\\x%1").arg(u - 0xDC00, 2, 16, QLatin1Char('0'));
        else
            appendEscapedControl(&out, c);
    }
    return out;
}

} // namespace

QString optionText(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// value may already hold the refused number when this returns false: "-3" parses, is stored and
// then fails the comparison.
bool positiveOptionValue(const CommandLine &line, const QString &option, double *value, QString *error)
{
    const QString text = line.value(option);
    if (!parseReal(text, value) || !std::isfinite(*value) || !(*value > 0.0)) {
        *error = QStringLiteral("%1 takes a number greater than 0, not '%2'").arg(optionText(option), text);
        return false;
    }
    return true;
}

QString CliCommand::synopsis() const
{
    QStringList words{name};
    words += arguments;
    // Only options get brackets here; optional arguments carry theirs in the table.
    for (const CliOption &o : options)
        words << (o.required ? optionWithValue(o) : QLatin1Char('[') + optionWithValue(o) + QLatin1Char(']'));
    return words.join(QLatin1Char(' '));
}

// Keeps a pointer to the command, not a copy, so the command must outlive this object.
CommandLine::CommandLine(const CliCommand &command, QStringList positional, QStringList setOptions,
                         QHash<QString, QString> values)
    : m_command(&command), m_positional(std::move(positional)), m_set(std::move(setOptions)), m_values(std::move(values))
{
}

// runCommand stores set options and values under the first name only, so every lookup is
// translated here. In a build without assertions an undeclared option comes back unchanged and
// then counts as not given.
QString CommandLine::firstName(const QString &option) const
{
    for (const CliOption &o : m_command->options)
        if (o.names.contains(option))
            return o.names.first();
    Q_ASSERT_X(false, "CommandLine", "an option the command does not have");
    return option;
}

bool CommandLine::isSet(const QString &option) const
{
    return m_set.contains(firstName(option));
}

// A switch has no stored value, so it reads as empty even when given; isSet tells the difference.
QString CommandLine::value(const QString &option) const
{
    return m_values.value(firstName(option));
}

// Returns the code it was given, so a command can report and leave in one return statement.
int CommandLine::fail(CliIo &io, ExitCode code, const QString &message) const
{
    io.err << ToolName << ": " << m_command->name << ": " << oneLine(message) << '\n';
    return code;
}

int CommandLine::failFile(CliIo &io, ExitCode code, const QString &path, const QString &message) const
{
    return fail(io, code, path + QStringLiteral(": ") + message);
}

int CommandLine::usage(CliIo &io) const
{
    return fail(io, ExitUsage, QStringLiteral("usage: ") + ToolName + QLatin1Char(' ') + m_command->synopsis());
}

void CommandLine::warn(CliIo &io, const QString &message) const
{
    io.err << ToolName << ": " << m_command->name << ": warning: " << oneLine(message) << '\n';
}


// Checks in a fixed order: parse errors, help, required and repeated options, then the number of
// arguments. The first problem found is the only one reported.
int runCommand(const CliCommand &command, const QStringList &args, CliIo &io)
{
    // Holds no arguments; it only lends its message format until the real line can be built.
    const CommandLine reporter(command, {}, {}, {});

    QCommandLineParser parser;
    // "-layout" is "--layout", not -l -a -y ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Taken by every command, so a table entry cannot use h or help for an option of its own.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const CliOption &o : command.options) {
        QCommandLineOption option(o.names);
        if (!o.valueName.isEmpty())
            option.setValueName(o.valueName);
        parser.addOption(option);
    }
    // The parser skips the first word as the program's name, so one is put in front. parse leaves
    // error handling to this function, where process would end the program itself.
    if (!parser.parse(QStringList{ToolName} + args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return reporter.fail(io, ExitUsage,
                                 QStringLiteral("unknown option '%1' (see %2 %3 --help)")
                                     .arg(optionText(unknown.first()), ToolName, command.name));
        return reporter.fail(io, ExitUsage, parserError(parser.errorText()));
    }
    // Comes before the checks for required options and arguments, so --help works on its own. An
    // unknown option beside it is still an error.
    if (parser.isSet(help)) {
        printCommandHelp(command, io.out);
        return ExitOk;
    }

    QStringList set;
    QHash<QString, QString> values;
    for (const CliOption &o : command.options) {
        const QString &first = o.names.first();
        if (!parser.isSet(first)) {
            if (o.required)
                return reporter.usage(io);
            continue;
        }
        if (!o.valueName.isEmpty()) {
            // All names of an option count together: "-o a.dxf --output b.dxf" is two values, of
            // which the parser would return only the last. A repeated switch is accepted.
            if (parser.values(first).size() > 1)
                return reporter.fail(io, ExitUsage, QStringLiteral("%1 is given more than once").arg(optionText(first)));
            values.insert(first, parser.value(first));
        }
        set << first;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() < requiredArguments(command) || positional.size() > command.arguments.size())
        return reporter.usage(io);

    const CommandLine line(command, positional, set, values);
    try {
        return command.run(line, io);
    } catch (const std::bad_alloc &) {
        // Wherever the memory ran out, the command ends with what it was
        // working on named; the files it writes stay as they were.
        try {
            // Messages already buffered go out before anything new is built.
            io.err.flush();
            const QString memory = QStringLiteral("out of memory");
            return line.argument(0).isEmpty() ? line.fail(io, ExitBadInput, memory)
                                              : line.failFile(io, ExitBadInput, line.argument(0), memory);
        } catch (const std::bad_alloc &) {
            // Building the message can run out of memory too, so the last resort is a fixed text
            // that needs neither a QString nor the streams.
            std::fputs("vantrelograph-cli: out of memory\n", stderr);
            return ExitBadInput;
        }
    }
}

/// A command's summary and options, each line indented by indent.
static void writeCommand(const CliCommand &command, QTextStream &out, const QString &indent)
{
    out << indent << command.summary << "\n";
    // The widest option sets the column: with "--format N" (10) and "--raw-names" (11),
    // descriptions start 13 characters after the indent.
    int width = 0;
    for (const CliOption &o : command.options)
        width = std::max(width, int(optionNamesForHelp(o).size()));
    for (const CliOption &o : command.options)
        out << indent << optionNamesForHelp(o).leftJustified(width + 2) << o.description << "\n";
}

void printCommandHelp(const CliCommand &command, QTextStream &out)
{
    out << "Usage: " << ToolName << ' ' << command.synopsis() << "\n";
    writeCommand(command, out, QStringLiteral("  "));
}

void printHelp(QTextStream &out)
{
    out << "Usage: " << ToolName << " COMMAND [ARGS...]\n"
        << "       " << ToolName << " COMMAND --help\n"
        << "       " << ToolName << " --help | --version\n\n"
        << "Batch tool for Vantrelograph cross-section documents.\n\n"
        << "Commands:\n";
    bool first = true;
    for (const CliCommand &c : commands()) {
        if (!first)
            out << "\n";
        first = false;
        out << "  " << c.synopsis() << "\n";
        writeCommand(c, out, QStringLiteral("      "));
    }
    // Written by hand, so it has to be kept in step with the ExitCode values.
    out << "\nExit codes: 0 success, 1 usage error, 2 input that cannot be read or is invalid,\n"
           "or an output that cannot be written.\n";
}

} // namespace vg::cli
