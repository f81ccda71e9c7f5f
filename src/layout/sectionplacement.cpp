// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/sectionplacement.h"

#include "drawing/resources.h"
#include "model/numberformat.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/templates.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Turns a grid request into paper millimetres. computeSectionLayout compiles the title block
// first, because the room it takes decides the cell size, then tests the fit and fills in the
// centres, corners and preview lines. applySectionLayout passes the centres through
// sectionLayoutPositions, which converts them to centimetres, and writes them into the sections.
// Both walks go column by column and down each column, and this shared order ties the k-th section
// to its cell.
ACadLineEntity outlineLine(double x1, double y1, double x2, double y2, int color)
{
    ACadLineEntity l;
    l.startinsert = QPointF(x1, y1);
    l.endinsert = QPointF(x2, y2);
    l.entitycolor = color;
    return l;
}

/// Grid, frame and bands of one placed section, as the preview draws them.
void addSectionOutline(ACadLineList &lines, const QPointF &ll, const QPointF &ur, double steph, double stepv,
                       int numh, int numv, const SectionBands &b)
{
    const double x1 = ll.x(), y1 = ll.y(), x2 = ur.x(), y2 = ur.y();
    // Horizontal lines are counted by the vertical spaces, and n spaces need n + 1 lines: 5 spaces
    // give 6 lines, and 0 still gives one.
    for (int h = 0; h <= numv; ++h)
        lines.append(outlineLine(x1, y1 + h * stepv, x2, y1 + h * stepv, acGray));
    for (int v = 0; v <= numh; ++v)
        lines.append(outlineLine(x1 + v * steph, y1, x1 + v * steph, y2, acGray));
    // With the default bands the frame reaches 20 mm below the grid, 14 mm left of it and 8 mm
    // above it.
    const double bottom = y1 - b.vertdistgap - b.vertelevgap;
    const double left = x1 - b.hozelevgap;
    const double top = y2 + b.vertstagap;
    lines.append(outlineLine(x1, bottom, x1, y2, acRed));
    lines.append(outlineLine(left, bottom, left, top, acBlue));
    lines.append(outlineLine(left, top, x2, top, acBlue));
    lines.append(outlineLine(x2, top, x2, bottom, acBlue));
    lines.append(outlineLine(x2, bottom, left, bottom, acBlue));
    for (double y : {y1 - b.vertdistgap, y1, y2})
        lines.append(outlineLine(left, y, x2, y, acRed));
}

} // namespace

// Copies the counts unchecked; computeSectionLayout brings them into range, so a request may hold
// values outside it.
SectionLayoutRequest SectionLayoutRequest::fromOptions(const VantrelographSectionOptionsRec &sectopts,
                                                       double paperwidth, double paperheight, int numsections)
{
    SectionLayoutRequest r;
    r.paperwidth = paperwidth;
    r.paperheight = paperheight;
    r.rows = sectopts.NumSectionRows;
    r.cols = sectopts.NumSectionColumns;
    r.numleft = sectopts.NumVertCLLeft;
    r.numright = sectopts.NumVertCLRight;
    r.numvert = sectopts.NumHozTopBottom;
    // A stored 3 becomes index 1, the request's own default.
    r.titleblock = sectopts.SelectedTBlock - 2;
    r.numsections = numsections;
    return r;
}

SectionLayout computeSectionLayout(const SectionLayoutRequest &request, const VantrelographSectionOptionsRec &sectopts,
                                   const VantrelographInformationRec &projinfo, const MapDictionary &mapdict,
                                   const SectionBands &bands)
{
    SectionLayout out;

    ProcessTBScript titleblock;
    titleblock.paperwidthmm = request.paperwidth;
    titleblock.titlewidthmm = request.paperwidth;
    titleblock.paperheightmm = request.paperheight;
    titleblock.titleheightmm = request.paperheight;
    titleblock.mapdict = mapdict;
    titleblock.projinfo = projinfo;
    titleblock.sectopts = sectopts;
    // Size, alignment and lines are taken over only after a successful read; otherwise the title
    // size stays 0 and the line list stays empty.
    if (titleblock.readTitleBlock(findIndexOfTitleBlock(request.titleblock))) {
        out.titlewidth = titleblock.titlewidthmm;
        out.titleheight = titleblock.titleheightmm;
        out.titlealignment = titleblock.titlealignment;
        out.titlelines = titleblock.lineents;
    } else {
        out.titlealignment = STD_TB_ALIGNNONE; // keep no room for a block that is not there
    }

    // The counts the selectors offer, whatever the options read from a file say;
    // the section drawing takes the grid counts the same way.
    const int cols = std::clamp(request.cols, 1, MaxSectionGridCells);
    const int rows = std::clamp(request.rows, 1, MaxSectionGridCells);
    // The result carries the clamped counts, which match the table sizes below. At least 1 of each
    // also keeps the cell divisions valid.
    out.cols = cols;
    out.rows = rows;
    const int nL = std::clamp(request.numleft, 0, MaxHozGridSpaces);
    const int nR = std::clamp(request.numright, 0, MaxHozGridSpaces);
    const int nV = std::clamp(request.numvert, 0, MaxVertGridSpaces);
    const double sh = sectopts.HozGridSpace, sv = sectopts.VertGridSpace;
    // A scale of 200 gives a factor of 2, so a grid spacing of 5 becomes 5 / 2 * 10 = 25 mm on
    // paper.
    const double kh = sectopts.HozScale / 100.0, kv = sectopts.VertScale / 100.0;

    // A right-hand block narrows the room for all cells, while a bottom or bottom-right block
    // takes its height across the full width. Any other alignment reserves nothing.
    const double tw = out.titlealignment == STD_TB_ALIGNRIGHT ? out.titlewidth : 0.0;
    const double th = (out.titlealignment == STD_TB_ALIGNBOTTOM || out.titlealignment == STD_TB_ALIGNBOTTOMRIGHT)
                          ? out.titleheight
                          : 0.0;

    const double cw = (request.paperwidth - tw) / cols;
    const double ch = (request.paperheight - th) / rows;
    // Ten spaces of 25 mm make a grid 250 mm wide. The 14 mm left band brings the need to 264 mm,
    // which fits a cell of 817 / 3 = 272.3 mm.
    const double gw = (nL + nR) / kh * sh * 10.0;
    const double gh = nV / kv * sv * 10.0;
    out.cellwidth = cw;
    out.cellheight = ch;
    out.gridwidth = gw;
    out.gridheight = gh;
    out.needwidth = gw + bands.hozelevgap;
    out.needheight = gh + bands.vertdistgap + bands.vertelevgap + bands.vertstagap;
    // Equal counts as an overlap: the section must be strictly smaller than its cell.
    out.hozoverlap = !(cw > out.needwidth);
    out.vertoverlap = !(ch > out.needheight);
    // An overlap only sets the warning; the sections are still placed below.
    if (out.hozoverlap && out.vertoverlap)
        out.warning = QStringLiteral("There are overlap in sections on vertical and horizontal direction!");
    else if (out.hozoverlap)
        out.warning = QStringLiteral("There are overlap in sections on horizontal direction!");
    else if (out.vertoverlap)
        out.warning = QStringLiteral("There are overlap in sections on vertical direction!");

    out.steph = sh / kh * 10.0;
    out.stepv = sv / kv * 10.0;

    // All three tables get their full size before the loop, which writes by index and skips the
    // cells beyond the last section.
    out.centres.fill(QVector<QPointF>(rows), cols);
    out.lowerleft = out.centres;
    out.upperright = out.centres;
    int k = 0;
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j, ++k) {
            // With 4 sections in 2 rows and 3 columns, the first two columns fill up and the third
            // stays empty.
            if (k >= request.numsections)
                continue;
            // Paper y grows upwards, so row 0 gets the largest y. The offsets centre the grid
            // together with its bands, not the grid alone. For 2 rows of 285 mm, default bands and
            // no title height, row 0 lies at 142.5 * 3 + 10 - 4 = 433.5 mm.
            const QPointF c(cw / 2.0 * (2 * i + 1) + bands.hozelevgap / 2.0,
                            ch / 2.0 * (2 * (rows - j) - 1) + (bands.vertelevgap + bands.vertdistgap) / 2.0
                                - bands.vertstagap / 2.0 + th);
            out.centres[i][j] = c;
            out.lowerleft[i][j] = c - QPointF(gw / 2.0, gh / 2.0);
            out.upperright[i][j] = c + QPointF(gw / 2.0, gh / 2.0);
            addSectionOutline(out.sectionlines, out.lowerleft[i][j], out.upperright[i][j], out.steph, out.stepv,
                              nL + nR, nV, bands);
        }
    }
    return out;
}

QVector<QPointF> sectionLayoutPositions(int rows, int cols, const QVector<QVector<QPointF>> &centres, int count)
{
    // The tables keep positions as centimetres shown with two decimals.
    auto centimetres = [](double mm) {
        // Going through the text yields the same number that reading the shown text would: 123.456
        // mm becomes "12.35" and then 12.35.
        double v = 0.0;
        parseReal(formatFixed(mm / 10.0, 2), &v);
        return v;
    };
    QVector<QPointF> out;
    // The table sizes bound the loops as well as the counts, so a table smaller than rows and cols
    // is not read past its end. A count above the number of sections laid out would also return
    // the (0, 0) of empty cells.
    for (int i = 0; i < cols && i < centres.size(); ++i) {
        for (int j = 0; j < rows && j < centres[i].size(); ++j) {
            if (out.size() >= count)
                return out;
            out.append(QPointF(centimetres(centres[i][j].x()), centimetres(centres[i][j].y())));
        }
    }
    return out;
}

double automaticTopGridElevation(double highest)
{
    // 12.0 stays 12, 12.01 becomes 13 and -3.4 becomes -3.
    return std::ceil(highest);
}

void applySectionLayout(SectionList *sections, int rows, int cols, const QVector<QVector<QPointF>> &centres)
{
    // The section count caps the list, so each index below exists in sections. Sections beyond the
    // last cell keep their old position.
    const QVector<QPointF> places = sectionLayoutPositions(rows, cols, centres, sections->size());
    for (int k = 0; k < places.size(); ++k) {
        CrossSection &s = (*sections)[k];
        // The whole position is copied first so that top survives when it is written back.
        PaperPos pos = s.paperPos();
        pos.x = places[k].x();
        pos.y = places[k].y();
        s.setPaperPos(pos);
    }
}

} // namespace vg
