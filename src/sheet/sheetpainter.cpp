// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheetpainter.h"

#include "drawing/cadtables.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vg {

namespace {

bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

QFont sheetFont()
{
    QFont font;
    font.setFamilies(sheetFontFamilies());
    font.setPixelSize(SheetFontPixels);
    font.setWeight(QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A spacing of the smallest step the layout knows (1/64 pixel of the
    // reference size) keeps Latin letters apart as a CAD program draws
    // them: no "ffi" ligatures, so the PDF's text reads as written.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64.0);
    return font;
}

double sheetFontCapHeight(const QFontMetricsF &metrics)
{
    const double c = metrics.capHeight();
    return c > 0.0 ? c : 0.7 * SheetFontPixels;
}

QRectF sheetVisibleArea(double paperwidth, double paperheight)
{
    // Everything drawn lies in the drawing area or near it; anything far
    // outside is clipped by the page anyway.
    const double reach = 2.0 * SheetPageMargin;
    return QRectF(-reach, -reach, paperwidth + 2.0 * reach, paperheight + 2.0 * reach);
}

SheetPainter::SheetPainter(QPainter &painter, double paperwidth, double paperheight, InkMapping ink)
    : m_p(painter), m_height(paperheight), m_ink(std::move(ink)), m_font(sheetFont()), m_metrics(m_font),
      m_base(painter.transform())
{
    m_capHeight = sheetFontCapHeight(m_metrics);
    m_visible = sheetVisibleArea(paperwidth, paperheight);
}

QPointF SheetPainter::page(const QPointF &p) const
{
    return sheetPagePoint(p, m_height);
}

QColor SheetPainter::ink(int aci, const QString &layer) const
{
    const int colour = aci == AciByLayer ? sheetLayerColor(layer) : aci;
    return m_ink ? m_ink(colour) : aciPaperColor(colour);
}

QPen sheetMarkPen(const MarkPen &mark, double width, const QColor &ink)
{
    QPen pen(ink);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);

    QString name = mark.linetype;
    if (name.isEmpty() || name.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
        const DxfLayerDef *l = findSheetLayer(mark.layer);
        name = l ? QString::fromLatin1(l->linetype) : QString();
    }
    const DxfLinetypeDef *lt = findSheetLinetype(name);
    if (!lt || lt->elements.empty())
        return pen;
    // Marks (dashes, or dots of no length) and spaces alternate. A dot is
    // drawn one pen width long, taken from the space after it; a pattern
    // whose spaces the pen would fill is drawn solid.
    QVector<qreal> pattern;
    double carry = 0.0;
    for (size_t i = 0; i < lt->elements.size(); ++i) {
        const double e = lt->elements[i];
        const bool isMark = i % 2 == 0;
        if (isMark != (e >= 0.0))
            return pen;
        if (isMark) {
            const double length = e > 0.0 ? e : width;
            carry = e > 0.0 ? 0.0 : width;
            pattern << length / width;
        } else {
            const double space = -e - carry;
            if (!(space > 0.0))
                return pen;
            pattern << space / width;
        }
    }
    if (pattern.size() % 2 != 0)
        return pen;
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(pattern);
    return pen;
}

QPen SheetPainter::pen(const MarkPen &mark, double width) const
{
    return sheetMarkPen(mark, width, ink(mark.aci, mark.layer));
}

void SheetPainter::drawPolyline(const QVector<QPointF> &vertexes, const MarkPen &mark, double width)
{
    QPolygonF points;
    for (const QPointF &v : vertexes)
        if (finitePoint(v))
            points << page(v);
    if (points.size() < 2)
        return;
    untransform();
    m_p.setPen(pen(mark, width));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawPolyline(points);
}

void SheetPainter::untransform()
{
    if (m_textTransform) {
        m_p.setTransform(m_base);
        m_textTransform = false;
    }
}

double SheetPainter::advance(const QString &text)
{
    // Labels repeat all over a sheet (offsets, grid values): each is
    // measured once, up to a bound on what is kept.
    const auto found = m_advances.constFind(text);
    if (found != m_advances.constEnd())
        return *found;
    if (m_advances.size() >= 100000)
        m_advances.clear();
    const double width = m_metrics.horizontalAdvance(text);
    m_advances.insert(text, width);
    return width;
}

void SheetPainter::line(const LineMark &line)
{
    drawPolyline({line.from, line.to}, line.pen, paperLineWidth(line.pen.width));
}

void SheetPainter::polyline(const PolylineMark &polyline)
{
    drawPolyline(polyline.points, polyline.pen, paperLineWidth(polyline.pen.width));
}

QPointF sheetPagePoint(const QPointF &p, double paperheight)
{
    return QPointF(p.x() + SheetPageMargin, SheetPageMargin + paperheight - p.y());
}

bool sheetHatchGeometry(const HatchMark &hatch, double paperheight, const QRectF &visible, QPolygonF *outline,
                        QVector<QLineF> *lines)
{
    QPolygonF ring;
    for (const QPointF &v : hatch.ring)
        if (finitePoint(v))
            ring << v;
    if (ring.size() < 3)
        return false;
    const QRectF box = ring.boundingRect().intersected(visible);
    if (box.isEmpty())
        return false;
    auto page = [paperheight](const QPointF &p) { return sheetPagePoint(p, paperheight); };

    outline->clear();
    for (const QPointF &v : ring)
        *outline << page(v);

    // The pattern's lines through the origin, turned by the hatch's angle:
    // the points p with n . p = k * spacing (paper coordinates), n the normal
    // of their direction u, each cut to the box.
    const DxfHatchPatternDef &pattern = cutFillHatchPattern();
    const double theta = (pattern.angle + hatch.patternAngle) * M_PI / 180.0;
    const QPointF u(std::cos(theta), std::sin(theta));
    const QPointF n(-u.y(), u.x());
    const double d = pattern.spacing;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const QPointF &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double v = QPointF::dotProduct(n, corner);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The stretch of a line n . p = c that lies in the box, as t along u
    // from c n; nothing when it misses the box.
    auto within = [&box, &u, &n](double c, double *t1, double *t2) {
        *t1 = -std::numeric_limits<double>::infinity();
        *t2 = std::numeric_limits<double>::infinity();
        const double from[2] = {box.left(), box.top()};
        const double to[2] = {box.right(), box.bottom()};
        const double base[2] = {c * n.x(), c * n.y()};
        const double dir[2] = {u.x(), u.y()};
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(dir[axis]) < 1e-12) {
                if (base[axis] < from[axis] || base[axis] > to[axis])
                    return false;
                continue;
            }
            double a = (from[axis] - base[axis]) / dir[axis];
            double b = (to[axis] - base[axis]) / dir[axis];
            if (a > b)
                std::swap(a, b);
            *t1 = std::max(*t1, a);
            *t2 = std::min(*t2, b);
        }
        return *t2 > *t1;
    };
    lines->clear();
    for (double k = std::ceil(lo / d); k * d <= hi; k += 1.0) {
        const double c = k * d;
        double t1 = 0.0, t2 = 0.0;
        if (within(c, &t1, &t2))
            *lines << QLineF(page(c * n + t1 * u), page(c * n + t2 * u));
    }
    return !lines->isEmpty();
}

QPen sheetHatchPen(const HatchMark &hatch, const QColor &ink)
{
    MarkPen solid = hatch.pen;
    solid.linetype = QStringLiteral("CONTINUOUS");
    QPen p = sheetMarkPen(solid, paperLineWidth(hatch.pen.width), ink);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void SheetPainter::hatch(const HatchMark &hatch)
{
    QPolygonF ring;
    QVector<QLineF> lines;
    if (!sheetHatchGeometry(hatch, m_height, m_visible, &ring, &lines))
        return;
    QPainterPath outline;
    outline.setFillRule(Qt::OddEvenFill);
    outline.moveTo(ring.first());
    for (int i = 1; i < ring.size(); ++i)
        outline.lineTo(ring[i]);
    outline.closeSubpath();
    untransform();
    m_p.save();
    m_p.setClipPath(outline, Qt::IntersectClip);
    m_p.setPen(sheetHatchPen(hatch, ink(hatch.pen.aci, hatch.pen.layer)));
    m_p.drawLines(lines);
    m_p.restore();
}

bool sheetTextDrawn(const TextMark &text, const QRectF &visible)
{
    const double height = text.height;
    return !(text.text.isEmpty() || !finitePoint(text.anchor) || !(height > 0.0) || !std::isfinite(height)
             || !visible.contains(text.anchor));
}

QTransform sheetTextFrame(const TextMark &text, double paperheight, double capHeight, double advance,
                          const QTransform &base, QPointF *origin)
{
    const double height = text.height;
    double widthFactor = text.widthFactor;
    if (!(widthFactor > 0.0) || !std::isfinite(widthFactor))
        widthFactor = 1.0;
    const double c = capHeight;
    double x = 0.0;
    if (text.horizontal == 1)
        x = -advance / 2.0;
    else if (text.horizontal == 2)
        x = -advance;
    double y = 0.0;
    if (text.vertical == 1)
        y = -c / 3.0;
    else if (text.vertical == 2)
        y = c / 2.0;
    else if (text.vertical == 3)
        y = c;
    *origin = QPointF(x, y);

    const double scale = height / c;
    // The text's own frame, made in the steps translate, rotate and scale
    // would take from the sheet's.
    QTransform frame = base;
    const QPointF anchor = sheetPagePoint(text.anchor, paperheight);
    frame.translate(anchor.x(), anchor.y());
    frame.rotate(-dxfTextRotation(text.rotation));
    frame.scale(scale * widthFactor, scale);
    return frame;
}

/// A TEXT as a CAD program places it: horizontal 0 left, 1 centre,
/// 2 right; vertical 0 baseline, 1 bottom (a third of the height below
/// the baseline), 2 middle, 3 top (the height above the baseline);
/// rotation in degrees counter-clockwise; the height is that of capitals.
void SheetPainter::text(const TextMark &text)
{
    if (!sheetTextDrawn(text, m_visible))
        return;
    QPointF origin;
    // The lines after it go back to the sheet's transform.
    m_p.setTransform(sheetTextFrame(text, m_height, m_capHeight, advance(text.text), m_base, &origin));
    m_textTransform = true;
    if (!m_fontSet) {
        m_p.setFont(m_font);
        m_fontSet = true;
    }
    m_p.setPen(ink(text.aci, text.layer));
    m_p.drawText(origin, text.text);
}

QSizeF sheetPageSize(double paperwidth, double paperheight)
{
    return QSizeF(paperwidth + 2.0 * SheetPageMargin, paperheight + 2.0 * SheetPageMargin);
}

QColor aciPaperColor(int aci)
{
    switch (aci) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(192, 192, 192);
    default: return QColor(0, 0, 0);
    }
}

double paperLineWidth(double pixels)
{
    static const double widths[] = {0.18, 0.25, 0.35, 0.50};
    if (!(pixels >= 0.0))
        return widths[0];
    const int i = int(std::lround(std::min(pixels, 4.0)));
    return i < 4 ? widths[i] : 0.70;
}

QStringList sheetFontFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Waree"),
            QStringLiteral("Norasi")};
}

void paintSheet(QPainter &painter, const SheetEntities &sheet, const InkMapping &ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    {
        SheetPainter out(painter, sheet.paperwidth, sheet.paperheight, ink);
        drawSheet(sheet, out);
    }
    painter.restore();
}

bool paintSheet(QPainter &painter, const SheetData &sheet, const SheetDrawingHooks &hooks, const InkMapping &ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    bool painted = false;
    {
        SheetPainter out(painter, sheet.papersize.Width, sheet.papersize.Height, ink);
        painted = drawSheetComposedAhead(sheet, out, hooks);
    }
    painter.restore();
    return painted;
}

} // namespace vg
