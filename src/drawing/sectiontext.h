// SPDX-License-Identifier: GPL-3.0-or-later
// The text style every text of a plotted section starts from; the generator's
// own builders add size, weight, alignment, CAD style and layer.
#pragma once

#include "drawing/entities.h"

namespace vg {

/// A Tahoma text at anchor in the given screen colour, upright and unslanted.
inline TextDCEntity sectionText(const QString &text, const QPointF &anchor, const QColor &color)
{
    TextDCEntity t;
    t.text = text;
    t.startinsert = anchor;
    t.color = color;
    t.obliqueangle = 0.0;
    t.rotationangle = 0.0;
    t.facename = QStringLiteral("Tahoma");
    t.stretch = 100;
    return t;
}

} // namespace vg
