// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtabledeletecells.h"

namespace vg {

CommandTableDeleteCells::CommandTableDeleteCells(InputTableWidget *table, const CellRange &range,
                                                 QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Delete cells"), parent), m_table(table), m_range(range)
{
}

void CommandTableDeleteCells::writeCell(int row, int column, const QString &text)
{
    m_table->setCellText(row, column, text);
    const int blockRow = row % InputTableWidget::BlockRows;
    if (column > 0 && (blockRow == InputTableWidget::OffsetRow || blockRow == InputTableWidget::ElevationRow))
        m_table->setCellRightAligned(row, column);
}

void CommandTableDeleteCells::redo()
{
    const int w = m_range.columnCount();
    const int columns = m_table->columnCount();
    m_runs.clear();
    for (int r = m_range.top; r <= m_range.bottom; ++r) {
        QStringList run;
        for (int c = m_range.left; c < columns; ++c) {
            const QString t = m_table->cellText(r, c);
            run << t;
            if (c - m_range.left >= w && t.trimmed().isEmpty())
                break;
        }
        m_runs.append(run);
        const int n = run.size();
        for (int x = 0; x < n; ++x)
            writeCell(r, m_range.left + x, x + w < n ? run.at(x + w) : QString());
    }
}

void CommandTableDeleteCells::undo()
{
    for (int i = 0; i < m_runs.size(); ++i)
        for (int x = 0; x < m_runs.at(i).size(); ++x)
            writeCell(m_range.top + i, m_range.left + x, m_runs.at(i).at(x));
}

} // namespace vg
