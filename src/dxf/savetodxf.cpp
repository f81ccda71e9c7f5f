// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/savetodxf.h"

#include "dxf/dxfsheet.h"

namespace vg {

std::string sheetDrawing(const SheetEntities &entities)
{
    DxfSheet sheet(entities.paperwidth, entities.paperheight);
    for (const ACadLineEntity &line : entities.titlelines)
        sheet.addTitleBlockLine(line);
    for (const ACadTextEntity &text : entities.titletexts)
        sheet.addTitleBlockText(text);
    for (const DCEntityList &section : entities.sections)
        sheet.addSectionEntities(section);
    return sheet.finish();
}

std::string SaveToDXF::createDrawing() const
{
    return sheetDrawing(composeSheetEntities(*this));
}

DxfSaveResult SaveToDXF::writeDXF(const QString &path)
{
    filename = path;
    return writeDxfFile(path, createDrawing());
}

} // namespace vg
