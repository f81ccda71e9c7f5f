// SPDX-License-Identifier: GPL-3.0-or-later
// "Import text file...": sections from a survey package's text export.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::importTextFile()
{
    notAvailableYet(QStringLiteral("Import text file..."));
}

} // namespace vg
