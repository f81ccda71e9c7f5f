// SPDX-License-Identifier: GPL-3.0-or-later
// Removes the last n section blocks of a table; undo brings them back with their texts.
#pragma once

#include "table/sectiontablemodel.h"

#include <QUndoCommand>
#include <QVector>

namespace vg {

/// The table part of "Remove section": the last n six-row blocks go.
class CommandTableRemoveRows : public QUndoCommand
{
public:
    CommandTableRemoveRows(SectionTableModel *model, int n, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionTableModel *m_model;
    /// The blocks the table had when the command was made.
    int m_sections;
    int m_n;
    /// The removed blocks with every cell they held, values typed after a
    /// gap too.
    QVector<SectionBlock> m_saved;
};

} // namespace vg
