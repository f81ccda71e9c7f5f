// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vantrelograph.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "app/sectiontabwidget.h"
#include "app/startup.h"
#include "files/filereadwriteini.h"
#include "geometry/displayratio.h"
#include "table/delegate.h"
#include "table/inputtable.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

#include <cstdio>
#include <limits>

#ifdef Q_OS_WIN
#include <shobjidl.h>
#endif

namespace vg {

namespace {

// Builds the main window and answers its commands. Two section tables, typical in tab 0 and ground
// in tab 1, share one undo stack, and the section, clipboard and count controls act on the current
// tab. The constructor sets default documents and the display ratio before it builds any widget,
// since sizes and icon names depend on them. Every move of the undo stack and every change of tab
// then refreshes the count field and the affected action texts. Free functions beside the class
// work out folders per system and keep the recent file list in QSettings, from which open windows
// refill their menus.
const QString RecentOrganisation = QStringLiteral("Vantrelograph");
const QString RecentApplication = QStringLiteral("Recent Files List");
const QString RecentKey = QStringLiteral("recentFileList");

} // namespace

// The system is fixed when the program is compiled. The path functions below take it as an
// argument instead of asking here, so the result for any system can be worked out on any other.
HostSystem hostSystem()
{
#if defined(Q_OS_WIN)
    return HostSystem::Windows;
#elif defined(Q_OS_MACOS)
    return HostSystem::MacOS;
#else
    return HostSystem::Other;
#endif
}

// Only describes the command and starts nothing. Windows uses appData and ignores resources, macOS
// the reverse. Other systems get an empty command, which openExamplesFolder() takes as the sign to
// use the desktop's URL handler.
ExternalCommand examplesFolderCommand(HostSystem os, const QString &appData, const QString &resources)
{
    switch (os) {
    case HostSystem::MacOS:
        return {QStringLiteral("open"), {examplesFolder(resources)}};
    case HostSystem::Windows: {
        QString path = appData + QLatin1Char('\\') + AppName + QLatin1Char('\\') + QStringLiteral("examples data");
        // An appData that ends in a backslash gives a doubled one at the join. One replace pass
        // does not look again at what it has just put in, so four in a row become two and need a
        // second pass; the loop runs until no pair is left.
        while (path.contains(QStringLiteral("\\\\")))
            path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        // "/select," and the folder go as two arguments: as one, the folder's
        // blank would have the whole argument quoted, which explorer does not
        // take as a /select switch.
        return {QStringLiteral("explorer"), {QStringLiteral("/select,"), path}};
    }
    case HostSystem::Other:
        break;
    }
    // Reached by Other, whose case breaks out of the switch.
    return {};
}

// Windows derives the folder from appData alone and the other systems from programDir alone. The
// result has forward slashes and no trailing one, which examplesFolder() relies on when it appends
// its own part.
QString resourcesPath(HostSystem os, const QString &appData, const QString &programDir)
{
    switch (os) {
    case HostSystem::Windows:
        return QString(appData).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/') + AppName;
    case HostSystem::MacOS: {
        // A packaged program runs from <bundle>.app/Contents/MacOS.
        const QString dir = QDir::cleanPath(programDir);
        // For example, /Applications/X.app/Contents/MacOS becomes
        // /Applications/X.app/Contents/Resources once cleanPath has resolved the "..". A program
        // run from any other folder looks for Resources beside itself.
        if (dir.endsWith(QLatin1String("/Contents/MacOS")))
            return QDir::cleanPath(dir + QLatin1String("/../Resources"));
        return dir + QLatin1String("/Resources");
    }
    case HostSystem::Other: {
        // Installed: <prefix>/bin/vantrelograph and <prefix>/share/vantrelograph.
        const QString dir = QDir::cleanPath(programDir);
        // A program in /usr/bin looks in /usr/share/vantrelograph. The disk is asked whether that
        // folder exists, because a program run from where it was built has none and falls back to
        // its own folder.
        const QString shared = QDir::cleanPath(dir + QLatin1String("/../share/vantrelograph"));
        if (QFileInfo(shared).isDir())
            return shared;
        return dir;
    }
    }
    return QString();
}

// The macOS command and the desktop's URL handler share this path; the Windows command builds its
// own with backslashes. The name holds a blank, so the path has to travel as one argument or as a
// file URL, never as part of a command line split at blanks.
QString examplesFolder(const QString &resources)
{
    return resources + QStringLiteral("/examples data");
}

// Worked out once, on the first call, and kept for the life of the program, so a later change of
// APPDATA has no effect. The first call must come after the QApplication is built, since
// applicationDirPath() needs it.
QString resourcesPath()
{
    static const QString path = [] {
        const QString p = resourcesPath(hostSystem(), qEnvironmentVariable("APPDATA"),
                                        QCoreApplication::applicationDirPath());
        if (hostSystem() == HostSystem::MacOS) {
            // Being inside the initializer, this prints once however often the path is asked for.
            std::printf("Resources path = %s\n", qPrintable(p));
            std::fflush(stdout);
        }
        return p;
    }();
    return path;
}

// The substitutes rank behind the named family, so an installed Tahoma or Arial is still used.
// Within each list the order decides: the Latin fonts are tried first and the Thai ones follow for
// the characters those lack.
void installFontSubstitutes()
{
    // Tahoma and Arial are missing on most Linux systems. The Latin shapes
    // come from fonts close to the originals, the Thai ones from the Thai
    // fonts behind them (Loma is drawn after Tahoma). The Thai fonts do not
    // go first: the tab bar draws its bold selected tab in regular weight
    // with them.
    const QStringList thai{QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Waree"),
                           QStringLiteral("Norasi")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("DejaVu Sans")} + thai);
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                           QStringLiteral("DejaVu Sans")}
                                   + thai);
}

// ---------------------------------------------------------------------------

MainApp::MainApp(QWidget *parent) : QMainWindow(parent)
{
#ifdef Q_OS_WIN
    // Groups the windows under the application's own task bar entry.
    const QString appId = QStringLiteral("tvelkrandt.fieldkitbox.vantrelograph.") + AppVersion;
    // Windows wants this identity set before the process shows a window. utf16() is
    // zero-terminated and wchar_t has 16 bits there, so the cast holds; appId has to outlive the
    // call because the pointer refers into it.
    SetCurrentProcessExplicitAppUserModelID(reinterpret_cast<PCWSTR>(appId.utf16()));
#endif
    // Comes before any widget asks for Tahoma or Arial by name.
    installFontSubstitutes();
    // Has to exist before initUI(), which connects the Undo and Redo actions to it and hands it to
    // both tables.
    m_undoStack = new QUndoStack(this);
    m_ground = SectionDocument::makeNew(DocumentKind::Ground);
    m_typical = SectionDocument::makeNew(DocumentKind::Typical);
    initHeader();
    initPaperSize();
    initSectionSettings();
    initProjectInfo();
    // The result is dropped on purpose: the call fills the cached path now, and on macOS prints it
    // at start-up rather than at the first use.
    resourcesPath();
    // Must be set before initUI(), where the icon names, the tool bar, the tables and the dialogs
    // all use it.
    m_ratio = computeRatio();
    {
        // Building the window and handing the settings to the dialogs is the
        // program's own doing: nothing the user typed has changed.
        HandOver quiet(this);
        initUI();
        // The dialogs were built in initUI() from the defaults in m_ground. The calls that follow
        // hand them the values again, so they must stay behind the reading of the configuration.
        readConfiguration();
        givePageSetupValues();
        giveTitleBlockValues();
        // The empty list also makes giveSectionSettingsValues() clear the top grid elevations, as
        // no sections are loaded yet.
        giveSectionSettingsValues(SectionList());
    }
}

MainApp::~MainApp()
{
    // The children go after this object has stopped being a MainApp; the undo
    // stack and the tables must not call back into it while they do.
    m_undoStack->disconnect(this);
    // disconnect(this) drops every connection from that sender to this window, whatever the
    // signal, so a further signal connected from a table or the undo stack is covered without a
    // change here.
    m_groundTable->disconnect(this);
    m_typicalTable->disconnect(this);
}

void MainApp::initHeader()
{
    m_header = defaultWriteAppHeader();
}

// The default-built record replaces whatever makeNew() put in the ground document. The next two
// methods do the same for the section options and the project information, so all three must run
// after makeNew() and before the dialogs are built from these values.
void MainApp::initPaperSize()
{
    m_ground.papersize = PaperSizeRec();
}

void MainApp::initSectionSettings()
{
    m_ground.sectopts = VantrelographSectionOptionsRec();
}

void MainApp::initProjectInfo()
{
    m_ground.projinfo = VantrelographInformationRec();
}

// The window owns the action, and menus and tool bar share the one object, so enabling or renaming
// it shows in both. An empty icon or tip leaves that property unset. The icon is picked by display
// tier, so m_ratio must already be known.
QAction *MainApp::makeAction(const QString &name, const QString &text, const QString &icon, const QString &tip)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!icon.isEmpty())
        a->setIcon(QIcon(tierIconName(icon, m_ratio)));
    if (!tip.isEmpty())
        a->setStatusTip(tip);
    return a;
}

void MainApp::createActions()
{
    // Text and tip stay empty here because they depend on the tab; onTabChanged() fills them in,
    // and initUI() makes sure that it runs once.
    m_newAct = makeAction(QStringLiteral("actionNew"), QString(), QStringLiteral("filenew"), QString());
    m_newAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    connect(m_newAct, &QAction::triggered, this, &MainApp::newDocument);

    m_openAct = makeAction(QStringLiteral("actionOpen"), QStringLiteral("Open..."), QStringLiteral("fileopen"),
                           QStringLiteral("เปิดไฟล์รูปตัดตามขวาง..."));
    m_openAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(m_openAct, &QAction::triggered, this, &MainApp::openDocument);
    m_saveAct = makeAction(QStringLiteral("actionSave"), QStringLiteral("Save..."), QStringLiteral("filesave"),
                           QStringLiteral("บันทึกไฟล์รูปตัดตามขวาง..."));
    m_saveAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(m_saveAct, &QAction::triggered, this, &MainApp::save);
    m_saveAsAct = makeAction(QStringLiteral("actionSaveAs"), QStringLiteral("Save As..."),
                             QStringLiteral("filesaveas"), QStringLiteral("บันทึกไฟล์รูปตัดเป็น..."));
    m_saveAsAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    connect(m_saveAsAct, &QAction::triggered, this, &MainApp::saveAs);
    m_importAct = makeAction(QStringLiteral("actionImport"), QStringLiteral("Import text file..."),
                             QStringLiteral("import"), QStringLiteral("นำเข้ารูปตัดตามขวางจากไฟล์ข้อความ"));
    m_importAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    connect(m_importAct, &QAction::triggered, this, &MainApp::importTextFile);

    // A fixed set of hidden entries is made once. updateRecentFileActions() later only changes
    // their text, path and visibility, so the menu never has to be rebuilt. All share one slot,
    // and the path stored in the action's data tells them apart.
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto *a = new QAction(this);
        a->setObjectName(QStringLiteral("actionRecent%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, &MainApp::openRecentFile);
        m_recentActs.append(a);
    }
    m_clearRecentAct = makeAction(QStringLiteral("actionClearRecent"), QStringLiteral("Clear Recent file list."),
                                  QString(), QStringLiteral("ล้างชื่อไฟล์ที่เคยใช้งาน..."));
    connect(m_clearRecentAct, &QAction::triggered, this, &MainApp::clearRecentFiles);
    m_exitAct = makeAction(QStringLiteral("actionExit"), QStringLiteral("Exit Application"), QStringLiteral("exit"),
                           QStringLiteral("ออกจากโปรแกรม"));
    m_exitAct->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
    // Goes through close() rather than quitting the application, so leaving by the menu takes the
    // same way as the window's own close button.
    connect(m_exitAct, &QAction::triggered, this, &QWidget::close);

    m_undoAct = makeAction(QStringLiteral("actionUndo"), QStringLiteral("&Undo"), QStringLiteral("undo"),
                           QStringLiteral("Undo"));
    m_undoAct->setShortcut(QKeySequence::Undo);
    // updateUndoRedoLabels() first runs when the stack's index changes, so the state for an empty
    // stack is set by hand here; the same holds for Redo.
    m_undoAct->setEnabled(false);
    connect(m_undoAct, &QAction::triggered, m_undoStack, &QUndoStack::undo);
    m_redoAct = makeAction(QStringLiteral("actionRedo"), QStringLiteral("&Redo"), QStringLiteral("redo"),
                           QStringLiteral("Redo"));
    // Ctrl+Y redoes on every system, as Ctrl+Shift+Z does.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &k : {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))})
        if (!redoKeys.contains(k))
            redoKeys.append(k);
    // Qt shows the first key of the list in the menu. The system's own bindings stand first, so
    // the menu shows the usual one, and the check above keeps a key the system already binds from
    // being listed twice.
    m_redoAct->setShortcuts(redoKeys);
    m_redoAct->setEnabled(false);
    connect(m_redoAct, &QAction::triggered, m_undoStack, &QUndoStack::redo);
    m_cutAct = makeAction(QStringLiteral("actionCut"), QStringLiteral("Cu&t"), QStringLiteral("cut"),
                          QStringLiteral("Cut"));
    m_cutAct->setShortcut(QKeySequence::Cut);
    connect(m_cutAct, &QAction::triggered, this, &MainApp::forwardCut);
    m_copyAct = makeAction(QStringLiteral("actionCopy"), QStringLiteral("&Copy"), QStringLiteral("copy"),
                           QStringLiteral("Copy"));
    m_copyAct->setShortcut(QKeySequence::Copy);
    connect(m_copyAct, &QAction::triggered, this, &MainApp::forwardCopy);
    m_pasteAct = makeAction(QStringLiteral("actionPaste"), QStringLiteral("&Paste"), QStringLiteral("paste"),
                            QStringLiteral("Paste"));
    m_pasteAct->setShortcut(QKeySequence::Paste);
    connect(m_pasteAct, &QAction::triggered, this, &MainApp::forwardPaste);

    m_pageSetupAct = makeAction(QStringLiteral("actionPageSetup"), QStringLiteral("Page Setup..."),
                                QStringLiteral("pagesetup"), QStringLiteral("ตั้งขนาดกระดาษสำหรับแบบ"));
    m_pageSetupAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    connect(m_pageSetupAct, &QAction::triggered, this, &MainApp::pageSetup);
    m_titleBlockAct = makeAction(QStringLiteral("actionEditTitleBlock"), QStringLiteral("Edit Title Block..."),
                                 QStringLiteral("edittitleblock"), QStringLiteral("Set Title Block"));
    m_titleBlockAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(m_titleBlockAct, &QAction::triggered, this, &MainApp::editTitleBlock);
    m_sectionSettingsAct =
        makeAction(QStringLiteral("actionSectionSettings"), QStringLiteral("XSection Settings..."),
                   QStringLiteral("xsection-setting"), QStringLiteral("ตั้งค่าตัวเลือกให้รูปตัดตามขวาง"));
    m_sectionSettingsAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(m_sectionSettingsAct, &QAction::triggered, this, &MainApp::sectionSettings);
    m_sectionLayoutAct = makeAction(QStringLiteral("actionSectionLayout"), QStringLiteral("Section Layout..."),
                                    QStringLiteral("sectionlayout"), QStringLiteral("จัดวางรูปตัดตามขวางบนกระดาษแบบ"));
    m_sectionLayoutAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    connect(m_sectionLayoutAct, &QAction::triggered, this, &MainApp::sectionLayout);
    m_viewerAct = makeAction(QStringLiteral("actionSectionViewer"), QStringLiteral("Section Viewer..."),
                             QStringLiteral("sectionviewer"), QStringLiteral("ดูรูปตัดตามขวาง"));
    m_viewerAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    connect(m_viewerAct, &QAction::triggered, this, &MainApp::sectionViewer);
    m_dxfAct = makeAction(QStringLiteral("actionSaveToDXF"), QStringLiteral("Save To DXF..."),
                          QStringLiteral("autocad"),
                          QStringLiteral("บันทึกไฟล์แบบรูปตัดตามขวางเป็นไฟล์ Autocad DXF"));
    m_dxfAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(m_dxfAct, &QAction::triggered, this, &MainApp::saveToDxf);
    m_pdfAct = makeAction(QStringLiteral("actionSaveToPDF"), QStringLiteral("Save To PDF..."), QString(),
                          QStringLiteral("บันทึกแบบรูปตัดตามขวางเป็นไฟล์ PDF พร้อมพิมพ์"));
    m_pdfAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(m_pdfAct, &QAction::triggered, this, &MainApp::saveToPdf);
    m_volumesAct = makeAction(QStringLiteral("actionEarthworkVolumes"), QStringLiteral("Earthwork Volumes..."),
                              QString(), QStringLiteral("คำนวณปริมาณงานดินตัดและดินถม"));
    connect(m_volumesAct, &QAction::triggered, this, &MainApp::earthworkVolumes);
    m_importLandXmlAct = makeAction(QStringLiteral("actionImportLandXml"), QStringLiteral("Import LandXML..."),
                                    QString(), QStringLiteral("นำเข้ารูปตัดตามขวางจากไฟล์ LandXML"));
    connect(m_importLandXmlAct, &QAction::triggered, this, &MainApp::importLandXml);
    m_landXmlAct = makeAction(QStringLiteral("actionSaveToLandXml"), QStringLiteral("Save To LandXML..."), QString(),
                              QStringLiteral("บันทึกรูปตัดตามขวางพร้อมพื้นที่และปริมาตรเป็นไฟล์ LandXML"));
    connect(m_landXmlAct, &QAction::triggered, this, &MainApp::saveToLandXml);
    m_terrainAct = makeAction(QStringLiteral("actionSectionsFromTerrain"), QStringLiteral("Sections from Terrain..."),
                              QString(), QStringLiteral("สร้างรูปตัดดินเดิมจากแบบจำลองภูมิประเทศตามแนวศูนย์กลาง"));
    connect(m_terrainAct, &QAction::triggered, this, &MainApp::sectionsFromTerrain);
    m_designAct = makeAction(QStringLiteral("actionDesignFromTemplate"), QStringLiteral("Design from Template..."),
                             QString(), QStringLiteral("สร้างรูปตัดออกแบบจากแบบมาตรฐานและรูปตัดตามยาว"));
    connect(m_designAct, &QAction::triggered, this, &MainApp::designFromTemplate);
    m_aboutAct = makeAction(QStringLiteral("actionAbout"), QStringLiteral("About Application"),
                            QStringLiteral("info"), QStringLiteral("เกี่ยวกับโปรแกรม"));
    m_aboutAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    connect(m_aboutAct, &QAction::triggered, this, &MainApp::about);
    m_examplesAct = makeAction(QStringLiteral("actionExamples"), QStringLiteral("Examples data folder"), QString(),
                               QStringLiteral("เปิดดูไฟล์ตัวอย่างด้วย Windows explorer "));
    connect(m_examplesAct, &QAction::triggered, this, &MainApp::openExamplesFolder);

    m_removeSectionAct = makeAction(QStringLiteral("actionRemoveSection"), QStringLiteral("Remove Section"),
                                    QStringLiteral("minus"), QStringLiteral("ลบ 1 รูปตัด"));
    connect(m_removeSectionAct, &QAction::triggered, this, &MainApp::removeSection);
    m_addSectionAct = makeAction(QStringLiteral("actionAddSection"), QStringLiteral("Add Section"),
                                 QStringLiteral("plus"), QStringLiteral("เพิ่ม 1 รูปตัด"));
    connect(m_addSectionAct, &QAction::triggered, this, &MainApp::addSection);
}

// Needs the actions from createActions(). They are placed here in menu order but stay owned by the
// window.
void MainApp::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QMenu *newMenu = file->addMenu(QStringLiteral("New..."));
    newMenu->setObjectName(QStringLiteral("menuNew"));
    newMenu->addAction(m_newAct);
    file->addSeparator();
    file->addAction(m_openAct);
    file->addSeparator();
    file->addAction(m_saveAct);
    file->addAction(m_saveAsAct);
    file->addSeparator();
    file->addAction(m_importAct);
    file->addAction(m_importLandXmlAct);
    // Kept in a member because it is hidden together with the entries when the recent list is
    // empty, which would otherwise leave two separators side by side.
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("recentSeparator"));
    for (QAction *a : qAsConst(m_recentActs))
        file->addAction(a);
    file->addSeparator();
    file->addAction(m_clearRecentAct);
    file->addSeparator();
    file->addAction(m_exitAct);
    file->addSeparator();

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addAction(m_undoAct);
    edit->addAction(m_redoAct);
    edit->addSeparator();
    edit->addAction(m_cutAct);
    edit->addAction(m_copyAct);
    edit->addAction(m_pasteAct);

    QMenu *settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    settings->setObjectName(QStringLiteral("menuSettings"));
    settings->addAction(m_pageSetupAct);
    settings->addSeparator();
    settings->addAction(m_titleBlockAct);
    settings->addSeparator();
    settings->addAction(m_sectionSettingsAct);
    settings->addSeparator();
    settings->addAction(m_sectionLayoutAct);

    // Alt+S opens Settings; Section takes Alt+C.
    QMenu *section = menuBar()->addMenu(QStringLiteral("Se&ction"));
    section->setObjectName(QStringLiteral("menuSection"));
    section->addAction(m_viewerAct);
    section->addSeparator();
    section->addAction(m_dxfAct);
    section->addAction(m_pdfAct);
    section->addAction(m_landXmlAct);
    section->addSeparator();
    section->addAction(m_volumesAct);
    section->addAction(m_terrainAct);
    section->addAction(m_designAct);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(m_aboutAct);
    help->addSeparator();
    help->addAction(m_examplesAct);

    // Comes last because it uses both the recent entries and m_recentSeparator, set above.
    updateRecentFileActions();
}

void MainApp::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("toolBarMain"));
    bar->setMovable(false);
    // Icons scale with the display: a ratio of 1.5 gives 54 pixels instead of 36.
    bar->setIconSize(QSize(int(36 * m_ratio), int(36 * m_ratio)));
    bar->addAction(m_newAct);
    bar->addAction(m_openAct);
    bar->addAction(m_saveAct);
    bar->addAction(m_saveAsAct);
    bar->addAction(m_importAct);
    bar->addAction(m_titleBlockAct);
    bar->addAction(m_pageSetupAct);
    bar->addAction(m_sectionSettingsAct);
    bar->addAction(m_sectionLayoutAct);
    bar->addAction(m_viewerAct);
    bar->addAction(m_dxfAct);

    // An empty widget that takes all spare width pushes the remove button, the count and the add
    // button to the right end of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);

    bar->addAction(m_removeSectionAct);
    // The tables do not exist yet, so the default count stands in until showCurrentCount() puts
    // the real one here. The field is read-only: the count changes through the two buttons, undo
    // and the commands that fill a table.
    m_countField = new QLineEdit(QString::number(NumDefaultSection), bar);
    m_countField->setObjectName(QStringLiteral("sectionCount"));
    m_countField->setReadOnly(true);
    m_countField->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), m_countField));
    QFont font(QStringLiteral("Tahoma"), 14);
    font.setBold(true);
    m_countField->setFont(font);
    m_countField->setAlignment(Qt::AlignCenter);
    // Called by hand once, since the text was set before the signal below was connected.
    fitCountField();
    // Counts of any length stay readable.
    connect(m_countField, &QLineEdit::textChanged, this, &MainApp::fitCountField);
    m_countField->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_countField->setStatusTip(QStringLiteral("จำนวนรูปตัดทั้งหมด"));
    bar->addWidget(m_countField);
    bar->addAction(m_addSectionAct);
}

// The order matters. The tool bar's count field and the New action must exist before the tab
// handler can run, and the tables before the tabs that hold them. currentChanged is connected
// after both tabs are added, so adding them does not trigger the handler; the last step selects
// the ground tab and thereby runs it.
void MainApp::initUI()
{
    createActions();
    statusBar()->setFixedHeight(int(24 * m_ratio));
    createMenus();
    createToolBar();

    // Created without a parent; addTab() below takes the tables over. Because both push onto one
    // stack, undo goes back through the edits of both tables in the order they were made,
    // whichever tab is showing.
    m_typicalTable = new InputTableWidget(m_undoStack, m_ratio);
    m_typicalTable->setObjectName(QStringLiteral("typicalTable"));
    m_groundTable = new InputTableWidget(m_undoStack, m_ratio);
    m_groundTable->setObjectName(QStringLiteral("groundTable"));
    connect(m_typicalTable, &InputTableWidget::needsaveevent, this, &MainApp::onTypicalNeedSave);
    connect(m_typicalTable, &InputTableWidget::cellsChanged, this, &MainApp::onTypicalItemChanged);
    connect(m_groundTable, &InputTableWidget::needsaveevent, this, &MainApp::onGroundNeedSave);
    connect(m_groundTable, &InputTableWidget::cellsChanged, this, &MainApp::onGroundItemChanged);

    for (InputTableWidget *table : {m_typicalTable, m_groundTable}) {
        // setItemDelegate() does not take ownership, so the table is passed as parent to have the
        // delegate deleted with it. Each table gets its own, as a delegate shared between views
        // would pass one view's editor signals to the other.
        auto *delegate = new EditGroundDoubleDelegate(-100000.0, 100000.0, 3, table);
        // A refused entry says why where the user looks after typing.
        connect(delegate, &EditGroundDoubleDelegate::entryRefused, this, &MainApp::showStatus);
        table->setItemDelegate(delegate);
    }

    m_tabs = new SectionTabWidget(this);
    m_tabs->addTab(m_typicalTable, QStringLiteral(" Typical Section "));
    m_tabs->addTab(m_groundTable, QStringLiteral(" Existing Ground Section "));
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainApp::onTabChanged);
    setCentralWidget(m_tabs);

    // runApplication() shows the window maximized, so this is the size it takes when the user
    // restores it.
    setGeometry(0, 0, int(400 * m_ratio), int(500 * m_ratio));
    // Qt replaces the [*] by its mark for unsaved changes while the window is flagged as modified,
    // and by nothing otherwise.
    setWindowTitle(titleFor(QString()) + QStringLiteral("[*]"));
    setWindowIcon(QIcon(QStringLiteral(":vantrelograph410.png")));

    // setStyleSheet() replaces the sheet that SectionTabWidget gave itself instead of adding to
    // it. On macOS and Windows the tier's padding, height and minimum width therefore no longer
    // apply; on other systems they stay.
    if (hostSystem() == HostSystem::MacOS)
        m_tabs->setStyleSheet(QStringLiteral("QTabBar { font-size: 13pt; font-family: Arial; }"));
    else if (hostSystem() == HostSystem::Windows)
        m_tabs->setStyleSheet(QStringLiteral("QTabBar { font-size: 10pt; font-family: Arial; }"));

    createDialogs();

    // Connected once the tables, tabs and count field exist, because the slot reads all of them
    // through showCurrentCount().
    connect(m_undoStack, &QUndoStack::indexChanged, this, &MainApp::updateUndoRedoLabels);

    // The tab handler must run even though index 0 became current when the
    // first tab was added.
    if (m_tabs->currentIndex() == 1)
        onTabChanged(1);
    else
        m_tabs->setCurrentIndex(1);
}

// ---------------------------------------------------------------------------

InputTableWidget *MainApp::currentTable() const
{
    // Any index other than 1 gives the typical table, so the result is never null once initUI()
    // has made the tables.
    return groundIsCurrent() ? m_groundTable : m_typicalTable;
}

bool MainApp::groundIsCurrent() const
{
    // Index 1 is the ground tab because initUI() adds it second. onTabChanged() and the end of
    // initUI() rely on the same numbers, so a change of tab order has to reach all three.
    return m_tabs->currentIndex() == 1;
}

// The table is the source and the field only a display. addSection() and removeSection() read the
// number back from the field, so this must run after whatever changes the table's count. A changed
// text also resizes the field through textChanged.
void MainApp::showCurrentCount()
{
    m_countField->setText(QString::number(currentTable()->numSections()));
}

// The tab widget has already switched when this runs, so currentTable() and updateTitle() see the
// new tab. The New action is renamed with its text, tool tip and status tip together. An index
// other than 0 or 1, such as -1 for no tab, changes nothing.
void MainApp::onTabChanged(int index)
{
    if (index == 0) {
        showCurrentCount();
        m_newAct->setText(QStringLiteral("New Existing Typical Section..."));
        m_newAct->setToolTip(QStringLiteral("New Existing Typical Section..."));
        m_newAct->setStatusTip(QStringLiteral("สร้างไฟล์ Typical Section ใหม่"));
    } else if (index == 1) {
        showCurrentCount();
        m_newAct->setText(QStringLiteral("New Existing Ground Section..."));
        m_newAct->setToolTip(QStringLiteral("New Existing Ground Section..."));
        m_newAct->setStatusTip(QStringLiteral("สร้างไฟล์ Existing Ground Section ใหม่"));
    }
    // The title names the tab's file with the program's version, as it
    // does after opening or saving it, and shows whether it holds edits.
    if (index == 0 || index == 1)
        updateTitle();
}

void MainApp::updateUndoRedoLabels()
{
    // An undo or redo may have changed the other document's blocks; the field
    // always shows the current one.
    showCurrentCount();

    // A disabled entry names no step: there is none to undo or redo.
    const int count = m_undoStack->count();
    // The index is the number of steps now applied. With 3 steps and index 2, Undo names step 1
    // and Redo names step 2, counted from 0. At index 0 nothing is left to undo, and at index 3
    // nothing to redo.
    const int index = m_undoStack->index();
    if (count == 0 || index == 0) {
        m_undoAct->setEnabled(false);
        m_undoAct->setText(QStringLiteral("&Undo"));
    } else {
        m_undoAct->setEnabled(true);
        m_undoAct->setText(QStringLiteral("&Undo : ") + m_undoStack->text(index - 1));
    }
    if (count == 0 || index == count) {
        m_redoAct->setEnabled(false);
        m_redoAct->setText(QStringLiteral("&Redo"));
    } else {
        m_redoAct->setEnabled(true);
        m_redoAct->setText(QStringLiteral("&Redo : ") + m_undoStack->text(index));
    }
}

// Asks the ground table whichever tab is showing, unlike showCurrentCount(), so commands that need
// both documents can use this and typicalCount() together.
int MainApp::groundCount() const
{
    return m_groundTable->numSections();
}

int MainApp::typicalCount() const
{
    return m_typicalTable->numSections();
}

// Acts only while the current table itself has the keyboard focus. With the focus elsewhere, for
// instance in the editor open in a cell, the table's selection is left alone. Going through this
// slot instead of a direct connection lets one action serve both tables; copy and paste work the
// same way.
void MainApp::forwardCut()
{
    if (QApplication::focusWidget() == currentTable())
        currentTable()->cutSelection();
}

void MainApp::forwardCopy()
{
    if (QApplication::focusWidget() == currentTable())
        currentTable()->copySelection();
}

void MainApp::forwardPaste()
{
    if (QApplication::focusWidget() == currentTable())
        currentTable()->pasteSelection();
}

void MainApp::addSection()
{
    const int n = m_countField->text().toInt();
    if (!prompts().question(this, QStringLiteral("Add/Remove section"),
                            QStringLiteral("Are you sure to add/remove number of section?")))
        return;
    InputTableWidget *table = currentTable();
    WaitCursor wait;
    // The target is one more than the field shows, and the table's own count is taken off to get
    // the number to add: with 5 in both, 5 + 1 - 5 adds one section.
    table->addRows(m_countField, n + 1 - table->numSections());
    // Shows what the table holds afterwards, whatever the call made of the request.
    showCurrentCount();
}

// A table keeps at least one section: with a count of 1 nothing is asked or removed. The test
// comes before the question so that the user is not asked about something that cannot happen. Text
// that is no number reads as 0 and stops here too.
void MainApp::removeSection()
{
    const int n = m_countField->text().toInt();
    if (n <= 1)
        return;
    const bool ground = groundIsCurrent();
    const QString text = ground ? QStringLiteral("Are you sure to add/remove the section?")
                                : QStringLiteral("Are you sure to add/remove number of section?");
    if (!prompts().question(this, QStringLiteral("Add/Remove section"), text))
        return;
    WaitCursor wait;
    currentTable()->removeRows(m_countField, 1);
    showCurrentCount();
}

void MainApp::updateSectionLayoutCoorsEvent(int rows, int columns, const QVector<QVector<QPointF>> &origins)
{
    // sectionLayout() compares this counter before and after its dialog runs. A change tells it
    // that coordinates were copied meanwhile, so that cancelling the dialog does not set the
    // ground document back to unchanged.
    ++m_layoutCopies;
    // One undo step for the places in both tables, of a part for each table
    // whose places change.
    auto *copy = new QUndoCommand(QStringLiteral("Copy coordinates"));
    // Given copy as parent, each table's part becomes a child of it. Redo then runs the children
    // in order and undo in reverse, so one step moves the places in both tables.
    m_typicalTable->paperPositionsCommand(rows, columns, origins, copy);
    m_groundTable->paperPositionsCommand(rows, columns, origins, copy);
    // push() takes ownership and carries the step out at once. A step without parts is deleted
    // instead: pushing it would leave an Undo entry that does nothing and would discard the steps
    // waiting for redo.
    if (copy->childCount() > 0)
        m_undoStack->push(copy);
    else
        delete copy;
}

void MainApp::fitCountField()
{
    // The width of the ratio, and never less than the count and its frame need.
    const QFontMetrics fm(m_countField->font());
    // Zeros of the same length are measured in place of the real digits, so the width depends on
    // the number of digits and not on which they are: 128 is measured as 000. An empty text counts
    // as one digit.
    const QString digits = QString(std::max(1, int(m_countField->text().size())), QLatin1Char('0'));
    // The font's height serves as the allowance for frame and margins. At a ratio of 1.5 the field
    // is at least 90 wide and, by the next line, 48 high, and grows once the text needs more.
    const int width = std::max(int(60 * m_ratio), fm.horizontalAdvance(digits) + fm.height());
    const int height = std::max(int(32 * m_ratio), fm.height() + 6);
    m_countField->setFixedSize(width, height);
}

QString MainApp::aboutText()
{
    // The size of a pointer tells how the program was built, not what it runs on: a 32-bit build
    // on a 64-bit system still says 32 Bit.
    const QString bits = (sizeof(void *) == 8) ? QStringLiteral(" (64 Bit)") : QStringLiteral(" (32 Bit)");
    return QStringLiteral("<b>") + AppName + QStringLiteral("</b> V.<br>") + AppVersion + QStringLiteral(" build ")
        + AppBuild + QLatin1Char(' ') + AppStatus + bits + QStringLiteral("<p>for Civil/Surveyor </p>")
        + QStringLiteral("<p>Plotting Cross Section.</p>")
        + QStringLiteral("<ol>"
                         "<li>DXF output: <a href=\"https://qcad.org/en/90-dxflib\">dxflib</a></li>"
                         "<li>User interface: <a href=\"https://doc.qt.io/qt-5/\">Qt 5</a></li>"
                         "<li>XML files: <a href=\"https://gnome.pages.gitlab.gnome.org/libxml2/\">libxml2</a></li>"
                         "</ol>");
}

void MainApp::about()
{
    prompts().about(this, AppName, aboutText());
}

void MainApp::openExamplesFolder()
{
    // Each system uses just one of the two paths passed here, or neither. An empty command means
    // there is no program to start, and the folder is opened through its URL instead.
    const ExternalCommand cmd =
        examplesFolderCommand(hostSystem(), qEnvironmentVariable("APPDATA"), resourcesPath());
    if (cmd.isNull()) {
        // The desktop's own file browser, through its URL handler.
        QDesktopServices::openUrl(QUrl::fromLocalFile(examplesFolder(resourcesPath())));
        return;
    }
    // Started as a program with its arguments; a failure is not reported.
    QProcess::startDetached(cmd.program, cmd.arguments);
}

QStringList recentFiles()
{
    // Organisation and application are named here explicitly, so the list does not depend on the
    // names runApplication() gives the QApplication. Changing either constant or the key would
    // start with an empty list.
    QSettings settings(RecentOrganisation, RecentApplication);
    // A missing key gives an empty list. The cut guards against a stored list longer than the menu
    // has entries for.
    return settings.value(RecentKey).toStringList().mid(0, MaxRecentFiles);
}

namespace {

// The one place that writes the list. It belongs to no window, so it looks through the top-level
// widgets for MainApp windows and has each of them reread the list.
void storeRecentFiles(const QStringList &files)
{
    {
        // The inner block ends this object, and with it the writing, before the windows read the
        // list back through recentFiles().
        QSettings settings(RecentOrganisation, RecentApplication);
        settings.setValue(RecentKey, files);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MainApp *>(w))
            main->updateRecentFileActions();
}

} // namespace

// Moves a path to the front rather than listing it twice: adding c to a, b, c gives c, a, b. Paths
// are compared as plain text, so two spellings of one file count as two entries. When the list is
// full, the oldest entry drops off the end.
void addRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    storeRecentFiles(files.mid(0, MaxRecentFiles));
}

// Fills the entries made in createActions() from the stored list. It can run at any time after
// createMenus() has set the separator, also when another window changed the list.
void MainApp::updateRecentFileActions()
{
    const QStringList files = recentFiles();
    const int n = std::min(int(files.size()), MaxRecentFiles);
    for (int i = 0; i < n; ++i) {
        // The digit after the & is the entry's access key. Only the file name is shown, while the
        // full path goes into the action's data. The name is put in by the last arg(), so a %1
        // within it is left as it is.
        m_recentActs[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()));
        m_recentActs[i]->setData(files.at(i));
        m_recentActs[i]->setVisible(true);
    }
    // Entries beyond the list are only hidden. They keep their old text and path, but a hidden
    // action cannot be triggered.
    for (int i = n; i < MaxRecentFiles; ++i)
        m_recentActs[i]->setVisible(false);
    m_recentSeparator->setVisible(n > 0);
}

// Stores an empty list instead of removing the key; recentFiles() reads both alike. Storing also
// refreshes the windows, so the entries and their separator disappear at once.
void MainApp::clearRecentFiles()
{
    storeRecentFiles(QStringList());
}

} // namespace vg
