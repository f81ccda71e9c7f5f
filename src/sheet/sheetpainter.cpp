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

/// Font size the texts are laid out at before they are scaled to their height.
constexpr int ReferencePixels = 100;

bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QFont sheetFont()
{
    QFont font;
    font.setFamilies(sheetFontFamilies());
    font.setPixelSize(ReferencePixels);
    font.setWeight(QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A spacing of the smallest step the layout knows (1/64 pixel of the
    // reference size) keeps Latin letters apart as a CAD program draws
    // them: no "ffi" ligatures, so the PDF's text reads as written.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64.0);
    return font;
}

} // namespace

SheetPainter::SheetPainter(QPainter &painter, double paperwidth, double paperheight, InkMapping ink)
    : m_p(painter), m_height(paperheight), m_ink(std::move(ink)), m_font(sheetFont()), m_metrics(m_font),
      m_base(painter.transform())
{
    m_capHeight = m_metrics.capHeight();
    if (!(m_capHeight > 0.0))
        m_capHeight = 0.7 * ReferencePixels;
    // Everything drawn lies in the drawing area or near it; anything far
    // outside is clipped by the page anyway.
    const double reach = 2.0 * SheetPageMargin;
    m_visible = QRectF(-reach, -reach, paperwidth + 2.0 * reach, paperheight + 2.0 * reach);
}

QPointF SheetPainter::page(const QPointF &p) const
{
    return QPointF(p.x() + SheetPageMargin, SheetPageMargin + m_height - p.y());
}

QColor SheetPainter::ink(int aci, const QString &layer) const
{
    const int colour = aci == AciByLayer ? sheetLayerColor(layer) : aci;
    return m_ink ? m_ink(colour) : aciPaperColor(colour);
}

QPen SheetPainter::pen(const MarkPen &mark, double width) const
{
    QPen pen(ink(mark.aci, mark.layer));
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

void SheetPainter::hatch(const HatchMark &hatch)
{
    QPolygonF ring;
    for (const QPointF &v : hatch.ring)
        if (finitePoint(v))
            ring << v;
    if (ring.size() < 3)
        return;
    const QRectF box = ring.boundingRect().intersected(m_visible);
    if (box.isEmpty())
        return;

    QPainterPath outline;
    outline.setFillRule(Qt::OddEvenFill);
    outline.moveTo(page(ring.first()));
    for (int i = 1; i < ring.size(); ++i)
        outline.lineTo(page(ring[i]));
    outline.closeSubpath();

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
    QVector<QLineF> lines;
    for (double k = std::ceil(lo / d); k * d <= hi; k += 1.0) {
        const double c = k * d;
        double t1 = 0.0, t2 = 0.0;
        if (within(c, &t1, &t2))
            lines << QLineF(page(c * n + t1 * u), page(c * n + t2 * u));
    }
    if (lines.isEmpty())
        return;
    untransform();
    m_p.save();
    m_p.setClipPath(outline, Qt::IntersectClip);
    MarkPen solid = hatch.pen;
    solid.linetype = QStringLiteral("CONTINUOUS");
    QPen p = pen(solid, paperLineWidth(hatch.pen.width));
    p.setCapStyle(Qt::FlatCap);
    m_p.setPen(p);
    m_p.drawLines(lines);
    m_p.restore();
}

/// A TEXT as a CAD program places it: horizontal 0 left, 1 centre,
/// 2 right; vertical 0 baseline, 1 bottom (a third of the height below
/// the baseline), 2 middle, 3 top (the height above the baseline);
/// rotation in degrees counter-clockwise; the height is that of capitals.
void SheetPainter::text(const TextMark &text)
{
    const double height = text.height;
    if (text.text.isEmpty() || !finitePoint(text.anchor) || !(height > 0.0) || !std::isfinite(height)
        || !m_visible.contains(text.anchor))
        return;
    double widthFactor = text.widthFactor;
    if (!(widthFactor > 0.0) || !std::isfinite(widthFactor))
        widthFactor = 1.0;
    const double c = m_capHeight;
    const double advance = this->advance(text.text);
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

    const double scale = height / c;
    // The text's own frame, made in the steps translate, rotate and scale
    // would take from the sheet's; the lines after it go back to the sheet's.
    QTransform frame = m_base;
    frame.translate(page(text.anchor).x(), page(text.anchor).y());
    frame.rotate(-dxfTextRotation(text.rotation));
    frame.scale(scale * widthFactor, scale);
    m_p.setTransform(frame);
    m_textTransform = true;
    if (!m_fontSet) {
        m_p.setFont(m_font);
        m_fontSet = true;
    }
    m_p.setPen(ink(text.aci, text.layer));
    m_p.drawText(QPointF(x, y), text.text);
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
