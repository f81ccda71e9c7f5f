// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Viewer...": the plotted sections on screen.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::createSectionViewerDialog() {}

void MainApp::sectionViewer()
{
    notAvailableYet(QStringLiteral("Section Viewer..."));
}

} // namespace vg
