// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtablecuttoclipboard.h"

#include "table/sectiontablemodel.h"
#include "table/tableclipboard.h"

namespace vg {

CommandTableCutToClipboard::CommandTableCutToClipboard(SectionTableModel *model, const CellRange &range,
                                                       QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Cut"), parent), m_model(model), m_range(range)
{
}

void CommandTableCutToClipboard::redo()
{
    m_saved = m_model->cellTexts(m_range);
    // Grey cells hold nothing: emptying the whole range empties the
    // editable cells only.
    m_model->setCellTexts(CellTexts::emptyOf(m_range));
    putTableCellsOnClipboard(clipboardText(m_saved));
}

void CommandTableCutToClipboard::undo()
{
    m_model->setCellTexts(m_saved);
}

} // namespace vg
