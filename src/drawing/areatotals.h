// SPDX-License-Identifier: GPL-3.0-or-later
// The cut and fill totals of one section, as its area texts print them.
#pragma once

#include "geometry/utilities.h"

namespace vg {

/// The summed cut and fill areas of one section pair, square metres, both
/// zero or positive.
struct CutFillTotals
{
    double cut = 0.0;
    double fill = 0.0;
};

/// Adds up the closed areas of one section by the cut/fill rule of the survey
/// type: exactly the totals of the section's "Cut area = " and "Fill area = "
/// texts. Areas without a polygon are not counted, as they are not drawn.
CutFillTotals cutFillTotals(const PolygonCutFillArea &areas, int surveyType);

} // namespace vg
