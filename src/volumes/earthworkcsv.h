// SPDX-License-Identifier: GPL-3.0-or-later
// The earthwork report as a CSV table for spreadsheets.
#pragma once

#include "volumes/earthwork.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vg {

/// A station, an area or a volume as the table writes it: three decimals, and
/// no sign on a value that rounds to zero.
QString earthworkQuantityText(double value);

/// The column headings of the table, in order.
QStringList earthworkCsvHeader();

/// The column of the section names.
constexpr int EarthworkNameColumn = 1;

/// The cells of one section's row, unquoted, in the order of the headings.
QStringList earthworkRowTexts(const EarthworkRow &row);
/// The cells of the totals row: "Total", the cut and fill volumes and the
/// last mass ordinate.
QStringList earthworkTotalTexts(const EarthworkReport &report);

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
