// SPDX-License-Identifier: GPL-3.0-or-later
// The stations at which sections are taken along a centre line, and their names.
#pragma once

#include "alignment/alignment.h"

#include <QString>
#include <QVector>

namespace vg {

/// Most sections one run takes along a centre line.
constexpr int MaxSectionStations = 100000;

/// The stations of the sections along the centre line: every interval from
/// its start station, its end station, and the extra stations, in ascending
/// order; stations closer than half a millimetre are one. Fails with a reason
/// when an extra station lies off the line or there would be more than
/// MaxSectionStations of them.
bool sectionStations(const Alignment &alignment, double interval, const QVector<double> &extra,
                     QVector<double> *stations, QString *error);

/// The name of the section at a station: "k+mmm" ("0+025", "1+250"), with
/// the decimals the station needs up to three ("1+234.5", "0+012.346").
QString sectionStationName(double station);

/// A list of stations as a user gives it: numbers or "k+mmm" names separated
/// by commas or blanks ("0+110, 250.5"). Fails with the item it cannot read.
bool parseStationList(const QString &text, QVector<double> *stations, QString *error);

/// One station as a number or "k+mmm".
bool parseStation(const QString &text, double *station);

} // namespace vg
