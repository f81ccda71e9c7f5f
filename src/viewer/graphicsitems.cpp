// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/graphicsitems.h"

#include "drawing/resources.h"
#include "geometry/transforms.h"

#include <QPainter>

#include <algorithm>

namespace vg {

// Builds the viewer's pointer-aware items. The line and area items set their normal look in the
// constructor; entering saves the current z value, lightens the item and raises it by 1, and
// leaving puts both back, so each leave relies on the enter before it. The line item also strokes
// a wider hit outline once, from the path it was constructed with. The text item instead pads its
// box, and its hit tests and painting follow that same box.
PolylinePathGraphicsItem::PolylinePathGraphicsItem(const QPainterPath &path, const QColor &color,
                                                   Qt::PenStyle style, double width, QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent), m_color(color), m_style(style), m_width(width)
{
    m_normalPen = QPen(QBrush(color), width, style);
    m_normalPen.setCosmetic(false); // the line thickens as the user zooms in
    setPen(m_normalPen);
    QPen hit = m_normalPen;
    // Solid, so the pointer also hits the gaps of a dashed line. A width of 2 is hit as 7, while a
    // width of 10 stays 10.
    hit.setStyle(Qt::SolidLine);
    hit.setWidthF(std::max(width, ViewerLineHitWidth));
    m_shape = strokePath(path, hit);
    setAcceptHoverEvents(true);
}

QPainterPath PolylinePathGraphicsItem::shape() const
{
    return m_shape;
}

void PolylinePathGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // Read on entry rather than at construction, because the z value may be set after the item is
    // created.
    m_normalZ = zValue();
    // Starts from the normal pen, not the current one, so lightening never accumulates.
    QPen lit = m_normalPen;
    lit.setColor(m_color.lighter(ViewerHoverLighter));
    setPen(lit);
    setZValue(m_normalZ + 1.0);
    QGraphicsPathItem::hoverEnterEvent(event);
}

void PolylinePathGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setPen(m_normalPen);
    setZValue(m_normalZ);
    QGraphicsPathItem::hoverLeaveEvent(event);
}

// ---------------------------------------------------------------------------

CutFillAreaPathGraphicsItem::CutFillAreaPathGraphicsItem(const QPainterPath &path, int surveySign, double area,
                                                         QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent), m_kind(classifyCutFill(area, surveySign))
{
    setPen(Qt::NoPen);
    setBrush(brushFor(m_kind, false));
    // Qt sends no hover events to an item unless this is switched on.
    setAcceptHoverEvents(true);
}

QBrush CutFillAreaPathGraphicsItem::brushFor(CutFillKind kind, bool hovered)
{
    if (kind == CutFillKind::Fill)
        return QBrush(hovered ? FILL_BCOLOR.lighter(ViewerHoverLighter) : FILL_BCOLOR);
    // Cut areas and those of neither class (a zero area) look alike.
    return QBrush(hovered ? QColor(255, 255, 0, 100) : QColor(207, 205, 58, 100));
}

QPainterPath CutFillAreaPathGraphicsItem::shape() const
{
    return path();
}

void CutFillAreaPathGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_normalZ = zValue();
    setBrush(brushFor(m_kind, true));
    setZValue(m_normalZ + 1.0);
    QGraphicsPathItem::hoverEnterEvent(event);
}

void CutFillAreaPathGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setBrush(brushFor(m_kind, false));
    setZValue(m_normalZ);
    QGraphicsPathItem::hoverLeaveEvent(event);
}

// ---------------------------------------------------------------------------

QRectF SectionTextItem::boundingRect() const
{
    // Only the size of the glyph box is used. Glyphs measuring 40 by 16 give a box of 48 by 24,
    // starting at the item's origin.
    const QRectF glyphs = QGraphicsSimpleTextItem::boundingRect();
    return QRectF(0.0, 0.0, glyphs.width() + 2.0 * TextMargin, glyphs.height() + 2.0 * TextMargin);
}

QPainterPath SectionTextItem::shape() const
{
    QPainterPath path;
    // The full rectangle, so the pointer also hits between and inside letters.
    path.addRect(boundingRect());
    return path;
}

bool SectionTextItem::contains(const QPointF &point) const
{
    return boundingRect().contains(point);
}

void SectionTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Moves the glyphs in by the margin that boundingRect() adds on each side; the two must change
    // together.
    painter->translate(TextMargin, TextMargin);
    QGraphicsSimpleTextItem::paint(painter, option, widget);
}

} // namespace vg
