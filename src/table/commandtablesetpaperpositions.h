// SPDX-License-Identifier: GPL-3.0-or-later
// The paper places of a layout written into a table's sections.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <QVector>

namespace vg {

class SectionTableModel;

/// "Copy coordinates": new paper x and y texts for some sections of a table;
/// undo gives them back their texts before.
class CommandTableSetPaperPositions : public QUndoCommand
{
public:
    /// The texts one section gets, and had.
    struct Place
    {
        int section = 0;
        QString x;
        QString y;
        QString oldX;
        QString oldY;
    };

    /// places: the sections and their new texts; the old ones are read here.
    CommandTableSetPaperPositions(SectionTableModel *model, const QVector<Place> &places,
                                  QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    void write(bool newTexts);

    SectionTableModel *m_model;
    QVector<Place> m_places;
};

} // namespace vg
