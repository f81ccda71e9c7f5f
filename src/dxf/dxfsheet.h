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
#include <vector>

class DL_Dxf;

namespace vg {

class DxfBufferWriter;

/// A paper-space layout of a file that holds a sheet in each: its name, the
/// drawable size of its sheet and the page the sheet is plotted on, whose
/// lower-left corner lies margin below and left of the sheet's (mm).
struct DxfLayoutSheet
{
    QString name;
    double width = 0.0;
    double height = 0.0;
    double pagewidth = 0.0;
    double pageheight = 0.0;
    double margin = 0.0;
};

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
    /// Starts a drawing whose model space stays empty and whose paper-space
    /// layouts are the sheets, in tab order, each drawn at its true paper
    /// size after beginLayout(). The first is the layout the file opens on;
    /// as its entities belong in the entities section, after the blocks
    /// that hold the others', it is drawn last: beginLayout(1), ...,
    /// beginLayout(n - 1), then beginLayout(0). At least one layout.
    explicit DxfSheet(const std::vector<DxfLayoutSheet> &layouts);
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

    /// The marks drawn from now on belong to layout k (a file of layouts
    /// only; in the order the constructor gives). Returns false, changing
    /// nothing, out of that order.
    bool beginLayout(int k);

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
    void writeLayoutBlockRecords();
    void writeLayoutBlock(const char *name, int handle, int record, bool paperSpace);
    void writeLayoutBlockEnd(int handle, int record, bool paperSpace);
    void writeLayouts();
    /// Handles of layout k: its block record, block, block end and LAYOUT.
    struct LayoutHandles
    {
        int record;
        int block;
        int blockEnd;
        int layout;
    };
    LayoutHandles layoutHandles(int k) const;
    std::string blockNameOf(int k) const;
    /// The layout beginLayout() takes next.
    int nextLayout() const;

    void beginEntity(const char *type, const QString &layer, const QString &linetype, int color);

    double m_paperWidth;
    double m_paperHeight;
    /// The layouts of a file of layouts; empty for one sheet in model space.
    std::vector<DxfLayoutSheet> m_layouts;
    /// The layout drawn now (-1 before the first), and the first of the
    /// handles reserved for the layouts after the first.
    int m_layout = -1;
    unsigned long m_layoutHandleBase = 0;
    /// Block record the entities belong to, and whether that is paper space.
    int m_owner;
    bool m_paperSpace = false;
    unsigned long m_standardStyle = 0;
    size_t m_handseedPos = 0;
    bool m_finished = false;
    std::unique_ptr<DL_Dxf> m_dxf;
    std::unique_ptr<DxfBufferWriter> m_out;
};

} // namespace vg
