// SPDX-License-Identifier: GPL-3.0-or-later
// One drawing sheet as a DXF file (release AC1015, code page 874): the
// linetypes, layers and text styles of a section sheet, then the marks drawn
// on it in the order they come. One drawing unit is one millimetre of paper.
//
// dxflib writes the tables (linetypes, layers, views, the application id,
// block records) and the blocks; the entities and the objects are written
// here, group by group, on dxflib's writer. The hatch boundary must be one
// polyline path, which dxflib's hatch writer (edges only) cannot give; each
// entity carries exactly the groups the sheet is read back for (its own
// linetype, both text points on the anchor); the objects hold the layouts of
// the sheet's size; and one writer for all of them keeps every string in
// code page 874 and every real in its shortest exact form.
#pragma once

#include "drawing/drawingoutput.h"
#include "drawing/entities.h"

#include <QString>

#include <memory>
#include <string>

class DL_Dxf;

namespace vg {

class DxfBufferWriter;

/// Builds the file in memory; nothing is written to disk here. Section lines
/// become LINE, polylines and the title block's rulings LWPOLYLINE, texts
/// TEXT and areas HATCH, all in the colour of their layer but the title
/// block's texts.
class DxfSheet : public DrawingOutput
{
public:
    /// Starts a drawing for a sheet of the given drawable size in millimetres:
    /// header, tables and blocks are written and the entities section is opened.
    DxfSheet(double paperWidth, double paperHeight);
    ~DxfSheet();
    DxfSheet(const DxfSheet &) = delete;
    DxfSheet &operator=(const DxfSheet &) = delete;

    DrawTarget target() const override { return DrawTarget::Sheet; }
    void line(const LineMark &line) override;
    void polyline(const PolylineMark &polyline) override;
    void text(const TextMark &text) override;
    void hatch(const HatchMark &hatch) override;

    /// drawEntity / drawEntities on this sheet: absent entries, unknown
    /// tags and the screen-only "BigBorder" outline write nothing.
    void addSectionEntity(const DCEntity &entity) { drawEntity(entity, *this); }
    void addSectionEntities(const DCEntityList &entities) { drawEntities(entities, *this); }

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

    double m_paperWidth;
    double m_paperHeight;
    unsigned long m_standardStyle = 0;
    size_t m_handseedPos = 0;
    bool m_finished = false;
    std::unique_ptr<DL_Dxf> m_dxf;
    std::unique_ptr<DxfBufferWriter> m_out;
};

} // namespace vg
