// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli volumes: the CSV table of the example as a spreadsheet's
// reader sees it, its areas against the exported sheet's area texts, and
// every bad argument or input refused with one line and nothing written.
#include "common/openendfixture.h"
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "model/numberformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

using vgtest::exampleFile;

namespace {

/// What the independent reader makes of a file.
QJsonArray readBack(const QString &kind, const QString &path)
{
    // The interpreter comes from VG_PYTHON, which the environment of the test run has to set.
    const QString python = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_PYTHON"));
    // The script gets the kind of file, "csv" or "dxf", and the path, and is expected to print one
    // JSON array on standard output.
    const auto r = vgtest::runProgram(python, {vgtest::sourcePath("tests/volumes/readback.py"), kind, path});
    // A failed reader only leaves a warning here. Output that is not JSON becomes an empty array,
    // and the comparison in the calling test then fails.
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    return QJsonDocument::fromJson(r.out).array();
}

} // namespace

// Each test runs the command line program as a process of its own and judges it by exit code,
// standard output, standard error and files. Exit 0 means a table was made, even if there were
// warnings; 1 means the arguments were refused; 2 means an input or the output file could not be
// used. The input files are the example's own or are written into the temporary folder first.
class TestVolumesCli : public QObject
{
    Q_OBJECT
private:
    // Shared by all tests and data rows, so a check that a file was not written needs an output
    // name that no successful run uses.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    /// The example with its ground sections renamed; returns the ground path.
    QString renamedExample(const QString &file, const QStringList &names)
    {
        // The example is opened afresh on each call, so names given in an earlier call do not
        // carry over.
        vg::SectionDocument ground = vg::openSectionFile(exampleFile("gxml")).document;
        // Only the first sections are renamed and the rest keep their names. The list must not be
        // longer than the example's ten sections.
        for (int i = 0; i < names.size(); ++i)
            ground.sections[i].setSectionName(names[i]);
        // A failed write is only reported, as a test macro cannot return from a function with a
        // result; the test that uses the file fails later.
        if (!vg::saveSectionDocument(path(file), ground).ok())
            qWarning("cannot write the fixture");
        return path(file);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The example's table read by Python's csv module, and its areas against
    // the area texts of the sheet that export writes, read by ezdxf.
    void exampleTableMatchesTheSheet()
    {
        const QString csv = path("road.csv");
        const auto r = vgtest::runCli({"volumes", exampleFile("gxml"), exampleFile("txml"), "--method", "prismoidal",
                                       "-o", csv});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QString dxf = path("road.dxf");
        QCOMPARE(vgtest::runCli({"export", exampleFile("gxml"), exampleFile("txml"), "-o", dxf}).exitCode, 0);

        const QJsonArray rows = readBack("csv", csv);
        // One header row, ten sections and the totals row.
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[0].toArray()[0].toString(), QStringLiteral("Station (m)"));
        QCOMPARE(rows[0].toArray()[8].toString(), QStringLiteral("Mass ordinate (m3)"));
        QCOMPARE(rows[11].toArray()[0].toString(), QStringLiteral("Total"));
        QStringList fromTable;
        for (int i = 1; i <= 10; ++i) {
            const QJsonArray row = rows[i].toArray();
            QCOMPARE(row.size(), 9);
            // The number is padded to three digits: i = 2 gives 25 and "0+025", i = 10 gives 225
            // and "0+225".
            QCOMPARE(row[1].toString(), QStringLiteral("0+%1").arg((i - 1) * 25, 3, 10, QLatin1Char('0')));
            QCOMPARE(row[0].toString().toDouble(), (i - 1) * 25.0);
            // The table has more decimals than the sheet, so its areas are brought to one decimal
            // before the texts are compared.
            fromTable << "Cut area = " + vg::formatFixed(row[2].toString().toDouble(), 1) + " sq.m."
                      << "Fill area = " + vg::formatFixed(row[3].toString().toDouble(), 1) + " sq.m.";
        }
        QStringList onSheet;
        for (const QJsonValue &t : readBack("dxf", dxf))
            onSheet << t.toString();
        // Comparing the lists also checks the order: cut before fill in each section, and the
        // sections by station.
        QCOMPARE(onSheet, fromTable);

        // Without -o the same table goes to standard output.
        const auto out = vgtest::runCli({"volumes", exampleFile("gxml"), exampleFile("txml"), "--method", "prismoidal"});
        QCOMPARE(out.exitCode, 0);
        // Compared byte for byte, so both ways of output share line ends and encoding too.
        QCOMPARE(out.out, vgtest::readFile(csv));
    }

    // Refused before anything is read or written, with one line naming the fault.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        const QString positive = QStringLiteral(" takes a number greater than 0");
        QTest::newRow("unknown method") << QStringList{"--method", "simpson"}
                                        << "--method takes average-end or prismoidal, not 'simpson'";
        QTest::newRow("cut factor not a number") << QStringList{"--cut-factor", "abc"}
                                                 << "--cut-factor" + positive + ", not 'abc'";
        QTest::newRow("cut factor zero") << QStringList{"--cut-factor", "0"} << "--cut-factor" + positive;
        QTest::newRow("cut factor negative") << QStringList{"--cut-factor", "-0.9"} << "--cut-factor" + positive;
        // "inf" can be read as a number and is greater than 0, so it needs a check for finite
        // values.
        QTest::newRow("cut factor infinite") << QStringList{"--cut-factor", "inf"} << "--cut-factor" + positive;
        QTest::newRow("spacing zero") << QStringList{"--spacing", "0"} << "--spacing" + positive;
        // Both values are valid by themselves; the repetition alone is refused, so neither
        // silently wins.
        QTest::newRow("spacing twice") << QStringList{"--spacing", "20", "--spacing", "25"}
                                       << "--spacing is given more than once";
        QTest::newRow("not a table file") << QStringList{"-o", "out.txt"} << "the table is written to a .csv file";
    }
    void usageErrors()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        // The data rows hold a bare file name. It is moved into the temporary folder here, so that
        // a table written by mistake would be found by the check at the end.
        for (QString &o : options) {
            if (o == QLatin1String("out.txt"))
                o = path("out.txt");
        }
        const auto r = vgtest::runCli(QStringList{"volumes", exampleFile("gxml"), exampleFile("txml")} + options);
        QCOMPARE(r.exitCode, 1);
        // Standard output may be piped into a file, so messages must not end up there.
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.startsWith("vantrelograph-cli: volumes: ") && err.contains(message), qPrintable(err));
        // Exactly one line break means a single line, without the usage text after it.
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(path("out.txt")));
    }

    void missingTypicalFile()
    {
        const auto r = vgtest::runCli({"volumes", exampleFile("gxml")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains("usage: vantrelograph-cli volumes GROUND TYPICAL"));
    }

    void inputsAreNeverWrittenOver()
    {
        const QString ground = path("keep.gxml");
        // The test works on a copy, so a failure cannot damage the example itself.
        QVERIFY(QFile::copy(exampleFile("gxml"), ground));
        const QByteArray before = vgtest::readFile(ground);
        const QString csvNamed = path("keep.csv");
        // The link ends in .csv and so passes the check of the extension, yet leads to the ground
        // file. Comparing the names as given would not notice that.
        QVERIFY(QFile::link(ground, csvNamed));
        const auto r = vgtest::runCli({"volumes", ground, exampleFile("txml"), "-o", csvNamed});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("is an input file"), r.err.constData());
        QCOMPARE(vgtest::readFile(ground), before);
    }

    // Inputs that cannot be used: exit 2, the file named, no table written.
    void badInput_data()
    {
        QTest::addColumn<QString>("ground");
        QTest::addColumn<QString>("typical");
        // Each row has an output name of its own, so the check for a missing file cannot be upset
        // by another row.
        QTest::addColumn<QString>("output");
        // Parts that must all occur in the one line of the message.
        QTest::addColumn<QStringList>("message");
        QTest::newRow("missing ground file") << "nothing.gxml" << "" << "a.csv" << QStringList{"nothing.gxml"};
        // The typical file is given in both places, and the message is about the first.
        QTest::newRow("typical file as ground") << "TXML" << "TXML" << "b.csv"
                                                << QStringList{"a typical section file, not a ground file"};
        QTest::newRow("ground file as typical") << "GXML" << "GXML" << "c.csv"
                                                << QStringList{"a ground section file, not a typical file"};
        // Both unusable sections are named in the same message, counted from 1: "Culvert" is
        // second and "B" is fifth.
        QTest::newRow("names without stations")
            << "nostations.gxml" << "" << "d.csv"
            << QStringList{"nostations.gxml: No station", "2 \"Culvert\"", "5 \"B\""};
        // "0+050" and "50" are different texts for the same station, 50 m, so the clash shows only
        // after the names are read as numbers.
        QTest::newRow("two sections at one station") << "twice.gxml" << "" << "e.csv"
                                                     << QStringList{"1 \"0+050\"", "3 \"50\"", "50.000"};
        // Both inputs are good here; the run fails only when the table is to be written.
        QTest::newRow("folder that does not exist") << "GXML" << "" << "gone/f.csv"
                                                    << QStringList{"gone/f.csv: cannot write: "};
    }
    void badInput()
    {
        QFETCH(QString, ground);
        QFETCH(QString, typical);
        QFETCH(QString, output);
        QFETCH(QStringList, message);
        // Both fixtures are written again for each row, even for rows that do not use them.
        renamedExample("nostations.gxml", {"0+000", "Culvert", "0+050", "0+075", "B"});
        renamedExample("twice.gxml", {"0+050", "0+025", "50"});
        // Turns a cell of the data table into a path: GXML and TXML stand for the example's files,
        // and other names lie in the temporary folder.
        auto resolve = [&](const QString &f) {
            // An empty cell means the example's typical file, so only the typical column may be
            // left empty.
            if (f == QLatin1String("GXML") || f.isEmpty())
                return f.isEmpty() ? exampleFile("txml") : exampleFile("gxml");
            if (f == QLatin1String("TXML"))
                return exampleFile("txml");
            return path(f);
        };
        const QString out = path(output);
        const auto r = vgtest::runCli({"volumes", resolve(ground), resolve(typical), "-o", out});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        for (const QString &part : message)
            QVERIFY2(err.contains(part), qPrintable(err));
        QVERIFY(!QFile::exists(out));
    }

    // What the user should know goes to stderr; the table stays clean.
    void notesOnStderr()
    {
        // The second and third sections trade names; the other seven keep their stations.
        const QString ground = renamedExample("order.gxml", {"0+000", "0+050", "0+025"});
        const auto r = vgtest::runCli({"volumes", ground, exampleFile("txml")});
        QCOMPARE(r.exitCode, 0);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.startsWith("vantrelograph-cli: volumes: warning: The sections are not in station order"),
                 qPrintable(err));
        const QList<QByteArray> lines = r.out.split('\n');
        QVERIFY(lines[2].startsWith("25.000,\"0+025\","));
        QVERIFY(lines[3].startsWith("50.000,\"0+050\","));
    }

    // Stations of 100 units, as US drawings write them, and prefixed stations.
    void usStations()
    {
        // All ten are renamed and still lie 25 m apart: "1+25" is 1 * 100 + 25 = 125, and "KM
        // 0.225" is 0.225 * 1000 = 225.
        const QString ground = renamedExample("us.gxml", {"STA 0+00", "STA 0+25", "0+50", "Sta. 0+75", "1+00", "1+25",
                                                          "1+50", "1+75", "2+00", "KM 0.225"});
        const auto r = vgtest::runCli({"volumes", ground, exampleFile("txml")});
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        // The name is printed as it was written, next to the station read from it.
        QVERIFY2(lines[1].startsWith("0.000,\"STA 0+00\","), lines[1].constData());
        QVERIFY2(lines[2].startsWith("25.000,\"STA 0+25\","), lines[2].constData());
        QVERIFY2(lines[3].startsWith("50.000,\"0+50\","), lines[3].constData());
        QVERIFY2(lines[4].startsWith("75.000,\"Sta. 0+75\","), lines[4].constData());
        QVERIFY2(lines[10].startsWith("225.000,\"KM 0.225\","), lines[10].constData());
        // Mixed ways of writing are no reason for a warning as long as the stations rise.
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    }

    void uniformSpacing()
    {
        // None of these names holds a station, so the run would be refused without the spacing.
        const QString ground = renamedExample("labels.gxml", {"Start", "Culvert", "Bridge"});
        const auto r =
            vgtest::runCli({"volumes", ground, exampleFile("txml"), "--spacing", "20", "--cut-factor", "0.9"});
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        // The second section lies one spacing from the start, at 20 m.
        QVERIFY(lines[2].startsWith("20.000,\"Culvert\","));
        // The tenth section lies at 9 * 20 = 180 m although its name says 0+225: a given spacing
        // replaces even stations that could be read.
        QVERIFY(lines[10].startsWith("180.000,\"0+225\","));
    }

    // The worked example: a design at 0+025 that meets the ground once. Its
    // fill counts only when the open end is closed, by the option stored in
    // the ground file or by --close-ends; otherwise both commands name it.
    void openEndOfTheWorkedExample_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("row");
        // True where the open end stays open and both commands have to name the section.
        QTest::addColumn<bool>("named");
        // Cut and fill are the third and fourth columns. Both are zero while the end is open, and
        // the two rows below expect the same fill of 13.250 either way.
        QTest::newRow("left open") << false << false << "25.000,\"0+025\",0.000,0.000," << true;
        QTest::newRow("--close-ends") << false << true << "25.000,\"0+025\",0.000,13.250," << false;
        QTest::newRow("stored in the ground file") << true << false << "25.000,\"0+025\",0.000,13.250," << false;
    }

    void openEndOfTheWorkedExample()
    {
        QFETCH(bool, stored);
        QFETCH(bool, flag);
        QFETCH(QString, row);
        QFETCH(bool, named);
        vg::SectionDocument ground = vgtest::openEndGround();
        ground.sectopts.CloseOpenEnds = stored ? vg::FlagYes : vg::FlagNo;
        // The flag becomes 0 or 1 in the name, so the two variants of the ground file do not
        // replace each other.
        const QString g = path(QStringLiteral("open-%1.gxml").arg(stored));
        const QString t = path(QStringLiteral("open.txml"));
        QVERIFY(vg::saveSectionDocument(g, ground).ok());
        QVERIFY(vg::saveSectionDocument(t, vgtest::openEndTypical()).ok());
        QStringList extra;
        if (flag)
            extra << QStringLiteral("--close-ends");

        const auto r = vgtest::runCli(QStringList{"volumes", g, t} + extra);
        QCOMPARE(r.exitCode, 0);
        const QString csv = QString::fromUtf8(r.out);
        // The line break in front ties the match to the start of a row.
        QVERIFY2(csv.contains(QLatin1Char('\n') + row), qPrintable(csv));
        const QString warning = QStringLiteral("vantrelograph-cli: volumes: warning: Section 2 \"0+025\" at station "
                                               "25.000: the design meets the ground once, so the area at its open "
                                               "end is not counted.\n");
        // The whole of standard error is compared: this one warning, or nothing at all once the
        // end is closed.
        QCOMPARE(QString::fromUtf8(r.err), named ? warning : QString());

        const auto e = vgtest::runCli(QStringList{"export", g, t, "-o", path("open.dxf")} + extra);
        QCOMPARE(e.exitCode, 0);
        // Export words its message differently from volumes, so only the shared fact is looked
        // for, and it must be absent when the end is closed.
        QCOMPARE(QString::fromUtf8(e.err).contains(QStringLiteral("Section # 2 \"0+025\": the design meets the "
                                                                  "ground once")),
                 named);
        // The sheet prints the fill the table counts.
        const QString sheetFill = named ? QStringLiteral("Fill area = 0.0 sq.m.") : QStringLiteral("Fill area = 13.2 sq.m.");
        // The table's 13.250 appears on the sheet with one decimal, as 13.2.
        QVERIFY(vgtest::readFile(path("open.dxf")).contains(sheetFill.toUtf8()));
    }

    void closeEndsNeedsNoValue()
    {
        // Neither file exists, and a missing input would give exit 2. Exit 1 shows that the option
        // was refused before the files were opened.
        const auto r = vgtest::runCli({"volumes", "a.gxml", "b.txml", "--close-ends=yes"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
    }
};

// The program under test runs as a separate process, so the test itself needs no window system.
QTEST_GUILESS_MAIN(TestVolumesCli)
#include "tst_volumescli.moc"
