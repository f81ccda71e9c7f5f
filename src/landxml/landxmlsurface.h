// SPDX-License-Identifier: GPL-3.0-or-later
// The triangles of a LandXML Surface (its Definition's Pnts and Faces) as a
// terrain model.
#pragma once

#include "landxml/landxmltree.h"
#include "terrain/tinterrain.h"

#include <QString>

#include <memory>

namespace vg {

/// Reads the first Surface of the file, or the one whose name is wanted, as
/// a TIN in easting/northing. Faces marked invisible (i="1") are left out.
/// Nothing, with a one-line reason, when the file is not LandXML, has no
/// such surface, or a point or face cannot be read.
std::unique_ptr<TinTerrain> readLandXmlSurface(const QString &path, const QString &wanted, QString *name,
                                               QString *error);

/// The coordinate system a LandXML file names (its CoordinateSystem's
/// epsgCode or ogcWktCode); none when it names none.
CoordinateSystem landXmlCoordinateSystem(const QString &path);

} // namespace vg
