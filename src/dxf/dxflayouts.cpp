// SPDX-License-Identifier: GPL-3.0-or-later
// A file of layouts: one drawing whose paper-space layouts are the sheets.
// Each layout has its block record (*Paper_Space for the first, the layout
// the file opens on, *Paper_Space0, *Paper_Space1 ... for the others), its
// block, and its LAYOUT object in the layout dictionary, each naming the
// other. The first layout's entities stand in the entities section; the
// others' inside their blocks. Model space stays empty, and no layout has a
// viewport of its own: CAD programs make the one they show a layout in.
#include "dxf/dxfsheet.h"

#include "dxf/dxfwriter.h"

#include <dl_dxf.h>

#include <string>

namespace vg {

DxfSheet::DxfSheet(const std::vector<DxfLayoutSheet> &layouts)
    : m_paperWidth(layouts.empty() ? 0.0 : layouts.front().width),
      m_paperHeight(layouts.empty() ? 0.0 : layouts.front().height), m_layouts(layouts),
      m_dxf(std::make_unique<DL_Dxf>()), m_out(std::make_unique<DxfBufferWriter>()),
      m_entities(std::make_unique<DxfEntityWriter>(*m_out))
{
    if (m_layouts.empty())
        m_layouts.push_back(DxfLayoutSheet{QStringLiteral("Sheet 01")});
    writeHeader();
    writeTables();
    m_out->sectionBlocks();
    writeLayoutBlock("*Model_Space", dxfhandle::ModelSpaceBlock, dxfhandle::ModelSpaceRecord, false);
    writeLayoutBlockEnd(dxfhandle::ModelSpaceBlockEnd, dxfhandle::ModelSpaceRecord, false);
    writeLayoutBlock("*Paper_Space", dxfhandle::PaperSpaceBlock, dxfhandle::PaperSpaceRecord, true);
    writeLayoutBlockEnd(dxfhandle::PaperSpaceBlockEnd, dxfhandle::PaperSpaceRecord, true);
    // The blocks section stays open for the layouts after the first.
}

DxfSheet::LayoutHandles DxfSheet::layoutHandles(int k) const
{
    if (k == 0)
        return {dxfhandle::PaperSpaceRecord, dxfhandle::PaperSpaceBlock, dxfhandle::PaperSpaceBlockEnd,
                dxfhandle::Layout1};
    const int base = int(m_layoutHandleBase) + 4 * (k - 1);
    return {base, base + 1, base + 2, base + 3};
}

std::string DxfSheet::blockNameOf(int k) const
{
    return k == 0 ? std::string("*Paper_Space") : "*Paper_Space" + std::to_string(k - 1);
}

void DxfSheet::writeLayoutBlockRecords()
{
    DxfBufferWriter &dw = *m_out;
    // Handles for the block record, block, block end and layout of every
    // layout after the first.
    m_layoutHandleBase = dw.reserveHandles(4 * (m_layouts.size() - 1));
    dw.table("BLOCK_RECORD", int(m_layouts.size()) + 1, dxfhandle::BlockRecordTable);
    auto record = [&](int handle, const std::string &name, int layout) {
        dw.dxfString(0, "BLOCK_RECORD");
        dw.dxfHex(5, handle);
        dw.dxfHex(330, dxfhandle::BlockRecordTable);
        dw.dxfString(100, "AcDbSymbolTableRecord");
        dw.dxfString(100, "AcDbBlockTableRecord");
        dw.dxfString(2, name);
        dw.dxfHex(340, layout);
    };
    record(dxfhandle::ModelSpaceRecord, "*Model_Space", dxfhandle::ModelLayout);
    for (size_t k = 0; k < m_layouts.size(); ++k) {
        const LayoutHandles h = layoutHandles(int(k));
        record(h.record, blockNameOf(int(k)), h.layout);
    }
    dw.tableEnd();
}

void DxfSheet::writeLayoutBlock(const char *name, int handle, int record, bool paperSpace)
{
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(0, "BLOCK");
    dw.dxfHex(5, handle);
    dw.dxfHex(330, record);
    dw.dxfString(100, "AcDbEntity");
    if (paperSpace)
        dw.dxfInt(67, 1);
    dw.dxfString(8, "0");
    dw.dxfString(100, "AcDbBlockBegin");
    dw.dxfString(2, name);
    dw.dxfInt(70, 0);
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(30, 0.0);
    dw.dxfString(3, name);
    dw.dxfString(1, "");
}

void DxfSheet::writeLayoutBlockEnd(int handle, int record, bool paperSpace)
{
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(0, "ENDBLK");
    dw.dxfHex(5, handle);
    dw.dxfHex(330, record);
    dw.dxfString(100, "AcDbEntity");
    if (paperSpace)
        dw.dxfInt(67, 1);
    dw.dxfString(8, "0");
    dw.dxfString(100, "AcDbBlockEnd");
}

int DxfSheet::nextLayout() const
{
    // 1 .. count - 1, then 0 (which a single layout starts with).
    const int count = int(m_layouts.size());
    if (m_layout < 0)
        return count > 1 ? 1 : 0;
    return m_layout == count - 1 ? 0 : m_layout + 1;
}

bool DxfSheet::beginLayout(int k)
{
    const int count = int(m_layouts.size());
    if (m_finished || k < 0 || k >= count)
        return false;
    if (m_layout == 0 || k != nextLayout())
        return false;
    if (m_layout > 0) {
        const LayoutHandles done = layoutHandles(m_layout);
        writeLayoutBlockEnd(done.blockEnd, done.record, true);
    }
    const LayoutHandles h = layoutHandles(k);
    if (k == 0) {
        m_out->sectionEnd();
        m_out->sectionEntities();
    } else {
        writeLayoutBlock(blockNameOf(k).c_str(), h.block, h.record, true);
    }
    m_layout = k;
    m_entities->setOwner(h.record, true);
    return true;
}

} // namespace vg
