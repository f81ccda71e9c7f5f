// SPDX-License-Identifier: GPL-3.0-or-later
// The generator that turns one ground section, its typical section and the
// section options into the ordered entity list of the plotted section, in
// paper millimetres, for the screen viewer or for the DXF file.
#pragma once

#include "drawing/entities.h"
#include "geometry/utilities.h"
#include "model/datatype.h"
#include "model/settings.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace vg {

/// Builds the entity list of one section. Fill the public fields, then call
/// createDCLinesTexts() once; a second call appends a second copy unless
/// removeGraphicsEntities() is called in between.
class CreateLinesTexts
{
public:
    bool drawdxf = false;                    // true for the DXF file, false for the screen
    int sectionno = 0;                       // 0-based section to draw
    VantrelographSectionOptionsRec dxfinfo;  // drawing options
    PaperSizeRec papersize;                  // sheet width and height, mm
    int numgsections = 0;
    int numtsections = 0;
    SectionList groundsections;
    SectionList typicalsections;
    GroundTypicalIntersections gtintersects;
    SectionList intervalpoints;              // set only when UseIntervalText is -1

    /// Room above the top grid line for the section name (mm).
    static constexpr double vertstagap = 8.0;
    /// Height of the offset row under the grid (mm).
    static constexpr double vertdistgap = 10.0;
    /// Height of the elevation row under the grid (mm).
    static constexpr double vertelevgap = 10.0;
    /// Width of the label column left of the grid (mm).
    static constexpr double hozelevgap = 14.0;

    /// The section's entity list, or nothing when sectionno is not a ground section.
    std::optional<DCEntityList> createDCLinesTexts();
    /// Empties the entity list.
    void removeGraphicsEntities();

    /// The list built so far.
    const DCEntityList &entities() const { return m_entities; }

private:
    /// The section frame on paper.
    struct Frame
    {
        double xc = 0.0;   // centre-line x
        double yt = 0.0;   // top grid line y
        double yb = 0.0;   // bottom grid line y
        double gw = 0.0;   // mm between vertical grid lines
        double gh = 0.0;   // mm between horizontal grid lines
        int left = 0;      // grid intervals left of the centre line
        int right = 0;     // grid intervals right of it
        int rows = 0;      // grid intervals from top to bottom
        double hidx = 1.0; // metres of offset per cm of paper
        double vidx = 1.0; // metres of value per cm of paper
        double s = 1.0;    // -1 when left and right are swapped
        double t = 1.0;    // -1 in a hydrographic survey
        double top = 0.0;  // value of the top grid line

        /// Paper point of a section point.
        QPointF map(double offset, double value) const;
    };

    Frame makeFrame(const CrossSection &ground) const;
    bool tableShown() const;
    QString elevText(double value) const;
    QString distText(double value) const;

    void addSectionBorder(const Frame &f);
    void addPaperBorder();
    void addHorizontalGrid(const Frame &f);
    void addVerticalGrid(const Frame &f);
    void addGroundLine(const Frame &f, const CrossSection &ground);
    void addTypicalLine(const Frame &f);
    void addPointTexts(const Frame &f);
    void addSectionNameTexts(const Frame &f, const CrossSection &ground);
    void addCutFillAreas(const Frame &f);
    void addIntersectionTexts(const Frame &f);

    DCEntityList m_entities;
};

} // namespace vg
