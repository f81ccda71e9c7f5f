// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard text of the section tables: tab-separated rows ending in line
// feeds, and whether the clipboard holds cells a table copied.
#pragma once

#include "table/cellrange.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// Splits clipboard text into lines of fields: trailing white space off,
/// lines at line feeds (a carriage return before one is dropped), fields at tabs.
QVector<QStringList> splitClipboardText(const QString &text);

/// The clipboard form of a block of texts: fields separated by tabs, every
/// row (the last included) ended by a line feed.
QString clipboardText(const QVector<QStringList> &rows);
/// The same for saved cells: every row as wide as their rectangle.
QString clipboardText(const CellTexts &texts);

/// Puts text copied from a section table on the clipboard, marked as cells of
/// a table, so that a paste takes it cell for cell.
void putTableCellsOnClipboard(const QString &text);

/// The clipboard's text, and whether it is cells a section table copied (of
/// this program or another one running) rather than text from elsewhere.
struct ClipboardCells
{
    QString text;
    bool fromTable = false;
};
ClipboardCells clipboardCells();

} // namespace vg
