// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics scene of one plotted section: an output of drawings that
// turns the section's entity list, made for the screen, into graphics items.
#pragma once

#include "drawing/drawingoutput.h"
#include "drawing/entities.h"

#include <QGraphicsScene>
#include <QPointF>
#include <QSizeF>

namespace vg {

/// Point size of a text of the given height (mm): three times the height,
/// truncated to a whole number and at least 1.
int viewerTextPointSize(double height);

/// Position of a text item whose box is width x height pixels, so that the
/// point of the text the alignment flags name lies on anchor (whole pixels),
/// rotated clockwise by rotation degrees. Every text is moved three pixels
/// further along its reading direction.
QPointF viewerTextPosition(const QPointF &anchor, double width, double height, Qt::Alignment hozalignment,
                           Qt::Alignment vertalignment, double rotation);

/// One section's scene. The A1 frame here only scales paper millimetres to
/// pixels; it is not the document's paper size.
class scenePlotXS : public QGraphicsScene, public DrawingOutput
{
    Q_OBJECT
public:
    explicit scenePlotXS(double ratio, QObject *parent = nullptr);

    QSizeF margin{24.0, 24.0};       // mm kept around the frame
    QSizeF paper_size{817.0, 570.0}; // mm
    QSizeF picture_size{1200.0, 600.0};

    /// Adds one item per drawable entity, in list order; absent entries and
    /// tags no item is made for are skipped. The picture becomes four times
    /// the scene rectangle first. Returns the number of items added.
    int addEntities(const DCEntityList &entities);

    /// Picture pixel of a paper point, in the scene's current picture.
    QPointF toPicture(const QPointF &paper) const;

    // The marks, by their screen attributes: lines and outlines with
    // cosmetic pens, ground and typical lines that light up under the
    // pointer, cut/fill areas filled by their class, texts in Arial.
    DrawTarget target() const override { return DrawTarget::Screen; }
    void line(const LineMark &line) override;
    void polyline(const PolylineMark &polyline) override;
    void text(const TextMark &text) override;
    void hatch(const HatchMark &hatch) override;

private:
    int m_added = 0;
};

} // namespace vg
