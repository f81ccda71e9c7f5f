// SPDX-License-Identifier: GPL-3.0-or-later
// "Design from Template..." through the main window: the dialog designs over
// the ground table as it stands, and its result replaces the typical
// document only after the question, as one undoable step that leaves it
// untitled; every other answer leaves both documents as they were.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "document/designdocument.h"
#include "document/sheetpipeline.h"
#include "dialogs/designfromtemplatedialog.h"
#include "table/inputtable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

/// Over the example's stations 0+000 to 0+225: a crest with an 80 m curve.
const QByteArray Profile = "station,elevation,curve\n0,103.0,0\n110,104.2,80\n225,101.5,0\n";

} // namespace

class TestDesignCommand : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    QString m_profile;

    /// Runs the command; act works in the dialog while it is shown.
    DesignFromTemplateDialog *runCommand(const std::function<void(DesignFromTemplateDialog *)> &act)
    {
        return runDialogCommand<DesignFromTemplateDialog>(QStringLiteral("actionDesignFromTemplate"), act);
    }

    /// Loads the profile and presses "Replace Typical Sections"; the design
    /// is kept in designed, as the tables' millimetres hold it.
    std::function<void(DesignFromTemplateDialog *)> replaceWith(SectionList *designed)
    {
        return [this, designed](DesignFromTemplateDialog *d) {
            QVERIFY(d->loadProfileFile(m_profile));
            QVERIFY2(d->problem().isEmpty(), qPrintable(d->problem()));
            *designed = designedSectionsAtDecimals(d->design(), m_w->gatherGround(), 3);
            d->replaceButton()->click();
        };
    }

    SectionList typicalSections() const { return m_w->typicalTable()->getAllSections(m_w->typicalCount()); }
    SectionList groundSections() const { return m_w->groundTable()->getAllSections(m_w->groundCount()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpTestCase());
        m_profile = m_workDir.filePath(QStringLiteral("profile.csv"));
        QVERIFY(vgtest::writeFile(m_profile, Profile));
    }

    void init()
    {
        openWindow();
        QVERIFY(loadExampleProject());
    }

    void cleanup() { closeWindow(); }

    void inTheSectionMenu()
    {
        QAction *a = action(QStringLiteral("actionDesignFromTemplate"));
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("Design from Template..."));
        const QMenu *section = m_w->menuBar()->findChild<QMenu *>(QStringLiteral("menuSection"));
        QVERIFY(section && section->actions().contains(a));
    }

    void replacesTheTypicalDocument()
    {
        const SectionList ground = groundSections();
        const SectionList before = typicalSections();
        m_w->undoStack()->clear();
        m_w->tabs()->setCurrentIndex(1); // the ground tab
        m_prompts->answers = {QMessageBox::Yes};
        SectionList designed;
        QVERIFY(runCommand(replaceWith(&designed)));

        const auto questions = m_prompts->shownOf(Kind::Question);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].title, QStringLiteral("Design from Template"));
        QCOMPARE(questions[0].text, QStringLiteral("Clear and replace cross section?"));
        QVERIFY(m_prompts->shownOf(Kind::SaveQuestion).isEmpty()); // nothing unsaved

        QCOMPARE(designed.size(), 10);
        QCOMPARE(m_w->currentKind(), DocumentKind::Typical);
        QCOMPARE(m_w->typicalCount(), 10);
        const SectionList typical = typicalSections();
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(typical[k].sectionName(), ground[k].sectionName());
            QCOMPARE(typical[k].sectionPoints(), designed[k].sectionPoints());
        }
        // 0+100 on the curve from BVC 0+070: 103.7636 + 0.3273 - 0.1934
        VG_NEAR(typical[4].sectionPoints()[3].elevation,
                103.0 + 1.2 / 110 * 70 + 1.2 / 110 * 30 + (-2.7 / 115 - 1.2 / 110) * 900 / 160, 0.0005);
        // In millimetres the design still meets every ground section at both
        // its ends: each section has its closed areas.
        const SheetData sheet = m_w->gatherSheet();
        for (int k = 0; k < 10; ++k) {
            const GroundTypicalIntersection &gt = sheet.gtints[k];
            QVERIFY2(gt.numintpoint >= 2, qPrintable(ground[k].sectionName()));
            QCOMPARE(gt.nointtypicals.first(), 0);
            QCOMPARE(gt.nointtypicals.last(), int(typical[k].sectionPoints().size()) - 2);
        }
        QVERIFY(m_w->isTypicalDirty());
        QVERIFY(!m_w->isGroundDirty());
        QCOMPARE(groundSections(), ground);
        // In no file yet: Save asks for a name rather than write over the example's.
        QCOMPARE(m_w->typicalFileName(), QString());

        // One step takes it back, and forth again.
        QCOMPARE(m_w->undoStack()->count(), 1);
        QCOMPARE(m_w->undoStack()->command(0)->text(), QStringLiteral("Design from Template"));
        m_w->undoStack()->undo();
        QCOMPARE(typicalSections(), before);
        m_w->undoStack()->redo();
        QCOMPARE(typicalSections().size(), 10);
        QCOMPARE(typicalSections()[4].sectionPoints(), designed[4].sectionPoints());
    }

    void answerNoChangesNothing()
    {
        const SectionList before = typicalSections();
        m_prompts->answers = {QMessageBox::No};
        SectionList designed;
        QVERIFY(runCommand(replaceWith(&designed)));
        QCOMPARE(m_prompts->shownOf(Kind::Question).size(), 1);
        QCOMPARE(typicalSections(), before);
        QVERIFY(!m_w->isTypicalDirty());
    }

    void cancelChangesNothing()
    {
        const SectionList before = typicalSections();
        QVERIFY(runCommand([this](DesignFromTemplateDialog *d) {
            QVERIFY(d->loadProfileFile(m_profile));
            d->reject();
        }));
        QVERIFY(m_prompts->shown.isEmpty());
        QCOMPARE(typicalSections(), before);
        QVERIFY(!m_w->isTypicalDirty());
    }

    // Unsaved typical edits get the save prompt first; Cancel keeps them.
    void unsavedTypicalEditsAskFirst()
    {
        m_w->typicalTable()->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("kept"));
        QVERIFY(m_w->isTypicalDirty());
        const SectionList before = typicalSections();
        m_prompts->answers = {QMessageBox::Yes, QMessageBox::Cancel};
        SectionList designed;
        QVERIFY(runCommand(replaceWith(&designed)));
        QCOMPARE(m_prompts->shownOf(Kind::SaveQuestion).size(), 1);
        QCOMPARE(typicalSections(), before);
        QCOMPARE(typicalSections()[0].sectionName(), QStringLiteral("kept"));
    }

    // The design is made over the ground table as it stands, edits included.
    void takesUnsavedGroundEdits()
    {
        m_w->groundTable()->setCellText(InputTableWidget::BlockRows * 2 + InputTableWidget::NameRow, 0, "Culvert");
        QString problem;
        QVERIFY(runCommand([&](DesignFromTemplateDialog *d) {
            QVERIFY(d->loadProfileFile(m_profile));
            problem = d->problem();
            d->replaceButton()->click(); // refused: the dialog stays open
            QVERIFY(d->isVisible());
        }));
        QVERIFY2(problem.startsWith(QStringLiteral("Section 3 \"Culvert\": its name gives no station")),
                 qPrintable(problem));
        QVERIFY(m_prompts->shownOf(Kind::Question).isEmpty());
    }

    // The template and the profile stay from one opening to the next.
    void keepsItsInputsBetweenOpenings()
    {
        DesignFromTemplateDialog *first = runCommand([this](DesignFromTemplateDialog *d) {
            QVERIFY(d->loadProfileFile(m_profile));
            d->segmentTable(DesignFromTemplateDialog::Left)->item(0, 0)->setText(QStringLiteral("4.25"));
        });
        double width = 0.0;
        QString problem = QStringLiteral("not seen");
        DesignFromTemplateDialog *second = runCommand([&](DesignFromTemplateDialog *d) {
            width = d->currentTemplate()->left.segments[0].width;
            problem = d->problem();
        });
        QCOMPARE(second, first);
        QCOMPARE(width, 4.25);
        QCOMPARE(problem, QString());
    }
};

QTEST_MAIN(TestDesignCommand)
#include "tst_designcommand.moc"
