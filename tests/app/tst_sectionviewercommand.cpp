// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Viewer..." in the main window: the viewer shows the sheet of what
// the tables hold now, is the same dialog at every opening and changes no
// document; a sheet that cannot be drawn is refused with a message.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/openendfixture.h"
#include "dialogs/sectionsettings.h"
#include "drawing/areatotals.h"
#include "common/testutil.h"
#include "sheet/sheetfixture.h"
#include "table/inputtable.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionviewer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>

using namespace vg;
using vgtest::exampleFile;
using vgtest::ScriptedPrompts;

// The viewer is opened from its menu action on a window whose tables were filled from the example
// project or from files a test writes. While it is shown, look copies out what the test needs;
// runCommand then closes it, and the comparisons follow. The sheet comes from the tables at each
// opening, so table edits and changed settings have to show up without a save. Messages are caught
// by m_prompts, where a refusal is looked for.
class TestSectionViewerCommand : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    /// Runs the command; look() sees the viewer while it is shown, then it is closed.
    SectionViewerDialog *runCommand(const std::function<void(SectionViewerDialog *)> &look)
    {
        // The result tells whether a viewer was shown, and which one. The tests here compare it or
        // check it for null and do not call it after closing.
        return runDialogCommand<SectionViewerDialog>(QStringLiteral("actionSectionViewer"),
                                                     [&look](SectionViewerDialog *d) {
                                                         // A check that fails inside look returns from look
                                                         // alone, so the viewer is still closed.
                                                         look(d);
                                                         d->close();
                                                     });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }

    // The example is loaded before each test, so tests that need other documents load them over
    // it.
    void init()
    {
        openWindow();
        QVERIFY(loadExampleProject());
    }

    void cleanup() { closeWindow(); }

    void showsTheSheetOfTheTables()
    {
        const SheetData expected = vgtest::exampleSheet();
        // With a single section the comparison of the scene count would prove little, so the
        // example must have more.
        QVERIFY(expected.numgsections() > 1);
        // The count starts at -1, which no viewer can report, so a look that did not run cannot
        // pass by accident.
        int scenes = -1, items = 0;
        QString name;
        GroundTypicalIntersections gtints;
        QVERIFY(runCommand([&](SectionViewerDialog *d) {
            scenes = d->sceneCount();
            name = d->nameField()->text();
            gtints = d->sheet().gtints;
            items = d->sceneAt(0)->items().size();
        }));
        QCOMPARE(scenes, expected.numgsections());
        QCOMPARE(name, expected.gsections.first().sectionName());
        // The sizes are compared first. A failure ends the test here, which keeps the index in the
        // loop within both lists.
        QCOMPARE(gtints.size(), expected.gtints.size());
        for (int i = 0; i < gtints.size(); ++i) {
            QCOMPARE(gtints[i].pointints, expected.gtints[i].pointints);
            QCOMPARE(gtints[i].polygonareas.areas, expected.gtints[i].polygonareas.areas);
        }
        QVERIFY(items > 0);
        QVERIFY(m_prompts->shown.isEmpty());
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
    }

    // An edit not yet saved counts: the viewer draws the table, not the file.
    void takesUnsavedEdits()
    {
        // NameRow without a block offset belongs to section 0, the section the viewer shows first.
        m_w->groundTable()->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("Culvert"));
        QString name;
        QVERIFY(runCommand([&](SectionViewerDialog *d) { name = d->nameField()->text(); }));
        QCOMPARE(name, QStringLiteral("Culvert"));
    }

    void sameViewerAtEveryOpening()
    {
        // The first run leaves the viewer on another section, so the second one has to go back to
        // section 0 by itself.
        SectionViewerDialog *first = runCommand([](SectionViewerDialog *d) { d->nextSection(); });
        int secno = -1;
        SectionViewerDialog *second = runCommand([&](SectionViewerDialog *d) { secno = d->secno(); });
        // Two null pointers would compare equal, so the first is checked before the comparison.
        QVERIFY(first);
        QCOMPARE(second, first);
        QCOMPARE(secno, 0);
    }

    void sheetThatCannotBeDrawnIsRefused()
    {
        QByteArray xml = vgtest::readFile(exampleFile("gxml"));
        // replace() changes nothing when the text is not found. The check makes sure that the file
        // written really has a scale of zero.
        QVERIFY(xml.contains("<HorizontalScale>200.0</HorizontalScale>"));
        xml.replace("<HorizontalScale>200.0</HorizontalScale>", "<HorizontalScale>0.0</HorizontalScale>");
        const QString path = QDir(m_workDir.path()).filePath(QStringLiteral("flat.gxml"));
        QVERIFY(vgtest::writeFile(path, xml));
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByExtension));
        // Messages shown while loading are dropped, so the count below covers the command alone.
        m_prompts->shown.clear();

        bool opened = false;
        // No dialog is expected, so the result is not checked; opened stays false unless look is
        // called.
        runCommand([&](SectionViewerDialog *) { opened = true; });
        QVERIFY(!opened);
        const auto warnings = m_prompts->shownOf(ScriptedPrompts::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Section Viewer"));
        QVERIFY2(warnings[0].text.contains(QStringLiteral("horizontal scale")), qPrintable(warnings[0].text));
    }

    // The status line names what is doubtful about the section shown; the
    // option of Section settings closes the open end, and the file keeps it.
    void statusLineNamesTheOpenEndUntilItIsClosed()
    {
        const QString g = m_workDir.filePath(QStringLiteral("open.gxml"));
        const QString t = m_workDir.filePath(QStringLiteral("open.txml"));
        SectionDocument typical = vgtest::openEndTypical();
        // The new name no longer matches the station of the ground section at the same index,
        // which brings up the third notice.
        typical.sections[2].setSectionName(QStringLiteral("0+075"));
        QVERIFY(saveSectionDocument(g, vgtest::openEndGround()).ok());
        QVERIFY(saveSectionDocument(t, typical).ok());
        QVERIFY(m_w->loadFile(g, ReaderChoice::ByContent));
        QVERIFY(m_w->loadFile(t, ReaderChoice::ByContent));

        QStringList notices;
        // The same lambda runs before and after the option is changed. Clearing the list first
        // keeps the notices of the two runs apart.
        auto look = [&notices](SectionViewerDialog *d) {
            notices.clear();
            for (int k = 0; k < d->sceneCount(); ++k) {
                // The viewer opens on section 0, so it moves on before each later section: three
                // scenes take two steps.
                if (k > 0)
                    d->nextSection();
                notices << d->pairNotice()->text();
            }
        };
        QVERIFY(runCommand(look));
        QCOMPARE(notices,
                 (QStringList{QString(),
                              QStringLiteral("The design meets the ground once, so the area at its open end is not counted"),
                              QStringLiteral("Paired by position with typical section \"0+075\", which names another "
                                             "station")}));

        QVERIFY(runDialogCommand<SectionSettingsDialog>(QStringLiteral("actionSectionSettings"),
                                                        [](SectionSettingsDialog *d) {
                                                            QVERIFY(!d->closeOpenEndsCheckBox()->isChecked());
                                                            d->closeOpenEndsCheckBox()->setChecked(true);
                                                            d->accept();
                                                        }));
        QVERIFY(runCommand(look));
        QCOMPARE(notices.at(1), QString());
        const SheetData sheet = m_w->gatherSheet();
        // It is not enough that the notice goes away: the area at the open end must be counted,
        // giving a fill of 13.25 for pair 1.
        VG_NEAR(cutFillTotals(sheet.gtints.at(1).polygonareas, 0).fill, 13.25, 1e-9);

        // The typical file was loaded last, while the option belongs to the ground document. Tab 1
        // makes the ground document the one that save() writes.
        m_w->tabs()->setCurrentIndex(1);
        QVERIFY(m_w->save());
        QCOMPARE(openSectionFile(g).document.sectopts.CloseOpenEnds, FlagYes);
        // The raw text is checked as well, because a reader and a writer that agree on a wrong
        // spelling would pass the check above.
        QVERIFY(vgtest::readFile(g).contains("<CloseOpenEnds>True</CloseOpenEnds>"));
    }
};

QTEST_MAIN(TestSectionViewerCommand)
#include "tst_sectionviewercommand.moc"
