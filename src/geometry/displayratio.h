// SPDX-License-Identifier: GPL-3.0-or-later
// The display ratio and its three tiers of bitmaps and style sheets.
#pragma once

#include <QString>

#include <array>

namespace vg {

/// Upper bounds of the three display tiers.
constexpr std::array<double, 3> STEPPPIRATIO{1.0, 2.0, 3.0};

/// The primary screen's physical dots per inch divided by 100.45 (1.0 with no screen).
double computeRatio();

/// Tier 1, 2 or 3 for a ratio; a ratio above the last bound takes the largest tier.
int displayTier(double ratio);

/// Icon size of a tier's images: 32, 48 or 64 pixels.
int tierIconSize(double ratio);

/// Resource name of an icon for the ratio's tier, such as ":zoom-in-48.png".
QString tierIconName(const QString &base, double ratio);

} // namespace vg
