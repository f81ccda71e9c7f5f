// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/commandreplacesections.h"

namespace vg {

// Holds both section lists for the command's whole life and passes one to the callback on each
// redo or undo; an empty callback would throw when called.
CommandReplaceSections::CommandReplaceSections(const QString &text, SectionList before, SectionList after, Put put,
                                               QUndoCommand *parent)
    : QUndoCommand(text, parent), m_before(std::move(before)), m_after(std::move(after)), m_put(std::move(put))
{
}

void CommandReplaceSections::redo()
{
    m_put(m_after, true);
}

void CommandReplaceSections::undo()
{
    m_put(m_before, false);
}

} // namespace vg
