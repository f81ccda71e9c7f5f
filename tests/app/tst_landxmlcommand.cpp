// SPDX-License-Identifier: GPL-3.0-or-later
// LandXML through the main window: Open and "Import LandXML..." with the
// dialog of alignments and surfaces, what the tables and documents hold
// afterwards, and "Save To LandXML..." with its refusals and failures.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "document/landxmlfiles.h"
#include "import/landxmlimportdialog.h"
#include "table/inputtable.h"
#include "volumes/earthworkvolumesdialog.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// The name is appended to one fixed folder of test data, so callers give the bare file name; its
// bytes are taken as Latin-1.
QString fixture(const char *name)
{
    return vgtest::sourcePath(QStringLiteral("tests/landxml/data/") + QLatin1String(name));
}

// Asks the table for as many sections as it says it holds, so comparing the result with an
// expected list checks the number of sections as well as their names.
QStringList tableNames(const InputTableWidget *t)
{
    QStringList names;
    for (const CrossSection &s : t->getAllSections(t->numSections()))
        names << s.sectionName();
    return names;
}

// Copies the texts in row order, so an entry's index is its row. Copies are needed because the
// tests compare them after the dialog and its items are gone.
QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each test queues its answers in m_prompts, triggers a command, and then looks at what was shown
// and what the window holds. The queue has to be filled first, because the command runs to its end
// within trigger(). Qt Test calls init and cleanup around every data row, so each row starts from
// a new window, while the temporary folder is shared by the whole run. QObject stands first among
// the bases because moc requires it.
class TestLandXmlCommand : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    // A file written by one test is still there for the next, so a test that expects a file to be
    // absent needs a name that no other test writes. The folder is deleted with this object.
    QTemporaryDir m_files;
    QString path(const QString &name) const { return m_files.filePath(name); }

    /// Triggers the action; act works in the LandXML dialog while it is
    /// shown (it lives only as long as the command). True when it came up.
    bool runLandXmlDialog(const QString &actionName, const std::function<void(LandXmlImportDialog *)> &act)
    {
        // Stays false when the command brings up no dialog or one of another class. Callers must
        // check the result, or the comparisons inside act could be skipped without a failure.
        bool seen = false;
        runModalCommand(actionName, [&](QDialog *d) {
            if (auto *dialog = qobject_cast<LandXmlImportDialog *>(d)) {
                seen = true;
                act(dialog);
            }
        });
        return seen;
    }

    /// Opens file through the open dialog with the filter given.
    bool openThrough(const QString &file, const QString &filter, const std::function<void(LandXmlImportDialog *)> &act)
    {
        // Has to be queued before the action is triggered, since the file prompt is answered while
        // the command runs.
        m_prompts->files = {FileChoice{true, file, filter}};
        return runLandXmlDialog(QStringLiteral("actionOpen"), act);
    }

    // Clicks the real button instead of closing the dialog from code, so the button's own wiring
    // is exercised too. The object name must match, or findChild gives null.
    static void accept(LandXmlImportDialog *d) { d->findChild<QPushButton *>(QStringLiteral("importButton"))->click(); }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, so none of them runs without
        // its fixture or its folder.
        QVERIFY(setUpTestCase());
        QVERIFY(m_files.isValid());
    }

    void init()
    {
        // The list is emptied before the window is built, so that the window does not start with
        // files remembered from an earlier test.
        forgetRecentFiles();
        openWindow();
    }

    // Qt Test calls this after a failed test as well, so its window does not stay open into the
    // next one.
    void cleanup() { closeWindow(); }

    // The dialog lists every alignment with its count of cross sections and
    // the chosen one's surfaces with theirs; the defaults follow the target.
    void dialogListsAlignmentsAndSurfaces()
    {
        QStringList alignments, surfaces, rampSurfaces;
        QString rampGround, rampTypical;
        // Starts as the opposite of what is expected, so the check below cannot pass unless the
        // callback has read the item's flags.
        bool serviceLaneSelectable = true;
        QVERIFY(openThrough(fixture("two-alignments.xml"), landXmlFileFilter(), [&](LandXmlImportDialog *d) {
            auto *alignmentList = d->findChild<QListWidget *>(QStringLiteral("alignmentList"));
            auto *surfaceList = d->findChild<QListWidget *>(QStringLiteral("surfaceList"));
            alignments = listTexts(alignmentList);
            serviceLaneSelectable = alignmentList->item(0)->flags() & Qt::ItemIsSelectable;
            surfaces = listTexts(surfaceList);
            // Row 0, the Service Lane, has no cross sections and cannot be selected, so the dialog
            // starts on row 1, the Main Road. A failing QCOMPARE in here leaves only the lambda,
            // but the test is still marked as failed.
            QCOMPARE(d->alignmentIndex(), 1);
            // The target is the ground table, so the existing ground is preselected although it is
            // in only 2 of the 3 cross sections.
            QCOMPARE(d->surfaceIndex(), 0);
            // Choosing another alignment refills the surface list at once, which is why the Main
            // Road's surfaces were copied before this step.
            d->setAlignmentIndex(2);
            rampSurfaces = listTexts(surfaceList);
            rampGround = surfaceList->currentItem()->text();
            // Changing the target alone moves the selection in the same list, here from row 0, Top
            // of Ground, to row 1, Ramp Design.
            d->setTarget(DocumentKind::Typical);
            rampTypical = surfaceList->currentItem()->text();
            d->reject();
        }));
        QCOMPARE(alignments, (QStringList{"Service Lane - 0 cross sections", "Main Road - 3 cross sections",
                                          "Ramp B - 2 cross sections"}));
        QVERIFY(!serviceLaneSelectable);
        QCOMPARE(surfaces, (QStringList{"Existing Ground - in 2 of 3 cross sections",
                                        "Finished Grade (DesignCrossSectSurf) - in 3 of 3 cross sections"}));
        QCOMPARE(rampSurfaces, (QStringList{"Top of Ground - in 2 of 2 cross sections",
                                            "Ramp Design (DesignCrossSectSurf) - in 2 of 2 cross sections"}));
        QCOMPARE(rampGround, rampSurfaces[0]);
        QCOMPARE(rampTypical, rampSurfaces[1]);
        // Cancelled: nothing changed, nothing asked.
        QCOMPARE(m_w->groundCount(), NumDefaultSection);
        // The size is tested first so that shown[0] is read only when there is an entry.
        QVERIFY(m_prompts->shown.size() == 1 && m_prompts->shown[0].kind == Kind::OpenFile);
    }

    // Open on the ground tab fills the ground table from the chosen alignment;
    // the document has no file name, so Save asks where.
    void openFillsTheCurrentTable_data()
    {
        QTest::addColumn<int>("tab"); // 0 typical, 1 ground
        QTest::addColumn<QString>("filter"); // empty: "All fils"
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QStringList>("names");
        // Alignment 2 is Ramp B, whose preselected ground surface is in both of its cross
        // sections, so both names arrive.
        QTest::newRow("ground, LandXML filter") << 1 << "landxml" << 2 << QStringList{"Ramp 0+000", "Ramp 0+020.5"};
        // With the typical table as target the preselected surface is the finished grade, which is
        // in 3 of 3 cross sections, so all three names arrive. The existing ground would have
        // given two.
        QTest::newRow("typical, all files") << 0 << "" << 1 << QStringList{"1+000", "STA 1+025", "1+050"};
    }
    void openFillsTheCurrentTable()
    {
        QFETCH(int, tab);
        QFETCH(QString, filter);
        QFETCH(int, alignment);
        QFETCH(QStringList, names);
        // The tab is chosen before the command, because the dialog takes its first target from the
        // current tab.
        m_w->tabs()->setCurrentIndex(tab);
        const DocumentKind kind = tab == 1 ? DocumentKind::Ground : DocumentKind::Typical;
        // Relies on the last filter of the list being the one for all files. With it the filter
        // does not tell that the file is LandXML, and the command has to find that out itself.
        const QString picked = filter.isEmpty() ? openFileFilters(kind).last() : landXmlFileFilter();
        QVERIFY(openThrough(fixture("two-alignments.xml"), picked, [&](LandXmlImportDialog *d) {
            QCOMPARE(d->target(), kind);
            d->setAlignmentIndex(alignment);
            accept(d);
        }));
        QCOMPARE(tableNames(m_w->table(kind)), names);
        // The count follows the file, 2 or 3 here, and does not stay at the default number of
        // sections.
        QCOMPARE(m_w->sectionCount(kind), names.size());
        QVERIFY(m_w->fileName(kind).isEmpty());
        QVERIFY(m_w->isDirty(kind));
        QVERIFY(!m_w->windowTitle().contains(QStringLiteral(" : ")));
        // The other document is untouched.
        const DocumentKind other = kind == DocumentKind::Ground ? DocumentKind::Typical : DocumentKind::Ground;
        QCOMPARE(m_w->sectionCount(other), NumDefaultSection);
        QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
    }

    // A LandXML file named on the command line (or by the desktop) comes to
    // the same dialog; other files still go to their readers.
    void commandLineFile()
    {
        bool seen = false;
        QTimer timer;
        timer.setSingleShot(true);
        // The call below blocks while the dialog is open, so whatever answers the dialog has to be
        // in place beforehand. runLandXmlDialog cannot serve here, since it starts from an action.
        connect(&timer, &QTimer::timeout, this, [&] {
            if (auto *d = qobject_cast<LandXmlImportDialog *>(QApplication::activeModalWidget())) {
                seen = true;
                accept(d);
            }
        });
        // A timer of 0 ms fires once an event loop runs, which is the dialog's own loop. If some
        // other widget is modal then, it gets no answer and seen stays false.
        timer.start(0);
        QVERIFY(m_w->openFileFromCommandLine(fixture("namespaced.xml")));
        QVERIFY(seen);
        QCOMPARE(tableNames(m_w->groundTable()), (QStringList{"0+012.5", "0+050 end"}));
        QVERIFY(m_w->groundFileName().isEmpty());
    }

    // What the reading left out is told.
    void notesAreShown()
    {
        // Accepts the defaults, the Main Road with its existing ground. That surface is missing
        // from one of the three cross sections, which gives the reading something to leave out.
        QVERIFY(openThrough(fixture("two-alignments.xml"), landXmlFileFilter(), [](LandXmlImportDialog *d) { accept(d); }));
        const auto reports = m_prompts->shownOf(Kind::Report);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].text.contains("has no surface \"Existing Ground\" and is left out: 1+050 (line 50)"),
                 qPrintable(reports[0].text));
        // The section left out is dropped altogether and does not come in as an empty one: of
        // three names two remain.
        QCOMPARE(tableNames(m_w->groundTable()), (QStringList{"1+000", "STA 1+025"}));
    }

    // Import asks before replacing, and its target may be the other table.
    void importToTheOtherTable_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("replace") << true;
        QTest::newRow("keep") << false;
    }
    void importToTheOtherTable()
    {
        QFETCH(bool, yes);
        m_prompts->files = {FileChoice{true, fixture("crosssectpnt.xml"), landXmlFileFilter()}};
        // Only the first row queues an answer. In the other the question is left without a Yes,
        // and the table must stay as it was.
        if (yes)
            m_prompts->answers = {QMessageBox::Yes};
        QVERIFY(runLandXmlDialog(QStringLiteral("actionImportLandXml"), [](LandXmlImportDialog *d) {
            QCOMPARE(d->target(), DocumentKind::Ground); // the current tab
            d->setTarget(DocumentKind::Typical);
            accept(d);
        }));
        const auto questions = m_prompts->shownOf(Kind::Question);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].text, QStringLiteral("Clear and replace cross section?"));
        // Holds for both rows: the command started on the ground tab, but the target was changed
        // in the dialog, so the ground table is not touched.
        QCOMPARE(m_w->groundCount(), NumDefaultSection);
        if (!yes) {
            QCOMPARE(m_w->typicalCount(), NumDefaultSection);
            return;
        }
        // After the import the window shows the table that was filled, not the one it started
        // from.
        QCOMPARE(m_w->currentKind(), DocumentKind::Typical);
        const SectionList typical = m_w->typicalTable()->getAllSections(2);
        QCOMPARE(typical.size(), 2);
        QCOMPARE(typical[0].sectionPoints().size(), 4);
        // Looks at one value inside a section, since names and counts alone would not show that
        // the points were read properly.
        QCOMPARE(typical[0].sectionPoints()[1].elevation, 17.0);
    }

    // Unsaved edits of the document that would be replaced are offered to be saved first.
    void unsavedEditsAreAsked()
    {
        m_w->groundTable()->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("0+000 edited"));
        QVERIFY(m_w->isGroundDirty());
        m_prompts->answers = {QMessageBox::Cancel};
        // The dialog must come up even though the queued answer is Cancel, so the question about
        // saving follows the dialog, where the target is settled. Accepting it does not yet
        // replace anything.
        QVERIFY(openThrough(fixture("two-alignments.xml"), landXmlFileFilter(), [](LandXmlImportDialog *d) { accept(d); }));
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        QCOMPARE(tableNames(m_w->groundTable()).first(), QStringLiteral("0+000 edited"));
    }

    // A file that cannot be used is refused before the dialog, naming it.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("odd count")
            << QByteArray("<LandXML>\n<Alignments><Alignment name=\"A\"><CrossSects><CrossSect sta=\"0\">\n"
                          "<CrossSectSurf name=\"EG\"><PntList2D>1 2 3</PntList2D></CrossSectSurf>"
                          "</CrossSect></CrossSects></Alignment></Alignments></LandXML>")
            << "line 3: PntList2D: holds 3 numbers";
        // Well-formed XML with another root element, so the refusal comes from the root and not
        // from a parse error.
        QTest::newRow("not LandXML") << QByteArray("<root version=\"1.0\"/>") << "not a LandXML file";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = path("bad.xml");
        QVERIFY(vgtest::writeFile(file, bytes));
        m_prompts->files = {FileChoice{true, file, landXmlFileFilter()}};
        // Triggered directly, without runLandXmlDialog, because no dialog is expected.
        action(QStringLiteral("actionOpen"))->trigger();
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Error"));
        QVERIFY2(warnings[0].text.startsWith("File name \"" + file + "\"") && warnings[0].text.contains(message),
                 qPrintable(warnings[0].text));
        QCOMPARE(m_w->groundCount(), NumDefaultSection);
        QVERIFY(!m_w->findChild<LandXmlImportDialog *>());
    }

    // "Save To LandXML..." writes what the tables hold, with the volumes'
    // method, and the file reads back as the same sections.
    void saveToLandXml()
    {
        QVERIFY(loadExampleProject());
        // The method is set before saving because the export takes it from the options kept by the
        // window. They have to outlive this dialog, which is closed again before the save.
        QVERIFY(runDialogCommand<EarthworkVolumesDialog>(QStringLiteral("actionEarthworkVolumes"),
                                                         [](EarthworkVolumesDialog *d) {
                                                             EarthworkOptions o;
                                                             o.method = VolumeMethod::Prismoidal;
                                                             d->setOptions(o);
                                                         }));
        // The name is given without an ending; the command adds .xml, so the file to look for is
        // road.xml.
        m_prompts->files = {FileChoice{true, path("road"), landXmlFileFilter()}};
        action(QStringLiteral("actionSaveToLandXml"))->trigger();
        const QString written = path("road.xml");
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info[0].title, QStringLiteral("Save To LandXML"));
        QCOMPARE(info[0].text, QStringLiteral("Save to LandXML file to file %1 successfully (10 cross sections).\n"
                                              "Volumes: Prismoidal.")
                                   .arg(written));
        QVERIFY(vgtest::readFile(written).contains("calcMethod=\"Prismoidal\""));
        // One file holds both documents, so it is read twice and the kind decides which of the two
        // comes back.
        const OpenedLandXmlFile ground = openLandXmlFile(written, DocumentKind::Ground);
        const OpenedLandXmlFile typical = openLandXmlFile(written, DocumentKind::Typical);
        // The full round trip: the sections read from the LandXML file must equal those of the
        // example's own ground file.
        QCOMPARE(ground.document.sections, openSectionFile(vgtest::exampleFile("gxml")).document.sections);
        QCOMPARE(typical.document.sections.size(), 10);
        // Saving a copy changes neither document.
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
    }

    void saveToLandXmlRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The number in the message counts sections from 1. The row renames the second block of
        // the table, so it reads 2 "Culvert".
        QTest::newRow("no station") << "named.xml" << true << "Save To LandXML"
                                    << "The sections cannot be written to LandXML:\nNo station can be read from these "
                                       "section names: 2 \"Culvert\"";
        // The folder "missing" is never created, so opening the file for writing fails. The
        // expected text stops before the path because only the beginning is compared.
        QTest::newRow("no folder") << "missing/road.xml" << false << "I/O Error" << "Cannot write to file ";
    }
    void saveToLandXmlRefusals()
    {
        QFETCH(QString, file);
        QFETCH(bool, rename);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(loadExampleProject());
        // Section k, counted from 0, has its name at k * BlockRows + NameRow, so one BlockRows
        // leads to the second section.
        if (rename)
            m_w->groundTable()->setCellText(InputTableWidget::BlockRows + InputTableWidget::NameRow, 0, "Culvert");
        m_prompts->files = {FileChoice{true, path(file), landXmlFileFilter()}};
        action(QStringLiteral("actionSaveToLandXml"))->trigger();
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, title);
        QVERIFY2(warnings[0].text.startsWith(text), qPrintable(warnings[0].text));
        QVERIFY(m_prompts->shownOf(Kind::Information).isEmpty());
        // Neither a refusal nor a failed write may leave a file behind, not even an empty one.
        QVERIFY(!QFile::exists(path(file)));
    }

    // The sections' own files are never written over, whichever is named.
    void sectionFilesAreNotWrittenOver_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the ground file") << "road.gxml";
        QTest::newRow("the typical file") << "road.txml";
    }
    void sectionFilesAreNotWrittenOver()
    {
        QFETCH(QString, target);
        for (const char *ending : {"gxml", "txml"}) {
            const QString copy = path(QStringLiteral("road.%1").arg(QLatin1String(ending)));
            // The second data row finds the copies of the first, and QFile::copy does not
            // overwrite, so they are removed beforehand.
            QFile::remove(copy);
            QVERIFY(QFile::copy(vgtest::exampleFile(ending), copy));
            // Both files are loaded whichever is the target, so the window knows two section files
            // and has to compare the chosen name with each of them.
            QVERIFY(m_w->loadFile(copy, ReaderChoice::ByExtension));
        }
        // Read before the command, so that the comparison at the end shows the file unchanged to
        // the byte.
        const QByteArray before = vgtest::readFile(path(target));
        m_prompts->files = {FileChoice{true, path(target), landXmlFileFilter()}};
        action(QStringLiteral("actionSaveToLandXml"))->trigger();
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Save To LandXML"));
        QCOMPARE(warnings[0].text, QStringLiteral("Cannot write to file %1:\nit is a section file of this drawing; "
                                                  "choose another file.")
                                       .arg(path(target)));
        QVERIFY(m_prompts->shownOf(Kind::Information).isEmpty());
        QCOMPARE(vgtest::readFile(path(target)), before);
    }

    // An ending the dialog did not add names a file that is not replaced unasked.
    void existingFileIsAskedAbout()
    {
        QVERIFY(loadExampleProject());
        QVERIFY(vgtest::writeFile(path("keep.xml"), "mine"));
        // The prompt returns "keep" and the command makes it keep.xml, a name the file prompt has
        // not seen. The command therefore has to ask for itself, and with no Yes queued the old
        // content must remain.
        m_prompts->files = {FileChoice{true, path("keep"), landXmlFileFilter()}};
        action(QStringLiteral("actionSaveToLandXml"))->trigger();
        QCOMPARE(m_prompts->shownOf(Kind::Question).size(), 1);
        QCOMPARE(vgtest::readFile(path("keep.xml")), QByteArray("mine"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestLandXmlCommand)
#include "tst_landxmlcommand.moc"
