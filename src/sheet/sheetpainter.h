// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet painter: draws a composed sheet (title block and section entity
// lists) with QPainter at true scale, as a CAD program shows the DXF file:
// colours by AutoCAD Color Index (by layer where the entity gives none),
// linetypes, text justification and rotation, hatch patterns.
#pragma once

#include "sheet/sheetentities.h"

#include <QColor>
#include <QSizeF>
#include <QString>

class QPainter;

namespace vg {

/// Empty border around the drawing area on every page and image (mm).
constexpr double SheetPageMargin = 12.0;

/// The page of a sheet: the drawing area with the margin on each side (mm),
/// so A1's 817 x 570 mm area gives 841 x 594 mm.
QSizeF sheetPageSize(double paperwidth, double paperheight);

/// The colour an AutoCAD Color Index prints in on white paper; 7 (white on
/// a CAD screen) prints black, as do indexes without a colour of their own.
QColor aciPaperColor(int aci);

/// The paper pen width (mm) of a line the entity gives in screen pixels:
/// 0, 1, 2 and 3 pixels print 0.18, 0.25, 0.35 and 0.50 mm, wider ones 0.70.
double paperLineWidth(double pixels);

/// The ACI of a DXF layer of the sheet, matched without regard to case;
/// 7 for a layer the sheet does not define.
int sheetLayerColor(const QString &layer);

/// Family of the sheet's texts; Thai characters come from the Thai fonts
/// listed after it.
QStringList sheetFontFamilies();

/// Paints one sheet. The painter's coordinates must be page millimetres
/// with the origin at the page's top-left corner and y down; the drawing
/// area starts SheetPageMargin in from the left and the top. Nothing is
/// filled behind the sheet.
void paintSheet(QPainter &painter, const SheetEntities &sheet);

} // namespace vg
