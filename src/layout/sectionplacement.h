// SPDX-License-Identifier: GPL-3.0-or-later
// Placement of the ground sections on the sheet: a grid of rows and columns
// above (or beside) the title block, the fit test of one section in its cell,
// and the paper positions the section tables receive.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"
#include "drawing/acadentities.h"

#include <QPointF>
#include <QString>
#include <QVector>

namespace vg {

/// Free bands around a section's grid on paper (mm).
struct SectionBands
{
    double vertstagap = 8.0;   // above the grid
    double vertdistgap = 10.0; // first band below the grid
    double vertelevgap = 10.0; // second band below the grid
    double hozelevgap = 14.0;  // left of the grid
};

/// Most rows or columns of sections that the layout selectors offer (the most
/// grid spaces are MaxHozGridSpaces and MaxVertGridSpaces).
constexpr int MaxSectionGridCells = 50;

/// The grid and spacing choices of one layout; by default read from the
/// section options (NumSectionRows, NumSectionColumns, NumVertCLLeft,
/// NumVertCLRight, NumHozTopBottom, SelectedTBlock - 2). The layout takes
/// rows and columns as 1 to MaxSectionGridCells and the grid counts as 0 to
/// MaxHozGridSpaces or MaxVertGridSpaces, as the section drawing does.
struct SectionLayoutRequest
{
    double paperwidth = 817.0;
    double paperheight = 570.0;
    int rows = 2;
    int cols = 3;
    int numleft = 5;   // grid spaces left of the centre line
    int numright = 5;  // grid spaces right of it
    int numvert = 5;   // grid spaces from top to bottom
    int titleblock = 1; // template selector index 0..3
    int numsections = 6;

    /// The request the section options and paper size describe.
    static SectionLayoutRequest fromOptions(const VantrelographSectionOptionsRec &sectopts, double paperwidth,
                                            double paperheight, int numsections);
};

/// One computed layout.
struct SectionLayout
{
    int rows = 0;
    int cols = 0;
    /// Grid centres, indexed by column, then row from the top; (0, 0) for a
    /// cell without a section.
    QVector<QVector<QPointF>> centres;
    QVector<QVector<QPointF>> lowerleft;
    QVector<QVector<QPointF>> upperright;

    double titlewidth = 0.0;
    double titleheight = 0.0;
    int titlealignment = 1;
    ACadLineList titlelines;

    double cellwidth = 0.0;
    double cellheight = 0.0;
    double gridwidth = 0.0;  // one section's grid on paper
    double gridheight = 0.0;
    double needwidth = 0.0;  // grid plus its bands
    double needheight = 0.0;
    bool hozoverlap = false;
    bool vertoverlap = false;
    /// The overlap warning, empty when every section fits its cell.
    QString warning;

    double steph = 0.0; // mm between vertical grid lines
    double stepv = 0.0; // mm between horizontal grid lines
    /// Outlines of the placed sections for the preview (grid, frame and bands).
    ACadLineList sectionlines;
};

/// Computes the layout: compiles the title block for the room it needs, sizes
/// the cells, tests the fit and places the grid centres column by column.
/// The title block compiler is given the records and the caption table.
SectionLayout computeSectionLayout(const SectionLayoutRequest &request, const VantrelographSectionOptionsRec &sectopts,
                                   const VantrelographInformationRec &projinfo, const MapDictionary &mapdict,
                                   const SectionBands &bands = SectionBands());

/// The paper positions (centimetres, two decimals) the k-th section receives,
/// visiting the cells column by column and each column from the top; at most
/// rows x cols of them and at most count.
QVector<QPointF> sectionLayoutPositions(int rows, int cols, const QVector<QVector<QPointF>> &centres, int count);

/// The automatic top grid elevation of a section whose highest point (of
/// its ground and typical lines) is at highest: that elevation rounded up to
/// a whole metre.
double automaticTopGridElevation(double highest);

/// Gives the sections their places as the section tables do: x and y of the
/// paper position change, the top grid elevation stays.
void applySectionLayout(SectionList *sections, int rows, int cols, const QVector<QVector<QPointF>> &centres);

} // namespace vg
