// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/drawingoutput.h"

#include "drawing/cadtables.h"
#include "drawing/resources.h"

#include <tuple>
#include <type_traits>

namespace vg {

// Turns drawing entities into the marks an output draws. A list is walked in order, each entry is
// sent to a converter chosen by its variant type, and the converter fills a local mark and passes
// it to one virtual call of the output. Converters of section entities also test the entityname
// tag, so an entry of the right type can still draw nothing; those of the title block do not. Only
// the per-thread justification cache outlives an entity.
DrawingOutput::~DrawingOutput() = default;

namespace {

// Leaves aci at AciByLayer: color is the screen colour alone, and in CAD the mark follows its
// layer.
MarkPen penOf(const QString &layer, const QString &linetype, const QColor &color, Qt::PenStyle style, double width)
{
    MarkPen pen;
    pen.layer = layer;
    pen.linetype = linetype;
    pen.color = color;
    pen.style = style;
    pen.width = width;
    return pen;
}

/// A section's texts come in long runs of one justification: its codes are
/// looked up once per run.
std::pair<int, int> justificationOf(const QString &name)
{
    static thread_local QString lastName;
    static thread_local std::pair<int, int> lastCodes{0, 0};
    // Copies sharing one buffer match by pointer without comparing characters; equal strings held
    // apart still match by ==. lastName keeps its buffer alive, so the pointer cannot be reused
    // for another name.
    if (!(name.isSharedWith(lastName) || name == lastName)) {
        lastName = name;
        lastCodes = dxfJustificationCodes(name);
    }
    return lastCodes;
}

void drawText(const TextDCEntity &e, DrawingOutput &out)
{
    if (e.entityname != QLatin1String("Text") || !e.startinsert)
        return;
    TextMark t;
    t.text = e.text;
    t.anchor = *e.startinsert;
    t.rotation = e.rotationangle;
    t.layer = e.layername;
    t.style = e.acadtextstyle;
    t.height = e.acadtextheight;
    t.widthFactor = e.acadtextwidth;
    std::tie(t.horizontal, t.vertical) = justificationOf(e.acadhvalign);
    t.color = e.color;
    // Screen and CAD heights are separate: labels of the crossings have 2.5 here and 2.0 in
    // acadtextheight.
    t.screenHeight = e.height;
    t.weight = e.weight;
    t.stretch = e.stretch;
    t.hozalignment = e.hozalignment;
    t.vertalignment = e.vertalignment;
    out.text(t);
}

void drawLine(const LineDCEntity &e, DrawingOutput &out)
{
    if (e.entityname != QLatin1String("Line") || !e.startinsert || !e.stopinsert)
        return;
    LineMark l;
    l.from = *e.startinsert;
    l.to = *e.stopinsert;
    // An entity's linetype is the Qt pen style and its acadltype the CAD name, which MarkPen calls
    // style and linetype.
    l.pen = penOf(e.layername, e.acadltype, e.color, e.linetype, e.lineweight);
    l.tooltip = e.data;
    out.line(l);
}

void drawPath(const PolylinePathDCEntity &e, DrawingOutput &out)
{
    if (e.entityname != QLatin1String("PolylinePath"))
        return;
    PolylineMark p;
    p.points = e.vertexes;
    p.pen = penOf(e.layername, e.acadltype, e.color, e.linetype, e.lineweight);
    p.kind = PolylineKind::Path;
    out.polyline(p);
}

void drawOutline(const PolylineDCEntity &e, DrawingOutput &out)
{
    if (e.entityname != QLatin1String("Polygon"))
        return;
    // The border a section has on the screen is no part of the sheet.
    if (out.target() == DrawTarget::Sheet && e.layername.compare(QLatin1String("BigBorder"), Qt::CaseInsensitive) == 0)
        return;
    PolylineMark p;
    // The mark carries no closed flag, so the points themselves must return to the first one.
    p.points = e.vertexes;
    p.pen = penOf(e.layername, e.acadltype, e.color, e.linetype, e.lineweight);
    p.kind = PolylineKind::Outline;
    out.polyline(p);
}

void drawArea(const PolygonPathDCEntity &e, DrawingOutput &out)
{
    if (e.entityname != QLatin1String("PolygonPath"))
        return;
    HatchMark h;
    h.ring = e.vertexes;
    // Only the colour of forecolor is taken; the pen style comes from linetype. brushcolor is not
    // passed on, as the area's class decides the fill.
    h.pen = penOf(e.layername, e.acadltype, e.forecolor.color(), e.linetype, e.lineweight);
    h.area = e.area;
    h.patternAngle = e.acadpatternangle;
    h.tooltip = e.data;
    out.hatch(h);
}

/// A ruling of the title block: a line of two points in the layer's colour,
/// one pixel (a quarter millimetre on paper) wide.
void drawRuling(const ACadLineEntity &e, DrawingOutput &out)
{
    PolylineMark p;
    p.points = {e.startinsert, e.endinsert};
    p.pen = penOf(e.layername, e.linetypename, screenColorOfAci(e.entitycolor), Qt::SolidLine, 1.0);
    p.kind = PolylineKind::Outline;
    out.polyline(p);
}

/// A text of the title block, in its own colour.
void drawTitleText(const ACadTextEntity &e, DrawingOutput &out)
{
    TextMark t;
    t.text = e.primarytext;
    t.anchor = e.startinsert;
    t.rotation = e.rotationangle;
    t.layer = e.layername;
    t.style = e.textstylename;
    t.height = e.entityheight;
    t.widthFactor = e.xscalefactor;
    // The block's vertical codes cannot be copied: 0 is bottom there but baseline in DXF 73, where
    // bottom is 1. They are converted through a justification name.
    std::tie(t.horizontal, t.vertical) = dxfJustificationCodes(titleBlockJustification(e.texthozjust, e.textvertjust));
    t.aci = e.entitycolor;
    t.color = screenColorOfAci(e.entitycolor);
    t.screenHeight = e.entityheight;
    out.text(t);
}

} // namespace

void drawEntity(const DCEntity &entity, DrawingOutput &out)
{
    // monostate matches no branch and draws nothing. A type newly added to DCEntity would also
    // compile and be skipped until it gets a branch here.
    std::visit(
        [&out](const auto &e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, TextDCEntity>)
                drawText(e, out);
            else if constexpr (std::is_same_v<T, LineDCEntity>)
                drawLine(e, out);
            else if constexpr (std::is_same_v<T, PolylinePathDCEntity>)
                drawPath(e, out);
            else if constexpr (std::is_same_v<T, PolylineDCEntity>)
                drawOutline(e, out);
            else if constexpr (std::is_same_v<T, PolygonPathDCEntity>)
                drawArea(e, out);
            else if constexpr (std::is_same_v<T, ACadLineEntity>)
                drawRuling(e, out);
            else if constexpr (std::is_same_v<T, ACadTextEntity>)
                drawTitleText(e, out);
        },
        entity);
}

// Makes no begin or end calls; a caller that wants sheets or sections bracketed places them around
// this call.
void drawEntities(const DCEntityList &entities, DrawingOutput &out)
{
    for (const DCEntity &e : entities)
        drawEntity(e, out);
}

} // namespace vg
