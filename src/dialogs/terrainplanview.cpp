// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/terrainplanview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vg {

// Keeps a terrain picture, a centre line and section lines, and paints them together, scaled to
// fit the widget. The setters and clear only store data and ask for a repaint; paintEvent works
// out the extent and scale afresh each time, so the setters can be called in any order. All layers
// share one map-to-screen conversion, which keeps them aligned.
TerrainPlanView::TerrainPlanView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(320, 260);
    setAutoFillBackground(false);
}

void TerrainPlanView::setTerrain(const QImage &hillshade, const QRectF &extent)
{
    m_image = hillshade;
    m_extent = extent;
    update();
}

void TerrainPlanView::setCentreLine(const QVector<QPointF> &line)
{
    m_line = line;
    update();
}

void TerrainPlanView::setSectionLines(const QVector<QLineF> &lines)
{
    m_sections = lines;
    update();
}

void TerrainPlanView::clear()
{
    m_image = QImage();
    m_extent = QRectF();
    m_line.clear();
    m_sections.clear();
    update();
}

void TerrainPlanView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 32, 64));
    // What is shown: the terrain and everything drawn over it.
    QRectF box = m_extent;
    auto take = [&box](const QPointF &q) {
        // united() ignores a rectangle of zero size, so each point gets a tiny one; a null box
        // starts at the first point.
        box = box.isNull() ? QRectF(q, QSizeF(1e-9, 1e-9)) : box.united(QRectF(q, QSizeF(1e-9, 1e-9)));
    };
    for (const QPointF &q : m_line)
        take(q);
    for (const QLineF &l : m_sections) {
        take(l.p1());
        take(l.p2());
    }
    if (!(box.width() > 0.0) && !(box.height() > 0.0)) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Choose a terrain and a centre line"));
        return;
    }
    const double margin = 12.0;
    const double w = std::max(box.width(), 1e-9), h = std::max(box.height(), 1e-9);
    // The smaller ratio fits both ways: a 1000 by 500 box in a 520 by 420 widget gives min(0.496,
    // 0.792) = 0.496, with offsets 12 and 86.
    const double scale = std::min((width() - 2 * margin) / w, (height() - 2 * margin) / h);
    const double ox = (width() - w * scale) / 2.0, oy = (height() - h * scale) / 2.0;
    // Map x to the right, map y up.
    auto screen = [&](const QPointF &q) {
        return QPointF(ox + (q.x() - box.left()) * scale, oy + (box.bottom() - q.y()) * scale);
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull() && m_extent.isValid()) {
        // bottom() is the greatest map y, which screen() puts uppermost, so the picture's first
        // row lies there.
        const QRectF target(screen(QPointF(m_extent.left(), m_extent.bottom())),
                            screen(QPointF(m_extent.right(), m_extent.top())));
        p.drawImage(target, m_image);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
        p.drawRect(target);
    }
    p.setPen(QPen(QColor(20, 60, 220), 1.2));
    for (const QLineF &l : m_sections)
        p.drawLine(screen(l.p1()), screen(l.p2()));
    if (m_line.size() >= 2) {
        QPainterPath path(screen(m_line.first()));
        for (int i = 1; i < m_line.size(); ++i)
            path.lineTo(screen(m_line[i]));
        p.setPen(QPen(QColor(220, 30, 30), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(QColor(220, 30, 30));
        // The dot marks where the line begins, and so its direction.
        p.drawEllipse(screen(m_line.first()), 4.0, 4.0);
    }
}

} // namespace vg
