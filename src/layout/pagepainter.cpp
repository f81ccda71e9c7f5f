// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/pagepainter.h"

#include "drawing/resources.h"
#include "geometry/transforms.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>

namespace vg {

// Keeps copies of the sheet sizes and the two line lists, and draws them as a preview by sending
// every paper point through toPicture. The setters only store values, so sizes, margin and lines
// must be set before paint runs, and paint changes none of them.
void PagePainter::setLines(const ACadLineList &tblineents, const ACadLineList &seclineents)
{
    m_tblineents = tblineents;
    m_seclineents = seclineents;
}

QPointF PagePainter::toPicture(const QPointF &paper) const
{
    return transformCoorsPaperToPicture(m_picturesize, m_margin, m_papersize, paper);
}

void PagePainter::paint(QPainter *painter, const QRect &exposed) const
{
    painter->save();
    painter->fillRect(exposed, PREVIEW_BCOLOR);
    // A sheet too small to fit (a widget of no size, a sheet of no size) shows
    // the background only.
    if (m_picturesize.width() <= 0.0 || m_picturesize.height() <= 0.0 || m_papersize.width() <= 0.0
        || m_papersize.height() <= 0.0) {
        painter->restore();
        return;
    }

    const double w = m_papersize.width(), h = m_papersize.height();
    const double mx = m_margin.width(), my = m_margin.height();
    // The corners are given in paper coordinates; normalizing keeps width and height positive
    // whichever way the transform turns y.
    auto rect = [this](double x1, double y1, double x2, double y2) {
        return QRectF(toPicture(QPointF(x1, y2)), toPicture(QPointF(x2, y1))).normalized();
    };

    // The filled sheet goes first, or it would cover the border and lines. By default it spans
    // (-24, -24) to (841, 594).
    painter->setPen(QPen(Qt::white, 2.0));
    painter->setBrush(Qt::white);
    painter->drawRect(rect(-mx, -my, w + mx, h + my));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(Qt::blue), 1.0));
    painter->drawRect(rect(0.0, 0.0, w, h));

    // Section outlines come last and so lie over the title block.
    for (const ACadLineList *lines : {&m_tblineents, &m_seclineents}) {
        for (const ACadLineEntity &l : *lines) {
            painter->setPen(QPen(screenColorOfAci(l.entitycolor), 1.0));
            painter->drawLine(toPicture(l.startinsert), toPicture(l.endinsert));
        }
    }
    painter->restore();
}

} // namespace vg
