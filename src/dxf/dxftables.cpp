// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxftables.h"

#include "dxf/dxfsheet.h"
#include "dxf/dxfwriter.h"

#include <dl_dxf.h>

namespace vg {

const std::vector<DxfLinetypeDef> &dxfLinetypes()
{
    static const std::vector<DxfLinetypeDef> list = {
        {"DOT2", "........", 0.125, {0.0, -0.125}},
        {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____", 2.0, {1.25, -0.25, 0.25, -0.25}},
    };
    return list;
}

const std::vector<DxfLayerDef> &dxfLayers()
{
    static const std::vector<DxfLayerDef> list = {
        {"AreaText", 7, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"CenterLine", 1, "CENTER", 50},
        {"DistanceText", 5, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"OffsetElevText", 7, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"GridLine", 8, "DOT2", DXF_LINEWEIGHT_DEFAULT},
        {"GridElevationText", 2, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"GroundLine", 5, "CONTINUOUS", 50},
        {"IntersectionText", 6, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"SectionNameText", 7, "CONTINUOUS", 50},
        {"IntersectionPointText", 7, "CONTINUOUS", 50},
        {"CutFillAreaText", 7, "CONTINUOUS", 50},
        {"Titleblock", 5, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"TypicalLine", 6, "CONTINUOUS", 50},
        {"CutFillArea", 7, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
    };
    return list;
}

const std::vector<DxfTextStyleDef> &dxfTextStyles()
{
    static const std::vector<DxfTextStyleDef> list = {
        {"GridElevStyle", "romans.shx", 0.9},
        {"GroundPointsStyle", "romans.shx", 0.8},
        {"SectionNameStyle", "romans.shx", 1.0},
        {"TitleBlockStyle", "Tahoma", 1.0},
    };
    return list;
}

void DxfSheet::writeLinetypes()
{
    const auto &own = dxfLinetypes();
    m_out->tableLinetypes(int(own.size()) + 3);
    m_dxf->writeLinetype(*m_out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    m_dxf->writeLinetype(*m_out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    m_dxf->writeLinetype(*m_out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    for (const DxfLinetypeDef &lt : own) {
        std::vector<double> pattern = lt.elements;
        m_dxf->writeLinetype(*m_out, DL_LinetypeData(lt.name, lt.description, 0, int(pattern.size()), lt.length,
                                                     pattern.data()));
    }
    m_out->tableEnd();
}

void DxfSheet::writeLayers()
{
    const auto &own = dxfLayers();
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
        if (trueTypeFamily) {
            dw.dxfString(1001, "ACAD");
            dw.dxfString(1000, trueTypeFamily);
            dw.dxfInt(1071, 0);
        }
        return handle;
    };
    m_standardStyle = style("Standard", "txt", 1.0, nullptr);
    for (const DxfTextStyleDef &s : own) {
        const QString font = QString::fromLatin1(s.font);
        const bool shapeFont = font.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive);
        style(s.name, s.font, s.widthFactor, shapeFont ? nullptr : s.font);
    }
    dw.tableEnd();
}

} // namespace vg
