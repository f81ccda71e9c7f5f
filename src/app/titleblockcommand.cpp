// SPDX-License-Identifier: GPL-3.0-or-later
// "Edit Title Block...": the title block dialog's part in the ground document.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::createTitleBlockDialog() {}

void MainApp::giveTitleBlockValues() {}

void MainApp::takeTitleBlockValues(SectionDocument *) {}

void MainApp::editTitleBlock()
{
    notAvailableYet(QStringLiteral("Edit Title Block..."));
}

} // namespace vg
