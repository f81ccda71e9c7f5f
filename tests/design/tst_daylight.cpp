// SPDX-License-Identifier: GPL-3.0-or-later
// Design sections over ground worked out by hand: the template's points, the
// exact daylight points in fill and in cut, a ditch, sloped and broken
// ground, and slopes that never meet the ground.
#include "common/testutil.h"
#include "design/daylight.h"
#include "geometry/utilities.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vg;

Q_DECLARE_METATYPE(vg::DesignTemplate)

namespace {

SectionPoints pts(std::initializer_list<std::pair<double, double>> list)
{
    SectionPoints out;
    for (const auto &p : list)
        out.append(SectionPoint{p.first, p.second, 0.0});
    return out;
}

SectionPoints flat(double elevation, double from = -30.0, double to = 30.0)
{
    return pts({{from, elevation}, {to, elevation}});
}

/// 3.5 m at -2 % and 1.5 m at -4 % each side, 1:2 slopes.
DesignTemplate twoLane()
{
    DesignTemplate t;
    t.left.segments = {{3.5, -2.0}, {1.5, -4.0}};
    t.right = t.left;
    t.cutSlope = 2.0;
    t.fillSlope = 2.0;
    return t;
}

DesignTemplate oneSegment(double width, double slope)
{
    DesignTemplate t;
    t.left.segments = {{width, slope}};
    t.right = t.left;
    return t;
}

} // namespace

class TestDaylight : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void points_data()
    {
        QTest::addColumn<DesignTemplate>("templ");
        QTest::addColumn<double>("centre");
        QTest::addColumn<SectionPoints>("ground");
        QTest::addColumn<SectionPoints>("expected");
        QTest::addColumn<int>("leftKind");
        QTest::addColumn<int>("rightKind");

        // Centre 101.65625: lane edges 0.07 lower, shoulder edges 0.13 lower
        // at 101.52625, 2.52625 above the ground: daylight 2 x 2.52625 = 5.0525
        // beyond the edge, at offset 10.0525.
        QTest::newRow("fill on flat ground")
            << twoLane() << 101.65625 << flat(99.0)
            << pts({{-10.0525, 99.0}, {-5.0, 101.52625}, {-3.5, 101.58625}, {0.0, 101.65625}, {3.5, 101.58625},
                    {5.0, 101.52625}, {10.0525, 99.0}})
            << int(DaylightSide::Fill) << int(DaylightSide::Fill);
        // Centre 101.40625: edges at 101.27625, 1.72375 under the ground:
        // daylight 3.4475 beyond the edge.
        QTest::newRow("cut on flat ground")
            << twoLane() << 101.40625 << flat(103.0)
            << pts({{-8.4475, 103.0}, {-5.0, 101.27625}, {-3.5, 101.33625}, {0.0, 101.40625}, {3.5, 101.33625},
                    {5.0, 101.27625}, {8.4475, 103.0}})
            << int(DaylightSide::Cut) << int(DaylightSide::Cut);

        // Right ditch 1.0 wide, 0.5 deep: edge (3.5, 99.93), ditch bottom
        // (4.5, 99.43), then up 2.57 to the ground at 1:2: (9.64, 102). The
        // left side without a ditch rises 2.07 from its edge: (-7.64, 102).
        DesignTemplate ditch = oneSegment(3.5, -2.0);
        ditch.right.ditch = TemplateDitch{1.0, 0.5};
        QTest::newRow("ditch in cut")
            << ditch << 100.0 << flat(102.0)
            << pts({{-7.64, 102.0}, {-3.5, 99.93}, {0.0, 100.0}, {3.5, 99.93}, {4.5, 99.43}, {9.64, 102.0}})
            << int(DaylightSide::Cut) << int(DaylightSide::Cut);
        // The ditch is dug in cut only: in fill the slope starts at the edge.
        QTest::newRow("ditch passed over in fill")
            << ditch << 100.0 << flat(98.0)
            << pts({{-7.36, 98.0}, {-3.5, 99.93}, {0.0, 100.0}, {3.5, 99.93}, {7.36, 98.0}})
            << int(DaylightSide::Fill) << int(DaylightSide::Fill);
        // Ground falling away steeply beside the cut: the ditch's own side
        // meets it, 102 + x/2 = 99 + 4/3 (x + 5) at x = -4.4, before the
        // ditch bottom.
        DesignTemplate steepDitch = oneSegment(4.0, 0.0);
        steepDitch.left.ditch = TemplateDitch{2.0, 1.0};
        QTest::newRow("ditch side meets the ground")
            << steepDitch << 100.0 << pts({{-30.0, 99.0}, {-5.0, 99.0}, {-3.5, 101.0}, {30.0, 101.0}})
            << pts({{-4.4, 99.8}, {-4.0, 100.0}, {0.0, 100.0}, {4.0, 100.0}, {6.0, 101.0}})
            << int(DaylightSide::Cut) << int(DaylightSide::Cut);
        // The ditch stays under the ground, then the cut slope rises from its
        // bottom (-6, 99) 0.75 at 1:2 to the ground: (-7.5, 99.75).
        QTest::newRow("cut slope from the ditch bottom")
            << steepDitch << 100.0 << pts({{-30.0, 99.75}, {-5.0, 99.75}, {-3.0, 101.0}, {30.0, 101.0}})
            << pts({{-7.5, 99.75}, {-6.0, 99.0}, {-4.0, 100.0}, {0.0, 100.0}, {4.0, 100.0}, {6.0, 101.0}})
            << int(DaylightSide::Cut) << int(DaylightSide::Cut);

        // Ground rising 1 in 4 to the right: left edge (-4, 100) is 1 above
        // the ground (fill), 100 - u/2 = 99 - u/4 gives u = 4: (-8, 98);
        // right edge 1 below (cut), 100 + (x - 4)/2 = 100 + x/4: (8, 102).
        QTest::newRow("sloping ground")
            << oneSegment(4.0, 0.0) << 100.0 << pts({{-20.0, 95.0}, {20.0, 105.0}})
            << pts({{-8.0, 98.0}, {-4.0, 100.0}, {0.0, 100.0}, {4.0, 100.0}, {8.0, 102.0}})
            << int(DaylightSide::Fill) << int(DaylightSide::Cut);
        // Broken ground. Right: 100.87 - (x - 5)/2 = 99.5 - (x - 6)/7 gives
        // x = 8.436, z = 99.152 on the segment from (6, 99.5). Left: the slope
        // passes over the segment under its edge and meets the one beyond:
        // 100.87 + (x + 5)/2 = 99 + (x + 6)/7 gives x = -9.836, z = 98.452.
        QTest::newRow("broken ground")
            << oneSegment(5.0, -2.6) << 101.0 << pts({{-20.0, 97.0}, {-6.0, 99.0}, {6.0, 99.5}, {20.0, 97.5}})
            << pts({{-9.836, 98.452}, {-5.0, 100.87}, {0.0, 101.0}, {5.0, 100.87}, {8.436, 99.152}})
            << int(DaylightSide::Fill) << int(DaylightSide::Fill);
        // The slope meets the ground exactly at a ground point.
        QTest::newRow("daylight on a ground point")
            << oneSegment(4.0, 0.0) << 100.0 << pts({{-30.0, 97.0}, {-10.0, 97.0}, {10.0, 97.0}, {30.0, 99.0}})
            << pts({{-10.0, 97.0}, {-4.0, 100.0}, {0.0, 100.0}, {4.0, 100.0}, {10.0, 97.0}})
            << int(DaylightSide::Fill) << int(DaylightSide::Fill);
        // The template's edges on the ground: nothing beyond them.
        QTest::newRow("edges on the ground")
            << oneSegment(4.0, -2.5) << 100.0 << flat(99.9)
            << pts({{-4.0, 99.9}, {0.0, 100.0}, {4.0, 99.9}}) << int(DaylightSide::OnGround)
            << int(DaylightSide::OnGround);
        // A ground line listed right to left is the same ground.
        QTest::newRow("ground right to left")
            << oneSegment(4.0, 0.0) << 100.0 << pts({{20.0, 105.0}, {-20.0, 95.0}})
            << pts({{-8.0, 98.0}, {-4.0, 100.0}, {0.0, 100.0}, {4.0, 100.0}, {8.0, 102.0}})
            << int(DaylightSide::Fill) << int(DaylightSide::Cut);
    }
    void points()
    {
        QFETCH(DesignTemplate, templ);
        QFETCH(double, centre);
        QFETCH(SectionPoints, ground);
        QFETCH(SectionPoints, expected);
        QFETCH(int, leftKind);
        QFETCH(int, rightKind);
        const DesignedSection d = designSection(templ, centre, ground);
        QCOMPARE(d.points.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            VG_NEAR(d.points[i].offset, expected[i].offset, 1e-9);
            VG_NEAR(d.points[i].elevation, expected[i].elevation, 1e-9);
            QCOMPARE(d.points[i].third, 0.0);
        }
        QCOMPARE(int(d.left.kind), leftKind);
        QCOMPARE(int(d.right.kind), rightKind);
        QVERIFY(d.left.daylighted);
        QVERIFY(d.right.daylighted);
        QVERIFY2(d.notes.isEmpty(), qPrintable(d.notes.join(QLatin1Char('\n'))));
    }

    // The areas between design and ground find the daylight points as the
    // ends of the closed area: the ends lie on the ground line as the
    // crossing search sees it, not a rounding error above or below it.
    void crossingsFoundAtTheDaylightPoints_data()
    {
        QTest::addColumn<double>("centre");
        QTest::addColumn<SectionPoints>("ground");
        QTest::addColumn<double>("area");
        // Fill: 10 H - 0.545 + 2 h^2 with H = 2.65625, h = 2.52625.
        QTest::newRow("fill") << 101.65625 << flat(99.0) << -38.781378125;
        // Cut: 10 K + 0.545 + 2 d^2 with K = 1.59375, d = 1.72375.
        QTest::newRow("cut") << 101.40625 << flat(103.0) << 22.425128125;
        // Values without a short binary form, and uneven ground: only the
        // sign is known by heart.
        QTest::newRow("fill, ground at 98.37") << 101.123 << flat(98.37) << -1.0;
        QTest::newRow("cut, uneven ground")
            << 100.0 << pts({{-40.0, 104.3}, {-3.0, 101.7}, {2.0, 101.9}, {40.0, 105.1}}) << 1.0;
        QTest::newRow("fill, uneven ground")
            << 100.1 << pts({{-40.0, 91.3}, {-3.0, 97.7}, {2.0, 96.9}, {40.0, 93.1}}) << -1.0;
    }
    void crossingsFoundAtTheDaylightPoints()
    {
        QFETCH(double, centre);
        QFETCH(SectionPoints, ground);
        QFETCH(double, area);
        const DesignedSection d = designSection(twoLane(), centre, ground);
        const SectionList g{CrossSection(0, "0+000", {}, ground)};
        const SectionList t{CrossSection(0, "0+000", {}, d.points)};
        GroundTypicalIntersections gt = findIntersectionGroundTypical({}, g, t);
        createSectionCutFillArea(gt, g, t);
        QVERIFY(gt[0].numintpoint >= 2);
        VG_NEAR(gt[0].pointints.first().x(), d.points.first().offset, 1e-9);
        VG_NEAR(gt[0].pointints.last().x(), d.points.last().offset, 1e-9);
        double total = 0.0;
        for (double a : gt[0].polygonareas.areas)
            total += a;
        if (std::abs(area) == 1.0)
            QVERIFY2(total * area > 0.0, qPrintable(QString::number(total)));
        else
            VG_NEAR(total, area, 1e-9);
    }

    // The same over many grounds and heights: each end of the design is the
    // first and the last crossing the area computation finds.
    void everyDaylightPointIsFound()
    {
        QRandomGenerator random(29);
        const auto between = [&](double low, double high) { return low + (high - low) * random.generateDouble(); };
        for (int run = 0; run < 2000; ++run) {
            SectionPoints ground;
            double offset = -60.0;
            while (offset < 60.0) {
                ground.append(SectionPoint{offset, between(90.0, 110.0), 0.0});
                offset += between(0.5, 15.0);
            }
            ground.append(SectionPoint{60.0, between(90.0, 110.0), 0.0});
            DesignTemplate t = twoLane();
            t.cutSlope = between(0.5, 4.0);
            t.fillSlope = between(0.5, 4.0);
            if (run % 3 == 0)
                t.right.ditch = TemplateDitch{between(0.3, 2.0), between(0.2, 1.0)};
            const DesignedSection d = designSection(t, between(95.0, 105.0), ground);
            if (!d.left.daylighted || !d.right.daylighted)
                continue;
            const SectionList g{CrossSection(0, "0+000", {}, ground)};
            const SectionList ts{CrossSection(0, "0+000", {}, d.points)};
            const GroundTypicalIntersections gt = findIntersectionGroundTypical({}, g, ts);
            QVERIFY2(gt[0].numintpoint >= 2, qPrintable(QStringLiteral("run %1").arg(run)));
            const QPointF first = gt[0].pointints.first();
            const QPointF last = gt[0].pointints.last();
            // The search's own arithmetic is good to a few nanometres on
            // nearly vertical ground.
            QVERIFY2(std::abs(first.x() - d.points.first().offset) < 1e-6, qPrintable(QStringLiteral("run %1").arg(run)));
            QVERIFY2(std::abs(last.x() - d.points.last().offset) < 1e-6, qPrintable(QStringLiteral("run %1").arg(run)));
        }
    }

    // A table holds millimetres: rounded so, the ends still cross the ground
    // near the exact daylight points, and every other point is the exact one
    // rounded.
    void roundedDesignsStillMeetTheGround()
    {
        QRandomGenerator random(2029);
        const auto between = [&](double low, double high) { return low + (high - low) * random.generateDouble(); };
        int daylighted = 0;
        for (int run = 0; run < 2000; ++run) {
            SectionPoints ground;
            for (double offset = -60.0; offset < 60.0; offset += between(0.5, 15.0))
                ground.append(SectionPoint{offset, between(90.0, 110.0), 0.0});
            ground.append(SectionPoint{60.0, between(90.0, 110.0), 0.0});
            DesignTemplate t = twoLane();
            t.cutSlope = between(0.5, 4.0);
            t.fillSlope = between(0.5, 4.0);
            const DesignedSection d = designSection(t, between(95.0, 105.0), ground);
            if (!d.left.daylighted || !d.right.daylighted)
                continue;
            ++daylighted;
            const SectionPoints r = pointsAtDecimals(d, ground, 3);
            QCOMPARE(r.size(), d.points.size());
            for (int i = 1; i + 1 < r.size(); ++i) {
                QCOMPARE(r[i].offset, QString::number(d.points[i].offset, 'f', 3).toDouble());
                QCOMPARE(r[i].elevation, QString::number(d.points[i].elevation, 'f', 3).toDouble());
            }
            const SectionList g{CrossSection(0, "0+000", {}, ground)};
            const SectionList ts{CrossSection(0, "0+000", {}, r)};
            const GroundTypicalIntersections gt = findIntersectionGroundTypical({}, g, ts);
            const QString where = QStringLiteral("run %1").arg(run);
            QVERIFY2(gt[0].numintpoint >= 2, qPrintable(where));
            // Found on the end segments themselves; where a long slope runs
            // nearly along the ground, the millimetres of its ends move the
            // crossing a few millimetres along it.
            QCOMPARE(gt[0].nointtypicals.first(), 0);
            QCOMPARE(gt[0].nointtypicals.last(), int(r.size()) - 2);
            QVERIFY2(std::abs(gt[0].pointints.first().x() - d.points.first().offset) < 0.02, qPrintable(where));
            QVERIFY2(std::abs(gt[0].pointints.last().x() - d.points.last().offset) < 0.02, qPrintable(where));
        }
        QVERIFY(daylighted > 1000);
    }

    // Where the slope never reaches the ground it ends at the ground
    // section's end, and the note says which side.
    void slopesThatDoNotMeetTheGround_data()
    {
        QTest::addColumn<DesignTemplate>("templ");
        QTest::addColumn<SectionPoints>("ground");
        QTest::addColumn<SectionPoints>("expected");
        QTest::addColumn<QStringList>("notes");
        // Fill 2.52625 high needs 5.0525 of slope; the ground ends 3 beyond
        // the edges: 101.52625 - 3/2 = 100.02625 there.
        QTest::newRow("ground too narrow")
            << twoLane() << flat(99.0, -8.0, 8.0)
            << pts({{-8.0, 100.02625}, {-5.0, 101.52625}, {-3.5, 101.58625}, {0.0, 101.65625}, {3.5, 101.58625},
                    {5.0, 101.52625}, {8.0, 100.02625}})
            << QStringList{"the left fill slope does not meet the ground: it ends at the section's end, offset -8.000",
                           "the right fill slope does not meet the ground: it ends at the section's end, offset 8.000"};
        // The left end of the ground lies under the shoulder.
        QTest::newRow("ground short of the left edge")
            << twoLane() << flat(99.0, -4.0, 30.0)
            << pts({{-5.0, 101.52625}, {-3.5, 101.58625}, {0.0, 101.65625}, {3.5, 101.58625}, {5.0, 101.52625},
                    {10.0525, 99.0}})
            << QStringList{"the ground does not reach the left edge of the template (offset -5.000): the side ends "
                           "there"};
        // Ground rising away faster than the cut slope: never met.
        QTest::newRow("cut slope under steeper ground")
            << twoLane() << pts({{-30.0, 102.0}, {0.0, 102.0}, {20.0, 122.0}})
            << pts({{-6.9475, 102.0}, {-5.0, 101.02625}, {-3.5, 101.08625}, {0.0, 101.15625}, {3.5, 101.08625},
                    {5.0, 101.02625}, {20.0, 108.52625}})
            << QStringList{"the right cut slope does not meet the ground: it ends at the section's end, offset "
                           "20.000"};
        QTest::newRow("no ground line")
            << twoLane() << pts({{0.0, 99.0}})
            << pts({{-5.0, 101.52625}, {-3.5, 101.58625}, {0.0, 101.65625}, {3.5, 101.58625}, {5.0, 101.52625}})
            << QStringList{"no ground line (fewer than two points): the left side ends at the template's edge",
                           "no ground line (fewer than two points): the right side ends at the template's edge"};
    }
    void slopesThatDoNotMeetTheGround()
    {
        QFETCH(DesignTemplate, templ);
        QFETCH(SectionPoints, ground);
        QFETCH(SectionPoints, expected);
        QFETCH(QStringList, notes);
        const double centre = QTest::currentDataTag() == QLatin1String("cut slope under steeper ground") ? 101.15625
                                                                                                         : 101.65625;
        const DesignedSection d = designSection(templ, centre, ground);
        QCOMPARE(d.notes, notes);
        QCOMPARE(d.points.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            VG_NEAR(d.points[i].offset, expected[i].offset, 1e-9);
            VG_NEAR(d.points[i].elevation, expected[i].elevation, 1e-9);
        }
    }

    void groundElevation_data()
    {
        QTest::addColumn<SectionPoints>("ground");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("elevation");
        const SectionPoints g = pts({{-10.0, 5.0}, {0.0, 6.0}, {10.0, 4.0}});
        QTest::newRow("inside") << g << -5.0 << true << 5.5;
        QTest::newRow("on a point") << g << 0.0 << true << 6.0;
        QTest::newRow("end") << g << 10.0 << true << 4.0;
        QTest::newRow("beyond") << g << 10.5 << false << 0.0;
        QTest::newRow("one point") << pts({{0.0, 1.0}}) << 0.0 << false << 0.0;
        QTest::newRow("vertical step") << pts({{-1.0, 1.0}, {0.0, 1.0}, {0.0, 3.0}, {1.0, 3.0}}) << 0.0 << true << 1.0;
    }
    void groundElevation()
    {
        QFETCH(SectionPoints, ground);
        QFETCH(double, offset);
        QFETCH(bool, found);
        QFETCH(double, elevation);
        const std::optional<double> z = groundElevationAt(ground, offset);
        QCOMPARE(z.has_value(), found);
        if (found)
            VG_NEAR(*z, elevation, 1e-12);
    }
};

QTEST_GUILESS_MAIN(TestDaylight)
#include "tst_daylight.moc"
