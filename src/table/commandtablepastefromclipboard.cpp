// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtablepastefromclipboard.h"

#include "model/numberformat.h"
#include "table/sectiontablemodel.h"
#include "table/tableclipboard.h"

#include <algorithm>
#include <cmath>

namespace vg {

// Writes pasted fields into the table cell by cell and can take that back. redo() first saves the
// rectangle coveredRange() gives, then writes each field into its editable cell, with cellTakes()
// choosing between the field and an empty text. undo() puts the saved texts back, so it relies on
// a redo() before it. When m_applied is false, both return at once.
CommandTablePasteFromClipboard::CommandTablePasteFromClipboard(SectionTableModel *model, int top, int left,
                                                               const QVector<QStringList> &lines, bool applied,
                                                               QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Paste"), parent), m_model(model), m_top(top), m_left(left), m_lines(lines),
      m_applied(applied)
{
}

QVector<QStringList> CommandTablePasteFromClipboard::splitClipboardText(const QString &text)
{
    return vg::splitClipboardText(text);
}

// With lines of 2 and 3 fields at row 4, column 1, the width is 3 and, in a large enough table,
// rows 4 to 5 and columns 1 to 3 are covered. No lines, or a start beyond an edge, gives a count
// of 0, so bottom or right ends one below top or left.
CellRange CommandTablePasteFromClipboard::coveredRange(const SectionTableModel *model, int top, int left,
                                                       const QVector<QStringList> &lines)
{
    int width = 0;
    for (const QStringList &fields : lines)
        width = std::max(width, int(fields.size()));
    const int rows = std::min(int(lines.size()), std::max(0, model->rowCount() - top));
    const int columns = std::min(width, std::max(0, model->columnCount() - left));
    return CellRange{top, left, top + rows - 1, left + columns - 1};
}

// Row 12 is a name row (12 % 6 = 0), so "abc" stays in its column 0, but not in row 13.
bool CommandTablePasteFromClipboard::cellTakes(int row, int column, const QString &field)
{
    double v = 0.0;
    if (parseReal(field, &v) && std::isfinite(v))
        return true;
    return column == 0 && row % SectionTableModel::BlockRows == SectionTableModel::NameRow;
}

void CommandTablePasteFromClipboard::redo()
{
    if (!m_applied)
        return;
    m_saved = m_model->cellTexts(coveredRange(m_model, m_top, m_left, m_lines));
    m_aligned.clear();
    // Noted before the writes below align these cells; rows already right-aligned stay out, so
    // undo leaves their alignment alone.
    if (m_left == 0)
        for (int r = m_saved.range.top; r <= m_saved.range.bottom; ++r)
            if (r % SectionTableModel::BlockRows <= SectionTableModel::PaperYRow && !m_model->isCellRightAligned(r, 0))
                m_aligned.append(r);
    const SectionTableModel::Batch batch(m_model);
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int row = m_top + i;
        if (row >= rows)
            break;
        const QStringList &fields = m_lines.at(i);
        for (int j = 0; j < fields.size(); ++j) {
            const int column = m_left + j;
            if (column >= columns)
                break;
            if (!m_model->isCellEditable(row, column))
                continue;
            const QString &field = fields.at(j);
            m_model->setCellText(row, column, cellTakes(row, column, field) ? field : QString());
            m_model->setCellRightAligned(row, column);
        }
    }
}

void CommandTablePasteFromClipboard::undo()
{
    if (!m_applied)
        return;
    const SectionTableModel::Batch batch(m_model);
    m_model->setCellTexts(m_saved);
    for (int r : qAsConst(m_aligned))
        m_model->resetCellAlignment(r, 0);
}

} // namespace vg
