// SPDX-License-Identifier: GPL-3.0-or-later
// Delete cells: the selected cells disappear and each row's run moves left.
#pragma once

#include "table/inputtable.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

/// "Delete cells" (shift left by the selection's width).
class CommandTableDeleteCells : public QUndoCommand
{
public:
    CommandTableDeleteCells(InputTableWidget *table, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    void writeCell(int row, int column, const QString &text);

    InputTableWidget *m_table;
    CellRange m_range;
    /// Per selected row, the texts from the left column: at least the
    /// selection's width, then up to and including the next blank cell.
    QVector<QStringList> m_runs;
};

} // namespace vg
