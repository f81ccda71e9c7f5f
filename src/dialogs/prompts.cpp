// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/prompts.h"

#include "dialogs/reportdialog.h"

#include <QFileDialog>

namespace vg {

namespace {

// Keeps one shared set of prompts for the program and implements the Qt version of it. Callers go
// through prompts(), which creates a QtPrompts when no set is installed. The message and file
// methods build a box or dialog on the stack, run it modally and hand back the user's answer, with
// showMessage() and runFileDialog() holding the shared steps.
std::unique_ptr<Prompts> &current()
{
    // A static inside the function is initialised on the first call, so it is ready even if that
    // call comes during the start-up of another static object.
    static std::unique_ptr<Prompts> p;
    return p;
}

FileChoice runFileDialog(QWidget *parent, const QString &title, const QStringList &filters, bool save,
                         const QString &directory, const QString &selectedFilter = QString())
{
    QFileDialog dialog(parent, title, directory);
    dialog.setNameFilters(filters);
    // The filter is selected after setNameFilters(), since it has to be one of the names in that
    // list.
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("File name :"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Look in :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("File of types :"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("&Save") : QStringLiteral("&Open"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancel"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet, while opening needs one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    FileChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    // The path and filter are read even after a cancel, so a caller has to test accepted before
    // using them.
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        choice.path = files.first();
    choice.filter = dialog.selectedNameFilter();
    return choice;
}

void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QString &detailedText, const QString &informativeText = QString())
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    if (!informativeText.isEmpty())
        box.setInformativeText(informativeText);
    if (!detailedText.isEmpty())
        box.setDetailedText(detailedText);
    box.exec();
}

} // namespace

Prompts &prompts()
{
    auto &p = current();
    // Also true after installPrompts(nullptr), which is how the Qt boxes come back on the next
    // call.
    if (!p)
        p = std::make_unique<QtPrompts>();
    return *p;
}

void installPrompts(std::unique_ptr<Prompts> p)
{
    // The previous set is destroyed here, so a reference obtained earlier from prompts() must not
    // be used afterwards.
    current() = std::move(p);
}

// ---------------------------------------------------------------------------

void QtPrompts::warning(QWidget *parent, const QString &title, const QString &text, const QString &detailedText)
{
    showMessage(parent, QMessageBox::Warning, title, text, detailedText);
}

void QtPrompts::information(QWidget *parent, const QString &title, const QString &text,
                            const QString &detailedText, const QString &informativeText)
{
    showMessage(parent, QMessageBox::Information, title, text, detailedText, informativeText);
}

bool QtPrompts::question(QWidget *parent, const QString &title, const QString &text)
{
    // Any answer other than Yes counts as false, including closing the box.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QMessageBox::StandardButton QtPrompts::saveQuestion(QWidget *parent, const QString &title, const QString &text)
{
    // Escape and the close button give Cancel, so dismissing the box is distinct from answering
    // No.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes);
}

QMessageBox::StandardButton QtPrompts::message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                               const QString &text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.exec();
    // Without a clicked button the lookup yields NoButton, which is replaced by defaultButton so
    // that the caller gets a definite answer.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    return pressed == QMessageBox::NoButton ? defaultButton : pressed;
}

void QtPrompts::about(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::about(parent, title, text);
}

FileChoice QtPrompts::openFileName(QWidget *parent, const QString &title, const QStringList &filters,
                                   const QString &directory, const QString &selectedFilter)
{
    return runFileDialog(parent, title, filters, false, directory, selectedFilter);
}

FileChoice QtPrompts::saveFileName(QWidget *parent, const QString &title, const QStringList &filters,
                                   const QString &directory)
{
    // No filter is passed on, so the dialog starts on the first one.
    return runFileDialog(parent, title, filters, true, directory);
}

void QtPrompts::report(QWidget *parent, const QString &title, const QString &heading, const QString &text)
{
    ReportDialog dialog(parent);
    // The text is set before exec(), which blocks until the report is closed.
    dialog.setReport(title, heading, text);
    dialog.exec();
}

} // namespace vg
