// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/openends.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vg {

namespace {

/// Two crossings closer than this are one.
constexpr double kSamePoint = 1e-9;

struct Crossing
{
    QPointF point;
    int typicalSegment = 0;
    int groundSegment = 0;
    /// Position along the design: segment number plus the fraction of it.
    double along = 0.0;
};

QPointF toPoint(const SectionPoint &p)
{
    return QPointF(p.offset, p.elevation);
}

bool samePoint(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= kSamePoint && std::abs(a.y() - b.y()) <= kSamePoint;
}

/// The crossings in the order the design meets them, each once.
QVector<Crossing> distinctCrossings(const GroundTypicalIntersection &entry, const SectionPoints &tpts)
{
    QVector<Crossing> list;
    const int n = std::min({entry.pointints.size(), entry.nointtypicals.size(), entry.nointgrounds.size()});
    for (int i = 0; i < n; ++i) {
        Crossing c;
        c.point = entry.pointints.at(i);
        c.typicalSegment = entry.nointtypicals.at(i);
        c.groundSegment = entry.nointgrounds.at(i);
        if (c.typicalSegment < 0 || c.typicalSegment + 1 >= tpts.size())
            continue;
        const QPointF a = toPoint(tpts.at(c.typicalSegment));
        const QPointF b = toPoint(tpts.at(c.typicalSegment + 1));
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double part = length > 0.0 ? std::hypot(c.point.x() - a.x(), c.point.y() - a.y()) / length : 0.0;
        c.along = c.typicalSegment + std::clamp(part, 0.0, 1.0);
        list.append(c);
    }
    std::stable_sort(list.begin(), list.end(), [](const Crossing &a, const Crossing &b) { return a.along < b.along; });
    QVector<Crossing> distinct;
    for (const Crossing &c : list) {
        if (!distinct.isEmpty() && samePoint(distinct.last().point, c.point)) {
            // Found on two design segments at their shared vertex: the later
            // segment stands for it, so the design beyond starts after it.
            distinct.last() = c;
            continue;
        }
        distinct.append(c);
    }
    return distinct;
}

/// The ground straight below (or above) offset x: the point and the segment
/// that holds it.
std::optional<std::pair<QPointF, int>> groundAt(const SectionPoints &gpts, double x)
{
    for (int n = 0; n + 1 < gpts.size(); ++n) {
        const QPointF a = toPoint(gpts.at(n));
        const QPointF b = toPoint(gpts.at(n + 1));
        const double lo = std::min(a.x(), b.x());
        const double hi = std::max(a.x(), b.x());
        if (x < lo || x > hi)
            continue;
        const double y = hi > lo ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()) : a.y();
        return std::make_pair(QPointF(x, y), n);
    }
    return std::nullopt;
}

/// The ground from a point on segment from to a point on segment to, both ends included.
QVector<QPointF> groundBetween(const SectionPoints &gpts, const QPointF &start, int from, const QPointF &end, int to)
{
    QVector<QPointF> path{start};
    if (to > from) {
        for (int g = from + 1; g <= to; ++g)
            path.append(toPoint(gpts.at(g)));
    } else if (to < from) {
        for (int g = from; g >= to + 1; --g)
            path.append(toPoint(gpts.at(g)));
    }
    path.append(end);
    return path;
}

double ringArea(const QVector<QPointF> &ring)
{
    // The sign rule of the cut and fill areas: ground walked left to right
    // above a design walked right to left gives a positive area.
    double sum = 0.0;
    for (int v = 0; v + 1 < ring.size(); ++v)
        sum += ring.at(v).y() * ring.at(v + 1).x() - ring.at(v).x() * ring.at(v + 1).y();
    return 0.5 * sum;
}

/// The ring of the area between a ground path and a design path that start
/// together (or on one vertical) and end on one vertical: the ground from left
/// to right, then the design back.
QVector<QPointF> ringOf(const QVector<QPointF> &ground, const QVector<QPointF> &design)
{
    QVector<QPointF> g = ground;
    QVector<QPointF> d = design;
    if (g.first().x() > g.last().x()) {
        std::reverse(g.begin(), g.end());
        std::reverse(d.begin(), d.end());
    }
    QVector<QPointF> ring = g;
    for (int i = d.size() - 1; i >= 0; --i)
        if (!samePoint(ring.last(), d.at(i)))
            ring.append(d.at(i));
    if (!samePoint(ring.last(), ring.first()))
        ring.append(ring.first());
    return ring;
}

void addRing(OpenAreaCheck *check, const QVector<QPointF> &ring)
{
    check->polygons.append(ring);
    check->areas.append(ringArea(ring));
}

} // namespace

OpenAreaCheck checkOpenArea(const GroundTypicalIntersection &entry, const CrossSection &ground,
                            const CrossSection &typical)
{
    OpenAreaCheck check;
    const SectionPoints &gpts = ground.sectionPoints();
    const SectionPoints &tpts = typical.sectionPoints();
    if (gpts.size() < 2 || tpts.size() < 2)
        return check;
    const QVector<Crossing> crossings = distinctCrossings(entry, tpts);
    check.crossings = crossings.size();

    if (crossings.isEmpty()) {
        auto range = [](const SectionPoints &pts) {
            auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), [](const SectionPoint &a, const SectionPoint &b) {
                return a.offset < b.offset;
            });
            return std::make_pair(lo->offset, hi->offset);
        };
        const auto [glo, ghi] = range(gpts);
        const auto [tlo, thi] = range(tpts);
        if (std::min(ghi, thi) - std::max(glo, tlo) <= kSamePoint)
            return check; // side by side: nothing between them
        check.kind = OpenArea::NoCrossing;
        const QPointF first = toPoint(tpts.first());
        const QPointF last = toPoint(tpts.last());
        const auto g0 = groundAt(gpts, first.x());
        const auto g1 = groundAt(gpts, last.x());
        if (!g0 || !g1 || std::abs(last.x() - first.x()) <= kSamePoint)
            return check;
        QVector<QPointF> design;
        for (const SectionPoint &p : tpts)
            design.append(toPoint(p));
        // The design's two ends, each closed by its vertical.
        QVector<QPointF> groundPath = groundBetween(gpts, g0->first, g0->second, g1->first, g1->second);
        design.prepend(g0->first);
        design.append(g1->first);
        addRing(&check, ringOf(groundPath, design));
        check.closable = true;
        return check;
    }
    if (crossings.size() % 2 == 0)
        return check;
    check.kind = OpenArea::OddCrossings;

    const Crossing &firstCross = crossings.first();
    const Crossing &lastCross = crossings.last();
    const QPointF start = toPoint(tpts.first());
    const QPointF end = toPoint(tpts.last());
    const bool startOpen = !samePoint(start, firstCross.point);
    const bool endOpen = !samePoint(end, lastCross.point);
    if (!startOpen && !endOpen)
        return check;
    // One end is closed by a crossing, or the design runs on past the ground
    // at one end for a short tail: the open end is the other, the longer one.
    const bool closeEnd = endOpen && (!startOpen || std::abs(end.x() - lastCross.point.x())
                                                        >= std::abs(start.x() - firstCross.point.x()));
    const Crossing &c = closeEnd ? lastCross : firstCross;
    const QPointF tip = closeEnd ? end : start;
    const auto below = groundAt(gpts, tip.x());
    if (!below)
        return check;
    QVector<QPointF> design{c.point};
    if (closeEnd) {
        for (int t = c.typicalSegment + 1; t < tpts.size(); ++t)
            design.append(toPoint(tpts.at(t)));
    } else {
        for (int t = c.typicalSegment; t >= 0; --t)
            design.append(toPoint(tpts.at(t)));
    }
    design.append(below->first);
    const QVector<QPointF> groundPath = groundBetween(gpts, c.point, c.groundSegment, below->first, below->second);
    addRing(&check, ringOf(groundPath, design));
    check.closable = true;
    return check;
}

GroundTypicalIntersections &closeOpenEnds(GroundTypicalIntersections &gtints, const SectionList &gsections,
                                          const SectionList &tsections)
{
    for (int j = 0; j < gtints.size() && j < gsections.size() && j < tsections.size(); ++j) {
        const OpenAreaCheck check = checkOpenArea(gtints.at(j), gsections.at(j), tsections.at(j));
        if (check.kind == OpenArea::None || !check.closable)
            continue;
        PolygonCutFillArea &areas = gtints[j].polygonareas;
        areas.polygons += check.polygons;
        areas.areas += check.areas;
    }
    return gtints;
}

} // namespace vg
