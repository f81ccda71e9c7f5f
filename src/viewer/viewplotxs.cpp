// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/viewplotxs.h"

#include "viewer/sceneplotxs.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vg {

namespace {

/// Scroll bar value of a real scroll offset, rounded; a value beyond the
/// scroll bar's reach keeps the bar where it is.
void scrollTo(QScrollBar *bar, double offset)
{
    if (std::isfinite(offset) && std::abs(offset) < double(INT_MAX))
        bar->setValue(int(std::lround(offset)));
}

} // namespace

viewPlotXS::viewPlotXS(QWidget *parent) : QGraphicsView(parent)
{
    setRenderHint(QPainter::Antialiasing, true);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setInteractive(true);
    setMouseTracking(true);
}

void viewPlotXS::takeFrameOf(const scenePlotXS &scene)
{
    margin = scene.margin;
    paper_size = scene.paper_size;
    picture_size = scene.picture_size;
}

void viewPlotXS::zoomAbout(const QPointF &at, double factor)
{
    setDragMode(QGraphicsView::NoDrag);
    const QPointF anchored = viewportTransform().inverted().map(at);
    // The anchor is kept here to the nearest pixel; Qt's own would move the
    // view by a pixel at every step.
    const ViewportAnchor anchor = transformationAnchor();
    setTransformationAnchor(QGraphicsView::NoAnchor);
    scale(factor, factor);
    setTransformationAnchor(anchor);
    placeAt(anchored, at);
}

void viewPlotXS::zoomAboutCentre(double factor)
{
    zoomAbout(QRectF(viewport()->rect()).center(), factor);
}

void viewPlotXS::zoomExtent()
{
    setDragMode(QGraphicsView::NoDrag);
    if (!scene())
        return;
    const QRectF rect = sceneRect();
    setTransform(fittedTransform(viewport()->size(), rect));
    centreOn(rect.center());
}

QPointF viewPlotXS::centrePoint() const
{
    return viewportTransform().inverted().map(QRectF(viewport()->rect()).center());
}

void viewPlotXS::centreOn(const QPointF &scenePoint)
{
    placeAt(scenePoint, QRectF(viewport()->rect()).center());
}

void viewPlotXS::placeAt(const QPointF &scenePoint, const QPointF &at)
{
    // A viewport point shows transform().map(p) minus the scroll offset; an
    // axis on which the whole scene fits has nothing to scroll.
    const QPointF p = transform().map(scenePoint);
    scrollTo(horizontalScrollBar(), p.x() - at.x());
    scrollTo(verticalScrollBar(), p.y() - at.y());
}

QTransform viewPlotXS::fittedTransform(const QSize &viewport, const QRectF &rect)
{
    // A border of two pixels stays free around the fitted rectangle.
    const QRectF room = QRectF(QPointF(0, 0), QSizeF(viewport)).adjusted(2, 2, -2, -2);
    if (room.isEmpty() || rect.isEmpty())
        return QTransform();
    const double s = std::min(room.width() / rect.width(), room.height() / rect.height());
    if (!(std::isfinite(s) && s > 0.0))
        return QTransform(); // a drawing without a finite extent
    return QTransform::fromScale(s, s);
}

void viewPlotXS::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    if (dy == 0) {
        event->ignore(); // a sideways scroll belongs to the surrounding widgets
        return;
    }
    zoomAbout(event->position(), dy > 0 ? WheelFactor : 1.0 / WheelFactor);
    event->accept();
}

void viewPlotXS::mousePressEvent(QMouseEvent *event)
{
    // The left button pans as the middle one does: nothing in a section
    // takes a click of its own.
    if (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton) {
        m_grabbed = mapToScene(event->pos());
        setDragMode(QGraphicsView::ScrollHandDrag);
        m_dragState = Panning;
    }
    event->accept();
}

void viewPlotXS::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragState == Panning) {
        const QPointF delta = mapToScene(event->pos()) - m_grabbed;
        // The translation alone moves the grabbed point under the pointer;
        // the zoom anchor must not move the view again.
        const ViewportAnchor anchor = transformationAnchor();
        setTransformationAnchor(QGraphicsView::NoAnchor);
        setInteractive(false);
        translate(delta.x(), delta.y());
        setInteractive(true);
        setTransformationAnchor(anchor);
    }
    QGraphicsView::mouseMoveEvent(event); // hover and tooltips
}

void viewPlotXS::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragState = Idle;
    setDragMode(QGraphicsView::NoDrag);
    event->accept();
}

} // namespace vg
