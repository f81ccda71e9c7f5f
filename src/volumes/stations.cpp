// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/stations.h"

#include "model/numberformat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// The name with every decimal digit of any script as its ASCII digit.
QString asciiDigits(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c.isDigit() && c.digitValue() >= 0)
            c = QChar(ushort('0' + c.digitValue()));
    }
    return out;
}

std::optional<double> finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> stationFromName(const QString &name)
{
    const QString text = asciiDigits(name).trimmed();

    static const QRegularExpression plain(QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    if (plain.match(text).hasMatch())
        return finite(text.toDouble());
    // A number after a station or kilometre prefix.
    static const QRegularExpression prefixed(
        QStringLiteral("^(sta\\.?|km\\.?)\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = prefixed.match(text); m.hasMatch()) {
        const bool kilometres = m.captured(1).startsWith(QLatin1Char('k'), Qt::CaseInsensitive);
        return finite(m.captured(2).toDouble() * (kilometres ? 1000.0 : 1.0));
    }

    // k+mmm and k+mm: k not glued to a preceding digit or decimal point,
    // except the point of an abbreviation ("Km.0+025", "กม.0+025"); three
    // digits of metres (or two of a 100-unit station), not followed by a
    // further digit.
    static const QRegularExpression chainage(QStringLiteral(
        "(?:(?<!\\S)(-))?(?:(?<![0-9.])|(?<=\\p{L}\\.))([0-9]+)\\+([0-9]{2,3})(\\.[0-9]+)?(?![0-9])"));
    QRegularExpressionMatchIterator it = chainage.globalMatch(text);
    if (!it.hasNext())
        return std::nullopt;
    const QRegularExpressionMatch m = it.next();
    if (it.hasNext())
        return std::nullopt;
    // Decimals after a comma, or after a second decimal point, would be
    // dropped unseen: "1+250,50" is not 1250.
    const int end = m.capturedEnd();
    if (end + 1 < text.size() && (text.at(end) == QLatin1Char(',') || text.at(end) == QLatin1Char('.'))
        && text.at(end + 1) >= QLatin1Char('0') && text.at(end + 1) <= QLatin1Char('9'))
        return std::nullopt;
    const double unit = m.captured(3).size() == 2 ? 100.0 : 1000.0;
    const double value = m.captured(2).toDouble() * unit + (m.captured(3) + m.captured(4)).toDouble();
    return finite(m.captured(1).isEmpty() ? value : -value);
}

QString stationText(double metres, int decimals)
{
    // Round once, then split, so that 999.9996 is 1+000.000 and not 0+1000.000.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(metres) * scale) / scale;
    if (!std::isfinite(rounded))
        return formatFixed(metres, decimals);
    const double km = std::floor(rounded / 1000.0);
    const double rest = rounded - km * 1000.0;
    QString m = formatFixed(rest, decimals);
    const int wholeDigits = decimals > 0 ? m.indexOf(QLatin1Char('.')) : m.size();
    m.prepend(QString(std::max(0, 3 - wholeDigits), QLatin1Char('0')));
    const bool negative = rounded > 0.0 && metres < 0.0;
    return (negative ? QStringLiteral("-") : QString()) + formatFixed(km, 0) + QLatin1Char('+') + m;
}

} // namespace vg
