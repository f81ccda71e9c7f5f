// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandtablesetpaperpositions.h"

#include "table/sectiontablemodel.h"

namespace vg {

// Replaces the paper x and y texts of chosen sections. The constructor reads the old texts from
// the model, so the command must be made while the table still holds what undo should bring back.
// redo() and undo() share write(), which picks the new or the old pair.
CommandTableSetPaperPositions::CommandTableSetPaperPositions(SectionTableModel *model, const QVector<Place> &places,
                                                             QUndoCommand *parent)
    : QUndoCommand(QStringLiteral("Copy coordinates"), parent), m_model(model), m_places(places)
{
    for (Place &p : m_places) {
        const int row = p.section * SectionTableModel::BlockRows;
        p.oldX = m_model->cellText(row + SectionTableModel::PaperXRow, 0);
        p.oldY = m_model->cellText(row + SectionTableModel::PaperYRow, 0);
    }
}

// Both texts sit in column 0 of the section's block; section 2 starts at row 2 * 6 = 12.
void CommandTableSetPaperPositions::write(bool newTexts)
{
    const SectionTableModel::Batch batch(m_model);
    for (const Place &p : qAsConst(m_places)) {
        const int row = p.section * SectionTableModel::BlockRows;
        m_model->setCellText(row + SectionTableModel::PaperXRow, 0, newTexts ? p.x : p.oldX);
        m_model->setCellText(row + SectionTableModel::PaperYRow, 0, newTexts ? p.y : p.oldY);
    }
}

void CommandTableSetPaperPositions::redo()
{
    write(true);
}

void CommandTableSetPaperPositions::undo()
{
    write(false);
}

} // namespace vg
