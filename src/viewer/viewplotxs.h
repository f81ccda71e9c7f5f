// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas of the section viewer: zoom by wheel, pan with the middle or
// the left button.
#pragma once

#include "model/settings.h"

#include <QGraphicsView>
#include <QPointF>
#include <QSizeF>

namespace vg {

class scenePlotXS;

/// Shows one section scene at a time.
class viewPlotXS : public QGraphicsView
{
    Q_OBJECT
public:
    explicit viewPlotXS(QWidget *parent = nullptr);

    /// Zoom factor of one wheel step.
    static constexpr double WheelFactor = 1.15;

    enum DragState { Idle = 0, Panning = 1 };

    VantrelographSectionOptionsRec dxfinfo;
    QSizeF margin{24.0, 24.0};
    QSizeF picture_size{1200.0, 600.0};
    QSizeF paper_size{817.0, 570.0};

    /// Takes the frame of the scene about to be shown.
    void takeFrameOf(const scenePlotXS &scene);

    DragState dragState() const { return m_dragState; }
    /// The scene point grabbed when panning began.
    QPointF grabbedPoint() const { return m_grabbed; }

    /// Scales the view by factor about the viewport point at, which goes on
    /// showing the same scene point, and ends any drag mode. The wheel zooms
    /// about the pointer this way.
    void zoomAbout(const QPointF &at, double factor);
    /// Scales the view by factor about the scene point in its middle, as the
    /// toolbar zooms.
    void zoomAboutCentre(double factor);
    /// Fits the scene rectangle into the view, keeping the aspect ratio.
    void zoomExtent();

    /// The scene point at the exact middle of the viewport.
    QPointF centrePoint() const;
    /// Scrolls so that scenePoint shows at the exact middle of the viewport.
    void centreOn(const QPointF &scenePoint);
    /// Scrolls so that scenePoint shows at the viewport point at, to the
    /// nearest pixel. Unlike QGraphicsView::centerOn and its zoom anchors,
    /// which truncate, a scene point taken from a viewport point and given
    /// back leaves the view where it was, however often it is done.
    void placeAt(const QPointF &scenePoint, const QPointF &at);

    /// The transform that fits rect into a viewport of the given size with
    /// the aspect ratio kept, as zoomExtent() makes it; identity when either
    /// is empty or the rectangle has no finite extent.
    static QTransform fittedTransform(const QSize &viewport, const QRectF &rect);

Q_SIGNALS:
    void updatecoordsevent(double x, double y);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DragState m_dragState = Idle;
    QPointF m_grabbed;
};

} // namespace vg
