// SPDX-License-Identifier: GPL-3.0-or-later
// The screen scene of one section of a sheet, as the viewer shows it and as
// every preview of a section shows it.
#pragma once

#include "sheet/sheetentities.h"
#include "viewer/sceneplotxs.h"

#include <memory>

namespace vg {

/// The scene of ground section index of the sheet: the entity list the
/// drawing generator makes for the screen, as graphics items, with the items'
/// bounds as the scene rectangle. A scene without items when the sheet has no
/// such ground section; drawn tells which.
std::unique_ptr<scenePlotXS> makeSectionScene(const SheetData &sheet, int index, double ratio,
                                              const SectionCounts &counts = {}, bool *drawn = nullptr);

} // namespace vg
