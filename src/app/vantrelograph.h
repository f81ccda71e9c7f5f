// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the two section tables in tabs, menus, toolbar and commands.
#pragma once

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

class InputTableWidget;
class SectionTabWidget;
class readWriteIniFile;

/// Name of the configuration file, in the working directory.
inline const QString ConfigFileName = QStringLiteral("vantrelograph.ini");

/// Sections in each table at start and after New.
constexpr int NumDefaultSection = 6;
/// Upper bound of the section count.
constexpr int MaximumSection = 200;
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
/// Windows, "open <folder>" on macOS, nothing elsewhere.
ExternalCommand examplesFolderCommand(HostSystem os, const QString &appData, const QString &resourcesPath);

/// The folder of shipped resources (examples): the application's folder in
/// APPDATA on Windows; on macOS the bundle's Resources folder (beside the
/// folder of the executable) when packaged, otherwise a Resources folder
/// beside the program; none elsewhere.
QString resourcesPath(HostSystem os, const QString &appData, const QString &programDir);
/// The resource folder of this process, fixed when it first is asked for.
QString resourcesPath();

/// Makes the fonts the windows ask for fall back to installed ones that also
/// cover Thai.
void installFontSubstitutes();

/// The main window.
class MainApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainApp(QWidget *parent = nullptr);
    ~MainApp() override;

    const VantrelographSectionOptionsRec &sectionOptions() const { return m_sectopts; }
    const VantrelographInformationRec &projectInfo() const { return m_projinfo; }
    const PaperSizeRec &paperSize() const { return m_papersize; }
    const MapTexts &mapTexts() const { return m_maptexts; }

    InputTableWidget *groundTable() const { return m_groundTable; }
    InputTableWidget *typicalTable() const { return m_typicalTable; }
    SectionTabWidget *tabs() const { return m_tabs; }
    QUndoStack *undoStack() const { return m_undoStack; }
    QLineEdit *countField() const { return m_countField; }
    double ratio() const { return m_ratio; }

    /// A document's section count: the number of six-row blocks its table holds.
    int groundCount() const;
    int typicalCount() const;
    bool isGroundDirty() const { return m_gdirty; }
    bool isTypicalDirty() const { return m_tdirty; }

    /// The About box text.
    static QString aboutText();

public Q_SLOTS:
    void addSection();
    void removeSection();
    void about();
    void openExamplesFolder();
    void clearRecentFiles();
    void updateRecentFileActions();
    /// Forwards the layout's section places to both tables.
    void updateSectionLayoutCoorsEvent(int rows, int columns, const QVector<QVector<QPointF>> &origins);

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

private:
    void initHeader();
    void initPaperSize();
    void initSectionSettings();
    void initProjectInfo();
    void initUI();
    void readConfiguration();
    void createActions();
    void createMenus();
    void createToolBar();
    QAction *makeAction(const QString &name, const QString &text, const QString &icon, const QString &tip);
    InputTableWidget *currentTable() const;
    bool groundIsCurrent() const;
    void showCurrentCount();

    double m_ratio = 1.0;
    WriteAppHeaderRec m_header;
    PaperSizeRec m_papersize;
    VantrelographSectionOptionsRec m_sectopts;
    VantrelographInformationRec m_projinfo;
    MapTexts m_maptexts;
    MapDictionary m_mapdict;
    SectionList m_gsections;
    SectionList m_tsections;
    QString m_gfilename;
    QString m_tfilename;
    bool m_gdirty = false;
    bool m_tdirty = false;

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
    QAction *m_aboutAct = nullptr;
    QAction *m_examplesAct = nullptr;
    QAction *m_removeSectionAct = nullptr;
    QAction *m_addSectionAct = nullptr;
    QAction *m_recentSeparator = nullptr;
    QVector<QAction *> m_recentActs;
};

} // namespace vg
