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
#include "dxf/dxfwriter.h"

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

/// Handles the objects section takes after the entities (the variables'
/// dictionary and its two entries).
constexpr unsigned long DxfObjectHandles = 3;

/// The marks of a drawing as entities of its entities section, written on a
/// DxfBufferWriter, each with the next handle of that writer: section lines
/// become LINE, polylines and the title block's rulings LWPOLYLINE, texts
/// TEXT and areas HATCH, all in the colour of their layer but the title
/// block's texts. Sections are written this way on writers of their own,
/// on all cores, and their bytes joined in order (DxfSheet::appendEntities).
class DxfEntityWriter : public DrawingOutput
{
public:
    explicit DxfEntityWriter(DxfBufferWriter &out) : m_out(out), m_owner(dxfhandle::ModelSpaceRecord) {}

    DrawTarget target() const override { return DrawTarget::Sheet; }
    void line(const LineMark &line) override;
    void polyline(const PolylineMark &polyline) override;
    void text(const TextMark &text) override;
    void hatch(const HatchMark &hatch) override;

    /// Whether the mark becomes an entity; a polyline of fewer than two
    /// points, or a hatch whose boundary encloses no area, is no entity a
    /// CAD program accepts. Lines and texts always do.
    static bool writes(const PolylineMark &polyline);
    static bool writes(const HatchMark &hatch);

    /// The block record the entities belong to, and whether it is a paper
    /// space; model space unless told.
    void setOwner(int blockRecord, bool paperSpace)
    {
        m_owner = blockRecord;
        m_paperSpace = paperSpace;
    }

private:
    void beginEntity(const char *type, const QString &layer, const QString &linetype, int color);

    DxfBufferWriter &m_out;
    int m_owner;
    bool m_paperSpace = false;
};

/// Counts the entities (and so the handles) a DxfEntityWriter makes of the
/// marks it is given, writing nothing.
class DxfEntityCounter : public DrawingOutput
{
public:
    DrawTarget target() const override { return DrawTarget::Sheet; }
    void line(const LineMark &) override { ++m_count; }
    void polyline(const PolylineMark &polyline) override { m_count += DxfEntityWriter::writes(polyline) ? 1 : 0; }
    void text(const TextMark &) override { ++m_count; }
    void hatch(const HatchMark &hatch) override { m_count += DxfEntityWriter::writes(hatch) ? 1 : 0; }

    unsigned long count() const { return m_count; }

private:
    unsigned long m_count = 0;
};

/// Builds the file in memory, or streams it to a sink once streamTo() is
/// called; nothing is written to disk here. The marks are written as a
/// DxfEntityWriter writes them.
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
    /// beginLayout(n - 1), then beginLayout(0). At least one layout. Built
    /// in memory only.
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

    /// From here on the file goes to sink as it is written, beginning with
    /// what is written already. The handle seed at the head of the file is
    /// only known at its end, so the number of entities still to come (as
    /// DxfEntityCounter counts them) is given here and the seed written for
    /// it; finish() fails when another number came. False once the sink
    /// refused bytes.
    bool streamTo(DxfSink sink, unsigned long entitiesToCome);

    /// The handle the next entity gets.
    unsigned long nextHandle() const;
    /// Appends entities a DxfEntityWriter wrote on another writer whose
    /// handles started at nextHandle(); handles: how many it used.
    void appendEntities(const std::string &bytes, unsigned long handles);

    /// Closes the entities section, writes the objects and returns the whole
    /// file; streamed, hands the rest to the sink and returns nothing (see
    /// ok()). The sheet cannot take entities afterwards.
    std::string finish();

    /// Streamed: every byte reached the sink and the entities were as many
    /// as announced. In memory: always.
    bool ok() const;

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
    /// The handle seed as the header gives it.
    void writeHandleSeed(unsigned long seed);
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

    double m_paperWidth;
    double m_paperHeight;
    /// The layouts of a file of layouts; empty for one sheet in model space.
    std::vector<DxfLayoutSheet> m_layouts;
    /// The layout drawn now (-1 before the first), and the first of the
    /// handles reserved for the layouts after the first.
    int m_layout = -1;
    unsigned long m_layoutHandleBase = 0;
    unsigned long m_standardStyle = 0;
    size_t m_handseedPos = 0;
    bool m_finished = false;
    bool m_streamed = false;
    bool m_countMatched = true;
    unsigned long m_announcedSeed = 0;
    std::unique_ptr<DL_Dxf> m_dxf;
    std::unique_ptr<DxfBufferWriter> m_out;
    std::unique_ptr<DxfEntityWriter> m_entities;
};

} // namespace vg
