// SPDX-License-Identifier: GPL-3.0-or-later
// What the sheet export dialogs share: a file row whose button picks a file
// and writes the sheet there at once, a paging choice and a Close button.
#pragma once

#include "document/sheetpaging.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vg {

/// The texts and the file kind that make one export dialog of the other.
struct SheetFileDialogKind
{
    QString objectName;
    QString title;         ///< window title and title of its message boxes
    QString fileTitle;     ///< tool tip of the file button, title of the file chooser
    QStringList filters;   ///< filters of the file chooser
    QString pagedText;     ///< the paging check box
    QString pagedObjectName;
    QString pagedToolTip;
    SheetFileFormat format = SheetFileFormat::Dxf;
    /// A second paging choice, exclusive with the first: the sheets as
    /// layouts of one file (DXF); empty for none.
    QString layoutsText;
    QString layoutsToolTip;
    /// Offer the plot styles (PDF, PNG).
    bool plotStyles = false;
};

/// The main window hands the dialog the sheet it has gathered; the file
/// button asks for a path and writes the sheet there at once. Built once and
/// reused: the last chosen path and the paging choice stay as they were.
class SheetFileDialog : public QDialog
{
    Q_OBJECT
public:
    /// The sheet the next export writes.
    void setSheet(const SheetData &sheet) { m_sheet = sheet; }
    const SheetData &sheet() const { return m_sheet; }

    /// Files the sheet was read from; an export never writes over one of them.
    void setSourceFiles(const QStringList &paths) { m_sources = paths; }

    /// The path of the last chosen file ("" before the first).
    QString filename() const { return m_filename; }

    QLineEdit *fileEdit() const { return m_fileEdit; }
    QPushButton *fileButton() const { return m_fileButton; }

public Q_SLOTS:
    /// Asks for a file and, on a chosen path, writes the sheet there as chosen.
    void chooseFileAndExport();
    /// Writes the sheet to the path, exactly as given (paged DXF: one file
    /// per sheet beside it), reports the outcome in a message box and then
    /// the fit report when it names a section. Returns true when every file
    /// was written.
    bool exportTo(const QString &path);

protected:
    SheetFileDialog(const SheetFileDialogKind &kind, const QString &windowIcon, QWidget *parent);
    QCheckBox *pagedCheckBox() const { return m_paged; }
    /// The layouts choice and the plot style list; null where the kind has none.
    QCheckBox *layoutsCheckBox() const { return m_layouts; }
    QComboBox *plotStyleComboBox() const { return m_plotStyle; }
    /// Return in "File Name :" writes the sheet to the path typed there (with
    /// the kind's extension when it has none); elsewhere it opens the chooser.
    void keyPressEvent(QKeyEvent *event) override;

private:
    SheetFileDialogKind m_kind;
    SheetData m_sheet;
    QStringList m_sources;
    QString m_filename;
    QLineEdit *m_fileEdit = nullptr;
    QPushButton *m_fileButton = nullptr;
    QCheckBox *m_paged = nullptr;
    QCheckBox *m_layouts = nullptr;
    QComboBox *m_plotStyle = nullptr;
};

} // namespace vg
