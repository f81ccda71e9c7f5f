// SPDX-License-Identifier: GPL-3.0-or-later
// The first import dialog: a text file shown beside the sample of a known
// format, and the choice of that format.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vg {

/// Title of both import dialogs.
inline const QString ImportDialogTitle = QStringLiteral("Import XSection text file");

/// The font of both import dialogs: "Noto Serif" 9 pt on Linux, "Tahoma" 8 pt elsewhere.
QFont importDialogFont();
/// The bold fixed-pitch font of the text boxes (11 pt on macOS, 9 pt elsewhere),
/// so that fixed-width columns line up.
QFont importTextBoxFont();
/// Title, font, import icon of the tier, 700 x 500 times ratio; the dialog
/// fits that to its screen when its controls are in (fitOnScreen).
void setupImportDialogWindow(QDialog *dialog, double ratio);

/// Lets the user pick a text file, see it beside the sample of a known format,
/// and pick that format; "Next >" goes on once a file is shown.
class OpenCheckTextFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OpenCheckTextFileDialog(QWidget *parent = nullptr);

    /// True after "Next >" closed the dialog with a file shown.
    bool getStatus() const { return m_continue; }
    /// The file shown; empty until one was opened.
    QString getFileName() const { return m_fileName; }
    /// The current row of the format list (the known-format index).
    int getFormatPatternIndex() const;
    /// Makes a format current (as a click on its row does).
    void setFormatPatternIndex(int index);
    /// Where the file chooser starts while no file has been opened.
    void setStartDirectory(const QString &directory) { m_startDirectory = directory; }

    /// Reads path as the import reads it and shows it (a very long file shows
    /// its first lines, with a note saying so); a file that cannot be read
    /// (or is over the import's size limit) is refused with a warning and
    /// whatever was shown stays. Returns whether the file is shown. A HEC-RAS
    /// geometry file makes "HEC-RAS" the format, with the sample of such files.
    bool openTextFile(const QString &path);

public Q_SLOTS:
    /// The file chooser; a chosen file is opened.
    void chooseFile();
    /// "Next >": closes with the continue flag once a file is shown (a path
    /// typed into the file field is opened first); without one it says why.
    void next();

protected:
    /// Return in the file field opens the path typed there.
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void showExample(int row);

private:
    QToolButton *m_fileButton = nullptr;
    QLineEdit *m_fileEdit = nullptr;
    QListWidget *m_formatList = nullptr;
    QPlainTextEdit *m_exampleText = nullptr;
    QPlainTextEdit *m_fileText = nullptr;
    QLabel *m_shownNote = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    bool m_fileOpened = false;
    bool m_hecRasGeometry = false;
    bool m_continue = false;
    QString m_fileName;
    QString m_startDirectory;
};

} // namespace vg
