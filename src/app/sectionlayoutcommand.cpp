// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Layout...": the places of the sections on the sheet.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::createSectionLayoutDialog() {}

void MainApp::sectionLayout()
{
    notAvailableYet(QStringLiteral("Section Layout..."));
}

} // namespace vg
