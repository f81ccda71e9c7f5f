// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/savetodxf.h"

#include "dxf/dxfsheet.h"

#include <algorithm>

namespace vg {

std::string sheetDrawing(const SheetEntities &entities)
{
    DxfSheet dxf(entities.paperwidth, entities.paperheight);
    drawSheet(entities, dxf);
    return dxf.finish();
}

std::string sheetDrawing(const SheetData &sheet, const SectionCounts &counts)
{
    DxfSheet dxf(sheet.papersize.Width, sheet.papersize.Height);
    drawSheet(sheet, dxf, counts);
    return dxf.finish();
}

std::string SaveToDXF::createDrawing() const
{
    return sheetDrawing(sheet, SectionCounts{std::max(numgsections, 0), std::max(numtsections, 0)});
}

DxfSaveResult SaveToDXF::writeDXF(const QString &path)
{
    filename = path;
    return writeDxfFile(path, createDrawing());
}

} // namespace vg
