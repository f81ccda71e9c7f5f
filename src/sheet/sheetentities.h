// SPDX-License-Identifier: GPL-3.0-or-later
// The entities of one drawing sheet: the title block's lines and texts and
// every ground section's entity list at its paper position. The DXF writer
// and the sheet painter both render exactly these lists.
#pragma once

#include "drawing/entities.h"
#include "geometry/utilities.h"
#include "model/datatype.h"
#include "model/settings.h"
#include "titleblock/acadentities.h"

#include <vector>

namespace vg {

/// What one sheet is drawn from: both section lists and their counts, the
/// settings records, the caption table and the results computed before an
/// export (intersections with their areas and, when UseIntervalText is -1,
/// the interval points).
struct SheetSource
{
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
};

/// The composed sheet, in paper millimetres (origin at the lower-left corner
/// of the drawing area, y up), in drawing order: title block lines, title
/// block texts, then the sections in list order.
struct SheetEntities
{
    double paperwidth = 0.0;
    double paperheight = 0.0;
    ACadLineList titlelines;
    ACadTextList titletexts;
    /// One list per ground section that has one, in list order, made for
    /// the sheet (each begins with the paper border).
    std::vector<DCEntityList> sections;
};

/// Compiles the title block chosen by SelectedTBlock (always, whatever
/// PlotTBlock says) and generates each ground section's entities in sheet
/// mode. The counts never reach past the lists they count.
SheetEntities composeSheetEntities(const SheetSource &source);

} // namespace vg
