// SPDX-License-Identifier: GPL-3.0-or-later
// Stations (chainages) read from section names.
#pragma once

#include <QString>

#include <optional>

namespace vg {

/// The station in metres (or the survey's units) that a section name gives,
/// or nothing. "k+mmm" with three digits after the plus, optional decimals
/// and text around it ("0+025", "1+250.50", "KM 0+025", "Km.0+025",
/// "STA 1+000") is k x 1000 + mmm; "k+mm" with two digits is a station of
/// 100 units, as in the US, k x 100 + mm ("12+50" is 1250, "STA 0+50" 50);
/// decimals after a comma make it no station ("1+250,50"); a minus directly
/// before k at the start of the name or after a blank makes it negative
/// ("-0+050"). A name that is nothing but a number ("25", "25.5") is that
/// number, also after "STA", "Sta." or "KM" (any case): "STA 25" is 25, and
/// "KM 1.25", kilometres, is 1250. Digits of any script count (Thai digits
/// included). A name with two or more "k+mmm" or "k+mm" parts is ambiguous
/// and gives nothing.
std::optional<double> stationFromName(const QString &name);

/// A station in metres as "k+mmm" with the given decimals: 25 is "0+025",
/// 1250.5 with one decimal "1+250.5", -50 is "-0+050".
QString stationText(double metres, int decimals = 0);

} // namespace vg
