// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtableremoverows.h"

namespace vg {

CommandTableRemoveRows::CommandTableRemoveRows(SectionTableModel *model, int n, QUndoCommand *parent)
    : QUndoCommand(parent), m_model(model), m_sections(model->sectionCount()), m_n(n)
{
}

void CommandTableRemoveRows::redo()
{
    m_model->setSectionCount(m_sections);
    m_saved = m_model->takeLastBlocks(m_n);
}

void CommandTableRemoveRows::undo()
{
    // The blocks come back in the lighter look of added blocks.
    m_model->appendBlocks(m_saved);
    m_saved.clear();
}

} // namespace vg
