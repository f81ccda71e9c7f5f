// SPDX-License-Identifier: GPL-3.0-or-later
// An output of drawings that writes a sheet's marks as the operators of a
// PDF page: the same pens, hatches, text frames and inks as the sheet
// painter, the texts as glyphs of the embedded fonts. One part of a page
// (the title block, a section) is written at a time, on any thread; the
// parts of a page follow one another in its content.
#pragma once

#include "drawing/drawingoutput.h"
#include "sheet/pdffonts.h"
#include "sheet/sheetpainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <string>
#include <vector>

namespace vg {

/// Device units of a page per inch (the page's operators are in these, or
/// in millimetres under their scale).
constexpr int PdfPageResolution = 1200;

/// The size of a sheet's page in PDF points, in whole points.
QSizeF pdfPageSizePoints(double paperwidth, double paperheight);

/// The operators that begin a page of the given height in whole points:
/// the graphics state and the frame of device units, y down.
std::string pdfPageStart(double heightPoints);

/// The resources every page names: the graphics state its start sets.
std::string pdfPageGraphicsState();

class PdfSheetContent : public DrawingOutput
{
public:
    PdfSheetContent(PdfFonts &fonts, double paperwidth, double paperheight, InkMapping ink = {});
    PdfSheetContent(const PdfSheetContent &) = delete;
    PdfSheetContent &operator=(const PdfSheetContent &) = delete;

    DrawTarget target() const override { return DrawTarget::Sheet; }
    void line(const LineMark &line) override;
    void polyline(const PolylineMark &polyline) override;
    void text(const TextMark &text) override;
    void hatch(const HatchMark &hatch) override;

    /// The operators written so far, the graphics state as it was before
    /// them; what comes after starts anew.
    std::string take();
    /// The labels drawn so far, each once, in the order first drawn.
    std::vector<std::shared_ptr<const PdfShapedText>> takeTexts();

private:
    QColor ink(int aci, const QString &layer) const;
    void strokeState(const QPen &pen);
    void toBase();
    void toSheet();
    void number(double v);
    void point(const QPointF &p);
    void matrix(const QTransform &m);
    void colour(const QColor &c, const char *op);
    void drawPolyline(const QVector<QPointF> &vertexes, const MarkPen &mark, double width);

    PdfFonts &m_fonts;
    double m_height;
    InkMapping m_ink;
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_capHeight = 0.0;
    QRectF m_visible;
    QTransform m_base;
    std::string m_out;
    /// Under the sheet's scale (millimetres) rather than device units.
    bool m_inSheet = false;
    bool m_haveStroke = false;
    QColor m_strokeColour;
    double m_strokeWidth = 0.0;
    Qt::PenCapStyle m_cap = Qt::FlatCap;
    Qt::PenJoinStyle m_join = Qt::MiterJoin;
    QVector<qreal> m_dashes;
    std::vector<std::shared_ptr<const PdfShapedText>> m_texts;
    QHash<QString, std::shared_ptr<const PdfShapedText>> m_local;
};

} // namespace vg
