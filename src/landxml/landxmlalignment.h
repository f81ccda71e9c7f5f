// SPDX-License-Identifier: GPL-3.0-or-later
// A LandXML Alignment's horizontal geometry (CoordGeom: Line, Curve, Spiral)
// as a centre line.
#pragma once

#include "alignment/alignment.h"

#include <QString>
#include <QStringList>

namespace vg {

/// Reads the first Alignment of the file, or the one whose name is wanted,
/// in easting/northing: lines and circular arcs exactly, clothoid spirals
/// from their start, start direction (towards the PI), length and radii.
/// Its start station is the alignment's staStart. Notes name what the file
/// gives that does not agree (a gap between elements, an arc whose end is
/// off its circle, a spiral that does not reach its End). False, with a
/// one-line reason, when the file is not LandXML, has no such alignment, or
/// an element cannot be read.
bool readLandXmlAlignment(const QString &path, const QString &wanted, Alignment *alignment, QStringList *notes,
                          QString *error);

} // namespace vg
