// SPDX-License-Identifier: GPL-3.0-or-later
// The file frame of a sheet: header, viewport, dimension styles, block
// records and blocks, and the closing of the file.
#include "dxf/dxfsheet.h"

#include "dxf/dxfencoding.h"
#include "dxf/dxfwriter.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cstdio>

namespace vg {

DxfSheet::DxfSheet(double paperWidth, double paperHeight)
    : m_paperWidth(paperWidth), m_paperHeight(paperHeight), m_dxf(std::make_unique<DL_Dxf>()),
      m_out(std::make_unique<DxfBufferWriter>()), m_entities(std::make_unique<DxfEntityWriter>(*m_out))
{
    writeHeader();
    writeTables();
    writeBlocks();
    m_out->sectionEntities();
}

DxfSheet::~DxfSheet() = default;

void DxfSheet::writeHeader()
{
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(999, "Vantrelograph");
    dw.sectionHeader();
    dw.dxfString(9, "$ACADVER");
    dw.dxfString(1, "AC1015");
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, DXF_CODEPAGE_NAME);
    dw.dxfString(9, "$INSBASE");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(30, 0.0);
    dw.dxfString(9, "$EXTMIN");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(30, 0.0);
    dw.dxfString(9, "$EXTMAX");
    dw.dxfReal(10, m_paperWidth);
    dw.dxfReal(20, m_paperHeight);
    dw.dxfReal(30, 0.0);
    dw.dxfString(9, "$LIMMIN");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfString(9, "$LIMMAX");
    dw.dxfReal(10, m_paperWidth);
    dw.dxfReal(20, m_paperHeight);
    dw.dxfString(9, "$LTSCALE");
    dw.dxfReal(40, 1.0);
    dw.dxfString(9, "$CLAYER");
    dw.dxfString(8, "0");
    dw.dxfString(9, "$CELTYPE");
    dw.dxfString(6, "BYLAYER");
    dw.dxfString(9, "$TEXTSTYLE");
    dw.dxfString(7, "Standard");
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1); // metric: hatch patterns come from the metric pattern file
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 4); // millimetres
    if (!m_layouts.empty()) {
        // Open on the first sheet's layout: model space is empty.
        dw.dxfString(9, "$TILEMODE");
        dw.dxfInt(70, 0);
    }
    // The handle seed is only known at the end; finish() puts its value here.
    dw.dxfString(9, "$HANDSEED");
    dw.dxfString(5, "");
    m_handseedPos = dw.size() - 1;
    dw.sectionEnd();
}

void DxfSheet::writeTables()
{
    m_out->sectionTables();
    writeViewport();
    writeLinetypes();
    writeLayers();
    writeStyles();
    m_dxf->writeView(*m_out);
    m_dxf->writeUcs(*m_out);
    m_out->tableAppid(1);
    m_dxf->writeAppid(*m_out, "ACAD");
    m_out->tableEnd();
    writeDimStyles();
    writeBlockRecords();
    m_out->sectionEnd();
}

void DxfSheet::writeViewport()
{
    // One active viewport showing the whole sheet with a small margin.
    DxfBufferWriter &dw = *m_out;
    dw.table("VPORT", 1, dxfhandle::VportTable);
    dw.dxfString(0, "VPORT");
    dw.newHandle();
    dw.dxfHex(330, dxfhandle::VportTable);
    dw.dxfString(100, "AcDbSymbolTableRecord");
    dw.dxfString(100, "AcDbViewportTableRecord");
    dw.dxfString(2, "*Active");
    dw.dxfInt(70, 0);
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(11, 1.0);
    dw.dxfReal(21, 1.0);
    dw.dxfReal(12, m_paperWidth / 2.0);
    dw.dxfReal(22, m_paperHeight / 2.0);
    dw.dxfReal(13, 0.0);
    dw.dxfReal(23, 0.0);
    dw.dxfReal(14, 10.0);
    dw.dxfReal(24, 10.0);
    dw.dxfReal(15, 10.0);
    dw.dxfReal(25, 10.0);
    dw.dxfReal(16, 0.0);
    dw.dxfReal(26, 0.0);
    dw.dxfReal(36, 1.0);
    dw.dxfReal(17, 0.0);
    dw.dxfReal(27, 0.0);
    dw.dxfReal(37, 0.0);
    const double aspect = 1.6;
    const double height = std::max({m_paperHeight, m_paperWidth / aspect, 1.0}) * 1.05;
    dw.dxfReal(40, height);
    dw.dxfReal(41, aspect);
    dw.dxfReal(42, 50.0);
    dw.dxfReal(43, 0.0);
    dw.dxfReal(44, 0.0);
    dw.dxfReal(50, 0.0);
    dw.dxfReal(51, 0.0);
    dw.dxfInt(71, 0);
    dw.dxfInt(72, 100);
    dw.dxfInt(73, 1);
    dw.dxfInt(74, 3);
    dw.dxfInt(75, 0);
    dw.dxfInt(76, 0);
    dw.dxfInt(77, 0);
    dw.dxfInt(78, 0);
    dw.dxfInt(281, 0);
    dw.dxfInt(65, 1);
    dw.dxfReal(110, 0.0);
    dw.dxfReal(120, 0.0);
    dw.dxfReal(130, 0.0);
    dw.dxfReal(111, 1.0);
    dw.dxfReal(121, 0.0);
    dw.dxfReal(131, 0.0);
    dw.dxfReal(112, 0.0);
    dw.dxfReal(122, 1.0);
    dw.dxfReal(132, 0.0);
    dw.dxfInt(79, 0);
    dw.dxfReal(146, 0.0);
    dw.tableEnd();
}

void DxfSheet::writeDimStyles()
{
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(0, "TABLE");
    dw.dxfString(2, "DIMSTYLE");
    dw.dxfHex(5, dxfhandle::DimstyleTable);
    dw.dxfString(100, "AcDbSymbolTable");
    dw.dxfInt(70, 1);
    dw.dxfString(100, "AcDbDimStyleTable");
    dw.dxfInt(71, 0);
    dw.dxfString(0, "DIMSTYLE");
    dw.handle(105);
    dw.dxfHex(330, dxfhandle::DimstyleTable);
    dw.dxfString(100, "AcDbSymbolTableRecord");
    dw.dxfString(100, "AcDbDimStyleTableRecord");
    dw.dxfString(2, "Standard");
    dw.dxfInt(70, 0);
    dw.dxfReal(41, 2.5);  // arrow size
    dw.dxfReal(42, 0.625); // extension line offset
    dw.dxfReal(43, 3.75);  // dimension line increment
    dw.dxfReal(44, 1.25);  // extension line extension
    dw.dxfReal(140, 2.5);  // text height
    dw.dxfReal(141, 2.5);  // centre mark size
    dw.dxfReal(147, 0.625); // text gap
    dw.dxfInt(77, 1);
    dw.dxfInt(78, 8);
    dw.dxfInt(271, 2);
    dw.dxfInt(272, 2);
    dw.dxfHex(340, int(m_standardStyle));
    dw.dxfString(0, "ENDTAB");
}

void DxfSheet::writeBlockRecords()
{
    if (!m_layouts.empty()) {
        writeLayoutBlockRecords();
        return;
    }
    // *Model_Space, *Paper_Space and *Paper_Space0 with their layouts.
    m_dxf->writeBlockRecord(*m_out);
    m_out->tableEnd();
}

void DxfSheet::writeBlocks()
{
    m_out->sectionBlocks();
    for (const char *name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        m_dxf->writeBlock(*m_out, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        m_dxf->writeEndBlock(*m_out, name);
    }
    m_out->sectionEnd();
}

void DxfSheet::writeHandleSeed(unsigned long seed)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lX", seed);
    m_out->insert(m_handseedPos, text);
}

bool DxfSheet::streamTo(DxfSink sink, unsigned long entitiesToCome)
{
    // A file of layouts writes its blocks before its first entities: it is
    // built in memory.
    if (m_finished || m_streamed || !m_layouts.empty())
        return false;
    m_streamed = true;
    // The objects take their handles after the entities.
    m_announcedSeed = m_out->getNextHandle() + entitiesToCome + DxfObjectHandles;
    writeHandleSeed(m_announcedSeed);
    return m_out->streamTo(std::move(sink));
}

unsigned long DxfSheet::nextHandle() const
{
    return m_out->getNextHandle();
}

void DxfSheet::appendEntities(const std::string &bytes, unsigned long handles)
{
    if (m_finished)
        return;
    m_out->appendRaw(bytes.data(), bytes.size());
    m_out->setNextHandle(m_out->getNextHandle() + handles);
}

std::string DxfSheet::finish()
{
    if (m_finished)
        return std::string();
    // A file of layouts has every layout's block, and the entities section
    // of the first, even where nothing was drawn on them.
    while (!m_layouts.empty() && m_layout != 0)
        beginLayout(nextLayout());
    m_finished = true;
    m_out->sectionEnd();
    writeObjects();
    m_out->dxfEOF();

    if (m_streamed) {
        m_countMatched = m_out->getNextHandle() == m_announcedSeed;
        return m_out->take();
    }
    writeHandleSeed(m_out->getNextHandle());
    return m_out->take();
}

bool DxfSheet::ok() const
{
    return !m_streamed || (m_out->streamOk() && m_countMatched);
}

} // namespace vg
