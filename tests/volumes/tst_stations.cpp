// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "volumes/stations.h"

#include <QtTest>

#include <cmath>

using namespace vg;

// Both tests are driven by their data rows. The first reads stations out of section names; the
// second writes stations as text and reads them back, so a change to either direction has to keep
// the two in step.
class TestStations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // Only compared when a station is found; the 0.0 in the refused rows is a filler.
        QTest::addColumn<double>("station");
        QTest::newRow("k+mmm") << "0+025" << true << 25.0;
        // Three digits after the plus are metres and the part before it kilometres: 1 * 1000 + 250
        // = 1250.
        QTest::newRow("kilometres") << "1+250" << true << 1250.0;
        QTest::newRow("decimals") << "1+250.50" << true << 1250.5;
        QTest::newRow("text before") << "KM 0+025" << true << 25.0;
        QTest::newRow("STA prefix") << "STA 1+000" << true << 1000.0;
        QTest::newRow("text glued before") << "STA1+000" << true << 1000.0;
        QTest::newRow("text after") << "0+100 (bridge)" << true << 100.0;
        QTest::newRow("surrounding blanks") << "  12+345  " << true << 12345.0;
        QTest::newRow("before the origin") << "-0+050" << true << -50.0;
        // The sign covers the whole station: -(1000 + 20) = -1020, not -1000 + 20 = -980.
        QTest::newRow("minus after a blank") << "KM -1+020" << true << -1020.0;
        // A hyphen glued to a word separates it from the station.
        QTest::newRow("hyphen after text") << "STA-1+000" << true << 1000.0;
        // The point of an abbreviation before the kilometre.
        QTest::newRow("Km. glued") << "Km.0+025" << true << 25.0;
        QTest::newRow("Thai abbreviation") << QString::fromUtf8("\u0e01\u0e21.1+250") << true << 1250.0;
        // U+0E50 to U+0E59 are the Thai digits 0 to 9, so the number here reads 0+050.
        QTest::newRow("Thai abbreviation, Thai digits")
            << QString::fromUtf8("\u0e01\u0e21.\u0e50+\u0e50\u0e55\u0e50") << true << 50.0;
        QTest::newRow("comma after the station") << "0+025, left" << true << 25.0;
        QTest::newRow("Thai digits") << QString::fromUtf8("\u0e50+\u0e50\u0e52\u0e55") << true << 25.0;
        // Two digits after the plus: a station of 100 units, as in the US.
        QTest::newRow("k+mm") << "12+50" << true << 1250.0;
        // With two digits the part before the plus counts hundreds: 1 * 100 + 25 = 125, while
        // 1+250 would be 1250.
        QTest::newRow("k+mm of one digit of hundreds") << "1+25" << true << 125.0;
        QTest::newRow("k+mm with decimals") << "12+50.25" << true << 1250.25;
        QTest::newRow("STA k+mm") << "STA 0+50" << true << 50.0;
        QTest::newRow("Sta. k+mm") << "Sta. 3+75" << true << 375.0;
        QTest::newRow("k+mm before the origin") << "-0+50" << true << -50.0;
        QTest::newRow("k+mm after text") << "12+50 (culvert)" << true << 1250.0;
        // With 0 before the plus, the factor of 100 or 1000 makes no difference.
        QTest::newRow("zero kilometres either way") << "0+25" << true << 25.0;
        // A number after a station or kilometre prefix.
        QTest::newRow("STA number") << "STA 25" << true << 25.0;
        // After STA the number is taken as it stands.
        QTest::newRow("Sta. number") << "Sta. 25.5" << true << 25.5;
        QTest::newRow("Sta. glued") << "Sta.40" << true << 40.0;
        QTest::newRow("sta lower case") << "sta 12" << true << 12.0;
        // After KM a number without a plus is in kilometres: 1.25 * 1000 = 1250.
        QTest::newRow("KM kilometres") << "KM 1.25" << true << 1250.0;
        QTest::newRow("Km. kilometres") << "Km. 2" << true << 2000.0;
        QTest::newRow("KM before the origin") << "KM -0.5" << true << -500.0;
        QTest::newRow("plain whole number") << "25" << true << 25.0;
        QTest::newRow("plain decimals") << "25.5" << true << 25.5;
        QTest::newRow("plain negative") << "-12.5" << true << -12.5;
        QTest::newRow("plain with blanks") << " 75 " << true << 75.0;

        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("text only") << "Bridge" << false << 0.0;
        // Section numbers are not stations.
        QTest::newRow("number inside text") << "Section 5" << false << 0.0;
        // Only two or three digits after the plus make a station; four, or one as in the next row,
        // are refused and not cut or padded.
        QTest::newRow("four metre digits") << "1+2500" << false << 0.0;
        QTest::newRow("one metre digit") << "1+5" << false << 0.0;
        // Two stations in one name are refused, because nothing says which one is meant.
        QTest::newRow("two 100-unit stations") << "12+50 - 13+00" << false << 0.0;
        QTest::newRow("k+mm and k+mmm") << "0+50/0+050" << false << 0.0;
        QTest::newRow("prefix without a number") << "STA" << false << 0.0;
        QTest::newRow("prefix with a word") << "STA A" << false << 0.0;
        // Any text may stand before a station with a plus, but a bare number is accepted only
        // alone or after a known prefix.
        QTest::newRow("other prefix") << "CH 25" << false << 0.0;
        QTest::newRow("prefix and two numbers") << "KM 1 2" << false << 0.0;
        // Starting at the digit next to the plus would wrongly give 5+000, that is 5000.
        QTest::newRow("decimal before plus") << "1.5+000" << false << 0.0;
        QTest::newRow("decimal before plus after text") << "KM 1.5+000" << false << 0.0;
        // Decimals after a comma would be lost: 1250 is not 1250.50.
        QTest::newRow("decimal comma in the metres") << "1+250,50" << false << 0.0;
        QTest::newRow("point after the decimals") << "1+250.5.3" << false << 0.0;
        // A comma followed by words is accepted above; a comma followed by a digit is not.
        QTest::newRow("two stations after a comma") << "0+025,0+050" << false << 0.0;
        QTest::newRow("two stations") << "0+000 - 0+025" << false << 0.0;
        // A general number parser would read this as 1000, so the exponent has to be ruled out
        // separately.
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("decimal comma") << "25,5" << false << 0.0;
        // 400 nines exceed the largest double, and the result must be no station, not infinity.
        QTest::newRow("too many digits") << QString(400, QLatin1Char('9')) << false << 0.0;
        QTest::newRow("too many kilometre digits") << QString(400, QLatin1Char('9')) + "+000" << false << 0.0;
    }
    void fromName()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(double, station);
        const std::optional<double> s = stationFromName(name);
        // This check comes first, as reading the value of an empty optional is undefined.
        QCOMPARE(s.has_value(), found);
        if (found)
            QCOMPARE(*s, station);
    }

    void text_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("origin") << 0.0 << 0 << "0+000";
        QTest::newRow("metres") << 25.0 << 0 << "0+025";
        QTest::newRow("kilometres") << 12345.0 << 0 << "12+345";
        // The metres are padded to three digits before the point, and the decimals are filled up
        // to the number asked for.
        QTest::newRow("decimals") << 1250.5 << 2 << "1+250.50";
        QTest::newRow("before the origin") << -50.0 << 0 << "-0+050";
        // Rounding carries into the kilometre.
        QTest::newRow("carry") << 999.9996 << 3 << "1+000.000";
        // Rounds to zero, and the minus sign has to go with it: "-0+000" would be wrong.
        QTest::newRow("tiny negative") << -0.0001 << 0 << "0+000";
    }
    // The value read back may differ by one unit of the last decimal written. In the carry row
    // 999.9996 comes back as 1000, which is 0.0004 off with 0.001 allowed.
    void text()
    {
        QFETCH(double, metres);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(stationText(metres, decimals), text);
        // What is written reads back.
        VG_FUZZY_COMPARE(*stationFromName(text), metres, std::pow(10.0, -decimals));
    }
};

// Only strings and numbers are handled, so no application object is needed.
QTEST_APPLESS_MAIN(TestStations)
#include "tst_stations.moc"
