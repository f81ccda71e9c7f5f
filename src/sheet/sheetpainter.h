// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet painter: an output of drawings that paints a sheet with QPainter
// at true scale, as a CAD program shows the DXF file: colours by AutoCAD
// Color Index (by layer where the entity gives none) through a colour
// mapping, linetypes, text justification and rotation, hatch patterns.
#pragma once

#include "drawing/drawingoutput.h"
#include "sheet/sheetentities.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTransform>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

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

/// Family of the sheet's texts; Thai characters come from the Thai fonts
/// listed after it.
QStringList sheetFontFamilies();

/// The ink a CAD colour (an AutoCAD Color Index, never AciByLayer) prints
/// in. aciPaperColor is the plain mapping; a plot style is another.
using InkMapping = std::function<QColor(int aci)>;

/// Paints the marks of one sheet on a QPainter whose coordinates are page
/// millimetres with the origin at the page's top-left corner and y down;
/// the drawing area starts SheetPageMargin in from the left and the top.
/// Nothing is filled behind the sheet. The painter's transform and font
/// may be changed while it paints; the destructor gives the transform back.
class SheetPainter : public DrawingOutput
{
public:
    SheetPainter(QPainter &painter, double paperwidth, double paperheight, InkMapping ink = {});
    ~SheetPainter() override { untransform(); }
    SheetPainter(const SheetPainter &) = delete;
    SheetPainter &operator=(const SheetPainter &) = delete;

    DrawTarget target() const override { return DrawTarget::Sheet; }
    void line(const LineMark &line) override;
    void polyline(const PolylineMark &polyline) override;
    void text(const TextMark &text) override;
    void hatch(const HatchMark &hatch) override;

private:
    QPointF page(const QPointF &p) const;
    QColor ink(int aci, const QString &layer) const;
    QPen pen(const MarkPen &mark, double width) const;
    void drawPolyline(const QVector<QPointF> &vertexes, const MarkPen &mark, double width);
    /// Back to the sheet's transform after a text.
    void untransform();
    /// The advance of a text in the reference font.
    double advance(const QString &text);

    QPainter &m_p;
    double m_height;
    InkMapping m_ink;
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_capHeight = 0.0;
    QRectF m_visible;
    QTransform m_base;
    bool m_textTransform = false;
    bool m_fontSet = false;
    QHash<QString, double> m_advances;
};

/// Paints one sheet with a SheetPainter, antialiased.
void paintSheet(QPainter &painter, const SheetEntities &sheet, const InkMapping &ink = {});

/// The same from the prepared sheet, its sections composed on all cores a
/// few ahead of the one painted (drawSheetComposedAhead). False when
/// cancelled.
bool paintSheet(QPainter &painter, const SheetData &sheet, const SheetDrawingHooks &hooks,
                const InkMapping &ink = {});

} // namespace vg
