// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/transforms.h"

#include "model/settings.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace vg {

namespace {

// Fits the paper with its margins into a picture and maps points between the two, converts paper
// points to world values, and outlines stroked paths. Both picture conversions take their scale
// and offsets from the same fit, which keeps them inverse to each other.
struct Fit
{
    double scale;
    double offsetX;
    double offsetY;
};

Fit fitPaper(const QSizeF &pic, const QSizeF &margin, const QSizeF &paper)
{
    const double sx = pic.width() / (2.0 * margin.width() + paper.width());
    const double sy = pic.height() / (2.0 * margin.height() + paper.height());
    const double sc = sx < sy ? sx : sy;
    // With a 660 x 240 picture, margins of 10 and a 200 x 100 paper, sx is 3 and sy is 2, so the
    // scale is 2, offsetX is 330 - 200 = 130 and offsetY is 20 + 200 = 220, the pixel row of the
    // paper's bottom edge.
    if (sx > sy) // height is the limit
        return {sc, pic.width() / 2.0 - sc * paper.width() / 2.0, sc * margin.height() + sc * paper.height()};
    return {sc, sc * margin.width(), pic.height() / 2.0 - sc * paper.height() / 2.0 + sc * paper.height()};
}

} // namespace

QPointF transformCoorsPaperToPicture(const QSizeF &picSize, const QSizeF &paperMargin, const QSizeF &paperSize,
                                     const QPointF &paperXY)
{
    const Fit f = fitPaper(picSize, paperMargin, paperSize);
    return {f.scale * paperXY.x() + f.offsetX, -f.scale * paperXY.y() + f.offsetY};
}

QPointF transformCoorsPictureToPaper(const QSizeF &picSize, const QSizeF &paperMargin, const QSizeF &paperSize,
                                     const QPointF &picXY)
{
    const Fit f = fitPaper(picSize, paperMargin, paperSize);
    return {(picXY.x() - f.offsetX) / f.scale, (f.offsetY - picXY.y()) / f.scale};
}

QPointF transformCoorsPaperToRealWorld(const VantrelographSectionOptionsRec &options, const QSizeF &,
                                       const QSizeF &, const QSizeF &, const QPointF &paXY)
{
    const double hidx = options.HozScale / 100.0;
    const double vidx = options.VertScale / 100.0;
    const double s = options.SwapLeftAndRight ? -1.0 : 1.0;
    const double t = options.SurveyType == -1 ? -1.0 : 1.0;
    const double offset = paXY.x() * hidx / (10.0 * s);
    // The subtracted term moves the zero value up from the paper's bottom edge. With VertScale
    // 100, NumHozTopBottom 20 and VertGridSpace 1, y = 80 gives 8 - 1 = 7, or -7 for SurveyType
    // -1.
    const double value =
        (vidx * paXY.y() / 10.0 - 0.5 * (options.NumHozTopBottom / 10.0) * (options.VertGridSpace * vidx)) / t;
    return {offset, value};
}

QPainterPath strokePath(const QPainterPath &path, const QPen &pen)
{
    QPainterPathStroker stroker;
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    // A pen may have width 0, so the floor keeps the outline's width positive.
    stroker.setWidth(std::max(pen.widthF(), 1e-9));
    return stroker.createStroke(path);
}

} // namespace vg
