// SPDX-License-Identifier: GPL-3.0-or-later
// "Page Setup...": the paper size of the ground document.
#include "app/vantrelograph.h"

#include "dialogs/pagesetup.h"

namespace vg {

namespace {

bool sameSize(const PaperSizeRec &a, const PaperSizeRec &b)
{
    return a.Size == b.Size && a.Width == b.Width && a.Height == b.Height;
}

} // namespace

void MainApp::createPageSetupDialog()
{
    m_pageSetupDialog = new PageSetupDialog(this);
}

void MainApp::givePageSetupValues()
{
    m_pageSetupDialog->setValues(m_ground.papersize);
}

void MainApp::takePageSetupValues(SectionDocument *ground)
{
    ground->papersize = m_pageSetupDialog->getValues();
}

void MainApp::pageSetup()
{
    const bool accepted = m_pageSetupDialog->exec() == QDialog::Accepted;
    // The dialog's choice reaches the saved file also after Cancel (it is
    // read at every gathering), so a sheet other than the document's is an
    // unsaved change either way.
    const PaperSizeRec chosen = m_pageSetupDialog->getValues();
    if (!sameSize(chosen, m_ground.papersize))
        markChanged(DocumentKind::Ground);
    if (accepted)
        m_ground.papersize = chosen;
}

} // namespace vg
