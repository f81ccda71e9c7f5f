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
    m_saved.clear();
    QString text;
    for (int r = m_range.top; r <= m_range.bottom; ++r) {
        QStringList row;
        for (int c = m_range.left; c <= m_range.right; ++c) {
            const QString t = m_table->cellText(r, c);
            text += t;
            text += (c == m_range.right) ? QLatin1Char('\n') : QLatin1Char('\t');
            row << t;
            if (m_table->isCellEditable(r, c))
                m_table->setCellText(r, c, QString());
        }
        m_saved.append(row);
    }
    QApplication::clipboard()->setText(text);
}

void CommandTableCutToClipboard::undo()
{
    for (int i = 0; i < m_saved.size(); ++i)
        for (int j = 0; j < m_saved.at(i).size(); ++j)
            m_table->setCellText(m_range.top + i, m_range.left + j, m_saved.at(i).at(j));
}

} // namespace vg
