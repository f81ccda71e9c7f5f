// SPDX-License-Identifier: GPL-3.0-or-later
// A set of prompts that answers from a script, so no test waits on a modal box.
#pragma once

#include "dialogs/prompts.h"

namespace vgtest {

/// Answers from a script, for tests: every prompt is recorded; questions take
/// the next queued answer, or the default (No, or No for the save question)
/// when the queue is empty; file dialogs take the next queued choice or are
/// cancelled.
class ScriptedPrompts : public vg::Prompts
{
public:
    enum class Kind { Warning, Information, Question, SaveQuestion, Message, About, OpenFile, SaveFile, Report };

    /// One prompt as it was shown.
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        QString detailedText;
        /// The start directory of a file dialog.
        QString directory;
        /// The text under the text of an information box.
        QString informativeText;
        /// The buttons of a message box.
        QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
        /// The filter an open dialog starts on (empty: its first).
        QString selectedFilter;
    };

    QVector<QMessageBox::StandardButton> answers;
    QVector<vg::FileChoice> files;
    QVector<Shown> shown;

    void warning(QWidget *parent, const QString &title, const QString &text,
                 const QString &detailedText = QString()) override;
    void information(QWidget *parent, const QString &title, const QString &text,
                     const QString &detailedText = QString(), const QString &informativeText = QString()) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    QMessageBox::StandardButton saveQuestion(QWidget *parent, const QString &title,
                                             const QString &text) override;
    /// Takes the next queued answer when it is one of the buttons, else the default.
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    void about(QWidget *parent, const QString &title, const QString &text) override;
    vg::FileChoice openFileName(QWidget *parent, const QString &title, const QStringList &filters,
                                const QString &directory = QString(),
                                const QString &selectedFilter = QString()) override;
    vg::FileChoice saveFileName(QWidget *parent, const QString &title, const QStringList &filters,
                                const QString &directory = QString()) override;
    /// Recorded with the heading as detailedText.
    void report(QWidget *parent, const QString &title, const QString &heading, const QString &text) override;

    /// The prompts of one kind, in the order shown.
    QVector<Shown> shownOf(Kind kind) const;

private:
    QMessageBox::StandardButton nextAnswer(QMessageBox::StandardButton fallback);
    vg::FileChoice nextFile();
};

/// Installs a fresh ScriptedPrompts in place of the present prompts and
/// returns it; it lives until the next installPrompts().
ScriptedPrompts *installScriptedPrompts();

} // namespace vgtest
