// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Layout...": the places of the sections on the sheet.
#include "app/vantrelograph.h"

#include "layout/pagelayout.h"
#include "titleblock/settitles.h"

namespace vg {

void MainApp::createSectionLayoutDialog()
{
    m_sectionLayoutDialog =
        new PageLayoutDialog(m_ground.papersize.Width, m_ground.papersize.Height, m_ratio, this);
    connect(m_sectionLayoutDialog, &PageLayoutDialog::needsaveevent, this, &MainApp::onGroundNeedSave);
    connect(m_sectionLayoutDialog, &PageLayoutDialog::updatsectioncoors, this,
            &MainApp::updateSectionLayoutCoorsEvent);
}

void MainApp::sectionLayout()
{
    // The sheet as it would be drawn now: the title block's texts, the paper
    // size and the options as their dialogs hold them.
    const SectionDocument ground = gatherGround();
    PageLayoutDialog *dialog = m_sectionLayoutDialog;
    dialog->setGfilename(ground.fileName);
    dialog->setPapersize(QSizeF(ground.papersize.Width, ground.papersize.Height));
    dialog->setMapdict(titleBlockMapDictionaryFor(ground.maptexts));
    dialog->setProjinfo(ground.projinfo);
    dialog->setSectopts(ground.sectopts);
    dialog->setNumsections(groundCount());
    const bool wasDirty = m_ground.dirty;
    const int copiesBefore = m_layoutCopies;
    if (dialog->exec() != QDialog::Accepted) {
        // Cancelled: the options stay as they were. Places the user agreed
        // to copy into the tables meanwhile are a change of their own.
        if (m_layoutCopies == copiesBefore)
            setDirty(DocumentKind::Ground, wasDirty);
        return;
    }

    // The user's picks edited the dialog's copy of the options; OK hands them over.
    m_ground.sectopts = dialog->sectopts();
    // The section settings dialog holds the options too, and the next
    // gathering takes them from it: it gets the layout's grid and title block.
    HandOver quiet(this);
    giveSectionSettingsValues(m_ground.sections);
}

} // namespace vg
