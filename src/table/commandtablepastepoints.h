// SPDX-License-Identifier: GPL-3.0-or-later
// Paste of offset and elevation pairs: each line becomes one point of a section.
#pragma once

#include "table/cellrange.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

class SectionTableModel;

/// "Paste" of N lines of two fields (offset, elevation) on a section's offset
/// or elevation row: N points of that section from the column on, the lines
/// turned into columns. A field that is not a number empties its cell. A
/// paste the user declined is made not applied and changes nothing.
class CommandTablePastePoints : public QUndoCommand
{
public:
    CommandTablePastePoints(SectionTableModel *model, int section, int column, const QVector<QStringList> &lines,
                            bool applied, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

    /// The offset and elevation cells the points go into.
    static CellRange targetRange(int section, int column, int points);

private:
    SectionTableModel *m_model;
    int m_section;
    int m_column;
    QVector<QStringList> m_lines;
    bool m_applied;
    CellTexts m_saved;
};

} // namespace vg
