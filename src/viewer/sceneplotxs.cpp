// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/sceneplotxs.h"

#include "geometry/transforms.h"
#include "viewer/graphicsitems.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QPainterPath>
#include <QPen>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vg {

namespace {

/// Whole pixels, as the picture places its points.
QPointF wholePixels(const QPointF &p)
{
    return QPointF(std::trunc(p.x()), std::trunc(p.y()));
}

/// A screen pen of an entity: Qt's custom dash style is drawn as a centre line.
QPen entityPen(const QColor &color, double width, Qt::PenStyle style)
{
    QPen pen(QBrush(color), width, style);
    if (style == Qt::CustomDashLine)
        pen.setDashPattern({1.0, 4.0, 5.0, 4.0});
    pen.setCosmetic(true);
    return pen;
}

} // namespace

int viewerTextPointSize(double height)
{
    const double size = 3.0 * height;
    if (!(size >= 1.0))
        return 1;
    return int(std::min(size, 1000.0));
}

QPointF viewerTextPosition(const QPointF &anchor, double width, double height, Qt::Alignment hozalignment,
                           Qt::Alignment vertalignment, double rotation)
{
    double along = 0.0;
    if (hozalignment & Qt::AlignRight)
        along = -width;
    else if (hozalignment & Qt::AlignHCenter)
        along = -width / 2.0;
    double across = 0.0;
    if (vertalignment & Qt::AlignTop)
        across = 0.0;
    else if (vertalignment & Qt::AlignBottom)
        across = height;
    else if (vertalignment & Qt::AlignVCenter)
        across = height / 2.0;
    double a = 90.0 - rotation;
    if (a < 0.0)
        a += 360.0;
    const double rad = qDegreesToRadians(a);
    // Exact values on the quarter turns, so an upright or a reading-upward
    // text lands on whole pixels.
    double sn = std::sin(rad), cs = std::cos(rad);
    if (std::fmod(a, 90.0) == 0.0) {
        sn = std::round(sn);
        cs = std::round(cs);
    }
    return QPointF((along + 3.0) * sn + across * cs + anchor.x(), (along + 3.0) * cs - across * sn + anchor.y());
}

scenePlotXS::scenePlotXS(double ratio, QObject *parent) : QGraphicsScene(parent)
{
    setBackgroundBrush(QColor(192, 255, 192, 100));
    setSceneRect(0.0, 0.0, 1200.0 * ratio, 600.0 * ratio);
}

QPointF scenePlotXS::toPicture(const QPointF &paper) const
{
    return transformCoorsPaperToPicture(picture_size, margin, paper_size, paper);
}

int scenePlotXS::addEntities(const DCEntityList &entities)
{
    picture_size = QSizeF(4.0 * sceneRect().width(), 4.0 * sceneRect().height());
    int added = 0;
    for (const DCEntity &entity : entities) {
        std::visit(
            [this, &added](const auto &e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, TextDCEntity>) {
                    if (e.entityname == QLatin1String("Text"))
                        added += addText(e);
                } else if constexpr (std::is_same_v<T, LineDCEntity>) {
                    if (e.entityname == QLatin1String("Line"))
                        added += addLine(e);
                } else if constexpr (std::is_same_v<T, PolylineDCEntity>) {
                    if (e.entityname == QLatin1String("Polygon"))
                        added += addPolygon(e);
                } else if constexpr (std::is_same_v<T, PolylinePathDCEntity>) {
                    if (e.entityname == QLatin1String("PolylinePath"))
                        added += addPolylinePath(e);
                } else if constexpr (std::is_same_v<T, PolygonPathDCEntity>) {
                    if (e.entityname == QLatin1String("PolygonPath"))
                        added += addPolygonPath(e);
                }
            },
            entity);
    }
    return added;
}

bool scenePlotXS::addText(const TextDCEntity &text)
{
    if (!text.startinsert)
        return false;
    auto *item = new SectionTextItem(text.text);
    QFont font(QStringLiteral("Arial"));
    font.setStyle(QFont::StyleNormal);
    font.setWeight(std::clamp(text.weight, 0, 99));
    font.setPointSize(viewerTextPointSize(text.height));
    font.setStretch(std::clamp(text.stretch, 1, 4000));
    item->setFont(font);
    item->setBrush(text.color);
    item->setRotation(text.rotationangle);
    const QRectF box = item->boundingRect();
    item->setPos(viewerTextPosition(wholePixels(toPicture(*text.startinsert)), box.width(), box.height(),
                                    text.hozalignment, text.vertalignment, text.rotationangle));
    addItem(item);
    return true;
}

bool scenePlotXS::addLine(const LineDCEntity &line)
{
    if (!line.startinsert || !line.stopinsert)
        return false;
    auto *item = new QGraphicsLineItem(
        QLineF(wholePixels(toPicture(*line.startinsert)), wholePixels(toPicture(*line.stopinsert))));
    item->setPen(entityPen(line.color, line.lineweight, line.linetype));
    item->setToolTip(line.data);
    addItem(item);
    return true;
}

bool scenePlotXS::addPolygon(const PolylineDCEntity &polygon)
{
    QPolygonF points;
    points.reserve(polygon.vertexes.size());
    for (const QPointF &p : polygon.vertexes)
        points.append(toPicture(p));
    auto *item = new QGraphicsPolygonItem(points);
    item->setPen(entityPen(polygon.color, polygon.lineweight, Qt::SolidLine));
    item->setBrush(Qt::NoBrush);
    addItem(item);
    return true;
}

bool scenePlotXS::addPolylinePath(const PolylinePathDCEntity &polyline)
{
    QPainterPath path;
    for (int i = 0; i < polyline.vertexes.size(); ++i) {
        const QPointF p = toPicture(polyline.vertexes.at(i));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    addItem(new PolylinePathGraphicsItem(path, polyline.color, polyline.linetype, polyline.lineweight));
    return true;
}

bool scenePlotXS::addPolygonPath(const PolygonPathDCEntity &polygon)
{
    QPainterPath path;
    for (int i = 0; i < polygon.vertexes.size(); ++i) {
        const QPointF p = toPicture(polygon.vertexes.at(i));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    if (!polygon.vertexes.isEmpty())
        path.lineTo(toPicture(polygon.vertexes.first()));
    auto *item = new CutFillAreaPathGraphicsItem(path, polygon.area.surveysign, polygon.area.area);
    item->setToolTip(polygon.data);
    addItem(item);
    return true;
}

} // namespace vg
