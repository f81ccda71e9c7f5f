// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/earthworkcsv.h"

#include "files/atomicwrite.h"
#include "model/numberformat.h"

namespace vg {

namespace {

/// Three decimals; a value that rounds to zero is written without a sign.
QString quantity(double value)
{
    QString text = formatFixed(value, 3);
    if (text == QLatin1String("-0.000"))
        text.remove(0, 1);
    return text;
}

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QByteArray line(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')).toUtf8() + '\n';
}

} // namespace

QStringList earthworkCsvHeader()
{
    return {QStringLiteral("Station (m)"),      QStringLiteral("Name"),
            QStringLiteral("Cut area (m2)"),    QStringLiteral("Fill area (m2)"),
            QStringLiteral("Cut volume (m3)"),  QStringLiteral("Fill volume (m3)"),
            QStringLiteral("Cumulative cut (m3)"), QStringLiteral("Cumulative fill (m3)"),
            QStringLiteral("Mass ordinate (m3)")};
}

QByteArray earthworkCsv(const EarthworkReport &report)
{
    QByteArray out = line(earthworkCsvHeader());
    for (const EarthworkRow &r : report.rows) {
        const bool areas = r.hasAreas();
        out += line({quantity(r.station), quoted(r.name), areas ? quantity(r.cutArea) : QString(),
                     areas ? quantity(r.fillArea) : QString(), quantity(r.cutVolume), quantity(r.fillVolume),
                     quantity(r.cumulativeCut), quantity(r.cumulativeFill), quantity(r.massOrdinate)});
    }
    out += line({QStringLiteral("Total"), quoted(QString()), QString(), QString(), quantity(report.totalCut),
                 quantity(report.totalFill), QString(), QString(), quantity(report.finalMassOrdinate)});
    return out;
}

bool writeEarthworkCsv(const QString &path, const EarthworkReport &report, QString *error)
{
    return writeFileAtomically(path, earthworkCsv(report), error);
}

} // namespace vg
