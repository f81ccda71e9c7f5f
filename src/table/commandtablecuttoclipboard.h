// SPDX-License-Identifier: GPL-3.0-or-later
// Cut: the range goes to the clipboard as tab-separated text and its editable cells are emptied.
#pragma once

#include "table/cellrange.h"

#include <QUndoCommand>

namespace vg {

class SectionTableModel;

/// "Cut" of the first selected range; undo writes the texts back and leaves
/// the clipboard as it is.
class CommandTableCutToClipboard : public QUndoCommand
{
public:
    CommandTableCutToClipboard(SectionTableModel *model, const CellRange &range, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionTableModel *m_model;
    CellRange m_range;
    CellTexts m_saved;
};

} // namespace vg
