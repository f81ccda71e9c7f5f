// SPDX-License-Identifier: GPL-3.0-or-later
// A terrain model of triangles (a TIN): the elevation is the plane of the
// triangle a position falls in.
#pragma once

#include "terrain/terrainmodel.h"

#include <array>
#include <memory>

namespace vg {

struct TinPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class TinTerrain : public TerrainModel
{
public:
    /// The TIN of the points and the triangles (three 0-based point indexes
    /// each). Fails with a reason when there is no triangle, an index names
    /// no point, or a coordinate is not a number.
    static std::unique_ptr<TinTerrain> build(QVector<TinPoint> points, const QVector<std::array<int, 3>> &triangles,
                                             QString *error);

    std::optional<double> elevationAt(double x, double y) const override;
    void edgeCrossings(const QPointF &a, const QPointF &b, std::vector<double> *t) const override;
    QRectF extent() const override { return m_extent; }
    QString description() const override;

    int triangleCount() const { return m_triangles.size(); }

private:
    TinTerrain() = default;
    /// The bucket of the index grid a position falls in, clamped to the grid.
    int bucketColumn(double x) const;
    int bucketRow(double y) const;

    QVector<TinPoint> m_points;
    QVector<std::array<int, 3>> m_triangles;
    /// Each edge once, as two point indexes.
    QVector<std::array<int, 2>> m_edges;
    QRectF m_extent;
    /// A regular grid over the extent; each bucket lists the triangles and
    /// the edges whose bounding boxes reach into it.
    int m_bucketColumns = 1;
    int m_bucketRows = 1;
    double m_bucketSize = 1.0;
    QVector<QVector<int>> m_triangleBuckets;
    QVector<QVector<int>> m_edgeBuckets;
    /// Marks of the edges seen during one search.
    mutable QVector<quint32> m_edgeSeen;
    mutable quint32 m_search = 0;
};

} // namespace vg
