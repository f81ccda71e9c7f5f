// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/terrainsections.h"

#include "layout/sectionplacement.h"
#include "titleblock/settitles.h"

#include <algorithm>

namespace vg {

// Turns a terrain file and a centre-line file into a laid-out ground document. Control runs in two
// steps: openTerrainInputs loads both files and fits the line to the terrain, then
// sectionsFromTerrain samples along that line and hands a copy of the base document to
// placeGroundSections for paper positions. A failed step leaves its reason in the error field and
// ends the work there. Notes are gathered in the order the steps run.
TerrainInputs openTerrainInputs(const QString &terrainPath, const QString &centrelinePath, const QString &lineName)
{
    TerrainInputs in;
    QString error;
    in.terrain = openTerrain(terrainPath, &error);
    if (!in.terrain) {
        in.failedFile = terrainPath;
        in.error = error;
        return in;
    }
    if (!openCentreLine(centrelinePath, lineName, &in.centreline, &error)) {
        // Dropping the terrain that did open leaves the inputs wholly unusable, so a caller cannot
        // sample with half of them.
        in.terrain.reset();
        in.failedFile = centrelinePath;
        in.error = error;
        return in;
    }
    in.notes += in.centreline.notes;
    if (!bringCentreLineToTerrain(&in.centreline, *in.terrain, &in.notes, &error)) {
        in.terrain.reset();
        in.failedFile = centrelinePath;
        in.error = error;
        return in;
    }
    return in;
}

QStringList placeGroundSections(SectionDocument *ground, int *sheets)
{
    QStringList notes;
    SectionList &sections = ground->sections;
    for (CrossSection &s : sections) {
        PaperPos pos = s.paperPos();
        // A section without a highest elevation keeps the top it already had.
        if (const std::optional<double> top = s.maxElevation())
            pos.top = automaticTopGridElevation(*top);
        s.setPaperPos(pos);
    }
    const VantrelographSectionOptionsRec &o = ground->sectopts;
    SectionLayoutRequest request = SectionLayoutRequest::fromOptions(o, ground->papersize.Width,
                                                                     ground->papersize.Height, 0);
    // Both counts must be at least 1, because their product is a divisor in the sheet count below.
    request.rows = std::clamp(request.rows, 1, MaxSectionGridCells);
    request.cols = std::clamp(request.cols, 1, MaxSectionGridCells);
    const int perSheet = request.rows * request.cols;
    request.numsections = perSheet;
    const SectionLayout layout =
        computeSectionLayout(request, o, ground->projinfo, titleBlockMapDictionaryFor(ground->maptexts));
    const QVector<QPointF> places = sectionLayoutPositions(layout.rows, layout.cols, layout.centres, perSheet);
    if (!layout.warning.isEmpty())
        notes << layout.warning;
    // Places repeat from sheet to sheet: with 6 places, section index 7 takes place 1, the second
    // cell of the second sheet. Without places, x and y stay as they were.
    for (int k = 0; k < sections.size() && !places.isEmpty(); ++k) {
        PaperPos pos = sections[k].paperPos();
        pos.x = places[k % places.size()].x();
        pos.y = places[k % places.size()].y();
        sections[k].setPaperPos(pos);
    }
    // Rounds up: 13 sections at 6 per sheet give (13 + 5) / 6 = 3 sheets. An empty list gives 0,
    // which is raised to 1.
    const int count = std::max(1, int((sections.size() + perSheet - 1) / perSheet));
    if (count > 1)
        notes << QStringLiteral("the %1 sections fill %2 sheets of %3 x %4; each has the place of its cell on its "
                                "own sheet (export them with the sheets paged)")
                     .arg(sections.size())
                     .arg(count)
                     .arg(request.rows)
                     .arg(request.cols);
    if (sheets)
        *sheets = count;
    return notes;
}

TerrainSectionsResult sectionsFromTerrain(const TerrainInputs &inputs, const SamplingOptions &options,
                                          const SectionDocument &base, const ProgressCallback &progress)
{
    TerrainSectionsResult result;
    // Must come first, since the terrain pointer is dereferenced just below.
    if (!inputs.ok()) {
        result.error = inputs.error;
        return result;
    }
    SampledSections sampled = sampleSections(*inputs.terrain, inputs.centreline.alignment, options, progress);
    if (sampled.cancelled) {
        result.cancelled = true;
        return result;
    }
    if (!sampled.error.isEmpty()) {
        result.error = sampled.error;
        return result;
    }
    result.notes = inputs.notes + sampled.notes;
    SectionDocument doc = base;
    doc.kind = DocumentKind::Ground;
    doc.fileName.clear();
    doc.fileFormat = SectionFileFormat::Xml;
    doc.dirty = true;
    doc.sections = sampled.sections;
    // The count is held in two places besides the list itself, and all of them must agree.
    doc.numSection = doc.sections.size();
    doc.sectopts.NumSection = doc.sections.size();
    // Runs last because it reads the sections and options just set in the copy.
    result.notes += placeGroundSections(&doc, &result.sheets);
    result.document = doc;
    return result;
}

} // namespace vg
