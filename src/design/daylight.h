// SPDX-License-Identifier: GPL-3.0-or-later
// One design section: the template hung from the profile's elevation at the
// centre line, and each side carried on at its side slope (down in fill, up
// in cut, through its ditch in cut) to the exact point where it meets the
// ground section: the daylight point.
#pragma once

#include "design/designtemplate.h"
#include "model/datatype.h"

#include <QString>
#include <QStringList>

namespace vg {

/// How one side of a design section ends.
struct DaylightSide
{
    enum Kind {
        /// The template's edge lies below the ground: up at the cut slope.
        Cut,
        /// Above the ground: down at the fill slope.
        Fill,
        /// On the ground: the side ends at the template's edge.
        OnGround,
        /// The ground section does not reach the template's edge (or has no
        /// line): the side ends at the edge.
        NoGround,
    };
    Kind kind = NoGround;
    /// The side slope met the ground; false when it ran to the end of the
    /// ground section instead (and for OnGround and NoGround sides).
    bool daylighted = false;
    /// The last point of the side: the daylight point, or where the side ends.
    SectionPoint end;
};

/// A design section and what the user should know about it.
struct DesignedSection
{
    /// From the left end to the right end, offsets increasing.
    SectionPoints points;
    DaylightSide left;
    DaylightSide right;
    /// One line per side that does not end on the ground, without the
    /// section's name ("the left fill slope does not meet the ground; it ends
    /// at the section's end, offset -20.000").
    QStringList notes;
};

/// Elevation of a ground line at an offset: on the first segment, in the
/// line's order, that spans the offset; nothing where no segment does.
std::optional<double> groundElevationAt(const SectionPoints &ground, double offset);

/// The design section of a template whose centre line lies at
/// centreElevation, over a ground line (in its points' order, any number of
/// points). The template must have passed checkTemplate.
DesignedSection designSection(const DesignTemplate &t, double centreElevation, const SectionPoints &ground);

/// The design's points as a table of that many decimals holds them: every
/// value rounded as its text reads back, and each daylight end carried on
/// along its side slope to the first rounded point beyond the ground, so that
/// the rounded line still crosses the ground where the exact one meets it and
/// the cut and fill areas close as they do for the exact design. An end moves
/// at most ten units of the last decimal.
SectionPoints pointsAtDecimals(const DesignedSection &d, const SectionPoints &ground, int decimals);

} // namespace vg
