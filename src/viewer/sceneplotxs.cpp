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

namespace vg {

namespace {

/// Whole pixels, as the picture places its points.
QPointF wholePixels(const QPointF &p)
{
    // Truncation goes toward zero: 12.9 becomes 12 and -0.5 becomes 0.
    return QPointF(std::trunc(p.x()), std::trunc(p.y()));
}

/// A screen pen of an entity: Qt's custom dash style is drawn as a centre line.
QPen entityPen(const QColor &color, double width, Qt::PenStyle style)
{
    QPen pen(QBrush(color), width, style);
    // Dash lengths count in pen widths: at width 2 this is a dash of 2, a gap of 8, a dash of 10
    // and a gap of 8.
    if (style == Qt::CustomDashLine)
        pen.setDashPattern({1.0, 4.0, 5.0, 4.0});
    // Keeps the width constant on screen while zooming, unlike the pens of
    // PolylinePathGraphicsItem.
    pen.setCosmetic(true);
    return pen;
}

} // namespace

int viewerTextPointSize(double height)
{
    const double size = 3.0 * height;
    // Written as a negated test so that NaN also ends up at 1 point.
    if (!(size >= 1.0))
        return 1;
    // Capped before the conversion, since a huge double does not fit an int. A height of 2.5 gives
    // 7.5, cut to 7.
    return int(std::min(size, 1000.0));
}

QPointF viewerTextPosition(const QPointF &anchor, double width, double height, Qt::Alignment hozalignment,
                           Qt::Alignment vertalignment, double rotation)
{
    // Offset along the reading direction from the anchor to the box's start; without a right or
    // centre flag the text starts at the anchor.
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
    // With this complement sn is the cosine of the rotation and cs its sine. Upright text has a =
    // 90, so sn = 1 and cs = 0; a rotation of -90 gives a = 180, so sn = 0 and cs = -1.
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
    // Every text moves 3 pixels along its direction. Upright, right-aligned and 50 wide, it starts
    // at x - 47 and its box ends at x + 3; the 4-pixel margin of SectionTextItem leaves the glyphs
    // ending at x - 1.
    return QPointF((along + 3.0) * sn + across * cs + anchor.x(), (along + 3.0) * cs - across * sn + anchor.y());
}

scenePlotXS::scenePlotXS(double ratio, QObject *parent) : QGraphicsScene(parent)
{
    setBackgroundBrush(QColor(192, 255, 192, 100));
    // An explicit rectangle does not grow with added items, so addEntities() derives the same
    // picture size on each call.
    setSceneRect(0.0, 0.0, 1200.0 * ratio, 600.0 * ratio);
}

QPointF scenePlotXS::toPicture(const QPointF &paper) const
{
    return transformCoorsPaperToPicture(picture_size, margin, paper_size, paper);
}

int scenePlotXS::addEntities(const DCEntityList &entities)
{
    // Must precede drawEntities(), because the mark methods place their points through
    // toPicture(). A ratio of 1 gives a picture of 4800 by 2400.
    picture_size = QSizeF(4.0 * sceneRect().width(), 4.0 * sceneRect().height());
    // Counts this call's items only; those added earlier stay in the scene.
    m_added = 0;
    drawEntities(entities, *this);
    return m_added;
}

void scenePlotXS::text(const TextMark &text)
{
    auto *item = new SectionTextItem(text.text);
    QFont font(QStringLiteral("Arial"));
    font.setStyle(QFont::StyleNormal);
    font.setWeight(std::clamp(text.weight, 0, 99));
    font.setPointSize(viewerTextPointSize(text.screenHeight));
    font.setStretch(std::clamp(text.stretch, 1, 4000));
    item->setFont(font);
    item->setBrush(text.color);
    item->setRotation(text.rotation);
    // Measured after the font is set, since the box depends on it. It is the unrotated box;
    // viewerTextPosition() accounts for the rotation.
    const QRectF box = item->boundingRect();
    item->setPos(viewerTextPosition(wholePixels(toPicture(text.anchor)), box.width(), box.height(),
                                    text.hozalignment, text.vertalignment, text.rotation));
    addItem(item);
    ++m_added;
}

void scenePlotXS::line(const LineMark &line)
{
    auto *item = new QGraphicsLineItem(QLineF(wholePixels(toPicture(line.from)), wholePixels(toPicture(line.to))));
    item->setPen(entityPen(line.pen.color, line.pen.width, line.pen.style));
    item->setToolTip(line.tooltip);
    addItem(item);
    ++m_added;
}

void scenePlotXS::polyline(const PolylineMark &polyline)
{
    // Outlines become closed polygons with a solid pen, whatever style the mark carries, and do
    // not react to the pointer.
    if (polyline.kind == PolylineKind::Outline) {
        QPolygonF points;
        points.reserve(polyline.points.size());
        for (const QPointF &p : polyline.points)
            points.append(toPicture(p));
        auto *item = new QGraphicsPolygonItem(points);
        item->setPen(entityPen(polyline.pen.color, polyline.pen.width, Qt::SolidLine));
        item->setBrush(Qt::NoBrush);
        addItem(item);
        ++m_added;
        return;
    }
    QPainterPath path;
    for (int i = 0; i < polyline.points.size(); ++i) {
        const QPointF p = toPicture(polyline.points.at(i));
        // Without the initial move the path would start at the scene origin.
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    addItem(new PolylinePathGraphicsItem(path, polyline.pen.color, polyline.pen.style, polyline.pen.width));
    ++m_added;
}

void scenePlotXS::hatch(const HatchMark &hatch)
{
    QPainterPath path;
    for (int i = 0; i < hatch.ring.size(); ++i) {
        const QPointF p = toPicture(hatch.ring.at(i));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    // Closes the ring; the check is needed because first() requires a non-empty list. An empty
    // ring still adds an item and counts.
    if (!hatch.ring.isEmpty())
        path.lineTo(toPicture(hatch.ring.first()));
    auto *item = new CutFillAreaPathGraphicsItem(path, hatch.area.surveysign, hatch.area.area);
    item->setToolTip(hatch.tooltip);
    addItem(item);
    ++m_added;
}

} // namespace vg
