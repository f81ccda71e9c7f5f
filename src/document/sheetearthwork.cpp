// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/sheetearthwork.h"

#include "document/pairnotes.h"

namespace vg {

EarthworkReport computeEarthwork(const SheetData &sheet, const EarthworkOptions &options)
{
    EarthworkReport report =
        computeEarthwork(sheet.gsections, sheet.tsections, sheet.gtints, sheet.sectopts.SurveyType, options);
    if (!report.ok())
        return report;
    // The pairs whose areas are doubtful, in station order as the table lists them.
    const PairNotes notes = sheetPairNotes(sheet);
    for (const EarthworkRow &row : report.rows) {
        const QStringList said = notes.of(row.sectionno - 1);
        if (!said.isEmpty())
            report.notes << earthworkRowNote(row, said);
    }
    // Typical sections beyond the ground ones are named above already.
    if (sheet.gsections.size() > sheet.tsections.size())
        report.notes << notes.sheet;
    return report;
}

} // namespace vg
