// SPDX-License-Identifier: GPL-3.0-or-later
// The export of a whole document as one DXF drawing sheet: paper border,
// title block and every ground section at its paper position.
#pragma once

#include "dxf/dxffile.h"
#include "geometry/utilities.h"
#include "model/datatype.h"
#include "model/settings.h"

#include <QString>

#include <string>

namespace vg {

/// Everything an export is handed, as the main window gathers it: both
/// section lists, the settings records, the caption table and the results
/// computed before an export (intersections with their areas and, when
/// UseIntervalText is -1, the interval points). Set the fields, then call
/// writeDXF().
class SaveToDXF
{
public:
    QString filename;
    PaperSizeRec papersize;
    SectionList gsections;
    SectionList tsections;
    VantrelographSectionOptionsRec sectopts;
    GroundTypicalIntersections gtints;
    SectionList gintervals;
    MapDictionary mapdict;
    VantrelographInformationRec projinfo;
    int numgsections = 0;
    int numtsections = 0;

    /// The whole file: tables, title block lines and texts, then each ground
    /// section's entities in list order.
    std::string createDrawing() const;

    /// Stores path in filename and writes the sheet there, exactly as given.
    /// The result carries the message box that reports success or failure; a
    /// failed export leaves whatever was at path untouched.
    DxfSaveResult writeDXF(const QString &path);
};

} // namespace vg
