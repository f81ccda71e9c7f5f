// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/scriptedprompts.h"

#include <memory>

namespace vgtest {

using vg::FileChoice;

// Stands in for the user: each prompt is appended to shown and answered at once from a queue the
// test filled beforehand. Buttons come from answers and file choices from files, both first in,
// first out, so a test must queue them in the order the code will ask. Warnings, information,
// about boxes and reports are recorded without using up an answer.
QMessageBox::StandardButton ScriptedPrompts::nextAnswer(QMessageBox::StandardButton fallback)
{
    if (answers.isEmpty())
        return fallback;
    return answers.takeFirst();
}

// An empty queue gives a default FileChoice, which stands for a cancelled dialog.
FileChoice ScriptedPrompts::nextFile()
{
    if (files.isEmpty())
        return {};
    return files.takeFirst();
}

void ScriptedPrompts::warning(QWidget *, const QString &title, const QString &text, const QString &detailedText)
{
    shown.append({Kind::Warning, title, text, detailedText, QString(), QString()});
}

void ScriptedPrompts::information(QWidget *, const QString &title, const QString &text,
                                  const QString &detailedText, const QString &informativeText)
{
    shown.append({Kind::Information, title, text, detailedText, QString(), informativeText});
}

bool ScriptedPrompts::question(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Question, title, text, QString(), QString(), QString()});
    // Any answer but Yes counts as no, even a queued Cancel.
    return nextAnswer(QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton ScriptedPrompts::saveQuestion(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::SaveQuestion, title, text, QString(), QString(), QString()});
    // The queued button is returned as it is, without the check that message() makes.
    return nextAnswer(QMessageBox::No);
}

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *, QMessageBox::Icon, const QString &title,
                                                     const QString &text, QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    shown.append({Kind::Message, title, text, QString(), QString(), QString(), buttons});
    const QMessageBox::StandardButton answer = nextAnswer(defaultButton);
    // An answer that is not on offer is used up all the same: with Ok and Cancel shown, Cancel as
    // default and Yes queued, the result is Cancel and Yes is gone from the queue.
    return buttons.testFlag(answer) ? answer : defaultButton;
}

void ScriptedPrompts::about(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::About, title, text, QString(), QString(), QString()});
}

FileChoice ScriptedPrompts::openFileName(QWidget *, const QString &title, const QStringList &filters,
                                         const QString &directory, const QString &selectedFilter)
{
    // Fields are filled by position, so NoButton has to hold the place of the buttons before
    // selectedFilter. The filters are joined by ";;", as Qt writes a filter list.
    shown.append({Kind::OpenFile, title, filters.join(QStringLiteral(";;")), QString(), directory, QString(),
                  QMessageBox::NoButton, selectedFilter});
    return nextFile();
}

FileChoice ScriptedPrompts::saveFileName(QWidget *, const QString &title, const QStringList &filters,
                                         const QString &directory)
{
    shown.append({Kind::SaveFile, title, filters.join(QStringLiteral(";;")), QString(), directory, QString()});
    return nextFile();
}

// Returns copies, so the result stays as it is when later prompts are recorded.
QVector<ScriptedPrompts::Shown> ScriptedPrompts::shownOf(Kind kind) const
{
    QVector<Shown> out;
    for (const Shown &s : shown)
        if (s.kind == kind)
            out.append(s);
    return out;
}

void ScriptedPrompts::report(QWidget *, const QString &title, const QString &heading, const QString &text)
{
    shown.append({Kind::Report, title, text, heading, QString(), QString()});
}

ScriptedPrompts *installScriptedPrompts()
{
    auto prompts = std::make_unique<ScriptedPrompts>();
    // Taken before the move, which leaves prompts empty. The caller gets a pointer it does not own
    // and must not delete.
    ScriptedPrompts *installed = prompts.get();
    vg::installPrompts(std::move(prompts));
    return installed;
}

} // namespace vgtest
