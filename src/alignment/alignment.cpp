// SPDX-License-Identifier: GPL-3.0-or-later
#include "alignment/alignment.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// Two directions closer than this (radians) make no bend.
constexpr double BendTolerance = 1e-9;

// Turns a heading into a vector of length 1, so that directions can be added, compared and scaled
// by a distance.
QPointF unit(double heading)
{
    return QPointF(std::cos(heading), std::sin(heading));
}

double norm(const QPointF &p)
{
    return std::hypot(p.x(), p.y());
}

/// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double GaussNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                  0.9061798459386640};
constexpr double GaussWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                    0.4786286704993665, 0.2369268850561891};

} // namespace

// Both curvatures keep their default of 0. From (0, 0) to (3, 4) the length is 5 and the heading
// atan2(4, 3), about 0.927.
AlignmentElement AlignmentElement::line(const QPointF &start, const QPointF &end)
{
    AlignmentElement e;
    e.kind = Line;
    e.start = start;
    e.heading = std::atan2(end.y() - start.y(), end.x() - start.x());
    e.length = std::hypot(end.x() - start.x(), end.y() - start.y());
    return e;
}

AlignmentElement AlignmentElement::arc(const QPointF &start, double heading, double length, double curvature)
{
    AlignmentElement e;
    e.kind = Arc;
    e.start = start;
    e.heading = heading;
    e.length = length;
    // Both ends get the same value: pointAt() and headingAt() read only the start curvature of an
    // arc, while densified() looks at both.
    e.curvatureStart = curvature;
    e.curvatureEnd = curvature;
    return e;
}

AlignmentElement AlignmentElement::spiral(const QPointF &start, double heading, double length, double curvatureStart,
                                          double curvatureEnd)
{
    AlignmentElement e;
    e.kind = Spiral;
    e.start = start;
    e.heading = heading;
    e.length = length;
    e.curvatureStart = curvatureStart;
    e.curvatureEnd = curvatureEnd;
    return e;
}

double AlignmentElement::curvatureAt(double s) const
{
    // Lines and arcs have one curvature throughout. A spiral without length would divide by zero
    // below, so it answers with its start curvature.
    if (kind != Spiral || length <= 0.0)
        return curvatureStart;
    return curvatureStart + (curvatureEnd - curvatureStart) * s / length;
}

double AlignmentElement::headingAt(double s) const
{
    switch (kind) {
    case Line:
        return heading;
    case Arc:
        return heading + curvatureStart * s;
    case Spiral:
        if (length <= 0.0)
            return heading;
        // The integral of the linear curvature from 0 to s. A spiral going from 0 to 0.01 over 100
        // m has turned 0.01 * 100 * 100 / 200 = 0.5 radians at its end.
        return heading + curvatureStart * s + (curvatureEnd - curvatureStart) * s * s / (2.0 * length);
    }
    return heading;
}

QPointF AlignmentElement::pointAt(double s) const
{
    switch (kind) {
    case Line:
        return start + s * unit(heading);
    case Arc: {
        const double k = curvatureStart;
        // Below this the arc is a line to far better than a micrometre.
        if (std::abs(k * s) < 1e-12)
            return start + s * unit(heading);
        const double h1 = heading + k * s;
        // The closed integral of the unit direction along the arc. With start (0, 0), heading 0, k
        // = 0.01 and s = 100, h1 is 1 and the point is about (84.147, 45.970). The division by k
        // is why nearly straight arcs leave earlier.
        return start + QPointF((std::sin(h1) - std::sin(heading)) / k, (std::cos(heading) - std::cos(h1)) / k);
    }
    case Spiral: {
        // x = integral of cos(heading(u)), y = of sin(heading(u)), in pieces short
        // enough in length and in turning that five Gauss points are exact to
        // far below a millimetre.
        const double turn = std::abs(headingAt(s) - heading) + std::abs(curvatureStart * s)
                            + std::abs(curvatureEnd * s);
        // The curvature terms in turn count bending that cancels out in the net heading, as in a
        // spiral that changes from right to left. For curvature 0 to 0.01 over 100 m and s = 90,
        // turn is 0.405 + 0 + 0.9 = 1.305, so 4.5 + 26.1 rounds up to 31 pieces. The lower bound
        // of 1 keeps s = 0 from dividing by zero.
        const int pieces = std::clamp(int(std::ceil(s / 20.0 + turn / 0.05)), 1, 100000);
        const double h = s / pieces;
        double x = 0.0, y = 0.0;
        for (int p = 0; p < pieces; ++p) {
            const double mid = (p + 0.5) * h;
            for (int g = 0; g < 5; ++g) {
                // Maps the node from [-1, 1] onto this piece, around its middle.
                const double u = mid + 0.5 * h * GaussNodes[g];
                const double a = headingAt(u);
                x += GaussWeights[g] * std::cos(a);
                y += GaussWeights[g] * std::sin(a);
            }
        }
        // The weights add up to 2, the width of [-1, 1]; half the piece length scales them to the
        // piece. All pieces are equally long, so one factor at the end will do.
        return start + QPointF(x * 0.5 * h, y * 0.5 * h);
    }
    }
    return start;
}

// Works on a local alignment and assigns it to out only at the end, so a failure leaves out as it
// was. The error text is written only on failure.
bool Alignment::fromPolyline(const QVector<QPointF> &vertices, Alignment *out, QString *error)
{
    QVector<QPointF> pts;
    for (const QPointF &p : vertices) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            *error = QStringLiteral("the line has a coordinate that is not a number");
            return false;
        }
        // Compared with the last vertex kept, so a run of repeats collapses into one, while a line
        // that comes back to an earlier point later on keeps that vertex.
        if (!pts.isEmpty() && std::hypot(p.x() - pts.last().x(), p.y() - pts.last().y()) < 1e-9)
            continue;
        pts.append(p);
    }
    if (pts.size() < 2) {
        *error = QStringLiteral("the line has fewer than two distinct points");
        return false;
    }
    Alignment a;
    for (int i = 1; i < pts.size(); ++i) {
        const AlignmentElement leg = AlignmentElement::line(pts[i - 1], pts[i]);
        if (!a.m_elements.isEmpty()) {
            // Opposite unit vectors cancel, so a sum near zero means a reversal. A line's heading
            // is the same at both ends, so the previous leg's start heading is also its arriving
            // direction.
            const QPointF sum = unit(a.m_elements.last().heading) + unit(leg.heading);
            if (norm(sum) < 1e-9) {
                *error = QStringLiteral("the line turns straight back on itself at (%1, %2)")
                             .arg(pts[i - 1].x(), 0, 'f', 3)
                             .arg(pts[i - 1].y(), 0, 'f', 3);
                return false;
            }
        }
        a.append(leg);
    }
    // The name already set on out survives the assignment; its start station does not and returns
    // to 0.
    a.m_name = out->m_name;
    *out = a;
    return true;
}

// Keeps m_cumulative in step with m_elements, one end distance per element. A negative length
// counts as 0, so the distances never decrease, which the binary search in elementAt() relies on.
// The element's start is taken as given: the caller makes it meet the previous end.
void Alignment::append(const AlignmentElement &element)
{
    m_elements.append(element);
    m_cumulative.append(length() + std::max(0.0, element.length));
}

// Returns -1 when there are no elements. With legs of 100 and 50 the cumulative distances are 100
// and 150: distance 100 first finds leg 0, then moves on to leg 1 with 0 into it, while 150 stays
// on leg 1 with 50 into it.
int Alignment::elementAt(double distance, double *into) const
{
    if (m_elements.isEmpty()) {
        *into = 0.0;
        return -1;
    }
    distance = std::clamp(distance, 0.0, length());
    // The first element whose end lies at or beyond the distance.
    auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    int i = it == m_cumulative.end() ? m_elements.size() - 1 : int(it - m_cumulative.begin());
    // At a junction the leaving element has it (its start), except at the very end.
    if (i + 1 < m_elements.size() && distance >= m_cumulative[i])
        ++i;
    const double begin = i == 0 ? 0.0 : m_cumulative[i - 1];
    *into = std::clamp(distance - begin, 0.0, m_elements[i].length);
    return i;
}

QPointF Alignment::pointAt(double station) const
{
    double into = 0.0;
    const int i = elementAt(station - m_startStation, &into);
    // An empty alignment gives the origin, so callers that must tell the difference check
    // isEmpty() first.
    return i < 0 ? QPointF() : m_elements[i].pointAt(into);
}

QPointF Alignment::directionAt(double station) const
{
    double into = 0.0;
    const int i = elementAt(station - m_startStation, &into);
    return i < 0 ? QPointF(1.0, 0.0) : unit(m_elements[i].headingAt(into));
}

bool Alignment::isBendAt(double station) const
{
    const double d = station - m_startStation;
    // Grows with the length of the line, as rounding in the summed distances does: 5000 m gives
    // 0.000005 m.
    const double tolerance = 1e-9 * std::max(1.0, length());
    // Looks only at junctions between two elements, so the two ends of the line are never bends.
    for (int i = 0; i + 1 < m_elements.size(); ++i) {
        if (std::abs(d - m_cumulative[i]) <= tolerance) {
            const QPointF in = unit(m_elements[i].headingAt(m_elements[i].length));
            const QPointF out = unit(m_elements[i + 1].heading);
            const double cross = in.x() * out.y() - in.y() * out.x();
            const double dot = in.x() * out.x() + in.y() * out.y();
            // The cross and dot products are the sine and cosine of the turn; atan2 of them stays
            // accurate for tiny angles, where an arc cosine would not.
            return std::abs(std::atan2(cross, dot)) > BendTolerance;
        }
    }
    return false;
}

QPointF Alignment::sectionDirectionAt(double station) const
{
    const double d = station - m_startStation;
    const double tolerance = 1e-9 * std::max(1.0, length());
    for (int i = 0; i + 1 < m_elements.size(); ++i) {
        if (std::abs(d - m_cumulative[i]) <= tolerance) {
            const QPointF in = unit(m_elements[i].headingAt(m_elements[i].length));
            const QPointF out = unit(m_elements[i + 1].heading);
            // The sum of two unit vectors lies along their bisector. Arriving along (1, 0) and
            // leaving along (0, 1) gives (1, 1), which scales to about (0.707, 0.707).
            const QPointF sum = in + out;
            // append() accepts a reversal that fromPolyline() refuses. There the sum has no usable
            // direction, so the leaving one is taken.
            const double n = norm(sum);
            if (n < 1e-9)
                return out;
            return sum / n;
        }
    }
    return directionAt(station);
}

QPointF Alignment::pointAt(double station, double offset) const
{
    const QPointF centre = pointAt(station);
    const QPointF t = sectionDirectionAt(station);
    // To the right of the direction of travel.
    const QPointF right(t.y(), -t.x());
    // Travelling along (1, 0), right is (0, -1): offset 5 at centre (100, 0) gives (100, -5).
    return centre + offset * right;
}

QVector<QPointF> Alignment::densified(double maxError) const
{
    QVector<QPointF> out;
    if (m_elements.isEmpty())
        return out;
    // A zero or negative error would make the piece length zero or the square root invalid.
    maxError = std::max(maxError, 1e-6);
    out.append(m_elements.first().start);
    for (const AlignmentElement &e : m_elements) {
        if (e.kind == AlignmentElement::Line) {
            out.append(e.end());
            continue;
        }
        // Curvature is linear along a spiral, so its largest size is at one of the ends and the
        // piece length holds for the whole element.
        const double k = std::max(std::abs(e.curvatureStart), std::abs(e.curvatureEnd));
        // A chord c of an arc of radius r stands c^2 / (8 r) off it.
        const double piece = k > 0.0 ? std::sqrt(8.0 * maxError / k) : e.length;
        // For radius 100 and an error of 0.001 a piece is about 0.894 m, so 100 m of arc gets 112
        // chords.
        const int n = std::clamp(int(std::ceil(e.length / std::max(piece, 1e-6))), 1, 1000000);
        // Starts at 1 because the element's start is already in the list as the end of the one
        // before.
        for (int p = 1; p <= n; ++p)
            out.append(e.pointAt(e.length * p / n));
    }
    return out;
}

} // namespace vg
