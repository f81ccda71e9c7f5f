// SPDX-License-Identifier: GPL-3.0-or-later
// The export of a whole document as one DXF drawing sheet: paper border,
// title block and every ground section at its paper position.
#pragma once

#include "dxf/dxffile.h"
#include "dxf/dxfwriter.h"
#include "sheet/sheetentities.h"

#include <QString>
#include <QVector>

#include <optional>
#include <string>

namespace vg {

/// The whole DXF file of a composed sheet: tables, the title block, then each
/// section's entities in list order.
std::string sheetDrawing(const SheetEntities &entities);

/// The same, composed from the prepared sheet section by section as the
/// file is written.
std::string sheetDrawing(const SheetData &sheet, const SectionCounts &counts = {});

enum class SheetDrawingStatus {
    Written,
    /// The sink refused bytes (the disk is full); what it took is no file.
    SinkFailed,
    /// The progress callback said stop; the file is not whole.
    Cancelled,
};

/// The DXF file of the prepared sheet, handed to sink in order as it is
/// drawn, byte for byte what sheetDrawing(sheet) gives. The sections are
/// composed and written on all cores, a few at a time: first to count the
/// file's handles (the seed at its head), then to write them; the memory
/// held is that of the sections being worked on, not of the file.
/// Progress: steps of the ground sections, each counted once when it has
/// been composed and measured and once when it has been written, so twice
/// their number in all.
SheetDrawingStatus drawSheetDxf(const SheetData &sheet, const DxfSink &sink, const SheetDrawingHooks &hooks = {});

/// The name of the layout of sheet k (0-based) of count: "Sheet 01" ...,
/// numbered as wide as count needs and at least two digits.
QString sheetLayoutName(int k, int count);

/// One DXF file of the sheets, each a paper-space layout (sheetLayoutName)
/// at its true paper size on its page, model space empty; the file opens on
/// the first. Built in memory, each sheet composed section by section as it
/// is written. Progress: the sheets written of all of them; nothing when it
/// says stop.
std::optional<std::string> sheetLayoutsDrawing(const QVector<SheetData> &sheets,
                                               const ProgressCallback &progress = {});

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

    /// Stores path in filename and writes the sheet there, exactly as given,
    /// streamed to the file as it is drawn. The result carries the message
    /// box that reports success or failure; a failed export leaves whatever
    /// was at path untouched.
    DxfSaveResult writeDXF(const QString &path);
};

} // namespace vg
