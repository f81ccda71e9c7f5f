// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sheetexport.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"

#include <QFileInfo>

namespace vg {

namespace {

bool isSource(const QString &path, const QStringList &sources)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    for (const QString &source : sources)
        if (!source.isEmpty() && QFileInfo(source).canonicalFilePath() == target)
            return true;
    return false;
}

} // namespace

QString fitReportTitle()
{
    return QStringLiteral("Sheet Fit Report");
}

QString fitReportHeading()
{
    return QStringLiteral("These sections will not show on the sheets as they should:");
}

bool exportSheetFiles(QWidget *parent, const QString &title, const SheetData &sheet, const QStringList &sources,
                      const QString &path, const SheetExportOptions &options)
{
    // The files the export writes: one, or one per sheet.
    QStringList targets{path};
    if (options.paged && options.format != SheetFileFormat::Pdf) {
        const int count = pageSheets(sheet).size();
        targets.clear();
        for (int k = 0; k < count; ++k)
            targets << sheetFileName(path, k, count);
    }
    // The sheet must never replace the project it is drawn from.
    for (const QString &target : targets) {
        if (isSource(target, sources)) {
            prompts().warning(parent, title,
                              QStringLiteral("Cannot write to file %1:\nit is a section file of this drawing; "
                                             "choose another file.")
                                  .arg(target));
            return false;
        }
    }
    if (!sheet.problem.isEmpty()) {
        prompts().warning(parent, title, QStringLiteral("Cannot write to file %1:\n%2.").arg(path, sheet.problem));
        return false;
    }

    const SheetExportResult result = [&] {
        WaitCursor wait;
        return exportSheets(sheet, path, options);
    }();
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
