// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/importcommands.h"
#include "common/testutil.h"
#include "import/importsections.h"
#include "import/importtext.h"
#include "import/importtestutil.h"
#include "import/hecrasgeometry.h"
#include "import/knownformats.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;
using Status = SectionImportResult::Status;

// Checks the import from a file's bytes to named cross sections, and the command line tool built
// on it. Most tests write a small file into a temporary folder of their own, read it with
// importSectionLines under a format index, and compare status, message, notes and points with
// fixed expectations. The others call the naming and copying helpers directly or run whole
// commands through runCli. Slots whose names end in _data fill the table of rows for the slot of
// the same name, which then runs once a row. The tests share no state, so they can run in any
// order.
class TestImportSections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A number is rounded to a whole and split at the thousands, with three digits after the plus:
    // 1234.5678 becomes 1235, so "1+235". The part before the plus is padded to three characters
    // and grows beyond that when needed. A text that is not a finite number comes back unchanged,
    // so converting a name twice does no harm.
    void chainageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("550.0") << "550.0" << "  0+550";
        QTest::newRow("10000.0") << "10000.0" << " 10+000";
        QTest::newRow("0") << "0" << "  0+000";
        QTest::newRow("rounded") << "1234.5678" << "  1+235";
        // The sign stays even where the thousands are zero: -50 gives "-0+050", which without it
        // would read as station 50.
        QTest::newRow("negative") << "-50.0" << " -0+050";
        QTest::newRow("a million is not cut") << "1000000.0" << "1000+000";
        QTest::newRow("not a number") << "Sec A" << "Sec A";
        QTest::newRow("already converted") << "  0+550" << "  0+550";
        QTest::newRow("nan stays") << "nan" << "nan";
    }
    void chainageNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(chainageStationName(name), expected);
    }

    // Picked lines become sections in the order of the picks, and the last argument decides
    // whether names turn into chainages. Expected keys count from 0 in the new list and are not
    // the indices in the source.
    void copyMakesCrossSections()
    {
        QVector<SectionLine> lines;
        for (int i = 0; i < 6; ++i) {
            SectionLine l(shortestReal(550.0 + 50 * i));
            // Elevations depend on i, so each line can be told from the others: the last, at
            // station 800, has 6.0 and 7.0, hence the maximum of 7.0 expected below.
            l.addPoints({{-5.0, 1.0 + i, 550.0 + 50 * i}, {5.0, 2.0 + i, 550.0 + 50 * i}});
            lines.append(l);
        }
        // Of the five indices, 17 and -1 lie outside the six lines and are dropped without a gap
        // in the keys; 5, 2 and 3 stay, so station 800 comes before 650.
        const SectionList sections = crossSectionsFromSectionLines(lines, {5, 2, 3, 17, -1}, true);
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections[0].key(), 0);
        QCOMPARE(sections[2].key(), 2);
        QCOMPARE(sections[0].sectionName(), QStringLiteral("  0+800"));
        QCOMPARE(sections[1].sectionName(), QStringLiteral("  0+650"));
        QCOMPARE(sections[0].paperPos(), (PaperPos{0.0, 0.0, 0.0}));
        QCOMPARE(sections[0].sectionPoints(), lines[5].sectionPoints());
        QCOMPARE(*sections[0].maxElevation(), 7.0);
        // The overload without indices takes the whole list in its own order; false keeps the
        // station text as it was read.
        const SectionList raw = crossSectionsFromSectionLines(lines, false);
        QCOMPARE(raw.size(), 6);
        QCOMPARE(raw[5].key(), 5);
        QCOMPARE(raw[0].sectionName(), QStringLiteral("550.0"));
    }

    // Values are rounded to three decimals (-1.68835 to -1.688) and the offset is padded to seven
    // characters, which keeps the columns of the list straight. The points' third value, the
    // station, is not repeated for each point.
    void foundListLine()
    {
        SectionLine l(QStringLiteral("550.0"));
        l.addPoints({{-50.0, -1.68835, 550.0}, {0.0, -2.4593, 550.0}});
        QCOMPARE(foundSectionText(l), QStringLiteral("Sta. : 550.0 => [-50.000, -1.688][  0.000, -2.459]"));
    }

    // One small file for each outcome, because callers choose what to tell the user by the status.
    // The same good file serves again for the wrong format and the unknown indices, so there only
    // the index can be the cause.
    void importStatuses()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.txt"));
        const QString bad = dir.filePath(QStringLiteral("bad.txt"));
        const QString empty = dir.filePath(QStringLiteral("empty.txt"));
        QVERIFY(vgtest::writeFile(good, knownFormatExample(19).toUtf8()));
        // Three tokens make this a point line, so the bad elevation is a parse failure; the text
        // in the empty file has too few tokens, is skipped, and leaves no sections.
        QVERIFY(vgtest::writeFile(bad, "550.0,-5.0,abc\n"));
        QVERIFY(vgtest::writeFile(empty, "nothing here\n"));
        const int so = 19;

        SectionImportResult r = importSectionLines(good, so);
        QCOMPARE(r.status, Status::Sections);
        QCOMPARE(r.sectionLines.size(), 5);
        QVERIFY(r.message.isEmpty());

        r = importSectionLines(bad, so);
        QCOMPARE(r.status, Status::ParseFailed);
        QCOMPARE(r.message, QStringLiteral("Cannot parse file \"%1\" it doesn't appear to be valid "
                                           "\"Station-Offset(Sta,Offset,Elev)\" format.")
                                .arg(bad));
        // The detailed text is a heading, a rule of 40 dashes and the format's own sample, so a
        // user can compare it with the file.
        QVERIFY(r.detailedText.startsWith(
            QStringLiteral("The \"Station-Offset(Sta,Offset,Elev)\" format file are as follows:\n") + QString(40, '-')
            + QLatin1Char('\n')));
        QVERIFY(r.detailedText.endsWith(knownFormatExample(so)));
        QVERIFY(r.sectionLines.isEmpty());

        r = importSectionLines(empty, so);
        QCOMPARE(r.status, Status::NoSections);
        QVERIFY(!r.message.isEmpty());

        r = importSectionLines(good, HecRasFormatIndex);
        QCOMPARE(r.status, Status::WrongFormat);
        QCOMPARE(r.message, QStringLiteral("Cannot open file \"%1\" it doesn't appear to be a valid format of HEC-RAS.")
                                .arg(good));
        QCOMPARE(r.detailedText, QStringLiteral("The HEC-RAS format file are as follows:\n") + QString(40, '-')
                                     + QLatin1Char('\n') + knownFormatExample(HecRasFormatIndex));

        QCOMPARE(importSectionLines(dir.filePath(QStringLiteral("none.txt")), so).status, Status::ReadFailed);
        // Valid indices run from 0 to NumKnownFormats - 1; this is the first one past the end, and
        // -1 below is the first one before the start.
        QCOMPARE(importSectionLines(good, NumKnownFormats).status, Status::UnknownFormat);
        QCOMPARE(importSectionLines(good, -1).status, Status::UnknownFormat);
    }

    // Format 25 reads a HEC-RAS geometry file by its name or its first line,
    // and the spatial-data export otherwise; format 26 the survey points.
    void readersByFileAndFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("geometry");
        QTest::addColumn<QString>("names");
        const QString geometry = hecRasGeometryExample();
        const QString geometryNames = QStringLiteral("Canal Lower 750|Canal Lower 700|Canal Lower 650");
        QTest::newRow("geometry by its name") << "canal.g01" << geometry << HecRasFormatIndex << int(Status::Sections)
                                              << true << geometryNames;
        QTest::newRow("geometry by its first line") << "canal.txt" << geometry << HecRasFormatIndex
                                                    << int(Status::Sections) << true << geometryNames;
        // Content wins over the name here: the suffix suggests a geometry file, but the text is an
        // export and is read as one.
        QTest::newRow("export under a geometry file's name")
            << "canal.g02" << knownFormatExample(HecRasFormatIndex) << HecRasFormatIndex << int(Status::Sections)
            << false << "100|50|0";
        // With neither kind inside, the name decides which format the failure speaks of, so the
        // geometry flag is true although nothing was read.
        QTest::newRow("geometry name, neither inside") << "canal.g03" << "hello\n" << HecRasFormatIndex
                                                       << int(Status::WrongFormat) << true << "";
        QTest::newRow("survey points") << "survey.csv" << knownFormatExample(SurveyPointsFormatIndex)
                                       << SurveyPointsFormatIndex << int(Status::Sections) << false
                                       << "0+550|0+600|0+650|0+700|0+750";
        // A missing header means the wrong format, while a header with no points after it, in the
        // next row, is the right format with no sections.
        QTest::newRow("survey points without their header")
            << "survey.csv" << knownFormatExample(19) << SurveyPointsFormatIndex << int(Status::WrongFormat) << false
            << "";
        QTest::newRow("survey points, header only") << "survey.csv" << "name,e,n,z\n" << SurveyPointsFormatIndex
                                                    << int(Status::NoSections) << false << "";
    }
    void readersByFileAndFormat()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(int, status);
        QFETCH(bool, geometry);
        QFETCH(QString, names);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(vgtest::writeFile(path, text.toUtf8()));
        const SectionImportResult r = importSectionLines(path, format);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.hecRasGeometry, geometry);
        // Comparing the joined names checks the number and order of sections at once; for a failed
        // import the empty text also proves that no partial sections are left.
        QCOMPARE(vgtest::namesText(r.sectionLines), names);
        // The sample shown must be of the kind of file that was tried: format 25 has two, and the
        // geometry flag picks between them.
        if (r.status == Status::WrongFormat)
            QVERIFY(r.detailedText.endsWith(geometry ? hecRasGeometryExample() : knownFormatExample(format)));
        if (!r.ok())
            QVERIFY(r.notes.isEmpty());
    }

    // The readers' notes come first, then what the checks found.
    void notesOfAnImport()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("canal.g01"));
        QString text = hecRasGeometryExample();
        // The new number fills the same eight characters as the old one, so the fixed columns
        // after it stay in place and the elevation is the only change.
        text.replace(QStringLiteral("      30  -2.109"), QStringLiteral("      30  99.999"));
        QVERIFY(vgtest::writeFile(path, text.toUtf8()));
        // The project file has the same base name and folder as the geometry file, which is how
        // the import finds the units.
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("canal.prj")), "SI Units\n"));
        SectionImportResult r = importSectionLines(path, HecRasFormatIndex);
        QCOMPARE(r.status, Status::Sections);
        QCOMPARE(r.notes,
                 (QStringList{QStringLiteral("units: SI (metres), as the project file \"canal.prj\" declares; offsets "
                                             "and elevations are kept in metres"),
                              QStringLiteral("skipped 1 structure (not cross sections): bridge \"Canal Lower 725\""),
                              QStringLiteral("section \"Canal Lower 750\" point 5: isolated spike: elevation 99.999 "
                                             "between -1.875 and -2.278")}));
        QCOMPARE(r.sectionLines[0].sectionPoints()[0].offset, -50.0);

        ImportOptions options;
        // The section is 100 wide. By default its first point lies at -50; counted from the left
        // the same points run from 0 to 100.
        options.origin = HecRasOrigin::Left;
        r = importSectionLines(path, HecRasFormatIndex, options);
        QCOMPARE(r.sectionLines[0].sectionPoints()[0].offset, 0.0);
        QCOMPARE(r.sectionLines[0].sectionPoints()[12].offset, 100.0);
    }

    void surveyOptions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("survey.csv"));
        QVERIFY(vgtest::writeFile(path, "name,code,e,n,z\nA,L,0,0,5\nA,AX,0,4,3\nA,R,0.3,10,6\n"));
        SectionImportResult r = importSectionLines(path, SurveyPointsFormatIndex);
        QCOMPARE(r.notes, QStringList());
        ImportOptions options;
        // Given in lower case while the file has "AX": the match must ignore case, and the matched
        // point becomes offset 0.
        options.survey.centreCode = QStringLiteral("ax");
        options.survey.tolerance = 0.05;
        r = importSectionLines(path, SurveyPointsFormatIndex, options);
        QCOMPARE(r.notes, QStringList{QStringLiteral("section \"A\": the point on line 3 (code \"AX\") lies 0.079 "
                                                     "from the section's line, more than the tolerance of 0.050")});
        QCOMPARE(r.sectionLines[0].sectionPoints()[1].offset, 0.0);
        QCOMPARE(r.sectionLines[0].sectionPoints()[1].elevation, 3.0);
    }

    void oversizedFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << QStringLiteral("huge.txt");
        // The message names the file as it is, placeholders and all.
        QTest::newRow("placeholders in the name") << QStringLiteral("huge %1 %2.txt");
    }

    void oversizedFileIsRefused()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            // The inner block closes the file before the import opens it. One byte over the limit
            // is the smallest size that must be refused.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(MaxImportFileBytes + 1)); // sparse: nothing is written
        }
        const SectionImportResult r = importSectionLines(path, 19);
        QCOMPARE(r.status, Status::ReadFailed);
        // Joined with + so that a %1 in the path stays as it is; with arg() calls in a chain, a
        // later one could fill it in.
        QCOMPARE(r.message, QStringLiteral("Cannot read file \"") + path + QStringLiteral("\": it is larger than 256 MB."));
    }

    // Junk and truncated samples through every reader: a status, never a crash.
    void junkNeverCrashes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("junk.txt"));
        // A fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator rng(7);
        for (int index = 0; index < NumKnownFormats; ++index) {
            const QByteArray sample = knownFormatExample(index).toUtf8();
            for (int round = 0; round < 6; ++round) {
                QByteArray bytes;
                if (round == 0) {
                    // The cut is made by bytes, so it can fall inside a line or a number.
                    bytes = sample.left(sample.size() / 2 + 3);
                } else if (round == 1) {
                    // One very long line without a line end or a separator.
                    bytes = QByteArray(200000, 'x');
                } else {
                    bytes = sample;
                    // Up to 40 bytes change, as a position can be drawn twice. The sample must not
                    // be empty, since positions are drawn below its size.
                    for (int k = 0; k < 40; ++k)
                        bytes[int(rng.bounded(bytes.size()))] = char(rng.bounded(256));
                }
                QVERIFY(vgtest::writeFile(path, bytes));
                const SectionImportResult r = importSectionLines(path, index);
                // Damaged text may still import, so no particular status is expected, only that
                // success and having sections go together and that a failure has a message.
                QVERIFY(r.ok() == !r.sectionLines.isEmpty());
                QVERIFY(r.ok() || !r.message.isEmpty());
            }
        }
    }

    // Names made for the command line carry no padding: "0+550" here, where
    // crossSectionsFromSectionLines gives leading blanks.
    void cliImport()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cooper.txt"));
        QVERIFY(vgtest::writeFile(path, knownFormatExample(3).toUtf8()));
        SectionList sections;
        QString error;
        QVERIFY(cli::importSectionsForCli(path, 3, false, &sections, &error));
        QCOMPARE(sections.size(), 5);
        QCOMPARE(sections[0].sectionName(), QStringLiteral("0+550"));
        QCOMPARE(sections[4].key(), 4);
        // The list still holds the first import; finding "550.0" at index 0 shows that the call
        // replaces its content and does not append.
        QVERIFY(cli::importSectionsForCli(path, 3, true, &sections, &error));
        QCOMPARE(sections[0].sectionName(), QStringLiteral("550.0"));

        // Emptied first, so that the check at the end shows the failed call added nothing.
        sections.clear();
        QVERIFY(!cli::importSectionsForCli(path, 25, false, &sections, &error));
        // The reason alone: the batch tool names the file before it.
        QCOMPARE(error, QStringLiteral("not a file of the \"%1\" format").arg(knownFormatName(25)));
        QVERIFY(!error.contains(QLatin1Char('\n')));
        QVERIFY(sections.isEmpty());
    }

    void cliDumpAndConvert()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("deginetic.txt"));
        QVERIFY(vgtest::writeFile(path, knownFormatExample(4).toUtf8()));
        auto r = vgtest::runCli({QStringLiteral("dump"), path, QStringLiteral("--format"), QStringLiteral("4")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("\"kind\": \"import\""));
        QVERIFY(r.out.contains("\"name\": \"0+750\""));
        r = vgtest::runCli({QStringLiteral("dump"), path, QStringLiteral("--format"), QStringLiteral("4"),
                            QStringLiteral("--raw-names")});
        QVERIFY(r.out.contains("\"name\": \"750.0\""));

        // A format mismatch: exit 2, one line, nothing written.
        const QString out = dir.filePath(QStringLiteral("out.gxml"));
        // The failing conversion must run before the good one: both name the same output, and its
        // absence proves something only while nothing has written it.
        r = vgtest::runCli({QStringLiteral("convert"), path, out, QStringLiteral("--format"), QStringLiteral("19")});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(!QFile::exists(out));
        r = vgtest::runCli({QStringLiteral("convert"), path, out, QStringLiteral("--format"), QStringLiteral("4")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(out));
    }

    // Each line holds the index, a tab and the name, in index order, so the number can be passed
    // on to --format. An argument too many exits with 1, unlike the 2 of a file that does not fit
    // its format.
    void formatsCommand()
    {
        const auto r = vgtest::runCli({QStringLiteral("formats")});
        QCOMPARE(r.exitCode, 0);
        // The line end after the last format would otherwise give an empty extra entry and spoil
        // the count.
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), NumKnownFormats);
        for (int i = 0; i < NumKnownFormats; ++i)
            QCOMPARE(lines[i], QStringLiteral("%1\t%2").arg(i).arg(knownFormatName(i)));
        QCOMPARE(vgtest::runCli({QStringLiteral("formats"), QStringLiteral("extra")}).exitCode, 1);
    }
};

// Runs without a GUI application, so no display is needed. The class with Q_OBJECT is declared in
// this source file, so moc's output has to be included after it.
QTEST_GUILESS_MAIN(TestImportSections)
#include "tst_importsections.moc"
