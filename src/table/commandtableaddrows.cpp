// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableaddrows.h"

#include "table/sectiontablemodel.h"

namespace vg {

CommandTableAddRows::CommandTableAddRows(SectionTableModel *model, int n, QUndoCommand *parent)
    : QUndoCommand(parent), m_model(model), m_sections(model->sectionCount()), m_n(n)
{
}

void CommandTableAddRows::redo()
{
    m_model->setSectionCount(m_sections);
    m_model->appendEmptyBlocks(m_n, true);
}

void CommandTableAddRows::undo()
{
    // The added blocks go, and anything typed into them.
    m_model->setSectionCount(m_sections);
}

} // namespace vg
