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
#include <QLineF>
#include <QPen>
#include <QPolygonF>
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

/// Pixel size of the sheet's font as the texts are laid out, before each is
/// scaled to its height.
constexpr int SheetFontPixels = 100;

/// The font the sheet's texts are laid out in, at SheetFontPixels.
QFont sheetFont();

/// The height of capitals of the sheet's font, which a text's height gives.
double sheetFontCapHeight(const QFontMetricsF &metrics);

/// The part of the paper (mm, y up) whose texts and hatches are drawn: the
/// drawing area and a little more; anything beyond is off the page.
QRectF sheetVisibleArea(double paperwidth, double paperheight);

/// A point of the drawing area (mm, y up) on the page (mm from the page's
/// top-left corner, y down).
QPointF sheetPagePoint(const QPointF &p, double paperheight);

/// The pen a mark is drawn with, width in mm, in the given ink: round caps
/// and joins, the linetype's dashes in pen widths (a pattern the pen would
/// fill drawn solid, with flat caps).
QPen sheetMarkPen(const MarkPen &mark, double width, const QColor &ink);

/// A hatch on the page: its outline (page mm, the ring's points in order)
/// and its pattern's lines, each cut to the box of the outline within
/// visible. False when it draws nothing.
bool sheetHatchGeometry(const HatchMark &hatch, double paperheight, const QRectF &visible, QPolygonF *outline,
                        QVector<QLineF> *lines);

/// The pen of a hatch's pattern lines in the given ink.
QPen sheetHatchPen(const HatchMark &hatch, const QColor &ink);

/// Whether a text is drawn at all: a text, a height and an anchor within visible.
bool sheetTextDrawn(const TextMark &text, const QRectF &visible);

/// The frame a text is drawn in, base followed by the text's place,
/// rotation and scale, and in origin the point of the text's baseline (in
/// the font's pixels) that its justification puts on the anchor, for a text
/// advance pixels wide.
QTransform sheetTextFrame(const TextMark &text, double paperheight, double capHeight, double advance,
                          const QTransform &base, QPointF *origin);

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
