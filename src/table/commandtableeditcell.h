// SPDX-License-Identifier: GPL-3.0-or-later
// One cell given a new text: what the user typed into it, or the Delete key.
#pragma once

#include <QString>
#include <QUndoCommand>

namespace vg {

class SectionTableModel;

/// A cell's text replaced, as one undo step: "Edit cell" for a typed entry,
/// "Delete" for the Delete key, which also gives the cell back the look of a
/// fresh one.
class CommandTableEditCell : public QUndoCommand
{
public:
    enum Kind { Typed, Deleted };

    CommandTableEditCell(SectionTableModel *model, int row, int column, const QString &text, Kind kind,
                         QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionTableModel *m_model;
    int m_row;
    int m_column;
    QString m_text;
    Kind m_kind;
    QString m_old;
    bool m_oldRightAligned;
};

} // namespace vg
