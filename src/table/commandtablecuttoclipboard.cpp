// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtablecuttoclipboard.h"

#include <QApplication>
#include <QClipboard>

namespace vg {

CommandTableCutToClipboard::CommandTableCutToClipboard(InputTableWidget *table, const CellRange &range,
                                                       QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Cut"), parent), m_table(table), m_range(range)
{
}

void CommandTableCutToClipboard::redo()
{
    m_saved = m_table->cellTexts(m_range);
    for (int r = m_range.top; r <= m_range.bottom; ++r)
        for (int c = m_range.left; c <= m_range.right; ++c)
            if (m_table->isCellEditable(r, c))
                m_table->setCellText(r, c, QString());
    QApplication::clipboard()->setText(InputTableWidget::clipboardText(m_saved));
}

void CommandTableCutToClipboard::undo()
{
    m_table->setCellTexts(m_range.top, m_range.left, m_saved);
}

} // namespace vg
