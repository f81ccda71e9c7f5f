// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/hillshade.h"

#include <algorithm>
#include <cmath>

namespace vg {

// Turns an ElevationGrid into an opaque shaded picture, one pixel per cell, with transparent
// pixels left where a cell is NaN. A first pass finds the lowest and highest value for the tint; a
// second takes each cell's slope from its four neighbours and mixes shade and tint into a colour.
// A grid whose value count does not match its size gives a null image.
QImage hillshadeImage(const ElevationGrid &grid)
{
    if (grid.columns < 1 || grid.rows < 1 || grid.values.size() != grid.columns * grid.rows)
        return QImage();
    QImage image(grid.columns, grid.rows, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const double dx = grid.extent.width() / grid.columns;
    const double dy = grid.extent.height() / grid.rows;
    float lo = HUGE_VALF, hi = -HUGE_VALF;
    for (float v : grid.values) {
        if (!std::isnan(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // With every cell NaN, lo stays at plus infinity and hi at minus infinity, so lo > hi. The
    // picture then stays wholly transparent.
    if (!(dx > 0.0) || !(dy > 0.0) || lo > hi)
        return image;
    const double pi = std::acos(-1.0);
    const double zenith = (90.0 - 45.0) * pi / 180.0;
    const double azimuth = (360.0 - 315.0 + 90.0) * pi / 180.0;
    // A NaN neighbour is replaced by the centre cell's own height, so one gap does not spread NaN
    // into the cells around it.
    auto value = [&](int c, int r, float fallback) {
        c = std::clamp(c, 0, grid.columns - 1);
        r = std::clamp(r, 0, grid.rows - 1);
        const float v = grid.at(c, r);
        return std::isnan(v) ? fallback : v;
    };
    for (int r = 0; r < grid.rows; ++r) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(r));
        for (int c = 0; c < grid.columns; ++c) {
            const float z = grid.at(c, r);
            if (std::isnan(z))
                continue;
            // Slopes by central differences; x grows with the column, y falls with the row.
            const double dzdx = (value(c + 1, r, z) - value(c - 1, r, z)) / (2.0 * dx);
            const double dzdy = (value(c, r - 1, z) - value(c, r + 1, z)) / (2.0 * dy);
            const double slope = std::atan(std::hypot(dzdx, dzdy));
            const double aspect = std::atan2(dzdy, -dzdx);
            double shade = std::cos(zenith) * std::cos(slope)
                           + std::sin(zenith) * std::sin(slope) * std::cos(azimuth - aspect);
            shade = std::clamp(shade, 0.0, 1.0);
            // Level terrain has hi equal to lo; the middle tint avoids dividing by zero.
            const double h = hi > lo ? (z - lo) / (hi - lo) : 0.5;
            // Low ground greenish, high ground brownish, both shaded.
            const double red = 0.55 + 0.35 * h, green = 0.70 - 0.10 * h, blue = 0.45 - 0.15 * h;
            const double light = 0.25 + 0.75 * shade;
            line[c] = qRgb(int(255 * std::clamp(red * light + 0.15 * shade, 0.0, 1.0)),
                           int(255 * std::clamp(green * light + 0.15 * shade, 0.0, 1.0)),
                           int(255 * std::clamp(blue * light + 0.15 * shade, 0.0, 1.0)));
        }
    }
    return image;
}

} // namespace vg
