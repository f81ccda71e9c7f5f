// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Layout..." in the main window: what the dialog is given, what the
// ground document takes back, and the places reaching both tables.
#include "common/gldriver.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "common/userinput.h"
#include "document/sectiondocument.h"
#include "layout/pagelayout.h"
#include "table/inputtable.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace vg;
using vgtest::exampleFile;
using vgtest::pick;

namespace {

/// The paper x and y texts of a section in a table.
QStringList paperTexts(const InputTableWidget *t, int section)
{
    // A section takes BlockRows rows of the table and its paper position sits in column 0, so
    // section 5 starts at row 5 * BlockRows. Section numbers count from 0.
    const int row = section * InputTableWidget::BlockRows;
    return {t->cellText(row + InputTableWidget::PaperXRow, 0), t->cellText(row + InputTableWidget::PaperYRow, 0)};
}

} // namespace

// The layout command is run from its menu action on a real main window, with questions and file
// choices answered by m_prompts. A test records table texts, dirty flags or the undo count, lets
// runLayout act in the open dialog and close it, then compares. QtTest calls init and cleanup
// around each test function and each data row, so a row works on the window opened for it. Answers
// have to be set before the step that asks.
class TestSectionLayoutCommand : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    /// Runs "Section Layout..." from its menu entry: while the dialog is open,
    /// act runs on it; then the dialog closes with OK or Cancel.
    void runLayout(const std::function<void(PageLayoutDialog *)> &act, bool accept)
    {
        // The call blocks the helper until the dialog has been dealt with, so a test can check the
        // results right after runLayout returns.
        const bool ran = runDialogCommand<PageLayoutDialog>(QStringLiteral("actionSectionLayout"),
                                                            [&](PageLayoutDialog *d) {
                                                                // A QCOMPARE that fails in act, or an early return
                                                                // there, leaves act alone. The dialog is still
                                                                // closed below.
                                                                act(d);
                                                                if (accept)
                                                                    d->accept();
                                                                else
                                                                    d->reject();
                                                            });
        // A failing QVERIFY returns from this helper, not from the test that called it. The test
        // goes on with its own checks but is reported as failed.
        QVERIFY(ran);
    }

    static QComboBox *combo(PageLayoutDialog *d, const char *name)
    {
        // findChild matches the object name, so name has to equal the name the dialog gave the
        // combo box. With no match the result is null.
        return d->findChild<QComboBox *>(QLatin1String(name));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }
    void cleanupTestCase() { vgtest::keepOpenGLDriverLoaded(); }

    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void handsTheExampleOverAndMarksNothing()
    {
        const QString ground = exampleFile("gxml");
        QVERIFY(loadExampleProject());
        // Loading must leave both documents clean, or the same check after the dialog would say
        // nothing about the command.
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
        const QStringList before = paperTexts(m_w->groundTable(), 0);

        runLayout(
            [&](PageLayoutDialog *d) {
                QCOMPARE(d->gfilename(), ground);
                QCOMPARE(d->numsections(), m_w->groundCount());
                QCOMPARE(d->papersize(), QSizeF(m_w->paperSize().Width, m_w->paperSize().Height));
                QCOMPARE(d->sectopts().NumSectionRows, 4);
                QCOMPARE(d->sectopts().HozScale, 200.0);
                QCOMPARE(d->projinfo().ProjectName, m_w->projectInfo().ProjectName);
                QVERIFY(!d->mapdict().isEmpty());
                // Ten ground sections in four rows need three columns, as 4 x 2 = 8 cells are too
                // few and 4 x 3 = 12 are enough.
                QCOMPARE(d->lastLayout().rows, 4);
                QCOMPARE(d->lastLayout().cols, 3);
                // The painter has to hold one entity for every section line the layout worked out.
                QCOMPARE(d->pagePainter().seclineents().size(), d->lastLayout().sectionlines.size());
            },
            false);
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
        QCOMPARE(paperTexts(m_w->groundTable(), 0), before);
    }

    // Entry 0 of the rows box stands for one row. The same pick is made twice, first cancelled and
    // then accepted, so the two results differ by the closing button alone.
    void picksReachTheSavedFileOnlyAfterOk()
    {
        const int rowsBefore = m_w->sectionOptions().NumSectionRows;
        runLayout([](PageLayoutDialog *d) { pick(combo(d, "rowsCombo"), 0); }, false);
        // Cancelled: the options and the document are as they were.
        QCOMPARE(m_w->sectionOptions().NumSectionRows, rowsBefore);
        // gatherGround builds the document from the window, so the options held by the window and
        // those put into a document are both checked.
        QCOMPARE(m_w->gatherGround().sectopts.NumSectionRows, rowsBefore);
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(!m_w->isTypicalDirty());

        runLayout([](PageLayoutDialog *d) {
            // The second opening must show the row count handed over now, not the pick that was
            // cancelled before.
            QCOMPARE(combo(d, "rowsCombo")->currentText(), QString::number(d->sectopts().NumSectionRows));
            pick(combo(d, "rowsCombo"), 0);
        },
                  true);
        QCOMPARE(m_w->sectionOptions().NumSectionRows, 1);
        QVERIFY(m_w->isGroundDirty());
        const QString path = m_workDir.filePath(QStringLiteral("road.gxml"));
        // saveAs takes its file name from this scripted choice, so it has to be set before the
        // call.
        m_prompts->files = {FileChoice{true, path, saveFileFilter(DocumentKind::Ground)}};
        QVERIFY(m_w->saveAs());
        // Reading the file back shows that the row count was written to disk and not merely kept
        // in the window.
        const OpenedSectionFile reopened = openSectionFile(path);
        QVERIFY(reopened.ok());
        QCOMPARE(reopened.document.sectopts.NumSectionRows, 1);
    }

    // The first word of how selects the button or the action, the last word the answer to the
    // question. The column copied says whether the tables are expected to change.
    void placesReachBothTables_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("copied");
        QTest::newRow("Apply, OK") << "apply ok" << true;
        QTest::newRow("Apply, Cancel") << "apply cancel" << false;
        QTest::newRow("copy action, OK") << "copy ok" << true;
        QTest::newRow("copy action, Cancel") << "copy cancel" << false;
    }
    void placesReachBothTables()
    {
        QFETCH(QString, how);
        QFETCH(bool, copied);
        const QStringList groundBefore = paperTexts(m_w->groundTable(), 0);
        const QStringList typicalBefore = paperTexts(m_w->typicalTable(), 0);
        const QStringList lastBefore = paperTexts(m_w->groundTable(), 5);
        // Taken before the command, so that the steps it adds can be counted afterwards.
        const int steps = m_w->undoStack()->count();
        // The dialog itself closes with OK in all four rows. A refused copy must therefore stay
        // refused even though the layout is accepted.
        runLayout(
            [&](PageLayoutDialog *d) {
                // The question comes up during the trigger or the click below, so its answer is
                // set first. The blank in " ok" makes the match fall on the last word.
                m_prompts->answers = {how.endsWith(QLatin1String(" ok")) ? QMessageBox::Ok : QMessageBox::Cancel};
                if (how.startsWith(QLatin1String("copy"))) {
                    d->findChild<QAction *>(QStringLiteral("copyAct"))->trigger();
                    return;
                }
                // Back and forth to the same grid, so that Apply is offered.
                pick(combo(d, "rowsCombo"), 0);
                // Entry 1 is two rows, since the entries start at one row.
                pick(combo(d, "rowsCombo"), 1);
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("applyButton")), Qt::LeftButton);
            },
            true);
        // Either way the same question, before anything is written.
        QCOMPARE(m_prompts->shownOf(vgtest::ScriptedPrompts::Kind::Message).size(), 1);
        QCOMPARE(m_prompts->shownOf(vgtest::ScriptedPrompts::Kind::Message)[0].title, QStringLiteral("Copy coordinates"));
        // Both routes work on the same grid, so Apply and the copy action must give the same
        // places.
        const QStringList expected{QStringLiteral("14.32"), QStringLiteral("44.35")};
        QCOMPARE(paperTexts(m_w->groundTable(), 0), copied ? expected : groundBefore);
        QCOMPARE(paperTexts(m_w->typicalTable(), 0), copied ? expected : typicalBefore);
        const QStringList lastPlace{QStringLiteral("68.78"), QStringLiteral("17.85")};
        QCOMPARE(paperTexts(m_w->groundTable(), 5), copied ? lastPlace : lastBefore);
        QCOMPARE(m_w->isTypicalDirty(), copied);
        // The gathered document is checked as a number too, since the table holds just the text.
        QCOMPARE(m_w->gatherGround().sections[0].paperPos().x, copied ? 14.32 : 0.0);

        // The copying is one undo step, and its undo gives both tables their
        // places back.
        QCOMPARE(m_w->undoStack()->count(), steps + (copied ? 1 : 0));
        // With no copy there is no new step, so the undo and redo checks below apply to the copied
        // rows alone.
        if (!copied)
            return;
        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo : Copy coordinates"));
        action("actionUndo")->trigger();
        QCOMPARE(paperTexts(m_w->groundTable(), 0), groundBefore);
        QCOMPARE(paperTexts(m_w->typicalTable(), 0), typicalBefore);
        QCOMPARE(paperTexts(m_w->groundTable(), 5), lastBefore);
        action("actionRedo")->trigger();
        QCOMPARE(paperTexts(m_w->typicalTable(), 0), expected);
    }

    // A typical file with more sections than the ground file: the places go
    // to the typical sections that have a ground section, and the others keep
    // the positions they had, in the table and in the saved file.
    void typicalSectionsWithoutAGroundSectionKeepTheirPositions_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Apply, OK") << "apply";
        QTest::newRow("copy action") << "copy";
    }
    void typicalSectionsWithoutAGroundSectionKeepTheirPositions()
    {
        QFETCH(QString, how);
        QVERIFY(m_w->loadFile(exampleFile("gxml"), ReaderChoice::ByExtension));
        OpenedSectionFile typical = openSectionFile(exampleFile("txml"));
        QVERIFY(typical.ok());
        SectionList &sections = typical.document.sections;
        QCOMPARE(sections.size(), 10);
        for (int k = 10; k < 12; ++k) {
            // The added sections are copies of the last one with their own key, name and place.
            // For k = 10 the name is 0+250 and x is 12.5 + 10 = 22.5; for k = 11 they are 0+275
            // and 23.5.
            CrossSection extra = sections.last();
            extra.setKey(k);
            extra.setSectionName(QStringLiteral("0+%1").arg(k * 25, 3, 10, QLatin1Char('0')));
            extra.setPaperPos(PaperPos{12.5 + k, 7.25, extra.paperPos().top});
            sections.append(extra);
        }
        // Appending to the list does not touch the separate count, so it is set to 12 by hand
        // before saving.
        typical.document.numSection = sections.size();
        const QString path = m_workDir.filePath(QStringLiteral("longer.txml"));
        QVERIFY(saveSectionDocument(path, typical.document).ok());
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByExtension));
        QCOMPARE(m_w->typicalCount(), 12);
        QCOMPARE(m_w->groundCount(), 10);

        // The example's 4 x 3 grid has a cell for every typical section.
        runLayout(
            [&](PageLayoutDialog *d) {
                // Twelve cells for twelve typical sections: a lack of cells cannot be why sections
                // 10 and 11 keep their places.
                QCOMPARE(d->lastLayout().rows * d->lastLayout().cols, 12);
                m_prompts->answers = {QMessageBox::Ok};
                if (how == QLatin1String("copy")) {
                    d->findChild<QAction *>(QStringLiteral("copyAct"))->trigger();
                    return;
                }
                pick(combo(d, "rowsCombo"), 0);
                // Entry 3 is four rows, which brings back the grid of the example after the detour
                // to one row.
                pick(combo(d, "rowsCombo"), 3);
                m_prompts->answers = {QMessageBox::Ok};
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("applyButton")), Qt::LeftButton);
            },
            true);
        const InputTableWidget *t = m_w->typicalTable();
        QCOMPARE(paperTexts(t, 0), paperTexts(m_w->groundTable(), 0));
        // Section 9 is the last one with a ground partner, and 10 the first without, so the limit
        // is checked from both sides.
        QCOMPARE(paperTexts(t, 9), paperTexts(m_w->groundTable(), 9));
        QCOMPARE(paperTexts(t, 10), (QStringList{QStringLiteral("22.5"), QStringLiteral("7.25")}));
        QCOMPARE(paperTexts(t, 11), (QStringList{QStringLiteral("23.5"), QStringLiteral("7.25")}));

        // save() is expected to write the typical file here, so the current document has to be the
        // typical one.
        QCOMPARE(m_w->currentKind(), DocumentKind::Typical);
        QVERIFY(m_w->save());
        const OpenedSectionFile saved = openSectionFile(path);
        QVERIFY(saved.ok());
        QCOMPARE(saved.document.sections[11].paperPos().x, 23.5);
        QCOMPARE(saved.document.sections[11].paperPos().y, 7.25);
        QCOMPARE(saved.document.sections[0].paperPos().x, 14.32);
    }
};

QTEST_MAIN(TestSectionLayoutCommand)
#include "tst_sectionlayoutcommand.moc"
