// SPDX-License-Identifier: GPL-3.0-or-later
// A report of several lines (such as the fit report of an export) that the
// user can read, scroll and copy.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vg {

/// The report's lines in a read-only text box, a "Copy" button that puts the
/// whole text on the clipboard, and Close.
class ReportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDialog(QWidget *parent = nullptr);

    /// Shows title in the title bar, heading above the text box and text in it.
    void setReport(const QString &title, const QString &heading, const QString &text);

    QString text() const;
    QPushButton *copyButton() const { return m_copy; }

public Q_SLOTS:
    /// Puts the whole report on the clipboard.
    void copyToClipboard();

private:
    QLabel *m_heading = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_copy = nullptr;
};

} // namespace vg
