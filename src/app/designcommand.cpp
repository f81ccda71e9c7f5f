// SPDX-License-Identifier: GPL-3.0-or-later
// "Design from Template...": the typical sections from a template and a
// vertical profile over the ground sections, replacing the typical document
// as an import does.
#include "app/vantrelograph.h"

#include "dialogs/designfromtemplatedialog.h"

namespace vg {

namespace {

/// The section tables keep three decimals.
constexpr int TableDecimals = 3;

} // namespace

DesignFromTemplateDialog *MainApp::designDialog()
{
    // Made at its first use; it keeps the template, the profile and the
    // spacing from one opening to the next.
    if (!m_designDialog)
        m_designDialog = new DesignFromTemplateDialog(m_ratio, this);
    return m_designDialog;
}

void MainApp::designFromTemplate()
{
    commitTyping();
    DesignFromTemplateDialog *dialog = designDialog();
    const SectionDocument ground = gatherGround();
    dialog->setGround(ground);
    if (dialog->exec() != QDialog::Accepted || dialog->designedSections().isEmpty())
        return;
    // The table keeps millimetres: the daylight ends go where, so rounded,
    // they still cross the ground and the areas close.
    const SectionList sections = designedSectionsAtDecimals(dialog->design(), ground, TableDecimals);
    // Asked first, undoable, untitled: as every command that replaces a document's sections.
    const QString title = QStringLiteral("Design from Template");
    if (offerReplacement(DocumentKind::Typical, sections, title, title))
        showStatus(QStringLiteral("ออกแบบรูปตัด %1 รูปตัดจากแบบมาตรฐานสำเร็จ").arg(sections.size()));
}

} // namespace vg
