// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableinsertcells.h"

#include "table/sectiontablemodel.h"

namespace vg {

CommandTableInsertCells::CommandTableInsertCells(SectionTableModel *model, const CellRange &range,
                                                 QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Insert cells"), parent), m_model(model), m_range(range)
{
    const int columns = m_model->columnCount();
    for (int r = m_range.top; r <= m_range.bottom; ++r) {
        QStringList run;
        if (shiftsRow(r)) {
            for (int c = m_range.left; c < columns; ++c) {
                const QString t = m_model->cellText(r, c);
                run << t;
                if (t.trimmed().isEmpty())
                    break;
            }
        }
        m_runs.append(run);
    }
}

bool CommandTableInsertCells::shiftsRow(int row)
{
    // Names and paper positions live in column 0 only; the grey cells to
    // their right must not receive anything.
    const int blockRow = row % SectionTableModel::BlockRows;
    return blockRow == SectionTableModel::OffsetRow || blockRow == SectionTableModel::ElevationRow;
}

void CommandTableInsertCells::writeRun(int row, int column, const QStringList &run)
{
    // Point cells are right-aligned wherever they are; a run that reaches
    // past the last column widens the table instead of losing its end.
    for (int i = 0; i < run.size(); ++i)
        m_model->setCellText(row, column + i, run.at(i));
}

void CommandTableInsertCells::redo()
{
    const SectionTableModel::Batch batch(m_model);
    const int w = m_range.columnCount();
    for (int i = 0; i < m_runs.size(); ++i) {
        const int r = m_range.top + i;
        if (!shiftsRow(r))
            continue;
        for (int c = m_range.left; c <= m_range.right; ++c)
            m_model->setCellText(r, c, QString());
        writeRun(r, m_range.left + w, m_runs.at(i));
    }
}

void CommandTableInsertCells::undo()
{
    const SectionTableModel::Batch batch(m_model);
    const int w = m_range.columnCount();
    for (int i = 0; i < m_runs.size(); ++i) {
        const int r = m_range.top + i;
        if (!shiftsRow(r))
            continue;
        const QStringList &run = m_runs.at(i);
        writeRun(r, m_range.left, run);
        for (int c = m_range.left + int(run.size()); c < m_range.left + int(run.size()) + w; ++c)
            m_model->setCellText(r, c, QString());
    }
}

} // namespace vg
