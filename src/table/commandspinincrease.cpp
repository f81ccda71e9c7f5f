// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandspinincrease.h"

#include <QLineEdit>

namespace vg {

// Reads the field once, at construction, and afterwards only writes the two stored numbers; text
// that is no integer counts as 0, so n = 3 gives 3.
CommandSpinIncrease::CommandSpinIncrease(QLineEdit *field, int n, QUndoCommand *parent)
    : QUndoCommand(parent), m_field(field), m_old(field ? field->text().toInt() : 0), m_new(m_old + n)
{
}

void CommandSpinIncrease::redo()
{
    if (m_field)
        m_field->setText(QString::number(m_new));
}

void CommandSpinIncrease::undo()
{
    if (m_field)
        m_field->setText(QString::number(m_old));
}

} // namespace vg
