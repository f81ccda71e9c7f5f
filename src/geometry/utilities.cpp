// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vg {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLevelTolerance = 1e-13;
constexpr double kOnSegmentTolerance = 1e-13;
constexpr double kIntervalTop = 500000.0;
constexpr double kStationMargin = 1e-3;

/// Tangent of an azimuth; exactly 0 for a vertical direction (0 or pi), where
/// the library tangent of the rounded pi would leave a residue of about 1e-16
/// that, multiplied by long vertical lines, pushes the candidate off the end
/// of the other segment.
double azimuthTan(double a)
{
    if (a == 0.0 || a == kPi)
        return 0.0;
    return std::tan(a);
}

QPointF toPoint(const SectionPoint &p)
{
    return QPointF(p.offset, p.elevation);
}

/// Real offset of interval station i. The station that the steps bring next
/// to the centre line (-0.9 + 3 x 0.3 is -1e-16) is the centre line itself,
/// and it is +0.0 also when left and right are swapped, so it never reads
/// "-0.0".
double stationOffset(double s, double xmin, int i, double d)
{
    double drawn = xmin + i * d;
    if (std::abs(drawn) <= 1e-12 * std::max(std::abs(xmin), i * d))
        drawn = 0.0;
    return s * drawn + 0.0;
}

/// The rectangles of a line's segments, each widened by how far from its
/// segment a point can lie and still pass the on-segment test of
/// findIntersectionFrom4Points.
struct SegmentReach
{
    std::vector<int> index;          // segment number
    std::vector<double> xlo, xhi;    // widened offset range
    std::vector<double> ylo, yhi;    // widened value range
};

/// A point I passes the on-segment test of a segment of length d when
/// d(p1, I) + d(I, p2) - d is at most 1e-13, as computed: at most
/// e = 1e-13 + (rounding of the three distances, below 1e-14 d) in exact
/// numbers. Such points fill an ellipse with foci p1 and p2 and semi-minor
/// axis b = sqrt(2 d e + e^2) / 2, and the ellipse reaches at most b beyond
/// the segment's rectangle in x and in y. The reach used here is well over
/// twice b; d is bounded by the rectangle's width plus height. Segments with
/// a coordinate that is not finite never pass the test (their lengths or
/// sums are NaN or infinite) and are left out.
void segmentReach(const SectionPoints &pts, SegmentReach *out)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    out->index.clear();
    out->xlo.clear();
    out->xhi.clear();
    out->ylo.clear();
    out->yhi.clear();
    for (int i = 0; i + 1 < pts.size(); ++i) {
        const SectionPoint &a = pts.at(i), &b = pts.at(i + 1);
        if (!std::isfinite(a.offset) || !std::isfinite(a.elevation) || !std::isfinite(b.offset)
            || !std::isfinite(b.elevation))
            continue;
        const double xlo = std::min(a.offset, b.offset), xhi = std::max(a.offset, b.offset);
        const double ylo = std::min(a.elevation, b.elevation), yhi = std::max(a.elevation, b.elevation);
        const double length = (xhi - xlo) + (yhi - ylo);
        const double e = kOnSegmentTolerance + 1e-14 * length;
        const double reach = 2.0 * (std::sqrt(length * e) + e);
        // One step outward more, so that the rounding of the sums cannot pull
        // a bound inside the exact one.
        out->index.push_back(i);
        out->xlo.push_back(std::nextafter(xlo - reach, -inf));
        out->xhi.push_back(std::nextafter(xhi + reach, inf));
        out->ylo.push_back(std::nextafter(ylo - reach, -inf));
        out->yhi.push_back(std::nextafter(yhi + reach, inf));
    }
}

/// The pairs (typical segment, ground segment) whose widened rectangles
/// overlap, sorted by typical segment, then ground segment. A sweep over the
/// offsets: each segment, when its range starts, meets the segments of the
/// other line whose ranges have started and not yet ended.
void overlappingSegments(const SegmentReach &t, const SegmentReach &g, std::vector<std::pair<int, int>> *pairs)
{
    pairs->clear();
    const int nt = int(t.index.size()), ng = int(g.index.size());
    if (nt == 0 || ng == 0)
        return;
    std::vector<int> torder(static_cast<size_t>(nt)), gorder(static_cast<size_t>(ng));
    for (int i = 0; i < nt; ++i)
        torder[size_t(i)] = i;
    for (int i = 0; i < ng; ++i)
        gorder[size_t(i)] = i;
    std::sort(torder.begin(), torder.end(), [&](int a, int b) { return t.xlo[size_t(a)] < t.xlo[size_t(b)]; });
    std::sort(gorder.begin(), gorder.end(), [&](int a, int b) { return g.xlo[size_t(a)] < g.xlo[size_t(b)]; });

    std::vector<int> tactive, gactive;
    // Meets segment s of one line (starting at x) with the open segments of
    // the other, dropping those that ended before x.
    auto meet = [pairs](const SegmentReach &own, int s, const SegmentReach &other, std::vector<int> *active,
                        bool ownIsTypical) {
        const double x = own.xlo[size_t(s)];
        for (size_t i = 0; i < active->size();) {
            const int o = (*active)[i];
            if (other.xhi[size_t(o)] < x) {
                (*active)[i] = active->back();
                active->pop_back();
                continue;
            }
            if (!(own.ylo[size_t(s)] > other.yhi[size_t(o)]) && !(other.ylo[size_t(o)] > own.yhi[size_t(s)])) {
                if (ownIsTypical)
                    pairs->emplace_back(own.index[size_t(s)], other.index[size_t(o)]);
                else
                    pairs->emplace_back(other.index[size_t(o)], own.index[size_t(s)]);
            }
            ++i;
        }
    };
    size_t ti = 0, gi = 0;
    while (ti < torder.size() || gi < gorder.size()) {
        const bool takeTypical =
            gi >= gorder.size() || (ti < torder.size() && t.xlo[size_t(torder[ti])] <= g.xlo[size_t(gorder[gi])]);
        if (takeTypical) {
            const int s = torder[ti++];
            meet(t, s, g, &gactive, true);
            tactive.push_back(s);
        } else {
            const int s = gorder[gi++];
            meet(g, s, t, &tactive, false);
            gactive.push_back(s);
        }
    }
    std::sort(pairs->begin(), pairs->end());
}

} // namespace

double findDistance(const QPointF &p1, const QPointF &p2)
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    return std::sqrt(dx * dx + dy * dy);
}

double findAzimuth(const QPointF &p1, const QPointF &p2)
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    double a = std::atan2(dx, dy);
    if (a < 0.0)
        a += 2.0 * kPi;
    return a;
}

std::optional<QPointF> findIntersectionFrom4Points(const QPointF &p1, const QPointF &p2, const QPointF &p3,
                                                   const QPointF &p4)
{
    const double halfPi = kPi / 2.0;
    const double threeHalfPi = 3.0 * kPi / 2.0;
    const double a12 = findAzimuth(p1, p2);
    const double a34 = findAzimuth(p3, p4);
    const double d12 = findDistance(p1, p2);
    const double d34 = findDistance(p3, p4);
    const double x1 = p1.x(), y1 = p1.y(), x3 = p3.x(), y3 = p3.y();

    double x = 0.0, y = 0.0;
    if (std::abs(a12 - halfPi) <= kLevelTolerance || std::abs(a12 - threeHalfPi) <= kLevelTolerance) {
        // The first segment is level.
        x = (y1 - y3) * azimuthTan(a34) + x3;
        y = y1;
    } else if (a34 == halfPi || a34 == threeHalfPi) {
        // The second segment is level.
        x = (y3 - y1) * azimuthTan(a12) + x1;
        y = y3;
    } else if (a34 == a12) {
        return std::nullopt; // parallel
    } else {
        const double t12 = azimuthTan(a12);
        const double t34 = azimuthTan(a34);
        const double den = t34 - t12;
        if (den == 0.0)
            return std::nullopt; // opposite directions
        y = (t34 * y3 - t12 * y1 + x1 - x3) / den;
        x = (y - y1) * t12 + x1;
    }

    const QPointF ip(x, y);
    // Written as negated comparisons so that NaN rejects the candidate.
    if (!(std::abs(findDistance(p1, ip) + findDistance(ip, p2) - d12) <= kOnSegmentTolerance))
        return std::nullopt;
    if (!(std::abs(findDistance(p3, ip) + findDistance(ip, p4) - d34) <= kOnSegmentTolerance))
        return std::nullopt;
    return ip;
}

GroundTypicalIntersections findIntersectionGroundTypical(const VantrelographSectionOptionsRec & /*options*/,
                                                         const SectionList &gsections, const SectionList &tsections)
{
    GroundTypicalIntersections result;
    const int pairs = int(std::min(tsections.size(), gsections.size()));
    result.reserve(pairs);
    SegmentReach tboxes, gboxes;
    std::vector<std::pair<int, int>> candidates;
    for (int k = 0; k < pairs; ++k) {
        const SectionPoints &tpts = tsections.at(k).sectionPoints();
        const SectionPoints &gpts = gsections.at(k).sectionPoints();
        GroundTypicalIntersection entry;
        segmentReach(tpts, &tboxes);
        segmentReach(gpts, &gboxes);
        overlappingSegments(tboxes, gboxes, &candidates);
        // Pairs outside the candidates cannot pass the on-segment test, so
        // testing the candidates in the order of the full double loop (typical
        // segment, then ground segment) finds the same crossings in the same order.
        for (const auto &[m, n] : candidates) {
            const auto ip = findIntersectionFrom4Points(toPoint(gpts.at(n)), toPoint(gpts.at(n + 1)),
                                                        toPoint(tpts.at(m)), toPoint(tpts.at(m + 1)));
            if (!ip)
                continue;
            entry.cancalcarea = true;
            if (entry.numintpoint > 0)
                ++entry.numloop;
            ++entry.numintpoint;
            entry.pointints.append(*ip);
            entry.nointtypicals.append(m);
            entry.nointgrounds.append(n);
        }
        entry.sectionno = k + 1;
        entry.sectionname = gsections.at(k).sectionName();
        result.append(entry);
    }
    return result;
}

GroundTypicalIntersections &createSectionCutFillArea(GroundTypicalIntersections &gtints, const SectionList &gsections,
                                                     const SectionList &tsections)
{
    for (int j = 0; j < gtints.size(); ++j) {
        GroundTypicalIntersection &entry = gtints[j];
        entry.polygonareas.areas.clear();
        entry.polygonareas.polygons.clear();
        if (j >= gsections.size() || j >= tsections.size())
            continue;
        const SectionPoints &gpts = gsections.at(j).sectionPoints();
        const SectionPoints &tpts = tsections.at(j).sectionPoints();
        // The loop count is bounded by the lists it indexes, so an entry that
        // does not belong to these sections cannot read past them.
        const int loops = std::min<int>(entry.numloop, entry.pointints.size() - 1);
        if (entry.nointgrounds.size() != entry.pointints.size() ||
            entry.nointtypicals.size() != entry.pointints.size())
            continue;
        for (int i = 0; i < loops; ++i) {
            QVector<QPointF> ring;
            ring.append(entry.pointints.at(i));
            for (int g = entry.nointgrounds.at(i) + 1; g <= entry.nointgrounds.at(i + 1); ++g) {
                if (g >= 0 && g < gpts.size())
                    ring.append(toPoint(gpts.at(g)));
            }
            ring.append(entry.pointints.at(i + 1));
            for (int t = entry.nointtypicals.at(i + 1); t >= entry.nointtypicals.at(i) + 1; --t) {
                if (t >= 0 && t < tpts.size())
                    ring.append(toPoint(tpts.at(t)));
            }
            ring.append(entry.pointints.at(i));

            double sum = 0.0;
            for (int v = 0; v + 1 < ring.size(); ++v)
                sum += ring.at(v).y() * ring.at(v + 1).x() - ring.at(v).x() * ring.at(v + 1).y();
            entry.polygonareas.areas.append(0.5 * sum);
            entry.polygonareas.polygons.append(ring);
        }
    }
    return gtints;
}

SectionList createIntervalOffsetElevations(const VantrelographSectionOptionsRec &options,
                                           const SectionList &gsections)
{
    const double s = options.SwapLeftAndRight == FlagYes ? -1.0 : 1.0;
    const double d = options.IntervalDist;
    SectionList result;
    result.reserve(gsections.size());
    for (int k = 0; k < gsections.size(); ++k) {
        const CrossSection &ground = gsections.at(k);
        const SectionPoints &gpts = ground.sectionPoints();
        SectionPoints points;

        double xmin = 0.0, xmax = 0.0;
        for (const SectionPoint &p : gpts) {
            xmin = std::min(xmin, s * p.offset);
            xmax = std::max(xmax, s * p.offset);
        }
        const double steps = (d > 0.0 && std::isfinite(d)) ? std::floor((xmax - xmin) / d) : -1.0;
        if (steps >= 0.0 && steps < double(maxIntervalStations)) {
            const int n = int(steps) + 1;
            for (int seg = 0; seg + 1 < gpts.size(); ++seg) {
                const QPointF g1 = toPoint(gpts.at(seg)), g2 = toPoint(gpts.at(seg + 1));
                // A station farther than this from the segment's offsets can never
                // be accepted on it; skipping it keeps long sections fast.
                const double lo = std::min(g1.x(), g2.x()) - kStationMargin;
                const double hi = std::max(g1.x(), g2.x()) + kStationMargin;
                for (int i = 0; i < n; ++i) {
                    const double o = stationOffset(s, xmin, i, d);
                    if (!(o >= lo && o <= hi))
                        continue;
                    const auto ip =
                        findIntersectionFrom4Points(g1, g2, QPointF(o, kIntervalTop), QPointF(o, -kIntervalTop));
                    if (ip)
                        points.append(SectionPoint{o, ip->y(), 0.0});
                }
            }
        }
        result.append(CrossSection(k, ground.sectionName(), ground.paperPos(), points));
    }
    return result;
}

CutFillKind classifyCutFill(double area, int surveyType)
{
    if (!(area > 0.0) && !(area < 0.0))
        return CutFillKind::Neither;
    const bool positiveIsCut = surveyType != -1;
    return (area > 0.0) == positiveIsCut ? CutFillKind::Cut : CutFillKind::Fill;
}

} // namespace vg
