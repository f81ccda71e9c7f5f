// SPDX-License-Identifier: GPL-3.0-or-later
// "Save To DXF...": the sheet written to a DXF file.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::createSaveToDxfDialog() {}

void MainApp::saveToDxf()
{
    notAvailableYet(QStringLiteral("Save To DXF..."));
}

} // namespace vg
