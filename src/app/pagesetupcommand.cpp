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
    // Cancel puts the dialog's choice back as it was: only OK hands a sheet over.
    if (m_pageSetupDialog->exec() != QDialog::Accepted)
        return;
    const PaperSizeRec chosen = m_pageSetupDialog->getValues();
    if (!sameSize(chosen, m_ground.papersize))
        markChanged(DocumentKind::Ground);
    m_ground.papersize = chosen;
    matchOptionsToPaperSize(&m_ground.sectopts, m_ground.papersize);
}

} // namespace vg
