// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableeditcell.h"

#include "table/sectiontablemodel.h"

namespace vg {

// Swaps one cell's text and can swap it back, because the old text and alignment are read from the
// model here; the command must therefore be made before the cell changes. Redo and undo each write
// the text first and then adjust the alignment.
CommandTableEditCell::CommandTableEditCell(SectionTableModel *model, int row, int column, const QString &text,
                                           Kind kind, QUndoCommand *parent)
    : QUndoCommand(kind == Typed ? QStringLiteral("Edit cell") : QStringLiteral("Delete"), parent), m_model(model),
      m_row(row), m_column(column), m_text(text), m_kind(kind), m_old(model->cellText(row, column)),
      m_oldRightAligned(model->isCellRightAligned(row, column))
{
}

void CommandTableEditCell::redo()
{
    const SectionTableModel::Batch batch(m_model);
    m_model->setCellText(m_row, m_column, m_text);
    // A typed entry leaves the alignment to setCellText.
    if (m_kind == Deleted)
        m_model->resetCellAlignment(m_row, m_column);
}

void CommandTableEditCell::undo()
{
    const SectionTableModel::Batch batch(m_model);
    m_model->setCellText(m_row, m_column, m_old);
    // Alignment is set again only where the cell had it when the command was made.
    if (m_oldRightAligned)
        m_model->setCellRightAligned(m_row, m_column);
}

} // namespace vg
