// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/mainwindowfixture.h"

#include "app/startup.h"
#include "common/testutil.h"
#include "dialogs/prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>

namespace vgtest {

// Drives the real main window from a test without touching the user's settings or stopping at a
// modal dialog. setUpTestCase() redirects settings and working folder once, then each test runs
// between openWindow() and closeWindow(). Dialog commands meet in runModal(), which queues its
// work on a timer before it triggers the action.
bool MainWindowFixture::setUpTestCase()
{
    vg::initResources();
    if (!m_settingsDir.isValid() || !m_workDir.isValid())
        return false;
    // Affects only QSettings objects made later, so it must come before the first window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    return QDir::setCurrent(m_workDir.path());
}

void MainWindowFixture::openWindow()
{
    // Installed before the window is built, so that a prompt from its constructor is answered too.
    m_prompts = installScriptedPrompts();
    m_w = std::make_unique<vg::MainApp>();
    m_w->show();
}

void MainWindowFixture::closeWindow()
{
    // The window goes first, while the script can still answer it; m_prompts dangles once the
    // prompts are replaced.
    m_w.reset();
    vg::installPrompts(nullptr);
    m_prompts = nullptr;
    QFile::remove(vg::ConfigFileName);
}

void MainWindowFixture::forgetRecentFiles()
{
    QSettings(QStringLiteral("Vantrelograph"), QStringLiteral("Recent Files List")).clear();
}

bool MainWindowFixture::loadExampleProject()
{
    return m_w->loadFile(exampleFile("gxml"), vg::ReaderChoice::ByExtension)
        && m_w->loadFile(exampleFile("txml"), vg::ReaderChoice::ByExtension);
}

QAction *MainWindowFixture::action(const QString &name) const
{
    auto *a = m_w->findChild<QAction *>(name);
    if (!a)
        qWarning("no action %s", qPrintable(name));
    return a;
}

QDialog *MainWindowFixture::runModalCommand(const QString &actionName, const std::function<void(QDialog *)> &act)
{
    return runModal(
        actionName, [] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()); }, act);
}

QDialog *MainWindowFixture::runModal(const QString &actionName, const std::function<QDialog *()> &find,
                                     const std::function<void(QDialog *)> &act)
{
    QAction *a = action(actionName);
    if (!a)
        return nullptr;
    QDialog *seen = nullptr;
    // A timer of this call only: it never fires after a command that opened nothing.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QDialog *d = find();
        if (d && d->isVisible()) {
            seen = d;
            act(d);
            // A dialog left open would keep trigger() from returning.
            if (d->isVisible())
                d->reject();
        }
    });
    timer.start(0);
    // Blocks while a modal dialog runs; the timer fires inside that dialog's event loop.
    a->trigger();
    return seen;
}

} // namespace vgtest
