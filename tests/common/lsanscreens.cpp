// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled into every test. A Qt platform plug-in (offscreen, xcb) creates
// its screens while the application object starts and never deletes them,
// by design: the screen objects, their private parts, the plug-in's own
// screen and cursor behind them. The leak checker takes each screen as live,
// and with it what hangs from it; everything else is checked. Before the
// check the screens' signals are disconnected, so that an object leaked with
// a connection to a screen is found too.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

/// The screens taken as live, as weak pointers, so that one the plug-in
/// does delete is not touched later.
QList<QPointer<QScreen>> *keptScreens = nullptr;

/// Runs once the tests are over, before the leak check: a screen taken as
/// live would keep with it whatever is connected to its signals.
void releaseScreenReceivers()
{
    for (const QPointer<QScreen> &screen : *keptScreens)
        if (screen)
            QObject::disconnect(screen, nullptr, nullptr, nullptr);
}

/// Runs inside the application's constructor, once the platform plug-in has
/// made its screens (none in a test without a GUI application).
void keepPlatformScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    if (!keptScreens) {
        keptScreens = new QList<QPointer<QScreen>>;
        std::atexit(releaseScreenReceivers);
    }
    for (QScreen *screen : screens) {
        __lsan_ignore_object(screen);
        keptScreens->append(screen);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepPlatformScreens)
#endif
