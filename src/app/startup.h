// SPDX-License-Identifier: GPL-3.0-or-later
// Program start-up: platform plug-in path, splash screen, main window.
#pragma once

#include "model/version.h"

#include <QString>

namespace vg {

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
