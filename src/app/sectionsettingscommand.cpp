// SPDX-License-Identifier: GPL-3.0-or-later
// "XSection Settings...": the section options and top grid elevations of the
// ground document.
#include "app/vantrelograph.h"

#include "dialogs/sectionsettings.h"
#include "table/inputtable.h"

namespace vg {

void MainApp::createSectionSettingsDialog()
{
    m_sectionSettingsDialog = new SectionSettingsDialog(this, m_ground.sectopts, SectionList(), m_ratio);
    m_sectionSettingsDialog->initVariables();
    connect(m_sectionSettingsDialog, &SectionSettingsDialog::needsaveevent, this, &MainApp::onGroundNeedSave);
}

void MainApp::giveSectionSettingsValues(const SectionList &gsections)
{
    m_sectionSettingsDialog->setValues(m_ground.sectopts, gsections);
    // A ground document without sections (at start, after New, an empty
    // file) must not inherit the top grid elevations of the one before it.
    if (gsections.isEmpty())
        m_sectionSettingsDialog->clearGroundValues();
}

void MainApp::giveSectionSettingsGroundValues(const SectionList &gsections)
{
    m_sectionSettingsDialog->setGroundValues(gsections);
}

void MainApp::giveSectionSettingsTypicalValues(const SectionList &tsections)
{
    m_sectionSettingsDialog->setTypicalValues(tsections);
}

void MainApp::takeSectionSettingsValues(SectionDocument *ground)
{
    const SectionSettingsValues values = m_sectionSettingsDialog->getValues(ground->sections);
    // The section count is the table's, set by the gathering, not the dialog's.
    const int numSection = ground->sectopts.NumSection;
    ground->sectopts = values.sectopts;
    ground->sectopts.NumSection = numSection;
    ground->sections = values.sections;
}

void MainApp::sectionSettings()
{
    // A working copy of the ground sections as the table holds them now, each
    // with the top grid elevation the dialog holds for it (or its own).
    SectionList working = m_groundTable->getAllSections(groundCount());
    for (int k = 0; k < working.size() && k < m_ground.sections.size(); ++k) {
        PaperPos pos = working[k].paperPos();
        pos.top = m_ground.sections[k].paperPos().top;
        working[k].setPaperPos(pos);
    }
    working = m_sectionSettingsDialog->getValues(working).sections;
    {
        // The top-grid table shows the sections typed since the last file
        // was opened, with their names and maxima, so each can get its
        // top grid elevation; the elevations already there stay.
        HandOver quiet(this);
        m_sectionSettingsDialog->setGroundValues(working);
        m_sectionSettingsDialog->setTypicalValues(m_typicalTable->getAllSections(typicalCount()));
    }
    const bool wasDirty = m_ground.dirty;
    if (m_sectionSettingsDialog->exec() == QDialog::Accepted) {
        const int numSection = m_ground.sectopts.NumSection;
        m_ground.sectopts = m_sectionSettingsDialog->getValues(working).sectopts;
        m_ground.sectopts.NumSection = numSection;
        return;
    }
    // Cancelled: every control and top grid elevation is back as it was.
    setDirty(DocumentKind::Ground, wasDirty);
}

} // namespace vg
