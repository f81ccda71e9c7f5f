// SPDX-License-Identifier: GPL-3.0-or-later
// "Edit Title Block...", "Page Setup...", "XSection Settings..." and "Save To
// DXF..." in the main window: what each dialog is handed, what comes back
// into the ground document, what marks it changed, and the sheet written.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "dialogs/pagesetup.h"
#include "dialogs/savetodxfdialog.h"
#include "dialogs/sectionsettings.h"
#include "dialogs/settitleblockdialog.h"
#include "table/inputtable.h"
#include "titleblock/settitles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

using namespace vg;
using vgtest::exampleFile;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

/// 27 captions that differ from every default.
MapTexts customPairs()
{
    MapTexts pairs;
    // The row number is part of both texts, so a caption that ends up in another row makes the
    // comparison fail.
    for (int r = 0; r < NumMapLabels; ++r)
        pairs.append({QStringLiteral("Caption %1").arg(r), QStringLiteral("หัวข้อ %1").arg(r)});
    return pairs;
}

} // namespace

// Settings are checked along their whole way: from a file into the dialogs, through OK or Cancel
// back to the window, and on into the gathered document, the sheet or a saved file. The dialogs
// are children of the window and outlive a closing, so a cancelled edit must also be taken out of
// their fields. run triggers an action and hands the open dialog to the test. Many tests come as
// an OK and a Cancel row, where accept is also the expected dirty flag.
class TestSettingsCommands : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    /// Triggers an action; act() works in the dialog while it is shown and
    /// closes it with accept() or reject().
    template <class Dialog> void run(const char *action, const std::function<void(Dialog *)> &act)
    {
        // The action name is the failure message, since the check sits in a helper shared by all
        // the commands. A failure returns from the helper, and the calling test goes on.
        QVERIFY2(runDialogCommand<Dialog>(QLatin1String(action), act), action);
    }

    void loadExample()
    {
        QVERIFY(loadExampleProject());
        // Later checks read the dirty flag as the effect of a dialog, which holds only if loading
        // leaves it unset.
        QVERIFY(!m_w->isGroundDirty());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }

    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void dialogsShowTheOpenedFile()
    {
        loadExample();
        const SectionDocument file = openSectionFile(exampleFile("gxml")).document;
        // No command is run here: loading alone has to fill the dialogs, which are found as
        // children of the window.
        auto *title = m_w->findChild<SetTitleBlockDialog *>();
        QCOMPARE(title->fieldEdit("ProjectName")->text(), file.projinfo.ProjectName);
        auto *settings = m_w->findChild<SectionSettingsDialog *>();
        QCOMPARE(settings->topGridTable()->rowCount(), file.sections.size());
        QCOMPARE(settings->topGridTable()->topGridElevation(3), file.sections.at(3).paperPos().top);
        // What the dialogs hand back is the file, unchanged.
        const SectionDocument gathered = m_w->gatherGround();
        QCOMPARE(gathered.projinfo.ProjectName, file.projinfo.ProjectName);
        QCOMPARE(gathered.sectopts.HozScale, file.sectopts.HozScale);
        QCOMPARE(gathered.papersize.Size, file.papersize.Size);
        for (int k = 0; k < file.sections.size(); ++k)
            QCOMPARE(gathered.sections.at(k).paperPos().top, file.sections.at(k).paperPos().top);
        QVERIFY(!m_w->isGroundDirty());
    }

    void storedCaptionsSurviveOpenSaveReopen()
    {
        SectionDocument doc = openSectionFile(exampleFile("gxml")).document;
        // The captions differ from the defaults, so falling back to the defaults at any stage
        // cannot go unnoticed.
        doc.maptexts = customPairs();
        const QString path = m_workDir.filePath(QStringLiteral("captions.gxml"));
        QVERIFY(saveSectionDocument(path, doc).ok());

        QVERIFY(m_w->loadFile(path, ReaderChoice::ByExtension));
        // The table must hold the captions right after loading, because the save below is made
        // without opening the dialog.
        QCOMPARE(m_w->findChild<SetTitleBlockDialog *>()->captionTable()->pairs(), customPairs());
        m_prompts->files = {vg::FileChoice{true, path, QString()}};
        QVERIFY(m_w->save());
        QCOMPARE(openSectionFile(path).document.maptexts, customPairs());
    }

    void editTitleBlock_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void editTitleBlock()
    {
        QFETCH(bool, accept);
        loadExample();
        const QString before = m_w->projectInfo().ProjectName;
        run<SetTitleBlockDialog>("actionEditTitleBlock", [&](SetTitleBlockDialog *d) {
            QLineEdit *field = d->fieldEdit("ProjectName");
            // With the whole text selected, typing replaces the old name instead of adding to it.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("Highway 12"));
            accept ? d->accept() : d->reject();
        });
        // Only OK hands the text over; a cancelled one reaches no sheet and
        // leaves the document as it was.
        QCOMPARE(m_w->isGroundDirty(), accept);
        const QString expected = accept ? QStringLiteral("Highway 12") : before;
        QCOMPARE(m_w->projectInfo().ProjectName, expected);
        // The sheet is gathered anew, so this checks that the drawing gets the same name as the
        // window holds.
        QCOMPARE(m_w->gatherSheet().projinfo.ProjectName, expected);
        // The field is read after the dialog has closed. Text left there after Cancel would be
        // handed over by the next OK.
        QCOMPARE(m_w->findChild<SetTitleBlockDialog *>()->fieldEdit("ProjectName")->text(), expected);
    }

    void captionEdit_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void captionEdit()
    {
        QFETCH(bool, accept);
        loadExample();
        const QString before = m_w->gatherSheet().mapdict.value(QStringLiteral("DRAWN")).locale;
        // Gathering the sheet must not mark the document as changed, or the check after the dialog
        // would be worthless.
        QVERIFY(!m_w->isGroundDirty());
        run<SetTitleBlockDialog>("actionEditTitleBlock", [&](SetTitleBlockDialog *d) {
            // Row 2 holds the caption looked up as DRAWN, and column 1 its local text, which is
            // what the sheet is asked for below.
            d->captionTable()->item(2, 1)->setText(QStringLiteral("ผู้เขียนแบบ"));
            accept ? d->accept() : d->reject();
        });
        QCOMPARE(m_w->isGroundDirty(), accept);
        QCOMPARE(m_w->gatherSheet().mapdict.value(QStringLiteral("DRAWN")).locale,
                 accept ? QStringLiteral("ผู้เขียนแบบ") : before);
    }

    // pick is the size number, one more than the number in the paper name: 4 is A3 and 2 is A1.
    // The last row accepts the size already set, which must not count as a change.
    void pageSetup_data()
    {
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("changed");
        QTest::newRow("A3, OK") << 4 << true << true;
        QTest::newRow("A3, Cancel") << 4 << false << false;
        QTest::newRow("same sheet, OK") << 2 << true << false;
    }

    void pageSetup()
    {
        QFETCH(int, pick);
        QFETCH(bool, accept);
        QFETCH(bool, changed);
        loadExample();
        // The example starts on size 2. The expected values for Cancel and for the row with the
        // same sheet rest on this.
        QCOMPARE(m_w->paperSize().Size, 2);
        run<PageSetupDialog>("actionPageSetup", [&](PageSetupDialog *d) {
            d->sizeRadio(pick)->setChecked(true);
            accept ? d->accept() : d->reject();
        });
        QCOMPARE(m_w->isGroundDirty(), changed);
        QCOMPARE(m_w->paperSize().Size, accept ? pick : 2);
        QCOMPARE(m_w->gatherSheet().papersize.Size, accept ? pick : 2);
        // The options name the same sheet as the paper size does.
        const SectionDocument gathered = m_w->gatherGround();
        // The size is kept both in the options and in the paper size, and the two must agree after
        // either button.
        QCOMPARE(gathered.sectopts.PaperSize, gathered.papersize.Size);
        // For pick 4 the name is A followed by 4 - 1, so A3; after Cancel it is still A1.
        QCOMPARE(gathered.sectopts.PaperSizeName, accept ? QStringLiteral("A%1").arg(pick - 1) : QStringLiteral("A1"));
    }

    void sectionSettingsShowsTypedSections()
    {
        // A fresh document typed into the table: the top-grid table gets a row
        // for each section, with its name, when the command opens.
        InputTableWidget *t = m_w->groundTable();
        m_w->groundTable()->addRows(m_w->countField(), 2);
        // The last section is one of the two just added, so its row in the top-grid table cannot
        // come from an earlier filling.
        const int last = m_w->groundCount() - 1;
        t->setCellText(last * InputTableWidget::BlockRows + InputTableWidget::NameRow, 0, QStringLiteral("1+000"));
        // A column holds one ground point, its offset and its elevation in two rows of the block.
        // The two points typed are (-5, 41.6) and (5, 40.2).
        t->setCellText(last * InputTableWidget::BlockRows + InputTableWidget::OffsetRow, 0, QStringLiteral("-5"));
        t->setCellText(last * InputTableWidget::BlockRows + InputTableWidget::ElevationRow, 0, QStringLiteral("41.6"));
        t->setCellText(last * InputTableWidget::BlockRows + InputTableWidget::OffsetRow, 1, QStringLiteral("5"));
        t->setCellText(last * InputTableWidget::BlockRows + InputTableWidget::ElevationRow, 1, QStringLiteral("40.2"));
        // The answer is set before the command runs, as the dialog is closed again by the time run
        // returns.
        m_prompts->answers = {QMessageBox::Yes};
        run<SectionSettingsDialog>("actionSectionSettings", [&](SectionSettingsDialog *d) {
            SetTopElevGridWidget *grid = d->topGridTable();
            QCOMPARE(grid->rowCount(), last + 1);
            QCOMPARE(grid->item(last, 0)->text(), QStringLiteral("1+000"));
            QTest::mouseClick(d->automaticTopGridButton(), Qt::LeftButton);
            d->accept();
        });
        // No top was typed, so the 42.0 comes from the automatic button. It lies just above the
        // higher of the two points, 41.6.
        QCOMPARE(m_w->gatherGround().sections.at(last).paperPos().top, 42.0);
    }

    void sectionSettingsOptions_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void sectionSettingsOptions()
    {
        QFETCH(bool, accept);
        loadExample();
        // Both old values are read before the dialog opens, as they are what Cancel has to leave
        // in place.
        const double before = m_w->sectionOptions().VertScale;
        const double topBefore = m_w->gatherGround().sections.at(1).paperPos().top;
        run<SectionSettingsDialog>("actionSectionSettings", [&](SectionSettingsDialog *d) {
            QVERIFY(!m_w->isGroundDirty()); // opening it changes nothing
            d->vertScaleEdit()->selectAll();
            QTest::keyClicks(d->vertScaleEdit(), QStringLiteral("250"));
            // Row 1 is section 1, and column 3 holds its top elevation, as the check of the
            // gathered section shows.
            d->topGridTable()->item(1, 3)->setText(QStringLiteral("77.5"));
            d->hydroSurveyRadio()->setChecked(true);
            accept ? d->accept() : d->reject();
        });
        QCOMPARE(m_w->isGroundDirty(), accept);
        QCOMPARE(m_w->sectionOptions().VertScale, accept ? 250.0 : before);
        const SectionDocument gathered = m_w->gatherGround();
        QCOMPARE(gathered.sectopts.VertScale, accept ? 250.0 : before);
        // The hydrographic choice is stored as -1. The example has 0, which has to remain after
        // Cancel.
        QCOMPARE(gathered.sectopts.SurveyType, accept ? -1 : 0);
        QCOMPARE(gathered.sections.at(1).paperPos().top, accept ? 77.5 : topBefore);
    }

    void topGridElevationsSurviveOpenAndSave()
    {
        SectionDocument doc = openSectionFile(exampleFile("gxml")).document;
        // The values include a negative one and up to three decimals, so a sign or a digit lost on
        // the way through the grid shows up.
        const double tops[] = {104.25, -3.125, 98.06};
        for (int k = 0; k < 3; ++k) {
            // The whole position is read and written back with a new top, which keeps the x and y
            // of the section.
            PaperPos pos = doc.sections.at(k).paperPos();
            pos.top = tops[k];
            doc.sections[k].setPaperPos(pos);
        }
        const QString path = m_workDir.filePath(QStringLiteral("tops.gxml"));
        QVERIFY(saveSectionDocument(path, doc).ok());

        QVERIFY(m_w->loadFile(path, ReaderChoice::ByExtension));
        // Opening the settings and closing them again changes nothing either.
        run<SectionSettingsDialog>("actionSectionSettings", [](SectionSettingsDialog *d) { d->accept(); });
        QVERIFY(m_w->save());
        // The file is read again, so the values compared have passed through the window, the
        // dialog and the disk.
        const SectionDocument back = openSectionFile(path).document;
        for (int k = 0; k < 3; ++k)
            QCOMPARE(back.sections.at(k).paperPos().top, tops[k]);
        QVERIFY(!m_w->isGroundDirty());
    }

    void newGroundDocumentTakesNoTopGridOfTheOldOne()
    {
        loadExample();
        // newDocument() is meant to replace the ground document, so the ground tab is made current
        // and then checked.
        m_w->tabs()->setCurrentIndex(1);
        QCOMPARE(m_w->currentKind(), DocumentKind::Ground);
        m_w->newDocument();
        // A new document has 6 sections where the example had 10, so rows left over from the old
        // one would show in the count.
        QCOMPARE(m_w->groundCount(), 6);
        const SetTopElevGridWidget *grid = m_w->findChild<SectionSettingsDialog *>()->topGridTable();
        QCOMPARE(grid->rowCount(), 6);
        // A cell that was never filled has no item at all, so a null item counts as empty just
        // like an empty text.
        for (int r = 0; r < grid->rowCount(); ++r)
            QVERIFY(!grid->item(r, 0) || grid->item(r, 0)->text().isEmpty());
        const SectionDocument gathered = m_w->gatherGround();
        QCOMPARE(gathered.sections.size(), 6);
        for (const CrossSection &s : gathered.sections)
            QCOMPARE(s.paperPos().top, 0.0);
    }

    void scaleThatCannotBeDrawnKeepsTheAcceptedOne()
    {
        loadExample();
        run<SectionSettingsDialog>("actionSectionSettings", [](SectionSettingsDialog *d) {
            d->hozScaleEdit()->selectAll();
            // The example file has a scale of 200. Accepting 500 first gives the window a value
            // that differs from the file, so the two can be told apart later.
            QTest::keyClicks(d->hozScaleEdit(), QStringLiteral("500"));
            d->accept();
        });
        QCOMPARE(m_w->sectionOptions().HozScale, 500.0);
        QCOMPARE(m_w->gatherGround().sectopts.HozScale, 500.0);
        // Emptied, refused on OK, then cancelled: what the next save takes is
        // still the accepted scale, not the one of the file.
        run<SectionSettingsDialog>("actionSectionSettings", [](SectionSettingsDialog *d) {
            d->hozScaleEdit()->clear();
            d->accept();
            // A refused OK must leave the dialog open. Only then does the reject below test a
            // cancel after a refusal.
            QVERIFY(d->isVisible());
            d->reject();
        });
        // The empty scale is refused with a single warning, and the cancel that follows adds no
        // other.
        QCOMPARE(m_prompts->shownOf(Kind::Warning).size(), 1);
        QCOMPARE(m_w->gatherGround().sectopts.HozScale, 500.0);
    }

    void gatheredOptionsCountTheSections()
    {
        loadExample();
        m_w->groundTable()->addRows(m_w->countField(), 2);
        // The example has 10 sections and two are added, so 12 is the count expected below.
        QCOMPARE(m_w->groundCount(), 12);
        // The count has to follow the table at once, before any dialog has been opened.
        QCOMPARE(m_w->gatherGround().sectopts.NumSection, 12);
        run<SectionSettingsDialog>("actionSectionSettings", [](SectionSettingsDialog *d) { d->accept(); });
        // After OK the options kept by the window must have the new count too, not just the
        // gathered document.
        QCOMPARE(m_w->sectionOptions().NumSection, 12);
    }

    void saveToDxfWritesTheSheetOfTheTables()
    {
        loadExample();
        const QString path = m_workDir.filePath(QStringLiteral("from window.dxf"));
        // The file button of the dialog gets its path from this scripted choice. The blank in the
        // name checks that such a path works.
        m_prompts->files = {vg::FileChoice{true, path, QString()}};
        run<SaveToDXFDialog>("actionSaveToDXF", [](SaveToDXFDialog *d) {
            QTest::mouseClick(d->fileButton(), Qt::LeftButton);
            // Writing the file must not close the dialog.
            QVERIFY(d->isVisible());
        });
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.at(0).text, QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(path));
        const QString cliPath = m_workDir.filePath(QStringLiteral("cli.dxf"));
        // The command-line export of the same two example files serves as the reference, so no
        // expected drawing has to be kept.
        const auto r = vgtest::runCli({QStringLiteral("export"), exampleFile("gxml"), exampleFile("txml"),
                                       QStringLiteral("-o"), cliPath});
        // The exit code is checked first, since a failed export would leave nothing useful to
        // compare with.
        QCOMPARE(r.exitCode, 0);
        // The files are compared byte for byte, so any difference between the two ways of writing
        // a sheet fails the test.
        QVERIFY(vgtest::readFile(path) == vgtest::readFile(cliPath));
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());

        // Opened again, the dialog shows the last file.
        run<SaveToDXFDialog>("actionSaveToDXF",
                             [&](SaveToDXFDialog *d) { QCOMPARE(d->fileEdit()->text(), path); });
    }

    void saveToDxfNeverReplacesTheGroundFile()
    {
        const QString ground = m_workDir.filePath(QStringLiteral("road.gxml"));
        // QFile::copy does not overwrite an existing file but returns false, so an older copy is
        // removed first.
        QFile::remove(ground);
        QVERIFY(QFile::copy(exampleFile("gxml"), ground));
        QVERIFY(m_w->loadFile(ground, ReaderChoice::ByExtension));
        // The bytes are read after loading and before the command, so the comparison at the end
        // covers the command alone.
        const QByteArray before = vgtest::readFile(ground);
        // The path chosen for the drawing is the loaded ground file itself, which the command has
        // to refuse.
        m_prompts->files = {vg::FileChoice{true, ground, QString()}};
        run<SaveToDXFDialog>("actionSaveToDXF",
                             [](SaveToDXFDialog *d) { QTest::mouseClick(d->fileButton(), Qt::LeftButton); });
        QCOMPARE(m_prompts->shownOf(Kind::Warning).size(), 1);
        // A warning is not enough: the file must still have the same bytes, so it may not be
        // opened for writing before the refusal.
        QCOMPARE(vgtest::readFile(ground), before);
    }
};

QTEST_MAIN(TestSettingsCommands)
#include "tst_settingscommands.moc"
