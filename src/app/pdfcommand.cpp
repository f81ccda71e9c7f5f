// SPDX-License-Identifier: GPL-3.0-or-later
// "Save To PDF...": the sheet, or its pages, written to one print-ready PDF.
#include "app/vantrelograph.h"

#include "dialogs/savetopdfdialog.h"

namespace vg {

void MainApp::createSaveToPdfDialog()
{
    m_saveToPdfDialog = new SaveToPDFDialog(this);
}

void MainApp::saveToPdf()
{
    m_saveToPdfDialog->setSheet(gatherSheet());
    m_saveToPdfDialog->setSourceFiles({m_ground.fileName, m_typical.fileName});
    m_saveToPdfDialog->exec();
}

} // namespace vg
