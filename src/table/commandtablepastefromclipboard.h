// SPDX-License-Identifier: GPL-3.0-or-later
// Paste: lines of tab-separated fields go into the table cell for cell.
#pragma once

#include "table/cellrange.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

class SectionTableModel;

/// "Paste" of clipboard lines at a top-left cell, line i into row top + i and
/// field j into column left + j, once the table has asked what it asks. An
/// editable cell takes a field that reads as a number (a name cell any
/// field) and is emptied by any other; grey cells are skipped. A paste the
/// user declined (or the table refused) is made not applied: it stays on the
/// stack and changes nothing.
class CommandTablePasteFromClipboard : public QUndoCommand
{
public:
    CommandTablePasteFromClipboard(SectionTableModel *model, int top, int left, const QVector<QStringList> &lines,
                                   bool applied, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

    /// Splits clipboard text into lines of fields (see splitClipboardText).
    static QVector<QStringList> splitClipboardText(const QString &text);
    /// The cells the lines cover: all lines, as wide as the widest, cut at
    /// the table's edges.
    static CellRange coveredRange(const SectionTableModel *model, int top, int left,
                                  const QVector<QStringList> &lines);
    /// Whether a field written into a cell is kept there (otherwise the cell
    /// is emptied).
    static bool cellTakes(int row, int column, const QString &field);

private:
    SectionTableModel *m_model;
    int m_top;
    int m_left;
    QVector<QStringList> m_lines;
    bool m_applied;
    CellTexts m_saved;
    /// The rows (of the saved rectangle) whose column-0 name or paper cell
    /// the paste right-aligned: undo gives them their alignment back.
    QVector<int> m_aligned;
};

} // namespace vg
