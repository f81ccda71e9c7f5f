// SPDX-License-Identifier: GPL-3.0-or-later
// Survey points in map coordinates: columns found by their names, points
// grouped into sections, offsets along each section's best-fit line.
#include "common/testutil.h"
#include "import/importerrors.h"
#include "import/importtestutil.h"
#include "import/surveypoints.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace vg;

namespace {

// Two sections, 20 apart along a road that runs in the direction (-0.8, 0.6);
// each section lies along (0.6, 0.8), its points 5 and 10 apart (3-4-5
// triangles). Looking along the road the points run from left to right.
const char *const TwoSections = "Name,Code,Easting,Northing,Elevation\n"
                                "0+000,LB,100.000,200.000,10.0\n"
                                "0+000,CL,103.000,204.000,8.0\n"
                                "0+000,RB,109.000,212.000,9.5\n"
                                "0+020,LB,84.000,212.000,10.5\n"
                                "0+020,CL,87.000,216.000,8.5\n"
                                "0+020,RB,93.000,224.000,9.0\n";

// Each point is written as offset/elevation/third, where the third value is the station read from
// the section's name, 20.0 for "0+020". From LB to CL is (3, 4), so 5; from CL to RB is (6, 8), so
// 10; CL itself is zero.
const QString TwoSectionsExpected = QStringLiteral("0+000: -5.0/10.0/0.0;0.0/8.0/0.0;10.0/9.5/0.0\n"
                                                   "0+020: -5.0/10.5/20.0;0.0/8.5/20.0;10.0/9.0/20.0");

// The name given here is the one that turns up in the messages refusedHeaders expects. Without
// options the centre code is "CL" and the tolerance 0.5, as the tests below rely on.
SurveySections read(const QString &text, const SurveyPointsOptions &options = SurveyPointsOptions())
{
    return readSurveyPoints(QStringLiteral("survey.csv"), text, options);
}

} // namespace

// Most tests read a survey from text and compare the sections written out as text. The others
// compare the notes, or the exception and its message when a survey is refused.
class TestSurveyPoints : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The same survey in each layout a rover or office program writes.
    void layouts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << QString::fromLatin1(TwoSections);
        QString semicolon = QString::fromLatin1(TwoSections);
        // The separators are replaced first, as the header text searched for next already contains
        // the new one. replace() changes the string in place and returns it, so the row gets the
        // finished text.
        semicolon.replace(QLatin1Char(','), QLatin1Char(';'));
        QTest::newRow("semicolon, section and desc") << semicolon.replace(QStringLiteral("Name;Code"),
                                                                         QStringLiteral("section;desc"));
        QString tab = QString::fromLatin1(TwoSections);
        tab.replace(QLatin1Char(','), QLatin1Char('\t'));
        QTest::newRow("tab, upper case") << tab.replace(QStringLiteral("Name\tCode\tEasting\tNorthing\tElevation"),
                                                        QStringLiteral("STATION\tCODE\tEAST\tNORTH\tELEV"));
        QString blanks = QString::fromLatin1(TwoSections);
        // Three blanks stand for each comma, so a run of blanks must count as one separator and
        // not as empty fields.
        blanks.replace(QLatin1Char(','), QStringLiteral("   "));
        QTest::newRow("blanks, x y h") << blanks.replace(QStringLiteral("Name   Code   Easting   Northing   Elevation"),
                                                         QStringLiteral("name code x y h"));
        // Columns in another order, one more column, quotes, a blank line and CR LF.
        QTest::newRow("other order and quotes")
            << QStringLiteral("\"Pt\",\"E\",\"N\",\"Z\",\"Code\",\"Section\"\r\n"
                              "1,100.000,200.000,10.0,\"LB\",\"0+000\"\r\n"
                              "2,103.000,204.000,8.0,CL,0+000\r\n"
                              "\r\n"
                              "3,109.000,212.000,9.5,RB,\"0+000\"\r\n"
                              "4,84.000,212.000,10.5,LB,0+020\r\n"
                              "5,87.000,216.000,8.5,CL,0+020\r\n"
                              "6,93.000,224.000,9.0,RB,0+020\r\n");
        // The survey walked the sections from right to left, and the second first.
        QTest::newRow("walked the other way")
            << QStringLiteral("name,code,e,n,z\n"
                              "0+020,RB,93.000,224.000,9.0\n"
                              "0+020,CL,87.000,216.000,8.5\n"
                              "0+020,LB,84.000,212.000,10.5\n"
                              "0+000,RB,109.000,212.000,9.5\n"
                              "0+000,CL,103.000,204.000,8.0\n"
                              "0+000,LB,100.000,200.000,10.0\n");
    }
    void layouts()
    {
        QFETCH(QString, text);
        const SurveySections s = read(text);
        QStringList expected = TwoSectionsExpected.split(QLatin1Char('\n'));
        // Sections come in the order their names first appear.
        if (s.sections.value(0).sectionName() == QLatin1String("0+020"))
            std::swap(expected[0], expected[1]);
        QCOMPARE(vgtest::sectionsText(s.sections), expected.join(QLatin1Char('\n')));
        QCOMPARE(s.notes, QStringList());
    }

    // Without a centre code zero is the middle of a section's extent; a
    // single section keeps the survey's order, its first point on the left.
    void withoutCentreCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The points lie 0, 5, 10 and 20 along the line. The middle of that extent is 10, which
        // gives -10, -5, 0 and 10.
        QTest::newRow("in order") << "section,e,n,z\nA,0,0,5\nA,3,4,4\nA,6,8,3\nA,12,16,6\n"
                                  << "A: -10.0/5.0/0.0;-5.0/4.0/0.0;0.0/3.0/0.0;10.0/6.0/0.0";
        // The same points reversed: the first one, (12, 16), is now on the left, and the distances
        // 0, 10, 15 and 20 give -10, 0, 5 and 10.
        QTest::newRow("the other way") << "section,e,n,z\nA,12,16,6\nA,6,8,3\nA,3,4,4\nA,0,0,5\n"
                                       << "A: -10.0/6.0/0.0;0.0/3.0/0.0;5.0/4.0/0.0;10.0/5.0/0.0";
        // Only the first point settles which side is left. The points come out sorted by offset,
        // not in the order of the file.
        QTest::newRow("out of order") << "section,e,n,z\nA,0,0,5\nA,12,16,6\nA,3,4,4\nA,6,8,3\n"
                                      << "A: -10.0/5.0/0.0;-5.0/4.0/0.0;0.0/3.0/0.0;10.0/6.0/0.0";
        // Codes other than the centre code don't affect the zero. The distances 0, 5 and 20 give a
        // middle of 10; it is the middle of the extent, not the mean of the points, which would be
        // 8.3.
        QTest::newRow("no code is CL") << "section,code,e,n,z\nA,LB,0,0,5\nA,TOE,3,4,4\nA,RB,12,16,6\n"
                                       << "A: -10.0/5.0/0.0;-5.0/4.0/0.0;10.0/6.0/0.0";
        // A single point gives no direction for a line, yet the section is kept, with its point at
        // offset zero.
        QTest::newRow("one point") << "section,e,n,z\nA,5,5,1\n" << "A: 0.0/1.0/0.0";
        // Points in the same place are both kept, in file order, although they too give no
        // direction.
        QTest::newRow("a point twice") << "section,e,n,z\nA,5,5,1\nA,5,5,2\n" << "A: 0.0/1.0/0.0;0.0/2.0/0.0";
        // Sections named otherwise go in file order: B after A, to the north,
        // so that east is on the right.
        QTest::newRow("names that are no stations")
            << "section,e,n,z\nA,0,0,1\nA,10,0,2\nB,0,10,3\nB,10,10,4\n"
            << "A: -5.0/1.0/0.0;5.0/2.0/0.0\nB: -5.0/3.0/0.0;5.0/4.0/0.0";
    }
    void withoutCentreCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(vgtest::sectionsText(read(text).sections), expected);
    }

    void centreCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // The points lie at northings 0, 3, 5 and 10. With zero at the CL point, 3, the offsets
        // are -3, 0, 2 and 7.
        QTest::newRow("CL") << "CL" << "A: -3.0/5.0/0.0;0.0/4.0/0.0;2.0/3.0/0.0;7.0/6.0/0.0";
        QTest::newRow("any case") << "cl" << "A: -3.0/5.0/0.0;0.0/4.0/0.0;2.0/3.0/0.0;7.0/6.0/0.0";
        // The C/L point at 5 becomes zero, and the point coded CL is then an ordinary one at -2.
        QTest::newRow("another code") << "C/L" << "A: -5.0/5.0/0.0;-2.0/4.0/0.0;0.0/3.0/0.0;5.0/6.0/0.0";
        // A code that no point carries falls back to the middle of the extent, (0 + 10) / 2 = 5.
        // The C/L point happens to lie there, so the offsets are those of the row above.
        QTest::newRow("code not found") << "AXIS" << "A: -5.0/5.0/0.0;-2.0/4.0/0.0;0.0/3.0/0.0;5.0/6.0/0.0";
    }
    void centreCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        SurveyPointsOptions options;
        options.centreCode = code;
        const QString text = QStringLiteral("section,code,e,n,z\nA,LB,0,0,5\nA,CL,0,3,4\nA,C/L,0,5,3\nA,RB,0,10,6\n");
        QCOMPARE(vgtest::sectionsText(read(text, options).sections), expected);
    }

    void twoCentrePoints()
    {
        const SurveySections s = read(QStringLiteral("section,code,e,n,z\nA,LB,0,0,5\nA,CL,0,3,4\nA,CL,0,5,3\n"));
        QCOMPARE(vgtest::sectionsText(s.sections), QStringLiteral("A: -3.0/5.0/0.0;0.0/4.0/0.0;2.0/3.0/0.0"));
        QCOMPARE(s.notes, QStringList{QStringLiteral("section \"A\": 2 points are coded \"CL\"; the one on line 3 is "
                                                     "offset zero")});
    }

    // A point off its section's line is named with its line; the line is
    // fitted to all points (y = 0.16 here, symmetric about x = 15).
    void pointsOffTheLine_data()
    {
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<QStringList>("notes");
        // The mean northing is 0.8 / 5 = 0.16, so TREE lies 0.8 - 0.16 = 0.64 off the line and the
        // others 0.16. Only TREE exceeds 0.5.
        QTest::newRow("default 0.5") << 0.5
                                     << QStringList{QStringLiteral("section \"A\": the point on line 4 (code \"TREE\") "
                                                                   "lies 0.640 from the section's line, more than the "
                                                                   "tolerance of 0.500")};
        QTest::newRow("wider") << 1.0 << QStringList();
        // Now 0.16 is too much as well, and each point gets its own note in file order. The code
        // is named only where the point has one.
        QTest::newRow("every point") << 0.1
                                     << QStringList{QStringLiteral("section \"A\": the point on line 2 lies 0.160 from "
                                                                   "the section's line, more than the tolerance of "
                                                                   "0.100"),
                                                    QStringLiteral("section \"A\": the point on line 3 lies 0.160 from "
                                                                   "the section's line, more than the tolerance of "
                                                                   "0.100"),
                                                    QStringLiteral("section \"A\": the point on line 4 (code \"TREE\") "
                                                                   "lies 0.640 from the section's line, more than the "
                                                                   "tolerance of 0.100"),
                                                    QStringLiteral("section \"A\": the point on line 5 lies 0.160 from "
                                                                   "the section's line, more than the tolerance of "
                                                                   "0.100"),
                                                    QStringLiteral("section \"A\": the point on line 6 lies 0.160 from "
                                                                   "the section's line, more than the tolerance of "
                                                                   "0.100")};
    }
    void pointsOffTheLine()
    {
        QFETCH(double, tolerance);
        QFETCH(QStringList, notes);
        SurveyPointsOptions options;
        options.tolerance = tolerance;
        const SurveySections s =
            read(QStringLiteral("section,code,e,n,z\nA,,0,0,1\nA,,10,0,2\nA,TREE,15,0.8,3\nA,,20,0,2\nA,,30,0,1\n"),
                 options);
        QCOMPARE(s.notes, notes);
        // The tolerance affects only the notes: the offsets are the same for all three values, and
        // a point off the line is kept. The extent runs from 0 to 30, so zero is at 15.
        QCOMPARE(vgtest::pointsText(s.sections.value(0).sectionPoints()),
                 QStringLiteral("-15.0/1.0/0.0;-5.0/2.0/0.0;0.0/3.0/0.0;5.0/2.0/0.0;15.0/1.0/0.0"));
    }

    // Offsets in map coordinates of survey size: the spacings of the points
    // are the distances surveyed between them, whatever the bearing.
    void spacingsAreSurveyedDistances()
    {
        // A fixed seed gives the same twenty surveys on each run.
        QRandomGenerator rng(26);
        for (int round = 0; round < 20; ++round) {
            const double bearing = rng.generateDouble() * 2.0 * M_PI;
            // The bearing is measured clockwise from north, so its sine belongs to the easting and
            // its cosine to the northing.
            const double de = std::sin(bearing), dn = std::cos(bearing);
            const double e0 = 300000.0 + rng.bounded(100000), n0 = 1500000.0 + rng.bounded(100000);
            QString text = QStringLiteral("name,e,n,z\n");
            QVector<double> at;
            double s = 0.0;
            for (int i = 0; i < 12; ++i) {
                // Each step is at least 0.5 and less than 10, so the points are distinct and in
                // order, and at[] holds their true distances along the line.
                s += 0.5 + rng.generateDouble() * 9.5;
                at.append(s);
                // Six decimals round each coordinate by up to 0.0000005. Two points can thereby
                // change their distance by about 0.0000014, which the 4e-6 allowed below covers.
                text += QStringLiteral("X,%1,%2,1.0\n").arg(e0 + de * s, 0, 'f', 6).arg(n0 + dn * s, 0, 'f', 6);
            }
            const SurveySections read = readSurveyPoints(QStringLiteral("x.csv"), text, SurveyPointsOptions());
            const SectionPoints points = read.sections.value(0).sectionPoints();
            QCOMPARE(points.size(), at.size());
            // There is no code column, so zero is the middle of the extent and the first point
            // lies half the total length to the left.
            VG_NEAR(points.first().offset, -(at.last() - at.first()) / 2.0, 4e-6);
            for (int i = 1; i < points.size(); ++i)
                VG_NEAR(points[i].offset - points[i - 1].offset, at[i] - at[i - 1], 4e-6);
            QVERIFY(read.notes.isEmpty());
        }
    }

    void sample()
    {
        const SurveySections s = read(knownFormatExample(SurveyPointsFormatIndex));
        QCOMPARE(vgtest::namesText(s.sections), QStringLiteral("0+550|0+600|0+650|0+700|0+750"));
        for (const SectionLine &l : s.sections) {
            QCOMPARE(l.sectionPoints().first().offset, -50.0);
            // QCOMPARE allows doubles a difference relative to their size, which is none at all at
            // zero, so the seventh point must come out as exactly 0.0.
            QCOMPARE(l.sectionPoints()[6].offset, 0.0);
            QCOMPARE(l.sectionPoints().last().offset, 50.0);
        }
        // The second section is "0+600", whose station as a number is 600.
        QCOMPARE(s.sections[1].sectionPoints().first().third, 600.0);
    }

    void refusedHeaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The part shared by the messages. Each row adds the column missing from its header; when
        // several are missing, as in an empty file, the section column is the one reported.
        const QString start = QStringLiteral("Cannot open file \"survey.csv\" it doesn't appear to be a valid format of "
                                             "Survey points (section, E, N, Z): its first row names no ");
        QTest::newRow("empty file") << "" << start + "section (section, station or name) column.";
        QTest::newRow("no header row") << "A,1,100,200,5\n" << start + "section (section, station or name) column.";
        QTest::newRow("no easting") << "section,n,z\n" << start + "easting (e, east, easting or x) column.";
        QTest::newRow("no northing") << "section,e,z\n" << start + "northing (n, north, northing or y) column.";
        // A column name must match entirely: "elev." with its full stop is not "elev".
        QTest::newRow("no elevation") << "section,e,n,elev.\n" << start + "elevation (z, elev, elevation or h) column.";
    }
    void refusedHeaders()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            read(text);
            // Reached only when read() has thrown nothing. An exception of another type isn't
            // caught here and fails the test as well.
            QFAIL("no error raised");
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void refusedRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("detail");
        QTest::newRow("too few fields") << "A,CL,100" << "line 3: 3 fields, the header names 5";
        QTest::newRow("easting not a number") << "A,CL,1OO,200,5" << "line 3: \"1OO\" (easting) is not a number";
        // The comma at the end makes a fifth, empty field, so the row passes the check on the
        // number of fields and is refused for its elevation instead.
        QTest::newRow("elevation not a number") << "A,CL,100,200," << "line 3: \"\" (elevation) is not a number";
        // "inf" can be read as a floating-point value, but a coordinate must be finite, so it is
        // reported like any other text that is not a number.
        QTest::newRow("infinite") << "A,CL,100,inf,5" << "line 3: \"inf\" (northing) is not a number";
        QTest::newRow("no section") << ",CL,100,200,5" << "line 3: no section";
        // An open quote takes the commas after it into the field, so the whole row becomes a
        // single field.
        QTest::newRow("unclosed quote") << "\"A,CL,100,200,5" << "line 3: 1 fields, the header names 5";
    }
    void refusedRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, detail);
        try {
            read(QStringLiteral("section,code,easting,northing,elevation\nA,LB,90,200,6\n") + row + QLatin1Char('\n'));
            QFAIL("no error raised");
        } catch (const XSConversionError &e) {
            QCOMPARE(e.detail(), detail);
        }
    }

    void headerOnly()
    {
        // A header with no points below it is a valid survey with no sections, unlike an empty
        // file, which has no header to name the columns. The blank line is skipped.
        QVERIFY(read(QStringLiteral("section,e,n,z\n\n")).sections.isEmpty());
    }

    void fileInput()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("survey.csv"));
        // The file starts with a UTF-8 byte-order mark. Left in the text, it would become part of
        // "Name" and the section column would not be found.
        QVERIFY(vgtest::writeFile(path, QByteArray("\xEF\xBB\xBF") + TwoSections));
        QCOMPARE(vgtest::sectionsText(readSurveyPointsFile(path, SurveyPointsOptions()).sections), TwoSectionsExpected);
        QVERIFY_EXCEPTION_THROWN(readSurveyPointsFile(dir.filePath(QStringLiteral("none.csv")), SurveyPointsOptions()),
                                 XSReadError);
    }

    // Cut anywhere or scrambled, a survey gives sections or a refusal.
    void damagedNeverCrashes()
    {
        const QByteArray full(TwoSections);
        QRandomGenerator rng(5);
        for (int round = 0; round < 200; ++round) {
            // The upper bound is exclusive, so adding 1 lets the cut fall anywhere from an empty
            // text to the full survey.
            QByteArray bytes = full.left(int(rng.bounded(full.size() + 1)));
            // Odd rounds also overwrite six bytes at random places. An empty text has no byte to
            // overwrite, hence the check.
            if (round % 2 && !bytes.isEmpty())
                for (int k = 0; k < 6; ++k)
                    bytes[int(rng.bounded(bytes.size()))] = char(rng.bounded(256));
            try {
                // Invalid UTF-8 becomes replacement characters in fromUtf8, so the reader gets a
                // proper string even from scrambled bytes.
                read(QString::fromUtf8(bytes));
            } catch (const XSConversionError &e) {
                // Only two kinds of refusal are accepted, one for the rows and one for the header,
                // and each must say something. Any other exception leaves the test and fails it.
                QVERIFY(!e.detail().isEmpty());
            } catch (const WrongFormatXSError &e) {
                QVERIFY(!e.message().isEmpty());
            }
        }
    }
};

// Runs the tests with a core application object but no graphical interface.
QTEST_GUILESS_MAIN(TestSurveyPoints)
#include "tst_surveypoints.moc"
