// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of a sheet: LINE, LWPOLYLINE, TEXT and HATCH.
#include "drawing/cadtables.h"
#include "dxf/dxfsheet.h"
#include "dxf/dxfwriter.h"

#include <cmath>

namespace vg {

namespace {

/// At least three different points: a boundary that can enclose an area.
bool enclosesArea(const QVector<QPointF> &vertexes)
{
    if (vertexes.size() < 3)
        return false;
    const QPointF a = vertexes.first();
    int second = -1;
    for (int i = 1; i < vertexes.size(); ++i) {
        if (vertexes[i] != a) {
            if (second < 0)
                second = i;
            else if (vertexes[i] != vertexes[second])
                return true;
        }
    }
    return false;
}

} // namespace

bool DxfEntityWriter::writes(const PolylineMark &polyline)
{
    return polyline.points.size() >= 2;
}

bool DxfEntityWriter::writes(const HatchMark &hatch)
{
    return enclosesArea(hatch.ring);
}

void DxfEntityWriter::beginEntity(const char *type, const QString &layer, const QString &linetype, int color)
{
    DxfBufferWriter &dw = m_out;
    dw.dxfString(0, type);
    dw.newHandle();
    dw.dxfHex(330, m_owner);
    dw.dxfString(100, "AcDbEntity");
    if (m_paperSpace)
        dw.dxfInt(67, 1);
    if (layer.isEmpty())
        dw.dxfString(8, "0");
    else
        dw.dxfText(8, layer);
    if (!linetype.isEmpty())
        dw.dxfText(6, linetype);
    if (color != AciByLayer)
        dw.dxfInt(62, color);
}

void DxfEntityWriter::line(const LineMark &line)
{
    beginEntity("LINE", line.pen.layer, line.pen.linetype, AciByLayer);
    DxfBufferWriter &dw = m_out;
    dw.dxfString(100, "AcDbLine");
    dw.dxfReal(10, line.from.x());
    dw.dxfReal(20, line.from.y());
    dw.dxfReal(30, 0.0);
    dw.dxfReal(11, line.to.x());
    dw.dxfReal(21, line.to.y());
    dw.dxfReal(31, 0.0);
}

void DxfEntityWriter::polyline(const PolylineMark &polyline)
{
    const QVector<QPointF> &vertexes = polyline.points;
    if (!writes(polyline))
        return; // nothing to draw; CAD readers reject such polylines
    beginEntity("LWPOLYLINE", polyline.pen.layer, polyline.pen.linetype, AciByLayer);
    DxfBufferWriter &dw = m_out;
    dw.dxfString(100, "AcDbPolyline");
    dw.dxfInt(90, vertexes.size());
    dw.dxfInt(70, 0); // open
    for (const QPointF &p : vertexes) {
        dw.dxfReal(10, p.x());
        dw.dxfReal(20, p.y());
    }
}

void DxfEntityWriter::hatch(const HatchMark &hatch)
{
    if (!writes(hatch))
        return; // a boundary without area is no hatch a CAD program accepts
    beginEntity("HATCH", hatch.pen.layer, hatch.pen.linetype, AciByLayer);
    DxfBufferWriter &dw = m_out;
    dw.dxfString(100, "AcDbHatch");
    dw.dxfReal(10, 0.0); // elevation point
    dw.dxfReal(20, 0.0);
    dw.dxfReal(30, 0.0);
    dw.dxfReal(210, 0.0);
    dw.dxfReal(220, 0.0);
    dw.dxfReal(230, 1.0);
    dw.dxfString(2, cutFillHatchPattern().name);
    dw.dxfInt(70, 0); // pattern fill, not solid
    dw.dxfInt(71, 0); // not associative
    dw.dxfInt(91, 1); // one boundary path
    dw.dxfInt(92, 3); // external, polyline
    dw.dxfInt(72, 0); // no bulges
    dw.dxfInt(73, 1); // closed
    dw.dxfInt(93, hatch.ring.size());
    for (const QPointF &p : hatch.ring) {
        dw.dxfReal(10, p.x());
        dw.dxfReal(20, p.y());
    }
    dw.dxfInt(97, 0); // no source objects
    dw.dxfInt(75, 0); // odd parity hatch style
    dw.dxfInt(76, 1); // predefined pattern
    dw.dxfReal(52, hatch.patternAngle);
    dw.dxfReal(41, 1.0);
    dw.dxfInt(77, 0);
    // The pattern's one line family, turned by the hatch's angle: its
    // direction, a base point on the origin, and the step from one line to
    // the next in drawing coordinates (the pattern's own step across the
    // line, turned with it), to ten decimals as pattern files give it.
    const DxfHatchPatternDef &pattern = cutFillHatchPattern();
    const double angle = pattern.angle + hatch.patternAngle;
    const double radians = angle * M_PI / 180.0;
    auto tenDecimals = [](double v) { return std::round(v * 1e10) / 1e10; };
    dw.dxfInt(78, 1);
    dw.dxfReal(53, angle);
    dw.dxfReal(43, 0.0);
    dw.dxfReal(44, 0.0);
    dw.dxfReal(45, tenDecimals(-pattern.spacing * std::sin(radians)));
    dw.dxfReal(46, tenDecimals(pattern.spacing * std::cos(radians)));
    dw.dxfInt(79, 0);
    dw.dxfInt(98, 0); // no seed points
}

void DxfEntityWriter::text(const TextMark &text)
{
    beginEntity("TEXT", text.layer, QString(), text.aci);
    DxfBufferWriter &dw = m_out;
    const QPointF &anchor = text.anchor;
    dw.dxfString(100, "AcDbText");
    dw.dxfReal(10, anchor.x());
    dw.dxfReal(20, anchor.y());
    dw.dxfReal(30, 0.0);
    dw.dxfReal(40, text.height);
    dw.dxfText(1, text.text);
    dw.dxfReal(50, dxfTextRotation(text.rotation));
    dw.dxfReal(41, text.widthFactor);
    if (!text.style.isEmpty())
        dw.dxfText(7, text.style);
    dw.dxfInt(72, text.horizontal);
    // The alignment point is the anchor too, so the justification says which
    // point of the text lies on it.
    dw.dxfReal(11, anchor.x());
    dw.dxfReal(21, anchor.y());
    dw.dxfReal(31, 0.0);
    dw.dxfString(100, "AcDbText");
    dw.dxfInt(73, text.vertical);
}

// The sheet's own marks (the title block, a section drawn on it directly).

void DxfSheet::line(const LineMark &line)
{
    if (!m_finished)
        m_entities->line(line);
}

void DxfSheet::polyline(const PolylineMark &polyline)
{
    if (!m_finished)
        m_entities->polyline(polyline);
}

void DxfSheet::text(const TextMark &text)
{
    if (!m_finished)
        m_entities->text(text);
}

void DxfSheet::hatch(const HatchMark &hatch)
{
    if (!m_finished)
        m_entities->hatch(hatch);
}

} // namespace vg
