// SPDX-License-Identifier: GPL-3.0-or-later
// Clear contents: every cell of the range is emptied.
#pragma once

#include "table/inputtable.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

/// "Clear contents" of the first selected range; undo writes the texts back.
class CommandTableClearContents : public QUndoCommand
{
public:
    CommandTableClearContents(InputTableWidget *table, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    InputTableWidget *m_table;
    CellRange m_range;
    QVector<QStringList> m_saved;
};

} // namespace vg
