// SPDX-License-Identifier: GPL-3.0-or-later
// The earthwork report as a CSV table for spreadsheets.
#pragma once

#include "volumes/earthwork.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vg {

/// The column headings of the table, in order.
QStringList earthworkCsvHeader();

/// The table as UTF-8 CSV: a header row, one row per section in station order
/// (station, name, cut area, fill area, cut volume, fill volume, cumulative
/// cut, cumulative fill, mass ordinate; m, m2 and m3 with three decimals) and a
/// totals row. Names are always quoted; a section without areas has empty
/// area cells. Rows end in a line feed.
QByteArray earthworkCsv(const EarthworkReport &report);

/// Writes the table to path, replacing a file there only when the whole table
/// was written. Returns false with a one-line reason in error.
bool writeEarthworkCsv(const QString &path, const EarthworkReport &report, QString *error);

} // namespace vg
