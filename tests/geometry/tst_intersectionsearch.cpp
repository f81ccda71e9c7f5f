// SPDX-License-Identifier: GPL-3.0-or-later
// The intersection search skips segment pairs that cannot meet. Its results
// must be those of testing every typical segment against every ground
// segment, bit for bit: the same crossings in the same order, the same
// segment numbers and the same areas. The exhaustive search is kept here as
// the reference.
#include "benchsheet.h"

#include "geometry/utilities.h"
#include "model/settings.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace vg;


namespace {

/// Every typical segment m (outer loop) against every ground segment n.
GroundTypicalIntersections exhaustiveIntersections(const SectionList &gsections, const SectionList &tsections)
{
    // Offsets become x and elevations y; the third value of a section point plays no part in the
    // search.
    auto toPoint = [](const SectionPoint &p) { return QPointF(p.offset, p.elevation); };
    GroundTypicalIntersections result;
    // Sections are paired by position in the lists, not by key or name. With 3 ground and 7
    // typical sections the loop stops after 3 entries, and surplus ground sections are never
    // visited.
    for (int k = 0; k < tsections.size(); ++k) {
        if (k >= gsections.size())
            break;
        const SectionPoints &tpts = tsections.at(k).sectionPoints();
        const SectionPoints &gpts = gsections.at(k).sectionPoints();
        GroundTypicalIntersection entry;
        // Writing the bound as m + 1 < size leaves no segments for a line of one point or none.
        // Such a section still gets its entry, just without crossings.
        for (int m = 0; m + 1 < tpts.size(); ++m) {
            const QPointF t1 = toPoint(tpts.at(m)), t2 = toPoint(tpts.at(m + 1));
            for (int n = 0; n + 1 < gpts.size(); ++n) {
                const auto ip = findIntersectionFrom4Points(toPoint(gpts.at(n)), toPoint(gpts.at(n + 1)), t1, t2);
                if (!ip)
                    continue;
                entry.cancalcarea = true;
                // The first crossing does not count as a loop, so numloop stays one behind: three
                // crossings raise numintpoint by 3 and numloop by 2.
                if (entry.numintpoint > 0)
                    ++entry.numloop;
                ++entry.numintpoint;
                // The three lists grow together, so index i describes one crossing in all of them.
                // They are ordered by typical segment first and ground segment second, and the
                // comparison depends on that order.
                entry.pointints.append(*ip);
                entry.nointtypicals.append(m);
                entry.nointgrounds.append(n);
            }
        }
        // Section numbers start at 1 while k starts at 0, and the name is taken from the ground
        // section.
        entry.sectionno = k + 1;
        entry.sectionname = gsections.at(k).sectionName();
        result.append(entry);
    }
    return result;
}

// Compares the stored bytes instead of using ==. A NaN then equals an identical NaN, which ==
// would deny, and 0.0 differs from -0.0, which == would call equal.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// QPointF's own == allows for rounding, which would hide the small differences this test is after.
bool samePoint(const QPointF &a, const QPointF &b)
{
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y());
}

/// A description of the first difference between two results, empty when
/// they agree bit for bit.
QString firstDifference(const GroundTypicalIntersections &got, const GroundTypicalIntersections &want)
{
    // Lengths are compared before elements, here and further down, because the loops run over the
    // first result and use the same index in the second.
    if (got.size() != want.size())
        return QStringLiteral("%1 entries instead of %2").arg(got.size()).arg(want.size());
    for (int k = 0; k < got.size(); ++k) {
        const GroundTypicalIntersection &g = got[k], &w = want[k];
        const QString at = QStringLiteral("section %1: ").arg(k);
        if (g.sectionname != w.sectionname || g.sectionno != w.sectionno)
            return at + QStringLiteral("name or number");
        // The message shows crossing counts only; if both numbers are the same, it was numloop or
        // cancalcarea that differed.
        if (g.numintpoint != w.numintpoint || g.numloop != w.numloop || g.cancalcarea != w.cancalcarea)
            return at + QStringLiteral("%1 crossings instead of %2").arg(g.numintpoint).arg(w.numintpoint);
        if (g.nointtypicals != w.nointtypicals || g.nointgrounds != w.nointgrounds)
            return at + QStringLiteral("segment numbers");
        if (g.pointints.size() != w.pointints.size())
            return at + QStringLiteral("crossing list length");
        for (int i = 0; i < g.pointints.size(); ++i)
            if (!samePoint(g.pointints[i], w.pointints[i]))
                return at + QStringLiteral("crossing %1").arg(i);
        const PolygonCutFillArea &ga = g.polygonareas, &wa = w.polygonareas;
        // The loop below uses one index for areas and polygons, so it relies on a result holding a
        // polygon for each area.
        if (ga.areas.size() != wa.areas.size() || ga.polygons.size() != wa.polygons.size())
            return at + QStringLiteral("number of areas");
        for (int i = 0; i < ga.areas.size(); ++i) {
            if (!sameBits(ga.areas[i], wa.areas[i]))
                return at + QStringLiteral("area %1: %2 instead of %3").arg(i).arg(ga.areas[i]).arg(wa.areas[i]);
            if (ga.polygons[i].size() != wa.polygons[i].size())
                return at + QStringLiteral("polygon %1 length").arg(i);
            for (int v = 0; v < ga.polygons[i].size(); ++v)
                if (!samePoint(ga.polygons[i][v], wa.polygons[i][v]))
                    return at + QStringLiteral("polygon %1 vertex %2").arg(i).arg(v);
        }
    }
    return QString();
}

// The key also makes the name, so key 3 gives "S3", and names match between a ground and a typical
// list built with the same keys. The paper position is the same for all.
CrossSection sectionOf(int key, const QVector<QPointF> &points)
{
    SectionPoints pts;
    for (const QPointF &p : points)
        pts.append(SectionPoint{p.x(), p.y(), 0.0});
    return CrossSection(key, QStringLiteral("S%1").arg(key), PaperPos{10.0, 10.0, 100.0}, pts);
}

/// Lines whose offsets run back and forth, with vertical walls, repeated
/// points and overhangs: nothing about their order can be relied on.
SectionList randomLines(unsigned seed, int count, int points, double offsetSpan, double valueSpan, double base)
{
    // The generator is seeded by the caller, so a failing row can be run again with the same
    // lines, and equal arguments give equal lists.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SectionList list;
    for (int k = 0; k < count; ++k) {
        QVector<QPointF> pts;
        double x = base - offsetSpan / 2, y = base + valueSpan * unit(rng);
        for (int i = 0; i < points; ++i) {
            // One draw picks the kind of step: 10% repeat the point, 15% go straight up or down,
            // 10% go back and 65% go forward. With a span of 100 and 60 points, a forward step
            // averages 1.67 and a backward one 0.83, so a line advances by about 60.
            const double r = unit(rng);
            // The first point has nothing to repeat; a draw below 0.1 then falls through to the
            // wall branch, so last() is never called on an empty list.
            if (r < 0.1 && !pts.isEmpty()) {
                pts.append(pts.last()); // a repeated point: a segment of length 0
                continue;
            }
            if (r < 0.25)
                y += valueSpan * (unit(rng) - 0.5); // a vertical wall
            else if (r < 0.35)
                x -= offsetSpan / points * unit(rng); // an overhang
            else {
                x += 2.0 * offsetSpan / points * unit(rng);
                y += 0.3 * valueSpan * (unit(rng) - 0.5);
            }
            pts.append(QPointF(x, y));
        }
        list.append(sectionOf(k, pts));
    }
    return list;
}

/// Typical lines that touch the ground: vertices on ground vertices, on the
/// ground's segments (as close as rounding gets) and a hair above or below
/// them, level stretches lying on level ground.
void touchingLines(SectionList *ground, SectionList *typical)
{
    // Distances on both sides of zero, from far below to somewhat above the rounding error of
    // coordinates near 1, to probe the edge between touching and missing.
    const double hairs[] = {0.0, 1e-15, -1e-15, 4e-14, -4e-14, 6e-14, 1e-13, -1e-13, 3e-13, 1e-12};
    int key = 0;
    // Three scales with ten hairs each give 30 pairs of sections.
    for (double scale : {1.0, 250.0, 1e5}) {
        for (double hair : hairs) {
            QVector<QPointF> g = {{-20, 5}, {-10, 5}, {-10, 2}, {0, 2}, {0.5, 2.5}, {10, 5}, {10, 5}, {20, 7}};
            // Scaling also shifts the offsets: at 250 they run from -250 to 750, and an elevation
            // of 5 becomes 125. Points 5 and 6 coincide, so segment 5 has length 0.
            for (QPointF &p : g)
                p = QPointF(p.x() * scale / 10 + scale, p.y() * scale / 10);
            // Gives the point at fraction s along ground segment seg, raised by the hair times the
            // scale. For s = 0 or 1 that is one of its end points, up to the hair and rounding.
            auto on = [&](int seg, double s) {
                const QPointF a = g[seg], b = g[seg + 1];
                return QPointF(a.x() + s * (b.x() - a.x()), a.y() + s * (b.y() - a.y()) + hair * scale);
            };
            // The first vertex and the one at g[5] use the hair unscaled. At a scale of 1e5 their
            // elevation is 50000, where neighbouring doubles are about 7e-12 apart, so even 1e-12
            // is rounded away and they lie exactly on the ground.
            const QVector<QPointF> t = {QPointF(g[0].x(), g[0].y() + hair), on(0, 0.5), g[1], on(2, 0.25),
                                        on(3, 0.0),  on(3, 1.0),          on(4, 0.3), QPointF(g[5].x(), g[5].y() - hair),
                                        on(6, 0.7),  g[7]};
            ground->append(sectionOf(key, g));
            typical->append(sectionOf(key, t));
            ++key;
        }
    }
}

/// Sections with coordinates that are not finite numbers or that overflow
/// when squared, beside ordinary segments.
void unusualNumbers(SectionList *ground, SectionList *typical)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Row k here is tested against row k of the typical lines below, so both tables need the same
    // number of rows. Coordinates of 1e200 are finite, but their square would be 1e400, beyond the
    // largest double of about 1.8e308.
    const QVector<QVector<QPointF>> grounds = {
        {{-10, 5}, {0, nan}, {10, 5}, {20, 5}},
        {{-10, 5}, {inf, 5}, {10, 5}, {20, 5}},
        {{-inf, 5}, {-10, 5}, {10, 5}, {inf, 5}},
        {{-1e200, 5}, {1e200, 5}},
        {{-1e300, -1e300}, {1e300, 1e300}},
        {{-10, 5}, {10, 5}},
    };
    // The last row turns it round: the ground is ordinary and the typical line carries the NaN and
    // infinite values.
    const QVector<QVector<QPointF>> typicals = {
        {{-10, 7}, {0, 3}, {10, 7}, {15, 3}},
        {{-10, 7}, {0, 3}, {10, 7}, {15, 3}},
        {{-10, 7}, {0, 3}, {10, 7}, {15, 3}},
        {{0, -1e10}, {0, 1e10}, {1, 1e10}, {1, -1e10}},
        {{-1, 1}, {1, -1}, {2, 1e301}},
        {{-10, nan}, {0, 3}, {nan, 7}, {10, 7}, {5, -inf}, {6, inf}},
    };
    for (int k = 0; k < grounds.size(); ++k) {
        ground->append(sectionOf(k, grounds[k]));
        typical->append(sectionOf(k, typicals[k]));
    }
}

} // namespace

class TestIntersectionSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot first and then the test of the same name once for each row. The
    // column names and types must match the QFETCH lines there.
    void sameAsExhaustiveSearch_data()
    {
        QTest::addColumn<SectionList>("ground");
        QTest::addColumn<SectionList>("typical");

        QTest::newRow("benchmark sheet")
            << vgbench::makeSheetSections(vgbench::SheetSections, vgbench::SheetPoints, false)
            << vgbench::makeSheetSections(vgbench::SheetSections, vgbench::SheetPoints, true);
        QTest::newRow("random lines") << randomLines(1, 40, 60, 100.0, 4.0, 0.0) << randomLines(2, 40, 60, 100.0, 4.0, 0.0);
        // A base of 2.5e5 moves offsets and elevations alike, leaving fewer digits for the small
        // differences between neighbouring points.
        QTest::newRow("random lines far from the origin")
            << randomLines(3, 20, 80, 50.0, 2.0, 2.5e5) << randomLines(4, 20, 80, 50.0, 2.0, 2.5e5);
        QTest::newRow("random short segments")
            << randomLines(5, 20, 200, 0.01, 1e-3, 0.0) << randomLines(6, 20, 200, 0.01, 1e-3, 0.0);
        // Steps in offset are tiny beside those in elevation, so the segments are almost vertical
        // without being exactly so.
        QTest::newRow("random steep lines")
            << randomLines(7, 20, 60, 1e-6, 500.0, 10.0) << randomLines(8, 20, 60, 1e-6, 500.0, 10.0);
        // The same seed on both sides makes every typical segment lie on its ground segment.
        QTest::newRow("the same line twice") << randomLines(9, 10, 50, 40.0, 5.0, 0.0)
                                             << randomLines(9, 10, 50, 40.0, 5.0, 0.0);
        SectionList ground, typical;
        touchingLines(&ground, &typical);
        QTest::newRow("touching lines") << ground << typical;
        // The helpers append to the lists, so without clearing them the next row would repeat the
        // touching lines. The row already added keeps its own data.
        ground.clear();
        typical.clear();
        unusualNumbers(&ground, &typical);
        QTest::newRow("unusual numbers") << ground << typical;
        QTest::newRow("more typical than ground sections")
            << randomLines(10, 3, 20, 30.0, 3.0, 0.0) << randomLines(11, 7, 20, 30.0, 3.0, 0.0);
        QTest::newRow("more ground than typical sections")
            << randomLines(12, 7, 20, 30.0, 3.0, 0.0) << randomLines(13, 3, 20, 30.0, 3.0, 0.0);
        // In each pair at least one side has no segment: a single ground point, no ground points,
        // and a single typical point.
        QTest::newRow("sections of one point and none")
            << SectionList{sectionOf(0, {{0, 0}}), sectionOf(1, {}), sectionOf(2, {{-5, 0}, {5, 0}})}
            << SectionList{sectionOf(0, {{-5, 1}, {5, -1}}), sectionOf(1, {{-5, 1}, {5, -1}}), sectionOf(2, {{1, 1}})};
    }

    void sameAsExhaustiveSearch()
    {
        QFETCH(SectionList, ground);
        QFETCH(SectionList, typical);
        const VantrelographSectionOptionsRec options;

        // Both results go through the same area calculation, so a difference can only start in the
        // search. Areas and polygons are compared too, as they are derived from the crossings.
        GroundTypicalIntersections got = findIntersectionGroundTypical(options, ground, typical);
        createSectionCutFillArea(got, ground, typical);
        GroundTypicalIntersections want = exhaustiveIntersections(ground, typical);
        createSectionCutFillArea(want, ground, typical);

        const QString difference = firstDifference(got, want);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Guards against an empty success: two searches that find nothing would also agree.
    void fixturesCross()
    {
        // The fixtures are only worth their time when they cross a lot.
        const SectionList ground = vgbench::makeSheetSections(vgbench::SheetSections, vgbench::SheetPoints, false);
        const SectionList typical = vgbench::makeSheetSections(vgbench::SheetSections, vgbench::SheetPoints, true);
        const GroundTypicalIntersections all = exhaustiveIntersections(ground, typical);
        int crossings = 0;
        for (const GroundTypicalIntersection &e : all)
            crossings += e.numintpoint;
        // Demands more than two crossings per section on average.
        QVERIFY2(crossings > 2 * vgbench::SheetSections, qPrintable(QString::number(crossings)));

        SectionList g, t;
        touchingLines(&g, &t);
        int touching = 0;
        for (const GroundTypicalIntersection &e : exhaustiveIntersections(g, t))
            touching += e.numintpoint;
        // With 30 sections this asks for more than 150 crossings, although most vertices only
        // touch the ground.
        QVERIFY2(touching > 5 * g.size(), qPrintable(QString::number(touching)));
    }
};

// The test needs no application object, so none is created.
QTEST_APPLESS_MAIN(TestIntersectionSearch)
#include "tst_intersectionsearch.moc"
