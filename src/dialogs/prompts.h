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

    /// A warning or information box; a non-empty detailedText goes behind
    /// the box's "Show Details..." button, a non-empty informativeText under
    /// the text.
    virtual void warning(QWidget *parent, const QString &title, const QString &text,
                         const QString &detailedText = QString()) = 0;
    virtual void information(QWidget *parent, const QString &title, const QString &text,
                             const QString &detailedText = QString(),
                             const QString &informativeText = QString()) = 0;
    /// Yes and No, default No; true on Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    /// Yes, No and Cancel, default Yes: a reflex Enter keeps the work.
    virtual QMessageBox::StandardButton saveQuestion(QWidget *parent, const QString &title,
                                                     const QString &text) = 0;
    /// A box with the given icon and buttons; returns the button pressed, or
    /// defaultButton when the box is closed without one.
    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                const QString &text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    /// The about box: a title and a rich text.
    virtual void about(QWidget *parent, const QString &title, const QString &text) = 0;
    /// Open dialog with filters joined by ";;", starting in directory (or the
    /// working directory when it is empty; a file path there is preselected)
    /// on selectedFilter (the first filter when it is empty).
    virtual FileChoice openFileName(QWidget *parent, const QString &title, const QStringList &filters,
                                    const QString &directory = QString(),
                                    const QString &selectedFilter = QString()) = 0;
    /// Save dialog with its filters.
    virtual FileChoice saveFileName(QWidget *parent, const QString &title, const QStringList &filters,
                                    const QString &directory = QString()) = 0;
    /// A report of several lines under a heading, with a "Copy" button that
    /// puts the text on the clipboard, and Close.
    virtual void report(QWidget *parent, const QString &title, const QString &heading, const QString &text) = 0;
};

/// The prompts in use; the Qt boxes unless another set was installed.
Prompts &prompts();

/// Installs a set of prompts (nullptr restores the Qt boxes).
void installPrompts(std::unique_ptr<Prompts> p);

/// The real thing: QMessageBox and QFileDialog.
class QtPrompts : public Prompts
{
public:
    void warning(QWidget *parent, const QString &title, const QString &text,
                 const QString &detailedText = QString()) override;
    void information(QWidget *parent, const QString &title, const QString &text,
                     const QString &detailedText = QString(), const QString &informativeText = QString()) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    QMessageBox::StandardButton saveQuestion(QWidget *parent, const QString &title,
                                             const QString &text) override;
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    void about(QWidget *parent, const QString &title, const QString &text) override;
    FileChoice openFileName(QWidget *parent, const QString &title, const QStringList &filters,
                            const QString &directory = QString(),
                            const QString &selectedFilter = QString()) override;
    FileChoice saveFileName(QWidget *parent, const QString &title, const QStringList &filters,
                            const QString &directory = QString()) override;
    void report(QWidget *parent, const QString &title, const QString &heading, const QString &text) override;
};

} // namespace vg
