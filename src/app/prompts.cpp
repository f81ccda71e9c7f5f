// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/prompts.h"

#include <QFileDialog>

namespace vg {

namespace {

// Puts the application's message boxes and file choices behind one replaceable object, held for
// the whole process in a single owning pointer. Callers reach it through prompts(), which falls
// back to real Qt dialogs when nothing is installed; installPrompts() swaps in another
// implementation. The Qt version blocks in modal dialogs, while the scripted one opens no window:
// it logs each request in shown and replies from queues filled beforehand, so answers must be
// queued in the order the questions will come.
std::unique_ptr<Prompts> &current()
{
    static std::unique_ptr<Prompts> p;
    return p;
}

FileChoice runFileDialog(QWidget *parent, const QString &title, const QStringList &filters, bool save)
{
    QFileDialog dialog(parent, title);
    dialog.setNameFilters(filters);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("File name :"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Look in :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("File of types :"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("&Save") : QStringLiteral("&Open"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancel"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    FileChoice choice;
    // Path and filter are filled in below even after a cancel, so a caller must test accepted
    // before using them.
    choice.accepted = dialog.exec() == QDialog::Accepted;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        choice.path = files.first();
    // No default suffix is set on the dialog; the chosen filter is handed back so that a caller
    // can tell which file type was meant.
    choice.filter = dialog.selectedNameFilter();
    return choice;
}

} // namespace

Prompts &prompts()
{
    auto &p = current();
    if (!p)
        p = std::make_unique<QtPrompts>();
    return *p;
}

// Takes ownership and destroys the previous object, so a reference obtained earlier from prompts()
// must not be kept across this call. Installing null makes the next prompts() create the Qt
// version again.
void installPrompts(std::unique_ptr<Prompts> p)
{
    current() = std::move(p);
}

// ---------------------------------------------------------------------------

void QtPrompts::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

void QtPrompts::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

bool QtPrompts::question(QWidget *parent, const QString &title, const QString &text)
{
    // No is the default button, so a stray Enter does not confirm.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Returns the button itself, not a bool, because Cancel has to stay distinct from No.
QMessageBox::StandardButton QtPrompts::saveQuestion(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::No);
}

void QtPrompts::about(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::about(parent, title, text);
}

FileChoice QtPrompts::openFileName(QWidget *parent, const QString &title, const QStringList &filters)
{
    return runFileDialog(parent, title, filters, false);
}

FileChoice QtPrompts::saveFileName(QWidget *parent, const QString &title, const QStringList &filters)
{
    return runFileDialog(parent, title, filters, true);
}

// ---------------------------------------------------------------------------

QMessageBox::StandardButton ScriptedPrompts::nextAnswer(QMessageBox::StandardButton fallback)
{
    if (answers.isEmpty())
        return fallback;
    // Each answer is used once, and both kinds of question draw on this queue: with only Yes
    // queued, a first question() gives true and a second falls back to No, giving false.
    return answers.takeFirst();
}

FileChoice ScriptedPrompts::nextFile()
{
    if (files.isEmpty())
        return {};
    return files.takeFirst();
}

void ScriptedPrompts::warning(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Warning, title, text});
}

void ScriptedPrompts::information(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Information, title, text});
}

bool ScriptedPrompts::question(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Question, title, text});
    return nextAnswer(QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton ScriptedPrompts::saveQuestion(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::SaveQuestion, title, text});
    return nextAnswer(QMessageBox::No);
}

void ScriptedPrompts::about(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::About, title, text});
}

FileChoice ScriptedPrompts::openFileName(QWidget *, const QString &title, const QStringList &filters)
{
    // The filters are logged as one string, so "A" and "B" are recorded as "A;;B".
    shown.append({Kind::OpenFile, title, filters.join(QStringLiteral(";;"))});
    return nextFile();
}

FileChoice ScriptedPrompts::saveFileName(QWidget *, const QString &title, const QStringList &filters)
{
    shown.append({Kind::SaveFile, title, filters.join(QStringLiteral(";;"))});
    return nextFile();
}

} // namespace vg
