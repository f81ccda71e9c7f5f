// SPDX-License-Identifier: GPL-3.0-or-later
// What one drawing sheet is drawn from, held once: the prepared sheet that
// the document layer computes and that every output (DXF, PDF, PNG, the
// viewer, the volumes, LandXML) reads.
#pragma once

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

/// How many of a sheet's ground and typical sections are drawn: the counts
/// a document gives, which never reach past the lists. By default all.
struct SectionCounts
{
    int ground = -1; ///< -1: every ground section
    int typical = -1; ///< -1: every typical section

    /// The counts clamped to the lists of the sheet.
    int groundOf(const SheetData &sheet) const;
    int typicalOf(const SheetData &sheet) const;
};

} // namespace vg
