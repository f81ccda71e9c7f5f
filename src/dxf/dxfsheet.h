// SPDX-License-Identifier: GPL-3.0-or-later
// One drawing sheet as a DXF file (release AC1015, code page 874): the
// linetypes, layers and text styles of a section sheet, then the title block
// and section entities in the order they are added. One drawing unit is one
// millimetre of paper.
#pragma once

#include "drawing/entities.h"
#include "titleblock/acadentities.h"

#include <QString>

#include <memory>
#include <string>
#include <utility>

class DL_Dxf;

namespace vg {

class DxfBufferWriter;

/// DXF rotation (degrees, counter-clockwise) of an entity rotated r degrees
/// clockwise on the sheet: r + 180 for 0 < r < 180, r - 180 for 180 < r < 360,
/// 0 for anything else. A text at 270 is written at 90 and reads upward.
double dxfTextRotation(double rotation);

/// DXF horizontal (72) and vertical (73) justification of a combined
/// justification name such as "MIDDLE_RIGHT". Unknown names give 0/0, the
/// DXF default (left, baseline).
std::pair<int, int> dxfJustificationCodes(const QString &hvalign);

/// The combined justification name of a title block text's two codes, e.g.
/// "BOTTOM_LEFT"; unknown vertical codes count as middle, horizontal as left.
QString titleBlockJustification(int hozjust, int vertjust);

/// Builds the file in memory; nothing is written to disk here.
class DxfSheet
{
public:
    /// Starts a drawing for a sheet of the given drawable size in millimetres:
    /// header, tables and blocks are written and the entities section is opened.
    DxfSheet(double paperWidth, double paperHeight);
    ~DxfSheet();
    DxfSheet(const DxfSheet &) = delete;
    DxfSheet &operator=(const DxfSheet &) = delete;

    /// Writes one entry of a section's entity list; absent entries, unknown
    /// tags and the screen-only "BigBorder" outline write nothing.
    void addSectionEntity(const DCEntity &entity);
    void addSectionEntities(const DCEntityList &entities);

    /// A title block line: a two-vertex LWPOLYLINE, colour by layer.
    void addTitleBlockLine(const ACadLineEntity &line);
    /// A title block text in its own colour.
    void addTitleBlockText(const ACadTextEntity &text);

    /// Closes the entities section, writes the objects and returns the whole
    /// file. The sheet cannot take entities afterwards.
    std::string finish();

private:
    void writeHeader();
    void writeTables();
    void writeViewport();
    void writeLinetypes();
    void writeLayers();
    void writeStyles();
    void writeDimStyles();
    void writeBlockRecords();
    void writeBlocks();
    void writeObjects();

    void beginEntity(const char *type, const QString &layer, const QString &linetype, int color);
    void writeLine(const LineDCEntity &line);
    void writePolyline(const QVector<QPointF> &vertexes, const QString &layer, const QString &linetype);
    void writeHatch(const PolygonPathDCEntity &polygon);
    void writeText(const QString &text, const QPointF &anchor, double rotation, const QString &hvalign,
                   const QString &style, double height, double widthFactor, const QString &layer, int color);

    double m_paperWidth;
    double m_paperHeight;
    unsigned long m_standardStyle = 0;
    size_t m_handseedPos = 0;
    bool m_finished = false;
    QString m_lastJustification;
    std::pair<int, int> m_lastJustificationCodes{0, 0};
    std::unique_ptr<DL_Dxf> m_dxf;
    std::unique_ptr<DxfBufferWriter> m_out;
};

} // namespace vg
