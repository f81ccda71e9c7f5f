// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sheetexport.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"

namespace vg {

// Runs a sheet export and tells the user how it went. A refusal or failure ends in one warning and
// false; success gives an information box, then the fit report if it has entries, and true.
QString fitReportTitle()
{
    return QStringLiteral("Sheet Fit Report");
}

QString fitReportHeading()
{
    return QStringLiteral("These sections will not show on the sheets as they should:");
}

bool exportSheetFiles(QWidget *parent, const QString &title, const SheetData &sheet, const QStringList &sources,
                      const QString &path, const SheetExportOptions &given)
{
    SheetExportOptions options = given;
    // Adds to whatever files the caller already protects; the copy is needed because the given
    // options are const.
    options.protectedFiles << sources;
    // The lambda limits the life of the wait cursor to the export, so it is gone before a message
    // box opens.
    const SheetExportResult result = [&] {
        WaitCursor wait;
        return exportSheets(sheet, path, options);
    }();
    if (result.refusal != SheetExportResult::Refusal::None) {
        prompts().warning(parent, title, result.message);
        return false;
    }
    if (!result.ok) {
        prompts().warning(parent, result.title, result.message);
        return false;
    }
    // Sheets of an earlier, longer export beside the new ones are named.
    prompts().information(parent, result.title,
                          result.leftover.isEmpty() ? result.message
                                                    : result.message + QStringLiteral("\n\n") + result.leftover + '.');
    if (!result.report.isEmpty())
        prompts().report(parent, fitReportTitle(), fitReportHeading(), result.report.text());
    return true;
}

} // namespace vg
