// SPDX-License-Identifier: GPL-3.0-or-later
// Insert cells: each selected row's filled run moves right by the selection's width.
#pragma once

#include "table/cellrange.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

class SectionTableModel;

/// "Insert cells" (shift right). The runs are saved when the command is made.
class CommandTableInsertCells : public QUndoCommand
{
public:
    CommandTableInsertCells(SectionTableModel *model, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    /// Rows whose cells right of column 0 take values (offsets and elevations).
    static bool shiftsRow(int row);
    void writeRun(int row, int column, const QStringList &run);

    SectionTableModel *m_model;
    CellRange m_range;
    /// Per selected row, the texts from the left column up to and including
    /// the first blank cell.
    QVector<QStringList> m_runs;
};

} // namespace vg
