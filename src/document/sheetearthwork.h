// SPDX-License-Identifier: GPL-3.0-or-later
// The earthwork volumes of a prepared sheet, with the notes on its pairs.
#pragma once

#include "sheet/sheetdata.h"
#include "volumes/earthwork.h"

namespace vg {

/// The volumes of the sheet's section pairs (computeEarthwork on its lists,
/// intersections and survey type), with a note for every pair whose areas
/// are doubtful, in station order as the table lists them, and the note on
/// lists of different lengths.
EarthworkReport computeEarthwork(const SheetData &sheet, const EarthworkOptions &options);

} // namespace vg
