// SPDX-License-Identifier: GPL-3.0-or-later
// The export of a whole document as one DXF drawing sheet: paper border,
// title block and every ground section at its paper position.
#pragma once

#include "dxf/dxffile.h"
#include "sheet/sheetentities.h"

#include <QString>

#include <string>

namespace vg {

/// The whole DXF file of a composed sheet: tables, the title block, then each
/// section's entities in list order.
std::string sheetDrawing(const SheetEntities &entities);

/// The same, composed from the prepared sheet section by section as the
/// file is written.
std::string sheetDrawing(const SheetData &sheet, const SectionCounts &counts = {});

/// An export as the main window hands it over: the prepared sheet, the
/// counts of ground and typical sections the document gives (never more
/// than the lists hold) and the file name. Set the fields, then call
/// writeDXF().
class SaveToDXF
{
public:
    SheetData sheet;
    int numgsections = 0;
    int numtsections = 0;
    QString filename;

    /// The whole file: tables, title block lines and texts, then each ground
    /// section's entities in list order.
    std::string createDrawing() const;

    /// Stores path in filename and writes the sheet there, exactly as given.
    /// The result carries the message box that reports success or failure; a
    /// failed export leaves whatever was at path untouched.
    DxfSaveResult writeDXF(const QString &path);
};

} // namespace vg
