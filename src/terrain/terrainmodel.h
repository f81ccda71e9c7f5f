// SPDX-License-Identifier: GPL-3.0-or-later
// A terrain model: the ground's elevation at any map position, and the
// edges of its cells or triangles, where the surface may bend.
#pragma once

#include "terrain/gdalsupport.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>
#include <vector>

namespace vg {

/// Elevations on a regular grid over a rectangle of the map, row 0 at the
/// top (largest y); NaN where the terrain gives none. For a plan view.
struct ElevationGrid
{
    int columns = 0;
    int rows = 0;
    QRectF extent;
    QVector<float> values;

    float at(int column, int row) const { return values[row * columns + column]; }
};

/// The one interface the sampling reads a terrain through. Implementations
/// keep read caches and are used from one thread at a time.
class TerrainModel
{
public:
    virtual ~TerrainModel();

    /// The elevation at the map position, or nothing where the terrain has
    /// no value (outside it, or in a gap of its data).
    virtual std::optional<double> elevationAt(double x, double y) const = 0;

    /// Appends the parameters t, 0 < t < 1, at which the segment from a to b
    /// crosses an edge of the terrain's cells or triangles (in no set order).
    virtual void edgeCrossings(const QPointF &a, const QPointF &b, std::vector<double> *t) const = 0;

    /// The rectangle of the map the data covers.
    virtual QRectF extent() const = 0;

    /// The elevations on a grid of at most maxSize cells each way over the extent.
    virtual ElevationGrid overview(int maxSize) const;

    /// Why reading the terrain failed since it was opened (a damaged block);
    /// empty while every read succeeded.
    virtual QString readError() const { return QString(); }

    /// "raster 1200 x 800 cells of 1 m" or "TIN of 420 triangles": what it is, for notes.
    virtual QString description() const = 0;

    const CoordinateSystem &coordinateSystem() const { return m_crs; }
    void setCoordinateSystem(const CoordinateSystem &crs) { m_crs = crs; }

private:
    CoordinateSystem m_crs;
};

} // namespace vg
