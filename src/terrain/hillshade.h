// SPDX-License-Identifier: GPL-3.0-or-later
// A shaded relief picture of a terrain for the plan view.
#pragma once

#include "terrain/terrainmodel.h"

#include <QImage>

namespace vg {

/// The grid lit from the north-west at 45 degrees: grey from dark (facing away)
/// to white (facing the light), tinted by height; transparent where there is no data.
/// Row 0 of the image is the grid's top (largest y).
QImage hillshadeImage(const ElevationGrid &grid);

} // namespace vg
