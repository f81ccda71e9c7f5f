// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/savetodxf.h"

#include "dxf/dxfsheet.h"
#include "sheet/sheetpainter.h"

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

QString sheetLayoutName(int k, int count)
{
    const int width = std::max(2, int(QString::number(std::max(count, 1)).size()));
    return QStringLiteral("Sheet %1").arg(k + 1, width, 10, QLatin1Char('0'));
}

std::string sheetLayoutsDrawing(const QVector<SheetData> &sheets)
{
    std::vector<DxfLayoutSheet> layouts;
    for (int k = 0; k < sheets.size(); ++k) {
        const PaperSizeRec &paper = sheets[k].papersize;
        const QSizeF page = sheetPageSize(paper.Width, paper.Height);
        layouts.push_back(DxfLayoutSheet{sheetLayoutName(k, sheets.size()), paper.Width, paper.Height, page.width(),
                                         page.height(), SheetPageMargin});
    }
    DxfSheet dxf(layouts);
    // The first sheet's entities come last in the file.
    for (int k = 1; k <= sheets.size(); ++k) {
        const int sheet = k % sheets.size();
        dxf.beginLayout(sheet);
        drawSheet(sheets[sheet], dxf);
    }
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
