// SPDX-License-Identifier: GPL-3.0-or-later
// Appends n section blocks to a table; undo drops them again.
#pragma once

#include <QUndoCommand>

namespace vg {

class SectionTableModel;

/// The table part of "Add section": n new six-row blocks after the last one,
/// in the lighter look of added blocks.
class CommandTableAddRows : public QUndoCommand
{
public:
    CommandTableAddRows(SectionTableModel *model, int n, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionTableModel *m_model;
    /// The blocks the table had when the command was made.
    int m_sections;
    int m_n;
};

} // namespace vg
