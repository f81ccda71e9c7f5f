// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheetentities.h"

#include "drawing/createlinetexts.h"
#include "model/orderedwork.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/templates.h"

#include <algorithm>

namespace vg {

// Builds the entity lists of a prepared sheet and feeds them to a drawing output. Two compose
// functions make the lists of a section and of the title block; the other functions gather these
// lists, draw them one by one, compose them ahead of the drawing or only measure them. Each
// drawing path opens the sheet, draws the title block, then the sections by ascending index, and
// closes the sheet unless it is cancelled. The section counts are passed through to the composing
// step, and a section without a list is skipped.
int SectionCounts::groundOf(const SheetData &sheet) const
{
    const int all = sheet.gsections.size();
    // A negative count means all sections and a larger one is cut to the list: of 5 sections, -1
    // gives 5, 3 gives 3 and 9 gives 5.
    return ground < 0 ? all : std::min(ground, all);
}

int SectionCounts::typicalOf(const SheetData &sheet) const
{
    const int all = sheet.tsections.size();
    return typical < 0 ? all : std::min(typical, all);
}

std::optional<DCEntityList> composeSectionEntities(const SheetData &sheet, int index, DrawTarget target,
                                                   const SectionCounts &counts)
{
    CreateLinesTexts generator;
    generator.drawdxf = target == DrawTarget::Sheet;
    generator.sectionno = index;
    generator.dxfinfo = sheet.sectopts;
    generator.papersize = sheet.papersize;
    generator.numgsections = counts.groundOf(sheet);
    generator.numtsections = counts.typicalOf(sheet);
    // The section lists go over uncut, so the limit lies only in the two counts set above.
    generator.groundsections = sheet.gsections;
    generator.typicalsections = sheet.tsections;
    generator.gtintersects = sheet.gtints;
    if (sheet.sectopts.UseIntervalText == FlagYes)
        generator.intervalpoints = sheet.gintervals;
    return generator.createDCLinesTexts();
}

DCEntityList composeTitleBlockEntities(const SheetData &sheet)
{
    ProcessTBScript titleblock;
    titleblock.paperwidthmm = sheet.papersize.Width;
    titleblock.titlewidthmm = sheet.papersize.Width;
    titleblock.paperheightmm = sheet.papersize.Height;
    titleblock.titleheightmm = sheet.papersize.Height;
    titleblock.mapdict = sheet.mapdict;
    titleblock.projinfo = sheet.projinfo;
    titleblock.sectopts = sheet.sectopts;
    DCEntityList entities;
    // The selection runs two ahead of the number looked up: SelectedTBlock 5 asks for 3. When the
    // reading fails the list stays empty and the sheet is drawn without a title block.
    if (titleblock.readTitleBlock(findIndexOfTitleBlock(sheet.sectopts.SelectedTBlock - 2))) {
        entities.reserve(size_t(titleblock.lineents.size() + titleblock.textents.size()));
        for (const ACadLineEntity &line : titleblock.lineents)
            entities.emplace_back(line);
        for (const ACadTextEntity &text : titleblock.textents)
            entities.emplace_back(text);
    }
    return entities;
}

SheetEntities composeSheetEntities(const SheetData &sheet, const SectionCounts &counts)
{
    SheetEntities entities;
    entities.paperwidth = sheet.papersize.Width;
    entities.paperheight = sheet.papersize.Height;
    entities.titleblock = composeTitleBlockEntities(sheet);
    for (int v = 0; v < sheet.gsections.size(); ++v)
        if (std::optional<DCEntityList> section = composeSectionEntities(sheet, v, DrawTarget::Sheet, counts)) {
            // List and name are added together to keep both containers parallel. Skipped sections
            // leave no gap, so a place here can be lower than the ground section's index.
            entities.sections.push_back(std::move(*section));
            entities.sectionnames << sheet.gsections.at(v).sectionName();
        }
    return entities;
}

void drawSheet(const SheetEntities &sheet, DrawingOutput &out)
{
    out.beginSheet(SheetFrame{sheet.paperwidth, sheet.paperheight});
    drawEntities(sheet.titleblock, out);
    for (size_t v = 0; v < sheet.sections.size(); ++v) {
        out.beginSection(int(v));
        drawEntities(sheet.sections[v], out);
        out.endSection();
    }
    out.endSheet();
}

void drawSheet(const SheetData &sheet, DrawingOutput &out, const SectionCounts &counts)
{
    out.beginSheet(SheetFrame{sheet.papersize.Width, sheet.papersize.Height});
    drawEntities(composeTitleBlockEntities(sheet), out);
    for (int v = 0; v < sheet.gsections.size(); ++v) {
        const std::optional<DCEntityList> section = composeSectionEntities(sheet, v, DrawTarget::Sheet, counts);
        if (!section)
            continue;
        out.beginSection(v);
        drawEntities(*section, out);
        out.endSection();
    }
    out.endSheet();
}

bool drawSheetComposedAhead(const SheetData &sheet, DrawingOutput &out, const SheetDrawingHooks &hooks)
{
    const int count = sheet.gsections.size();
    auto report = [&](qint64 done) { return !hooks.progress || hooks.progress(done, count); };
    // Asked before beginSheet, so that cancelling here leaves the output untouched.
    if (!report(0))
        return false;
    out.beginSheet(SheetFrame{sheet.papersize.Width, sheet.papersize.Height});
    drawEntities(composeTitleBlockEntities(sheet), out);
    const bool drawn = forEachInOrder(
        count, workAhead(),
        [&](int v) {
            // Runs on the worker threads and so must not touch out; measured is called here too,
            // before the section's turn to be drawn.
            std::optional<DCEntityList> section = composeSectionEntities(sheet, v, DrawTarget::Sheet, hooks.counts);
            if (section && hooks.measured)
                hooks.measured(v, *section);
            return section;
        },
        [&](int v, std::optional<DCEntityList> section) {
            if (section) {
                out.beginSection(v);
                drawEntities(*section, out);
                out.endSection();
            }
            // A section without a list still counts as a step: 4 sections report 1 to 4 of 4
            // whatever was drawn.
            return report(v + 1);
        });
    // After a cancel endSheet is not called, and the output keeps its sheet open.
    if (!drawn)
        return false;
    out.endSheet();
    return true;
}

void measureSheetSections(const SheetData &sheet, const SheetDrawingHooks &hooks)
{
    if (!hooks.measured)
        return;
    // The work ends inside the first function, where each list is freed after measuring; the bool
    // it returns is a placeholder, and the second function never stops the run.
    forEachInOrder(
        sheet.gsections.size(), workAhead(),
        [&](int v) {
            if (std::optional<DCEntityList> section = composeSectionEntities(sheet, v, DrawTarget::Sheet, hooks.counts))
                hooks.measured(v, *section);
            return true;
        },
        [](int, bool) { return true; });
}

} // namespace vg
