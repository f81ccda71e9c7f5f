// SPDX-License-Identifier: GPL-3.0-or-later
// "Import text file...": sections from a survey package's text export.
#include "app/vantrelograph.h"

#include "dialogs/prompts.h"
#include "import/importtextfile.h"
#include "import/visualtextfile.h"

#include <QFileInfo>

namespace vg {

void MainApp::importTextFile()
{
    OpenCheckTextFileDialog viewer(this);
    viewer.setStartDirectory(m_importDirectory);
    viewer.exec();
    if (!viewer.getStatus())
        return;
    const QString fileName = viewer.getFileName();
    m_importDirectory = QFileInfo(fileName).absolutePath();

    ImportTextFileDialog dialog(this, fileName, viewer.getFormatPatternIndex());
    if (!dialog.success())
        return;
    dialog.exec();
    const std::optional<SectionList> &sections = dialog.getSectionLines();
    if (!sections || sections->isEmpty())
        return;

    if (!prompts().question(this, QStringLiteral("Import cross section"),
                            QStringLiteral("Clear and replace cross section?")))
        return;
    const DocumentKind kind =
        dialog.getSectionType() == ImportTextFileDialog::Typical ? DocumentKind::Typical : DocumentKind::Ground;
    // The sections the table holds now are the user's: offer to save them first.
    if (!maybeSave(kind))
        return;
    replaceSections(kind, *sections);
}

} // namespace vg
