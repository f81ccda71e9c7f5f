// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as its tests drive it: private settings and working folder,
// scripted prompts, a fresh window for each test and its dialog commands run
// without waiting on a modal loop.
#pragma once

#include "app/vantrelograph.h"
#include "common/scriptedprompts.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QAction;

namespace vgtest {

/// The fixture of a main window test, inherited beside QObject: the user
/// settings live in one temporary folder and another is the working folder
/// (where the configuration file is looked for), so a test touches neither of
/// the user's; each test gets fresh ScriptedPrompts and a shown MainApp.
class MainWindowFixture
{
protected:
    /// For initTestCase(): the resources, the settings path and the working
    /// folder; false when a temporary folder cannot be had.
    bool setUpTestCase();
    /// For init(): installs fresh ScriptedPrompts, builds and shows a new window.
    void openWindow();
    /// For cleanup(): destroys the window, takes the prompts away and removes
    /// the configuration file the window may have left in the working folder.
    void closeWindow();
    /// Empties the stored recent-file list.
    static void forgetRecentFiles();
    /// Opens the example project's ground and typical files; false when either is refused.
    bool loadExampleProject();

    /// The window's action of that object name; a warning and null when there is none.
    QAction *action(const QString &name) const;

    /// Triggers the action; while the window's Dialog (its child of that
    /// class) is shown, act works in it, and a dialog act leaves open is
    /// rejected. Returns the dialog seen open, or null when it never came up.
    template <class Dialog> Dialog *runDialogCommand(const QString &actionName, const std::function<void(Dialog *)> &act)
    {
        return static_cast<Dialog *>(runModal(
            actionName, [this]() -> QDialog * { return m_w->findChild<Dialog *>(); },
            [&act](QDialog *d) { act(static_cast<Dialog *>(d)); }));
    }
    /// The same for whatever modal dialog the action brings up.
    QDialog *runModalCommand(const QString &actionName, const std::function<void(QDialog *)> &act);

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_workDir;
    std::unique_ptr<vg::MainApp> m_w;
    ScriptedPrompts *m_prompts = nullptr;

private:
    QDialog *runModal(const QString &actionName, const std::function<QDialog *()> &find,
                      const std::function<void(QDialog *)> &act);
};

} // namespace vgtest
