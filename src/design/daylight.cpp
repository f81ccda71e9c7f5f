// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/daylight.h"

#include "geometry/utilities.h"
#include "model/numberformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vg {

namespace {

/// A template edge this close to the ground (metres) lies on it.
constexpr double OnGroundTolerance = 1e-9;
/// Crossings this close beyond a segment's end (as a fraction of it) still count.
constexpr double EndTolerance = 1e-12;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

/// A straight piece of a side beyond the template's edge: from start along
/// dir for t from 0 to tmax (infinity for the side slope).
struct Piece
{
    Vec start;
    Vec dir;
    double tmax = 1.0;

    Vec at(double t) const { return {start.x + t * dir.x, start.y + t * dir.y}; }
};

struct Crossing
{
    double t = 0.0;
    Vec point;
    /// The ground segment: from point segment to segment + 1 of the line.
    int segment = 0;
};

/// The first point of the piece on segment a-b, if any.
std::optional<Crossing> crossSegment(const Piece &piece, Vec a, Vec b)
{
    const Vec e = b - a;
    const Vec w = a - piece.start;
    const double denom = cross(piece.dir, e);
    const double scale = std::hypot(piece.dir.x, piece.dir.y) * std::hypot(e.x, e.y);
    if (scale == 0.0)
        return std::nullopt;
    if (std::abs(denom) > 1e-14 * scale) {
        const double t = cross(w, e) / denom;
        const double u = cross(w, piece.dir) / denom;
        if (u < -EndTolerance || u > 1.0 + EndTolerance || t < -EndTolerance
            || (std::isfinite(piece.tmax) && t > piece.tmax * (1.0 + EndTolerance)))
            return std::nullopt;
        // The point on the ground segment itself: on level ground its
        // elevation is the ground's, to the last digit.
        const double uc = std::clamp(u, 0.0, 1.0);
        const Vec p = {a.x + uc * e.x, a.y + uc * e.y};
        return Crossing{std::max(t, 0.0), p};
    }
    // Parallel: a crossing only where the segment lies on the piece's line.
    if (std::abs(cross(w, piece.dir)) > 1e-12 * scale)
        return std::nullopt;
    const double dd = dot(piece.dir, piece.dir);
    const double ta = dot(a - piece.start, piece.dir) / dd;
    const double tb = dot(b - piece.start, piece.dir) / dd;
    const double from = std::max(0.0, std::min(ta, tb));
    const double to = std::min(piece.tmax, std::max(ta, tb));
    if (from > to)
        return std::nullopt;
    return Crossing{from, piece.at(from)};
}

/// The first crossing of the piece with the ground line.
std::optional<Crossing> crossGround(const Piece &piece, const SectionPoints &ground)
{
    std::optional<Crossing> best;
    for (int k = 0; k + 1 < ground.size(); ++k) {
        const Vec a{ground.at(k).offset, ground.at(k).elevation};
        const Vec b{ground.at(k + 1).offset, ground.at(k + 1).elevation};
        std::optional<Crossing> c = crossSegment(piece, a, b);
        if (c && (!best || c->t < best->t)) {
            best = c;
            best->segment = k;
        }
    }
    return best;
}

SectionPoint point(Vec v) { return SectionPoint{v.x, v.y, 0.0}; }

QPointF qpoint(Vec v) { return QPointF(v.x, v.y); }

/// The daylight point as the cut and fill areas will see it. Their crossing
/// search accepts a point only within 1e-13 m of both segments, and a point
/// computed on the ground line lies on it only to the last digit: the last
/// design segment could then end a hair short of its own crossing, and the
/// closed area between the daylight points would never be found. The point
/// is moved outward along its segment by as few units in the last place as
/// make the search find it (far below a micrometre); where none do it stays.
Vec visibleToTheAreas(Vec from, Vec daylight, double s, const SectionPoints &ground, int segment)
{
    const QPointF a(ground.at(segment).offset, ground.at(segment).elevation);
    const QPointF b(ground.at(segment + 1).offset, ground.at(segment + 1).elevation);
    const auto found = [&](Vec end) {
        // The design line runs left to right; the ground segment is the first pair.
        return s > 0.0 ? findIntersectionFrom4Points(a, b, qpoint(from), qpoint(end)).has_value()
                       : findIntersectionFrom4Points(a, b, qpoint(end), qpoint(from)).has_value();
    };
    if (found(daylight))
        return daylight;
    const Vec d = daylight - from;
    for (double step = std::ldexp(1.0, -52); step <= std::ldexp(1.0, -22); step *= 2.0) {
        const Vec end{from.x + d.x * (1.0 + step), from.y + d.y * (1.0 + step)};
        if (found(end))
            return end;
    }
    return daylight;
}

struct SideOutcome
{
    DaylightSide side;
    /// The points from the centre line outwards, the centre itself not included.
    SectionPoints outward;
    QString note;
};

SideOutcome designSide(const TemplateSide &side, double s, const QString &name, const DesignTemplate &t,
                       double centreElevation, const SectionPoints &ground)
{
    SideOutcome out;
    Vec edge{0.0, centreElevation};
    for (const TemplateSegment &g : side.segments) {
        edge.x += s * g.width;
        edge.y += g.width * g.slope / 100.0;
        out.outward.append(point(edge));
    }
    out.side.end = point(edge);

    if (ground.size() < 2) {
        out.side.kind = DaylightSide::NoGround;
        out.note = QStringLiteral("no ground line (fewer than two points): the %1 side ends at the template's edge")
                       .arg(name);
        return out;
    }
    const std::optional<double> groundAtEdge = groundElevationAt(ground, edge.x);
    if (!groundAtEdge) {
        out.side.kind = DaylightSide::NoGround;
        out.note = QStringLiteral("the ground does not reach the %1 edge of the template (offset %2): the side ends "
                                  "there")
                       .arg(name, formatFixed(edge.x, 3));
        return out;
    }
    const double above = edge.y - *groundAtEdge;
    if (std::abs(above) <= OnGroundTolerance) {
        out.side.kind = DaylightSide::OnGround;
        out.side.daylighted = true;
        return out;
    }

    const bool cut = above < 0.0;
    out.side.kind = cut ? DaylightSide::Cut : DaylightSide::Fill;
    QVector<Piece> pieces;
    Vec from = edge;
    if (cut && side.ditch) {
        const Vec bottom{edge.x + s * side.ditch->width, edge.y - side.ditch->depth};
        pieces.append(Piece{from, bottom - from, 1.0});
        from = bottom;
    }
    const double run = cut ? t.cutSlope : t.fillSlope;
    pieces.append(Piece{from, Vec{s * run, cut ? 1.0 : -1.0}, std::numeric_limits<double>::infinity()});

    for (const Piece &piece : pieces) {
        if (const std::optional<Crossing> c = crossGround(piece, ground)) {
            out.side.daylighted = true;
            out.side.end = point(visibleToTheAreas(piece.start, c->point, s, ground, c->segment));
            out.outward.append(out.side.end);
            return out;
        }
        if (std::isfinite(piece.tmax))
            out.outward.append(point(piece.at(piece.tmax)));
    }

    // The slope never meets the ground: it ends where the ground section does.
    out.outward.resize(side.segments.size());
    double reach = ground.first().offset;
    for (const SectionPoint &p : ground)
        reach = s > 0.0 ? std::max(reach, p.offset) : std::min(reach, p.offset);
    for (const Piece &piece : pieces) {
        const double t = (reach - piece.start.x) / piece.dir.x;
        if (!(t > 0.0))
            break;
        if (t <= piece.tmax) {
            out.outward.append(point(piece.at(t)));
            break;
        }
        out.outward.append(point(piece.at(piece.tmax)));
    }
    out.side.end = out.outward.last();
    out.note = QStringLiteral("the %1 %2 slope does not meet the ground: it ends at the section's end, offset %3")
                   .arg(name, cut ? QStringLiteral("cut") : QStringLiteral("fill"), formatFixed(out.side.end.offset, 3));
    return out;
}

} // namespace

namespace {

/// The value the text of a number with that many decimals reads back as.
double rounded(double v, int decimals)
{
    double out = v;
    parseReal(formatFixed(v, decimals), &out);
    return out;
}

SectionPoint roundedPoint(const SectionPoint &p, int decimals)
{
    return SectionPoint{rounded(p.offset, decimals), rounded(p.elevation, decimals), p.third};
}

/// Whether the segment from a to b crosses the ground as the areas' search sees it.
bool crossesGround(const SectionPoint &a, const SectionPoint &b, const SectionPoints &ground)
{
    // Left to right, the ground segment as the first pair, as the search takes them.
    const bool forward = a.offset <= b.offset;
    const QPointF p3 = forward ? QPointF(a.offset, a.elevation) : QPointF(b.offset, b.elevation);
    const QPointF p4 = forward ? QPointF(b.offset, b.elevation) : QPointF(a.offset, a.elevation);
    for (int k = 0; k + 1 < ground.size(); ++k) {
        if (findIntersectionFrom4Points(QPointF(ground.at(k).offset, ground.at(k).elevation),
                                        QPointF(ground.at(k + 1).offset, ground.at(k + 1).elevation), p3, p4))
            return true;
    }
    return false;
}

} // namespace

std::optional<double> groundElevationAt(const SectionPoints &ground, double offset)
{
    for (int k = 0; k + 1 < ground.size(); ++k) {
        const SectionPoint &a = ground.at(k);
        const SectionPoint &b = ground.at(k + 1);
        if (offset < std::min(a.offset, b.offset) || offset > std::max(a.offset, b.offset))
            continue;
        if (a.offset == b.offset)
            return std::max(a.elevation, b.elevation);
        return a.elevation + (b.elevation - a.elevation) * (offset - a.offset) / (b.offset - a.offset);
    }
    return std::nullopt;
}

DesignedSection designSection(const DesignTemplate &t, double centreElevation, const SectionPoints &ground)
{
    const SideOutcome left = designSide(t.left, -1.0, QStringLiteral("left"), t, centreElevation, ground);
    const SideOutcome right = designSide(t.right, 1.0, QStringLiteral("right"), t, centreElevation, ground);
    DesignedSection d;
    d.left = left.side;
    d.right = right.side;
    for (int i = left.outward.size() - 1; i >= 0; --i)
        d.points.append(left.outward.at(i));
    d.points.append(SectionPoint{0.0, centreElevation, 0.0});
    d.points += right.outward;
    for (const QString &note : {left.note, right.note}) {
        if (!note.isEmpty())
            d.notes << note;
    }
    return d;
}

SectionPoints pointsAtDecimals(const DesignedSection &d, const SectionPoints &ground, int decimals)
{
    SectionPoints out;
    out.reserve(d.points.size());
    for (const SectionPoint &p : d.points)
        out.append(roundedPoint(p, decimals));
    if (out.size() < 2)
        return out;
    const double unit = std::pow(10.0, -decimals);
    const auto carryOn = [&](const DaylightSide &side, int end, int inner) {
        if (!side.daylighted || (side.kind != DaylightSide::Cut && side.kind != DaylightSide::Fill))
            return;
        if (crossesGround(out.at(inner), out.at(end), ground))
            return;
        const SectionPoint &from = d.points.at(inner);
        const SectionPoint &to = d.points.at(end);
        const double length = std::hypot(to.offset - from.offset, to.elevation - from.elevation);
        if (!(length > 0.0))
            return;
        const double ux = (to.offset - from.offset) / length;
        const double uy = (to.elevation - from.elevation) / length;
        for (int k = 1; k <= 10; ++k) {
            const SectionPoint further = roundedPoint(
                SectionPoint{to.offset + k * unit * ux, to.elevation + k * unit * uy, to.third}, decimals);
            if (crossesGround(out.at(inner), further, ground)) {
                out[end] = further;
                return;
            }
        }
    };
    carryOn(d.left, 0, 1);
    carryOn(d.right, out.size() - 1, out.size() - 2);
    return out;
}

} // namespace vg
