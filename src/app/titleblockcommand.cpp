// SPDX-License-Identifier: GPL-3.0-or-later
// "Edit Title Block...": the title block dialog's part in the ground document.
#include "app/vantrelograph.h"

#include "dialogs/settitleblockdialog.h"

namespace vg {

void MainApp::createTitleBlockDialog()
{
    m_titleBlockDialog = new SetTitleBlockDialog(this, m_ground.maptexts, m_ground.projinfo, m_ratio);
    connect(m_titleBlockDialog, &SetTitleBlockDialog::needsaveevent, this, &MainApp::onGroundNeedSave);
}

void MainApp::giveTitleBlockValues()
{
    // The captions of a ground file or of the configuration file fill the
    // rows, so that the next gathering does not put the defaults in their place.
    m_titleBlockDialog->setMapTexts(m_ground.maptexts);
    m_titleBlockDialog->setValues(m_ground.projinfo);
}

void MainApp::takeTitleBlockValues(SectionDocument *ground)
{
    const TitleBlockValues values = m_titleBlockDialog->getValues();
    ground->maptexts = values.maptexts;
    ground->projinfo = values.projinfo;
}

void MainApp::editTitleBlock()
{
    const bool wasDirty = m_ground.dirty;
    if (m_titleBlockDialog->exec() == QDialog::Accepted) {
        takeTitleBlockValues(&m_ground);
        return;
    }
    // Cancelled: the dialog shows again what it showed when it opened, so
    // what was typed there and then abandoned is no change to the document.
    setDirty(DocumentKind::Ground, wasDirty);
}

} // namespace vg
