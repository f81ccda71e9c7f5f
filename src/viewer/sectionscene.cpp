// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/sectionscene.h"


namespace vg {

std::unique_ptr<scenePlotXS> makeSectionScene(const SheetData &sheet, int index, double ratio,
                                              const SectionCounts &counts, bool *drawn)
{
    const std::optional<DCEntityList> entities = composeSectionEntities(sheet, index, DrawTarget::Screen, counts);
    // The scene is made even without an entity list, so the caller gets an object in either case.
    auto scene = std::make_unique<scenePlotXS>(ratio);
    if (entities) {
        scene->addEntities(*entities);
        // Must follow addEntities(), because the bounds are those of the items it adds.
        scene->setSceneRect(scene->itemsBoundingRect());
    }
    if (drawn)
        *drawn = entities.has_value();
    return scene;
}

} // namespace vg
