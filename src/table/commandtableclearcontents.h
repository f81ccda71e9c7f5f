// SPDX-License-Identifier: GPL-3.0-or-later
// Clear contents: every cell of the range is emptied.
#pragma once

#include "table/cellrange.h"

#include <QUndoCommand>

namespace vg {

class SectionTableModel;

/// "Clear contents" of the first selected range; undo writes the texts back.
class CommandTableClearContents : public QUndoCommand
{
public:
    CommandTableClearContents(SectionTableModel *model, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionTableModel *m_model;
    CellRange m_range;
    CellTexts m_saved;
};

} // namespace vg
