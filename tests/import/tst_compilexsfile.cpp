// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "files/sectionbounds.h"
#include "import/compilexsfile.h"
#include "import/importerrors.h"
#include "import/importtestutil.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vg;
using vgtest::allPoints;
using vgtest::namesText;
using vgtest::pointsText;
using vgtest::readFormatText;

namespace {

// Ends each line with a line feed, the last one too, and reads the literals as UTF-8.
QString lines(std::initializer_list<const char *> list)
{
    QString text;
    for (const char *l : list)
        text += QString::fromUtf8(l) + QLatin1Char('\n');
    return text;
}

// The lines begin with seven numbers and so resemble data. A reader must skip them by their count,
// because their look does not give them away as a header.
QString tenHeaderLines()
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("1.0 2.0 3.0 4.0 5.0 6.0 7.0 header %1\n").arg(i);
    return text;
}

// A record for patterns outside the table of known formats. Its values are texts, the numbers
// included, and the reader converts them. Header 0 means that reading starts at the first line.
// There is no Example entry and the tests below still read with it, whereas the record used in
// missingKeyIsConversionFailure cannot do without one.
ImportFormatRecord customManyPoints(const QString &pattern)
{
    return {{"ImportName", "Custom"},   {"PatternName", "ONELINEMANYPOINTS"}, {"Header", "0"},
            {"MaxPointsPerLine", "1"},  {"MinimumPatterns", "1"},            {"Pattern", pattern},
            {"RepeatedPattern", ""},    {"RepeatSta", "LINE"}};
}

} // namespace

// Most tests hand a text to processText through readFormatText and compare the points in the
// compact form of pointsText. Three outcomes have to be kept apart: sections, an empty optional
// when nothing usable was found, and an exception when something was found but cannot be accepted.
class TestCompileXSFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A number in brackets sets the width of a field; without one STA gets 24 and the other fields
    // shown get 16. A named separator adds S or C, and a bracketed field adds N. The list of
    // separators is therefore not as long as the list of fields: "STA,SPACE,EL,SPACE,OS" gives
    // three fields and two separators.
    void compilesPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("fields");     // name:width, space separated
        QTest::addColumn<QString>("separators"); // S C N letters
        QTest::newRow("delimited") << "STA,SPACE,EL,SPACE,OS" << "STA:24 EL:16 OS:16" << "SS";
        QTest::newRow("comma") << "STA,COMMA,OS,COMMA,EL" << "STA:24 OS:16 EL:16" << "CC";
        QTest::newRow("fixed") << "STA[10]/OS[10]/EL[10]" << "STA:10 OS:10 EL:10" << "NNN";
        // Four bracketed fields follow the space, but NO adds no separator of its own, so S is
        // followed by three N and not four.
        QTest::newRow("NO adds no separator") << "STA,SPACE,NO[13]/EA[13]/EL[9]/OS[9]"
                                              << "STA:24 NO:13 EA:13 EL:9 OS:9" << "SNNN";
        QTest::newRow("continued group") << "STA[8]/EL[8]/OS[8],/EL[8]/OS[8]"
                                         << "STA:8 EL:8 OS:8 EL:8 OS:8" << "NNNNN";
        // FOO and BAR are dropped together with their widths and leave no separator behind. ELx100
        // is a field name of its own, with its scale in the name.
        QTest::newRow("unknown pieces ignored") << "FOO[3]/STA[5]/BAR,ELx100[4]" << "STA:5 ELx100:4" << "NN";
        // Separators alone still compile. It is the reader that refuses such a pattern; see
        // patternWithoutFieldsIsWrongFormat.
        QTest::newRow("no fields") << "SPACE,COMMA,FOO" << "" << "SC";
    }
    void compilesPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, fields);
        QFETCH(QString, separators);
        // The compiled pattern is flattened into two short texts, so that a failing row prints the
        // whole result side by side with the expected one.
        const XSCompiledPattern compiled = compileXSPattern(pattern);
        QStringList f;
        for (const XSFieldDescriptor &d : compiled.fields)
            f << QStringLiteral("%1:%2").arg(d.name).arg(d.width);
        QString s;
        for (XSSeparator sep : compiled.separators)
            s += sep == XSSeparator::Space ? 'S' : sep == XSSeparator::Comma ? 'C' : 'N';
        QCOMPARE(f.join(' '), fields);
        QCOMPARE(s, separators);
    }

    // The worked lines of each family, with the points they must give.
    void workedLines_data()
    {
        // Points are written as offset/elevation/station, whatever the order in the file. The
        // names column lists the sections, so it also shows which lines were gathered into one.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("names");

        QTest::newRow("Intra: elevation before offset")
            << "Intra" << lines({"550.0000 -1.688 -50.00"}) << "-50.0/-1.688/550.0" << "550.0";
        // 100+00 is station 10000. LT makes the offset negative and RT leaves it positive. Both
        // lines name the same station, so they end up in one section.
        QTest::newRow("Geodimeter LT then RT")
            << "Geodimeter"
            << lines({"  100+00.000   100+00.000    40.750 LT      10.860UNCONTROLLED",
                      "  100+00.000   100+00.000    40.750 RT      10.860UNCONTROLLED"})
            << "-40.75/10.86/10000.0;40.75/10.86/10000.0" << "10000.0";
        // The figures are hundredths without a point: 5000 is offset 50.0, -163 is elevation -1.63
        // and 55000 is station 550.0. Some fields touch each other, so the columns decide where
        // one ends.
        QTest::newRow("Rds") << "Rds" << lines({"       4    550003R   -163-163 5000"}) << "50.0/-1.63/550.0"
                             << "550.0";
        QTest::newRow("Rds L then R")
            << "Rds" << lines({"       4    550003L   -163-163 5000", "       4    550003R   -150-150 2500"})
            << "-50.0/-1.63/550.0;25.0/-1.5/550.0" << "550.0";
        // The numbers run into each other without a blank, and the field widths alone separate
        // elevation 11.168076 from offset -100.0000.
        QTest::newRow("Arial Services Kork")
            << "Arial Services Kork" << lines({"0.0000000000     465638.495190337238.38228411.168076-100.0000"})
            << "-100.0/11.168076/0.0" << "0.0";
        QTest::newRow("Civilcad Ascii X-Sec")
            << "Civilcad Ascii X-Sec" << lines({"600.000000-50.000000-1.2193287"}) << "-50.0/-1.2193287/600.0"
            << "600.0";
        QTest::newRow("Wild Cip Grid")
            << "Wild Cip Grid" << lines({"      300.00000000000000600.000000000000-1.4377169672145"})
            << "0.0/-1.4377169672145/600.0" << "600.0";
        QTest::newRow("Moss") << "Moss" << lines({"600.000000000000 -21.925724320587   -1.5488057643332"})
                              << "-21.925724320587/-1.5488057643332/600.0" << "600.0";
        QTest::newRow("Station-Offset")
            << "Station-Offset(Sta,Offset,Elev)" << lines({"600.00000000,-50.0000,-1.21933"})
            << "-50.0/-1.21933/600.0" << "600.0";

        // Offsets and elevations are in tenths here, so -500 is -50.0 and -17 is -1.7. The station
        // carries its own decimal point and is not scaled.
        QTest::newRow("Illinois D.O.T. x10")
            << "Illinois D.O.T." << lines({"550.00   -500   -17   -452   -17"})
            << "-50.0/-1.7/550.0;-45.2/-1.7/550.0" << "550.0";
        // The elevation comes before the offset in each pair, both in hundredths: 1117-1000 gives
        // elevation 11.17 at offset -10.0.
        QTest::newRow("Adot Serif x100")
            << "Adot Serif"
            << lines({"SRIF   RT40        0        1      1117-1000      1116-9729      1112-9024"})
            << "-10.0/11.17/0.0;-97.29/11.16/0.0;-90.24/11.12/0.0" << "0.0";
        QTest::newRow("Iowa D.O.T.") << "Iowa D.O.T." << lines({"XS 55000 1 -169 -5000 -160 -4500"})
                                     << "-50.0/-1.69/550.0;-45.0/-1.6/550.0" << "550.0";
        QTest::newRow("Jones & Demille")
            << "Jones & Demille" << lines({"  550.0   -1.688-50.00    -1.600-45.00"})
            << "-50.0/-1.688/550.0;-45.0/-1.6/550.0" << "550.0";
        QTest::newRow("Kbm") << "Kbm" << lines({"  550.00  -1.688  -50.00  -1.600  -45.00"})
                             << "-50.0/-1.688/550.0;-45.0/-1.6/550.0" << "550.0";
        QTest::newRow("Markhurd") << "Markhurd" << lines({"         550.000 -50.0 -1.69 -45.0 -1.60"})
                                  << "-50.0/-1.69/550.0;-45.0/-1.6/550.0" << "550.0";
        // Two scales on one line: the station 55000 is divided by 100, the pairs by 10. The words
        // after the fifth pair are ignored.
        QTest::newRow("Ragan Smith five points and a description")
            << "Ragan Smith"
            << lines({"           55000  -500  -17  -450  -16  -400  -15  -300  -14  -200  -13     EXISTING GROUND"})
            << "-50.0/-1.7/550.0;-45.0/-1.6/550.0;-40.0/-1.5/550.0;-30.0/-1.4/550.0;-20.0/-1.3/550.0" << "550.0";
        QTest::newRow("HydroNav after ten header lines")
            << "HydroNav" << tenHeaderLines() + lines({"550.00 -50.000 -1.688 0.000 -2.459 50.000 -1.630"})
            << "-50.0/-1.688/550.0;0.0/-2.459/550.0;50.0/-1.63/550.0" << "550.0";

        // The head line announces 13 points and two follow. The count is not held against the
        // file; the lines that are there are taken.
        QTest::newRow("Cooper Eng") << "Cooper Eng" << lines({"550.00, 13", "-50.00,     -1.69", "50.00, -1.63"})
                                    << "-50.0/-1.69/550.0;50.0/-1.63/550.0" << "550.0";
        QTest::newRow("Roadcalc.ITF") << "Roadcalc.ITF" << lines({"550.00,2", "-50.00,-1.69,G", "50.00,-1.63,G"})
                                      << "-50.0/-1.69/550.0;50.0/-1.63/550.0" << "550.0";
        // The first line carries the station, and the line beginning with an asterisk belongs to
        // the station before it. The number of decimals is part of this format, which is why there
        // are two of them.
        QTest::newRow("TerraModel Road(3 decimals)")
            << "TerraModel Road(3 decimals)"
            << lines({" EXIST    3450.000   -100.000,315.231", " *                -98.204,315.000"})
            << "-100.0/315.231/3450.0;-98.204/315.0/3450.0" << "3450.0";
        QTest::newRow("TerraModel Road(4 decimals)")
            << "TerraModel Road(4 decimals)"
            << lines({" EXIST    3450.0000   -100.0000,315.2310", " *                -98.2040,315.0000"})
            << "-100.0/315.231/3450.0;-98.204/315.0/3450.0" << "3450.0";
        QTest::newRow("Dotsoft Mapworks") << "Dotsoft Mapworks" << lines({"50", " -5.5 1.25", " 5 1.5"})
                                          << "-5.5/1.25/50.0;5.0/1.5/50.0" << "50.0";

        // Group lines of several pairs: one point per pair, in order; the
        // last sub line may hold fewer pairs.
        QTest::newRow("North Dakota D.O.T. Diginetic pairs")
            << "North Dakota D.O.T. Diginetic"
            << lines({"TITLE", "HEADER", "550.00 -50.0000 -1.6884 -45.0000 -1.6000 -40.0000 -1.5500",
                      "* -35.0000 -1.5000 -30.0000 -1.4500 -25.0000 -1.4000", "* -20.0000 -1.3500"})
            << "-50.0/-1.6884/550.0;-45.0/-1.6/550.0;-40.0/-1.55/550.0;-35.0/-1.5/550.0;-30.0/-1.45/550.0;"
               "-25.0/-1.4/550.0;-20.0/-1.35/550.0"
            << "550.0";
        // A line that begins with a station instead of an asterisk closes the section before it
        // and opens a new one, so the points end up under two names.
        QTest::newRow("Deginetic pairs, two stations")
            << "Deginetic"
            << lines({"TITLE", "HEADER", "550.00 -50.00 -1.69 -45.00 -1.60", "* -40.00 -1.55 -35.00 -1.50",
                      "600.00 -50.00 -1.22 0.00 -2.00 50.00 -1.18"})
            << "-50.0/-1.69/550.0;-45.0/-1.6/550.0;-40.0/-1.55/550.0;-35.0/-1.5/550.0;"
               "-50.0/-1.22/600.0;0.0/-2.0/600.0;50.0/-1.18/600.0"
            << "550.0|600.0";
        QTest::newRow("MossGenio pairs")
            << "MossGenio"
            << lines({"550.000 5", "-50.000 -1.688 -45.000 -1.600 -40.000 -1.550 -35.000 -1.500",
                      "-30.000 -1.450"})
            << "-50.0/-1.688/550.0;-45.0/-1.6/550.0;-40.0/-1.55/550.0;-35.0/-1.5/550.0;-30.0/-1.45/550.0"
            << "550.0";
        // Six leading lines are skipped before the section line is looked for. The closing record
        // is of another type and is passed over without ending in an error.
        QTest::newRow("WSPro pairs")
            << "WSPro"
            << lines({"T1", "T2", "T3", "J1", "J3", "Q", "XS SEC1 550.00",
                      "GR -50.0000,-1.688 -45.0000,-1.600 -40.0000,-1.550 -35.0000,-1.500", "GR -30.0000,-1.450",
                      "N 0.035"})
            << "-50.0/-1.688/550.0;-45.0/-1.6/550.0;-40.0/-1.55/550.0;-35.0/-1.5/550.0;-30.0/-1.45/550.0"
            << "550.0";
    }
    void workedLines()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, points);
        QFETCH(QString, names);
        // A misspelt format name would give index -1. Checking it first makes that fail here
        // rather than as a missing result further down.
        QVERIFY(vgtest::formatIndex(format) >= 0);
        const auto result = readFormatText(format, text);
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), points);
        QCOMPARE(namesText(*result), names);
    }

    // Lines of the wrong shape are passed over silently.
    void skippedLines_data()
    {
        // The rows mix lines that fit with lines that do not. The lines that fit must still be
        // read, so a bad line neither stops the reader nor raises an error.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("points");

        // This format wants exactly three tokens. The second line has a fourth and is dropped
        // whole, although its first three are numbers.
        QTest::newRow("Intra four-token line")
            << "Intra" << lines({"550.0 -1.0 -5.0", "550.0 -1.1 -4.0 X", "550.0 -1.2 5.0"})
            << "-5.0/-1.0/550.0;5.0/-1.2/550.0";
        QTest::newRow("Intra title lines") << "Intra" << lines({"INTRA FILE", "A B C D E", "", "550.0 -1.0 -5.0"})
                                           << "-5.0/-1.0/550.0";
        QTest::newRow("HydroNav header and short line")
            << "HydroNav"
            << tenHeaderLines() + lines({"550.0 -5.0 -1.0 5.0 -1.1", "550.0 -5.0 -1.0 5.0 -1.1 6.0"})
            << "-5.0/-1.0/550.0;5.0/-1.1/550.0";
        // The first line holds no complete pair and gives nothing. In the second, the pair -500
        // -17 is kept and the lone -452 is dropped.
        QTest::newRow("Illinois short line and half pair")
            << "Illinois D.O.T." << lines({"550.00 -500", "550.00 -500 -17 -452"}) << "-50.0/-1.7/550.0";
        // A station that announces no points and is followed by the next station leaves no empty
        // section behind.
        QTest::newRow("Cooper Eng station without points")
            << "Cooper Eng" << lines({"0.00,  0", "550.00, 1", "-50.00, -1.69"}) << "-50.0/-1.69/550.0";
        // The blank line and the line of words do not end the group, so the point after them still
        // belongs to station 550.
        QTest::newRow("Cooper Eng blank and unmatched lines after a sub line")
            << "Cooper Eng" << lines({"550.00, 2", "-5.00, -1.00", "", "foo bar baz", "5.00, -1.10"})
            << "-5.0/-1.0/550.0;5.0/-1.1/550.0";
        // Both numbers of a point line must have two decimals. One falls short in the offset and
        // one in the elevation; both lines are passed over, and the third is still read under the
        // same station.
        QTest::newRow("Cooper Eng wrong decimals")
            << "Cooper Eng" << lines({"550.00, 2", "-5.0, -1.00", "5.00, -1.1", "6.00, -1.20"})
            << "6.0/-1.2/550.0";
        QTest::newRow("TerraModel 3 decimals refuses 4")
            << "TerraModel Road(3 decimals)"
            << lines({" EXIST    3450.000   -100.000,315.231", " *                -98.2040,315.0000",
                      " EXIST    3460.0000   -100.000,315.231"})
            << "-100.0/315.231/3450.0";
        // A continuation line that stops inside a pair is refused as a whole: -40.0000 -1.5500 is
        // lost along with the lone -35.0000. That is stricter than the one-line format above,
        // which keeps the complete pairs.
        QTest::newRow("Diginetic sub line ending inside a pair")
            << "North Dakota D.O.T. Diginetic"
            << lines({"T", "H", "550.00 -50.0000 -1.6884", "* -45.0000", "* -40.0000 -1.5500 -35.0000"})
            << "-50.0/-1.6884/550.0";
        QTest::newRow("WSPro other records") << "WSPro"
                                             << lines({"1", "2", "3", "4", "5", "6", "XS SEC1 550.00", "N 0.035",
                                                       "SA -25.0000,25.0000", "GR -50.0000,-1.688", "EX"})
                                             << "-50.0/-1.688/550.0";
    }
    void skippedLines()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, points);
        const auto result = readFormatText(format, text);
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), points);
    }

    // Lines are gathered while the station stays the same. When 550 comes back after 600 it starts
    // a third section; it is not merged into the first, so names in the result may repeat.
    void repeatedStationsGiveSeparateSections()
    {
        const auto result = readFormatText(QStringLiteral("Intra"),
                                           lines({"550.0 -1.0 -5.0", "550.0 -1.0 5.0", "600.0 -1.0 -5.0",
                                                  "550.0 -1.2 -5.0"}));
        QVERIFY(result.has_value());
        QCOMPARE(namesText(*result), QStringLiteral("550.0|600.0|550.0"));
        QCOMPARE(result->at(0).sectionPoints().size(), 2);
        QCOMPARE(result->at(2).sectionPoints().size(), 1);
    }

    // Each format has its own greatest number of points on a line, 500 and 10 in these rows. Pairs
    // past it are dropped without an error, even when there are 100000 of them.
    void longLinesKeepAllPoints_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("expected");
        QTest::newRow("HydroNav 500") << "HydroNav" << 500 << 500;
        QTest::newRow("HydroNav 501 keeps 500") << "HydroNav" << 501 << 500;
        QTest::newRow("HydroNav 100000 keeps 500") << "HydroNav" << 100000 << 500;
        QTest::newRow("Illinois 10") << "Illinois D.O.T." << 10 << 10;
        QTest::newRow("Illinois 11 keeps 10") << "Illinois D.O.T." << 11 << 10;
    }
    // Pair i is written as offset 10 i and elevation -(10 + i % 7), so the last point shows
    // exactly where the line was cut. With 500 points the last has i = 499: offset 4990 and
    // elevation -12, as 499 % 7 is 2.
    void longLinesKeepAllPoints()
    {
        QFETCH(QString, format);
        QFETCH(int, pairs);
        QFETCH(int, expected);
        QString line = QStringLiteral("550.00");
        for (int i = 0; i < pairs; ++i)
            line += QStringLiteral(" %1 -%2").arg(i * 10).arg(10 + i % 7);
        // One of the two formats skips ten lines before it reads. Without them its single data
        // line would be taken for header.
        const QString text = (format == QLatin1String("HydroNav") ? tenHeaderLines() : QString()) + line;
        const auto result = readFormatText(format, text);
        QVERIFY(result.has_value());
        QCOMPARE(result->size(), 1);
        const SectionPoints points = result->first().sectionPoints();
        QCOMPARE(points.size(), expected);
        // The other format writes tenths, so its tenth pair, 90 and -12, is read as 9.0 and -1.2.
        const double scale = format == QLatin1String("HydroNav") ? 1.0 : 10.0;
        QCOMPARE(points.last().offset, (expected - 1) * 10 / scale);
        QCOMPARE(points.last().elevation, -(10 + (expected - 1) % 7) / scale);
    }

    // The part before the plus counts hundreds: 5+50 is 5 x 100 + 50 = 550. A text without exactly
    // one plus is no failure but yields a marker value, so a true result does not mean that a
    // station was found. False is kept for parts that are not numbers.
    void stationPlus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("100+00.000") << "100+00.000" << true << 10000.0;
        QTest::newRow("5+50.000") << "5+50.000" << true << 550.0;
        QTest::newRow("blanks") << "   5+50.000 " << true << 550.0;
        QTest::newRow("no plus") << "550.000" << true << -99999999.9999;
        QTest::newRow("two plus") << "1+2+3" << true << -99999999.9999;
        QTest::newRow("not a number") << "a+50" << false << 0.0;
    }
    void stationPlus()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0.0;
        // The value is compared for successful rows alone; what v holds after a failure is not
        // laid down here.
        QCOMPARE(parseStationPlus(text, &v), ok);
        if (ok)
            QCOMPARE(v, value);
    }

    // Counts the characters after the first point, so "1.2.3" has three. A point at the very start
    // counts as none, which makes ".50" give 0 and not 2.
    void tokenDecimals()
    {
        QCOMPARE(xsTokenDecimals(u"-50.00"), 2);
        QCOMPARE(xsTokenDecimals(u"50"), 0);
        QCOMPARE(xsTokenDecimals(u".50"), 0);
        QCOMPARE(xsTokenDecimals(u"1.2.3"), 3);
    }

    // A side marker holds for the lines after it until another one is read.
    void sideSignCarriesAcrossLines()
    {
        // DIR is the last field, so a marker comes too late for the offset on its own line. L
        // makes the second line -5, the RT line is still -5 under that L, and the fourth line is
        // the first to become 5.
        ProcessXSTextFile reader(QStringLiteral("t.txt"), customManyPoints(QStringLiteral("STA,SPACE,OS,SPACE,EL,SPACE,DIR")));
        const auto result = reader.processText(lines({"1 -5 2 L", "1 5 2", "1 5 2 RT", "1 5 2"}));
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), QStringLiteral("-5.0/2.0/1.0;-5.0/2.0/1.0;-5.0/2.0/1.0;5.0/2.0/1.0"));
    }

    // The pattern has no station, so the marker -999999.999 takes its place and becomes the name
    // of the section as well. EL stands twice, and the later value wins: 3 and not 2.
    void markerValuesForFieldsNotRead()
    {
        ProcessXSTextFile reader(QStringLiteral("t.txt"), customManyPoints(QStringLiteral("OS,SPACE,EL,SPACE,EL")));
        const auto result = reader.processText(lines({"5 2 3"}));
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), QStringLiteral("5.0/3.0/-999999.999"));
        QCOMPARE(result->first().sectionName(), QStringLiteral("-999999.999"));
    }

    // Carriage return with line feed, carriage return alone and line feed alone each end one line
    // here, and the last line has no end at all. Four lines must give four points.
    void lineEndsOfAnyKind()
    {
        const auto result = readFormatText(QStringLiteral("Station-Offset(Sta,Offset,Elev)"),
                                           QStringLiteral("1,2,3\r\n1,4,5\r1,6,7\n1,8,9"));
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), QStringLiteral("2.0/3.0/1.0;4.0/5.0/1.0;6.0/7.0/1.0;8.0/9.0/1.0"));
    }

    // These lines have the shape of the format but hold something that is no number. That is an
    // error, unlike the misshapen lines in skippedLines_data, which are passed over.
    void conversionFailures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("A delimited word") << "Station-Offset(Sta,Offset,Elev)" << lines({"1,2,3", "abc,2,3"});
        // The line stops after the first fixed field, so the next ones are blank. A blank field is
        // an error and is not read as zero.
        QTest::newRow("A blank fixed field") << "Civilcad Ascii X-Sec" << lines({"600.000000"});
        QTest::newRow("A fixed field on wrong characters") << "Civilcad Ascii X-Sec" << lines({"600.000000-50.00000X-1.2"});
        // Qt's own conversion accepts "nan", so the reader has to refuse it on its own account.
        QTest::newRow("A NaN is not a number") << "Intra" << lines({"550.0 nan -5.0"});
        QTest::newRow("B fixed word") << "Kbm" << lines({"  550.00  -1.688  abcdef"});
        QTest::newRow("B delimited word") << "Illinois D.O.T." << lines({"550.00 -500 x17"});
        QTest::newRow("C sub line of words") << "Cooper Eng" << lines({"550.00, 2", "abc, def"});
        // 1e999 has the form of a number but is too large for a double.
        QTest::newRow("C huge exponent") << "Dotsoft Mapworks" << lines({"50", " 1e999 1.0"});
    }
    void conversionFailures()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QVERIFY_EXCEPTION_THROWN(readFormatText(format, text), XSConversionError);
    }

    // Values no survey reaches, and more points than one section may hold,
    // are refused where they stand, naming the section and the point.
    void boundsOfWhatAFileHolds_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::newRow("elevation") << "Station-Offset(Sta,Offset,Elev)" << lines({"25,-5,100", "25,5,1e308"})
                                   << "line 2: section 1 \"25.0\", point 2: the elevation 1e+308 m is beyond the "
                                      "10000000 m either way that a survey may reach";
        QTest::newRow("offset of a later section")
            << "Station-Offset(Sta,Offset,Elev)" << lines({"25,-5,100", "50,-20000000.5,100"})
            << "line 2: section 2 \"50.0\", point 1: the offset -20000000.5 m is beyond the 10000000 m either "
               "way that a survey may reach";
        QString many;
        // The loop runs up to and including the limit, which makes one line too many. The error is
        // therefore reported at line MaxPointsPerSection + 1. Lines, sections and points are
        // counted from 1 in these messages.
        for (int k = 0; k <= MaxPointsPerSection; ++k)
            many += QStringLiteral("25,%1,100\n").arg(k);
        QTest::newRow("points in one section") << "Station-Offset(Sta,Offset,Elev)" << many
                                               << QStringLiteral("line %1: section 1 \"25.0\": more than %2 points "
                                                                 "in one section")
                                                      .arg(MaxPointsPerSection + 1)
                                                      .arg(MaxPointsPerSection);
    }

    void boundsOfWhatAFileHolds()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        // Caught by hand because the wording is under test. QFAIL returns from the test, so
        // reaching it means that the text was read without an error.
        try {
            readFormatText(format, text);
            QFAIL("the file was read");
        } catch (const XSConversionError &e) {
            QCOMPARE(e.detail(), detail);
        }
        // Up to the bound, the same values are read.
        const QString within = QString(text).replace(QStringLiteral("1e308"), QStringLiteral("1e7"));
        // The replacement changes the row with 1e308 and leaves the others as they were, so they
        // skip this step. 1e7 is the bound itself and must still be accepted.
        if (within != text)
            QVERIFY(readFormatText(format, within).has_value());
    }

    // SPACE is a separator and the other two pieces are unknown, so nothing is left to read into.
    // The whole file is then refused as a wrong format, not line by line.
    void patternWithoutFieldsIsWrongFormat()
    {
        ImportFormatRecord record = customManyPoints(QStringLiteral("SPACE,FOO,BAR[3]"));
        // processText works on the text it is given and does not open the file; the name serves
        // the message, together with the ImportName of the record.
        ProcessXSTextFile reader(QStringLiteral("road.txt"), record);
        try {
            reader.processText(QStringLiteral("1 2 3\n"));
            QFAIL("no error raised");
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot open file \"road.txt\" it doesn't appear to be a valid format of Custom."));
        }
    }

    // The text is valid and the record lacks one entry. A record that is not complete raises the
    // same exception as a bad number in the file.
    void missingKeyIsConversionFailure()
    {
        ImportFormatRecord record = *findImportFormatRecord(QStringLiteral("Intra"));
        record.remove(QStringLiteral("Example"));
        ProcessXSTextFile reader(QStringLiteral("t.txt"), record);
        QVERIFY_EXCEPTION_THROWN(reader.processText(QStringLiteral("550.0 -1.0 -5.0\n")), XSConversionError);
    }

    // None of these cases raises an exception. An index without a usable record, an empty text,
    // lines that do not fit and a station without points all end in an empty optional, which
    // callers must test before using it.
    void nothingWithoutRecordOrPoints()
    {
        QVERIFY(!ProcessXSTextFile(QStringLiteral("t.txt"), HecRasFormatIndex).processText(QStringLiteral("1 2 3")));
        QVERIFY(!ProcessXSTextFile(QStringLiteral("t.txt"), 99).processText(QStringLiteral("1 2 3")));
        QVERIFY(!readFormatText(QStringLiteral("Intra"), QString()));
        QVERIFY(!readFormatText(QStringLiteral("Intra"), QStringLiteral("only two\nwords here and more\n")));
        QVERIFY(!readFormatText(QStringLiteral("Cooper Eng"), QStringLiteral("550.00, 3\n")));
    }

    // Files: invalid UTF-8, byte-order mark, unreadable paths, junk.
    void byteOrderMarkIsDropped()
    {
        // Uses mainProcess, which reads the file itself, because the mark is a matter of the bytes
        // and not of the text. Left in place, it would stick to the first station and keep it from
        // being a number.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("xs.txt"));
        // The literal is split after the mark because a hexadecimal escape takes in as many digits
        // as follow, and the 1 would become part of it.
        QVERIFY(vgtest::writeFile(path, QByteArray("\xEF\xBB\xBF" "1,2,3\r\n1,4,5\r\n")));
        ProcessXSTextFile reader(path, vgtest::formatIndex(QStringLiteral("Station-Offset(Sta,Offset,Elev)")));
        const auto result = reader.mainProcess();
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), QStringLiteral("2.0/3.0/1.0;4.0/5.0/1.0"));
    }
    // Bytes that are not UTF-8 still have to decode into something. The two bad lines make one and
    // two tokens where the format wants three, so they are passed over and the lines around them
    // are read into one section.
    void invalidBytesNeverCrash()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.txt"));
        QVERIFY(vgtest::writeFile(path, QByteArray("550.0 -1.0 -5.0\n\xFF\xFF\xFF\n\xC0\xAF 1\n550.0 -1.1 5.0\n")));
        ProcessXSTextFile reader(path, vgtest::formatIndex(QStringLiteral("Intra")));
        const auto result = reader.mainProcess();
        QVERIFY(result.has_value());
        QCOMPARE(pointsText(allPoints(*result)), QStringLiteral("-5.0/-1.0/550.0;5.0/-1.1/550.0"));
    }
    // A missing file and a path that names a directory are both reported as XSReadError. A caller
    // can thus tell a file that cannot be read from one that was read and holds nothing, which
    // gives an empty optional.
    void unreadableFiles()
    {
        QTemporaryDir dir;
        QVERIFY_EXCEPTION_THROWN(ProcessXSTextFile(dir.filePath(QStringLiteral("missing.txt")), 8).mainProcess(),
                                 XSReadError);
        QVERIFY_EXCEPTION_THROWN(ProcessXSTextFile(dir.path(), 8).mainProcess(), XSReadError);
    }
};

// The reader works on texts and files alone, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(TestCompileXSFile)
#include "tst_compilexsfile.moc"
