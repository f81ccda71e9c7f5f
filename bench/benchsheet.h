// SPDX-License-Identifier: GPL-3.0-or-later
// The large sheet the export benchmarks draw: 200 ground and 200 typical
// sections of 100 points, with intersections, areas and every annotation on.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QLatin1Char>
#include <QString>

#include <cmath>

namespace vgbench {

constexpr int SheetSections = 200;
constexpr int SheetPoints = 100;

/// Ground lines that wave around 100 m and typical lines that cross them a
/// few times per section.
inline vg::SectionList makeSheetSections(int count, int points, bool typical)
{
    vg::SectionList list;
    for (int s = 0; s < count; ++s) {
        vg::SectionPoints pts;
        for (int i = 0; i < points; ++i) {
            const double offset = -50.0 + 100.0 * i / (points - 1);
            double value = 100.0 + 0.8 * std::sin(offset * 0.21 + s) + 0.3 * std::cos(offset * 0.9 - s * 0.3);
            if (typical)
                value = 100.2 + 0.6 * std::sin(offset * 0.05 + s * 0.1) - 0.002 * offset * offset;
            pts.append({offset, value, 0.0});
        }
        const vg::PaperPos pos{10.0 + (s % 20) * 4.0, 8.0 + (s / 20) * 5.0, 102.0};
        list.append(vg::CrossSection(s, QStringLiteral("0+%1").arg(s * 25, 3, 10, QLatin1Char('0')), pos, pts));
    }
    return list;
}

/// The default options with point texts, intersection texts and both area
/// kinds switched on.
inline vg::VantrelographSectionOptionsRec sheetOptions()
{
    vg::VantrelographSectionOptionsRec o;
    o.UseOffsetElevFormat = 1;
    o.CalcInt = vg::FlagYes;
    o.CalcPlotAreaCut = vg::FlagYes;
    o.CalcPlotAreaFill = vg::FlagYes;
    return o;
}

} // namespace vgbench
