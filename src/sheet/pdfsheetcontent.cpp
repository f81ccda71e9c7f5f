// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pdfsheetcontent.h"

#include "drawing/cadtables.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace vg {

namespace {

// A NaN or infinite coordinate fails here; drawPolyline drops such a vertex, since appendPdfNumber
// would write it as 0 and send the line to a false place.
bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

/// A text's place on the baseline in the font's pixels, as the layout keeps
/// it: in 64ths of a pixel.
double fixedOf(double v)
{
    // The cast cuts toward zero: 10.13 becomes 648/64 = 10.125, and -10.13 becomes -10.125.
    return double(static_cast<int>(v * 64.0)) / 64.0;
}

void hex4(std::string &out, quint32 g)
{
    static const char digits[] = "0123456789abcdef";
    out += digits[(g >> 12) & 15];
    out += digits[(g >> 8) & 15];
    out += digits[(g >> 4) & 15];
    out += digits[g & 15];
}

} // namespace

QSizeF pdfPageSizePoints(double paperwidth, double paperheight)
{
    const QSizeF mm = sheetPageSize(paperwidth, paperheight);
    // A side of 297 mm is 841.89 points and becomes 842; one of 210 mm is 595.28 and becomes 595.
    return QSizeF(std::round(mm.width() * 72.0 / 25.4), std::round(mm.height() * 72.0 / 25.4));
}

std::string pdfPageStart(double heightPoints)
{
    // The page's resources have to list the dictionary of pdfPageGraphicsState under this same
    // name, GSa.
    std::string s = "/GSa gs\n";
    // 72/1200 makes a device unit 0.06 points. The negative y scale and the shift by the height
    // put the origin at the top left: on a page 842 points high, y = 1200 lands at 842 - 72 = 770.
    const double unit = 72.0 / PdfPageResolution;
    appendPdfNumber(s, unit);
    s += " 0 0 ";
    appendPdfNumber(s, -unit);
    s += " 0 ";
    appendPdfNumber(s, heightPoints);
    s += " cm\n";
    return s;
}

std::string pdfPageGraphicsState()
{
    // Strokes adjusted to the device's pixels, as print drivers draw thin lines.
    return "<</Type /ExtGState /SA true /SM 0.02 /CA 1.0 /ca 1.0 /AIS false /SMask /None>>";
}

PdfSheetContent::PdfSheetContent(PdfFonts &fonts, double paperwidth, double paperheight, InkMapping ink)
    : m_fonts(fonts), m_height(paperheight), m_ink(std::move(ink)), m_font(sheetFont()), m_metrics(m_font)
{
    m_capHeight = sheetFontCapHeight(m_metrics);
    m_visible = sheetVisibleArea(paperwidth, paperheight);
    // About 47.244 units to the millimetre, so 25.4 mm come to 1200 units.
    const double unitsPerMm = PdfPageResolution / 25.4;
    m_base.scale(unitsPerMm, unitsPerMm);
    m_out.reserve(1 << 16);
}

QColor PdfSheetContent::ink(int aci, const QString &layer) const
{
    // By-layer is resolved to the layer's own colour first, so that the ink mapping is asked about
    // the colour that layer has. Without a mapping the plain paper colour is used.
    const int colour = aci == AciByLayer ? sheetLayerColor(layer) : aci;
    return m_ink ? m_ink(colour) : aciPaperColor(colour);
}

void PdfSheetContent::number(double v)
{
    appendPdfNumber(m_out, v);
}

void PdfSheetContent::point(const QPointF &p)
{
    appendPdfNumber(m_out, p.x());
    m_out += ' ';
    appendPdfNumber(m_out, p.y());
    m_out += ' ';
}

void PdfSheetContent::matrix(const QTransform &m)
{
    // The order cm expects, a b c d e f, which is also how QTransform lays out its affine part.
    const double v[6] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
    for (const double x : v) {
        appendPdfNumber(m_out, x);
        m_out += ' ';
    }
    m_out += "cm\n";
}

void PdfSheetContent::colour(const QColor &c, const char *op)
{
    appendPdfNumber(m_out, c.redF());
    m_out += ' ';
    appendPdfNumber(m_out, c.greenF());
    m_out += ' ';
    appendPdfNumber(m_out, c.blueF());
    m_out += ' ';
    m_out += op;
    m_out += '\n';
}

// Q brings back the state saved by toSheet, pen included, so the remembered pen no longer holds
// and the next stroke has to write it in full. At the base already, nothing is written.
void PdfSheetContent::toBase()
{
    if (m_inSheet) {
        m_out += "Q\n";
        m_inSheet = false;
        m_haveStroke = false;
    }
}

void PdfSheetContent::toSheet()
{
    if (!m_inSheet) {
        m_out += "q\n";
        matrix(m_base);
        m_inSheet = true;
        m_haveStroke = false;
    }
}

// Writes only what differs from the pen remembered in the members: the colour by itself, the
// width, cap, join and dashes together. Call it after toSheet, which may forget that pen.
void PdfSheetContent::strokeState(const QPen &pen)
{
    const QColor c = pen.color();
    if (!m_haveStroke || c != m_strokeColour)
        colour(c, "RG");
    // A solid pen gives an empty list, written as an empty array, which also ends the dashes of
    // the pen before it.
    const QVector<qreal> dashes = pen.style() == Qt::SolidLine ? QVector<qreal>() : pen.dashPattern();
    if (m_haveStroke && pen.widthF() == m_strokeWidth && pen.capStyle() == m_cap && pen.joinStyle() == m_join
        && dashes == m_dashes) {
        m_strokeColour = c;
        return;
    }
    const double w = pen.widthF();
    number(w);
    m_out += " w ";
    m_out += pen.capStyle() == Qt::RoundCap ? '1' : pen.capStyle() == Qt::SquareCap ? '2' : '0';
    m_out += " J ";
    m_out += pen.joinStyle() == Qt::RoundJoin ? '1' : pen.joinStyle() == Qt::BevelJoin ? '2' : '0';
    m_out += " j [";
    // Qt counts dashes in pen widths, PDF in user units: a dash of 4 with a 0.5 mm pen is written
    // as 2. A hairline counts as width 1, or its dashes would shrink to nothing.
    const double unit = w < 0.001 ? 1.0 : w;
    for (const qreal d : dashes) {
        double length = d * unit;
        // PDF does not accept a dash array whose lengths are all zero, so each length stays above
        // it.
        if (length < 0.0001)
            length = 0.0001;
        number(length);
        m_out += ' ';
    }
    m_out += "]0 d\n";
    m_haveStroke = true;
    m_strokeColour = c;
    m_strokeWidth = w;
    m_cap = pen.capStyle();
    m_join = pen.joinStyle();
    m_dashes = dashes;
}

void PdfSheetContent::drawPolyline(const QVector<QPointF> &vertexes, const MarkPen &mark, double width)
{
    QPolygonF points;
    points.reserve(vertexes.size());
    for (const QPointF &v : vertexes)
        if (finitePoint(v))
            points << sheetPagePoint(v, m_height);
    // Counted after the non-finite vertexes are gone; a single remaining point draws nothing.
    if (points.size() < 2)
        return;
    toSheet();
    strokeState(sheetMarkPen(mark, width, ink(mark.aci, mark.layer)));
    point(points[0]);
    m_out += "m\n";
    for (int i = 1; i < points.size(); ++i) {
        point(points[i]);
        m_out += "l\n";
    }
    // Coinciding ends are closed, so the corner there gets the pen's join instead of two caps. Two
    // equal points alone are left open.
    if (points.size() > 2 && points.last() == points.first())
        m_out += "h\n";
    m_out += "S\n";
}

void PdfSheetContent::line(const LineMark &line)
{
    drawPolyline({line.from, line.to}, line.pen, paperLineWidth(line.pen.width));
}

void PdfSheetContent::polyline(const PolylineMark &polyline)
{
    drawPolyline(polyline.points, polyline.pen, paperLineWidth(polyline.pen.width));
}

void PdfSheetContent::hatch(const HatchMark &hatch)
{
    QPolygonF ring;
    QVector<QLineF> lines;
    if (!sheetHatchGeometry(hatch, m_height, m_visible, &ring, &lines))
        return;
    // The clip has to be saved outside the sheet's scale. The nesting is q for the clip, q for the
    // sheet, Q by toBase, then Q for the clip; any other order would drop the wrong state.
    toBase();
    // The outline, in device units, clips the pattern's lines.
    m_out += "q\n";
    // No scale is in force at this level, so each corner is mapped by m_base: 10 mm become about
    // 472.44 units.
    point(m_base.map(ring.first()));
    m_out += "m\n";
    for (int i = 1; i < ring.size(); ++i) {
        point(m_base.map(ring[i]));
        m_out += "l\n";
    }
    // W* clips by the even-odd rule, and n ends the path without painting it.
    m_out += "h\nW* n\n";
    toSheet();
    strokeState(sheetHatchPen(hatch, ink(hatch.pen.aci, hatch.pen.layer)));
    for (const QLineF &l : lines) {
        point(l.p1());
        m_out += "m\n";
        point(l.p2());
        m_out += "l\n";
    }
    m_out += "S\n";
    toBase();
    m_out += "Q\n";
}

void PdfSheetContent::text(const TextMark &text)
{
    if (!sheetTextDrawn(text, m_visible))
        return;
    // Labels come again and again within a section (grid values, offsets):
    // each is looked up in the file's shared table once.
    std::shared_ptr<const PdfShapedText> shaped = m_local.value(text.text);
    // The text alone is key enough, as the font and metrics stay the same for the life of this
    // object. A label enters m_texts only when it is new here, hence once.
    if (!shaped) {
        shaped = m_fonts.shape(text.text, m_font, m_metrics);
        m_local.insert(text.text, shaped);
        m_texts.push_back(shaped);
    }
    QPointF origin;
    // The frame is given m_base and is written below from the device-unit state, so the sheet's
    // scale must not be in force as well.
    const QTransform frame = sheetTextFrame(text, m_height, m_capHeight, shaped->advance, m_base, &origin);
    const double x0 = fixedOf(origin.x());
    const double y0 = fixedOf(origin.y());
    toBase();
    m_out += "q\n";
    matrix(frame);
    colour(ink(text.aci, text.layer), "rg");
    for (const PdfGlyphRun &run : shaped->runs) {
        if (run.glyphs.empty())
            continue;
        if (!run.outlines.empty()) {
            // A font that cannot be embedded: its glyphs as filled outlines.
            for (size_t i = 0; i < run.outlines.size() && i < run.positions.size(); ++i) {
                const QPainterPath &path = run.outlines[i];
                const QPointF at(x0 + run.positions[i].x(), y0 + run.positions[i].y());
                for (int e = 0; e < path.elementCount(); ++e) {
                    const QPainterPath::Element el = path.elementAt(e);
                    if (el.isMoveTo()) {
                        // A further contour of the same glyph begins: the one before it is closed
                        // first.
                        if (e > 0)
                            m_out += "h\n";
                        point(QPointF(el.x, el.y) + at);
                        m_out += "m\n";
                    } else if (el.isLineTo()) {
                        point(QPointF(el.x, el.y) + at);
                        m_out += "l\n";
                    } else if (el.isCurveTo() && e + 2 < path.elementCount()) {
                        // Qt keeps a cubic as three elements, the curve's own and two data
                        // elements, which are the three points c takes. The index then skips the
                        // two already used.
                        point(QPointF(el.x, el.y) + at);
                        const QPainterPath::Element c2 = path.elementAt(e + 1);
                        const QPainterPath::Element end = path.elementAt(e + 2);
                        point(QPointF(c2.x, c2.y) + at);
                        point(QPointF(end.x, end.y) + at);
                        m_out += "c\n";
                        e += 2;
                    }
                }
                // Closes the last contour and fills the glyph with all its contours at once, so
                // that its counters stay open.
                if (path.elementCount() > 0)
                    m_out += "h\nf\n";
            }
            continue;
        }
        m_out += "BT\n/";
        appendPdfName(m_out, run.resource);
        m_out += ' ';
        number(SheetFontPixels);
        // Glyphs are drawn y up while the page's frame runs y down; the -1 turns them upright.
        m_out += " Tf 1 0 0 -1 0 0 Tm\n";
        double lastX = 0.0, lastY = 0.0;
        for (size_t i = 0; i < run.glyphs.size() && i < run.positions.size(); ++i) {
            const double x = x0 + run.positions[i].x();
            const double y = y0 + run.positions[i].y();
            // Td moves from the start of the last line, which Tj leaves alone, so the steps are
            // differences of positions and glyph widths do not add to them. Glyphs at x 10 and
            // 17.5 give 10, then 7.5; y is negated to suit the flipped text matrix.
            number(x - lastX);
            m_out += ' ';
            number(lastY - y);
            m_out += " Td <";
            hex4(m_out, run.glyphs[i]);
            m_out += "> Tj\n";
            lastX = x;
            lastY = y;
        }
        m_out += "ET\n";
    }
    // Ends the text's frame and fill colour, so neither reaches the next mark.
    m_out += "Q\n";
}

std::string PdfSheetContent::take()
{
    // Closes an open sheet scale, so each q in the part has its Q and another part can follow. The
    // labels stay until takeTexts.
    toBase();
    std::string out;
    out.swap(m_out);
    m_out.reserve(1 << 16);
    return out;
}

std::vector<std::shared_ptr<const PdfShapedText>> PdfSheetContent::takeTexts()
{
    std::vector<std::shared_ptr<const PdfShapedText>> out;
    out.swap(m_texts);
    // Forgotten together with the list: a label drawn again later must enter the new list, and a
    // hit here would keep it out.
    m_local.clear();
    return out;
}

} // namespace vg
