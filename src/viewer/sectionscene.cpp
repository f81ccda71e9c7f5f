// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/sectionscene.h"

#include "drawing/createlinetexts.h"

#include <algorithm>

namespace vg {

std::unique_ptr<scenePlotXS> makeSectionScene(const SheetSource &sheet, int index, double ratio, bool *drawn)
{
    CreateLinesTexts generator;
    generator.drawdxf = false;
    generator.groundsections = sheet.gsections;
    generator.typicalsections = sheet.tsections;
    generator.numgsections = std::clamp(sheet.numgsections, 0, int(sheet.gsections.size()));
    generator.numtsections = std::clamp(sheet.numtsections, 0, int(sheet.tsections.size()));
    generator.dxfinfo = sheet.sectopts;
    generator.papersize = sheet.papersize;
    generator.gtintersects = sheet.gtints;
    generator.sectionno = index;
    if (sheet.sectopts.UseIntervalText == FlagYes)
        generator.intervalpoints = sheet.gintervals;
    std::optional<DCEntityList> entities = generator.createDCLinesTexts();

    auto scene = std::make_unique<scenePlotXS>(ratio);
    if (entities) {
        scene->addEntities(*entities);
        scene->setSceneRect(scene->itemsBoundingRect());
    }
    if (drawn)
        *drawn = entities.has_value();
    return scene;
}

} // namespace vg
