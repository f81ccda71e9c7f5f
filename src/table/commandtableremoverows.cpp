// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableremoverows.h"

#include "table/inputtable.h"

namespace vg {

CommandTableRemoveRows::CommandTableRemoveRows(InputTableWidget *table, int n, QUndoCommand *parent)
    : QUndoCommand(parent), m_table(table), m_rows(table->rowCount()), m_n(n)
{
}

void CommandTableRemoveRows::redo()
{
    const int first = m_rows - InputTableWidget::BlockRows * m_n;
    const int columns = m_table->columnCount();
    m_saved.clear();
    for (int r = first; r < m_rows; ++r) {
        if (r % InputTableWidget::BlockRows == InputTableWidget::SeparatorRow)
            continue;
        // Everything up to the last filled cell, so that values typed after a
        // gap come back too.
        int last = -1;
        for (int c = 0; c < columns; ++c)
            if (!m_table->cellText(r, c).isEmpty())
                last = c;
        QStringList texts;
        for (int c = 0; c <= last; ++c)
            texts << m_table->cellText(r, c);
        m_saved.append(texts);
    }
    m_table->setRowCount(first);
}

void CommandTableRemoveRows::undo()
{
    const int first = m_rows - InputTableWidget::BlockRows * m_n;
    m_table->setRowCount(m_rows);
    m_table->relabelVerticalHeader();
    m_table->freshItemsFrom(first);
    m_table->setRowHeightsFrom(0);
    int i = 0;
    for (int r = first; r < m_rows; ++r) {
        const int blockRow = r % InputTableWidget::BlockRows;
        if (blockRow == InputTableWidget::SeparatorRow || i >= m_saved.size())
            continue;
        const QStringList &texts = m_saved.at(i++);
        for (int c = 0; c < texts.size(); ++c)
            m_table->setCellText(r, c, texts.at(c));
    }
    m_table->lightenAddedBlocksFrom(first);
}

} // namespace vg
