// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/tinterrain.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace vg {

namespace {

/// Most buckets of the index grid.
constexpr qint64 MaxBuckets = 4 * 1024 * 1024;

} // namespace

// Checks the input, copies it, collects the distinct edges, then sizes and fills the index grid
// that the two queries read. error must point to a string: it is written on failure and left alone
// on success. A failure part-way drops the unfinished object.
std::unique_ptr<TinTerrain> TinTerrain::build(QVector<TinPoint> points, const QVector<std::array<int, 3>> &triangles,
                                              QString *error)
{
    if (triangles.isEmpty()) {
        *error = QStringLiteral("the surface has no triangles");
        return nullptr;
    }
    // Every point is checked, including points that no triangle uses.
    for (const TinPoint &p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            *error = QStringLiteral("the surface has a point whose coordinates are not numbers");
            return nullptr;
        }
    }
    std::unique_ptr<TinTerrain> t(new TinTerrain);
    t->m_points = std::move(points);
    t->m_triangles = triangles;
    // The extent grows from triangle corners, so a point outside all triangles does not widen it.
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
    std::unordered_set<quint64> edges;
    for (const auto &tri : triangles) {
        for (int k = 0; k < 3; ++k) {
            if (tri[k] < 0 || tri[k] >= t->m_points.size()) {
                *error = QStringLiteral("a triangle names a point the surface does not have");
                return nullptr;
            }
            const TinPoint &p = t->m_points[tri[k]];
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
            // With the smaller index first, an edge shared by two triangles gets one key: 7-3 and
            // 3-7 both become 3 in the high half and 7 in the low half. A triangle that names a
            // point twice yields a == b there, which is no edge.
            const int a = std::min(tri[k], tri[(k + 1) % 3]), b = std::max(tri[k], tri[(k + 1) % 3]);
            if (a != b && edges.insert((quint64(quint32(a)) << 32) | quint32(b)).second)
                t->m_edges.append({a, b});
        }
    }
    t->m_extent = QRectF(xmin, ymin, xmax - xmin, ymax - ymin);

    // About two triangles to a bucket.
    const double area = std::max((xmax - xmin) * (ymax - ymin), 1e-12);
    // For an area of 200 and 100 triangles the side is sqrt(400 / 100) = 2, which gives about 50
    // buckets. The floor of 1e-12 on the area keeps the side above zero when the points lie on one
    // axis-parallel line.
    double size = std::sqrt(2.0 * area / triangles.size());
    if (!(size > 0.0))
        size = 1.0;
    auto gridFor = [&](double s, qint64 *cols, qint64 *rows) {
        *cols = std::max<qint64>(1, qint64(std::ceil((xmax - xmin) / s)));
        *rows = std::max<qint64>(1, qint64(std::ceil((ymax - ymin) / s)));
    };
    qint64 cols = 1, rows = 1;
    gridFor(size, &cols, &rows);
    // The side comes from the area alone, so a long, flat extent can ask for far too many buckets.
    // Each doubling cuts a long row of buckets to about half.
    while (cols * rows > MaxBuckets) {
        size *= 2.0;
        gridFor(size, &cols, &rows);
    }
    t->m_bucketSize = size;
    t->m_bucketColumns = int(cols);
    t->m_bucketRows = int(rows);
    t->m_triangleBuckets.resize(int(cols * rows));
    t->m_edgeBuckets.resize(int(cols * rows));
    // Reads the extent, bucket size and counts through bucketColumn and bucketRow, so those
    // members must be set first. An item goes into each bucket its bounding box touches, even
    // where the shape itself misses it, and can therefore be listed many times.
    auto spread = [&](QVector<QVector<int>> &buckets, int index, double x0, double y0, double x1, double y1) {
        const int c0 = t->bucketColumn(x0), c1 = t->bucketColumn(x1);
        const int r0 = t->bucketRow(y0), r1 = t->bucketRow(y1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                buckets[r * t->m_bucketColumns + c].append(index);
    };
    for (int i = 0; i < t->m_triangles.size(); ++i) {
        const auto &tri = t->m_triangles[i];
        const TinPoint &a = t->m_points[tri[0]], &b = t->m_points[tri[1]], &c = t->m_points[tri[2]];
        spread(t->m_triangleBuckets, i, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
               std::max({a.y, b.y, c.y}));
    }
    for (int i = 0; i < t->m_edges.size(); ++i) {
        const TinPoint &a = t->m_points[t->m_edges[i][0]], &b = t->m_points[t->m_edges[i][1]];
        spread(t->m_edgeBuckets, i, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    // Mark 0 means not seen yet; the first search uses the number 1.
    t->m_edgeSeen.fill(0, t->m_edges.size());
    return t;
}

int TinTerrain::bucketColumn(double x) const
{
    // A position on the far border lands one past the end: 10 units in with a size of 2 gives 5,
    // clamped to 4 when there are five columns. Clamping happens before the conversion, so a
    // distant x cannot overflow the int.
    const double c = std::floor((x - m_extent.left()) / m_bucketSize);
    return int(std::clamp(c, 0.0, double(m_bucketColumns - 1)));
}

int TinTerrain::bucketRow(double y) const
{
    const double r = std::floor((y - m_extent.top()) / m_bucketSize);
    return int(std::clamp(r, 0.0, double(m_bucketRows - 1)));
}

std::optional<double> TinTerrain::elevationAt(double x, double y) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // Tolerates rounding at the border; an extent 5000 wide allows 0.000005.
    const double slack = 1e-9 * std::max({1.0, m_extent.width(), m_extent.height()});
    if (x < m_extent.left() - slack || x > m_extent.right() + slack || y < m_extent.top() - slack
        || y > m_extent.bottom() + slack)
        return std::nullopt;
    // One bucket is enough, since any triangle covering the position has a bounding box that
    // reaches it. Where triangles overlap, the one with the lowest index wins.
    for (int i : m_triangleBuckets[bucketRow(y) * m_bucketColumns + bucketColumn(x)]) {
        const auto &tri = m_triangles[i];
        const TinPoint &a = m_points[tri[0]], &b = m_points[tri[1]], &c = m_points[tri[2]];
        const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (!(std::abs(det) > 0.0))
            continue; // no area, no plane
        // The weights of b and c at the position. For a (0,0), b (10,0), c (0,10) and position
        // (2,3), det is 100, l1 0.2, l2 0.3 and l0 0.5; elevations 10, 20 and 30 then give 18.
        const double l1 = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
        const double l2 = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
        const double l0 = 1.0 - l1 - l2;
        // Keeps a position on a shared edge from being rejected by both neighbours through
        // rounding.
        const double eps = 1e-12;
        if (l0 >= -eps && l1 >= -eps && l2 >= -eps)
            return l0 * a.z + l1 * b.z + l2 * c.z;
    }
    return std::nullopt;
}

// Appends the fractions along a to b at which the segment crosses triangle edges. They come in
// bucket order, not sorted, and a crossing at a shared corner can add a value several times. The
// marks change although the method is const, so calls on one object must not overlap.
void TinTerrain::edgeCrossings(const QPointF &a, const QPointF &b, std::vector<double> *t) const
{
    // A new search number makes all old marks stale without clearing them. When the counter wraps
    // to 0 the marks are cleared, or very old ones could match again.
    if (++m_search == 0) {
        m_edgeSeen.fill(0);
        m_search = 1;
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const QRectF box = QRectF(a, b).normalized();
    if (box.right() < m_extent.left() || box.left() > m_extent.right() || box.bottom() < m_extent.top()
        || box.top() > m_extent.bottom())
        return;
    const int c0 = bucketColumn(box.left()), c1 = bucketColumn(box.right());
    const int r0 = bucketRow(box.top()), r1 = bucketRow(box.bottom());
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            // Only the buckets the segment passes near.
            const double bx0 = m_extent.left() + c * m_bucketSize, by0 = m_extent.top() + r * m_bucketSize;
            const double cx = bx0 + 0.5 * m_bucketSize, cy = by0 + 0.5 * m_bucketSize;
            // Distance from the bucket centre to the line through a and b. A bucket reaches at
            // most 0.71 of its size from its centre, so a limit of one size drops no bucket the
            // line touches.
            const double len = std::hypot(dx, dy);
            if (len > 0.0 && std::abs((cx - a.x()) * dy - (cy - a.y()) * dx) / len > m_bucketSize)
                continue;
            for (int e : m_edgeBuckets[r * m_bucketColumns + c]) {
                if (m_edgeSeen[e] == m_search)
                    continue;
                m_edgeSeen[e] = m_search;
                const TinPoint &p = m_points[m_edges[e][0]], &q = m_points[m_edges[e][1]];
                const double ex = q.x - p.x, ey = q.y - p.y;
                const double den = dx * ey - dy * ex;
                if (!(std::abs(den) > 0.0))
                    continue; // parallel: the surface does not bend across the segment there
                // s is the fraction along the segment, u along the edge. For a (0,0), b (10,0) and
                // an edge from (4,-1) to (4,3), den is 40, s 0.4 and u 0.25.
                const double s = ((p.x - a.x()) * ey - (p.y - a.y()) * ex) / den;
                const double u = ((p.x - a.x()) * dy - (p.y - a.y()) * dx) / den;
                // The segment's own ends are left out, while the edge's ends count with a small
                // tolerance so that a crossing through a corner is not lost.
                if (s > 0.0 && s < 1.0 && u >= -1e-12 && u <= 1.0 + 1e-12)
                    t->push_back(s);
            }
        }
    }
}

QString TinTerrain::description() const
{
    return QStringLiteral("TIN of %1 triangles on %2 points").arg(m_triangles.size()).arg(m_points.size());
}

} // namespace vg
