// SPDX-License-Identifier: GPL-3.0-or-later
// Paste: tab-separated clipboard text goes into the table cell for cell, after
// the size and overwrite questions.
#pragma once

#include "table/inputtable.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

namespace vg {

/// "Paste" at the top-left cell of the first selected range. The clipboard is
/// read and the questions are asked on the first redo only; a later redo
/// repeats what the first one did.
class CommandTablePasteFromClipboard : public QUndoCommand
{
public:
    CommandTablePasteFromClipboard(InputTableWidget *table, const CellRange &range,
                                   QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

    /// Splits clipboard text into lines of fields: trailing white space off,
    /// lines at line feeds (a carriage return before one is dropped), fields at tabs.
    static QVector<QStringList> splitClipboardText(const QString &text);

private:
    void saveBlock();
    void writeLines();

    InputTableWidget *m_table;
    CellRange m_range;
    bool m_firstRedo = true;
    bool m_applied = false;
    QVector<QStringList> m_lines;
    /// Rows and columns of the saved block: every line, as wide as the widest.
    int m_savedRows = 0;
    int m_savedColumns = 0;
    QVector<QStringList> m_saved;
};

} // namespace vg
