// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled into every test. A Qt platform plug-in (offscreen, xcb) creates
// its screens while the application object starts and never deletes them,
// by design: the screen objects, their private parts, the plug-in's own
// screen and cursor behind them. The leak checker takes each screen as live,
// and with it what hangs from it; everything else is checked.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

/// Runs inside the application's constructor, once the platform plug-in has
/// made its screens (none in a test without a GUI application).
void keepPlatformScreens()
{
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepPlatformScreens)
#endif
