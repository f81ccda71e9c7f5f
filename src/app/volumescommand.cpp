// SPDX-License-Identifier: GPL-3.0-or-later
// "Earthwork Volumes...": the cut and fill volumes between the sections and
// the mass-haul diagram of the sheet.
#include "app/vantrelograph.h"

#include "volumes/earthworkvolumesdialog.h"

namespace vg {

void MainApp::createVolumesDialog()
{
    m_volumesDialog = new EarthworkVolumesDialog(this);
}

void MainApp::earthworkVolumes()
{
    m_volumesDialog->setSheet(gatherSheet(), {m_ground.fileName, m_typical.fileName});
    m_volumesDialog->exec();
}

} // namespace vg
