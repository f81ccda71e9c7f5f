// SPDX-License-Identifier: GPL-3.0-or-later
// The entities of a drawing sheet, composed from the prepared sheet: the one
// place where a section's entity list is made for a target, the title block
// compiled for the sheet, and the whole sheet drawn on any output.
#pragma once

#include "drawing/drawingoutput.h"
#include "drawing/entities.h"
#include "model/progress.h"
#include "sheet/sheetdata.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vg {

/// The composed sheet, in paper millimetres (origin at the lower-left corner
/// of the drawing area, y up), in drawing order: the title block, then the
/// sections in list order.
struct SheetEntities
{
    double paperwidth = 0.0;
    double paperheight = 0.0;
    /// The title block's lines, then its texts.
    DCEntityList titleblock;
    /// One list per ground section that has one, in list order, made for
    /// the sheet (each begins with the paper border).
    std::vector<DCEntityList> sections;
    /// The name of the ground section of each list, in the same order.
    QStringList sectionnames;
};

/// The entity list of ground section index of the sheet, made for the target:
/// on the screen around its own border, on the sheet at its place inside the
/// paper border. Nothing when index is not one of the sections counted.
std::optional<DCEntityList> composeSectionEntities(const SheetData &sheet, int index, DrawTarget target,
                                                   const SectionCounts &counts = {});

/// The title block chosen by SelectedTBlock (always, whatever PlotTBlock
/// says), compiled for the sheet: its lines, then its texts.
DCEntityList composeTitleBlockEntities(const SheetData &sheet);

/// The title block and each counted ground section's entities in sheet mode.
SheetEntities composeSheetEntities(const SheetData &sheet, const SectionCounts &counts = {});

/// Draws a composed sheet on out: beginSheet, the title block, each section
/// between beginSection and endSection, endSheet.
void drawSheet(const SheetEntities &sheet, DrawingOutput &out);

/// The same, composing each section as it is drawn and dropping it after,
/// so that no more than one section's entities are held at a time.
void drawSheet(const SheetData &sheet, DrawingOutput &out, const SectionCounts &counts = {});

/// What a drawing of a prepared sheet is told and tells as it goes.
struct SheetDrawingHooks
{
    SectionCounts counts;
    /// Called with the entities of each section as it is composed, on any
    /// thread and for several sections at once (each index once).
    std::function<void(int index, const DCEntityList &entities)> measured;
    /// How far the drawing has come, in the steps the drawing function
    /// names; returning false cancels it.
    ProgressCallback progress;
};

/// drawSheet(sheet, out, hooks.counts) with the sections composed on all
/// cores a few ahead of the one being drawn, which is drawn on this thread.
/// Progress: the ground sections drawn of all of them. Returns false when
/// cancelled, the sheet drawn only in part.
bool drawSheetComposedAhead(const SheetData &sheet, DrawingOutput &out, const SheetDrawingHooks &hooks);

/// Composes every counted section of the sheet for the sheet on all cores
/// and hands each to measured (see SheetDrawingHooks), keeping none.
void measureSheetSections(const SheetData &sheet, const SheetDrawingHooks &hooks);

} // namespace vg
