// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtabledeletecells.h"

#include "table/sectiontablemodel.h"

namespace vg {

// Closes the gap left by removed cells, row by row: redo records the stretch of texts it is about
// to change, then rewrites it shifted left, and undo writes the recorded stretches back in place.
CommandTableDeleteCells::CommandTableDeleteCells(SectionTableModel *model, const CellRange &range,
                                                 QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Delete cells"), parent), m_model(model), m_range(range)
{
}

void CommandTableDeleteCells::redo()
{
    const SectionTableModel::Batch batch(m_model);
    const int w = m_range.columnCount();
    const int columns = m_model->columnCount();
    // Redo can run again after an undo, and undo matches runs to rows by index, so old runs must
    // go.
    m_runs.clear();
    for (int r = m_range.top; r <= m_range.bottom; ++r) {
        QStringList run;
        for (int c = m_range.left; c < columns; ++c) {
            const QString t = m_model->cellText(r, c);
            run << t;
            // A blank inside the selection does not end the run; the first one beyond it does, so
            // cells further right stay put.
            if (c - m_range.left >= w && t.trimmed().isEmpty())
                break;
        }
        m_runs.append(run);
        const int n = run.size();
        // With w = 2, the run A, B, C, D, blank becomes C, D and three blanks.
        for (int x = 0; x < n; ++x)
            m_model->setCellText(r, m_range.left + x, x + w < n ? run.at(x + w) : QString());
    }
}

void CommandTableDeleteCells::undo()
{
    const SectionTableModel::Batch batch(m_model);
    for (int i = 0; i < m_runs.size(); ++i)
        for (int x = 0; x < m_runs.at(i).size(); ++x)
            m_model->setCellText(m_range.top + i, m_range.left + x, m_runs.at(i).at(x));
}

} // namespace vg
