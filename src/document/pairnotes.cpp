// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/pairnotes.h"

#include "document/sheetpipeline.h"
#include "geometry/openends.h"
#include "volumes/stations.h"

#include <algorithm>

namespace vg {

// Puts into words what is doubtful about how a sheet's ground and typical sections were paired.
// Sections are paired by index alone, and the functions here only read the sheet. sheetPairNotes
// asks openAreaNote and stationPairNote about each ground section and countPairNote once about the
// sheet; an empty string means there is nothing to say and is not stored.
bool PairNotes::isEmpty() const
{
    // There is one list per ground section even when it holds no note, so the lists themselves
    // must be looked into.
    return sheet.isEmpty()
        && std::all_of(sections.begin(), sections.end(), [](const QStringList &l) { return l.isEmpty(); });
}

QString openAreaNote(const SheetData &sheet, int k)
{
    // An index past the end of any of the three lists gives no note; that a ground section lacks a
    // partner is left to countPairNote.
    if (k < 0 || k >= sheet.gtints.size() || k >= sheet.gsections.size() || k >= sheet.tsections.size())
        return QString();
    const OpenAreaCheck check = checkOpenArea(sheet.gtints.at(k), sheet.gsections.at(k), sheet.tsections.at(k));
    const bool closing = sheet.sectopts.CloseOpenEnds == FlagYes;
    // When the sheet closes open ends, only those that cannot be closed are still worth a note.
    if (check.kind == OpenArea::None || (closing && check.closable))
        return QString();
    QString note;
    if (check.kind == OpenArea::OddCrossings)
        note = check.crossings == 1
            ? QStringLiteral("the design meets the ground once, so the area at its open end is not counted")
            : QStringLiteral("the design meets the ground %1 times, so the area at its open end is not counted")
                  .arg(check.crossings);
    else
        note = QStringLiteral("the design does not meet the ground where both lines lie, so no area is counted");
    // With closing on, this point is reached only for an end that is not closable, so the reason
    // can be added without another test.
    if (closing)
        note += QStringLiteral(" (the open end cannot be closed: the ground does not reach below it)");
    return note;
}

QString stationPairNote(const SheetData &sheet, int k)
{
    if (k < 0 || k >= sheet.gsections.size() || k >= sheet.tsections.size())
        return QString();
    const QString groundName = sheet.gsections.at(k).sectionName();
    const QString typicalName = sheet.tsections.at(k).sectionName();
    const std::optional<double> g = stationFromName(groundName);
    const std::optional<double> t = stationFromName(typicalName);
    // The station numbers are compared, not the names, so two spellings of one station raise no
    // note. The comparison is exact, without a tolerance.
    if (!g || !t || *g == *t)
        return QString();
    return QStringLiteral("paired by position with typical section \"%1\", which names another station")
        .arg(typicalName.trimmed());
}

QString countPairNote(const SheetData &sheet)
{
    const int g = sheet.gsections.size();
    const int t = sheet.tsections.size();
    // A sheet drawn without any design is no pairing at all.
    const bool anyDesign = std::any_of(sheet.tsections.begin(), sheet.tsections.end(),
                                       [](const CrossSection &s) { return !s.sectionPoints().isEmpty(); });
    if (g == t || !anyDesign)
        return QString();
    // Five ground and three typical sections give "the last 2 ground sections have no typical
    // section"; three and four give "the last typical section is not used".
    return QStringLiteral("There are %1 ground sections and %2 typical sections; they are paired by their "
                          "position in the tables, so %3.")
        .arg(g)
        .arg(t)
        .arg(g - t == 1   ? QStringLiteral("the last ground section has no typical section")
             : g > t      ? QStringLiteral("the last %1 ground sections have no typical section").arg(g - t)
             : t - g == 1 ? QStringLiteral("the last typical section is not used")
                          : QStringLiteral("the last %1 typical sections are not used").arg(t - g));
}

PairNotes sheetPairNotes(const SheetData &sheet)
{
    PairNotes notes;
    // Sized up front, so that index k here is ground section k of the sheet.
    notes.sections.resize(sheet.gsections.size());
    for (int k = 0; k < sheet.gsections.size(); ++k) {
        for (const QString &n : {stationPairNote(sheet, k), openAreaNote(sheet, k)})
            if (!n.isEmpty())
                notes.sections[k] << n;
    }
    const QString count = countPairNote(sheet);
    if (!count.isEmpty())
        notes.sheet << count;
    return notes;
}

} // namespace vg
