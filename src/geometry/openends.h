// SPDX-License-Identifier: GPL-3.0-or-later
// Design lines that leave an area open: a typical line that meets the ground
// an odd number of times (one end stops short of the ground), or not at all
// where both lines lie. Between consecutive crossings every area is closed;
// beyond the last crossing it is not, and it would count as nothing. Closing
// the open end with a vertical line from the design's end point to the
// ground makes it an area like the others.
#pragma once

#include "geometry/utilities.h"
#include "model/datatype.h"

#include <QPointF>
#include <QVector>

namespace vg {

/// How a section pair leaves an area open.
enum class OpenArea {
    /// Every area between the lines is closed (or there is nothing to close).
    None,
    /// The design meets the ground an odd number of times.
    OddCrossings,
    /// The design does not meet the ground, though both lines lie over a
    /// common stretch of offsets.
    NoCrossing,
};

/// The open area of one pair and the polygons that close it.
struct OpenAreaCheck
{
    OpenArea kind = OpenArea::None;
    /// Distinct crossings: a point found on two segments that share a vertex counts once.
    int crossings = 0;
    /// The ground reaches below (or above) every design end to be closed,
    /// so the polygons below close the area.
    bool closable = false;
    /// The closed areas, each ring with its first vertex repeated, with their
    /// signed areas in the sign rule of the cut and fill areas.
    QVector<QVector<QPointF>> polygons;
    QVector<double> areas;
};

/// Checks one pair: its crossings as found (entry), its ground and its
/// typical section. A pair with fewer than two points on either side has no
/// area to leave open.
OpenAreaCheck checkOpenArea(const GroundTypicalIntersection &entry, const CrossSection &ground,
                            const CrossSection &typical);

/// Adds to every entry whose design leaves an area open the polygons that
/// close it, where the ground reaches below the open ends; the crossings
/// themselves are not changed. Returns the same list.
GroundTypicalIntersections &closeOpenEnds(GroundTypicalIntersections &gtints, const SectionList &gsections,
                                          const SectionList &tsections);

} // namespace vg
