// SPDX-License-Identifier: GPL-3.0-or-later
// LandXML in the main window: a file's cross sections opened or imported
// into a table (after the choice of alignment, surface and table), and
// "Save To LandXML...", the sections with their areas and volumes.
#include "app/vantrelograph.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "document/landxmlfiles.h"
#include "files/protectedfiles.h"
#include "import/landxmlimportdialog.h"
#include "volumes/earthworkvolumesdialog.h"

#include <QFileInfo>

namespace vg {

namespace {

const QString SaveTitle = QStringLiteral("Save To LandXML");

} // namespace

bool MainApp::readLandXml(const QString &path, DocumentKind target, bool askToReplace)
{
    std::optional<LandXmlCrossSectionFile> file;
    LandXmlError error;
    {
        WaitCursor wait;
        file = LandXmlCrossSectionFile::read(path, &error);
    }
    if (!file) {
        reportOpenFailure(path, landXmlStatus(error));
        return false;
    }
    m_importDirectory = QFileInfo(path).absolutePath();

    LandXmlImportDialog dialog(this, path, *file, target);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const OpenedLandXmlFile opened = dialog.chosenDocument();
    const DocumentKind kind = opened.document.kind;
    const SectionList &sections = opened.document.sections;
    if (sections.isEmpty())
        return false;
    if (askToReplace && !prompts().question(this, QStringLiteral("Import cross section"),
                                            QStringLiteral("Clear and replace cross section?")))
        return false;
    // The sections the table holds now are the user's: offer to save them first.
    if (!maybeSave(kind))
        return false;
    if (!replaceSections(kind, sections))
        return false;
    // A LandXML file is not a section file of the document: Save asks where.
    SectionDocument &doc = document(kind);
    doc.fileName.clear();
    doc.fileFormat = SectionFileFormat::Xml;
    updateTitle();
    if (!opened.notes.isEmpty())
        prompts().report(this, QStringLiteral("LandXML"),
                         QStringLiteral("%1 sections read from %2:").arg(sections.size()).arg(path),
                         opened.notes.join(QLatin1Char('\n')));
    showStatus(QStringLiteral("เปิดไฟล์ ") + path + QStringLiteral(" สำเร็จ."));
    return true;
}

void MainApp::importLandXml()
{
    const FileChoice choice =
        prompts().openFileName(this, QStringLiteral("Import LandXML file"),
                               {landXmlFileFilter(), QStringLiteral("All fils [*.*] (*.*)")}, m_importDirectory);
    if (!choice.accepted || choice.path.isEmpty())
        return;
    readLandXml(choice.path, currentKind(), true);
}

void MainApp::saveToLandXml()
{
    const FileChoice choice = prompts().saveFileName(this, SaveTitle, {landXmlFileFilter()});
    if (!choice.accepted || choice.path.isEmpty())
        return;
    QString path = choice.path;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The ending the file dialog did not add; a file of that name is not
        // written over without asking.
        path += QStringLiteral(".xml");
        if (QFileInfo::exists(path)
            && !prompts().question(this, SaveTitle, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path)))
            return;
    }

    // The sections' own files are never written over.
    if (writesOver(path, {m_ground.fileName, m_typical.fileName})) {
        prompts().warning(this, SaveTitle,
                          QStringLiteral("Cannot write to file %1:\nit is a section file of this drawing; choose "
                                         "another file.")
                              .arg(path));
        return;
    }
    const SheetData sheet = gatherSheet();
    // The volumes are computed as the Earthwork Volumes dialog last did.
    const EarthworkOptions options = m_volumesDialog->options();
    LandXmlExportResult result;
    {
        WaitCursor wait;
        result = exportLandXml(sheet, path, options);
    }
    if (!result.ok()) {
        if (result.status.code == DocumentStatus::InvalidContent)
            prompts().warning(this, SaveTitle,
                              QStringLiteral("The sections cannot be written to LandXML:\n%1").arg(result.status.message));
        else
            prompts().warning(this,
                              result.status.permission ? QStringLiteral("Permission Error") : QStringLiteral("I/O Error"),
                              QStringLiteral("Cannot write to file %1:\n%2.").arg(path, result.status.message));
        return;
    }
    QString text = result.message;
    text += QStringLiteral("\nVolumes: %1.").arg(volumeMethodLabel(options.method));
    prompts().information(this, SaveTitle, text, result.notes.join(QLatin1Char('\n')));
}

} // namespace vg
