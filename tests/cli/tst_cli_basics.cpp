// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "common/testutil.h"
#include "model/settings.h"
#include "model/version.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace vg::cli;

// Runs the command-line tool and checks what its user sees: the exit code, standard output and
// standard error. The expected texts come partly from the program's own command table, so help is
// compared with the data behind it, and partly from literals that pin the exact wording. Two tests
// are table driven: the slot ending in _data fills the rows, and Qt Test runs the slot of the same
// name once for each row. Exit code 1 stands for a refused command line, 2 for results that could
// not be written.
class TestCliBasics : public QObject
{
    Q_OBJECT
private:
    // Has to stay empty: usageMessages lists it after each row, so a test that left a file here
    // would make those rows fail. The directory goes away with the test object.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void version()
    {
        const auto r = vgtest::runCli({QStringLiteral("--version")});
        QCOMPARE(r.exitCode, 0);
        // Expected text is built from the program's own version values, so a new version needs no
        // edit here. The comparison covers the final newline too.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("vantrelograph-cli %1 (file format %2)\n")
                                               .arg(vg::AppVersion, vg::defaultWriteAppHeader().CurrentVersion));
    }

    void helpListsEveryOptionOfEveryCommand()
    {
        const auto all = vgtest::runCli({QStringLiteral("--help")});
        QCOMPARE(all.exitCode, 0);
        QVERIFY(all.err.isEmpty());
        const QString help = QString::fromUtf8(all.out);
        QVERIFY(help.startsWith(QStringLiteral("Usage: vantrelograph-cli COMMAND [ARGS...]\n")));
        // Walking the command table means a newly added command or option is checked without
        // touching this test.
        for (const CliCommand &c : commands()) {
            // The command's block in the whole help runs from its synopsis to the next blank line.
            const int at = help.indexOf(QStringLiteral("\n  ") + c.synopsis() + QLatin1Char('\n'));
            QVERIFY2(at >= 0, qPrintable(c.name));
            // The search for the blank line starts at the newline before the synopsis. Two spaces
            // follow that newline, so it cannot be taken for the blank line itself.
            const QString block = help.mid(at, help.indexOf(QStringLiteral("\n\n"), at) - at);

            const auto own = vgtest::runCli({c.name, QStringLiteral("--help")});
            QCOMPARE(own.exitCode, 0);
            const QString ownHelp = QString::fromUtf8(own.out);
            QVERIFY(ownHelp.startsWith(QStringLiteral("Usage: vantrelograph-cli ") + c.synopsis() + QLatin1Char('\n')));
            QVERIFY(block.contains(c.summary));
            QVERIFY(ownHelp.contains(c.summary));
            for (const CliOption &o : c.options) {
                QStringList names;
                for (const QString &n : o.names)
                    names << optionText(n);
                // Rebuilds the left column of an option's help line: spellings A and B with a
                // value name V give "A, B V", and a switch without a value gives just "A, B".
                const QString line = names.join(QStringLiteral(", ")) +
                                     (o.valueName.isEmpty() ? QString() : QLatin1Char(' ') + o.valueName);
                for (const QString &text : {block, ownHelp}) {
                    // The added space makes the match end where the option text ends. Without it,
                    // looking for "--layout" could stop at "--layouts". It also passes over
                    // bracketed synopsis entries such as "[--format N]", where a bracket follows
                    // instead.
                    const int l = text.indexOf(line + QLatin1Char(' '));
                    QVERIFY2(l >= 0, qPrintable(c.name + QLatin1Char(' ') + line));
                    // Cuts the text from the option to the end of its line, so the description
                    // must stand on that same line and a match further down does not count.
                    QVERIFY2(text.mid(l, text.indexOf(QLatin1Char('\n'), l) - l).contains(o.description),
                             qPrintable(line));
                }
                // The synopsis shows every option too.
                QVERIFY2(c.synopsis().contains(optionText(o.names.first())), qPrintable(line));
            }
        }
    }

    void usageMessages_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Used in rows whose refusal concerns the output name, so that a file written by mistake
        // would land in the directory usageMessages lists.
        const QString d = m_dir.path() + QLatin1Char('/');
        // The usage texts are spelled out rather than taken from synopsis(), so a changed synopsis
        // has to be changed here as well.
        const QString dumpUsage = QStringLiteral(
            "vantrelograph-cli: dump: usage: vantrelograph-cli dump FILE [--format N] [--typical] [--raw-names] "
            "[--alignment NAME] [--surface NAME] [--origin left|banks|thalweg] [--centre-code CODE] "
            "[--tolerance T]");
        const QString convertUsage = QStringLiteral("vantrelograph-cli: convert: usage: vantrelograph-cli convert IN "
                                                    "OUT [--format N] [--typical] [--raw-names] [--alignment NAME] "
                                                    "[--surface NAME] [--origin left|banks|thalweg] "
                                                    "[--centre-code CODE] [--tolerance T]");
        const QString exportUsage = QStringLiteral(
            "vantrelograph-cli: export: usage: vantrelograph-cli export GROUND [TYPICAL] -o OUT.{dxf,pdf,png,xml} "
            "[--layout] [--sheets] [--dpi N] [--plot-style print|mono|screen] [--layouts] "
            "[--method average-end|prismoidal] [--close-ends]");
        QTest::newRow("unknown command") << QStringList{"frobnicate"}
                                         << "vantrelograph-cli: unknown command 'frobnicate' (see vantrelograph-cli "
                                            "--help)";
        QTest::newRow("dump without file") << QStringList{"dump"} << dumpUsage;
        QTest::newRow("dump two files") << QStringList{"dump", "a.gxml", "b.gxml"} << dumpUsage;
        QTest::newRow("convert one file") << QStringList{"convert", "a.gxml"} << convertUsage;
        QTest::newRow("convert three files") << QStringList{"convert", "a.gxml", "b.gxml", "c.gxml"} << convertUsage;
        QTest::newRow("formats with a file") << QStringList{"formats", "x"}
                                             << "vantrelograph-cli: formats: usage: vantrelograph-cli formats";
        QTest::newRow("export without output") << QStringList{"export", "a.gxml"} << exportUsage;
        QTest::newRow("export without input") << QStringList{"export", "-o", "x.dxf"} << exportUsage;
        QTest::newRow("export three inputs") << QStringList{"export", "a", "b", "c", "-o", "x.dxf"} << exportUsage;
        QTest::newRow("long unknown option")
            << QStringList{"dump", "a.gxml", "--fast"}
            << "vantrelograph-cli: dump: unknown option '--fast' (see vantrelograph-cli dump --help)";
        QTest::newRow("short unknown option")
            << QStringList{"export", "a.gxml", "-x", "-o", "x.dxf"}
            << "vantrelograph-cli: export: unknown option '-x' (see vantrelograph-cli export --help)";
        // --layout is an option of export, so this row shows that each command accepts just its
        // own options.
        QTest::newRow("another command's option")
            << QStringList{"dump", "a.gxml", "--layout"}
            << "vantrelograph-cli: dump: unknown option '--layout' (see vantrelograph-cli dump --help)";
        QTest::newRow("missing value") << QStringList{"dump", "a.txt", "--format"}
                                       << "vantrelograph-cli: dump: missing value after '--format'";
        QTest::newRow("value to a switch") << QStringList{"export", "a.gxml", "--layout=yes", "-o", "x.dxf"}
                                           << "vantrelograph-cli: export: unexpected value after '--layout'";
        // 27 is the first number above the accepted range of 0 to 26.
        QTest::newRow("format too large") << QStringList{"dump", "a.txt", "--format", "27"}
                                          << "vantrelograph-cli: dump: --format takes a number from 0 to 26 (see "
                                             "formats)";
        // "-1" begins with a dash, yet it must be read as the value of --format: the expected
        // message is about the range, not about an unknown option or a missing value.
        QTest::newRow("format negative") << QStringList{"convert", "a.txt", "b.gxml", "--format", "-1"}
                                         << "vantrelograph-cli: convert: --format takes a number from 0 to 26 "
                                            "(see formats)";
        QTest::newRow("format not a number") << QStringList{"dump", "a.txt", "--format=x"}
                                             << "vantrelograph-cli: dump: --format takes a number from 0 to 26 (see "
                                                "formats)";
        QTest::newRow("typical without format") << QStringList{"dump", "a.gxml", "--typical"}
                                                << "vantrelograph-cli: dump: --typical and --raw-names go with "
                                                   "--format or a HEC-RAS geometry file";
        QTest::newRow("raw names without format") << QStringList{"convert", "a.gxml", "b.gxml", "--raw-names"}
                                                  << "vantrelograph-cli: convert: --typical and --raw-names go with "
                                                     "--format or a HEC-RAS geometry file";
        // Both spellings count as one option, and the message uses the short one whichever was
        // typed second.
        QTest::newRow("output twice") << QStringList{"export", "a.gxml", "-o", "x.dxf", "--output", "y.dxf"}
                                      << "vantrelograph-cli: export: -o is given more than once";
        // The message is about the output name although this class creates no a.gxml, so the
        // extension has to be judged before the input is opened.
        QTest::newRow("export to another format")
            << QStringList{"export", "a.gxml", "-o", d + "sheet.txt"}
            << "vantrelograph-cli: export: " + d + "sheet.txt: the sheet is written to a .dxf, .pdf or .png file";
        QTest::newRow("export to no extension")
            << QStringList{"export", "a.gxml", "-o", d + "sheet"}
            << "vantrelograph-cli: export: " + d + "sheet: the sheet is written to a .dxf, .pdf or .png file";
    }

    void usageMessages()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const auto r = vgtest::runCli(args);
        QCOMPARE(r.exitCode, 1);
        // Compares the whole of standard error, so a second line or a stray warning fails the row
        // as well.
        QCOMPARE(QString::fromUtf8(r.err), message + QLatin1Char('\n'));
        QVERIFY(r.out.isEmpty());
        // Nothing is written for a refused command.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void resultsThatCannotBeWritten_data()
    {
        // Rows cover commands and the general help and version requests. The prefix names the
        // command where there is one, so "export --help" is reported under export, while plain
        // --help has just the program name.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("prefix");
        const QString ground = vgtest::sourcePath(QStringLiteral("examples/road-sections.gxml"));
        const QString typical = vgtest::sourcePath(QStringLiteral("examples/road-sections.txml"));
        QTest::newRow("dump") << QStringList{"dump", ground} << "vantrelograph-cli: dump: ";
        QTest::newRow("volumes table") << QStringList{"volumes", ground, typical} << "vantrelograph-cli: volumes: ";
        QTest::newRow("formats") << QStringList{"formats"} << "vantrelograph-cli: formats: ";
        QTest::newRow("command help") << QStringList{"export", "--help"} << "vantrelograph-cli: export: ";
        QTest::newRow("help") << QStringList{"--help"} << "vantrelograph-cli: ";
        QTest::newRow("version") << QStringList{"--version"} << "vantrelograph-cli: ";
    }

    void resultsThatCannotBeWritten()
    {
        // Standard output on a full device: the results are lost, so the run
        // is a failure, never a silent success.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        QFETCH(QStringList, args);
        QFETCH(QString, prefix);
        // QProcess is used directly because standard output must go to a device here. Linux
        // answers writes to /dev/full with ENOSPC.
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        // The environment variable VG_CLI must hold the path of the tool under test.
        p.start(QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_CLI")), args);
        QVERIFY(p.waitForFinished(120000));
        // Checked before the exit code, which means nothing if the process crashed.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        // The reason is taken from the system for ENOSPC, so the test does not depend on how the
        // platform words it.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 prefix + QStringLiteral("standard output: cannot write: ") + qt_error_string(ENOSPC) + QLatin1Char('\n'));
    }

    void noArgumentsShowsHelpAsError()
    {
        const auto r = vgtest::runCli({});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        // The same bytes as --help, but on standard error and with exit code 1, so a script that
        // forgets the command does not take the help for a result.
        QCOMPARE(r.err, vgtest::runCli({QStringLiteral("--help")}).out);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below it is
// required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCliBasics)
#include "tst_cli_basics.moc"
