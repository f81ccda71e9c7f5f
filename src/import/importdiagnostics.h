// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of imported sections that point at survey or export faults.
#pragma once

#include "model/datatype.h"

#include <QStringList>
#include <QVector>

namespace vg {

/// One line for each doubtful place in the sections, in order, each naming
/// its section and point (counted from 1):
/// - a point with the offset and elevation of the point before it (a
///   duplicate offset);
/// - a point whose offset is less than the one before (offsets going back);
/// - a point at the offset of the one before but at another elevation (a
///   vertical step);
/// - an isolated spike: a point above (or below) both its neighbours, steeper
///   than 1:1 on both sides, by more than half the elevation range of the
///   section's other points;
/// - a section with fewer than two points.
QStringList importDiagnostics(const QVector<SectionLine> &sections);

} // namespace vg
