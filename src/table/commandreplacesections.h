// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces all sections of a document by others (sections from a terrain, a
// design); undo brings the ones before back.
#pragma once

#include "model/datatype.h"

#include <QUndoCommand>

#include <functional>

namespace vg {

class CommandReplaceSections : public QUndoCommand
{
public:
    /// put(sections, replaced) fills the document with sections; replaced
    /// is true for the new ones, false when the old come back.
    using Put = std::function<void(const SectionList &sections, bool replaced)>;

    CommandReplaceSections(const QString &text, SectionList before, SectionList after, Put put,
                           QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    SectionList m_before;
    SectionList m_after;
    Put m_put;
};

} // namespace vg
