// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableaddrows.h"

#include "table/inputtable.h"

namespace vg {

CommandTableAddRows::CommandTableAddRows(InputTableWidget *table, int n, QUndoCommand *parent)
    : QUndoCommand(parent), m_table(table), m_rows(table->rowCount()), m_n(n)
{
}

void CommandTableAddRows::redo()
{
    m_table->setRowCount(m_rows + InputTableWidget::BlockRows * m_n);
    m_table->relabelVerticalHeader();
    m_table->freshAddedBlocksFrom(m_rows);
    m_table->setRowHeightsFrom(m_rows);
}

void CommandTableAddRows::undo()
{
    m_table->setRowCount(m_rows);
}

} // namespace vg
