// SPDX-License-Identifier: GPL-3.0-or-later
// The life of the two documents in the main window: opening through the
// dialogs and the recent list, New, Save, Save As, and closing without ever
// losing what the user typed.
#include "app/sectiontabwidget.h"
#include "app/startup.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "model/numberformat.h"
#include "files/filereadwriteini.h"
#include "fixtures.h"
#include "import/hecrasgeometry.h"
#include "legacywriter.h"
#include "table/inputtable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDesktopServices>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

/// Receives the URLs the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Holds the URLs in the order they arrive, so a test can check both how many there were and
    // what the first one was.
    QList<QUrl> urls;
public Q_SLOTS:
    // Has to be a slot, since QDesktopServices calls its handler by method name through the
    // meta-object system: the string "open" in examplesFolderOpensInTheFileBrowser must match this
    // name.
    void open(const QUrl &url) { urls << url; }
};

// Starts from makeNew and then replaces the sections, options, project information and map texts
// with sample values. The options matter later: xmlIsCleanLegacyIsDirty compares the window's
// HozScale with sampleOptions to see that they came in with the file.
SectionDocument groundDocument(int sections)
{
    SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
    doc.sections = vgtest::sampleSections(sections, 4);
    doc.sectopts = vgtest::sampleOptions();
    doc.projinfo = vgtest::sampleInfo();
    doc.maptexts = vgtest::sampleMapTexts();
    return doc;
}

// Replaces only the sections and leaves the rest as makeNew set it. saveKeepsTopGridElevations
// calls this again to get the sections that went into road.txml, so equal arguments have to give
// equal sections.
SectionDocument typicalDocument(int sections)
{
    SectionDocument doc = SectionDocument::makeNew(DocumentKind::Typical);
    doc.sections = vgtest::sampleSections(sections, 3);
    return doc;
}

/// A close as the close box asks for it; true when the window would close.
bool tryClose(MainApp *w)
{
    // A QCloseEvent starts out accepted, so a false result means the window called ignore() on it.
    // sendEvent returns only after the handler has run, so the scripted answers must be in place
    // before tryClose is called. Sending the event instead of calling close() also lets one test
    // ask the same window twice.
    QCloseEvent event;
    QCoreApplication::sendEvent(w, &event);
    return event.isAccepted();
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with init() and
// cleanup() around each one and around each data row. The window is therefore fresh every time,
// while the folder of files is shared. Prompts are scripted: a test sets m_prompts->files and
// m_prompts->answers before the command that will ask, then reads from shownOf() what was asked.
// Those records add up within a test, so a later count includes the earlier prompts.
class TestDocumentLifecycle : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    // Lives as long as the test object, so a file written by one test is still there for the next.
    // Tests that save over or delete a file work on a copy of their own and leave road.gxml and
    // road.txml as initTestCase wrote them.
    QTemporaryDir m_files;

    QString path(const QString &name) const { return m_files.filePath(name); }

    /// Opens a file through the open dialog with the filter of that index.
    void openThroughDialog(const QString &file, int filterIndex)
    {
        // The filter list is taken for the tab that is current now, so a test that cares about the
        // tab must select it before calling this. In the list that openDialogTexts spells out,
        // index 0 is the legacy format, 1 the XML format, 2 all files, 3 HEC-RAS geometry and 4
        // LandXML.
        const QStringList filters = openFileFilters(m_w->currentKind());
        // The choice is queued before the action is triggered, because the dialog is answered
        // inside trigger().
        m_prompts->files = {FileChoice{true, file, filters.at(filterIndex)}};
        action("actionOpen")->trigger();
    }

    // Sets the text through the table itself without opening a cell editor. The case of an editor
    // still open is covered by typingInACellIsAnEdit, which sends real key presses.
    void typeInto(InputTableWidget *t, int row, int column, const QString &text)
    {
        t->setCellText(row, column, text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpTestCase());
        QVERIFY(m_files.isValid());

        // The sample files come from the program's own writer. Later tests rely on the counts
        // given here: 10 sections in the ground file and 8 in the typical one.
        QVERIFY(saveSectionDocument(path("road.gxml"), groundDocument(10)).ok());
        QVERIFY(saveSectionDocument(path("road.txml"), typicalDocument(8)).ok());
        QVERIFY(QFile::copy(path("road.txml"), path("upper.TXML")));
        // The same legacy bytes are stored under two extensions, so a difference between old.xsg
        // and old.dat in allFilesRouting can come only from the name. The file holds 3 sections,
        // the count that xmlIsCleanLegacyIsDirty expects.
        const QByteArray legacy = vgtest::legacyFile(vgtest::legacyHeaderValues(1), vgtest::legacyInformationValues(),
                                                     vgtest::legacyOptionValues(), vgtest::legacySampleSections(3, 4));
        QVERIFY(vgtest::writeFile(path("old.xsg"), legacy));
        QVERIFY(vgtest::writeFile(path("old.dat"), legacy));
        QByteArray other = vgtest::readFile(path("road.txml"));
        // Changes only the Developer element of a file that is otherwise good. QByteArray::replace
        // does nothing when the text is not found, so if the writer ever spells this element
        // differently, other.txml becomes an ordinary file and refusedFilesSayWhy fails for want
        // of a warning.
        other.replace("<Developer>Tomas Velkrandt</Developer>", "<Developer>Someone Else</Developer>");
        QVERIFY(vgtest::writeFile(path("other.txml"), other));
        QVERIFY(vgtest::writeFile(path("canal.g01"), hecRasGeometryExample().toUtf8()));
        QByteArray broken = hecRasGeometryExample().toUtf8();
        // One digit becomes a letter and the length stays the same, so the fixed-width columns do
        // not shift. The station takes characters 1 to 8 and the spoilt elevation characters 9 to
        // 16, the range that brokenGeometryFileSaysWhere looks for in the message.
        broken.replace("#Sta/Elev= 13 \n       0  -1.554", "#Sta/Elev= 13 \n       0  -1.5S4");
        QVERIFY(vgtest::writeFile(path("broken.g02"), broken));
    }

    void init()
    {
        forgetRecentFiles();
        // The configuration has to go before the window opens, since MainApp reads it while being
        // constructed. Several tests also take the existence of this file after a close as the
        // sign that settings were stored.
        QFile::remove(ConfigFileName);
        openWindow();
    }

    // Qt Test calls this after a failed test as well, so a window left with unsaved edits does not
    // reach the next test.
    void cleanup() { closeWindow(); }

    // "All fils": a known extension picks its own reader whatever the tab,
    // the header picks the document, the rest goes to the legacy reader.
    void allFilesRouting_data()
    {
        // Tab 0 is the typical document and tab 1 the ground document. DocumentKind uses the same
        // numbers, which is why the test can cast loadedInto to it.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("loadedInto"); // -1: refused
        QTest::newRow("xsg on the typical tab") << 0 << "old.xsg" << 1;
        QTest::newRow("gxml on the typical tab") << 0 << "road.gxml" << 1;
        QTest::newRow("txml on the ground tab") << 1 << "road.txml" << 0;
        QTest::newRow("TXML on the typical tab") << 0 << "upper.TXML" << 0;
        QTest::newRow("dat goes to the legacy reader") << 0 << "old.dat" << 1;
    }
    void allFilesRouting()
    {
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(int, loadedInto);
        // Selected before the dialog opens, because openThroughDialog takes its filters from the
        // current tab.
        m_w->tabs()->setCurrentIndex(tab);
        openThroughDialog(path(file), 2);
        // The message argument may be evaluated even when the check passes, and last() must not be
        // called on an empty list; hence the test for isEmpty() inside it.
        QVERIFY2(m_prompts->shownOf(Kind::Warning).isEmpty(),
                 qPrintable(m_prompts->shown.isEmpty() ? QString() : m_prompts->shown.last().text));
        QCOMPARE(m_w->tabs()->currentIndex(), loadedInto);
        QCOMPARE(m_w->fileName(DocumentKind(loadedInto)), path(file));
        // The "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it
        // unresolved, so the expected title is the same for the legacy files, which open as
        // modified, and for the XML files, which do not.
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20 : ") + path(file) + QStringLiteral("[*]"));
    }

    void openDialogTexts()
    {
        m_w->tabs()->setCurrentIndex(0);
        // No file choice has been queued, and the scripted dialog then behaves as if the user had
        // cancelled it.
        action("actionOpen")->trigger();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown[0].kind, Kind::OpenFile);
        QCOMPARE(m_prompts->shown[0].title, QStringLiteral("Open cross section file"));
        // The order of these filters is what the index passed to openThroughDialog refers to. A
        // filter inserted in the middle would shift the indices used throughout these tests.
        QCOMPARE(m_prompts->shown[0].text,
                 QStringLiteral("Vantrelograph - version < 3.25 : Typical section file [*.xst] (*.XST);;"
                                "Vantrelograph - version > 4.10 : Typical section file [*.txml] (*.txml);;"
                                "All fils [*.*] (*.*);;"
                                "HEC-RAS geometry file, opened as existing ground [*.g01 - *.g99] "
                                "(*.g[0-9][0-9] *.G[0-9][0-9]);;"
                                "LandXML 1.2 file [*.xml] (*.xml *.XML)"));
        // Cancelled: nothing changes.
        QCOMPARE(m_w->typicalFileName(), QString());
        QVERIFY(!m_w->isTypicalDirty());
    }

    void xmlIsCleanLegacyIsDirty()
    {
        openThroughDialog(path("road.gxml"), 1);
        QVERIFY(!m_w->isGroundDirty());
        QCOMPARE(m_w->groundCount(), 10);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("10"));
        // Loading a file is not an undoable step: Undo must not lead back into the document that
        // was open before.
        QCOMPARE(m_w->undoStack()->count(), 0);
        // Both success messages are compared to the last character. The one for XML ends in a full
        // stop, the one for the legacy file further down does not.
        QCOMPARE(m_w->statusBar()->currentMessage(), QStringLiteral("เปิดไฟล์ ") + path("road.gxml")
                                                         + QStringLiteral(" สำเร็จ."));
        QCOMPARE(m_w->sectionOptions().HozScale, vgtest::sampleOptions().HozScale);

        openThroughDialog(path("old.xsg"), 0);
        QVERIFY(m_prompts->shownOf(Kind::SaveQuestion).isEmpty()); // the gxml was clean
        // A legacy document counts as modified from the start, as its content is not yet in any
        // XML file. Closing the window would therefore ask about it even though nothing was typed.
        QVERIFY(m_w->isGroundDirty());
        QCOMPARE(m_w->groundCount(), 3);
        QCOMPARE(m_w->statusBar()->currentMessage(), QStringLiteral("เปิดไฟล์ ") + path("old.xsg")
                                                         + QStringLiteral(" สำเร็จ"));

        // Save of a legacy document asks for an XML name; the legacy file stays.
        const QByteArray legacy = vgtest::readFile(path("old.xsg"));
        // Answers the save dialog that the next Save is going to show. The filter is the one for
        // ground documents, since old.xsg was loaded as ground.
        m_prompts->files = {FileChoice{true, path("converted.gxml"), saveFileFilter(DocumentKind::Ground)}};
        action("actionSave")->trigger();
        const auto asked = m_prompts->shownOf(Kind::SaveFile);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("Save cross section file"));
        QCOMPARE(asked[0].text,
                 QStringLiteral("Vantrelograph - version >= 4.10 : Existing ground section file [*.gxml] (*.gxml)"));
        QCOMPARE(vgtest::readFile(path("old.xsg")), legacy);
        QCOMPARE(m_w->groundFileName(), path("converted.gxml"));
        QVERIFY(!m_w->isGroundDirty());
        // Reads the file back from disk without going through the window, so the check does not
        // depend on what the tables hold.
        QCOMPARE(openSectionFile(path("converted.gxml")).document.sections.size(), 3);
        // From now on Save writes there without asking.
        action("actionSave")->trigger();
        // Still one in total: the count covers the whole test, so a second dialog would have made
        // it two.
        QCOMPARE(m_prompts->shownOf(Kind::SaveFile).size(), 1);
    }

    // A HEC-RAS geometry file opens as the existing ground, from either tab;
    // the notes of its reader are shown; it is saved as XML under a new name.
    void geometryFileOpensAsGround_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("filter");
        // Index 3 is the geometry filter and index 2 is all files. The second row starts on the
        // typical tab, so the test also sees the window switch to the ground tab.
        QTest::newRow("geometry filter on the ground tab") << 1 << 3;
        QTest::newRow("all fils on the typical tab") << 0 << 2;
    }
    void geometryFileOpensAsGround()
    {
        QFETCH(int, tab);
        QFETCH(int, filter);
        m_w->tabs()->setCurrentIndex(tab);
        openThroughDialog(path("canal.g01"), filter);
        QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
        QCOMPARE(m_w->tabs()->currentIndex(), 1);
        QCOMPARE(m_w->groundCount(), 3);
        const SectionList sections = m_w->groundTable()->getAllSections(3);
        QCOMPARE(sections[0].sectionName(), QStringLiteral("Canal Lower 750"));
        QCOMPARE(sections[2].sectionName(), QStringLiteral("Canal Lower 650"));
        // The middle section checks the points themselves: 13 of them, as announced by its station
        // count, with one offset and one elevation picked out to show that the pairs were split in
        // the right places.
        QCOMPARE(sections[1].sectionPoints().size(), 13);
        QCOMPARE(sections[1].sectionPoints().first().offset, -50.0);
        QCOMPARE(sections[1].sectionPoints().at(6).elevation, -2.248);
        QVERIFY(m_w->isGroundDirty());
        // A new document has 6 sections, so this shows that the typical document was left alone,
        // also when the file was opened from its tab.
        QCOMPARE(m_w->typicalCount(), 6);
        const auto reports = m_prompts->shownOf(Kind::Report);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].title, QStringLiteral("Open cross section file"));
        QCOMPARE(reports[0].detailedText, QStringLiteral("3 cross sections from ") + path("canal.g01") + ":");
        QVERIFY(reports[0].text.startsWith(QStringLiteral("units: not declared")));
        // The bridge at 725 lies between the sections 750 and 650 but is not one of the three
        // sections counted above. It appears only in the notes, so the user learns what was not
        // taken over.
        QVERIFY(reports[0].text.contains(QStringLiteral("bridge \"Canal Lower 725\"")));

        // Save writes an XML file under a name the user gives; the geometry file stays.
        const QByteArray geometry = vgtest::readFile(path("canal.g01"));
        // The tab number goes into the name, so the two data rows write canal-1.gxml and
        // canal-0.gxml and neither finds the file of the other.
        const QString saved = path(QStringLiteral("canal-%1.gxml").arg(tab));
        m_prompts->files = {FileChoice{true, saved, saveFileFilter(DocumentKind::Ground)}};
        action("actionSave")->trigger();
        QCOMPARE(m_prompts->shownOf(Kind::SaveFile).size(), 1);
        QCOMPARE(vgtest::readFile(path("canal.g01")), geometry);
        QCOMPARE(m_w->groundFileName(), saved);
        QCOMPARE(openSectionFile(saved).document.sections.size(), 3);
    }

    void brokenGeometryFileSaysWhere()
    {
        openThroughDialog(path("broken.g02"), 3);
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        // The message has to lead to the exact place: the line, the cross section and the columns.
        // The quoted text keeps its leading blanks, because the field is 8 characters wide and the
        // range 9 to 16 includes them.
        QVERIFY2(warnings[0].text.contains(QStringLiteral("(line 15: cross section \"Canal Lower 750\": \"  -1.5S4\" "
                                                          "(characters 9 to 16) is not a number)")),
                 qPrintable(warnings[0].text));
        // A refused file changes nothing: no name is taken over and the 6 empty sections of the
        // new document remain.
        QCOMPARE(m_w->groundFileName(), QString());
        QCOMPARE(m_w->groundCount(), 6);
        QVERIFY(m_prompts->shownOf(Kind::Report).isEmpty());
    }

    void refusedFilesSayWhy()
    {
        m_w->tabs()->setCurrentIndex(0);
        openThroughDialog(path("other.txml"), 1);
        auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Error"));
        // Only the beginning and one phrase are checked, so the wording in between may change
        // without breaking this test.
        QVERIFY2(warnings[0].text.startsWith(QStringLiteral("File name \"") + path("other.txml")
                                             + QStringLiteral("\"\n\n")),
                 qPrintable(warnings[0].text));
        QVERIFY(warnings[0].text.contains(QStringLiteral("another application")));

        openThroughDialog(path("missing.txml"), 1);
        warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(warnings[1].text, QStringLiteral("Cannot open file ") + path("missing.txml") + QLatin1Char('.'));
        QCOMPARE(m_w->typicalFileName(), QString());
        QCOMPARE(m_w->typicalCount(), 6);
        // Neither the refused file nor the missing one may enter the recent list; only files that
        // did open belong there.
        QVERIFY(recentFiles().isEmpty());
    }

    void recentList()
    {
        openThroughDialog(path("road.gxml"), 1);
        m_w->tabs()->setCurrentIndex(0);
        openThroughDialog(path("road.txml"), 1);
        // Opening a listed file again moves it to the front instead of adding a second entry, so
        // the list holds two names after three openings.
        openThroughDialog(path("road.gxml"), 1);
        QCOMPARE(recentFiles(), (QStringList{path("road.gxml"), path("road.txml")}));
        QCOMPARE(action("actionRecent0")->text(), QStringLiteral("&1 road.gxml"));

        QStringList many;
        // Nine files are one more than the list holds. Each name is prepended, so many runs from
        // t8 down to t0 and its first eight, t8 to t1, are the expected list. t0 and the two road
        // files have dropped out.
        for (int i = 0; i < 9; ++i) {
            const QString name = path(QStringLiteral("t%1.txml").arg(i));
            // QFile::copy does not overwrite and returns false when the target exists, so a copy
            // that is already there counts as success.
            QVERIFY(QFile::exists(name) || QFile::copy(path("road.txml"), name));
            many.prepend(name);
            m_w->loadFile(name, ReaderChoice::ByExtension);
        }
        QCOMPARE(recentFiles(), many.mid(0, 8)); // the oldest went
        QVERIFY(!action("actionRecent7")->text().isEmpty());

        // A recent entry that cannot be read says so and stays in the list.
        QVERIFY(QFile::remove(many.at(2)));
        action("actionRecent2")->trigger();
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Recent Files"));
        QVERIFY(warnings[0].text.startsWith(QStringLiteral("Cannot read file ") + many.at(2) + QStringLiteral(":\n")));
        QVERIFY(warnings[0].text.endsWith(QLatin1Char('.')));
        QCOMPARE(recentFiles(), many.mid(0, 8));

        // The failed entry did not change the order, so actionRecent1 still means t7, the file at
        // many.at(1).
        action("actionRecent1")->trigger();
        QCOMPARE(m_w->typicalFileName(), many.at(1));
    }

    void newGroundDocument()
    {
        // Settings stored by an earlier run replace the defaults at New.
        {
            // The window was already built in init(), when no configuration existed. The scale of
            // 250 expected below can therefore come only from New reading the file again. The
            // inner block ends the life of the ini object before that happens.
            readWriteIniFile ini(ConfigFileName);
            VantrelographSectionOptionsRec opts;
            opts.VertScale = 250.0;
            QVERIFY(ini.writeConfiguration(PaperSizeRec(), VantrelographInformationRec(), defaultMapTexts(), opts));
        }
        openThroughDialog(path("road.gxml"), 1);
        QCOMPARE(m_w->groundCount(), 10);
        // Within a section's block of rows, row 0 holds the name, row 3 the offsets and row 4 the
        // elevations, with one point per column. This cell is the offset of the first point of the
        // first section.
        m_w->groundTable()->setCellText(3, 0, QStringLiteral("1.5"));
        QVERIFY(m_w->isGroundDirty());
        m_prompts->answers = {QMessageBox::No};
        action("actionNew")->trigger();
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        // A document that has a file is asked about by its full path. One without a name gets the
        // shorter question checked in openAsksBeforeReplacingEdits.
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion)[0].text,
                 QStringLiteral("Save changes to file \"") + path("road.gxml") + QStringLiteral(" \" before closing"));
        QCOMPARE(m_w->groundCount(), 6);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("6"));
        // The cell typed into and the section name from road.gxml are both empty again, so neither
        // the edit nor the old file shows through.
        QCOMPARE(m_w->groundTable()->cellText(3, 0), QString());
        QCOMPARE(m_w->groundTable()->cellText(0, 0), QString());
        QCOMPARE(m_w->sectionOptions().VertScale, 250.0);
        QCOMPARE(m_w->undoStack()->count(), 0);
        QCOMPARE(m_w->groundFileName(), QString());
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20[*]"));
        // Nothing the user typed is in it.
        QVERIFY(!m_w->isGroundDirty());
    }

    // Files of more sections or points than the tables once held open whole,
    // and save again as they were read.
    void filesOfAnySizeOpenWhole()
    {
        SectionDocument wide = typicalDocument(2);
        SectionPoints points;
        // The loop includes its upper bound, so the section gets NumColumns + 1 points, one more
        // than that constant.
        for (int i = 0; i <= InputTableWidget::NumColumns; ++i)
            points.append({double(i), 100.0, 0.0});
        wide.sections[1].setSectionPoints(points);
        QVERIFY(saveSectionDocument(path("wide.txml"), wide).ok());
        const SectionDocument many = typicalDocument(201);
        QVERIFY(saveSectionDocument(path("many.txml"), many).ok());
        // Goes over pointers so that the documents are not copied, and so that comparing addresses
        // tells which file belongs to which. The first document is unmodified when the second
        // replaces it, so no question comes up in between.
        for (const SectionDocument *doc : std::initializer_list<const SectionDocument *>{&wide, &many}) {
            const QString name = doc == &wide ? path("wide.txml") : path("many.txml");
            QVERIFY(m_w->loadFile(name, ReaderChoice::ByExtension));
            QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
            QCOMPARE(m_w->typicalFileName(), name);
            QCOMPARE(m_w->typicalCount(), int(doc->sections.size()));
            // The cells show three decimals, and the sections are what they show.
            const SectionDocument gathered = m_w->gatherTypical();
            QCOMPARE(gathered.sections.size(), doc->sections.size());
            for (int k = 0; k < doc->sections.size(); ++k) {
                const SectionPoints &in = doc->sections.at(k).sectionPoints();
                const SectionPoints &out = gathered.sections.at(k).sectionPoints();
                QCOMPARE(out.size(), in.size());
                for (int i = 0; i < in.size(); ++i) {
                    // The table holds text with three decimals, so the gathered value is compared
                    // with the input rounded in the same way, not with the input itself.
                    QCOMPARE(out.at(i).offset, fixedValue(in.at(i).offset, 3));
                    QCOMPARE(out.at(i).elevation, fixedValue(in.at(i).elevation, 3));
                }
            }
        }
        // Goes from 201 sections down to 2, so the table must also give up rows. The points can be
        // compared exactly this time, because whole numbers lose nothing at three decimals.
        QVERIFY(m_w->replaceSections(DocumentKind::Typical, wide.sections));
        QCOMPARE(m_w->typicalCount(), 2);
        QCOMPARE(m_w->typicalTable()->getAllSections(2).at(1).sectionPoints(), points);
    }

    void freshWindowClosesQuietly()
    {
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(!m_w->isTypicalDirty());
        QVERIFY(tryClose(m_w.get()));
        QVERIFY(m_prompts->shown.isEmpty());
        // A close that had nothing to ask writes no configuration file.
        // closeAsksAboutBothDocuments shows the other case, where a close after answered questions
        // does.
        QVERIFY(!QFile::exists(ConfigFileName));
    }

    void openAsksBeforeReplacingEdits()
    {
        InputTableWidget *g = m_w->groundTable();
        typeInto(g, 0, 0, QStringLiteral("KM 0+000"));
        QVERIFY(m_w->isGroundDirty());
        // Cancel must stop the opening before anything is replaced: the cell, the modified state
        // and the missing file name are all checked to be as before.
        m_prompts->answers = {QMessageBox::Cancel};
        openThroughDialog(path("road.gxml"), 1);
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion)[0].text, QStringLiteral("Save changes to file before closing?"));
        QCOMPARE(g->cellText(0, 0), QStringLiteral("KM 0+000"));
        QVERIFY(m_w->isGroundDirty());
        QCOMPARE(m_w->groundFileName(), QString());

        // A typical file replaces the typical document only: no question.
        openThroughDialog(path("road.txml"), 2);
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        QCOMPARE(m_w->typicalFileName(), path("road.txml"));
        QCOMPARE(g->cellText(0, 0), QStringLiteral("KM 0+000"));

        // No goes on without saving.
        m_prompts->answers = {QMessageBox::No};
        openThroughDialog(path("road.gxml"), 2);
        QCOMPARE(m_w->groundFileName(), path("road.gxml"));
        QVERIFY(!m_w->isGroundDirty());
    }

    // Opening the document's own file again, with Yes to saving the edits
    // first: the file opens as the save left it.
    void reopeningTheSavedFileShowsTheEdits()
    {
        // Removes a leftover copy first, since QFile::copy refuses to write over an existing file.
        QFile::remove(path("reopen.gxml"));
        QVERIFY(QFile::copy(path("road.gxml"), path("reopen.gxml")));
        QVERIFY(m_w->loadFile(path("reopen.gxml"), ReaderChoice::ByExtension));
        typeInto(m_w->groundTable(), 0, 0, QStringLiteral("KM 9+999"));
        m_prompts->answers = {QMessageBox::Yes};
        // The order inside loadFile matters here: the question and the save must come before the
        // file is read. Read first, the table would show the old name while the file on disk
        // already had the new one.
        QVERIFY(m_w->loadFile(path("reopen.gxml"), ReaderChoice::ByExtension));
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        QCOMPARE(openSectionFile(path("reopen.gxml")).document.sections.at(0).sectionName(), QStringLiteral("KM 9+999"));
        QCOMPARE(m_w->groundTable()->cellText(0, 0), QStringLiteral("KM 9+999"));
        QVERIFY(!m_w->isGroundDirty());
    }

    void closeAsksAboutBothDocuments()
    {
        typeInto(m_w->groundTable(), 0, 0, QStringLiteral("A"));
        typeInto(m_w->typicalTable(), 0, 0, QStringLiteral("B"));
        // No for the ground document goes on to the typical document's prompt.
        m_prompts->answers = {QMessageBox::No, QMessageBox::Cancel};
        QVERIFY(!tryClose(m_w.get()));
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 2);
        QCOMPARE(m_w->tabs()->currentIndex(), 0);
        QVERIFY(!QFile::exists(ConfigFileName));

        m_prompts->answers = {QMessageBox::No, QMessageBox::No};
        QVERIFY(tryClose(m_w.get()));
        // Answers that close store the settings.
        QVERIFY(QFile::exists(ConfigFileName));
    }

    void failedSaveKeepsTheEdits()
    {
        openThroughDialog(path("road.gxml"), 1);
        QVERIFY(QFile::copy(path("road.gxml"), path("keep.gxml")));
        QVERIFY(m_w->loadFile(path("keep.gxml"), ReaderChoice::ByExtension));
        typeInto(m_w->groundTable(), 3, 0, QStringLiteral("2.5"));
        // A folder where the file should be: the write cannot take place, as
        // for root as for anyone.
        QVERIFY(QFile::remove(path("keep.gxml")));
        // Opening a path for writing fails when a folder stands there, whereas permission bits
        // would not stop root. This keeps the check valid when the tests run as root.
        QVERIFY(QDir().mkpath(path("keep.gxml")));
        action("actionSave")->trigger();
        auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("I/O Error"));
        QVERIFY(warnings[0].text.startsWith(QStringLiteral("Cannot write to file ") + path("keep.gxml") + ":\n"));
        QVERIFY(m_w->isGroundDirty());
        QCOMPARE(m_w->groundFileName(), path("keep.gxml"));
        // This word is part of the success message that typeSaveAndReadBack expects in full. A
        // failed save must not leave that message in the status bar.
        QVERIFY(!m_w->statusBar()->currentMessage().contains(QStringLiteral("บันทึก")));

        // Closing: Yes, the save fails again, the window stays open.
        m_prompts->answers = {QMessageBox::Yes};
        QVERIFY(!tryClose(m_w.get()));
        QVERIFY(m_w->isGroundDirty());
        QVERIFY(!QFile::exists(ConfigFileName));
        QVERIFY(QDir(path("keep.gxml")).removeRecursively());

        // Root can write into a folder whatever its permission bits say, so this part makes sense
        // only for other users.
        if (::geteuid() != 0) {
            // A read-only folder: the permission warning.
            QTemporaryDir locked;
            QVERIFY(QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            m_prompts->files = {FileChoice{true, locked.filePath("x.gxml"), saveFileFilter(DocumentKind::Ground)}};
            QVERIFY(!m_w->saveAs());
            // Write permission is given back before the checks, because a failing check leaves the
            // function at once.
            QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            warnings = m_prompts->shownOf(Kind::Warning);
            QCOMPARE(warnings.last().title, QStringLiteral("Permission Error"));
            // A failed Save As must not take over the new name, or the next Save would go to a
            // file that was never written.
            QCOMPARE(m_w->groundFileName(), path("keep.gxml"));
        }
    }

    // A number typed into a cell whose editor is still open is as much the
    // user's as a confirmed one, whatever command comes next.
    void typingInACellIsAnEdit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("close") << "close";
        QTest::newRow("save") << "save";
        QTest::newRow("new") << "new";
        QTest::newRow("open a typical file") << "open typical";
    }
    void typingInACellIsAnEdit()
    {
        QFETCH(QString, command);
        // All four data rows use the same name, and the save row changes the file, so each row
        // begins with a fresh copy.
        QFile::remove(path("typing.gxml"));
        QVERIFY(QFile::copy(path("road.gxml"), path("typing.gxml")));
        QVERIFY(m_w->loadFile(path("typing.gxml"), ReaderChoice::ByExtension));
        InputTableWidget *g = m_w->groundTable();
        // Key presses go to the widget that has the focus, and focusWidget() is of use only while
        // the window is active. Hence the wait before the table gets the focus.
        QApplication::setActiveWindow(m_w.get());
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        g->setFocus();
        g->setCurrentCell(3, 0);
        // The first key opens the cell's editor, which takes the rest; nothing
        // confirms the number.
        QTest::keyClick(g, '-');
        QWidget *editor = QApplication::focusWidget();
        // Makes sure that an editor inside the table has really opened. Otherwise the remaining
        // keys would go elsewhere and the test would check nothing.
        QVERIFY(editor && editor != g && g->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("7.25"));

        if (command == QLatin1String("close")) {
            m_prompts->answers = {QMessageBox::Cancel};
            QVERIFY(!tryClose(m_w.get()));
            QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        } else if (command == QLatin1String("save")) {
            action("actionSave")->trigger();
            // The minus sign sent to the table and the "7.25" sent to the editor must arrive as
            // one number, -7.25, in the saved file.
            QCOMPARE(openSectionFile(path("typing.gxml")).document.sections.at(0).sectionPoints().at(0).offset, -7.25);
            QVERIFY(!m_w->isGroundDirty());
            // Leaves here because the checks at the end expect a modified document, while a
            // successful save has just made it unmodified.
            return;
        } else if (command == QLatin1String("new")) {
            m_prompts->answers = {QMessageBox::Cancel};
            action("actionNew")->trigger();
            QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        } else {
            // The ground table goes out of sight as the typical file comes in.
            QVERIFY(m_w->loadFile(path("road.txml"), ReaderChoice::ByExtension));
            QCOMPARE(m_w->currentKind(), DocumentKind::Typical);
        }
        // For the other three commands the number must have moved from the editor into the table,
        // and the document must know that it was modified.
        QVERIFY(m_w->isGroundDirty());
        QCOMPARE(g->getAllSections(1).at(0).sectionPoints().at(0).offset, -7.25);
    }

    // The recent list and the title name the file in full, whatever folder
    // the program was started in.
    void commandLineFileByRelativePath()
    {
        // The path is relative to the current working folder. The check for ".." makes sure that
        // it really leads out of that folder, so a name kept without being made absolute would not
        // match below.
        const QString relative = QDir::current().relativeFilePath(path("road.gxml"));
        QVERIFY(relative.startsWith(QLatin1String("..")));
        QVERIFY(m_w->openFileFromCommandLine(relative));
        QCOMPARE(m_w->groundFileName(), path("road.gxml"));
        QCOMPARE(recentFiles(), QStringList{path("road.gxml")});
    }

    void closeWithCancelledSaveDialogStaysOpen()
    {
        typeInto(m_w->groundTable(), 0, 0, QStringLiteral("A"));
        // Yes leads to the save dialog, because the document has no name yet. No file choice is
        // queued, so that dialog counts as cancelled, and the close has to be given up with it.
        m_prompts->answers = {QMessageBox::Yes};
        QVERIFY(!tryClose(m_w.get())); // the save dialog is cancelled
        QCOMPARE(m_prompts->shownOf(Kind::SaveFile).size(), 1);
        QVERIFY(m_w->isGroundDirty());
    }

    // Type two sections, save, New, open the file again: the same sections.
    void typeSaveAndReadBack()
    {
        InputTableWidget *g = m_w->groundTable();
        // The distance in rows from one section to the next: B + 3 is the offset row of the second
        // section, just as 3 is that of the first.
        const int B = InputTableWidget::BlockRows;
        typeInto(g, 0, 0, QStringLiteral("0+000"));
        typeInto(g, 1, 0, QStringLiteral("12.5"));
        typeInto(g, 2, 0, QStringLiteral("40.25"));
        // Offsets and elevations pair up by column, so the first point typed here is -10.0 at
        // elevation 101.5 and the third is 7.125 at 99.875.
        typeInto(g, 3, 0, QStringLiteral("-10.0"));
        typeInto(g, 3, 1, QStringLiteral("0.0"));
        typeInto(g, 3, 2, QStringLiteral("7.125"));
        typeInto(g, 4, 0, QStringLiteral("101.5"));
        typeInto(g, 4, 1, QStringLiteral("100.0"));
        typeInto(g, 4, 2, QStringLiteral("99.875"));
        // A name in Thai script checks that text outside ASCII survives the way through the file.
        typeInto(g, B + 0, 0, QStringLiteral("สถานี 0+025"));
        typeInto(g, B + 3, 0, QStringLiteral("-5"));
        typeInto(g, B + 3, 1, QStringLiteral("5"));
        typeInto(g, B + 4, 0, QStringLiteral("98"));
        typeInto(g, B + 4, 1, QStringLiteral("97.5"));
        // Taken before the save, as the measure for what is read back at the end.
        const SectionList typed = g->getAllSections(2);

        m_prompts->files = {FileChoice{true, path("typed.gxml"), saveFileFilter(DocumentKind::Ground)}};
        action("actionSave")->trigger(); // no name yet: asks
        QVERIFY(!m_w->isGroundDirty());
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20 : ") + path("typed.gxml") + QStringLiteral("[*]"));
        QVERIFY(!m_w->isWindowModified());
        QCOMPARE(m_w->statusBar()->currentMessage(), QStringLiteral("บันทึกไฟล์ ") + path("typed.gxml")
                                                         + QStringLiteral(" สำเร็จ"));
        // New empties the table, so the comparison that follows cannot succeed on cells left over
        // from the typing. It asks nothing, since the document has just been saved.
        action("actionNew")->trigger();
        QVERIFY(m_prompts->shownOf(Kind::SaveQuestion).isEmpty());
        QCOMPARE(g->cellText(0, 0), QString());

        openThroughDialog(path("typed.gxml"), 1);
        // Only two sections were typed, but all 6 of the new document were saved: the empty ones
        // count too.
        QCOMPARE(m_w->groundCount(), 6);
        QCOMPARE(g->getAllSections(2), typed);
        QCOMPARE(g->cellText(B, 0), QStringLiteral("สถานี 0+025"));
        QVERIFY(!m_w->isGroundDirty());
    }

    // A point list ends at the first column without two numbers; what stands
    // beyond it would silently stay out of the file.
    void cellsBeyondThePointsAreNotSavedSilently()
    {
        InputTableWidget *g = m_w->groundTable();
        const int B = InputTableWidget::BlockRows;
        typeInto(g, B + 3, 0, QStringLiteral("-5"));
        typeInto(g, B + 4, 0, QStringLiteral("100"));
        typeInto(g, B + 3, 2, QStringLiteral("5")); // column 1 left empty
        typeInto(g, B + 4, 2, QStringLiteral("101"));
        // The second section has index 1. Column 0 gives the point -5 at 100, column 1 is empty
        // and ends the list, and the pair 5 at 101 in column 2 is left beyond it. The question to
        // the user counts from one and says "Section # 2".
        QCOMPARE(g->sectionsWithCellsBeyondTheirPoints(), QVector<int>{1});

        m_prompts->files = {FileChoice{true, path("gap.gxml"), saveFileFilter(DocumentKind::Ground)}};
        m_prompts->answers = {QMessageBox::No};
        // No stops the save altogether: no file appears and the document stays modified, so the
        // user can go back and fill the gap.
        QVERIFY(!m_w->save());
        const auto asked = m_prompts->shownOf(Kind::Question);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.startsWith(QStringLiteral("Section # 2: ")));
        QVERIFY(!QFile::exists(path("gap.gxml")));
        QVERIFY(m_w->isGroundDirty());

        m_prompts->files = {FileChoice{true, path("gap.gxml"), saveFileFilter(DocumentKind::Ground)}};
        m_prompts->answers = {QMessageBox::Yes};
        QVERIFY(m_w->save());
        // Yes accepts the loss, so only the point before the gap is in the file.
        QCOMPARE(openSectionFile(path("gap.gxml")).document.sections.at(1).sectionPoints().size(), 1);

        // Filled in, nothing is asked.
        typeInto(g, B + 3, 1, QStringLiteral("0"));
        typeInto(g, B + 4, 1, QStringLiteral("100.5"));
        QVERIFY(g->sectionsWithCellsBeyondTheirPoints().isEmpty());
        QVERIFY(m_w->save());
        // The two questions are those of the earlier saves. With column 1 filled the list runs
        // through to column 2, and the file holds all three points.
        QCOMPARE(m_prompts->shownOf(Kind::Question).size(), 2);
        QCOMPARE(openSectionFile(path("gap.gxml")).document.sections.at(1).sectionPoints().size(), 3);
    }

    // Saving keeps what the tables do not show: the top grid elevations.
    void saveKeepsTopGridElevations()
    {
        m_w->tabs()->setCurrentIndex(0);
        openThroughDialog(path("road.txml"), 1);
        m_prompts->files = {FileChoice{true, path("again.txml"), saveFileFilter(DocumentKind::Typical)}};
        // Save As shows the dialog although the document already has a name, so the queued choice
        // decides where it goes.
        QVERIFY(m_w->saveAs());
        const SectionList saved = openSectionFile(path("again.txml")).document.sections;
        const SectionList original = typicalDocument(8).sections;
        QCOMPARE(saved.size(), original.size());
        for (int k = 0; k < saved.size(); ++k) {
            QCOMPARE(saved[k].sectionName(), original[k].sectionName());
            QCOMPARE(saved[k].paperPos(), original[k].paperPos());
            QCOMPARE(saved[k].sectionPoints().size(), original[k].sectionPoints().size());
            // The table shows three decimals, as many as the points have.
            for (int i = 0; i < saved[k].sectionPoints().size(); ++i)
                VG_FUZZY_COMPARE(saved[k].sectionPoints()[i].elevation, original[k].sectionPoints()[i].elevation, 1e-9);
        }
        QCOMPARE(m_w->typicalFileName(), path("again.txml"));
    }

    void unreadableConfigurationIsLeftAlone()
    {
        // The window from init() goes first, so that the next one is constructed with the folder
        // already in place.
        m_w.reset();
        // A folder under the configuration's name cannot be read by anyone.
        QVERIFY(QDir().mkdir(ConfigFileName));
        m_w = std::make_unique<MainApp>();
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings[0].text.contains(QStringLiteral("left as it is")));
        typeInto(m_w->groundTable(), 0, 0, QStringLiteral("A"));
        m_prompts->answers = {QMessageBox::No};
        QVERIFY(tryClose(m_w.get()));
        // Closing after an answered question normally stores the settings. Here the window must
        // not attempt it: the folder is still there and no second warning has come up.
        QVERIFY(QFileInfo(ConfigFileName).isDir());
        QCOMPARE(m_prompts->shownOf(Kind::Warning).size(), 1);
        // init() uses QFile::remove, which does not remove folders, so the folder has to be
        // cleared away here for the tests that follow.
        QVERIFY(QDir().rmdir(ConfigFileName));
    }

    // Settings that cannot be stored are reported; the window closes all the same.
    void failedConfigurationWriteDoesNotStopTheClose()
    {
        // Returns to the fixture's working folder however the function is left, also when a check
        // fails half-way. Otherwise the later tests would run in a folder that no longer exists.
        struct BackHome
        {
            QString dir;
            ~BackHome() { QDir::setCurrent(dir); }
        } backHome{m_workDir.path()};
        auto gone = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(gone->path()));
        // Built after the change of folder. The configuration has a relative name, so it belongs
        // to the folder that is about to disappear.
        m_w = std::make_unique<MainApp>();
        typeInto(m_w->groundTable(), 0, 0, QStringLiteral("A"));
        // The working folder goes away: nothing can be written there any more.
        QVERIFY(QDir(gone->path()).removeRecursively());
        m_prompts->answers = {QMessageBox::No};
        QVERIFY(tryClose(m_w.get()));
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Configuration file"));
    }

    // Opening a dialog and cancelling it is no edit, also with a project open.
    void dialogsOpenedAndCancelledChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        // Each name serves both as the label of the row and as the command to run, so a failure
        // names the dialog at fault.
        for (const char *name : {"actionEditTitleBlock", "actionPageSetup", "actionSectionSettings",
                                 "actionSectionLayout", "actionSectionViewer", "actionSaveToDXF",
                                 "actionEarthworkVolumes"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void dialogsOpenedAndCancelledChangeNothing()
    {
        QFETCH(QString, command);
        QVERIFY(loadExampleProject());
        // The callback leaves the dialog untouched, so a change found afterwards can come only
        // from opening and closing it.
        QVERIFY(runModalCommand(command, [](QDialog *) {}));
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(!m_w->isTypicalDirty());
        QVERIFY(m_prompts->shown.isEmpty());
    }

    void examplesFolderOpensInTheFileBrowser()
    {
        if (hostSystem() != HostSystem::Other)
            QSKIP("the desktop's file browser serves Linux and the like");
        UrlCatcher catcher;
        // Diverts file URLs to the catcher, so no real file browser starts during the test.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        action("actionExamples")->trigger();
        // Taken back before the checks, since a failing check leaves the function and the catcher
        // is destroyed with it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls[0].toLocalFile(), examplesFolder(resourcesPath()));
        // The build puts the example project beside the program.
        const QString programDir = QStringLiteral(VG_PROGRAM_DIR);
        QVERIFY(QFile::exists(examplesFolder(resourcesPath(HostSystem::Other, QString(), programDir))
                              + QStringLiteral("/road-sections.gxml")));
    }

    // The resources are looked for in share/vantrelograph beside the bin folder. Without that
    // folder the program's own folder is used. The two calls differ only in whether the folder
    // exists, and a temporary prefix keeps the result independent of what is installed on the
    // machine.
    void installedResourceFolder()
    {
        QTemporaryDir prefix;
        QVERIFY(QDir().mkpath(prefix.filePath("bin")));
        QCOMPARE(resourcesPath(HostSystem::Other, QString(), prefix.filePath("bin")), prefix.filePath("bin"));
        QVERIFY(QDir().mkpath(prefix.filePath("share/vantrelograph")));
        QCOMPARE(resourcesPath(HostSystem::Other, QString(), prefix.filePath("bin")),
                 prefix.filePath("share/vantrelograph"));
    }
};

// Creates the QApplication that the widgets need and runs the class. The .moc file has to be
// included after it because the Q_OBJECT classes are defined in this source file and not in a
// header.
QTEST_MAIN(TestDocumentLifecycle)
#include "tst_documentlifecycle.moc"
