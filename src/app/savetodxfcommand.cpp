// SPDX-License-Identifier: GPL-3.0-or-later
// "Save To DXF...": the sheet written to a DXF file.
#include "app/vantrelograph.h"

#include "dialogs/savetodxfdialog.h"

namespace vg {

void MainApp::createSaveToDxfDialog()
{
    m_saveToDxfDialog = new SaveToDXFDialog(this);
}

void MainApp::saveToDxf()
{
    m_saveToDxfDialog->setSheet(gatherSheet());
    m_saveToDxfDialog->setSourceFiles({m_ground.fileName, m_typical.fileName});
    m_saveToDxfDialog->exec();
}

} // namespace vg
