// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the text import tests.
#pragma once

#include "import/compilexsfile.h"
#include "import/knownformats.h"
#include "model/numberformat.h"

#include <QString>
#include <QtTest>

namespace vgtest {

/// Index of a known format by name; -1 when there is none.
inline int formatIndex(const QString &name)
{
    for (int i = 0; i < vg::NumKnownFormats; ++i)
        if (vg::knownFormatName(i) == name)
            return i;
    return -1;
}

/// Runs the pattern reader of the named format on text.
inline std::optional<QVector<vg::SectionLine>> readFormatText(const QString &format, const QString &text)
{
    vg::ProcessXSTextFile reader(QStringLiteral("test.txt"), formatIndex(format));
    return reader.processText(text);
}

/// All points of all sections, in order.
inline vg::SectionPoints allPoints(const QVector<vg::SectionLine> &lines)
{
    vg::SectionPoints points;
    for (const vg::SectionLine &l : lines)
        points += l.sectionPoints();
    return points;
}

/// Points written as "offset/elevation/station;..." with shortest texts, for compact comparisons.
inline QString pointsText(const vg::SectionPoints &points)
{
    QStringList parts;
    for (const vg::SectionPoint &p : points)
        parts << vg::shortestReal(p.offset) + QLatin1Char('/') + vg::shortestReal(p.elevation) + QLatin1Char('/')
                + vg::shortestReal(p.third);
    return parts.join(QLatin1Char(';'));
}

/// Each section as "name: offset/elevation/station;..." on a line of its own.
inline QString sectionsText(const QVector<vg::SectionLine> &sections)
{
    QStringList lines;
    for (const vg::SectionLine &s : sections)
        lines << s.sectionName() + QStringLiteral(": ") + pointsText(s.sectionPoints());
    return lines.join(QLatin1Char('\n'));
}

/// Section names joined by "|".
inline QString namesText(const QVector<vg::SectionLine> &lines)
{
    QStringList names;
    for (const vg::SectionLine &l : lines)
        names << l.sectionName();
    return names.join(QLatin1Char('|'));
}

} // namespace vgtest
