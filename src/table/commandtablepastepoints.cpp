// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtablepastepoints.h"

#include "table/commandtablepastefromclipboard.h"
#include "table/sectiontablemodel.h"

namespace vg {

// Writes pasted pairs into a section, turning line i into column m_column + i with its first field
// on the offset row and its second on the elevation row. redo() saves the target cells before
// writing, and undo() writes those saved texts back.
CommandTablePastePoints::CommandTablePastePoints(SectionTableModel *model, int section, int column,
                                                 const QVector<QStringList> &lines, bool applied,
                                                 QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Paste"), parent), m_model(model), m_section(section), m_column(column),
      m_lines(lines), m_applied(applied)
{
}

// Section 2, column 4 and 3 points give offset row 2 * 6 + 3 = 15, so rows 15 to 16 and columns 4
// to 6. The elevation row must stay directly below the offset row.
CellRange CommandTablePastePoints::targetRange(int section, int column, int points)
{
    const int offsetRow = section * SectionTableModel::BlockRows + SectionTableModel::OffsetRow;
    return CellRange{offsetRow, column, offsetRow + 1, column + points - 1};
}

void CommandTablePastePoints::redo()
{
    if (!m_applied || m_lines.isEmpty() || m_section >= m_model->sectionCount())
        return;
    const CellRange target = targetRange(m_section, m_column, int(m_lines.size()));
    m_saved = m_model->cellTexts(target);
    const SectionTableModel::Batch batch(m_model);
    for (int i = 0; i < m_lines.size(); ++i) {
        const QStringList &fields = m_lines.at(i);
        for (int j = 0; j < 2; ++j) {
            const int row = target.top + j;
            // A line with one field empties the elevation cell; fields after the second are
            // ignored.
            const QString field = j < fields.size() ? fields.at(j) : QString();
            m_model->setCellText(row, m_column + i,
                                 CommandTablePasteFromClipboard::cellTakes(row, m_column + i, field) ? field
                                                                                                      : QString());
        }
    }
}

void CommandTablePastePoints::undo()
{
    if (!m_applied || m_lines.isEmpty())
        return;
    m_model->setCellTexts(m_saved);
}

} // namespace vg
