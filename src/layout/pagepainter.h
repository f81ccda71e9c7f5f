// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the layout preview: the sheet with its margins, the drawable area's
// border, the title block lines and the outline of every placed section.
#pragma once

#include "drawing/acadentities.h"

#include <QColor>
#include <QSizeF>

class QPainter;
class QRect;

namespace vg {

/// Background around the sheet in the layout preview.
inline const QColor PREVIEW_BCOLOR{0, 32, 64};

/// Draws the sheet preview in picture pixels, paper millimetres mapped by the
/// paper-to-picture transform.
class PagePainter
{
public:
    void setMargin(const QSizeF &margin) { m_margin = margin; }
    void setPaperSize(const QSizeF &size) { m_papersize = size; }
    void setPictureSize(const QSizeF &size) { m_picturesize = size; }
    /// The lines to draw: the title block's and the sections' outlines.
    void setLines(const ACadLineList &tblineents, const ACadLineList &seclineents);

    QSizeF margin() const { return m_margin; }
    QSizeF paperSize() const { return m_papersize; }
    QSizeF pictureSize() const { return m_picturesize; }
    const ACadLineList &tblineents() const { return m_tblineents; }
    const ACadLineList &seclineents() const { return m_seclineents; }

    /// Paper millimetres to picture pixels for the current sizes.
    QPointF toPicture(const QPointF &paper) const;

    /// Paints the preview; exposed is the area to fill with the background.
    void paint(QPainter *painter, const QRect &exposed) const;

private:
    QSizeF m_margin{24.0, 24.0};
    QSizeF m_papersize{817.0, 570.0};
    QSizeF m_picturesize{700.0, 400.0};
    ACadLineList m_tblineents;
    ACadLineList m_seclineents;
};

} // namespace vg
