// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of a sheet (drawing/cadtables) as the file's LTYPE, LAYER and
// STYLE entries.
#include "drawing/cadtables.h"
#include "dxf/dxfsheet.h"
#include "dxf/dxfwriter.h"

#include <dl_dxf.h>

namespace vg {

// Turns the static linetype, layer and text style definitions into symbol tables on the shared
// writer m_out. Linetypes and layers pass through dxflib's entry writers, while styles are written
// group by group. Each table opens with an entry count and closes with tableEnd(), so the count
// must match the entries written between.
void DxfSheet::writeLinetypes()
{
    const auto &own = dxfLinetypes();
    // Three more than the definitions, for the built-in entries below: with 4 own linetypes the
    // table announces 7.
    m_out->tableLinetypes(int(own.size()) + 3);
    m_dxf->writeLinetype(*m_out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    m_dxf->writeLinetype(*m_out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    m_dxf->writeLinetype(*m_out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    for (const DxfLinetypeDef &lt : own) {
        // A mutable copy, because dxflib takes the pattern as a plain double pointer; it must
        // outlive the writeLinetype call.
        std::vector<double> pattern = lt.elements;
        m_dxf->writeLinetype(*m_out, DL_LinetypeData(lt.name, lt.description, 0, int(pattern.size()), lt.length,
                                                     pattern.data()));
    }
    m_out->tableEnd();
}

void DxfSheet::writeLayers()
{
    const auto &own = dxfLayers();
    // The extra entry is layer "0", written ahead of the sheet's own layers.
    m_out->tableLayers(int(own.size()) + 1);
    m_dxf->writeLayer(*m_out, DL_LayerData("0", 0), DL_Attributes("", 7, DXF_LINEWEIGHT_DEFAULT, "CONTINUOUS", 1.0));
    for (const DxfLayerDef &layer : own)
        m_dxf->writeLayer(*m_out, DL_LayerData(layer.name, 0),
                          DL_Attributes("", layer.color, layer.lineweight, layer.linetype, 1.0));
    m_out->tableEnd();
}

void DxfSheet::writeStyles()
{
    // Written here rather than by dxflib, which would put every font file into
    // the TrueType family slot; shape fonts belong in the font file group.
    const auto &own = dxfTextStyles();
    DxfBufferWriter &dw = *m_out;
    dw.tableStyle(int(own.size()) + 1);
    auto style = [&](const char *name, const char *font, double widthFactor, const char *trueTypeFamily) {
        dw.dxfString(0, "STYLE");
        // Writes group 5 and takes the next handle, so the order of styles decides their handles.
        const unsigned long handle = dw.newHandle();
        dw.dxfHex(330, dxfhandle::StyleTable);
        dw.dxfString(100, "AcDbSymbolTableRecord");
        dw.dxfString(100, "AcDbTextStyleTableRecord");
        dw.dxfString(2, name);
        dw.dxfInt(70, 0);
        dw.dxfReal(40, 0.0); // no fixed height: every text gives its own
        dw.dxfReal(41, widthFactor);
        dw.dxfReal(50, 0.0);
        dw.dxfInt(71, 0);
        dw.dxfReal(42, 2.5);
        dw.dxfString(3, font);
        dw.dxfString(4, "");
        // Extended data closes the entry, and the application name (1001) has to precede its
        // values.
        if (trueTypeFamily) {
            dw.dxfString(1001, "ACAD");
            dw.dxfString(1000, trueTypeFamily);
            dw.dxfInt(1071, 0);
        }
        return handle;
    };
    // Only this style's handle is kept; the handles returned for the others are dropped.
    m_standardStyle = style("Standard", "txt", 1.0, nullptr);
    for (const DxfTextStyleDef &s : own) {
        const QString font = QString::fromLatin1(s.font);
        // The suffix decides in any letter case: "A.SHX" gets no extended data, "a.ttf" is
        // repeated there as group 1000.
        const bool shapeFont = font.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive);
        style(s.name, s.font, s.widthFactor, shapeFont ? nullptr : s.font);
    }
    dw.tableEnd();
}

} // namespace vg
