// SPDX-License-Identifier: GPL-3.0-or-later
// The one road from two gathered documents to a drawing sheet: intersections,
// cut/fill areas, interval points and the caption table, computed once and
// handed to whatever shows or writes the sheet (DXF export, viewer, layout).
#pragma once

#include "document/sectiondocument.h"
#include "dxf/dxffile.h"
#include "geometry/utilities.h"
#include "model/datatype.h"
#include "model/settings.h"

#include <QString>

namespace vg {

/// Everything one sheet is drawn from, as an export or the viewer receives it.
struct SheetData
{
    PaperSizeRec papersize;
    /// The ground document's options; decimals a legacy file stored as 8224
    /// are taken as 3, as the settings dialog shows them.
    VantrelographSectionOptionsRec sectopts;
    VantrelographInformationRec projinfo;
    /// The title block's caption table: from the document's 27 caption pairs,
    /// or the default captions when it does not hold exactly 27.
    MapDictionary mapdict;
    SectionList gsections;
    SectionList tsections;
    /// Crossings of typical section k with ground section k and their closed
    /// cut/fill areas.
    GroundTypicalIntersections gtints;
    /// The interval offset/elevation points, when sectopts.UseIntervalText is -1.
    SectionList gintervals;
    /// Why the sheet cannot be drawn (a scale, grid spacing or sheet size that
    /// is not a positive number); empty when it can.
    QString problem;

    int numgsections() const { return gsections.size(); }
    int numtsections() const { return tsections.size(); }
};

/// Computes the sheet of a gathered ground document and a typical document.
/// The k-th typical section is the design of the k-th ground section.
SheetData prepareSheet(const SectionDocument &ground, const SectionDocument &typical);

/// Places the sections in the rows and columns the options ask for, as the
/// page layout does, into both lists of the sheet (x and y of the paper
/// positions change, the top grid elevations stay). Returns the layout's
/// overlap warning, empty when every section fits its cell.
QString applyLayoutFromOptions(SheetData *sheet);

/// Writes the sheet as one DXF drawing at path, exactly as given, replacing
/// any file there only when the whole drawing was written.
DxfSaveResult writeSheetDxf(const SheetData &sheet, const QString &path);

} // namespace vg
