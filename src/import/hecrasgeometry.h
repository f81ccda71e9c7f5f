// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of HEC-RAS geometry files (.g01 to .g99): the cross sections of
// every river and reach, their points from the station/elevation blocks.
#pragma once

#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// Where the offsets of a HEC-RAS cross section are measured from.
enum class HecRasOrigin {
    Banks,   ///< the midpoint of the main channel's bank stations (the default)
    Left,    ///< the stations as stored: zero where the section's stationing starts
    Thalweg, ///< the lowest point of the section
};

/// "banks", "left", "thalweg"; the names --origin takes.
QString hecRasOriginName(HecRasOrigin origin);
/// The origin a name gives; false for any other text.
bool hecRasOriginFromName(const QString &name, HecRasOrigin *origin);

/// What a geometry file gave: its cross sections in file order, and notes for
/// the user (the units the project declares, structures that were skipped,
/// sections whose origin had to be taken otherwise).
struct HecRasGeometry
{
    QVector<SectionLine> sections;
    QStringList notes;
};

/// Whether a file is a HEC-RAS geometry file: its extension is .g01 to .g99
/// (any case), or its first line begins with "Geom Title=". A file that
/// cannot be read is not one.
bool isHecRasGeometryFile(const QString &filename);
/// Whether a text's first non-blank line begins with "Geom Title=".
bool isHecRasGeometryText(QStringView text);
/// Whether a name ends in .g01 to .g99 (any case).
bool hasHecRasGeometryExtension(const QString &filename);

/// Reads the geometry text of the file filename names. Each cross section
/// (a "Type RM Length L Ch R" node of type 1) becomes a section line named
/// "River Reach RS", with the points of its "#Sta/Elev=" block (fixed fields
/// of 8 characters, as many to a line as the file has) and offsets measured
/// from origin. Bridges, culverts and other structures are skipped and
/// counted in the notes. projectText is the text of the HEC-RAS project file
/// beside it, named projectName (both empty when there is none), which
/// declares the units. Throws WrongFormatXSError for a text that is no
/// geometry file, XSConversionError for a block that is malformed or cut short.
HecRasGeometry readHecRasGeometry(const QString &filename, QStringView text, HecRasOrigin origin,
                                  const QString &projectName = QString(), QStringView projectText = QStringView());

/// Reads the file and the project file beside it (the same name ending in
/// .prj), as readHecRasGeometry does. Also throws XSReadError when the file
/// cannot be read.
HecRasGeometry readHecRasGeometryFile(const QString &filename, HecRasOrigin origin);

/// A short HEC-RAS geometry file, shown as the sample of such files.
QString hecRasGeometryExample();

} // namespace vg
