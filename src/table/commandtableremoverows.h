// SPDX-License-Identifier: GPL-3.0-or-later
// Removes the last n section blocks of a table; undo brings them back with their texts.
#pragma once

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

class InputTableWidget;

/// The table part of "Remove section": the last n six-row blocks go.
class CommandTableRemoveRows : public QUndoCommand
{
public:
    CommandTableRemoveRows(InputTableWidget *table, int n, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    InputTableWidget *m_table;
    int m_rows;
    int m_n;
    /// Texts of the five data rows of every removed block, from column 0.
    QVector<QStringList> m_saved;
};

} // namespace vg
