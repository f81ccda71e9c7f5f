// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtablepastefromclipboard.h"

#include "dialogs/prompts.h"

#include <QApplication>
#include <QClipboard>

namespace vg {

CommandTablePasteFromClipboard::CommandTablePasteFromClipboard(InputTableWidget *table, const CellRange &range,
                                                               QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Paste"), parent), m_table(table), m_range(range)
{
}

QVector<QStringList> CommandTablePasteFromClipboard::splitClipboardText(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    QVector<QStringList> lines;
    for (QString line : text.left(end).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line.split(QLatin1Char('\t')));
    }
    return lines;
}

void CommandTablePasteFromClipboard::saveBlock()
{
    m_saved = m_table->cellTexts(
        CellRange{m_range.top, m_range.left, m_range.top + m_savedRows - 1, m_range.left + m_savedColumns - 1});
}

void CommandTablePasteFromClipboard::writeLines()
{
    const int rows = m_table->rowCount();
    const int columns = m_table->columnCount();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int row = m_range.top + i;
        if (row >= rows)
            break;
        const QStringList &fields = m_lines.at(i);
        for (int j = 0; j < fields.size(); ++j) {
            const int column = m_range.left + j;
            if (column >= columns)
                break;
            if (!m_table->isCellEditable(row, column))
                continue;
            const QString &field = fields.at(j);
            const bool nameCell = column == 0 && row % InputTableWidget::BlockRows == InputTableWidget::NameRow;
            if (InputTableWidget::readsAsNumber(field) || nameCell)
                m_table->setCellText(row, column, field);
            else
                m_table->setCellText(row, column, QString());
            m_table->setCellRightAligned(row, column);
        }
    }
    const int firstWidth = m_lines.isEmpty() ? 0 : m_lines.first().size();
    m_table->selectCells(
        CellRange{m_range.top, m_range.left, m_range.top + int(m_lines.size()) - 1, m_range.left + firstWidth - 1});
}

void CommandTablePasteFromClipboard::redo()
{
    if (!m_firstRedo) {
        if (m_applied) {
            saveBlock();
            writeLines();
        }
        return;
    }
    m_firstRedo = false;

    m_lines = splitClipboardText(QApplication::clipboard()->text());
    const int R = m_lines.size();
    const int C = m_lines.first().size();
    if (m_range.left + C > m_table->columnCount()) {
        prompts().warning(m_table, QStringLiteral("Warning"),
                          QStringLiteral("There is not enough space on the sheet to insert here."));
        return;
    }

    // The saved block covers every cell the paste can write: all lines, as
    // wide as the widest, cut at the table's edges.
    m_savedRows = std::min(R, std::max(0, m_table->rowCount() - m_range.top));
    m_savedColumns = 0;
    for (const QStringList &fields : qAsConst(m_lines))
        m_savedColumns = std::max(m_savedColumns, int(fields.size()));
    m_savedColumns = std::min(m_savedColumns, std::max(0, m_table->columnCount() - m_range.left));
    saveBlock();

    bool empty = true;
    for (int i = 0; i < m_savedRows && empty; ++i)
        for (int j = 0; j < C; ++j)
            if (!m_saved.at(i).at(j).trimmed().isEmpty()) {
                empty = false;
                break;
            }

    const bool singleCell = m_range.rowCount() == 1 && m_range.columnCount() == 1;
    if (!(empty && singleCell)) {
        if (R > m_range.rowCount() || C > m_range.columnCount()) {
            if (!prompts().question(m_table, QStringLiteral("Warning"),
                                    QStringLiteral("The content of the clipboard is bigger than the range "
                                                   "selected.\n Do you want to insert it anyway?")))
                return;
        }
        if (!empty) {
            if (!prompts().question(m_table, QStringLiteral("Warning"),
                                    QStringLiteral("You are pasting data into cells that already contain "
                                                   "data.\nDo you really want to overwrite the existing data?")))
                return;
        }
    }
    m_applied = true;
    writeLines();
}

void CommandTablePasteFromClipboard::undo()
{
    if (!m_applied)
        return;
    m_table->setCellTexts(m_range.top, m_range.left, m_saved);
}

} // namespace vg
