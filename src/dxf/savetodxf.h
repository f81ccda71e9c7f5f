// SPDX-License-Identifier: GPL-3.0-or-later
// The export of a whole document as one DXF drawing sheet: paper border,
// title block and every ground section at its paper position.
#pragma once

#include "dxf/dxffile.h"
#include "sheet/sheetentities.h"

#include <QString>

#include <string>

namespace vg {

/// The whole DXF file of a composed sheet: tables, title block lines and
/// texts, then each section's entities in list order.
std::string sheetDrawing(const SheetEntities &entities);

/// Everything an export is handed, as the main window gathers it: the
/// sheet's source fields (both section lists, the settings records, the
/// caption table, the intersections with their areas and the interval
/// points) and the file name. Set the fields, then call writeDXF().
class SaveToDXF : public SheetSource
{
public:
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
