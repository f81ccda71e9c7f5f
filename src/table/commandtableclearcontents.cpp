// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableclearcontents.h"

#include "table/sectiontablemodel.h"

namespace vg {

// Empties a rectangle of cells in one write and restores it from a snapshot that redo takes, so
// undo relies on a redo having run.
CommandTableClearContents::CommandTableClearContents(SectionTableModel *model, const CellRange &range,
                                                     QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Clear contents"), parent), m_model(model), m_range(range)
{
}

void CommandTableClearContents::redo()
{
    // The texts must be read before the emptying write, or undo would bring back blanks.
    m_saved = m_model->cellTexts(m_range);
    m_model->setCellTexts(CellTexts::emptyOf(m_range));
}

void CommandTableClearContents::undo()
{
    m_model->setCellTexts(m_saved);
}

} // namespace vg
