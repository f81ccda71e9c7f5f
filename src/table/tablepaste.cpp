// SPDX-License-Identifier: GPL-3.0-or-later
// Paste into the section table: the questions asked before the clipboard's
// lines go into the cells, and which way they go.
#include "table/inputtable.h"

#include "dialogs/prompts.h"
#include "table/commandtablepastefromclipboard.h"
#include "table/commandtablepastepoints.h"
#include "table/tableclipboard.h"

#include <QUndoCommand>

#include <algorithm>

namespace vg {

namespace {

const QString SizeQuestion = QStringLiteral(
    "The content of the clipboard is bigger than the range selected.\n Do you want to insert it anyway?");
const QString OverwriteQuestion = QStringLiteral(
    "You are pasting data into cells that already contain data.\nDo you really want to overwrite the existing data?");

// Takes a table row, not a row within a block: row 9 is 9 % 6 = 3, the offset row of the second
// section.
bool isPointRow(int row)
{
    const int blockRow = row % SectionTableModel::BlockRows;
    return blockRow == SectionTableModel::OffsetRow || blockRow == SectionTableModel::ElevationRow;
}

/// Lines of exactly two fields each: offset and elevation pairs.
bool arePointPairs(const QVector<QStringList> &lines)
{
    // Without this test an empty list would pass the loop below and count as pairs.
    if (lines.isEmpty())
        return false;
    // Only the number of fields decides here; whether they read as numbers is not looked at.
    for (const QStringList &fields : lines)
        if (fields.size() != 2)
            return false;
    return true;
}

// Sections are counted from 0 in the code and from 1 in the texts the user reads.
QString sectionName(int section)
{
    return QStringLiteral("Section # %1").arg(section + 1);
}

/// The question before a paste that would reach beyond the block it starts
/// in or beyond the table; empty when it stays inside its block.
QString crossingQuestion(const SectionTableModel *model, int top, int left, const QVector<QStringList> &lines)
{
    const int rows = model->rowCount();
    const int last = top + int(lines.size()) - 1;
    const int firstSection = top / SectionTableModel::BlockRows;
    // The last row is held to the table so that the section named in the question exists. With 18
    // rows, five lines pasted from row 16 would end at row 20; the section is taken from row 17
    // and is the third, while beyond records the overrun.
    const int lastSection = std::min(last, rows - 1) / SectionTableModel::BlockRows;
    bool beyond = last >= rows;
    int values = 0, lost = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &fields = lines.at(i);
        for (int j = 0; j < fields.size(); ++j) {
            // Blank fields are no values: they are not counted and, lying right of the last
            // column, do not make the paste reach beyond the table. Lines below the last row do so
            // even when blank, through the test of last above.
            if (fields.at(j).trimmed().isEmpty())
                continue;
            ++values;
            const int row = top + i, column = left + j;
            // Existence is tested first because only a cell outside the table sets beyond; a grey
            // cell, or one that does not take the text, just counts as lost.
            if (!model->cellExists(row, column)) {
                beyond = true;
                ++lost;
            } else if (!model->isCellEditable(row, column)
                       || !CommandTablePasteFromClipboard::cellTakes(row, column, fields.at(j))) {
                ++lost;
            }
        }
    }
    // Lost values alone raise no question: a paste that stays in one block and inside the table
    // returns here whatever lost holds.
    if (lastSection == firstSection && !beyond)
        return QString();
    QString text = QStringLiteral("The %1 lines of the clipboard reach").arg(lines.size());
    if (lastSection != firstSection)
        text += QStringLiteral(" from %1 into %2").arg(sectionName(firstSection), sectionName(lastSection));
    if (beyond)
        text += (lastSection != firstSection ? QStringLiteral(" and") : QString())
            + QStringLiteral(" beyond the end of the table");
    text += QStringLiteral(".\n");
    if (lost == 0)
        text += QStringLiteral("All %1 of their values would be placed.").arg(values);
    else
        text += QStringLiteral("%1 of their %2 values would not be placed (on names' and paper positions' grey "
                               "cells, separators, number cells they are no number for, or beyond the table).")
                    .arg(lost)
                    .arg(values);
    text += QStringLiteral("\nDo you want to paste them anyway?");
    return text;
}

} // namespace

// Splits the clipboard's text, lets makePaste ask its questions and choose the command, runs that
// command and then selects the cells it was aimed at. A declined paste also comes back as a
// command, made with false as its last argument, and leaves target as it was.
void InputTableWidget::pasteSelection()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    const ClipboardCells clip = clipboardCells();
    const QVector<QStringList> lines = splitClipboardText(clip.text);
    CellRange target;
    run(makePaste(r, lines, clip.fromTable, &target));
    if (target.isValid())
        selectCells(target);
    Q_EMIT needsaveevent(1);
}

// Returns a new command on every path and writes target only when the paste goes ahead. The
// questions come in a fixed order: room to the right, crossing into other blocks, size,
// overwriting; the first refusal ends them. Lines must not be empty, since the width is read from
// the first one.
QUndoCommand *InputTableWidget::makePaste(const CellRange &range, const QVector<QStringList> &lines,
                                          bool fromTable, CellRange *target)
{
    // Pairs of numbers from elsewhere (a survey list, a spreadsheet's two
    // columns) pasted on a point row are points of that section; cells a
    // table copied go cell for cell.
    if (!fromTable && isPointRow(range.top) && arePointPairs(lines))
        return makePointsPaste(range, lines, target);

    const int top = range.top, left = range.left;
    auto declined = [&] { return new CommandTablePasteFromClipboard(m_model, top, left, lines, false); };
    const int R = lines.size();
    // The first line alone gives the width for the checks and the target below; crossingQuestion
    // looks at the fields of every line.
    const int C = lines.first().size();
    // This is a warning without a choice. With 1000 columns, three fields from column 998 would
    // need 1001 and are turned down, while two just fit.
    if (left + C > columnCount()) {
        prompts().warning(this, QStringLiteral("Warning"),
                          QStringLiteral("There is not enough space on the sheet to insert here."));
        return declined();
    }

    const QString crossing = crossingQuestion(m_model, top, left, lines);
    if (!crossing.isEmpty() && !prompts().question(this, QStringLiteral("Warning"), crossing))
        return declined();

    // The block counts as empty when the cells of the first line's width hold nothing.
    const CellRange covered = CommandTablePasteFromClipboard::coveredRange(m_model, top, left, lines);
    // The rows come from the covered range, but the columns are counted from the first line's
    // width.
    const CellTexts saved = m_model->cellTexts(CellRange{covered.top, left, covered.bottom, left + C - 1});
    const bool empty = saved.isBlank();
    const bool singleCell = range.rowCount() == 1 && range.columnCount() == 1;
    // One selected cell over empty cells is taken as the place to start, so nothing is asked. In
    // other cases up to two questions follow: three lines of two fields on a selection of two by
    // two ask about the size, and then about overwriting if a cell there is filled.
    if (!(empty && singleCell)) {
        if ((R > range.rowCount() || C > range.columnCount())
            && !prompts().question(this, QStringLiteral("Warning"), SizeQuestion))
            return declined();
        if (!empty && !prompts().question(this, QStringLiteral("Warning"), OverwriteQuestion))
            return declined();
    }
    *target = CellRange{top, left, top + R - 1, left + C - 1};
    return new CommandTablePasteFromClipboard(m_model, top, left, lines, true);
}

// Points turn on their way into the table: each line is an offset and elevation pair, and N lines
// fill two rows of N columns. The questions match those of makePaste, without the ones about room
// and crossing.
QUndoCommand *InputTableWidget::makePointsPaste(const CellRange &range, const QVector<QStringList> &lines,
                                                CellRange *target)
{
    // The offset and the elevation row lead to the same section, so it does not matter which of
    // them was selected: rows 9 and 10 both give 1.
    const int section = range.top / BlockRows;
    const int column = range.left;
    const int N = lines.size();
    auto declined = [&] { return new CommandTablePastePoints(m_model, section, column, lines, false); };
    const CellRange block = CommandTablePastePoints::targetRange(section, column, N);
    const bool empty = m_model->cellTexts(block).isBlank();
    const bool singleCell = range.rowCount() == 1 && range.columnCount() == 1;
    if (!(empty && singleCell)) {
        // The size is compared after the turn: five pairs fit a selection of two rows by five
        // columns, but ask when only one row of five is selected.
        if ((2 > range.rowCount() || N > range.columnCount())
            && !prompts().question(this, QStringLiteral("Warning"), SizeQuestion))
            return declined();
        if (!empty && !prompts().question(this, QStringLiteral("Warning"), OverwriteQuestion))
            return declined();
    }
    *target = block;
    return new CommandTablePastePoints(m_model, section, column, lines, true);
}

} // namespace vg
