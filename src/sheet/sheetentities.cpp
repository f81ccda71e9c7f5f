// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheetentities.h"

#include "drawing/createlinetexts.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/templates.h"

#include <algorithm>

namespace vg {

SheetEntities composeSheetEntities(const SheetSource &source)
{
    SheetEntities sheet;
    sheet.paperwidth = source.papersize.Width;
    sheet.paperheight = source.papersize.Height;

    ProcessTBScript titleblock;
    titleblock.paperwidthmm = source.papersize.Width;
    titleblock.titlewidthmm = source.papersize.Width;
    titleblock.paperheightmm = source.papersize.Height;
    titleblock.titleheightmm = source.papersize.Height;
    titleblock.mapdict = source.mapdict;
    titleblock.projinfo = source.projinfo;
    titleblock.sectopts = source.sectopts;
    if (titleblock.readTitleBlock(findIndexOfTitleBlock(source.sectopts.SelectedTBlock - 2))) {
        sheet.titlelines = titleblock.lineents;
        sheet.titletexts = titleblock.textents;
    }

    const int ground = std::clamp(source.numgsections, 0, int(source.gsections.size()));
    const int typical = std::clamp(source.numtsections, 0, int(source.tsections.size()));
    for (int v = 0; v < source.gsections.size(); ++v) {
        CreateLinesTexts generator;
        generator.dxfinfo = source.sectopts;
        generator.groundsections = source.gsections;
        generator.typicalsections = source.tsections;
        generator.numgsections = ground;
        generator.numtsections = typical;
        generator.papersize = source.papersize;
        generator.gtintersects = source.gtints;
        generator.sectionno = v;
        generator.drawdxf = true;
        if (source.sectopts.UseIntervalText == FlagYes)
            generator.intervalpoints = source.gintervals;
        if (std::optional<DCEntityList> entities = generator.createDCLinesTexts())
            sheet.sections.push_back(std::move(*entities));
    }
    return sheet;
}

} // namespace vg
