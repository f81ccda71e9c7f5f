// SPDX-License-Identifier: GPL-3.0-or-later
// What a user should know about how the ground and typical sections of a
// sheet were paired and measured, said once per pair wherever the results
// are shown (fit report, volumes notes, section viewer): a design that
// leaves an area open, a typical section at another station than its
// ground section, and lists of different lengths.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

struct SheetData;

/// The notes of one sheet.
struct PairNotes
{
    /// For each ground section (by position), what is doubtful about its pair.
    QVector<QStringList> sections;
    /// About the sheet as a whole: the two lists of different lengths.
    QStringList sheet;

    /// The notes of ground section k (none beyond the list).
    QStringList of(int k) const { return k >= 0 && k < sections.size() ? sections.at(k) : QStringList(); }
    bool isEmpty() const;
};

/// The reason a pair's design leaves an area open, as a fit report line
/// says it ("the design meets the ground once, ..."); empty when it does not
/// or when the sheet closes it.
QString openAreaNote(const SheetData &sheet, int k);
/// The reason a pair is doubtful because the typical section stands at
/// another station than its ground section; empty when both names give the
/// same station, or either gives none.
QString stationPairNote(const SheetData &sheet, int k);
/// The note on lists of different lengths; empty when they are as long.
QString countPairNote(const SheetData &sheet);

/// Every note of the sheet.
PairNotes sheetPairNotes(const SheetData &sheet);

} // namespace vg
