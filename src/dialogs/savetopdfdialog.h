// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF export dialog: a file row whose button picks a file and writes the
// sheet there, on one page or one page per sheet.
#pragma once

#include "document/sheetpipeline.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vg {

/// "Save to PDF". The main window hands it the sheet it has gathered; the
/// file button asks for a path and writes the sheet there at once, at true
/// scale. Built once and reused: the last chosen path and the paging choice
/// stay as they were.
class SaveToPDFDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveToPDFDialog(QWidget *parent = nullptr);

    /// The sheet the next export writes.
    void setSheet(const SheetData &sheet);
    const SheetData &sheet() const { return m_sheet; }

    /// Files the sheet was read from; an export never writes over one of them.
    void setSourceFiles(const QStringList &paths) { m_sources = paths; }

    /// The path of the last chosen file ("" before the first).
    QString filename() const { return m_filename; }

    QLineEdit *fileEdit() const { return m_fileEdit; }
    QPushButton *fileButton() const { return m_fileButton; }
    /// Page the sections over as many sheets as they need, a page each.
    QCheckBox *pagedBox() const { return m_paged; }

public Q_SLOTS:
    /// Asks for a file and, on a chosen path, writes the sheet there as chosen.
    void chooseFileAndExport();
    /// Writes the sheet to the path, exactly as given, reports the outcome in
    /// a message box and then the fit report when it names a section.
    /// Returns true when the file was written.
    bool exportTo(const QString &path);

private:
    SheetData m_sheet;
    QStringList m_sources;
    QString m_filename;
    QLineEdit *m_fileEdit = nullptr;
    QPushButton *m_fileButton = nullptr;
    QCheckBox *m_paged = nullptr;
};

} // namespace vg
