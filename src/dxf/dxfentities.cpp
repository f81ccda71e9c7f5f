// SPDX-License-Identifier: GPL-3.0-or-later
// Section and title block entities: LINE, LWPOLYLINE, TEXT and HATCH.
#include "drawing/resources.h"
#include "dxf/dxfsheet.h"
#include "dxf/dxfwriter.h"

#include <type_traits>

namespace vg {

namespace {

constexpr int ColorByLayer = 256;

struct JustificationName
{
    const char *name;
    int horizontal;
    int vertical;
};

// DXF 72: 0 left, 1 centre, 2 right; 73: 1 bottom, 2 middle, 3 top.
constexpr JustificationName kJustifications[] = {
    {"BOTTOM_LEFT", 0, 1},   {"BOTTOM_CENTER", 1, 1}, {"BOTTOM_RIGHT", 2, 1},
    {"MIDDLE_LEFT", 0, 2},   {"MIDDLE_CENTER", 1, 2}, {"MIDDLE_RIGHT", 2, 2},
    {"TOP_LEFT", 0, 3},      {"TOP_CENTER", 1, 3},    {"TOP_RIGHT", 2, 3},
};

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

double dxfTextRotation(double rotation)
{
    if (rotation > 0.0 && rotation < 180.0)
        return rotation + 180.0;
    if (rotation > 180.0 && rotation < 360.0)
        return rotation - 180.0;
    return 0.0;
}

std::pair<int, int> dxfJustificationCodes(const QString &hvalign)
{
    for (const JustificationName &j : kJustifications)
        if (hvalign == QLatin1String(j.name))
            return {j.horizontal, j.vertical};
    return {0, 0};
}

namespace {

/// dxfJustificationCodes of the name asked for last, kept: a sheet's texts
/// come in long runs of the same justification.
std::pair<int, int> justificationCodes(const QString &hvalign, QString *lastName, std::pair<int, int> *lastCodes)
{
    if (!(hvalign.isSharedWith(*lastName) || hvalign == *lastName)) {
        *lastName = hvalign;
        *lastCodes = dxfJustificationCodes(hvalign);
    }
    return *lastCodes;
}

} // namespace

QString titleBlockJustification(int hozjust, int vertjust)
{
    QString vertical;
    switch (vertjust) {
    case acVerticalAlignmentBottom: vertical = QStringLiteral("BOTTOM"); break;
    case acVerticalAlignmentTop: vertical = QStringLiteral("TOP"); break;
    default: vertical = QStringLiteral("MIDDLE"); break;
    }
    QString horizontal;
    switch (hozjust) {
    case acHorizontalAlignmentCenter: horizontal = QStringLiteral("CENTER"); break;
    case acHorizontalAlignmentRight: horizontal = QStringLiteral("RIGHT"); break;
    default: horizontal = QStringLiteral("LEFT"); break;
    }
    return vertical + QLatin1Char('_') + horizontal;
}

void DxfSheet::beginEntity(const char *type, const QString &layer, const QString &linetype, int color)
{
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(0, type);
    dw.newHandle();
    dw.dxfHex(330, dxfhandle::ModelSpaceRecord);
    dw.dxfString(100, "AcDbEntity");
    if (layer.isEmpty())
        dw.dxfString(8, "0");
    else
        dw.dxfText(8, layer);
    if (!linetype.isEmpty())
        dw.dxfText(6, linetype);
    if (color != ColorByLayer)
        dw.dxfInt(62, color);
}

void DxfSheet::writeLine(const LineDCEntity &line)
{
    if (!line.startinsert || !line.stopinsert)
        return;
    beginEntity("LINE", line.layername, line.acadltype, ColorByLayer);
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(100, "AcDbLine");
    dw.dxfReal(10, line.startinsert->x());
    dw.dxfReal(20, line.startinsert->y());
    dw.dxfReal(30, 0.0);
    dw.dxfReal(11, line.stopinsert->x());
    dw.dxfReal(21, line.stopinsert->y());
    dw.dxfReal(31, 0.0);
}

void DxfSheet::writePolyline(const QVector<QPointF> &vertexes, const QString &layer, const QString &linetype)
{
    if (vertexes.size() < 2)
        return; // nothing to draw; CAD readers reject such polylines
    beginEntity("LWPOLYLINE", layer, linetype, ColorByLayer);
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(100, "AcDbPolyline");
    dw.dxfInt(90, vertexes.size());
    dw.dxfInt(70, 0); // open
    for (const QPointF &p : vertexes) {
        dw.dxfReal(10, p.x());
        dw.dxfReal(20, p.y());
    }
}

void DxfSheet::writeHatch(const PolygonPathDCEntity &polygon)
{
    if (!enclosesArea(polygon.vertexes))
        return; // a boundary without area is no hatch a CAD program accepts
    beginEntity("HATCH", polygon.layername, polygon.acadltype, ColorByLayer);
    DxfBufferWriter &dw = *m_out;
    dw.dxfString(100, "AcDbHatch");
    dw.dxfReal(10, 0.0); // elevation point
    dw.dxfReal(20, 0.0);
    dw.dxfReal(30, 0.0);
    dw.dxfReal(210, 0.0);
    dw.dxfReal(220, 0.0);
    dw.dxfReal(230, 1.0);
    dw.dxfString(2, "ANSI31");
    dw.dxfInt(70, 0); // pattern fill, not solid
    dw.dxfInt(71, 0); // not associative
    dw.dxfInt(91, 1); // one boundary path
    dw.dxfInt(92, 3); // external, polyline
    dw.dxfInt(72, 0); // no bulges
    dw.dxfInt(73, 1); // closed
    dw.dxfInt(93, polygon.vertexes.size());
    for (const QPointF &p : polygon.vertexes) {
        dw.dxfReal(10, p.x());
        dw.dxfReal(20, p.y());
    }
    dw.dxfInt(97, 0); // no source objects
    dw.dxfInt(75, 0); // odd parity hatch style
    dw.dxfInt(76, 1); // predefined pattern
    dw.dxfReal(52, 0.0);
    dw.dxfReal(41, 1.0);
    dw.dxfInt(77, 0);
    // The pattern's one line family (metric ANSI31: 45 degrees, 3.175 mm apart).
    dw.dxfInt(78, 1);
    dw.dxfReal(53, 45.0);
    dw.dxfReal(43, 0.0);
    dw.dxfReal(44, 0.0);
    dw.dxfReal(45, -2.2450640303);
    dw.dxfReal(46, 2.2450640303);
    dw.dxfInt(79, 0);
    dw.dxfInt(98, 0); // no seed points
}

void DxfSheet::writeText(const QString &text, const QPointF &anchor, double rotation, const QString &hvalign,
                         const QString &style, double height, double widthFactor, const QString &layer, int color)
{
    beginEntity("TEXT", layer, QString(), color);
    DxfBufferWriter &dw = *m_out;
    const auto [horizontal, vertical] = justificationCodes(hvalign, &m_lastJustification, &m_lastJustificationCodes);
    dw.dxfString(100, "AcDbText");
    dw.dxfReal(10, anchor.x());
    dw.dxfReal(20, anchor.y());
    dw.dxfReal(30, 0.0);
    dw.dxfReal(40, height);
    dw.dxfText(1, text);
    dw.dxfReal(50, dxfTextRotation(rotation));
    dw.dxfReal(41, widthFactor);
    if (!style.isEmpty())
        dw.dxfText(7, style);
    dw.dxfInt(72, horizontal);
    // The alignment point is the anchor too, so the justification says which
    // point of the text lies on it.
    dw.dxfReal(11, anchor.x());
    dw.dxfReal(21, anchor.y());
    dw.dxfReal(31, 0.0);
    dw.dxfString(100, "AcDbText");
    dw.dxfInt(73, vertical);
}

void DxfSheet::addSectionEntity(const DCEntity &entity)
{
    if (m_finished)
        return;
    std::visit(
        [this](const auto &e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, TextDCEntity>) {
                if (e.entityname == QLatin1String("Text") && e.startinsert)
                    writeText(e.text, *e.startinsert, e.rotationangle, e.acadhvalign, e.acadtextstyle,
                              e.acadtextheight, e.acadtextwidth, e.layername, ColorByLayer);
            } else if constexpr (std::is_same_v<T, LineDCEntity>) {
                if (e.entityname == QLatin1String("Line"))
                    writeLine(e);
            } else if constexpr (std::is_same_v<T, PolylinePathDCEntity>) {
                if (e.entityname == QLatin1String("PolylinePath"))
                    writePolyline(e.vertexes, e.layername, e.acadltype);
            } else if constexpr (std::is_same_v<T, PolylineDCEntity>) {
                // The screen border of a section never reaches the file.
                if (e.entityname == QLatin1String("Polygon")
                    && e.layername.compare(QLatin1String("BigBorder"), Qt::CaseInsensitive) != 0)
                    writePolyline(e.vertexes, e.layername, e.acadltype);
            } else if constexpr (std::is_same_v<T, PolygonPathDCEntity>) {
                if (e.entityname == QLatin1String("PolygonPath"))
                    writeHatch(e);
            }
        },
        entity);
}

void DxfSheet::addSectionEntities(const DCEntityList &entities)
{
    for (const DCEntity &e : entities)
        addSectionEntity(e);
}

void DxfSheet::addTitleBlockLine(const ACadLineEntity &line)
{
    if (m_finished)
        return;
    writePolyline({line.startinsert, line.endinsert}, line.layername, line.linetypename);
}

void DxfSheet::addTitleBlockText(const ACadTextEntity &text)
{
    if (m_finished)
        return;
    writeText(text.primarytext, text.startinsert, text.rotationangle,
              titleBlockJustification(text.texthozjust, text.textvertjust), text.textstylename, text.entityheight,
              text.xscalefactor, text.layername, text.entitycolor);
}

} // namespace vg
