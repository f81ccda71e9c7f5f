// SPDX-License-Identifier: GPL-3.0-or-later
// Lowers the section-count field by n; undo shows the old value again.
#pragma once

#include <QUndoCommand>

class QLineEdit;

namespace vg {

/// The count part of "Remove section": the field shows old - n on redo, old on undo.
class CommandSpinDecrease : public QUndoCommand
{
public:
    CommandSpinDecrease(QLineEdit *field, int n, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    QLineEdit *m_field;
    int m_old;
    int m_new;
};

} // namespace vg
