// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/masshauldiagram.h"

#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// The colours are opaque except the two shades, whose fourth value is an alpha: the grid is
// painted before the shading and has to show through it.
const QColor axisColor(60, 60, 60);
const QColor gridColor(222, 222, 222);
const QColor curveColor(25, 80, 160);
const QColor gapColor(150, 150, 150);
const QColor breakColor(200, 60, 40);
const QColor surplusShade(196, 160, 110, 90);  // more cut than fill so far
const QColor deficitShade(110, 170, 110, 90);  // more fill than cut so far

// Takes the smallest of the listed factors times a power of ten that is not below span / maxTicks.
// A span of 225 with 10 ticks gives raw 22.5 and power 10, so 1 and 2 are too small and 2.5 gives
// a step of 25. The span must be above zero for the logarithm, which niceTicks checks first.
double tickStep(double span, int maxTicks)
{
    const double raw = span / std::max(1, maxTicks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (f * power >= raw)
            return f * power;
    }
    // Reached if rounding in log10 or pow leaves even ten times the power slightly below raw.
    return 10.0 * power;
}

/// Decimals that show a tick step without trailing noise (0.25 needs two).
int decimalsFor(double step)
{
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        // The tolerance grows with the scaled value, since a step such as 0.1 is not exact in
        // binary. A step of 2.5 is off by 0.5 at d = 0 and whole at d = 1, so it gets one decimal.
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return 6;
}

// Drops the minus of a value that rounds to zero, so that -0.3 without decimals reads "0" and not
// "-0".
QString ordinateText(double value, int decimals)
{
    QString text = formatFixed(value, decimals);
    if (text.startsWith(QLatin1Char('-')) && formatFixed(0.0, decimals) == text.mid(1))
        text.remove(0, 1);
    return text;
}

} // namespace

QVector<double> niceTicks(double lo, double hi, int maxTicks)
{
    QVector<double> ticks;
    // Written as !(hi > lo) so that an empty range and a reversed one both give no ticks.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo))
        return ticks;
    const double step = tickStep(hi - lo, maxTicks);
    // The difference of two finite but huge bounds can still overflow to infinity.
    if (!(step > 0.0) || !std::isfinite(step))
        return ticks;
    // Each tick is k times the step rather than a running sum, so rounding errors do not pile up.
    // The small tolerances keep ticks that fall on lo or hi, as 0 and 225 do with a step of 25.
    // The size limit ends the loop even where k is so large that adding one no longer changes it.
    // A negative zero is stored as plain zero.
    for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + step * 1e-9 && ticks.size() <= maxTicks * 3; ++k)
        ticks.append(k * step == 0.0 ? 0.0 : k * step);
    return ticks;
}

MassHaulDiagram::MassHaulDiagram(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole widget white itself.
    setAutoFillBackground(false);
}

void MassHaulDiagram::setReport(const EarthworkReport &report)
{
    m_report = report;
    // Only schedules a repaint; the drawing happens later in paintEvent, from the stored report.
    update();
}

QImage MassHaulDiagram::toImage(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Texts in proportion to the picture, so that a large picture stays readable.
    QFont f = font();
    // A height of 1000 gives 20 pixels; below 576 the minimum of 12 applies. The size is in
    // pixels, not points, so it does not depend on the resolution of the image.
    f.setPixelSize(std::max(12, size.height() / 48));
    painter.setFont(f);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), m_report);
    return image;
}

QSize MassHaulDiagram::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 90, fm.height() * 18};
}

QSize MassHaulDiagram::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 40, fm.height() * 10};
}

void MassHaulDiagram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paint(painter, QRectF(rect()), m_report);
}

// Shared by the widget and the saved picture. Margins, label space and the curve's width follow
// the font set on the painter, so the caller picks the scale by choosing that font. Every exit
// restores the painter's state.
void MassHaulDiagram::paint(QPainter &painter, const QRectF &rect, const EarthworkReport &report)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont base = painter.font();
    const QFontMetricsF fm(base);
    const double pad = fm.height() * 0.8;

    QFont titleFont = base;
    titleFont.setBold(true);
    // A font sized in points reports a pixel size of -1, so the title is enlarged in whichever
    // unit the font uses.
    if (base.pixelSize() > 0)
        titleFont.setPixelSize(int(base.pixelSize() * 1.15 + 0.5));
    else
        titleFont.setPointSizeF(base.pointSizeF() * 1.15);
    painter.setFont(titleFont);
    const QFontMetricsF tfm(titleFont);
    QString title = QStringLiteral("Mass-haul diagram");
    if (report.ok() && !report.rows.isEmpty()) {
        title += QStringLiteral(" \u2014 ") + volumeMethodLabel(report.options.method)
                 + QStringLiteral(", cut factor ") + formatFixed(report.options.cutFactor, 3);
    }
    const QRectF titleRect(rect.left() + pad, rect.top() + pad * 0.5, rect.width() - 2 * pad, tfm.height());
    painter.setPen(axisColor);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, title);
    painter.setFont(base);

    // Past this point there is at least one row, which first() and last() below rely on.
    if (!report.ok() || report.rows.isEmpty()) {
        painter.setPen(gapColor);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                         report.ok() ? QStringLiteral("No sections") : report.error);
        painter.restore();
        return;
    }

    // Ranges: the whole road, and the mass ordinates with the zero line.
    double x0 = report.rows.first().station, x1 = report.rows.last().station;
    // A single station would make px divide by zero, so the range is widened by one on each side.
    // The range comes from the first and last rows, which relies on the rows being in station
    // order.
    if (!(x1 > x0)) {
        x0 -= 1.0;
        x1 += 1.0;
    }
    // Starting from zero keeps the zero line inside the range whatever the ordinates are.
    double y0 = 0.0, y1 = 0.0;
    for (const EarthworkRow &r : report.rows) {
        y0 = std::min(y0, r.massOrdinate);
        y1 = std::max(y1, r.massOrdinate);
    }
    if (!(y1 > y0)) {
        y0 = -1.0;
        y1 = 1.0;
    }
    const double ymargin = (y1 - y0) * 0.06;
    // Room is added below only when the curve goes negative; otherwise the zero line lies on the
    // bottom of the frame. Ordinates from 0 to 1000 give a range of 0 to 1060.
    y0 -= y0 < 0.0 ? ymargin : 0.0;
    y1 += ymargin;

    const QVector<double> yticks = niceTicks(y0, y1, 8);
    // The labels are measured before the plot area is laid out, because its left edge depends on
    // the widest one.
    const int ydec = yticks.size() > 1 ? decimalsFor(yticks[1] - yticks[0]) : 0;
    double labelWidth = fm.horizontalAdvance(QStringLiteral("0"));
    for (double t : yticks)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(ordinateText(t, ydec)));

    const QPointF topLeft(rect.left() + pad + fm.height() * 1.4 + labelWidth + pad * 0.5,
                          titleRect.bottom() + pad * 0.8);
    // Room on the right for half of the last station label.
    const double right = std::max(pad * 1.5, fm.horizontalAdvance(stationText(x1, 3)) / 2 + pad * 0.5);
    const QRectF area(topLeft, QPointF(rect.right() - right, rect.bottom() - pad - fm.height() * 2.6));
    // Too small for a plot: only the title, already drawn, remains.
    if (area.width() < 20 || area.height() < 20) {
        painter.restore();
        return;
    }
    auto px = [&](double s) { return area.left() + (s - x0) / (x1 - x0) * area.width(); };
    // Screen y grows downwards, so larger ordinates are subtracted from the bottom edge.
    auto py = [&](double m) { return area.bottom() - (m - y0) / (y1 - y0) * area.height(); };

    // Grid and tick labels.
    const double stationWidth = fm.horizontalAdvance(stationText(x1)) + fm.horizontalAdvance(QStringLiteral("00"));
    const int maxXTicks = std::max(1, int(area.width() / std::max(1.0, stationWidth)));
    const QVector<double> xticks = niceTicks(x0, x1, std::min(maxXTicks, 10));
    // At most three decimals, the number with which the right margin was measured.
    const int xdec = xticks.size() > 1 ? std::min(3, decimalsFor(xticks[1] - xticks[0])) : 0;
    painter.setPen(QPen(gridColor, 1.0));
    for (double t : yticks)
        painter.drawLine(QPointF(area.left(), py(t)), QPointF(area.right(), py(t)));
    for (double t : xticks)
        painter.drawLine(QPointF(px(t), area.top()), QPointF(px(t), area.bottom()));
    painter.setPen(axisColor);
    for (double t : yticks) {
        const QRectF r(area.left() - labelWidth - pad * 0.5, py(t) - fm.height() / 2, labelWidth, fm.height());
        painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, ordinateText(t, ydec));
    }
    for (double t : xticks) {
        const QString label = stationText(t, xdec);
        const double w = fm.horizontalAdvance(label);
        painter.drawText(QRectF(px(t) - w / 2 - 2, area.bottom() + pad * 0.3, w + 4, fm.height()),
                         Qt::AlignCenter, label);
    }

    // Axis titles.
    painter.drawText(QRectF(area.left(), rect.bottom() - pad * 0.5 - fm.height(), area.width(), fm.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Station"));
    painter.save();
    // With the origin at the middle of the axis and a quarter turn back, the text reads upwards;
    // its rectangle is therefore as wide as the plot is high.
    painter.translate(rect.left() + pad * 0.5 + fm.height() / 2, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, -fm.height() / 2, area.height(), fm.height()), Qt::AlignCenter,
                     QStringLiteral("Mass ordinate (m3)"));
    painter.restore();

    // Shading between the curve and the zero line: surplus above, deficit below.
    QPainterPath curve;
    // The outline starts and ends on the zero line, so closing it encloses just the area between
    // that line and the curve.
    curve.moveTo(px(report.rows.first().station), py(0.0));
    for (const EarthworkRow &r : report.rows)
        curve.lineTo(px(r.station), py(r.massOrdinate));
    curve.lineTo(px(report.rows.last().station), py(0.0));
    curve.closeSubpath();
    const double zero = py(0.0);
    painter.save();
    painter.setPen(Qt::NoPen);
    // The same outline is filled twice, clipped first above and then below the zero line, so
    // crossings need not be computed. The second clip replaces the first, and the restore lifts
    // it.
    painter.setClipRect(QRectF(area.left(), area.top(), area.width(), zero - area.top()));
    painter.fillPath(curve, surplusShade);
    painter.setClipRect(QRectF(area.left(), zero, area.width(), area.bottom() - zero));
    painter.fillPath(curve, deficitShade);
    painter.restore();

    // Frame and zero line.
    painter.setPen(QPen(axisColor, 1.0));
    // Without this the frame would be filled with whatever brush the painter had and could hide
    // the plot.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.setPen(QPen(axisColor, 1.4));
    painter.drawLine(QPointF(area.left(), zero), QPointF(area.right(), zero));

    // Sections without areas: where a run ends.
    painter.setPen(QPen(breakColor, 1.0, Qt::DashLine));
    for (const EarthworkRow &r : report.rows) {
        if (!r.hasAreas())
            painter.drawLine(QPointF(px(r.station), area.top()), QPointF(px(r.station), area.bottom()));
    }

    // The curve: solid where a volume was computed, dashed across a gap.
    const double lineWidth = std::max(1.5, fm.height() / 7.0);
    for (int i = 1; i < report.rows.size(); ++i) {
        const EarthworkRow &a = report.rows.at(i - 1);
        const EarthworkRow &b = report.rows.at(i);
        // A volume needs areas at both ends, so one section without them makes the segments on
        // both its sides dashed.
        const bool computed = a.hasAreas() && b.hasAreas();
        // Each segment is drawn on its own because the pen can change; the round caps cover the
        // joints.
        painter.setPen(QPen(computed ? curveColor : gapColor, lineWidth, computed ? Qt::SolidLine : Qt::DashLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(px(a.station), py(a.massOrdinate)), QPointF(px(b.station), py(b.massOrdinate)));
    }
    // The dots come last so that their white filling covers the curve beneath them.
    painter.setPen(QPen(curveColor, 1.0));
    painter.setBrush(Qt::white);
    const double dot = lineWidth * 1.4;
    for (const EarthworkRow &r : report.rows) {
        if (r.hasAreas())
            painter.drawEllipse(QPointF(px(r.station), py(r.massOrdinate)), dot, dot);
    }
    painter.restore();
}

} // namespace vg
