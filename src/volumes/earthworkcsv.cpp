// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/earthworkcsv.h"

#include "files/atomicwrite.h"
#include "model/numberformat.h"

namespace vg {

namespace {

/// A name as a quoted CSV field. A spreadsheet takes a field that begins
/// with "=", "+", "-", "@" or a control character as a formula, even when
/// quoted: such a name gets a leading apostrophe, so "-0+050" stays a station
/// name instead of becoming the number 50 (or a formula from an imported file
/// running).
QString quoted(const QString &text)
{
    // The apostrophe goes in before the quotes are doubled and the field is wrapped, so it ends up
    // as the first character inside the quotes.
    QString out = text;
    if (!out.isEmpty()) {
        const QChar first = out.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            out.prepend(QLatin1Char('\''));
    }
    // CSV writes a quote inside a quoted field twice: A "B" comes out as "A ""B""".
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Joins the fields as they are. A field that may hold a comma, a quote or a line break must be
// quoted by the caller.
QByteArray line(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')).toUtf8() + '\n';
}

} // namespace

QString earthworkQuantityText(double value)
{
    // A value such as -0.0004 rounds to "-0.000" and is returned as "0.000", while -0.0006 keeps
    // its sign as "-0.001".
    QString text = formatFixed(value, 3);
    if (text == QLatin1String("-0.000"))
        text.remove(0, 1);
    return text;
}

QStringList earthworkCsvHeader()
{
    // The order here is shared with earthworkRowTexts(), earthworkTotalTexts() and
    // EarthworkNameColumn; moving a column means changing all of them together.
    return {QStringLiteral("Station (m)"),      QStringLiteral("Name"),
            QStringLiteral("Cut area (m2)"),    QStringLiteral("Fill area (m2)"),
            QStringLiteral("Cut volume (m3)"),  QStringLiteral("Fill volume (m3)"),
            QStringLiteral("Cumulative cut (m3)"), QStringLiteral("Cumulative fill (m3)"),
            QStringLiteral("Mass ordinate (m3)")};
}

QStringList earthworkRowTexts(const EarthworkRow &r)
{
    // A row without areas holds 0.0 in both fields, which would read as a measured zero, so those
    // cells stay blank. Its volumes are still written as numbers.
    const bool areas = r.hasAreas();
    return {earthworkQuantityText(r.station),
            r.name,
            areas ? earthworkQuantityText(r.cutArea) : QString(),
            areas ? earthworkQuantityText(r.fillArea) : QString(),
            earthworkQuantityText(r.cutVolume),
            earthworkQuantityText(r.fillVolume),
            earthworkQuantityText(r.cumulativeCut),
            earthworkQuantityText(r.cumulativeFill),
            earthworkQuantityText(r.massOrdinate)};
}

QStringList earthworkTotalTexts(const EarthworkReport &report)
{
    // The blank cells keep the totals under the volume and mass ordinate headings.
    return {QStringLiteral("Total"),
            QString(),
            QString(),
            QString(),
            earthworkQuantityText(report.totalCut),
            earthworkQuantityText(report.totalFill),
            QString(),
            QString(),
            earthworkQuantityText(report.finalMassOrdinate)};
}

QByteArray earthworkCsv(const EarthworkReport &report)
{
    QByteArray out = line(earthworkCsvHeader());
    // Works on its own copy of the cells, so the quoting stays out of the texts that the table
    // model shows. The totals row passes through as well, and its blank name becomes a pair of
    // quotes.
    auto add = [&out](QStringList fields) {
        fields[EarthworkNameColumn] = quoted(fields.at(EarthworkNameColumn));
        out += line(fields);
    };
    for (const EarthworkRow &r : report.rows)
        add(earthworkRowTexts(r));
    add(earthworkTotalTexts(report));
    return out;
}

bool writeEarthworkCsv(const QString &path, const EarthworkReport &report, QString *error)
{
    return writeFileAtomically(path, earthworkCsv(report), error);
}

} // namespace vg
