// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableclearcontents.h"

namespace vg {

CommandTableClearContents::CommandTableClearContents(InputTableWidget *table, const CellRange &range,
                                                     QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Clear contents"), parent), m_table(table), m_range(range)
{
}

void CommandTableClearContents::redo()
{
    m_saved.clear();
    for (int r = m_range.top; r <= m_range.bottom; ++r) {
        QStringList row;
        for (int c = m_range.left; c <= m_range.right; ++c)
            row << m_table->cellText(r, c);
        m_saved.append(row);
    }
    for (int r = m_range.top; r <= m_range.bottom; ++r)
        for (int c = m_range.left; c <= m_range.right; ++c)
            m_table->setCellText(r, c, QString());
}

void CommandTableClearContents::undo()
{
    for (int i = 0; i < m_saved.size(); ++i)
        for (int j = 0; j < m_saved.at(i).size(); ++j)
            m_table->setCellText(m_range.top + i, m_range.left + j, m_saved.at(i).at(j));
}

} // namespace vg
