// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Viewer...": the plotted sections on screen.
#include "app/vantrelograph.h"

#include "dialogs/prompts.h"
#include "viewer/sectionviewer.h"

namespace vg {

void MainApp::createSectionViewerDialog()
{
    m_viewerDialog = new SectionViewerDialog(m_ratio, this);
}

void MainApp::sectionViewer()
{
    // Both documents as the tables hold them now, with their crossings,
    // areas and interval points, as the export takes them.
    const SheetData sheet = gatherSheet();
    if (!sheet.problem.isEmpty()) {
        prompts().warning(this, QStringLiteral("Section Viewer"),
                          QStringLiteral("The sections cannot be shown: %1.").arg(sheet.problem));
        return;
    }
    m_viewerDialog->setSheet(sheet);
    m_viewerDialog->exec();
}

} // namespace vg
