// SPDX-License-Identifier: GPL-3.0-or-later
// "Sections from Terrain...": ground sections sampled from a terrain model
// along a centre line replace the ground document; and the one way a
// command replaces a document's sections, asking first and undoably.
#include "app/vantrelograph.h"

#include "dialogs/dialogutil.h"
#include "dialogs/progressrunner.h"
#include "dialogs/prompts.h"
#include "dialogs/terrainsectionsdialog.h"
#include "document/terrainsections.h"
#include "table/commandreplacesections.h"
#include "table/commandtableaddrows.h"
#include "table/inputtable.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <algorithm>

namespace vg {

void MainApp::createTerrainSectionsDialog()
{
    m_terrainDialog = new TerrainSectionsDialog(this);
}

bool MainApp::offerReplacement(DocumentKind kind, const SectionList &sections, const QString &title,
                               const QString &commandText)
{
    if (!prompts().question(this, title, QStringLiteral("Clear and replace cross section?")))
        return false;
    // The sections the table holds now are the user's: offer to save them first.
    if (!maybeSave(kind))
        return false;
    const SectionList before = kind == DocumentKind::Ground ? gatherGround().sections : gatherTypical().sections;
    auto put = [this, kind](const SectionList &list, bool replaced) {
        setCurrentKind(kind);
        QCoreApplication::processEvents();
        WaitCursor wait;
        {
            HandOver quiet(this);
            document(kind).sections = list;
            document(kind).numSection = list.size();
            // Filled directly: the rows this step adds are part of it, not
            // steps of their own on the undo stack.
            InputTableWidget *t = table(kind);
            t->setRowCount(0);
            CommandTableAddRows(t->sectionModel(), std::max(1, int(list.size()))).redo();
            t->setAllSections(list);
            showCurrentCount();
            t->setCurrentCell(0, 0);
            if (kind == DocumentKind::Ground)
                giveSectionSettingsGroundValues(list);
            else
                giveSectionSettingsTypicalValues(list);
        }
        // The new sections are in no file; saving must ask for a name, also
        // after undo, so that no file is overwritten with what it did not hold.
        if (replaced)
            document(kind).fileName.clear();
        document(kind).fileFormat = SectionFileFormat::Xml;
        document(kind).dirty = true;
        updateTitle();
    };
    m_undoStack->push(new CommandReplaceSections(commandText, before, sections, put));
    return true;
}

void MainApp::sectionsFromTerrain()
{
    if (m_terrainDialog->exec() != QDialog::Accepted)
        return;
    const std::shared_ptr<TerrainInputs> inputs = m_terrainDialog->inputs();
    if (!inputs || !inputs->ok())
        return;
    const SamplingOptions options = m_terrainDialog->options();
    const SectionDocument base = gatherGround();
    const TerrainSectionsResult result = runWithProgress<TerrainSectionsResult>(
        this, QStringLiteral("Sampling sections from the terrain..."),
        [inputs, options, base](const ProgressCallback &progress) {
            return vg::sectionsFromTerrain(*inputs, options, base, progress);
        });
    if (result.cancelled) {
        showStatus(QStringLiteral("Sections from Terrain cancelled; nothing was changed."));
        return;
    }
    if (!result.error.isEmpty()) {
        prompts().warning(this, QStringLiteral("Sections from Terrain"),
                          QStringLiteral("The sections cannot be sampled: %1.").arg(result.error));
        return;
    }
    if (!offerReplacement(DocumentKind::Ground, result.document.sections, QStringLiteral("Sections from Terrain"),
                          QStringLiteral("Sections from Terrain")))
        return;
    showStatus(QStringLiteral("%1 sections sampled from the terrain.").arg(result.document.sections.size()));
    if (!result.notes.isEmpty())
        prompts().report(this, QStringLiteral("Sections from Terrain"),
                         QStringLiteral("%1 sections; notes:").arg(result.document.sections.size()),
                         result.notes.join(QLatin1Char('\n')));
}

} // namespace vg
