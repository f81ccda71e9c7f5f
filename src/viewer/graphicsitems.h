// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics items of the section viewer that react to the pointer: ground
// and typical lines, cut and fill areas, and the light text item every text
// of a section is drawn with.
#pragma once

#include "geometry/utilities.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace vg {

/// Hover colour factor of lines and fill areas (half again as bright).
constexpr int ViewerHoverLighter = 150;
/// Narrowest outline, in scene pixels, by which a line is hit and hovered.
constexpr double ViewerLineHitWidth = 7.0;

/// A ground or typical line: its pen scales with the zoom, it lights up and
/// rises above its neighbours under the pointer.
class PolylinePathGraphicsItem : public QGraphicsPathItem
{
public:
    PolylinePathGraphicsItem(const QPainterPath &path, const QColor &color, Qt::PenStyle style, double width,
                             QGraphicsItem *parent = nullptr);

    const QColor &color() const { return m_color; }
    Qt::PenStyle penStyle() const { return m_style; }
    double penWidth() const { return m_width; }
    /// The pen the line has when the pointer is elsewhere.
    const QPen &normalPen() const { return m_normalPen; }

    /// The path's outline stroked with a solid copy of the pen at least
    /// ViewerLineHitWidth wide.
    QPainterPath shape() const override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QColor m_color;
    Qt::PenStyle m_style;
    double m_width;
    QPen m_normalPen;
    double m_normalZ = 0.0;
    QPainterPath m_shape;
};

/// A cut or fill area: filled by its class, without outline, lighter and
/// raised under the pointer.
class CutFillAreaPathGraphicsItem : public QGraphicsPathItem
{
public:
    /// area is the survey sign (1 land, -1 hydrographic) and the signed area
    /// of the ring, classified by the one cut/fill rule.
    CutFillAreaPathGraphicsItem(const QPainterPath &path, int surveySign, double area,
                                QGraphicsItem *parent = nullptr);

    CutFillKind areaKind() const { return m_kind; }

    /// Brush of an area of the kind, normally or under the pointer.
    static QBrush brushFor(CutFillKind kind, bool hovered);

    /// The area's path itself.
    QPainterPath shape() const override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    CutFillKind m_kind;
    double m_normalZ = 0.0;
};

/// One line of text. Its box keeps a margin of TextMargin pixels around the
/// glyphs, as Qt's rich text items do; the viewer's text placement measures
/// the box, so the glyphs end just short of a right-aligned anchor.
class SectionTextItem : public QGraphicsSimpleTextItem
{
public:
    static constexpr double TextMargin = 4.0;

    using QGraphicsSimpleTextItem::QGraphicsSimpleTextItem;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace vg
