// SPDX-License-Identifier: GPL-3.0-or-later
// Paper millimetres (y up) to preview pixels (y down) and back, and the stroke
// outline used for hit-testing drawn lines.
#pragma once

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QSizeF>

namespace vg {

struct VantrelographSectionOptionsRec;

/// Paper point to picture point: the paper plus margins fitted with one uniform
/// scale, centred along the axis that has room to spare.
QPointF transformCoorsPaperToPicture(const QSizeF &picSize, const QSizeF &paperMargin, const QSizeF &paperSize,
                                     const QPointF &paperXY);
/// The exact inverse of transformCoorsPaperToPicture.
QPointF transformCoorsPictureToPaper(const QSizeF &picSize, const QSizeF &paperMargin, const QSizeF &paperSize,
                                     const QPointF &picXY);
/// Paper point to world (offset, value); only the options and the point take part.
QPointF transformCoorsPaperToRealWorld(const VantrelographSectionOptionsRec &options, const QSizeF &picSize,
                                       const QSizeF &paperMargin, const QSizeF &paperSize, const QPointF &paXY);

/// Outline of path stroked with the pen's cap, join and miter limit, at least 1e-9 wide.
QPainterPath strokePath(const QPainterPath &path, const QPen &pen);

} // namespace vg
