// SPDX-License-Identifier: GPL-3.0-or-later
// Appends n section blocks to a table; undo drops them again.
#pragma once

#include <QUndoCommand>

namespace vg {

class InputTableWidget;

/// The table part of "Add section": n new six-row blocks after the last one.
class CommandTableAddRows : public QUndoCommand
{
public:
    CommandTableAddRows(InputTableWidget *table, int n, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    InputTableWidget *m_table;
    int m_rows;
    int m_n;
};

} // namespace vg
