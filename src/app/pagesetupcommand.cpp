// SPDX-License-Identifier: GPL-3.0-or-later
// "Page Setup...": the paper size of the ground document.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::createPageSetupDialog() {}

void MainApp::givePageSetupValues() {}

void MainApp::takePageSetupValues(SectionDocument *) {}

void MainApp::pageSetup()
{
    notAvailableYet(QStringLiteral("Page Setup..."));
}

} // namespace vg
