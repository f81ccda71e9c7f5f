// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical profile: elevations on grades and inside parabolic curves
// worked out by hand, and every CSV file that cannot be a profile refused
// with its line, field and value.
#include "common/testutil.h"
#include "design/verticalprofile.h"

#include <QtTest>

using namespace vg;

// Parses small CSV profiles with parseProfileCsv and checks the elevations, the range or the error
// that comes back. The elevation table pairs each CSV with one station and a result worked out by
// hand, with stations on the grades, inside the curves and on the joints between them. The range
// test fixes which stations a profile covers, a question elevations() also asks before it calls
// elevationAt. The refusal table holds files that must give a single-line error. Qt Test runs
// elevations() and refusals() once per row of their _data methods, so column names and types must
// agree with the QFETCH lines.
class TestVerticalProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Crest: +1 % to -2 % through PVI 200 (102.000) with a 100 m curve, so
    // from BVC 150 (101.500) z = 101.5 + 0.01 x - 0.03 x^2 / 200.
    // Sag: -2 % to +2 % through PVI 100 (48.000) with a 60 m curve, BVC 70
    // (48.600), z = 48.6 - 0.02 x + 0.04 x^2 / 120.
    // Two curves end to end: 100 m at PVI 100 and 100 m at PVI 200 meet at 150.
    void elevations_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<double>("station");
        QTest::addColumn<double>("elevation");
        // This profile starts with a row of names and the sag below has none; both forms must be
        // read.
        const QByteArray crest = "station,elevation,curve\n0,100,0\n200,102,100\n400,98,0\n";
        QTest::newRow("crest start") << crest << 0.0 << 100.0;
        QTest::newRow("crest grade in") << crest << 100.0 << 101.0;
        // At a curve's end the grade and the parabola must agree: 102 - 0.01 * 50 = 101.5 is also
        // the curve at x = 0.
        QTest::newRow("crest BVC") << crest << 150.0 << 101.5;
        // x = 25: 101.5 + 0.25 - 0.03 * 625 / 200 = 101.65625
        QTest::newRow("crest inside, x 25") << crest << 175.0 << 101.65625;
        // x = 50: 101.5 + 0.5 - 0.375: the curve passes 0.375 below the PVI
        QTest::newRow("crest at the PVI") << crest << 200.0 << 101.625;
        // x = 75: 101.5 + 0.75 - 0.84375
        QTest::newRow("crest inside, x 75") << crest << 225.0 << 101.40625;
        // x = 100: 101.5 + 1 - 0.03 * 10000 / 200 = 101.0, the same as 102 - 0.02 * 50 on the
        // grade out.
        QTest::newRow("crest EVC") << crest << 250.0 << 101.0;
        QTest::newRow("crest grade out") << crest << 300.0 << 100.0;
        QTest::newRow("crest end") << crest << 400.0 << 98.0;
        const QByteArray sag = "0,50,0\n100,48,60\n300,52,0\n";
        // x = 10: 48.6 - 0.2 + 0.04 * 100 / 120 = 48.4 + 1/30
        QTest::newRow("sag inside, x 10") << sag << 80.0 << 48.4 + 1.0 / 30.0;
        // x = 30: 48.6 - 0.6 + 0.3
        QTest::newRow("sag at the PVI") << sag << 100.0 << 48.3;
        // Past the curve, which ends at 130, the grade runs from the PVI itself: 48 + 0.02 * 100 =
        // 50.
        QTest::newRow("sag grade out") << sag << 200.0 << 50.0;
        const QByteArray touching = "0,0,0\n100,2,100\n200,0,100\n300,2,0\n";
        // The curves cover 50 to 150 and 150 to 250. Sharing an end is allowed, and both give 2 -
        // 0.02 * 50 = 1 there.
        QTest::newRow("curves meet") << touching << 150.0 << 1.0;
        // second curve, x = 25: 1 - 0.5 + 0.04 * 625 / 200
        QTest::newRow("second curve") << touching << 175.0 << 0.625;
        // chainages, blanks, quotes, CR LF and an empty cell at the end of a row
        QTest::newRow("chainage stations") << QByteArray("\"0+000\", 100 ,0,\r\n0+200,102,100\r\n0+400,98,0\r\n")
                                           << 175.0 << 101.65625;
    }
    void elevations()
    {
        QFETCH(QByteArray, csv);
        QFETCH(double, station);
        QFETCH(double, elevation);
        const ProfileReadResult r = parseProfileCsv(csv);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QVERIFY(r.value->covers(station));
        // The tolerance leaves room for rounding only; an error in the curve formula would be far
        // larger.
        VG_NEAR(r.value->elevationAt(station), elevation, 1e-12);
    }

    // Both end stations belong to the profile. NaN must be refused as well, though it compares
    // false with everything: a test that only looked for stations below the start or above the end
    // would let it through.
    void range()
    {
        const VerticalProfile p = *parseProfileCsv("100,10,0\n250,12,0\n").value;
        QCOMPARE(p.startStation(), 100.0);
        QCOMPARE(p.endStation(), 250.0);
        QVERIFY(p.covers(100.0));
        QVERIFY(p.covers(250.0));
        QVERIFY(!p.covers(99.999));
        QVERIFY(!p.covers(250.001));
        QVERIFY(!p.covers(qQNaN()));
    }

    // Each fault names its line, its field and the value.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        QTest::newRow("station not increasing") << QByteArray("0,100,0\n200,102,0\n150,101,0\n")
                                                << "line 3: station: 150 is not above 200, the station of line 2";
        QTest::newRow("station repeated") << QByteArray("station,elevation,curve\n0,1,0\n0,2,0\n")
                                          << "line 3: station: 0 is not above 0, the station of line 2";
        // The curves cover 50 to 150 and 140 to 220, so they share 10 m. Neither reaches the
        // other's PVI, which keeps this apart from the two rows that follow.
        QTest::newRow("curves overlap") << QByteArray("0,0,0\n100,2,100\n180,0,80\n300,1,0\n")
                                        << "line 3: curve: the 80 m curve at station 180 overlaps the 100 m curve "
                                           "at station 100 (line 2)";
        // Half of 150 m back from 100 is station 25, beyond the point at 40. That point has no
        // curve of its own, so comparing curves with curves alone would not find this.
        QTest::newRow("curve reaches back") << QByteArray("0,0,0\n40,1,0\n100,2,150\n300,1,0\n")
                                            << "line 3: curve: the 150 m curve at station 100 reaches back past the "
                                               "point at station 40 (line 2)";
        // The curve ends at 150, past the point at 140. The error is placed on the line of the
        // curve, not on that of the point it passes.
        QTest::newRow("curve reaches on") << QByteArray("0,0,0\n100,2,100\n140,1,0\n300,1,0\n")
                                          << "line 2: curve: the 100 m curve at station 100 reaches past the point "
                                             "at station 140 (line 3)";
        // Half the curve would lie before the profile starts, where there is no grade to lead into
        // it.
        QTest::newRow("curve at the first point") << QByteArray("0,0,20\n100,2,0\n")
                                                  << "line 1: curve: the first point cannot carry a vertical curve";
        QTest::newRow("curve at the last point") << QByteArray("0,0,0\n100,2,20\n")
                                                 << "line 2: curve: the last point cannot carry a vertical curve";
        QTest::newRow("curve negative") << QByteArray("0,0,0\n100,2,-20\n200,1,0\n")
                                        << "line 2: curve: must be at least 0, not -20";
        QTest::newRow("station not a number") << QByteArray("0,0,0\nabc,2,0\n")
                                              << "line 2: station: \"abc\" is not a station";
        QTest::newRow("elevation not a number") << QByteArray("0,0,0\n100,2.0.1,0\n")
                                                << "line 2: elevation: \"2.0.1\" is not a number";
        QTest::newRow("curve not a number") << QByteArray("0,0,0\n100,2,x\n200,1,0\n")
                                            << "line 2: curve: \"x\" is not a number";
        QTest::newRow("no curve field") << QByteArray("0,0\n100,2\n") << "line 1: expected station,elevation,curve";
        // Semicolons do not separate fields, so the whole line counts as one.
        QTest::newRow("one field") << QByteArray("0;0;0\n") << "line 1: expected station,elevation,curve, found 1 field";
        // A fourth cell is refused when it holds something; the chainage row above ends in an
        // empty one, which is accepted.
        QTest::newRow("too many fields") << QByteArray("0,0,0,7\n") << "found 4 fields";
        QTest::newRow("one point") << QByteArray("0,100,0\n") << "a profile needs at least two points, found 1";
        // The names row is not counted as a point.
        QTest::newRow("names only") << QByteArray("station,elevation,curve\n") << "found 0";
        QTest::newRow("empty") << QByteArray() << "found 0";
        QTest::newRow("elevation infinite") << QByteArray("0,inf,0\n100,1,0\n") << "line 1: elevation:";
        QTest::newRow("station beyond reason") << QByteArray("0,1,0\n1000000000,1,0\n")
                                               << "line 2: station: must be within 10000000 m";
        // The length of 6 keeps the leading zero byte, which would otherwise end the string at
        // once.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff,\xfe\n", 6) << "line 1:";
    }
    void refusals()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const ProfileReadResult r = parseProfileCsv(csv);
        QVERIFY(!r.ok());
        // A row whose text begins with "found" gives only the tail of a message and may match
        // anywhere, as "found 0" does. Any other text must open the message, so a wrong line
        // number or field cannot slip by.
        QVERIFY2(r.error.startsWith(error) || (error.startsWith(QLatin1String("found")) && r.error.contains(error)),
                 qPrintable(r.error));
        QVERIFY(!r.error.contains(QLatin1Char('\n')));
    }
};

QTEST_GUILESS_MAIN(TestVerticalProfile)
#include "tst_verticalprofile.moc"
