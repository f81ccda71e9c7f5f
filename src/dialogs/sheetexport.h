// SPDX-License-Identifier: GPL-3.0-or-later
// What the export dialogs share: writing the sheet (or its pages) to the
// files the user chose, never over the drawing's own section files, with the
// outcome in a message box and the fit report after it.
#pragma once

#include "document/sheetpaging.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vg {

/// Writes the sheet to path as the options say. Refuses, with a warning
/// under title, what exportSheets() refuses: a sheet that cannot be drawn,
/// and any file that is one of sources (however its path is spelled). Reports success in an information
/// box and a failure in a warning; after a successful export the fit report,
/// when it names any section. Returns true when every file was written.
bool exportSheetFiles(QWidget *parent, const QString &title, const SheetData &sheet, const QStringList &sources,
                      const QString &path, const SheetExportOptions &options);

/// Title and heading of the fit report box.
QString fitReportTitle();
QString fitReportHeading();

} // namespace vg
