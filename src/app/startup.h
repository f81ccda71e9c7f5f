// SPDX-License-Identifier: GPL-3.0-or-later
// Program start-up: platform plug-in path, splash screen, main window.
#pragma once

#include <QString>

namespace vg {

/// Application name, version, build and status shown to the user.
inline const QString AppName = QStringLiteral("Vantrelograph");
inline const QString AppVersion = QStringLiteral("4.20");
inline const QString AppBuild = QStringLiteral("946");
inline const QString AppStatus = QStringLiteral("Release");

/// Splash bitmap of the ratio's display tier.
QString splashImageName(double ratio);

/// Points QT_QPA_PLATFORM_PLUGIN_PATH at the plug-ins beside Qt's libraries,
/// unless the user has set it already. Call before any Qt object exists.
void setPlatformPluginPath();

/// Makes the compiled-in images available (the GUI library is static).
void initResources();

/// The whole start-up sequence; returns the event loop's exit code.
int runApplication(int argc, char **argv);

} // namespace vg
