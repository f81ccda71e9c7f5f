// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/sheetpipeline.h"

#include "dxf/savetodxf.h"
#include "geometry/openends.h"
#include "layout/sectionplacement.h"
#include "titleblock/settitles.h"

namespace vg {

// Paper size, options, project data and captions come from the ground document; the typical one
// gives only its sections. A drawing problem is recorded but does not stop the computation.
SheetData prepareSheet(const SectionDocument &ground, const SectionDocument &typical)
{
    SheetData sheet;
    sheet.papersize = ground.papersize;
    sheet.sectopts = ground.sectopts;
    // The decimals are settled before the intersections and interval points are computed, since
    // both get these options.
    sheet.sectopts.NumDecimalElev = effectiveDecimals(sheet.sectopts.NumDecimalElev);
    sheet.sectopts.NumDecimalDist = effectiveDecimals(sheet.sectopts.NumDecimalDist);
    sheet.projinfo = ground.projinfo;
    sheet.mapdict = titleBlockMapDictionaryFor(ground.maptexts);
    sheet.gsections = ground.sections;
    sheet.tsections = typical.sections;
    sheet.problem = drawingOptionsProblem(sheet.sectopts, sheet.papersize);
    sheet.gtints = findIntersectionGroundTypical(sheet.sectopts, sheet.gsections, sheet.tsections);
    createSectionCutFillArea(sheet.gtints, sheet.gsections, sheet.tsections);
    // Closing needs the intersections and cut/fill areas of the steps above, so it runs after
    // them.
    if (sheet.sectopts.CloseOpenEnds == FlagYes)
        closeOpenEnds(sheet.gtints, sheet.gsections, sheet.tsections);
    if (sheet.sectopts.UseIntervalText == FlagYes)
        sheet.gintervals = createIntervalOffsetElevations(sheet.sectopts, sheet.gsections);
    return sheet;
}

QString applyLayoutFromOptions(SheetData *sheet)
{
    // The number of ground sections alone sizes the layout, and the same centres then go to all
    // three lists, so sections of equal index stay on one place.
    const SectionLayoutRequest request = SectionLayoutRequest::fromOptions(
        sheet->sectopts, sheet->papersize.Width, sheet->papersize.Height, sheet->gsections.size());
    const SectionLayout placed = computeSectionLayout(request, sheet->sectopts, sheet->projinfo, sheet->mapdict);
    applySectionLayout(&sheet->gsections, placed.rows, placed.cols, placed.centres);
    applySectionLayout(&sheet->tsections, placed.rows, placed.cols, placed.centres);
    // The interval sections stand in for the ground sections, place by place.
    applySectionLayout(&sheet->gintervals, placed.rows, placed.cols, placed.centres);
    return placed.warning;
}

DxfSaveResult writeSheetDxf(const SheetData &sheet, const QString &path)
{
    // Any status but Written becomes a plain false here, so its kind does not reach the DXF
    // result.
    return writeDxfFile(path, [&](const DxfSink &sink) { return drawSheetDxf(sheet, sink) == SheetDrawingStatus::Written; });
}

} // namespace vg
