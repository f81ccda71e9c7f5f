// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "geometry/utilities.h"
#include "model/settings.h"

#include <QtTest>

#include <cmath>

using namespace vg;

namespace {

// Builds a section from plain points, with the third value of each set to 0.0. The fixed paper
// position gives intervalPoints something to recognise when it checks that the position is carried
// over.
CrossSection section(const QString &name, const QVector<QPointF> &pts, int key = 0)
{
    SectionPoints points;
    for (const QPointF &p : pts)
        points.append(SectionPoint{p.x(), p.y(), 0.0});
    return CrossSection(key, name, PaperPos{40.0, 30.0, 102.0}, points);
}

// The areas are built from the crossings in r, so the two calls must come in this order. Both get
// the same lists, because the entries refer to segments of these sections by index.
GroundTypicalIntersections computeAll(const SectionList &g, const SectionList &t,
                                      const VantrelographSectionOptionsRec &opts = {})
{
    GroundTypicalIntersections r = findIntersectionGroundTypical(opts, g, t);
    createSectionCutFillArea(r, g, t);
    return r;
}

} // namespace

class TestUtilities : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Angles are in radians, clockwise from north: east is a quarter turn and west three quarters.
    // Two equal points have no direction between them and give 0.0.
    void azimuth_data()
    {
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("north") << QPointF(0, 1) << 0.0;
        QTest::newRow("east") << QPointF(1, 0) << M_PI / 2;
        QTest::newRow("south") << QPointF(0, -1) << M_PI;
        QTest::newRow("west") << QPointF(-1, 0) << 3 * M_PI / 2;
        QTest::newRow("north-west") << QPointF(-1, 1) << 7 * M_PI / 4;
        QTest::newRow("same point") << QPointF(0, 0) << 0.0;
    }
    void azimuth()
    {
        QFETCH(QPointF, to);
        QFETCH(double, expected);
        const double a = findAzimuth(QPointF(0, 0), to);
        VG_FUZZY_COMPARE(a, expected, 1e-15);
        // The range is half open, so a full turn must come back as 0 and not as 2 pi.
        QVERIFY(a >= 0.0 && a < 2 * M_PI);
        // A 3-4-5 triangle: the points differ by 3 in x and 4 in y.
        QCOMPARE(findDistance(QPointF(1, 1), QPointF(4, 5)), 5.0);
    }

    void segmentIntersection_data()
    {
        QTest::addColumn<QPointF>("p1");
        QTest::addColumn<QPointF>("p2");
        QTest::addColumn<QPointF>("p3");
        QTest::addColumn<QPointF>("p4");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("crossing") << QPointF(0, 0) << QPointF(4, 4) << QPointF(0, 4) << QPointF(4, 0) << true
                                  << QPointF(2, 2);
        // The second segment falls 4 over a run of 10, so it drops from 7 to 5 after 5 units, at x
        // = -5. The next row swaps the two segments and must find the same point.
        QTest::newRow("level first") << QPointF(-10, 5) << QPointF(10, 5) << QPointF(-10, 7) << QPointF(0, 3)
                                     << true << QPointF(-5, 5);
        QTest::newRow("level second") << QPointF(-10, 7) << QPointF(0, 3) << QPointF(-10, 5) << QPointF(10, 5)
                                      << true << QPointF(-5, 5);
        // A vertical segment has no finite slope, so a solution by y = mx + b alone would fail on
        // this row.
        QTest::newRow("vertical second") << QPointF(-10, 5) << QPointF(0, 5) << QPointF(0, 0) << QPointF(0, 10)
                                         << true << QPointF(0, 5);
        // Two level segments on one line meet at the second segment's first point.
        QTest::newRow("level on level") << QPointF(-10, 5) << QPointF(10, 5) << QPointF(-2, 5) << QPointF(3, 5)
                                        << true << QPointF(-2, 5);
        QTest::newRow("parallel") << QPointF(0, 0) << QPointF(1, 1) << QPointF(0, 1) << QPointF(1, 2) << false
                                  << QPointF();
        // Parallel as well, but the second segment is listed from its far end, so the direction
        // vectors are (1, 1) and (-1, -1).
        QTest::newRow("opposite directions") << QPointF(0, 0) << QPointF(1, 1) << QPointF(3, 2) << QPointF(2, 1)
                                             << false << QPointF();
        // The endless lines meet at (2, 2), but the first segment stops at (1, 1), so this is no
        // hit.
        QTest::newRow("lines meet beyond the segment")
            << QPointF(0, 0) << QPointF(1, 1) << QPointF(0, 4) << QPointF(4, 0) << false << QPointF();
        // End points belong to the segment. Neighbouring segments of a section therefore both
        // report a crossing at the vertex they share.
        QTest::newRow("touching at an end") << QPointF(0, 0) << QPointF(2, 2) << QPointF(2, 2) << QPointF(4, 0)
                                            << true << QPointF(2, 2);
        // A coordinate that is not a number gives no hit instead of a point with NaN in it.
        QTest::newRow("nan point") << QPointF(0, 0) << QPointF(qQNaN(), 1) << QPointF(0, 4) << QPointF(4, 0)
                                   << false << QPointF();
    }
    void segmentIntersection()
    {
        QFETCH(QPointF, p1);
        QFETCH(QPointF, p2);
        QFETCH(QPointF, p3);
        QFETCH(QPointF, p4);
        QFETCH(bool, hit);
        QFETCH(QPointF, expected);
        const auto ip = findIntersectionFrom4Points(p1, p2, p3, p4);
        QCOMPARE(bool(ip), hit);
        // Rows without a hit carry a default QPointF as expected value, and an empty result must
        // not be dereferenced.
        if (hit) {
            VG_FUZZY_COMPARE(ip->x(), expected.x(), 1e-12);
            VG_FUZZY_COMPARE(ip->y(), expected.y(), 1e-12);
        }
    }

    // Takes the smallest complete pair through both stages and checks the fields of its entry. The
    // V falls from 7 to 3 and rises again, so it cuts the level ground at -5 and 5.
    void vTypicalOnLevelGround()
    {
        const SectionList g{section("0+000", {{-10, 5}, {10, 5}})};
        const SectionList t{section("typ", {{-10, 7}, {0, 3}, {10, 7}})};
        const auto r = computeAll(g, t);
        QCOMPARE(r.size(), 1);
        const GroundTypicalIntersection &e = r.at(0);
        QCOMPARE(e.sectionname, QStringLiteral("0+000"));
        // sectionno counts from 1, while the segment indices below count from 0.
        QCOMPARE(e.sectionno, 1);
        QCOMPARE(e.numintpoint, 2);
        QCOMPARE(e.numloop, 1);
        QVERIFY(e.cancalcarea);
        // Index of the typical segment for each crossing: the left arm is 0 and the right arm is
        // 1. The ground has a single segment, so both entries of nointgrounds are 0.
        QCOMPARE(e.nointtypicals, (QVector<int>{0, 1}));
        QCOMPARE(e.nointgrounds, (QVector<int>{0, 0}));
        QCOMPARE(e.pointints.size(), 2);
        VG_FUZZY_COMPARE(e.pointints[0].x(), -5.0, 1e-12);
        VG_FUZZY_COMPARE(e.pointints[1].x(), 5.0, 1e-12);
        QCOMPARE(e.polygonareas.polygons.size(), 1);
        const QVector<QPointF> &ring = e.polygonareas.polygons[0];
        // The ring goes from the first crossing along the ground to the second, and comes back
        // along the typical section through (0, 3) to its start. The sign of the area depends on
        // this direction.
        const QVector<QPointF> expected{{-5, 5}, {5, 5}, {0, 3}, {-5, 5}};
        QCOMPARE(ring.size(), expected.size());
        for (int i = 0; i < ring.size(); ++i) {
            VG_FUZZY_COMPARE(ring[i].x(), expected[i].x(), 1e-12);
            VG_FUZZY_COMPARE(ring[i].y(), expected[i].y(), 1e-12);
        }
        // A triangle 10 wide and 2 deep. It comes out positive because the ground lies above the
        // design, which is cut on land and fill in a hydrographic survey.
        VG_FUZZY_COMPARE(e.polygonareas.areas[0], 10.0, 1e-9);
        QCOMPARE(classifyCutFill(e.polygonareas.areas[0], 0), CutFillKind::Cut);
        QCOMPARE(classifyCutFill(e.polygonareas.areas[0], -1), CutFillKind::Fill);
    }

    // The survey type turns the meaning of the sign when it is -1; both 0 and 1 read it as land.
    // An area of zero is neither cut nor fill, and negative zero counts as zero. The kinds are
    // held as int, a type the test table takes without registration.
    void classification_data()
    {
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("surveyType");
        QTest::addColumn<int>("kind");
        QTest::newRow("land positive") << 3.0 << 0 << int(CutFillKind::Cut);
        QTest::newRow("land negative") << -3.0 << 0 << int(CutFillKind::Fill);
        QTest::newRow("hydro positive") << 3.0 << -1 << int(CutFillKind::Fill);
        QTest::newRow("hydro negative") << -3.0 << -1 << int(CutFillKind::Cut);
        QTest::newRow("land zero") << 0.0 << 0 << int(CutFillKind::Neither);
        QTest::newRow("hydro negative zero") << -0.0 << -1 << int(CutFillKind::Neither);
        // The survey sign a drawn area carries: 1 for land.
        QTest::newRow("land sign positive") << 3.0 << 1 << int(CutFillKind::Cut);
        QTest::newRow("land sign negative") << -3.0 << 1 << int(CutFillKind::Fill);
    }
    void classification()
    {
        QFETCH(double, area);
        QFETCH(int, surveyType);
        QFETCH(int, kind);
        QCOMPARE(int(classifyCutFill(area, surveyType)), kind);
    }

    // One crossing at (-5, 5) has no partner to close a ring with. cancalcarea is true all the
    // same, so it does not promise that there is a polygon; the lists have to be checked for that.
    void singleCrossingHasNoPolygon()
    {
        const SectionList g{section("a", {{-10, 5}, {10, 5}})};
        const SectionList t{section("b", {{-10, 7}, {0, 3}})};
        const auto r = computeAll(g, t);
        QCOMPARE(r[0].numintpoint, 1);
        QCOMPARE(r[0].numloop, 0);
        QVERIFY(r[0].cancalcarea);
        QVERIFY(r[0].polygonareas.polygons.isEmpty());
        QVERIFY(r[0].polygonareas.areas.isEmpty());
    }

    // The vertical typical section passes through (0, 5), where ground segments 0 and 1 meet, and
    // both report it. numintpoint counts such hits as they are found, so one place on the ground
    // counts twice here.
    void crossingAtGroundVertexIsRecordedTwice()
    {
        const SectionList g{section("a", {{-10, 5}, {0, 5}, {10, 5}})};
        const SectionList t{section("b", {{0, 0}, {0, 10}})};
        const auto r = computeAll(g, t);
        QCOMPARE(r[0].numintpoint, 2);
        QCOMPARE(r[0].nointgrounds, (QVector<int>{0, 1}));
        QCOMPARE(r[0].pointints[0], QPointF(0, 5));
        QCOMPARE(r[0].pointints[1], QPointF(0, 5));
        // The two equal crossings still pair up into a ring, but it encloses nothing. Its area of
        // 0.0 is classified as neither, so it adds to neither total.
        QCOMPARE(r[0].polygonareas.areas.size(), 1);
        QCOMPARE(r[0].polygonareas.areas[0], 0.0);
        QCOMPARE(classifyCutFill(r[0].polygonareas.areas[0], 0), CutFillKind::Neither);
    }

    void levelTypicalOnLevelGround()
    {
        // The level typical segment meets the ground at its first point; the
        // next typical segment adds its own crossing.
        const SectionList g{section("a", {{-10, 5}, {10, 5}})};
        const SectionList t{section("b", {{-4, 5}, {2, 5}, {6, 9}})};
        const auto r = computeAll(g, t);
        QCOMPARE(r[0].numintpoint, 2);
        QCOMPARE(r[0].pointints[0], QPointF(-4, 5));
        // The second typical segment rises from (2, 5), so it touches the ground at its own first
        // point. The crossings thus lie at -4 and 2, on typical segments 0 and 1.
        VG_FUZZY_COMPARE(r[0].pointints[1].x(), 2.0, 1e-12);
        QCOMPARE(r[0].nointtypicals, (QVector<int>{0, 1}));
    }

    void groundVerticesBetweenCrossings()
    {
        // A trench: ground dips between the crossings, typical is level.
        // Two crossings on the same typical segment: no typical vertices.
        const SectionList g{section("a", {{-10, 10}, {-2, 2}, {2, 2}, {10, 10}})};
        const SectionList t{section("b", {{-10, 6}, {10, 6}})};
        const auto r = computeAll(g, t);
        // The typical level of 6 meets the two slopes at -6 and 6, on ground segments 0 and 2. The
        // ground vertices between those segments therefore have to go into the ring.
        QCOMPARE(r[0].numintpoint, 2);
        const QVector<QPointF> &ring = r[0].polygonareas.polygons[0];
        QCOMPARE(ring.size(), 5); // start, two ground points, end, start again
        QCOMPARE(ring[1], QPointF(-2, 2));
        QCOMPARE(ring[2], QPointF(2, 2));
        // Ground below design: fill in a land survey; trapezoid (12 + 4) / 2 * 4.
        VG_FUZZY_COMPARE(r[0].polygonareas.areas[0], -32.0, 1e-9);
        QCOMPARE(classifyCutFill(r[0].polygonareas.areas[0], 0), CutFillKind::Fill);
    }

    // The shorter list sets the number of entries: 1 and 3 give 1, 3 and 2 give 2, and an empty
    // list gives none.
    void pairingByPosition_data()
    {
        QTest::addColumn<int>("grounds");
        QTest::addColumn<int>("typicals");
        QTest::addColumn<int>("entries");
        QTest::newRow("more typicals") << 1 << 3 << 1;
        QTest::newRow("more grounds") << 3 << 2 << 2;
        QTest::newRow("no typicals") << 2 << 0 << 0;
    }
    void pairingByPosition()
    {
        QFETCH(int, grounds);
        QFETCH(int, typicals);
        QFETCH(int, entries);
        SectionList g, t;
        for (int i = 0; i < grounds; ++i)
            g.append(section(QStringLiteral("G%1").arg(i), {{-10, 5}, {10, 5}}, i));
        for (int i = 0; i < typicals; ++i)
            t.append(section(QStringLiteral("T%1").arg(i), {{-10, 7}, {0, 3}, {10, 7}}, i));
        const auto r = computeAll(g, t);
        QCOMPARE(r.size(), entries);
        for (int i = 0; i < r.size(); ++i) {
            // The entry takes its name from the ground section, not from the typical one. Its
            // number is the position in the list plus one.
            QCOMPARE(r[i].sectionname, QStringLiteral("G%1").arg(i));
            QCOMPARE(r[i].sectionno, i + 1);
        }
    }

    // A section with one point or none has no segment to cross. The pair still gets its entry, so
    // indices into the result keep matching the section lists, and cancalcarea is false to mark
    // that no area can be had.
    void shortSectionsHaveNoCrossings()
    {
        const SectionList g{section("a", {{0, 5}}), section("b", {})};
        const SectionList t{section("c", {{-10, 7}, {0, 3}, {10, 7}}), section("d", {{-10, 7}, {10, 7}})};
        const auto r = computeAll(g, t);
        QCOMPARE(r.size(), 2);
        for (const auto &e : r) {
            QCOMPARE(e.numintpoint, 0);
            QVERIFY(!e.cancalcarea);
            QVERIFY(e.polygonareas.polygons.isEmpty());
        }
    }

    void cutFillAreaRecomputesAndToleratesForeignSections()
    {
        const SectionList g{section("a", {{-10, 5}, {10, 5}})};
        const SectionList t{section("b", {{-10, 7}, {0, 3}, {10, 7}})};
        auto r = computeAll(g, t);
        // Called again, the areas are rebuilt, not appended.
        createSectionCutFillArea(r, g, t);
        QCOMPARE(r[0].polygonareas.areas.size(), 1);
        // With sections the entries were not made for, nothing reads past them.
        const SectionList shortG{section("a", {{-10, 5}})};
        createSectionCutFillArea(r, shortG, t);
        // Both crossings lie on ground segment 0, so the ring takes no ground vertex between them,
        // and the area can be rebuilt although the ground now has a single point.
        QCOMPARE(r[0].polygonareas.areas.size(), 1);
        createSectionCutFillArea(r, SectionList{}, SectionList{});
        // An entry without a pair of sections loses its old area instead of keeping a stale one.
        QVERIFY(r[0].polygonareas.areas.isEmpty());
    }

    // Crossings and areas stay in survey coordinates whatever the swap option says. That is unlike
    // createIntervalOffsetElevations, where the option decides from which end the stations are
    // counted.
    void swapDoesNotChangeGeometry()
    {
        const SectionList g{section("a", {{-10, 5}, {10, 5}})};
        const SectionList t{section("b", {{-10, 7}, {0, 3}, {10, 7}})};
        VantrelographSectionOptionsRec swapped;
        swapped.SwapLeftAndRight = FlagYes;
        const auto a = computeAll(g, t);
        const auto b = computeAll(g, t, swapped);
        QCOMPARE(a[0].pointints, b[0].pointints);
        QCOMPARE(a[0].polygonareas.areas, b[0].polygonareas.areas);
    }

    // Stations start at the left end of the ground and go on by the interval while they are still
    // on it: from -23.4 in steps of 5 the last is 11.6, as 16.6 is past 12.
    void intervalPoints_data()
    {
        QTest::addColumn<QVector<QPointF>>("ground");
        QTest::addColumn<int>("swap");
        QTest::addColumn<double>("dist");
        QTest::addColumn<QVector<double>>("offsets");
        QTest::newRow("left to right") << QVector<QPointF>{{-23.4, 10}, {12, 10}} << int(FlagNo) << 5.0
                                       << QVector<double>{-23.4, -18.4, -13.4, -8.4, -3.4, 1.6, 6.6, 11.6};
        // The station at the right end of a level segment is found, too.
        QTest::newRow("level ends") << QVector<QPointF>{{-10, 101.234}, {10, 101.234}} << int(FlagNo) << 5.0
                                    << QVector<double>{-10, -5, 0, 5, 10};
        // The ground starts at 3, but the count starts at the centre line. Offset 0 is off the
        // ground and is dropped, so 5 and 10 remain, and not 3 and 8.
        QTest::newRow("wholly right starts at centre")
            << QVector<QPointF>{{3, 10}, {12, 10}} << int(FlagNo) << 5.0 << QVector<double>{0 + 5, 10};
        // Swapped sections are counted from the right end downwards: 7, 2, -3.
        QTest::newRow("swapped") << QVector<QPointF>{{-3, 10}, {7, 10}} << int(FlagYes) << 5.0
                                 << QVector<double>{7, 2, -3};
        QTest::newRow("swapped, centre station") << QVector<QPointF>{{-10, 10}, {10, 10}} << int(FlagYes) << 5.0
                                                 << QVector<double>{10, 5, 0, -5, -10};
        // -0.9 + 3 x 0.3 is -1.1e-16 in binary: that station is the centre line.
        QTest::newRow("tenths next to centre") << QVector<QPointF>{{-0.9, 10}, {0.6, 10}} << int(FlagNo) << 0.3
                                               << QVector<double>{-0.9, -0.6, -0.3, 0, 0.3, 0.6};
        // The station at 0 is found on both segments that share the vertex, and both finds are
        // kept.
        QTest::newRow("shared vertex listed twice")
            << QVector<QPointF>{{-10, 10}, {0, 12}, {10, 10}} << int(FlagNo) << 10.0
            << QVector<double>{-10, 0, 0, 10};
        // An interval that makes no headway gives an empty section. Stepping by it would not reach
        // the other end; the negative and NaN rows are there for the same reason.
        QTest::newRow("zero interval") << QVector<QPointF>{{-10, 10}, {10, 10}} << int(FlagNo) << 0.0
                                       << QVector<double>{};
        QTest::newRow("negative interval") << QVector<QPointF>{{-10, 10}, {10, 10}} << int(FlagNo) << -1.0
                                           << QVector<double>{};
        QTest::newRow("nan interval") << QVector<QPointF>{{-10, 10}, {10, 10}} << int(FlagNo) << qQNaN()
                                      << QVector<double>{};
        // 20 m in steps of 1e-12 would be 2e13 stations. The interval is valid in itself, but the
        // count is refused.
        QTest::newRow("absurdly many stations") << QVector<QPointF>{{-10, 10}, {10, 10}} << int(FlagNo) << 1e-12
                                                << QVector<double>{};
    }
    void intervalPoints()
    {
        QFETCH(QVector<QPointF>, ground);
        QFETCH(int, swap);
        QFETCH(double, dist);
        QFETCH(QVector<double>, offsets);
        VantrelographSectionOptionsRec opts;
        opts.SwapLeftAndRight = swap;
        opts.IntervalDist = dist;
        // The section under test stands second and has key 7, so the checks can tell its position
        // from its key: the result is numbered by position and gets key 1. Name and paper position
        // are taken over.
        const SectionList g{section("x", {{-1, 0}, {1, 0}}, 0), section("0+020", ground, 7)};
        const SectionList r = createIntervalOffsetElevations(opts, g);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[1].key(), 1);
        QCOMPARE(r[1].sectionName(), QStringLiteral("0+020"));
        QCOMPARE(r[1].paperPos(), g[1].paperPos());
        const SectionPoints &pts = r[1].sectionPoints();
        // Comparing the sizes first keeps offsets[i] within its list in the loop below.
        QCOMPARE(pts.size(), offsets.size());
        for (int i = 0; i < pts.size(); ++i) {
            VG_FUZZY_COMPARE(pts[i].offset, offsets[i], 1e-12);
            // -0.0 compares equal to 0.0, so the comparison above cannot tell them apart and the
            // sign bit is looked at separately.
            if (offsets[i] == 0.0) // the centre station, never "-0.0"
                QVERIFY(!std::signbit(pts[i].offset));
            QCOMPARE(pts[i].third, 0.0);
        }
    }

    void intervalValuesFollowTheGround()
    {
        VantrelographSectionOptionsRec opts;
        opts.IntervalDist = 2.5;
        const SectionList g{section("x", {{-5, 100.0}, {5, 102.0}})};
        // Held by value, because the list that the points come from is a temporary and is gone
        // after this line.
        const SectionPoints pts = createIntervalOffsetElevations(opts, g)[0].sectionPoints();
        QCOMPARE(pts.size(), 5);
        for (int i = 0; i < pts.size(); ++i)
            VG_FUZZY_COMPARE(pts[i].elevation, 100.0 + 0.5 * i, 1e-9);
    }
};

// These tests are plain arithmetic on points, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(TestUtilities)
#include "tst_utilities.moc"
