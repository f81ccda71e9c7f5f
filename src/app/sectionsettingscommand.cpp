// SPDX-License-Identifier: GPL-3.0-or-later
// "XSection Settings...": the section options and top grid elevations of the
// ground document.
#include "app/vantrelograph.h"

namespace vg {

void MainApp::createSectionSettingsDialog() {}

void MainApp::giveSectionSettingsValues(const SectionList &) {}

void MainApp::giveSectionSettingsGroundValues(const SectionList &) {}

void MainApp::giveSectionSettingsTypicalValues(const SectionList &) {}

void MainApp::takeSectionSettingsValues(SectionDocument *) {}

void MainApp::sectionSettings()
{
    notAvailableYet(QStringLiteral("XSection Settings..."));
}

} // namespace vg
