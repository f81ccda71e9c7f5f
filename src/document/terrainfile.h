// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the two inputs of terrain sampling: the terrain (a raster GDAL
// reads, or a LandXML Surface) and the centre line (a line of a vector file
// GDAL reads, or a LandXML Alignment), and bringing the centre line into the
// terrain's coordinate system.
#pragma once

#include "alignment/alignment.h"
#include "terrain/terrainmodel.h"

#include <QStringList>

#include <memory>

namespace vg {

/// A LandXML file (by its content) is read as a Surface; anything else as a
/// raster through GDAL. A geographic terrain (degrees) is refused: its
/// offsets and intervals would not be metres. Nothing, with a one-line
/// reason, when it cannot be used.
std::unique_ptr<TerrainModel> openTerrain(const QString &path, QString *error);

/// A centre line as read, with what it came from.
struct CentreLineInput
{
    Alignment alignment;
    CoordinateSystem crs;
    /// "feature 3 of layer roads", "alignment \"Main\"".
    QString source;
    QStringList notes;
};

/// A LandXML file (by its content) is read as an Alignment; anything else
/// through GDAL's vector drivers: the first line feature (layers in order),
/// or with a name, the layer of that name or the line whose name field is
/// it. A CSV file of points (x and y columns) is the line through them in
/// order. False, with a one-line reason, when there is no such line.
bool openCentreLine(const QString &path, const QString &name, CentreLineInput *line, QString *error);

/// Brings the centre line into the terrain's coordinate system: when both
/// name one and they differ, its points are carried over by GDAL (arcs and
/// spirals as chords within a millimetre first); the notes say so, and say
/// when either names none. False, with the reason, when it cannot be carried.
bool bringCentreLineToTerrain(CentreLineInput *line, const TerrainModel &terrain, QStringList *notes, QString *error);

} // namespace vg
