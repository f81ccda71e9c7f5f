// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the two section tables in tabs, menus, toolbar and commands.
#pragma once

#include "document/sectiondocument.h"
#include "document/sheetpipeline.h"
#include "model/settings.h"

#include <QMainWindow>
#include <QPointF>
#include <QStringList>
#include <QVector>

#include <memory>

class QAction;
class QLineEdit;
class QTabWidget;
class QUndoStack;

namespace vg {

class DesignFromTemplateDialog;
class EarthworkVolumesDialog;
class SectionViewerDialog;
class InputTableWidget;
class PageLayoutDialog;
class PageSetupDialog;
class SaveToDXFDialog;
class SaveToPDFDialog;
class SectionSettingsDialog;
class SetTitleBlockDialog;
class TerrainSectionsDialog;
class SectionTabWidget;
class readWriteIniFile;

/// Name of the configuration file, in the working directory.
inline const QString ConfigFileName = QStringLiteral("vantrelograph.ini");

/// Sections in each table at start and after New.
constexpr int NumDefaultSection = 6;
/// Length of the recent-file list.
constexpr int MaxRecentFiles = 8;

/// The operating system family, for the few commands that differ by it.
enum class HostSystem { Windows, MacOS, Other };
HostSystem hostSystem();

/// A program with its arguments, started without a shell.
struct ExternalCommand
{
    QString program;
    QStringList arguments;
    bool isNull() const { return program.isEmpty(); }
};

/// How the examples folder is shown: "explorer" with "/select," <folder> on
/// Windows, "open <folder>" on macOS; elsewhere the desktop's file browser
/// opens it (no command).
ExternalCommand examplesFolderCommand(HostSystem os, const QString &appData, const QString &resourcesPath);

/// The folder of shipped resources (examples): the application's folder in
/// APPDATA on Windows; on macOS the bundle's Resources folder (beside the
/// folder of the executable) when packaged, otherwise a Resources folder
/// beside the program; elsewhere share/vantrelograph beside the program's
/// folder when installed, otherwise the program's own folder.
QString resourcesPath(HostSystem os, const QString &appData, const QString &programDir);
/// The resource folder of this process, fixed when it first is asked for.
QString resourcesPath();
/// The examples folder inside a resource folder.
QString examplesFolder(const QString &resourcesPath);

/// Makes the fonts the windows ask for fall back to installed ones that also
/// cover Thai.
void installFontSubstitutes();

/// The recent-file list as stored: most recent first, at most MaxRecentFiles.
QStringList recentFiles();
/// Puts a path at the front of the stored list (once), cut to MaxRecentFiles,
/// and refreshes the menus of every main window.
void addRecentFile(const QString &path);

/// The main window.
class MainApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainApp(QWidget *parent = nullptr);
    ~MainApp() override;

    const VantrelographSectionOptionsRec &sectionOptions() const { return m_ground.sectopts; }
    const VantrelographInformationRec &projectInfo() const { return m_ground.projinfo; }
    const PaperSizeRec &paperSize() const { return m_ground.papersize; }
    const MapTexts &mapTexts() const { return m_ground.maptexts; }
    /// The title block's caption table: from the 27 caption pairs, or the
    /// default captions.
    MapDictionary mapDictionary() const;

    InputTableWidget *groundTable() const { return m_groundTable; }
    InputTableWidget *typicalTable() const { return m_typicalTable; }
    InputTableWidget *table(DocumentKind kind) const;
    SectionTabWidget *tabs() const { return m_tabs; }
    QUndoStack *undoStack() const { return m_undoStack; }
    QLineEdit *countField() const { return m_countField; }
    double ratio() const { return m_ratio; }

    /// A document's section count: the number of six-row blocks its table holds.
    int groundCount() const;
    int typicalCount() const;
    int sectionCount(DocumentKind kind) const;
    bool isGroundDirty() const { return m_ground.dirty; }
    bool isTypicalDirty() const { return m_typical.dirty; }
    bool isDirty(DocumentKind kind) const { return document(kind).dirty; }
    QString groundFileName() const { return m_ground.fileName; }
    QString typicalFileName() const { return m_typical.fileName; }
    QString fileName(DocumentKind kind) const { return document(kind).fileName; }
    /// The document of the current tab.
    DocumentKind currentKind() const;

    /// The About box text.
    static QString aboutText();

    // --- The documents -------------------------------------------------------

    /// Loads a section file into the document its header names, with the
    /// reader the choice picks; reports a failure to the user. Returns true
    /// when the file was loaded. Does not ask about unsaved edits.
    bool loadFile(const QString &path, ReaderChoice choice);
    /// Opens a file named on the command line (or by the desktop): asks about
    /// unsaved edits of the document it would replace first.
    bool openFileFromCommandLine(const QString &path);

    /// Rebuilds a document from its table (and, for the ground document, its
    /// settings from the dialogs), as every command that needs its sections does.
    SectionDocument gatherGround();
    SectionDocument gatherTypical();
    /// Gathers both documents and prepares the sheet: intersections, areas,
    /// interval points and caption table, as the viewer and every export take it.
    SheetData gatherSheet();

    /// Before a command replaces the document of this kind: when it holds
    /// unsaved edits, shows its tab and the save prompt. Yes saves (and goes
    /// on only when the save took place), No goes on, Cancel stops. Returns
    /// true when the command may go on.
    bool maybeSave(DocumentKind kind);

    /// Replaces a document's sections (an import): gives them top grid
    /// elevations and places on the sheet as it is set up, fills the table,
    /// hands the sections to the section settings dialog, shows the count and
    /// clears the undo stack. The document is marked changed and left
    /// without a file name, so that Save asks where it goes.
    bool replaceSections(DocumentKind kind, const SectionList &sections);
    /// The one way a command (sections from a terrain, a design) replaces a
    /// document's sections: asks "Clear and replace cross section?" under
    /// title, offers to save unsaved edits, then replaces them as one
    /// undoable step named commandText. The document is left untitled and
    /// changed. True when replaced.
    bool offerReplacement(DocumentKind kind, const SectionList &sections, const QString &title,
                          const QString &commandText);
    TerrainSectionsDialog *terrainSectionsDialog() const { return m_terrainDialog; }

    /// Shows a message in the status bar for 10 seconds.
    void showStatus(const QString &message);

    /// Marks a document changed, as an edit the user made does. Ignored while
    /// the program itself hands values to the tables and dialogs.
    void markChanged(DocumentKind kind);

public Q_SLOTS:
    void newDocument();
    void openDocument();
    /// Save and Save As of the current tab's document; true when the file was written.
    bool save();
    bool saveAs();
    void openRecentFile();
    void addSection();
    void removeSection();
    void about();
    void openExamplesFolder();
    void clearRecentFiles();
    void updateRecentFileActions();
    /// Forwards the layout's section places to both tables.
    void updateSectionLayoutCoorsEvent(int rows, int columns, const QVector<QVector<QPointF>> &origins);

    // The dialog commands; each lives in its own file (<name>command.cpp).
    void importTextFile();
    void editTitleBlock();
    void pageSetup();
    void sectionSettings();
    void sectionLayout();
    void sectionViewer();
    void saveToDxf();
    void saveToPdf();
    void earthworkVolumes();
    /// "Import LandXML...": a LandXML file's cross sections into a table.
    void importLandXml();
    /// "Save To LandXML...": the sections with their areas and volumes.
    void saveToLandXml();
    void sectionsFromTerrain();
    void designFromTemplate();

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void onTabChanged(int index);
    void updateUndoRedoLabels();
    void onGroundNeedSave(int value);
    void onTypicalNeedSave(int value);
    void onGroundItemChanged();
    void onTypicalItemChanged();
    void forwardCut();
    void forwardCopy();
    void forwardPaste();
    /// The section-count field as wide and high as its count and font need.
    void fitCountField();

private:
    /// While alive, the program's own hand-over of values marks nothing changed.
    class HandOver
    {
    public:
        explicit HandOver(MainApp *w) : m_w(w) { ++m_w->m_handingOver; }
        ~HandOver() { --m_w->m_handingOver; }
        HandOver(const HandOver &) = delete;
        HandOver &operator=(const HandOver &) = delete;

    private:
        MainApp *m_w;
    };

    void initHeader();
    void initPaperSize();
    void initSectionSettings();
    void initProjectInfo();
    void initUI();
    void createActions();
    void createMenus();
    void createToolBar();
    void createDialogs();
    QAction *makeAction(const QString &name, const QString &text, const QString &icon, const QString &tip);
    bool groundIsCurrent() const;
    InputTableWidget *currentTable() const;
    void showCurrentCount();
    void setCurrentKind(DocumentKind kind);
    SectionDocument &document(DocumentKind kind);
    const SectionDocument &document(DocumentKind kind) const;
    /// The title of the current tab's document, with the unsaved-edit mark.
    void updateTitle();
    /// Sets a document's unsaved-change flag; the title marks it for the current tab.
    void setDirty(DocumentKind kind, bool dirty);
    /// "Vantrelograph V4.20", with " : PATH" when the current document has a file.
    QString titleFor(const QString &path) const;

    // Configuration file.
    /// Reads the configuration into the ground settings when it holds all four parts.
    void readConfiguration();
    /// Stores the ground settings in the configuration file; a failure is shown.
    void writeConfiguration();

    // Document lifecycle (documentcommands.cpp).
    /// Puts the text of a cell still being edited into its table, so that it
    /// counts as an edit before a command looks at the documents.
    void commitTyping();
    void applyLoaded(const OpenedSectionFile &opened);
    void fillTable(DocumentKind kind, const SectionList &sections, int count);
    bool saveDocument(DocumentKind kind, bool askName);
    /// The name a document is written under from the one the save dialog
    /// gave: the kind's extension added, or put in place of another kind's
    /// after asking, and a replaced file confirmed. False when the user declines.
    bool settleSaveName(DocumentKind kind, const QString &given, QString *path);
    /// The save prompt for a dirty document; Yes saves. Returns false on
    /// Cancel or when the save did not take place.
    bool settleBeforeClose(DocumentKind kind, bool *answered);
    void reportOpenFailure(const QString &path, const DocumentStatus &status);
    /// Hands the ground settings (and sections) to every dialog that shows them.
    void giveGroundSettingsToDialogs(const SectionList &gsections);

    // The dialogs' part in a document's life; each lives in the dialog's
    // command file beside the command itself.
    void createTitleBlockDialog();
    void giveTitleBlockValues();
    void takeTitleBlockValues(SectionDocument *ground);
    void createPageSetupDialog();
    void givePageSetupValues();
    void takePageSetupValues(SectionDocument *ground);
    void createSectionSettingsDialog();
    /// setValues: the options and the ground sections (fills the top-grid table).
    void giveSectionSettingsValues(const SectionList &gsections);
    void giveSectionSettingsGroundValues(const SectionList &gsections);
    void giveSectionSettingsTypicalValues(const SectionList &tsections);
    /// The options from the controls, and the top grid elevation of each
    /// section's row into its paper position.
    void takeSectionSettingsValues(SectionDocument *ground);
    void createSectionLayoutDialog();
    void createSectionViewerDialog();
    void createSaveToDxfDialog();
    void createSaveToPdfDialog();
    void createVolumesDialog();
    /// Reads a LandXML file, lets the user choose its alignment, surface and
    /// the table (target first), and replaces that table's sections; the
    /// document is left without a file name. Returns true when it did.
    bool readLandXml(const QString &path, DocumentKind target, bool askToReplace);
    void createTerrainSectionsDialog();
    /// The "Design from Template" dialog, made at its first use.
    DesignFromTemplateDialog *designDialog();
    /// A command whose dialog is not part of the program yet says so.
    void notAvailableYet(const QString &command);

    double m_ratio = 1.0;
    WriteAppHeaderRec m_header;
    SectionDocument m_ground;
    SectionDocument m_typical;
    int m_handingOver = 0;
    /// How often the layout's places were copied into the tables.
    int m_layoutCopies = 0;
    /// The configuration file could not be read: it is left as it is.
    bool m_keepConfiguration = false;

    std::unique_ptr<readWriteIniFile> m_config;
    QUndoStack *m_undoStack = nullptr;
    SectionTabWidget *m_tabs = nullptr;
    InputTableWidget *m_typicalTable = nullptr;
    InputTableWidget *m_groundTable = nullptr;
    QLineEdit *m_countField = nullptr;

    QAction *m_newAct = nullptr;
    QAction *m_openAct = nullptr;
    QAction *m_saveAct = nullptr;
    QAction *m_saveAsAct = nullptr;
    QAction *m_importAct = nullptr;
    QAction *m_clearRecentAct = nullptr;
    QAction *m_exitAct = nullptr;
    QAction *m_undoAct = nullptr;
    QAction *m_redoAct = nullptr;
    QAction *m_cutAct = nullptr;
    QAction *m_copyAct = nullptr;
    QAction *m_pasteAct = nullptr;
    QAction *m_pageSetupAct = nullptr;
    QAction *m_titleBlockAct = nullptr;
    QAction *m_sectionSettingsAct = nullptr;
    QAction *m_sectionLayoutAct = nullptr;
    QAction *m_viewerAct = nullptr;
    QAction *m_dxfAct = nullptr;
    QAction *m_pdfAct = nullptr;
    QAction *m_volumesAct = nullptr;
    QAction *m_importLandXmlAct = nullptr;
    QAction *m_landXmlAct = nullptr;
    QAction *m_terrainAct = nullptr;
    QAction *m_designAct = nullptr;
    QAction *m_aboutAct = nullptr;
    QAction *m_examplesAct = nullptr;
    QAction *m_removeSectionAct = nullptr;
    QAction *m_addSectionAct = nullptr;
    QAction *m_recentSeparator = nullptr;
    QVector<QAction *> m_recentActs;
    /// The folder of the last imported text file; the import's file chooser starts there.
    QString m_importDirectory;

    // The dialogs, built once at start-up (each command file adds its own).
    EarthworkVolumesDialog *m_volumesDialog = nullptr;
    DesignFromTemplateDialog *m_designDialog = nullptr;
    PageLayoutDialog *m_sectionLayoutDialog = nullptr;
    SectionViewerDialog *m_viewerDialog = nullptr;
    SetTitleBlockDialog *m_titleBlockDialog = nullptr;
    PageSetupDialog *m_pageSetupDialog = nullptr;
    SectionSettingsDialog *m_sectionSettingsDialog = nullptr;
    SaveToDXFDialog *m_saveToDxfDialog = nullptr;
    SaveToPDFDialog *m_saveToPdfDialog = nullptr;
    TerrainSectionsDialog *m_terrainDialog = nullptr;
};

} // namespace vg
