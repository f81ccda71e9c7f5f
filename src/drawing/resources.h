// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing constants shared by the generator, the viewer, the title block and the DXF export.
#pragma once

#include <QColor>
#include <QString>

namespace vg {

/// Screen colour of grid lines (Qt gray).
inline const QColor GRID_FCOLOR{160, 160, 164};
/// Screen fill of fill areas.
inline const QColor FILL_BCOLOR{142, 155, 207, 100};
/// Font family and point size of dialogs that show Thai text.
inline const QString THAI_FONT_NAME = QStringLiteral("Arial");
constexpr int THAI_FONT_SIZE = 12;

/// Line style codes, numbered as Qt's pen styles.
enum LineStyleCode { noLine = 0, solidLine = 1, dashLine = 2, dotLine = 3, dashDotLine = 4, dashDotDotLine = 5 };

/// CAD colours by AutoCAD Color Index.
enum AcadColor {
    acRed = 1,
    acYellow = 2,
    acGreen = 3,
    acCyan = 4,
    acBlue = 5,
    acMagenta = 6,
    acWhite = 7,
    acDarkGray = 8,
    acGray = 9,
};

/// Screen colour of an AutoCAD Color Index (1 red ... 7 white, 8 dark grey,
/// 9 grey); black for any other index.
inline QColor screenColorOfAci(int aci)
{
    switch (aci) {
    case acRed: return QColor(Qt::red);
    case acYellow: return QColor(Qt::yellow);
    case acGreen: return QColor(Qt::green);
    case acCyan: return QColor(Qt::cyan);
    case acBlue: return QColor(Qt::blue);
    case acMagenta: return QColor(Qt::magenta);
    case acWhite: return QColor(Qt::white);
    case acDarkGray: return QColor(Qt::darkGray);
    case acGray: return QColor(Qt::gray);
    default: return QColor(Qt::black);
    }
}

/// Justification codes of title block texts; the two axes share numbers.
enum AcadHorizontalAlignment {
    acHorizontalAlignmentLeft = 0,
    acHorizontalAlignmentCenter = 1,
    acHorizontalAlignmentRight = 2,
};
enum AcadVerticalAlignment {
    acVerticalAlignmentBottom = 0,
    acVerticalAlignmentMiddle = 1,
    acVerticalAlignmentTop = 2,
};

} // namespace vg
