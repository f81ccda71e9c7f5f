// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrainmodel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vg {

// Gives terrain models a plan-view grid built only on their own extent() and elevationAt();
// RasterTerrain falls back on it for rasters that are not north-up.
TerrainModel::~TerrainModel() = default;

ElevationGrid TerrainModel::overview(int maxSize) const
{
    ElevationGrid grid;
    const QRectF box = extent();
    if (!(box.width() > 0.0) || !(box.height() > 0.0) || maxSize < 1)
        return grid;
    const double cell = std::max(box.width(), box.height()) / maxSize;
    // The longer side gets maxSize cells: 300 x 100 with maxSize 100 gives cells of 3, so 100 x
    // 34. The clamp catches a quotient rounded just above maxSize.
    grid.columns = std::clamp(int(std::ceil(box.width() / cell)), 1, maxSize);
    grid.rows = std::clamp(int(std::ceil(box.height() / cell)), 1, maxSize);
    grid.extent = box;
    grid.values.resize(grid.columns * grid.rows);
    const double dx = box.width() / grid.columns, dy = box.height() / grid.rows;
    for (int r = 0; r < grid.rows; ++r) {
        // In a map rectangle bottom() is the largest y, so row 0 is the northern one; the 0.5
        // samples at cell middles.
        const double y = box.bottom() - (r + 0.5) * dy;
        for (int c = 0; c < grid.columns; ++c) {
            const std::optional<double> z = elevationAt(box.left() + (c + 0.5) * dx, y);
            grid.values[r * grid.columns + c] = z ? float(*z) : std::numeric_limits<float>::quiet_NaN();
        }
    }
    return grid;
}

} // namespace vg
