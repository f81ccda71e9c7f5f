// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and file dialogs behind one small interface, so that tests can
// answer them instead of a user.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QWidget;

namespace vg {

/// What a file dialog returned: whether it was accepted, the first selected
/// path and the filter text the user picked.
struct FileChoice
{
    bool accepted = false;
    QString path;
    QString filter;
};

/// The standard boxes and file dialogs of the application.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    /// Yes and No, default No; true on Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    /// Yes, No and Cancel, default No.
    virtual QMessageBox::StandardButton saveQuestion(QWidget *parent, const QString &title,
                                                     const QString &text) = 0;
    /// The about box: a title and a rich text.
    virtual void about(QWidget *parent, const QString &title, const QString &text) = 0;
    /// Open dialog with filters joined by ";;".
    virtual FileChoice openFileName(QWidget *parent, const QString &title, const QStringList &filters) = 0;
    /// Save dialog with its filters.
    virtual FileChoice saveFileName(QWidget *parent, const QString &title, const QStringList &filters) = 0;
};

/// The prompts in use; the Qt boxes unless another set was installed.
Prompts &prompts();

/// Installs a set of prompts (nullptr restores the Qt boxes).
void installPrompts(std::unique_ptr<Prompts> p);

/// The real thing: QMessageBox and QFileDialog.
class QtPrompts : public Prompts
{
public:
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    QMessageBox::StandardButton saveQuestion(QWidget *parent, const QString &title,
                                             const QString &text) override;
    void about(QWidget *parent, const QString &title, const QString &text) override;
    FileChoice openFileName(QWidget *parent, const QString &title, const QStringList &filters) override;
    FileChoice saveFileName(QWidget *parent, const QString &title, const QStringList &filters) override;
};

/// Answers from a script, for tests: every prompt is recorded; questions take
/// the next queued answer, or the default (No, or No for the save question)
/// when the queue is empty; file dialogs take the next queued choice or are
/// cancelled.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Warning, Information, Question, SaveQuestion, About, OpenFile, SaveFile };

    /// One prompt as it was shown.
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };

    QVector<QMessageBox::StandardButton> answers;
    QVector<FileChoice> files;
    QVector<Shown> shown;

    void warning(QWidget *parent, const QString &title, const QString &text) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    QMessageBox::StandardButton saveQuestion(QWidget *parent, const QString &title,
                                             const QString &text) override;
    void about(QWidget *parent, const QString &title, const QString &text) override;
    FileChoice openFileName(QWidget *parent, const QString &title, const QStringList &filters) override;
    FileChoice saveFileName(QWidget *parent, const QString &title, const QStringList &filters) override;

private:
    QMessageBox::StandardButton nextAnswer(QMessageBox::StandardButton fallback);
    FileChoice nextFile();
};

} // namespace vg
