// SPDX-License-Identifier: GPL-3.0-or-later
// "Design from Template...": the typical sections from a template and a
// vertical profile over the ground sections, replacing the typical document
// as an import does.
#include "app/vantrelograph.h"

#include "dialogs/designfromtemplatedialog.h"
#include "dialogs/prompts.h"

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
    if (!prompts().question(this, QStringLiteral("Design from Template"),
                            QStringLiteral("Clear and replace the typical sections with the %1 design %2?")
                                .arg(sections.size())
                                .arg(sections.size() == 1 ? QStringLiteral("section") : QStringLiteral("sections"))))
        return;
    // The typical sections the table holds now are the user's: offer to save them first.
    if (!maybeSave(DocumentKind::Typical))
        return;
    if (replaceSections(DocumentKind::Typical, sections))
        showStatus(QStringLiteral("ออกแบบรูปตัด %1 รูปตัดจากแบบมาตรฐานสำเร็จ").arg(sections.size()));
}

} // namespace vg
