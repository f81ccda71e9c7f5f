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
    m_saved = m_table->cellTexts(m_range);
    for (int r = m_range.top; r <= m_range.bottom; ++r)
        for (int c = m_range.left; c <= m_range.right; ++c)
            m_table->setCellText(r, c, QString());
}

void CommandTableClearContents::undo()
{
    m_table->setCellTexts(m_range.top, m_range.left, m_saved);
}

} // namespace vg
