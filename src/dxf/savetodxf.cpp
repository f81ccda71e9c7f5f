// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/savetodxf.h"

#include "drawing/createlinetexts.h"
#include "dxf/dxfsheet.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/templates.h"

#include <algorithm>

namespace vg {

std::string SaveToDXF::createDrawing() const
{
    DxfSheet sheet(papersize.Width, papersize.Height);

    // The title block is always written, whatever PlotTBlock says.
    ProcessTBScript titleblock;
    titleblock.paperwidthmm = papersize.Width;
    titleblock.titlewidthmm = papersize.Width;
    titleblock.paperheightmm = papersize.Height;
    titleblock.titleheightmm = papersize.Height;
    titleblock.mapdict = mapdict;
    titleblock.projinfo = projinfo;
    titleblock.sectopts = sectopts;
    if (titleblock.readTitleBlock(findIndexOfTitleBlock(sectopts.SelectedTBlock - 2))) {
        for (const ACadLineEntity &line : titleblock.lineents)
            sheet.addTitleBlockLine(line);
        for (const ACadTextEntity &text : titleblock.textents)
            sheet.addTitleBlockText(text);
    }

    // The counts never reach past the lists they count.
    const int ground = std::clamp(numgsections, 0, int(gsections.size()));
    const int typical = std::clamp(numtsections, 0, int(tsections.size()));
    for (int v = 0; v < gsections.size(); ++v) {
        CreateLinesTexts generator;
        generator.dxfinfo = sectopts;
        generator.groundsections = gsections;
        generator.typicalsections = tsections;
        generator.numgsections = ground;
        generator.numtsections = typical;
        generator.papersize = papersize;
        generator.gtintersects = gtints;
        generator.sectionno = v;
        generator.drawdxf = true;
        if (sectopts.UseIntervalText == FlagYes)
            generator.intervalpoints = gintervals;
        if (const std::optional<DCEntityList> entities = generator.createDCLinesTexts())
            sheet.addSectionEntities(*entities);
    }
    return sheet.finish();
}

DxfSaveResult SaveToDXF::writeDXF(const QString &path)
{
    filename = path;
    return writeDxfFile(path, createDrawing());
}

} // namespace vg
