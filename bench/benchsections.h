// SPDX-License-Identifier: GPL-3.0-or-later
// Large projects for the table benchmarks and for trying the program on them:
// sections of many points whose values have the three decimals the tables
// show, so that a file saved from the tables is the file opened.
#pragma once

#include "document/sectiondocument.h"
#include "model/datatype.h"
#include "model/numberformat.h"

#include <QLatin1Char>
#include <QString>

#include <cmath>

namespace vgbench {

/// A station name every 25 m: 0+000, 0+025, ... 12+475.
inline QString stationName(int section)
{
    const int metres = section * 25;
    return QStringLiteral("%1+%2").arg(metres / 1000).arg(metres % 1000, 3, 10, QLatin1Char('0'));
}

/// Ground lines that wave around 100 m, or typical lines across them, every
/// value to three decimals; sections placed on a grid of the sheet.
inline vg::SectionList makeTableSections(int count, int points, bool typical)
{
    vg::SectionList list;
    list.reserve(count);
    for (int s = 0; s < count; ++s) {
        vg::SectionPoints pts;
        pts.reserve(points);
        for (int i = 0; i < points; ++i) {
            const double offset = -0.5 * points + i;
            double value = 100.0 + 0.8 * std::sin(offset * 0.21 + s) + 0.3 * std::cos(offset * 0.9 - s * 0.3);
            if (typical)
                value = 100.2 + 0.6 * std::sin(offset * 0.05 + s * 0.1) - 0.0002 * offset * offset;
            pts.append({vg::fixedValue(offset, 3), vg::fixedValue(value, 3), 0.0});
        }
        const vg::PaperPos pos{vg::fixedValue(10.0 + (s % 20) * 4.0, 2), vg::fixedValue(8.0 + (s / 20 % 10) * 5.0, 2),
                               typical ? 0.0 : 102.0};
        list.append(vg::CrossSection(s, stationName(s), pos, pts));
    }
    return list;
}

/// A ground or typical document of such sections.
inline vg::SectionDocument makeTableDocument(int count, int points, bool typical)
{
    vg::SectionDocument doc =
        vg::SectionDocument::makeNew(typical ? vg::DocumentKind::Typical : vg::DocumentKind::Ground);
    doc.sections = makeTableSections(count, points, typical);
    doc.numSection = count;
    doc.sectopts.NumSection = count;
    return doc;
}

} // namespace vgbench
