// SPDX-License-Identifier: GPL-3.0-or-later
// The one road from two gathered documents to a drawing sheet: intersections,
// cut/fill areas, interval points and the caption table, computed once and
// handed to whatever shows or writes the sheet (DXF export, viewer, layout).
#pragma once

#include "document/sectiondocument.h"
#include "dxf/dxffile.h"
#include "sheet/sheetdata.h"

#include <QString>

namespace vg {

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
