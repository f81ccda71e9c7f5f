// SPDX-License-Identifier: GPL-3.0-or-later
// Cut: the range goes to the clipboard as tab-separated text and its editable cells are emptied.
#pragma once

#include "table/inputtable.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

/// "Cut" of the first selected range; undo writes the texts back.
class CommandTableCutToClipboard : public QUndoCommand
{
public:
    CommandTableCutToClipboard(InputTableWidget *table, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    InputTableWidget *m_table;
    CellRange m_range;
    QVector<QStringList> m_saved;
};

} // namespace vg
