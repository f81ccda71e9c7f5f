// SPDX-License-Identifier: GPL-3.0-or-later
// The document commands of the main window: New, Open, the recent files,
// Save, Save As, gathering a document, the unsaved-change rules and closing.
#include "app/vantrelograph.h"

#include "app/sectiontabwidget.h"
#include "app/startup.h"
#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "document/importplacement.h"
#include "document/landxmlfiles.h"
#include "files/filereadwriteini.h"
#include "table/inputtable.h"
#include "titleblock/settitles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>
#include <QUndoStack>

#include <algorithm>

namespace vg {

namespace {

/// Status bar messages last 10 seconds.
constexpr int StatusTimeout = 10000;

QString savePromptText(const QString &fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("Save changes to file before closing?");
    return QStringLiteral("Save changes to file \"") + fileName + QStringLiteral(" \" before closing");
}

/// The sections of a table. The table holds no top grid elevations: each
/// section keeps the one it had (the section settings of the ground document
/// may give it another).
SectionList sectionsFromTable(const InputTableWidget *table, const SectionList &previous)
{
    SectionList sections = table->getAllSections(table->numSections());
    for (int k = 0; k < sections.size() && k < previous.size(); ++k) {
        PaperPos pos = sections[k].paperPos();
        pos.top = previous[k].paperPos().top;
        sections[k].setPaperPos(pos);
    }
    return sections;
}

} // namespace

// ---------------------------------------------------------------------------
// Documents and tabs

InputTableWidget *MainApp::table(DocumentKind kind) const
{
    return kind == DocumentKind::Ground ? m_groundTable : m_typicalTable;
}

int MainApp::sectionCount(DocumentKind kind) const
{
    return table(kind)->numSections();
}

DocumentKind MainApp::currentKind() const
{
    return groundIsCurrent() ? DocumentKind::Ground : DocumentKind::Typical;
}

void MainApp::setCurrentKind(DocumentKind kind)
{
    m_tabs->setCurrentIndex(kind == DocumentKind::Ground ? 1 : 0);
}

SectionDocument &MainApp::document(DocumentKind kind)
{
    return kind == DocumentKind::Ground ? m_ground : m_typical;
}

const SectionDocument &MainApp::document(DocumentKind kind) const
{
    return kind == DocumentKind::Ground ? m_ground : m_typical;
}

MapDictionary MainApp::mapDictionary() const
{
    return titleBlockMapDictionaryFor(m_ground.maptexts);
}

void MainApp::updateTitle()
{
    // "[*]" shows as "*" while the document of the tab holds unsaved edits; a
    // literal "[*]" in a path is written twice to stay as it is.
    QString title = titleFor(document(currentKind()).fileName);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(document(currentKind()).dirty);
}

void MainApp::setDirty(DocumentKind kind, bool dirty)
{
    document(kind).dirty = dirty;
    if (kind == currentKind())
        setWindowModified(dirty);
}

QString MainApp::titleFor(const QString &path) const
{
    QString title = QStringLiteral("Vantrelograph V") + AppVersion;
    if (!path.isEmpty())
        title += QStringLiteral(" : ") + path;
    return title;
}

void MainApp::showStatus(const QString &message)
{
    statusBar()->showMessage(message, StatusTimeout);
}

void MainApp::notAvailableYet(const QString &command)
{
    showStatus(command + QStringLiteral(" is not available yet."));
}

// ---------------------------------------------------------------------------
// Unsaved changes

void MainApp::markChanged(DocumentKind kind)
{
    if (m_handingOver > 0)
        return;
    setDirty(kind, true);
}

void MainApp::onGroundNeedSave(int value)
{
    if (value != 0)
        markChanged(DocumentKind::Ground);
}

void MainApp::onTypicalNeedSave(int value)
{
    if (value != 0)
        markChanged(DocumentKind::Typical);
}

void MainApp::onGroundItemChanged()
{
    markChanged(DocumentKind::Ground);
}

void MainApp::onTypicalItemChanged()
{
    markChanged(DocumentKind::Typical);
}

void MainApp::commitTyping()
{
    m_groundTable->commitOpenEditor();
    m_typicalTable->commitOpenEditor();
}

bool MainApp::maybeSave(DocumentKind kind)
{
    commitTyping();
    const SectionDocument &doc = document(kind);
    if (!doc.dirty)
        return true;
    setCurrentKind(kind);
    const QMessageBox::StandardButton answer =
        prompts().saveQuestion(this, QStringLiteral("Save file?"), savePromptText(doc.fileName));
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return saveDocument(kind, false);
    return true;
}

// ---------------------------------------------------------------------------
// Configuration file

void MainApp::readConfiguration()
{
    m_config = std::make_unique<readWriteIniFile>(ConfigFileName);
    IniConfiguration config = m_config->readConfiguration();
    if (config.unreadable && !m_keepConfiguration) {
        // A file the program cannot read is the user's: it stays as it is.
        m_keepConfiguration = true;
        prompts().warning(this, QStringLiteral("Configuration file"),
                          QStringLiteral("The configuration file \"%1\" cannot be read: %2\n\n"
                                         "It is left as it is; the settings of this session are not stored in it.")
                              .arg(ConfigFileName, config.error));
    }
    if (!config.complete())
        return;
    m_ground.papersize = *config.papersize;
    m_ground.projinfo = *config.projinfo;
    m_ground.maptexts = *config.maptexts;
    m_ground.sectopts = *config.sectopts;
}

void MainApp::writeConfiguration()
{
    if (m_keepConfiguration || !m_config)
        return;
    std::optional<MapTexts> maptexts;
    if (!m_ground.maptexts.isEmpty())
        maptexts = m_ground.maptexts;
    QString error;
    if (!m_config->writeConfiguration(m_ground.papersize, m_ground.projinfo, maptexts, m_ground.sectopts, &error))
        prompts().warning(this, QStringLiteral("Configuration file"),
                          QStringLiteral("The settings could not be stored:\n%1.").arg(error));
}

// ---------------------------------------------------------------------------
// Handing the settings to the dialogs

void MainApp::giveGroundSettingsToDialogs(const SectionList &gsections)
{
    HandOver quiet(this);
    givePageSetupValues();
    giveTitleBlockValues();
    giveSectionSettingsValues(gsections);
}

// ---------------------------------------------------------------------------
// New

void MainApp::newDocument()
{
    const DocumentKind kind = currentKind();
    if (!maybeSave(kind))
        return;

    HandOver quiet(this);
    WaitCursor wait;
    SectionDocument &doc = document(kind);
    if (kind == DocumentKind::Ground) {
        initPaperSize();
        initSectionSettings();
        initProjectInfo();
        m_ground.maptexts.clear();
        readConfiguration();
        giveGroundSettingsToDialogs(SectionList());
    }

    InputTableWidget *t = table(kind);
    t->clearCells();
    const int have = t->numSections();
    if (have < NumDefaultSection)
        t->addRows(m_countField, NumDefaultSection - have);
    else if (have > NumDefaultSection)
        t->removeRows(m_countField, have - NumDefaultSection);
    showCurrentCount();
    if (kind == DocumentKind::Ground) {
        t->formatRowsAndColumns(m_ratio);
        m_undoStack->clear();
    }
    doc.fileName.clear();
    doc.fileFormat = SectionFileFormat::Xml;
    doc.sections.clear();
    doc.numSection = 0;
    // A new document holds nothing the user typed.
    setDirty(kind, false);
    updateTitle();
}

// ---------------------------------------------------------------------------
// Open

void MainApp::openDocument()
{
    const DocumentKind kind = currentKind();
    const FileChoice choice = prompts().openFileName(this, QStringLiteral("Open cross section file"),
                                                     openFileFilters(kind) << landXmlFileFilter(), QString(),
                                                     openXmlFilter(kind));
    if (!choice.accepted || choice.path.isEmpty())
        return;
    // A LandXML file gives its cross sections to the current tab's document
    // (or the other, as the user chooses).
    if (choice.filter == landXmlFileFilter() || looksLikeLandXml(choice.path)) {
        readLandXml(choice.path, kind, false);
        return;
    }
    // A section file is known by what it holds, whatever its name and the
    // filter it was picked under; its header names the document.
    loadFile(choice.path, ReaderChoice::ByContent);
}

bool MainApp::openFileFromCommandLine(const QString &path)
{
    // The recent list and the title keep full paths, whatever folder the
    // program was started in.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (looksLikeLandXml(full))
        return readLandXml(full, currentKind(), false);
    return loadFile(full, ReaderChoice::ByContent);
}

void MainApp::reportOpenFailure(const QString &path, const DocumentStatus &status)
{
    if (status.code == DocumentStatus::CannotRead)
        prompts().warning(this, QStringLiteral("Error"), QStringLiteral("Cannot open file ") + path + QLatin1Char('.'),
                          status.message);
    else
        prompts().warning(this, QStringLiteral("Error"),
                          QStringLiteral("File name \"") + path + QStringLiteral("\"\n\n") + status.message);
}

bool MainApp::loadFile(const QString &path, ReaderChoice choice)
{
    OpenedSectionFile opened;
    const auto read = [&] {
        {
            WaitCursor wait;
            opened = openSectionFile(path, choice, &m_ground);
        }
        if (!opened.ok()) {
            reportOpenFailure(path, opened.status);
            return false;
        }
        return true;
    };
    if (!read())
        return false;
    // The file replaces the document its header names: unsaved edits there
    // are the user's to keep.
    const DocumentKind kind = opened.document.kind;
    const bool hadEdits = document(kind).dirty;
    if (!maybeSave(kind))
        return false;
    // Saving them may have written the very file being opened: it opens as
    // it is now, with the edits, not as it was read before.
    if (hadEdits && !document(kind).dirty && QFileInfo(document(kind).fileName) == QFileInfo(path) && !read())
        return false;
    applyLoaded(opened);
    // What the reader of a HEC-RAS geometry file noted: its units above all.
    if (!opened.notes.isEmpty())
        prompts().report(this, QStringLiteral("Open cross section file"),
                         QStringLiteral("%1 cross sections from %2:").arg(opened.document.sections.size()).arg(path),
                         opened.notes.join(QLatin1Char('\n')));
    return true;
}

void MainApp::fillTable(DocumentKind kind, const SectionList &sections, int count)
{
    InputTableWidget *t = table(kind);
    t->setRowCount(0);
    t->addRows(m_countField, count);
    t->setAllSections(sections);
    showCurrentCount();
    // Typing goes on where it starts in a fresh table.
    t->setCurrentCell(0, 0);
    t->setFocus();
}

void MainApp::applyLoaded(const OpenedSectionFile &opened)
{
    const SectionDocument &loaded = opened.document;
    const DocumentKind kind = loaded.kind;
    const QString path = loaded.fileName;
    addRecentFile(path);

    WaitCursor wait;
    HandOver quiet(this);
    setCurrentKind(kind);
    SectionDocument &doc = document(kind);
    // Sections beyond the file's count of them are shown; the readers refuse
    // a count no document could have.
    const int count = std::max(1, loaded.sectionCount());
    if (kind == DocumentKind::Ground) {
        m_ground = loaded;
        givePageSetupValues();
        giveTitleBlockValues();
        if (opened.format == SectionFileFormat::Xml)
            giveSectionSettingsGroundValues(loaded.sections);
        giveSectionSettingsValues(loaded.sections);
    } else {
        m_typical = loaded;
        giveSectionSettingsTypicalValues(loaded.sections);
    }
    fillTable(kind, loaded.sections, count);
    setDirty(kind, loaded.dirty);
    m_undoStack->clear();
    updateTitle();
    if (opened.format == SectionFileFormat::Legacy)
        showStatus(QStringLiteral("เปิดไฟล์ ") + path + QStringLiteral(" สำเร็จ"));
    else
        showStatus(QStringLiteral("เปิดไฟล์ ") + path + QStringLiteral(" สำเร็จ."));
}

// ---------------------------------------------------------------------------
// Recent files

void MainApp::openRecentFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString path = action->data().toString();
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            prompts().warning(this, QStringLiteral("Recent Files"),
                              QStringLiteral("Cannot read file ") + path + QStringLiteral(":\n") + file.errorString()
                                  + QLatin1Char('.'));
            return;
        }
    }
    loadFile(path, ReaderChoice::ByContent);
}

// ---------------------------------------------------------------------------
// Gathering

SectionDocument MainApp::gatherGround()
{
    commitTyping();
    takePageSetupValues(&m_ground);
    takeTitleBlockValues(&m_ground);
    m_ground.sectopts.NumSection = groundCount();
    m_ground.sections = sectionsFromTable(m_groundTable, m_ground.sections);
    m_ground.numSection = groundCount();
    takeSectionSettingsValues(&m_ground);
    matchOptionsToPaperSize(&m_ground.sectopts, m_ground.papersize);
    return m_ground;
}

SectionDocument MainApp::gatherTypical()
{
    commitTyping();
    m_typical.sections = sectionsFromTable(m_typicalTable, m_typical.sections);
    m_typical.numSection = typicalCount();
    return m_typical;
}

SheetData MainApp::gatherSheet()
{
    WaitCursor wait;
    const SectionDocument ground = gatherGround();
    const SectionDocument typical = gatherTypical();
    return prepareSheet(ground, typical);
}

// ---------------------------------------------------------------------------
// Save and Save As

bool MainApp::save()
{
    return saveDocument(currentKind(), false);
}

bool MainApp::saveAs()
{
    return saveDocument(currentKind(), true);
}

bool MainApp::saveDocument(DocumentKind kind, bool askName)
{
    commitTyping();
    SectionDocument &doc = document(kind);
    QString path = doc.fileName;
    // A legacy file is never written over: its document is saved as XML
    // under a name the user gives.
    if (askName || path.isEmpty() || doc.fileFormat != SectionFileFormat::Xml) {
        const FileChoice choice =
            prompts().saveFileName(this, QStringLiteral("Save cross section file"), {saveFileFilter(kind)});
        if (!choice.accepted || choice.path.isEmpty())
            return false;
        if (!settleSaveName(kind, choice.path, &path))
            return false;
    }

    // Cells beyond the end of a point list stay on screen but are not part
    // of the section: the file would not hold them.
    const QVector<int> stranded = table(kind)->sectionsWithCellsBeyondTheirPoints();
    if (!stranded.isEmpty()) {
        QStringList names;
        for (int k : stranded)
            names << QStringLiteral("Section # %1").arg(k + 1);
        if (!prompts().question(this, QStringLiteral("Save file?"),
                                QStringLiteral("%1: the offsets and elevations after the first column without "
                                               "both numbers are not part of the section and are not saved.\n\n"
                                               "Save anyway?")
                                    .arg(names.join(QStringLiteral(", ")))))
            return false;
    }

    // Another program (or another window) may have written the file since
    // it was read or last saved here: its work is not replaced unasked.
    if (QFileInfo(path) == QFileInfo(doc.fileName) && fileChangedSince(path, doc.stamp)) {
        const QMessageBox::StandardButton answer = prompts().message(
            this, QMessageBox::Warning, QStringLiteral("File changed on disk"),
            QStringLiteral("The file \"%1\" has changed on disk since it was opened. Overwrite it?").arg(path),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return false;
    }

    const SectionDocument gathered = kind == DocumentKind::Ground ? gatherGround() : gatherTypical();
    DocumentStatus status;
    FileStamp written;
    {
        WaitCursor wait;
        status = saveSectionDocument(path, gathered, &written);
    }
    if (!status.ok()) {
        // The document keeps its changes and its file name: nothing was saved.
        prompts().warning(this,
                          status.permission ? QStringLiteral("Permission Error") : QStringLiteral("I/O Error"),
                          QStringLiteral("Cannot write to file %1:\n%2.").arg(path, status.message));
        return false;
    }
    doc.fileName = path;
    doc.fileFormat = SectionFileFormat::Xml;
    doc.stamp = written;
    setDirty(kind, false);
    if (kind == currentKind())
        updateTitle();
    if (!askName)
        showStatus(QStringLiteral("บันทึกไฟล์ ") + path + QStringLiteral(" สำเร็จ"));
    return true;
}

bool MainApp::settleSaveName(DocumentKind kind, const QString &given, QString *path)
{
    const SaveName name = saveNameFor(kind, given);
    const QString what = kind == DocumentKind::Ground ? QStringLiteral("an existing ground section file")
                                                      : QStringLiteral("a typical section file");
    if (name.otherKind) {
        // Written as given, the file would open as what it is not, or not pair.
        if (!prompts().question(this, QStringLiteral("Save cross section file"),
                                QStringLiteral("\"%1\" names a .%2 file, but this document is %3 (.%4).\n\n"
                                               "Save it as \"%5\" instead?")
                                    .arg(QFileInfo(given).fileName(), name.givenExtension, what,
                                         xmlExtension(kind), QFileInfo(name.path).fileName())))
            return false;
    }
    // The file dialog asked about replacing the name it was given, not the
    // one the extension made.
    if (name.path != given && QFileInfo::exists(name.path)
        && !prompts().question(this, QStringLiteral("Save cross section file"),
                               QStringLiteral("\"%1\" already exists.\nDo you want to replace it?").arg(name.path)))
        return false;
    *path = name.path;
    return true;
}

// ---------------------------------------------------------------------------
// Closing

bool MainApp::settleBeforeClose(DocumentKind kind, bool *answered)
{
    setCurrentKind(kind);
    const QMessageBox::StandardButton answer =
        prompts().saveQuestion(this, QStringLiteral("Save file?"), savePromptText(document(kind).fileName));
    if (answer == QMessageBox::Cancel)
        return false;
    *answered = true;
    if (answer == QMessageBox::Yes)
        return saveDocument(kind, false);
    return true;
}

void MainApp::closeEvent(QCloseEvent *event)
{
    // A number typed into a cell and not yet confirmed is an edit too.
    commitTyping();
    bool answered = false;
    for (DocumentKind kind : {DocumentKind::Ground, DocumentKind::Typical}) {
        if (document(kind).dirty && !settleBeforeClose(kind, &answered)) {
            // Cancelled, or the save did not take place: the edits stay.
            event->ignore();
            return;
        }
    }
    if (answered)
        writeConfiguration();
    event->accept();
}

// ---------------------------------------------------------------------------
// Imported sections

bool MainApp::replaceSections(DocumentKind kind, const SectionList &sections)
{
    // The table holds sections and points of any number: nothing is cut off.
    setCurrentKind(kind);
    QCoreApplication::processEvents();
    WaitCursor wait;
    // Ready for the sheet as it is set up now: the ground sections with top
    // grid elevations, every section with a place in the page layout.
    SectionList placed = sections;
    const SectionDocument ground = gatherGround();
    const int places = placeImportedSections(&placed, kind, ground, gatherTypical().sections);
    {
        HandOver quiet(this);
        document(kind).sections = placed;
        document(kind).numSection = placed.size();
        fillTable(kind, placed, std::max(1, int(placed.size())));
        if (kind == DocumentKind::Ground)
            giveSectionSettingsGroundValues(placed);
        else
            giveSectionSettingsTypicalValues(placed);
    }
    // The imported sections are in no file yet: Save asks where they go, and
    // the file the document came from keeps what it holds.
    SectionDocument &doc = document(kind);
    doc.fileName.clear();
    doc.fileFormat = SectionFileFormat::Xml;
    doc.stamp = FileStamp();
    setDirty(kind, true);
    updateTitle();
    m_undoStack->clear();
    if (places < placed.size())
        showStatus(QStringLiteral("%1 of %2 imported sections have no place on the sheet: run Section Layout.")
                       .arg(placed.size() - places)
                       .arg(placed.size()));
    return true;
}

// ---------------------------------------------------------------------------
// The dialogs

void MainApp::createDialogs()
{
    createTitleBlockDialog();
    createPageSetupDialog();
    createSectionViewerDialog();
    createSaveToDxfDialog();
    createSaveToPdfDialog();
    createSectionSettingsDialog();
    createSectionLayoutDialog();
    createVolumesDialog();
    createTerrainSectionsDialog();
}

} // namespace vg
