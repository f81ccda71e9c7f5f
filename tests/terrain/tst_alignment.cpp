// SPDX-License-Identifier: GPL-3.0-or-later
// Centre lines: points at a station and offset on straight legs, at a bend,
// on arcs and clothoid spirals, and the stations and names of sections.
#include "alignment/alignment.h"
#include "alignment/sectionstations.h"

#include "common/testutil.h"

#include <QtTest>

#include <cmath>

using namespace vg;

namespace {

// Checks centre line geometry against positions worked out independently, and the station helpers
// against fixed lists and names. Alignments come either from a polyline or from a single appended
// arc or spiral, and are then asked for points at a station and offset. Arcs are compared with the
// circle about their centre, spirals with a Fresnel series moved into place by the small helpers
// here. Offsets are positive to the right of travel, and headings are radians counter-clockwise
// from east.
const double Pi = std::acos(-1.0);

/// The standard clothoid through the origin heading east, curvature s / a2:
/// its point at s by the Fresnel series.
QPointF clothoid(double s, double a2)
{
    double x = 0.0, y = 0.0;
    double fact = 1.0; // k!
    for (int k = 0; k < 30; ++k) {
        // Skipped for k = 0, where multiplying would turn 0! into 0 and spoil every later term.
        if (k > 0)
            fact *= k;
        // This is theta^k / k! integrated over s, which adds one power of s and the divisor 2k +
        // 1. The largest theta in the tests is 120^2 / (2 * 3600) = 2, for which thirty terms are
        // far more than a double can resolve.
        const double term = std::pow(s, 2 * k + 1) / (fact * std::pow(2.0 * a2, k)) / (2 * k + 1);
        // theta^k / k! with theta = s^2 / (2 a2); cos takes the even k, sin the odd.
        switch (k % 4) {
        case 0: x += term; break;
        case 1: y += term; break;
        case 2: x -= term; break;
        case 3: y -= term; break;
        }
    }
    return QPointF(x, y);
}

// Turns p about the origin, counter-clockwise for a positive angle in radians: (1, 0) by Pi / 2
// gives (0, 1).
QPointF rotate(const QPointF &p, double a)
{
    return QPointF(p.x() * std::cos(a) - p.y() * std::sin(a), p.x() * std::sin(a) + p.y() * std::cos(a));
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name plus _data. The column
// names and types there must match the QFETCH lines, or the test fails when it runs.
class TestAlignment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twoLegs_data();
    void twoLegs();
    void arcIsExact_data();
    void arcIsExact();
    void spiralWithinAMillimetre_data();
    void spiralWithinAMillimetre();
    void refusedPolylines_data();
    void refusedPolylines();
    void stations_data();
    void stations();
    void stationNames_data();
    void stationNames();
    void stationLists_data();
    void stationLists();
};

void TestAlignment::twoLegs_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Legs (0,0)-(30,40) (50 m, heading 53.13 deg) and (30,40)-(30,100) (north),
    // the line starting at 1+000.
    const double s = 0.6, c = 0.8; // unit of leg 1 is (0.6, 0.8); its right normal (0.8, -0.6)
    QTest::newRow("start on the line") << 1000.0 << 0.0 << 0.0 << 0.0;
    // Works out as (15 + 8, 20 - 6) = (23, 14).
    QTest::newRow("leg 1, right is positive") << 1025.0 << 10.0 << 25 * s + 10 * c << 25 * c - 10 * s;
    QTest::newRow("leg 1, left is negative") << 1025.0 << -10.0 << 25 * s - 10 * c << 25 * c + 10 * s;
    // The bisector of (0.6, 0.8) and (0, 1) is (0.6, 1.8) / |..|; the section is square to it.
    const double n = std::hypot(0.6, 1.8);
    // The right normal of a direction (dx, dy) is (dy, -dx), hence 1.8 in x and -0.6 in y. The
    // point is about (39.49, 36.84), between what either leg alone would give.
    QTest::newRow("bend, square to the bisector") << 1050.0 << 10.0 << 30 + 10 * 1.8 / n << 40 - 10 * 0.6 / n;
    QTest::newRow("leg 2, right is east") << 1080.0 << 5.0 << 35.0 << 70.0;
    QTest::newRow("end") << 1110.0 << -5.0 << 25.0 << 100.0;
    // The line ends at 1000 + 110 = 1110, so station 1200 has to be held at the last vertex and
    // not extended north.
    QTest::newRow("beyond the end stays at it") << 1200.0 << 0.0 << 30.0 << 100.0;
}

void TestAlignment::twoLegs()
{
    QFETCH(double, station);
    QFETCH(double, offset);
    QFETCH(double, x);
    QFETCH(double, y);
    Alignment a;
    QString error;
    // The vertex at the bend is given twice on purpose: the repeat must vanish, leaving 50 + 60 =
    // 110 m and still a single bend at 1050.
    QVERIFY(Alignment::fromPolyline({{0, 0}, {30, 40}, {30, 40}, {30, 100}}, &a, &error));
    a.setStartStation(1000.0);
    QCOMPARE(a.length(), 110.0);
    const QPointF p = a.pointAt(station, offset);
    VG_NEAR(p.x(), x, 1e-9);
    VG_NEAR(p.y(), y, 1e-9);
    QCOMPARE(a.isBendAt(1050.0), true);
    QCOMPARE(a.isBendAt(1049.0), false);
}

void TestAlignment::arcIsExact_data()
{
    QTest::addColumn<double>("curvature");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("offset");
    QTest::newRow("left turn, outside") << 1.0 / 100.0 << 50.0 << 5.0;
    QTest::newRow("left turn, inside") << 1.0 / 100.0 << 120.0 << -7.5;
    // The radius is -250 here, so the centre is (260, 20) and the angle -Pi. The expected point is
    // 260 + (-250 + 3) * -1 = 507 in x: half way round at (510, 20), and 3 m west, which is right
    // when heading south.
    QTest::newRow("right turn, half circle") << -1.0 / 250.0 << 250.0 * Pi << 3.0;
    // The radius is 10,000 km, and over 500 m the arc leaves its tangent by only about 12.5 mm.
    // Dividing by a tiny curvature must not cost that precision.
    QTest::newRow("very large radius") << 1e-7 << 500.0 << -2.0;
}

void TestAlignment::arcIsExact()
{
    QFETCH(double, curvature);
    QFETCH(double, s);
    QFETCH(double, offset);
    // From (10, 20) heading north; the centre lies 1 / k to the left (west for k > 0).
    Alignment a;
    // No start station is set, so s serves directly as the station. The element's 2000 m cover
    // each s in the table.
    a.append(AlignmentElement::arc(QPointF(10, 20), Pi / 2, 2000.0, curvature));
    const double r = 1.0 / curvature;
    const QPointF centre(10 - r, 20);
    const double angle = s * curvature; // turned from the start
    const QPointF radial(std::cos(angle), std::sin(angle)); // from the centre, for k > 0 (flips with r's sign)
    // Right of travel is away from the centre on a left turn.
    const QPointF expected = centre + (r + offset) * radial;
    const QPointF p = a.pointAt(s, offset);
    VG_NEAR(p.x(), expected.x(), 1e-7);
    VG_NEAR(p.y(), expected.y(), 1e-7);
}

void TestAlignment::spiralWithinAMillimetre_data()
{
    QTest::addColumn<double>("k0");
    QTest::addColumn<double>("k1");
    QTest::addColumn<double>("length");
    QTest::newRow("from a tangent into 200 m") << 0.0 << 1.0 / 200.0 << 100.0;
    QTest::newRow("from 300 m to 100 m") << 1.0 / 300.0 << 1.0 / 100.0 << 80.0;
    QTest::newRow("long and tight: tangent into 30 m") << 0.0 << 1.0 / 30.0 << 120.0;
}

void TestAlignment::spiralWithinAMillimetre()
{
    QFETCH(double, k0);
    QFETCH(double, k1);
    QFETCH(double, length);
    const QPointF start(500, 800);
    const double heading = 0.3;
    Alignment a;
    a.append(AlignmentElement::spiral(start, heading, length, k0, k1));
    // The spiral is the piece of a standard clothoid (curvature s / a2) from s0 on.
    const double a2 = length / (k1 - k0);
    const double s0 = k0 * a2;
    const QPointF origin = clothoid(s0, a2);
    const double theta0 = s0 * s0 / (2 * a2);
    // The lengths 100, 80 and 120 divide by 8 exactly in binary, so the steps add up without
    // rounding and the ninth point is the end itself.
    for (double s = 0; s <= length; s += length / 8) {
        // Moving the piece's start to the origin and undoing its heading theta0 leaves a curve
        // that sets off due east, which can then be turned to the wanted heading and shifted to
        // start. When k0 is 0, s0 and theta0 are 0 and this step changes nothing.
        const QPointF local = rotate(clothoid(s0 + s, a2) - origin, -theta0);
        const QPointF expected = start + rotate(local, heading);
        const QPointF p = a.pointAt(s);
        VG_NEAR(p.x(), expected.x(), 1e-4);
        VG_NEAR(p.y(), expected.y(), 1e-4);
    }
    const QPointF d = a.directionAt(length);
    // Curvature is linear, so the heading turns by its mean times the length. For the tight row
    // that is 0.3 + (1/60) * 120 = 2.3 rad.
    const double h = heading + (k0 + k1) / 2 * length;
    VG_NEAR(d.x(), std::cos(h), 1e-12);
    VG_NEAR(d.y(), std::sin(h), 1e-12);
}

void TestAlignment::refusedPolylines_data()
{
    QTest::addColumn<QVector<QPointF>>("vertices");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no point") << QVector<QPointF>{} << "fewer than two distinct points";
    QTest::newRow("one point twice") << QVector<QPointF>{{5, 5}, {5, 5}} << "fewer than two distinct points";
    QTest::newRow("not a number") << QVector<QPointF>{{0, 0}, {qQNaN(), 1}} << "not a number";
    // The two legs' directions are opposite and sum to zero, so the bend has no bisector for a
    // section to stand square to.
    QTest::newRow("straight back") << QVector<QPointF>{{0, 0}, {10, 0}, {4, 0}} << "turns straight back";
}

void TestAlignment::refusedPolylines()
{
    QFETCH(QVector<QPointF>, vertices);
    QFETCH(QString, reason);
    Alignment a;
    QString error;
    QVERIFY(!Alignment::fromPolyline(vertices, &a, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestAlignment::stations_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QVector<double>>("extra");
    QTest::addColumn<QVector<double>>("expected");
    QTest::newRow("every 25 and the end") << 0.0 << 25.0 << QVector<double>{} << QVector<double>{0, 25, 50, 75, 100, 110};
    // Expected values are distances from the start, which is added in the test. Sections fall at
    // multiples of the interval, and the end is kept although its last step is only 30 m.
    QTest::newRow("from a start station") << 1000.0 << 40.0 << QVector<double>{} << QVector<double>{0, 40, 80, 110};
    // The extras come unsorted, and 50.0002 lies 0.2 mm from the regular 50, so the two must count
    // as one station.
    QTest::newRow("extra stations in order, a repeat once")
        << 0.0 << 50.0 << QVector<double>{60.5, 50.0002, 5} << QVector<double>{0, 5, 50, 60.5, 100, 110};
    // Two intervals of 55 reach 110, the end itself, which must be listed once.
    QTest::newRow("the end just past an interval is not doubled")
        << 0.0 << 55.0 << QVector<double>{} << QVector<double>{0, 55, 110};
}

void TestAlignment::stations()
{
    QFETCH(double, start);
    QFETCH(double, interval);
    QFETCH(QVector<double>, extra);
    QFETCH(QVector<double>, expected);
    Alignment a;
    QString error;
    QVERIFY(Alignment::fromPolyline({{0, 0}, {30, 40}, {30, 100}}, &a, &error));
    a.setStartStation(start);
    // The table gives extras as distances too, so they are moved to real stations before the call.
    for (double &e : extra)
        e += start;
    QVector<double> got;
    QVERIFY2(sectionStations(a, interval, extra, &got, &error), qPrintable(error));
    // Comes before the loop because a failed comparison leaves the test, which keeps expected[i]
    // within its bounds.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        VG_NEAR(got[i], expected[i] + start, 1e-3);

    // A station off the line and a hostile interval are refused.
    QVERIFY(!sectionStations(a, interval, {start + 500}, &got, &error));
    QVERIFY2(error.contains("lies off the centre line"), qPrintable(error));
    // Such an interval would ask for about 110 / 1e-9 = 1.1e11 stations, so it must be refused and
    // not attempted.
    QVERIFY(!sectionStations(a, 1e-9, {}, &got, &error));
    QVERIFY2(error.contains("more than"), qPrintable(error));
}

void TestAlignment::stationNames_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<QString>("name");
    QTest::newRow("zero") << 0.0 << "0+000";
    QTest::newRow("25") << 25.0 << "0+025";
    QTest::newRow("a kilometre on") << 1250.0 << "1+250";
    QTest::newRow("a decimal") << 1234.5 << "1+234.5";
    // Rounded to three decimals, with the metres padded to three digits before the point. The rows
    // above show that trailing zeros are dropped.
    QTest::newRow("to the millimetre") << 12.3456 << "0+012.346";
}

void TestAlignment::stationNames()
{
    QFETCH(double, station);
    QFETCH(QString, name);
    QCOMPARE(sectionStationName(station), name);
}

void TestAlignment::stationLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<double>>("stations");
    // Commas and spaces both separate, even together, and a name counts as kilometres times 1000
    // plus metres, so 1+000 is 1000.
    QTest::newRow("names and numbers") << "0+110, 250.5 1+000" << true << QVector<double>{110, 250.5, 1000};
    QTest::newRow("empty") << "" << true << QVector<double>{};
    QTest::newRow("a word") << "0+110,abc" << false << QVector<double>{};
    QTest::newRow("a name with two pluses") << "1+2+3" << false << QVector<double>{};
}

void TestAlignment::stationLists()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVector<double>, stations);
    QVector<double> got;
    QString error;
    QCOMPARE(parseStationList(text, &got, &error), ok);
    // A refused list is judged by its message alone, so the stations column of the failing rows is
    // never compared.
    if (ok)
        QCOMPARE(got, stations);
    else
        QVERIFY2(error.contains("is not a station"), qPrintable(error));
}

// Runs without a GUI, so no display is needed. The include below must stay, because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestAlignment)
#include "tst_alignment.moc"
