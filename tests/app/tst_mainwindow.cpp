// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its initial state, actions, menus, toolbar, the undo and
// redo labels, adding and removing sections, and the small commands.
#include "app/sectiontabwidget.h"
#include "app/startup.h"
#include "common/mainwindowfixture.h"
#include "files/filereadwriteini.h"
#include "table/inputtable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

// Each test gets a new window from init, works it through its actions or its table widgets, and
// compares texts, counts and change marks. Questions are answered from m_prompts: a test sets the
// answers just before it triggers an action, and what was asked collects in shown, so later steps
// look at its last entry. The two tables have their own counts and change marks but share one undo
// stack and one count field, which follows the current tab; many checks here guard that split.
class TestMainWindow : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    // Flattens a menu into texts that can be compared with a list: "|" for a separator, the title
    // for a submenu and the text for any other visible action. The menu must exist under the given
    // object name, since the pointer is not checked.
    QStringList menuTexts(const char *menuName) const
    {
        QStringList out;
        auto *menu = m_w->findChild<QMenu *>(QLatin1String(menuName));
        for (QAction *a : menu->actions()) {
            // Asked before visibility, so hidden separators are listed too while other hidden
            // actions are dropped. This is why the expected File menu has two "|" in a row.
            if (a->isSeparator())
                out << QStringLiteral("|");
            else if (a->isVisible())
                out << (a->menu() ? a->menu()->title() : a->text());
        }
        return out;
    }

    // Writes straight to the settings the window reads its recent files from, so the organisation
    // and application names must be the program's own. A window that is already open has to be
    // told with updateRecentFileActions().
    void setRecentFiles(const QStringList &files)
    {
        QSettings s(QStringLiteral("Vantrelograph"), QStringLiteral("Recent Files List"));
        s.setValue(QStringLiteral("recentFileList"), files);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }

    void init()
    {
        // Comes before the window is built, so that it starts with no recent entries;
        // recentFileSeparator relies on the separator being hidden at first.
        setRecentFiles({});
        openWindow();
        // Waits until the window is really on the screen, since later tests send keys to it and
        // take pictures of its tab bar.
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }

    void cleanup() { closeWindow(); }

    void initialState()
    {
        // The window opens on the ground tab although the typical table comes first at index 0.
        QCOMPARE(m_w->tabs()->currentIndex(), 1);
        QCOMPARE(m_w->tabs()->currentWidget(), m_w->groundTable());
        QCOMPARE(m_w->tabs()->widget(0), m_w->typicalTable());
        QAction *newAct = action("actionNew");
        QCOMPARE(newAct->text(), QStringLiteral("New Existing Ground Section..."));
        QCOMPARE(newAct->toolTip(), QStringLiteral("New Existing Ground Section..."));
        QCOMPARE(newAct->statusTip(), QStringLiteral("สร้างไฟล์ Existing Ground Section ใหม่"));
        QVERIFY(!action("actionUndo")->isEnabled());
        QVERIFY(!action("actionRedo")->isEnabled());
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));
        QVERIFY(m_w->countField()->isReadOnly());
        QCOMPARE(m_w->groundCount(), 6);
        QCOMPARE(m_w->typicalCount(), 6);
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(!m_w->isTypicalDirty());
        // "[*]" is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as
        // written, whether or not the mark is showing.
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20[*]"));
        QVERIFY(!m_w->windowIcon().isNull());
        // Each section takes six rows, so 6 sections give 36. The row counts in the other tests
        // follow from this: 42 for seven sections, 30 for five.
        QCOMPARE(m_w->groundTable()->rowCount(), 36);
        // The factor is applied first and the fraction then cut off, so the expected value has to
        // be computed the same way.
        QCOMPARE(m_w->statusBar()->height(), int(24 * m_w->ratio()));
    }

    void configurationReplacesDefaults()
    {
        // The values written differ from the defaults checked at the end, 817 for the width and
        // 100 for the scale, so a file that was not read would be noticed.
        PaperSizeRec paper;
        paper.Size = 4;
        paper.Width = 396.0;
        paper.Height = 273.0;
        VantrelographInformationRec info;
        info.ProjectName = QStringLiteral("ถนนสายทดสอบ");
        VantrelographSectionOptionsRec opts;
        opts.VertScale = 250.0;
        {
            // The inner block ends the writer's life before the next window reads the same file.
            readWriteIniFile ini(ConfigFileName);
            QString error;
            QVERIFY2(ini.writeConfiguration(paper, info, defaultMapTexts(), opts, &error), qPrintable(error));
        }
        // A second window is needed because the one from init was built before the file existed.
        MainApp w;
        QCOMPARE(w.paperSize().Size, 4);
        QCOMPARE(w.paperSize().Width, 396.0);
        QCOMPARE(w.projectInfo().ProjectName, QStringLiteral("ถนนสายทดสอบ"));
        QCOMPARE(w.sectionOptions().VertScale, 250.0);
        QCOMPARE(w.mapTexts(), defaultMapTexts());
        // Removed so that neither the window below nor those of later tests pick up these
        // settings.
        QVERIFY(QFile::remove(ConfigFileName));

        // Without the file the defaults stay.
        MainApp plain;
        QCOMPARE(plain.paperSize().Width, 817.0);
        QCOMPARE(plain.sectionOptions().VertScale, 100.0);
        // The map texts have no built-in values in the window: without the file they are empty,
        // and the default texts seen above came from the file.
        QVERIFY(plain.mapTexts().isEmpty());
    }

    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tip");
        // The object name serves as the row's tag too, so a failure names the action. An empty
        // icon name means that the action must have no icon, and an empty key sequence that it has
        // no shortcut.
        auto row = [](const char *name, const char *text, const QKeySequence &key, const char *icon,
                      const QString &tip) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text) << key
                                << QString::fromLatin1(icon) << tip;
        };
        row("actionOpen", "Open...", QKeySequence("Ctrl+O"), "fileopen", QStringLiteral("เปิดไฟล์รูปตัดตามขวาง..."));
        row("actionSave", "Save...", QKeySequence("Ctrl+S"), "filesave", QStringLiteral("บันทึกไฟล์รูปตัดตามขวาง..."));
        row("actionSaveAs", "Save As...", QKeySequence("Ctrl+Alt+S"), "filesaveas",
            QStringLiteral("บันทึกไฟล์รูปตัดเป็น..."));
        row("actionImport", "Import text file...", QKeySequence("Ctrl+I"), "import",
            QStringLiteral("นำเข้ารูปตัดตามขวางจากไฟล์ข้อความ"));
        row("actionClearRecent", "Clear Recent file list.", QKeySequence(), "",
            QStringLiteral("ล้างชื่อไฟล์ที่เคยใช้งาน..."));
        row("actionExit", "Exit Application", QKeySequence("Alt+X"), "exit", QStringLiteral("ออกจากโปรแกรม"));
        // The editing actions use Qt's standard keys, which depend on the platform, so the
        // expected value is the standard key and not a fixed text.
        row("actionUndo", "&Undo", QKeySequence(QKeySequence::Undo), "undo", QStringLiteral("Undo"));
        row("actionRedo", "&Redo", QKeySequence(QKeySequence::Redo), "redo", QStringLiteral("Redo"));
        row("actionCut", "Cu&t", QKeySequence(QKeySequence::Cut), "cut", QStringLiteral("Cut"));
        row("actionCopy", "&Copy", QKeySequence(QKeySequence::Copy), "copy", QStringLiteral("Copy"));
        row("actionPaste", "&Paste", QKeySequence(QKeySequence::Paste), "paste", QStringLiteral("Paste"));
        row("actionPageSetup", "Page Setup...", QKeySequence("Ctrl+G"), "pagesetup",
            QStringLiteral("ตั้งขนาดกระดาษสำหรับแบบ"));
        row("actionEditTitleBlock", "Edit Title Block...", QKeySequence("Ctrl+T"), "edittitleblock",
            QStringLiteral("Set Title Block"));
        row("actionSectionSettings", "XSection Settings...", QKeySequence("Ctrl+E"), "xsection-setting",
            QStringLiteral("ตั้งค่าตัวเลือกให้รูปตัดตามขวาง"));
        row("actionSectionLayout", "Section Layout...", QKeySequence("Ctrl+L"), "sectionlayout",
            QStringLiteral("จัดวางรูปตัดตามขวางบนกระดาษแบบ"));
        row("actionSectionViewer", "Section Viewer...", QKeySequence("Ctrl+R"), "sectionviewer",
            QStringLiteral("ดูรูปตัดตามขวาง"));
        row("actionSaveToDXF", "Save To DXF...", QKeySequence("Ctrl+D"), "autocad",
            QStringLiteral("บันทึกไฟล์แบบรูปตัดตามขวางเป็นไฟล์ Autocad DXF"));
        row("actionSaveToPDF", "Save To PDF...", QKeySequence("Ctrl+P"), "",
            QStringLiteral("บันทึกแบบรูปตัดตามขวางเป็นไฟล์ PDF พร้อมพิมพ์"));
        row("actionSaveToLandXml", "Save To LandXML...", QKeySequence(), "",
            QStringLiteral("บันทึกรูปตัดตามขวางพร้อมพื้นที่และปริมาตรเป็นไฟล์ LandXML"));
        row("actionImportLandXml", "Import LandXML...", QKeySequence(), "",
            QStringLiteral("นำเข้ารูปตัดตามขวางจากไฟล์ LandXML"));
        row("actionAbout", "About Application", QKeySequence("Ctrl+A"), "info", QStringLiteral("เกี่ยวกับโปรแกรม"));
        // The blank at the end of the tip belongs to the expected text, since the comparison is
        // exact.
        row("actionExamples", "Examples data folder", QKeySequence(), "",
            QStringLiteral("เปิดดูไฟล์ตัวอย่างด้วย Windows explorer "));
        row("actionRemoveSection", "Remove Section", QKeySequence(), "minus", QStringLiteral("ลบ 1 รูปตัด"));
        row("actionAddSection", "Add Section", QKeySequence(), "plus", QStringLiteral("เพิ่ม 1 รูปตัด"));
        // Holds for the ground tab, which is current when the window opens. The text and the tip
        // of this action change with the tab, as tabSwitchAndCounts shows.
        row("actionNew", "New Existing Ground Section...", QKeySequence("Ctrl+N"), "filenew",
            QStringLiteral("สร้างไฟล์ Existing Ground Section ใหม่"));
    }

    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, icon);
        QFETCH(QString, tip);
        QAction *a = action(name.toLatin1().constData());
        // Stops the test when no action has this name; the lines below would otherwise use a null
        // pointer.
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        QCOMPARE(a->shortcut(), shortcut);
        QCOMPARE(a->statusTip(), tip);
        // Checks both directions: an icon where one is named and none where the name is empty.
        QCOMPARE(a->icon().isNull(), icon.isEmpty());
        if (!icon.isEmpty()) {
            // Every icon comes in three sizes, so "cut" needs :cut-32.png, :cut-48.png and
            // :cut-64.png. A missing picture loads as a null pixmap of size 0 x 0 and fails the
            // comparison.
            for (int size : {32, 48, 64}) {
                const QString res = QStringLiteral(":%1-%2.png").arg(icon).arg(size);
                QCOMPARE(QPixmap(res).size(), QSize(size, size));
            }
        }
    }

    void contextMenuAndWindowImages()
    {
        for (const char *name : {":cut-128.png", ":copy-128.png", ":paste-128.png", ":autocad-128.png"})
            QCOMPARE(QPixmap(QLatin1String(name)).size(), QSize(128, 128));
        QVERIFY(!QPixmap(QStringLiteral(":vantrelograph410.png")).isNull());
    }

    void menusAndToolbar()
    {
        const QStringList titles{"&File", "&Edit", "&Settings", "Se&ction", "&Help"};
        QStringList actual;
        for (QAction *a : m_w->menuBar()->actions())
            actual << a->text();
        QCOMPARE(actual, titles);
        // Each menu opens with a key of its own (Alt+F, E, S, C, H).
        QSet<QChar> keys;
        for (const QString &t : actual) {
            const int amp = t.indexOf(QLatin1Char('&'));
            // The "&" must be followed by a character, or t.at(amp + 1) would read past the end.
            QVERIFY2(amp >= 0 && amp + 1 < t.size(), qPrintable(t));
            // "Se&ction" adds c, since s already belongs to "&Settings". Lower case is used
            // because Alt shortcuts do not tell the cases apart.
            keys.insert(t.at(amp + 1).toLower());
        }
        // A set drops duplicates, so equal sizes mean that no two menus share a key.
        QCOMPARE(keys.size(), actual.size());

        QCOMPARE(menuTexts("menuFile"),
                 (QStringList{"New...", "|", "Open...", "|", "Save...", "Save As...", "|", "Import text file...",
                              "Import LandXML...", "|", "|", "Clear Recent file list.", "|", "Exit Application", "|"}));
        // menuNew is the submenu that appears above in the File menu by its title, "New...".
        QCOMPARE(menuTexts("menuNew"), QStringList{"New Existing Ground Section..."});
        QCOMPARE(menuTexts("menuEdit"), (QStringList{"&Undo", "&Redo", "|", "Cu&t", "&Copy", "&Paste"}));
        QCOMPARE(menuTexts("menuSettings"), (QStringList{"Page Setup...", "|", "Edit Title Block...", "|",
                                                         "XSection Settings...", "|", "Section Layout..."}));
        QCOMPARE(menuTexts("menuSection"), (QStringList{"Section Viewer...", "|", "Save To DXF...", "Save To PDF...",
                                                        "Save To LandXML...", "|", "Earthwork Volumes...",
                                                        "Sections from Terrain...", "Design from Template..."}));
        QCOMPARE(menuTexts("menuHelp"), (QStringList{"About Application", "|", "Examples data folder"}));

        auto *bar = m_w->findChild<QToolBar *>(QStringLiteral("toolBarMain"));
        QVERIFY(bar);
        QCOMPARE(bar->windowTitle(), QStringLiteral("Main"));
        QVERIFY(!bar->isMovable());
        const double r = m_w->ratio();
        // The sizes grow with the window's ratio and are cut to whole pixels, as is the count
        // field's further down.
        QCOMPARE(bar->iconSize(), QSize(int(36 * r), int(36 * r)));
        QStringList tools;
        for (QAction *a : bar->actions())
            tools << (a->objectName().isEmpty() ? QStringLiteral("<widget>") : a->objectName());
        QCOMPARE(tools, (QStringList{"actionNew", "actionOpen", "actionSave", "actionSaveAs", "actionImport",
                                     "actionEditTitleBlock", "actionPageSetup", "actionSectionSettings",
                                     "actionSectionLayout", "actionSectionViewer", "actionSaveToDXF", "<widget>",
                                     "actionRemoveSection", "<widget>", "actionAddSection"}));
        QLineEdit *field = m_w->countField();
        QCOMPARE(field->size(), QSize(int(60 * r), int(32 * r)));
        QCOMPARE(field->statusTip(), QStringLiteral("จำนวนรูปตัดทั้งหมด"));
        QVERIFY(field->font().bold());
        QCOMPARE(field->font().pointSize(), 14);
    }

    void recentFileSeparator()
    {
        auto *sep = m_w->findChild<QAction *>(QStringLiteral("recentSeparator"));
        QVERIFY(sep && sep->isSeparator());
        QVERIFY(!sep->isVisible());
        // Changes the stored list behind the window's back, so nothing shows until the window is
        // told to read it again.
        setRecentFiles({QStringLiteral("/data/road/a.gxml"), QStringLiteral("/data/road/b.txml")});
        m_w->updateRecentFileActions();
        QVERIFY(sep->isVisible());
        // The label counts from 1 while the object name counts from 0, and it shows the file name
        // without its folder. The full path is kept in the action's data.
        QCOMPARE(action("actionRecent0")->text(), QStringLiteral("&1 a.gxml"));
        QCOMPARE(action("actionRecent1")->data().toString(), QStringLiteral("/data/road/b.txml"));
        QVERIFY(action("actionRecent1")->isVisible());
        // Two files fill two entries; the next one stays hidden instead of showing an empty label.
        QVERIFY(!action("actionRecent2")->isVisible());
        action("actionClearRecent")->trigger();
        QVERIFY(!sep->isVisible());
        QVERIFY(!action("actionRecent0")->isVisible());
    }

    void undoRedoLabels()
    {
        InputTableWidget *t = m_w->groundTable();
        QAction *undo = action("actionUndo");
        QAction *redo = action("actionRedo");
        QApplication::clipboard()->setText(QStringLiteral("1.0\t2.0\n"));
        t->setCurrentCell(3, 0);
        // Pastes two cells in one step: a single undo below takes everything back and leaves the
        // undo action disabled.
        t->pasteSelection();
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo : Paste"));
        QVERIFY(!redo->isEnabled());
        QVERIFY(m_w->isGroundDirty());
        // Both tables share the undo stack, but a change marks only the document it was made in.
        QVERIFY(!m_w->isTypicalDirty());

        undo->trigger();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo")); // names no step it cannot undo
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("&Redo : Paste"));
        QCOMPARE(t->cellText(3, 0), QString());

        // Emptying the stack must reach both actions; Redo was still enabled just before.
        m_w->undoStack()->clear();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    void keysInTheTablePushOneCommand()
    {
        InputTableWidget *t = m_w->groundTable();
        m_w->activateWindow();
        // Key presses reach a menu shortcut only in the active window, so the test has to wait for
        // the activation before it sends any.
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        t->setFocus();
        t->setCurrentCell(3, 0);
        QApplication::clipboard()->setText(QStringLiteral("4.5\n"));
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        // The key could be taken by the table and by the menu's shortcut alike. A count of 1 shows
        // that the text was pasted once and not twice.
        QCOMPARE(m_w->undoStack()->count(), 1);
        QCOMPARE(t->cellText(3, 0), QStringLiteral("4.5"));
        QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(t->cellText(3, 0), QString());
        // Undoing moves the index back to 0 but keeps the step on the stack, ready for redo.
        QCOMPARE(m_w->undoStack()->index(), 0);
    }

    void addAndRemoveSection()
    {
        InputTableWidget *g = m_w->groundTable();
        // Declined: nothing changes.
        m_prompts->answers = {QMessageBox::No};
        // With No as the answer neither the rows nor the undo stack nor the change mark may move,
        // as the checks down to isGroundDirty show.
        action("actionAddSection")->trigger();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.at(0).title, QStringLiteral("Add/Remove section"));
        QCOMPARE(m_prompts->shown.at(0).text, QStringLiteral("Are you sure to add/remove number of section?"));
        QCOMPARE(g->rowCount(), 36);
        QCOMPARE(m_w->undoStack()->count(), 0);

        QVERIFY(!m_w->isGroundDirty());
        m_prompts->answers = {QMessageBox::Yes};
        action("actionAddSection")->trigger();
        QCOMPARE(g->rowCount(), 42);
        QCOMPARE(m_w->groundCount(), 7);
        QVERIFY(m_w->isGroundDirty());
        QVERIFY(!m_w->isTypicalDirty());
        QCOMPARE(m_w->countField()->text(), QStringLiteral("7"));
        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo : Add section"));

        // Written directly, without an undo step. The two undos below therefore take back the
        // removal and the addition, and this text is still there at the end.
        g->setCellText(3, 0, QStringLiteral("5.000"));
        m_prompts->answers = {QMessageBox::Yes};
        action("actionRemoveSection")->trigger();
        // The table now holds a value, and the question differs in wording from the one asked for
        // adding.
        QCOMPARE(m_prompts->shown.last().text, QStringLiteral("Are you sure to add/remove the section?"));
        QCOMPARE(g->rowCount(), 36);
        QCOMPARE(m_w->groundCount(), 6);
        // The label names the latest step, so the addition is now hidden behind the removal until
        // that is undone.
        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo : Remove section"));

        action("actionUndo")->trigger();
        QCOMPARE(g->rowCount(), 42);
        QCOMPARE(m_w->groundCount(), 7);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("7"));
        action("actionUndo")->trigger();
        QCOMPARE(g->rowCount(), 36);
        QCOMPARE(m_w->groundCount(), 6);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));
        QCOMPARE(g->cellText(3, 0), QStringLiteral("5.000"));
        // Redo starts again with the step undone last, which is the addition, so the count goes
        // from 6 to 7 and not to the state after the removal.
        action("actionRedo")->trigger();
        QCOMPARE(m_w->groundCount(), 7);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("7"));
    }

    void removedSectionMarksTheDocumentChanged()
    {
        m_w->tabs()->setCurrentIndex(0);
        QVERIFY(!m_w->isTypicalDirty());
        m_prompts->answers = {QMessageBox::Yes};
        action("actionRemoveSection")->trigger();
        QCOMPARE(m_w->typicalCount(), 5);
        QVERIFY(m_w->isTypicalDirty());

        m_w->tabs()->setCurrentIndex(1);
        // The typical document is marked as changed by now, and the ground document must still be
        // clean until its own section goes.
        QVERIFY(!m_w->isGroundDirty());
        m_prompts->answers = {QMessageBox::Yes};
        action("actionRemoveSection")->trigger();
        QCOMPARE(m_w->groundCount(), 5);
        QVERIFY(m_w->isGroundDirty());
    }

    // One section is the least a table holds; there is no most: at 200
    // sections (once the largest table) Add Section asks and adds.
    void sectionLimits()
    {
        // Only the field is set to 1; the table still has its six sections. That no question comes
        // and all 36 rows stay shows that the command goes by the field.
        m_w->countField()->setText(QStringLiteral("1"));
        action("actionRemoveSection")->trigger();
        QVERIFY(m_prompts->shown.isEmpty());
        QCOMPARE(m_w->groundTable()->rowCount(), 36);
        QCOMPARE(m_w->undoStack()->count(), 0);

        // Brings the table to 200 sections without the command, so no question is asked here. The
        // single entry in shown after the next trigger comes from Add Section.
        m_w->groundTable()->addRows(m_w->countField(), 200 - m_w->groundCount());
        QCOMPARE(m_w->countField()->text(), QStringLiteral("200"));
        m_prompts->answers = {QMessageBox::Yes};
        action("actionAddSection")->trigger();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_w->groundCount(), 201);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("201"));
    }

    // Sections and points of any number come into a table whole, their
    // names as they are ("%1" in a name too).
    void tablesTakeSectionsOfAnySize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("0+550");
        // Text put together with repeated arg() calls would replace such marks inside a name that
        // was already inserted, so the name has to come back exactly.
        QTest::newRow("placeholders in the name") << QStringLiteral("km %1 %2 %3");
    }

    void tablesTakeSectionsOfAnySize()
    {
        QFETCH(QString, name);
        SectionPoints points;
        // The loop includes NumColumns itself and so makes one point more than that number, which
        // forces the table to widen.
        for (int i = 0; i <= InputTableWidget::NumColumns; ++i)
            points.append(SectionPoint{double(i), 100.0 + i * 0.001, 0.0});
        SectionList sections(250);
        // Only the last of the 250 sections, at index 249, has a name and points. If the table
        // stopped short, this would be the one lost.
        sections[249] = CrossSection(249, name, {}, points);
        QVERIFY(m_w->replaceSections(DocumentKind::Ground, sections));
        QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
        QCOMPARE(m_w->groundCount(), 250);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("250"));
        // Reads the sections back from the table's cells, so the comparison covers both the way in
        // and the way out.
        const SectionList back = m_w->groundTable()->getAllSections(250);
        QCOMPARE(back.at(249).sectionName(), name);
        QCOMPARE(back.at(249).sectionPoints(), points);
    }

    void tabSwitchAndCounts()
    {
        m_prompts->answers = {QMessageBox::Yes};
        action("actionAddSection")->trigger(); // ground: 7
        m_w->tabs()->setCurrentIndex(0);
        QCOMPARE(action("actionNew")->text(), QStringLiteral("New Existing Typical Section..."));
        QCOMPARE(action("actionNew")->statusTip(), QStringLiteral("สร้างไฟล์ Typical Section ใหม่"));
        // The field changes to the typical count, 6, although the ground table now has 7 sections.
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));

        m_prompts->answers = {QMessageBox::Yes};
        action("actionRemoveSection")->trigger();
        // The typical table is untouched, and the question has the same wording here as the one
        // for adding.
        QCOMPARE(m_prompts->shown.last().text, QStringLiteral("Are you sure to add/remove number of section?"));
        QCOMPARE(m_w->typicalTable()->rowCount(), 30);
        QCOMPARE(m_w->typicalCount(), 5);
        QCOMPARE(m_w->groundCount(), 7);

        // Undoing both steps from the typical tab: each document gets its own
        // count back and the field keeps showing the typical one.
        action("actionUndo")->trigger();
        QCOMPARE(m_w->typicalCount(), 6);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));
        // The second undo belongs to the ground table although the typical tab is current: the
        // shared stack goes back by time, not by tab.
        action("actionUndo")->trigger();
        QCOMPARE(m_w->groundCount(), 6);
        QCOMPARE(m_w->groundTable()->rowCount(), 36);
        // The ground count went from 7 to 6 just now, but the field must show the number of the
        // tab in front.
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));
        m_w->tabs()->setCurrentIndex(1);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));
        QCOMPARE(action("actionNew")->text(), QStringLiteral("New Existing Ground Section..."));
    }

    void layoutGoesToBothTables()
    {
        // One sheet with one section, its origin at (100, 200).
        QVector<QVector<QPointF>> origins{{QPointF(100.0, 200.0)}};
        m_w->updateSectionLayoutCoorsEvent(1, 1, origins);
        // The origin is divided by ten and written with two decimals: 100 becomes "10.00" in row 1
        // and 200 becomes "20.00" in row 2. The ground table is checked for the first and the
        // typical table for the second.
        QCOMPARE(m_w->groundTable()->cellText(1, 0), QStringLiteral("10.00"));
        QCOMPARE(m_w->typicalTable()->cellText(2, 0), QStringLiteral("20.00"));
        QVERIFY(m_w->isGroundDirty());
        QVERIFY(m_w->isTypicalDirty());
    }

    void aboutBox()
    {
        action("actionAbout")->trigger();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.at(0).kind, Kind::About);
        QCOMPARE(m_prompts->shown.at(0).title, QStringLiteral("Vantrelograph"));
        const QString text = m_prompts->shown.at(0).text;
        // Only the beginning is compared, so the list that follows may change; the next check
        // covers it by its number of links.
        QVERIFY2(text.startsWith(QStringLiteral("<b>Vantrelograph</b> V.<br>4.20 build 946 Release (64 Bit)"
                                                "<p>for Civil/Surveyor </p><p>Plotting Cross Section.</p><ol>")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<a href=")), 3);
    }

    void examplesFolderCommands_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        // The application data path ends in a backslash here and must still give a single one
        // before the program's folder.
        QTest::newRow("windows") << int(HostSystem::Windows) << QStringLiteral("C:\\Users\\ann\\AppData\\Roaming\\")
                                 << QStringLiteral("explorer")
                                 << QStringList{"/select,", "C:\\Users\\ann\\AppData\\Roaming\\Vantrelograph\\examples data"};
        // This path has no backslash at its end, so one is added. The quote and the ampersand must
        // arrive unchanged inside one argument, which works because program and arguments are kept
        // apart and not joined into a command line.
        QTest::newRow("windows, hostile folder name")
            << int(HostSystem::Windows) << QStringLiteral("C:\\x\" & del /q *")
            << QStringLiteral("explorer")
            << QStringList{"/select,", "C:\\x\" & del /q *\\Vantrelograph\\examples data"};
        // Here the folder comes from the resources path and the application data path plays no
        // part, so it is left empty.
        QTest::newRow("macos") << int(HostSystem::MacOS) << QString() << QStringLiteral("open")
                               << QStringList{"/Apps/V.app/Contents/Resources/examples data"};
        // An empty program with no arguments stands for a system on which no command is given.
        QTest::newRow("linux") << int(HostSystem::Other) << QStringLiteral("/home/ann") << QString() << QStringList{};
    }

    void examplesFolderCommands()
    {
        QFETCH(int, os);
        QFETCH(QString, appData);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // The system is passed in as a value, so the rows for every platform can be checked on
        // whichever one runs the test.
        const ExternalCommand cmd = examplesFolderCommand(HostSystem(os), appData,
                                                          QStringLiteral("/Apps/V.app/Contents/Resources"));
        QCOMPARE(cmd.program, program);
        QCOMPARE(cmd.arguments, arguments);
    }

    void resourceFolders_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<QString>("expected");
        // The result lies below the application data path and not beside the program, and its
        // backslashes become forward slashes.
        QTest::newRow("windows") << int(HostSystem::Windows) << QStringLiteral("C:\\Users\\ann\\AppData\\Roaming")
                                 << QStringLiteral("C:/Program Files/Vantrelograph")
                                 << QStringLiteral("C:/Users/ann/AppData/Roaming/Vantrelograph");
        // Inside a bundle the last folder, MacOS, is exchanged for its neighbour Resources.
        QTest::newRow("macos bundle") << int(HostSystem::MacOS) << QString()
                                      << QStringLiteral("/Applications/Vantrelograph.app/Contents/MacOS")
                                      << QStringLiteral("/Applications/Vantrelograph.app/Contents/Resources");
        // The program does not lie in a bundle's MacOS folder, so Resources is looked for below
        // the program's own folder.
        QTest::newRow("macos unpackaged") << int(HostSystem::MacOS) << QString()
                                          << QStringLiteral("/Users/ann/build/src/app")
                                          << QStringLiteral("/Users/ann/build/src/app/Resources");
        // The prefix does not exist on the machine, so no installed folder can be found and the
        // program's own folder is the answer.
        QTest::newRow("linux, from the build") << int(HostSystem::Other) << QString()
                                               << QStringLiteral("/no/such/prefix/bin")
                                               << QStringLiteral("/no/such/prefix/bin");
    }

    void resourceFolders()
    {
        QFETCH(int, os);
        QFETCH(QString, appData);
        QFETCH(QString, programDir);
        QFETCH(QString, expected);
        QCOMPARE(resourcesPath(HostSystem(os), appData, programDir), expected);
    }

    void selectedTabIsBoldAndWhole()
    {
        QTabBar *bar = m_w->tabs()->tabBar();
        // Each tab is selected in turn and measured while it is current, because the bold green
        // label belongs to the selected tab.
        for (int current : {1, 0}) {
            m_w->tabs()->setCurrentIndex(current);
            // Lets the tab bar lay itself out and repaint before it is measured and photographed.
            QCoreApplication::processEvents();
            const QString text = bar->tabText(current).trimmed();
            QFont bold = bar->font();
            bold.setBold(true);
            const int boldWidth = QFontMetrics(bold).horizontalAdvance(text);
            const int regularWidth = bar->fontMetrics().horizontalAdvance(text);
            // Makes sure that the measurement can tell the two apart. With a regular width of 100
            // px the bold one must be at least 105, so the range accepted below starts at 102 and
            // a regular label falls outside it.
            QVERIFY(boldWidth > regularWidth + 4);

            // The extent of the green label as drawn.
            const QImage image = bar->grab(bar->tabRect(current)).toImage();
            // Start values that any green pixel replaces. If there is none, ink becomes minus the
            // image width, and the check fails instead of passing by chance.
            int left = image.width(), right = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Asks for a clear surplus of green, so greys and the pale edges of smoothed
                    // letters are not counted. The tolerance of 3 px below makes up for such
                    // edges.
                    if (c.green() > c.red() + 50 && c.green() > c.blue() + 50) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            const int ink = right - left + 1;
            // A label that is cut off or drawn in the regular font comes out too narrow; the
            // message gives all the widths so that the two can be told apart.
            QVERIFY2(ink >= boldWidth - 3 && ink <= boldWidth + 3,
                     qPrintable(QStringLiteral("tab %1: label %2 px wide, bold text %3 px, regular %4 px")
                                    .arg(current)
                                    .arg(ink)
                                    .arg(boldWidth)
                                    .arg(regularWidth)));
        }
    }

    void tabStylesByTier()
    {
        QVERIFY(SectionTabWidget::tierStyleSheet(1.0).contains(QStringLiteral("min-width: 140px")));
        QVERIFY(SectionTabWidget::tierStyleSheet(1.0).contains(QStringLiteral("left: 5px")));
        // The first tier ends at exactly 1.0: a ratio just above it already gets the wider tabs,
        // 220 px instead of 140.
        QVERIFY(SectionTabWidget::tierStyleSheet(1.01).contains(QStringLiteral("min-width: 220px")));
        QVERIFY(SectionTabWidget::tierStyleSheet(3.0).contains(QStringLiteral("height: 30px")));
        QVERIFY(SectionTabWidget::tierStyleSheet(3.0).contains(QStringLiteral("padding: 15px")));
        // selectedTabIsBoldAndWhole finds the label by this colour, so a change here has to be
        // followed there.
        QVERIFY(SectionTabWidget::tierStyleSheet(2.0).contains(QStringLiteral("font-weight: bold; color: green")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
