// SPDX-License-Identifier: GPL-3.0-or-later
// Delete cells: the selected cells disappear and each row's run moves left.
#pragma once

#include "table/cellrange.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

class SectionTableModel;

/// "Delete cells" (shift left by the selection's width).
class CommandTableDeleteCells : public QUndoCommand
{
public:
    CommandTableDeleteCells(SectionTableModel *model, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionTableModel *m_model;
    CellRange m_range;
    /// Per selected row, the texts from the left column: at least the
    /// selection's width, then up to and including the next blank cell.
    QVector<QStringList> m_runs;
};

} // namespace vg
