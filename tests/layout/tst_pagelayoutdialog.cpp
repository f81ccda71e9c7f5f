// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout dialog as the user drives it: the places it computes and
// previews, the overlap warning, the spacing changes, Apply and the copy
// question, and the places reaching the section tables.
#include "common/gldriver.h"

#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "common/userinput.h"
#include "layout/glwidget.h"
#include "layout/pagelayout.h"
#include "sheet/sheetfixture.h"
#include "table/inputtable.h"
#include "titleblock/settitles.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;
using vgtest::pick;

// Lets a button be a column of the test data and be fetched from a row again.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

/// The options of the worked example: A1, "Type No.2", 2 rows by 3 columns,
/// 5 + 5 and 5 grid spaces of 10 m and 1 m at 1:1000 and 1:100.
VantrelographSectionOptionsRec exampleOptions()
{
    // Each call returns a new copy, so a test can change its options without affecting the others,
    // and can call again to get the original values for a comparison.
    VantrelographSectionOptionsRec o;
    vgtest::setWorkedExampleLayout(o);
    return o;
}

} // namespace

// Tests hand values over through open(), work the controls by their object names, and then check
// the edited options, the last computed layout, the preview's lines, the emitted signals and the
// boxes that were asked for.
class TestPageLayoutDialog : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PageLayoutDialog> m_dialog;
    // Valid only between init() and cleanup(). It records the boxes shown and holds the answers
    // they are to get.
    ScriptedPrompts *m_prompts = nullptr;

    template <typename T> T *child(const char *name) const
    {
        // A name that does not match gives a null pointer, which most callers use at once. The
        // warning leaves the name in the log in that case.
        auto *w = m_dialog->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
    QComboBox *combo(const char *name) const { return child<QComboBox>(name); }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }

    /// Hands the values over as the main window does and opens the dialog.
    void open(const VantrelographSectionOptionsRec &opts, int numsections = 6, QSizeF paper = QSizeF(817, 570))
    {
        // All values must be in place before show(), because opening is what computes the places.
        // The defaults give six sections, one for each cell of the example's 2 rows by 3 columns.
        m_dialog->setGfilename(QStringLiteral("road.gxml"));
        m_dialog->setPapersize(paper);
        m_dialog->setMapdict(defaultTitleBlockMapDictionary());
        m_dialog->setProjinfo(VantrelographInformationRec());
        m_dialog->setSectopts(opts);
        m_dialog->setNumsections(numsections);
        m_dialog->show();
        // A failing QVERIFY in this helper returns from open() only. The test is marked as failed,
        // but its remaining lines still run.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_dialog->activateWindow();
        // Key presses and shortcuts reach a widget reliably only in the active window, which the
        // keyboard tests depend on.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    // Prompts of other kinds are left out, so the counts in the tests mean message boxes only.
    QVector<ScriptedPrompts::Shown> messages() const { return m_prompts->shownOf(Kind::Message); }
    /// The one box shown was the "Copy coordinates" question with OK and Cancel.
    bool askedToCopy() const
    {
        // Exactly one box is demanded, so an overlap warning shown beside the question fails the
        // check too. The text is compared whole, which is why the test with sections left over
        // compares its longer text itself.
        const auto shown = messages();
        return shown.size() == 1 && shown[0].title == QStringLiteral("Copy coordinates")
            && shown[0].text
            == QStringLiteral("Do you want to copy section layout coordinates to Typical/Existing ground section.")
            && shown[0].buttons == (QMessageBox::Ok | QMessageBox::Cancel);
    }

private Q_SLOTS:
    // One dialog serves every test, as the main window keeps one: each test
    // hands it new values and opens it again.
    void initTestCase()
    {
        // The signal that carries the section centres has this type as an argument, and QSignalSpy
        // can record only types known to the meta-object system.
        qRegisterMetaType<QVector<QVector<QPointF>>>();
        m_dialog = std::make_unique<PageLayoutDialog>(817.0, 570.0, 1.0);
    }
    void cleanupTestCase()
    {
        m_dialog.reset();
        vgtest::keepOpenGLDriverLoaded();
    }

    void init()
    {
        // Runs before each data row as well, so the boxes of one row are not counted in the next.
        m_prompts = vgtest::installScriptedPrompts();
    }
    void cleanup()
    {
        // Showing a visible window again does nothing, so the dialog must be hidden for the next
        // open() to count as an opening.
        m_dialog->hide();
        // previewFillsTheDialog enlarges the shared dialog; the tests after it start from the
        // usual size again.
        m_dialog->resize(650, 600);
        // The scripted prompts are taken out before the pointer to them is cleared, so neither
        // outlives the test.
        installPrompts(nullptr);
        m_prompts = nullptr;
    }

    void windowAndControls()
    {
        // The starting state is checked on a new dialog, because the shared one may carry values
        // and a size from earlier tests.
        const PageLayoutDialog fresh(817.0, 570.0, 1.0);
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Section Layout"));
        // 650 x 600, or wider where the controls need more.
        QCOMPARE(fresh.size(), QSize(650, 600).expandedTo(fresh.minimumSizeHint()));
        QVERIFY(!fresh.findChild<QPushButton *>(QStringLiteral("applyButton"))->isEnabled());
        auto *bar = child<QToolBar>("copyToolBar");
        QCOMPARE(bar->windowTitle(), QStringLiteral("Copy to Typical/Ground section."));
        QVERIFY(!bar->isMovable());
        auto *copy = child<QAction>("copyAct");
        QCOMPARE(copy->text(), QStringLiteral("Copy layout coordinates to Typical/Grround section."));
        QCOMPARE(copy->statusTip(), copy->text());
        QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QCOMPARE(combo("rowsCombo")->count(), 50);
        QCOMPARE(combo("hozSpaceCombo")->count(), 24);
        QCOMPARE(combo("hozSpaceCombo")->itemText(0), QStringLiteral("0.5 m."));
        QCOMPARE(combo("hozSpaceCombo")->itemText(15), QStringLiteral("75.0 m."));
        QCOMPARE(combo("vertSpaceCombo")->count(), 13);
        QCOMPARE(combo("vertSpaceCombo")->itemText(2), QStringLiteral("0.25 m."));
        QCOMPARE(combo("titleCombo")->itemText(3), QStringLiteral("Type No.4"));
    }

    void showingPlacesTheWorkedExample()
    {
        // The spy is set up before the dialog opens, so a signal sent while the controls are being
        // filled would be caught by the count of 0 below.
        QSignalSpy needsave(m_dialog.get(), &PageLayoutDialog::needsaveevent);
        open(exampleOptions());
        const SectionLayout &l = m_dialog->lastLayout();
        QVERIFY(!m_dialog->hozoverlap() && !m_dialog->vertoverlap());
        QVERIFY(messages().isEmpty());
        QCOMPARE(m_dialog->titlesize(), QSizeF(817, 40));
        // A cell is 817 / 3 = 272.33 mm wide, so its middle is at 136.17, and the section's centre
        // lies 7 mm to the right of that, at 143.17.
        VG_FUZZY_COMPARE(l.centres[0][0].x(), 143.1666667, 1e-6);
        // Above the 40 mm title strip, 530 mm remain for two rows of 265 mm. The upper row's
        // middle is at 40 + 265 + 132.5 = 437.5, and the centre lies 6 mm higher, at 443.5.
        VG_FUZZY_COMPARE(l.centres[0][0].y(), 443.5, 1e-9);
        // Five spaces of 10 m at 1:1000 are 50 mm on each side of the centre: 143.17 - 50 = 93.17,
        // and 193.17 on the right.
        VG_FUZZY_COMPARE(l.lowerleft[0][0].x(), 93.1666667, 1e-6);
        // Vertically the five spaces are the whole height and not one side of it: 5 m at 1:100 is
        // 50 mm, so the edges lie 25 mm below and above 443.5.
        VG_FUZZY_COMPARE(l.lowerleft[0][0].y(), 418.5, 1e-9);
        VG_FUZZY_COMPARE(l.upperright[0][0].x(), 193.1666667, 1e-6);
        VG_FUZZY_COMPARE(l.upperright[0][0].y(), 468.5, 1e-9);
        // The first index is the column and the second the row, with row 0 at the top. The lower
        // row is one cell height down: 443.5 - 265 = 178.5.
        VG_FUZZY_COMPARE(l.centres[0][1].y(), 178.5, 1e-9);
        // The next column is one cell width further: 143.17 + 272.33 = 415.5.
        VG_FUZZY_COMPARE(l.centres[1][0].x(), 415.5, 1e-9);

        // The controls and the status lines show the options.
        QCOMPARE(child<QLineEdit>("totalEdit")->text(), QStringLiteral("6"));
        QCOMPARE(combo("rowsCombo")->currentText(), QStringLiteral("2"));
        QCOMPARE(combo("colsCombo")->currentText(), QStringLiteral("3"));
        // The distance selectors show metres and not a count of grid spaces: 5 spaces of 10 m read
        // as 50.0 m.
        QCOMPARE(combo("leftCombo")->currentText(), QStringLiteral("50.0 m."));
        QCOMPARE(combo("rightCombo")->currentText(), QStringLiteral("50.0 m."));
        QCOMPARE(combo("hozSpaceCombo")->currentText(), QStringLiteral("10.0 m."));
        QCOMPARE(combo("vertDistCombo")->currentText(), QStringLiteral("5.0 m."));
        QCOMPARE(combo("vertSpaceCombo")->currentText(), QStringLiteral("1.0 m."));
        QCOMPARE(combo("titleCombo")->currentText(), QStringLiteral("Type No.2"));
        QCOMPARE(combo("leftCombo")->count(), 300);
        QCOMPARE(combo("vertDistCombo")->count(), 100);
        QCOMPARE(text("paperText"), QStringLiteral("Paper size (Width x Height) : 817 x 570. mm."));
        QCOMPARE(text("recommendText"),
                 QStringLiteral(" Recommend Horizontal grid space : 10.0 m., Vertical grid space : 1.0 m."));
        QCOMPARE(text("scaleText"), QStringLiteral("Horizontal scale 1 :  1000, Vertical scale 1 :   100 "));
        // Counts are padded to three places, so the blanks in the expected text are part of the
        // comparison.
        QCOMPARE(text("hozGridText"), QStringLiteral("Number of horizontal grid - left =   5, right =   5"));
        QCOMPARE(text("vertGridText"), QStringLiteral("Number of vertical grid :   5"));
        // Six sections on six places leave nothing to report, so the line is hidden and not merely
        // empty.
        QVERIFY(!child<QLabel>("placesText")->isVisible());

        // The preview holds this layout's lines, and opening changed nothing.
        QCOMPARE(m_dialog->pagePainter().tblineents().size(), l.titlelines.size());
        QCOMPARE(m_dialog->pagePainter().seclineents().size(), l.sectionlines.size());
        QCOMPARE(m_dialog->pagePainter().paperSize(), QSizeF(817, 570));
        QVERIFY(!child<QPushButton>("applyButton")->isEnabled());
        // Filling the selectors from the options must not count as an edit, or merely opening the
        // dialog would ask for the file to be saved.
        QCOMPARE(needsave.count(), 0);
        QCOMPARE(m_dialog->gfilename(), QStringLiteral("road.gxml"));
    }

    void overlapWarnings_data()
    {
        QTest::addColumn<double>("paperwidth");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        // An index into horizontalSpacings(): entry 7 is the example's 10 m and entry 11 is 25 m.
        QTest::addColumn<int>("hozspacing"); // entry of the spacing selector
        QTest::addColumn<QString>("warning");
        // Ten spaces of 25 m at 1:1000 take 250 mm, while four columns leave only 817 / 4 = 204.25
        // mm for each cell.
        QTest::newRow("four columns of 25 m") << 817.0 << 2 << 4 << 11
                                              << "There are overlap in sections on horizontal direction!";
        // 342 mm in three columns: cells of exactly the 114 mm a section needs.
        QTest::newRow("cell exactly as wide as the need")
            << 342.0 << 2 << 3 << 7 << "There are overlap in sections on horizontal direction!";
        // Seven rows share the 530 mm above the title strip, which makes cells of about 75.7 mm.
        // That is too low for the 50 mm grid together with the room it needs around it.
        QTest::newRow("seven rows") << 817.0 << 7 << 3 << 7 << "There are overlap in sections on vertical direction!";
        // Overlap in both directions is reported in one box with a text of its own, not in two
        // boxes.
        QTest::newRow("both") << 817.0 << 7 << 4 << 11
                              << "There are overlap in sections on vertical and horizontal direction!";
        QTest::newRow("none") << 817.0 << 2 << 3 << 7 << QString();
    }
    void overlapWarnings()
    {
        QFETCH(double, paperwidth);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, hozspacing);
        QFETCH(QString, warning);
        VantrelographSectionOptionsRec o = exampleOptions();
        o.NumSectionRows = rows;
        o.NumSectionColumns = cols;
        o.HozGridSpace = PageLayoutDialog::horizontalSpacings().at(hozspacing);
        // The warning comes from opening alone; no control is touched in this test.
        open(o, 6, QSizeF(paperwidth, 570));
        if (warning.isEmpty()) {
            QVERIFY(messages().isEmpty());
            return;
        }
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].title, QStringLiteral("Warning"));
        QCOMPARE(messages()[0].text, warning);
        // The box offers only Close: it informs the user and does not ask whether to go on.
        QCOMPARE(messages()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Close));
        // The places are computed and previewed all the same.
        QVERIFY(m_dialog->lastLayout().centres[0][0] != QPointF());
        QCOMPARE(m_dialog->pagePainter().seclineents().size(), m_dialog->lastLayout().sectionlines.size());
    }

    void fourSectionsLeaveTheThirdColumnEmpty()
    {
        // Cells are filled down each column before the next one starts, so four sections use
        // columns 0 and 1 and leave column 2 empty.
        open(exampleOptions(), 4);
        const SectionLayout &l = m_dialog->lastLayout();
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                QVERIFY(l.centres[i][j] != QPointF());
        // The last layout keeps an entry for the unused cells, holding a default point. The signal
        // to the tables is different: it leaves such cells out, as onlyPlacedSectionsAreSent
        // shows.
        QCOMPARE(l.centres[2][0], QPointF());
        QCOMPARE(l.centres[2][1], QPointF());
        QCOMPARE(m_dialog->pagePainter().seclineents().size(), l.sectionlines.size());
        QVERIFY(!child<QLabel>("placesText")->isVisible());
    }

    void typeNo4KeepsTheWholeBottomStrip()
    {
        VantrelographSectionOptionsRec o = exampleOptions();
        // The stored number is not the index in the selector: Type No.4 is entry 3 and stored as
        // 5, while the example's Type No.2 is stored as 3.
        o.SelectedTBlock = 5;
        open(o);
        QCOMPARE(combo("titleCombo")->currentText(), QStringLiteral("Type No.4"));
        QCOMPARE(m_dialog->titlesize(), QSizeF(150, 70));
        const SectionLayout &l = m_dialog->lastLayout();
        // The title block is only 150 mm wide, but the cells still divide the full paper width.
        VG_FUZZY_COMPARE(l.cellwidth, 817.0 / 3.0, 1e-9);
        // The 70 mm strip is kept free across the whole page, so two rows share 500 mm. The lower
        // centre is at 70 + 125 + 6 = 201, even in column 2.
        VG_FUZZY_COMPARE(l.centres[2][1].y(), 125.0 + 6.0 + 70.0, 1e-9);
    }

    void spacingChangeKeepsTheDistance_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("spaces");
        QTest::addColumn<double>("to");
        // The number of grid spaces after the change. It is the old distance divided by the new
        // spacing, rounded down and held to the selector's largest count.
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("shown");
        // 5 spaces of 10 m are 50 m, and 50 / 4 = 12.5. Only 12 whole spaces fit, so 48 m are
        // shown.
        QTest::newRow("10 m to 4 m, 5 spaces") << true << 5 << 4.0 << 12 << "48.0 m.";
        // 10 m is less than one space of 25 m, so the count drops to 0. No entry stands for 0, and
        // the selector goes blank.
        QTest::newRow("10 m to 25 m, 1 space") << true << 1 << 25.0 << 0 << "";
        // 300 m would need 600 spaces of 0.5 m. The selector ends at 300, so the distance shrinks
        // to 150 m.
        QTest::newRow("10 m to 0.5 m, 30 spaces: at most 300") << true << 30 << 0.5 << 300 << "150.0 m.";
        // 5 m is exactly 50 spaces of 0.1 m. The row would catch a space lost to rounding, since
        // 0.1 has no exact binary form.
        QTest::newRow("1 m to 0.1 m, 5 spaces") << false << 5 << 0.1 << 50 << "5.0 m.";
        QTest::newRow("1 m to 2.5 m, 1 space") << false << 1 << 2.5 << 0 << "";
        // 30 m would need 120 spaces of 0.25 m, but the vertical selector ends at 100, which is 25
        // m.
        QTest::newRow("1 m to 0.25 m, 30 spaces: at most 100") << false << 30 << 0.25 << 100 << "25.0 m.";
    }
    void spacingChangeKeepsTheDistance()
    {
        QFETCH(bool, horizontal);
        QFETCH(int, spaces);
        QFETCH(double, to);
        QFETCH(int, expected);
        QFETCH(QString, shown);
        VantrelographSectionOptionsRec o = exampleOptions();
        // All three distances get the same count, so a single expected value serves left and right
        // alike, as well as the vertical case.
        o.NumVertCLLeft = o.NumVertCLRight = o.NumHozTopBottom = spaces;
        open(o);
        QSignalSpy needsave(m_dialog.get(), &PageLayoutDialog::needsaveevent);
        // A copy, not a reference: it has to keep the state from before the pick for the
        // comparison at the end.
        const SectionLayout before = m_dialog->lastLayout();

        QComboBox *spacing = combo(horizontal ? "hozSpaceCombo" : "vertSpaceCombo");
        const QVector<double> &entries =
            horizontal ? PageLayoutDialog::horizontalSpacings() : PageLayoutDialog::verticalSpacings();
        // indexOf() compares doubles for equality, so the value in a row must be written exactly
        // as in the list of spacings. A value not found would give -1.
        pick(spacing, entries.indexOf(to));

        const VantrelographSectionOptionsRec &after = m_dialog->sectopts();
        const QStringList distances =
            horizontal ? QStringList{"leftCombo", "rightCombo"} : QStringList{"vertDistCombo"};
        for (const QString &name : distances) {
            QComboBox *d = combo(qPrintable(name));
            // Entry 0 stands for one space, so the index is the count less one. A count of 0 gives
            // -1, which is Qt's index for no selection.
            QCOMPARE(d->currentIndex(), expected - 1);
            QCOMPARE(d->currentText(), shown);
            // The entries themselves are rebuilt for the new spacing: the first one is always a
            // single space wide.
            QCOMPARE(d->itemData(0).toDouble(), to);
        }
        if (horizontal) {
            QCOMPARE(after.HozGridSpace, to);
            QCOMPARE(after.NumVertCLLeft, expected);
            QCOMPARE(after.NumVertCLRight, expected);
            QCOMPARE(text("hozGridText"), QStringLiteral("Number of horizontal grid - left = %1, right = %1")
                                              .arg(expected, 3));
        } else {
            QCOMPARE(after.VertGridSpace, to);
            QCOMPARE(after.NumHozTopBottom, expected);
            QCOMPARE(text("vertGridText"), QStringLiteral("Number of vertical grid : %1").arg(expected, 3));
        }
        // One pick changes the spacing and up to two distances, yet the change is announced once,
        // with the value 1.
        QCOMPARE(needsave.count(), 1);
        QCOMPARE(needsave[0][0].toInt(), 1);
        QVERIFY(child<QPushButton>("applyButton")->isEnabled());
        // The preview changes at the next Apply.
        QCOMPARE(m_dialog->lastLayout().gridwidth, before.gridwidth);
    }

    void keysPickAsTheMouseDoes()
    {
        open(exampleOptions());
        QSignalSpy needsave(m_dialog.get(), &PageLayoutDialog::needsaveevent);
        QComboBox *rows = combo("rowsCombo");
        rows->setFocus();
        // Down moves from entry 1 to entry 2, that is from 2 rows to 3. The key must edit the
        // options just as a mouse pick would.
        QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(m_dialog->sectopts().NumSectionRows, 3);
        QCOMPARE(needsave.count(), 1);
        QVERIFY(child<QPushButton>("applyButton")->isEnabled());

        // Choosing the entry that is already current changes nothing.
        pick(combo("colsCombo"), 2);
        QCOMPARE(needsave.count(), 1);
    }

    void picksEditTheOptions_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("entry");
        // This column and those after it are named after the option fields, because QTEST looks up
        // the expected value by that name. Each row lists all six, so a pick that also changed a
        // neighbouring field would be caught.
        QTest::addColumn<int>("SelectedTBlock");
        QTest::addColumn<int>("NumSectionRows");
        QTest::addColumn<int>("NumSectionColumns");
        QTest::addColumn<int>("NumVertCLLeft");
        QTest::addColumn<int>("NumVertCLRight");
        QTest::addColumn<int>("NumHozTopBottom");
        QTest::newRow("title block") << "titleCombo" << 3 << 5 << 2 << 3 << 5 << 5 << 5;
        QTest::newRow("rows") << "rowsCombo" << 0 << 3 << 1 << 3 << 5 << 5 << 5;
        // Entries count from 0 and the options from 1, so the last entry, 49, means 50 columns.
        QTest::newRow("columns") << "colsCombo" << 49 << 3 << 2 << 50 << 5 << 5 << 5;
        QTest::newRow("left") << "leftCombo" << 7 << 3 << 2 << 3 << 8 << 5 << 5;
        QTest::newRow("right") << "rightCombo" << 0 << 3 << 2 << 3 << 5 << 1 << 5;
        QTest::newRow("vertical distance") << "vertDistCombo" << 99 << 3 << 2 << 3 << 5 << 5 << 100;
    }
    void picksEditTheOptions()
    {
        QFETCH(QString, selector);
        QFETCH(int, entry);
        open(exampleOptions());
        QSignalSpy needsave(m_dialog.get(), &PageLayoutDialog::needsaveevent);
        pick(combo(qPrintable(selector)), entry);
        const VantrelographSectionOptionsRec &o = m_dialog->sectopts();
        QTEST(o.SelectedTBlock, "SelectedTBlock");
        QTEST(o.NumSectionRows, "NumSectionRows");
        QTEST(o.NumSectionColumns, "NumSectionColumns");
        QTEST(o.NumVertCLLeft, "NumVertCLLeft");
        QTEST(o.NumVertCLRight, "NumVertCLRight");
        QTEST(o.NumHozTopBottom, "NumHozTopBottom");
        QCOMPARE(needsave.count(), 1);
        QVERIFY(child<QPushButton>("applyButton")->isEnabled());
    }

    void applyAndTheCopyQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("copied");
        QTest::newRow("OK writes the places") << QMessageBox::Ok << true;
        QTest::newRow("Cancel leaves the tables") << QMessageBox::Cancel << false;
    }
    void applyAndTheCopyQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, copied);
        // Declared before the tables that use it, so it is destroyed after them.
        QUndoStack stack;
        InputTableWidget ground(&stack, 1.0), typical(&stack, 1.0);
        for (InputTableWidget *t : {&ground, &typical}) {
            for (int k = 0; k < t->numSections(); ++k) {
                // Known texts are written first, so an untouched cell can be told from one that
                // was overwritten. Each section owns a block of BlockRows rows, and PaperXRow and
                // PaperYRow are offsets within it.
                t->setCellText(k * InputTableWidget::BlockRows + InputTableWidget::PaperXRow, 0, QStringLiteral("1.00"));
                t->setCellText(k * InputTableWidget::BlockRows + InputTableWidget::PaperYRow, 0, QStringLiteral("2.00"));
            }
            // Qt drops these connections when the tables are destroyed at the end of the test, so
            // the shared dialog does not signal to them later.
            connect(m_dialog.get(), &PageLayoutDialog::updatsectioncoors, t, &InputTableWidget::updatePaperPos);
        }
        VantrelographSectionOptionsRec o = exampleOptions();
        // Starting with one row makes the later pick of 2 rows a real change. Without a change the
        // Apply button would stay disabled and the click would do nothing.
        o.NumSectionRows = 1; // applied below
        open(o);
        QSignalSpy coors(m_dialog.get(), &PageLayoutDialog::updatsectioncoors);
        pick(combo("rowsCombo"), 1);
        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled.
        m_prompts->answers = {answer};
        QTest::mouseClick(child<QPushButton>("applyButton"), Qt::LeftButton);

        QVERIFY(askedToCopy());
        // Apply counts as done even after Cancel, since the question concerns only the copy to the
        // tables and not the new layout.
        QVERIFY(!child<QPushButton>("applyButton")->isEnabled());
        QCOMPARE(m_dialog->lastLayout().rows, 2); // the new layout is previewed either way
        QCOMPARE(coors.count(), copied ? 1 : 0);
        for (InputTableWidget *t : {&ground, &typical}) {
            auto cell = [t](int section, int row) {
                return t->cellText(section * InputTableWidget::BlockRows + row, 0);
            };
            // The layout is in millimetres and the tables hold a tenth of that: 143.17 becomes
            // 14.32 and 443.5 becomes 44.35. Sections run down the columns, so section 1 is the
            // lower cell of column 0 (17.85) and section 2 the top of column 1 (41.55).
            QCOMPARE(cell(0, InputTableWidget::PaperXRow), copied ? QStringLiteral("14.32") : QStringLiteral("1.00"));
            QCOMPARE(cell(0, InputTableWidget::PaperYRow), copied ? QStringLiteral("44.35") : QStringLiteral("2.00"));
            QCOMPARE(cell(1, InputTableWidget::PaperYRow), copied ? QStringLiteral("17.85") : QStringLiteral("2.00"));
            QCOMPARE(cell(2, InputTableWidget::PaperXRow), copied ? QStringLiteral("41.55") : QStringLiteral("1.00"));
        }
    }

    // The copy action (Ctrl+C) overwrites every section's place in both
    // tables: it asks first, as Apply does.
    void copyActionSendsTheLastLayout_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("copied");
        QTest::newRow("OK sends the places") << QMessageBox::Ok << true;
        QTest::newRow("Cancel sends nothing") << QMessageBox::Cancel << false;
    }
    void copyActionSendsTheLastLayout()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, copied);
        open(exampleOptions());
        QSignalSpy coors(m_dialog.get(), &PageLayoutDialog::updatsectioncoors);
        // Picks 4 columns without applying. The copy must still send the 3 columns of the layout
        // in the preview, which the second signal argument checks below.
        pick(combo("colsCombo"), 3); // not applied yet
        m_prompts->answers = {answer};
        child<QAction>("copyAct")->trigger();
        QVERIFY(askedToCopy());
        // Copying applies nothing, so the pending pick still waits for Apply, whatever the answer
        // was.
        QVERIFY(!child<QPushButton>("applyButton")->isEnabled());
        QCOMPARE(coors.count(), copied ? 1 : 0);
        if (!copied)
            return;
        // The signal carries the rows, the columns and the centres, in that order.
        QCOMPARE(coors[0][0].toInt(), 2);
        QCOMPARE(coors[0][1].toInt(), 3);
        const auto centres = coors[0][2].value<QVector<QVector<QPointF>>>();
        QCOMPARE(centres, m_dialog->lastLayout().centres);
        VG_FUZZY_COMPARE(centres[0][0].x(), 143.1666667, 1e-6);
    }

    void ctrlCCopiesWhereverTheFocusIs()
    {
        open(exampleOptions());
        QSignalSpy coors(m_dialog.get(), &PageLayoutDialog::updatsectioncoors);
        int focusable = 0;
        for (QWidget *w : m_dialog->findChildren<QWidget *>()) {
            // Widgets that cannot hold the focus at this moment are skipped. The Apply button is
            // one of them, as nothing has been picked.
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(m_dialog.get()) || !w->isEnabled())
                continue;
            ++focusable;
            w->setFocus();
            // Each key press asks the question once more, so a new answer is set each time round.
            m_prompts->answers = {QMessageBox::Ok};
            // A line edit takes Ctrl+C as its own copy command by default, so totalEdit is the
            // widget where the dialog's shortcut could get lost.
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
            // The number of signals must keep step with the number of widgets tried, so a miss or
            // a double signal is reported with the name of the widget that caused it.
            QVERIFY2(coors.count() == focusable, qPrintable(w->objectName()));
        }
        // Guards against a loop that found hardly any widgets and so passed without testing much.
        QVERIFY(focusable > 5);
    }

    void sectionsWithoutAPlace_data()
    {
        QTest::addColumn<int>("numsections");
        QTest::addColumn<QString>("said");
        QTest::newRow("all placed") << 6 << QString();
        // The wording depends on how many sections are left over: one is named in the singular,
        // two are joined with "and", and more are given as a range.
        QTest::newRow("one left over") << 7 << "7 sections, 6 places: section 7 keeps its old position";
        QTest::newRow("two left over") << 8 << "8 sections, 6 places: sections 7 and 8 keep their old positions";
        QTest::newRow("many left over") << 20 << "20 sections, 6 places: sections 7 to 20 keep their old positions";
    }
    void sectionsWithoutAPlace()
    {
        QFETCH(int, numsections);
        QFETCH(QString, said);
        QCOMPARE(PageLayoutDialog::sectionsWithoutPlaceText(numsections, 6), said);
        open(exampleOptions(), numsections);
        QLabel *places = child<QLabel>("placesText");
        QCOMPARE(places->isVisible(), !said.isEmpty());
        if (said.isEmpty())
            return;
        QCOMPARE(places->text(), said);
        // Going to 1 row and back to 2 marks the dialog as changed, so Apply can be clicked, while
        // the layout still has six places.
        pick(combo("rowsCombo"), 0);
        pick(combo("rowsCombo"), 1);
        m_prompts->answers = {QMessageBox::Cancel};
        QTest::mouseClick(child<QPushButton>("applyButton"), Qt::LeftButton);
        QCOMPARE(messages().size(), 1);
        // The question carries the same sentence as the dialog's own line, after a blank line, so
        // the user reads it before answering.
        QCOMPARE(messages()[0].text,
                 QStringLiteral("Do you want to copy section layout coordinates to Typical/Existing ground section.\n\n")
                     + said);
    }

    // The tables receive the places of the ground sections only; a cell
    // without a section sends no point, so a longer typical table keeps the
    // positions of its sections beyond the ground count.
    void onlyPlacedSectionsAreSent_data()
    {
        QTest::addColumn<int>("numsections");
        // How many points each column of the sent list must hold. Columns fill from the left, so
        // five sections give 2, 2 and 1.
        QTest::addColumn<QVector<int>>("rowsPerColumn");
        QTest::newRow("every cell") << 6 << QVector<int>{2, 2, 2};
        // The cells set the limit: sections 7 and 8 have no place, and nothing is sent for them.
        QTest::newRow("more sections than cells") << 8 << QVector<int>{2, 2, 2};
        QTest::newRow("five in six cells") << 5 << QVector<int>{2, 2, 1};
        QTest::newRow("four in six cells") << 4 << QVector<int>{2, 2, 0};
        QTest::newRow("one") << 1 << QVector<int>{1, 0, 0};
        // The signal is still sent without any section, with three columns that hold no points.
        QTest::newRow("none") << 0 << QVector<int>{0, 0, 0};
    }
    void onlyPlacedSectionsAreSent()
    {
        QFETCH(int, numsections);
        QFETCH(QVector<int>, rowsPerColumn);
        QUndoStack stack;
        InputTableWidget typical(&stack, 1.0);
        // The last loop reads all six sections, so the size of a new table is a premise of this
        // test and is checked first.
        QCOMPARE(typical.numSections(), 6);
        for (int k = 0; k < typical.numSections(); ++k) {
            typical.setCellText(k * InputTableWidget::BlockRows + InputTableWidget::PaperXRow, 0, QStringLiteral("1.00"));
            typical.setCellText(k * InputTableWidget::BlockRows + InputTableWidget::PaperYRow, 0, QStringLiteral("2.00"));
        }
        connect(m_dialog.get(), &PageLayoutDialog::updatsectioncoors, &typical, &InputTableWidget::updatePaperPos);
        open(exampleOptions(), numsections);
        QSignalSpy coors(m_dialog.get(), &PageLayoutDialog::updatsectioncoors);
        // Both ways to the tables are tried in turn, first the copy action and then Apply, and
        // both must send the same points.
        for (const bool apply : {false, true}) {
            if (apply) {
                // The same layout is picked again by way of 1 row, because Apply is enabled only
                // after a change.
                pick(combo("rowsCombo"), 0);
                pick(combo("rowsCombo"), 1);
                m_prompts->answers = {QMessageBox::Ok};
                QTest::mouseClick(child<QPushButton>("applyButton"), Qt::LeftButton);
            } else {
                m_prompts->answers = {QMessageBox::Ok};
                child<QAction>("copyAct")->trigger();
            }
            // The spy is not cleared between the rounds, so the count adds up and last() below is
            // the signal of the current round.
            QCOMPARE(coors.count(), apply ? 2 : 1);
            const auto centres = coors.last()[2].value<QVector<QVector<QPointF>>>();
            QCOMPARE(centres.size(), 3);
            for (int i = 0; i < 3; ++i) {
                // A cell without a section shortens its column. Sending a default point instead
                // would move a section of the table to 0, 0.
                QCOMPARE(centres[i].size(), rowsPerColumn[i]);
                for (int j = 0; j < centres[i].size(); ++j)
                    QCOMPARE(centres[i][j], m_dialog->lastLayout().centres[i][j]);
            }
        }
        for (int k = 0; k < typical.numSections(); ++k) {
            const QString x = typical.cellText(k * InputTableWidget::BlockRows + InputTableWidget::PaperXRow, 0);
            // The old text must remain exactly where no ground section exists. With 4 sections,
            // table sections 0 to 3 change and 4 and 5 keep 1.00; with 8 all six change.
            QCOMPARE(x == QStringLiteral("1.00"), k >= numsections);
        }
    }

    void cancelPutsBackTheOptionsItOpenedWith()
    {
        open(exampleOptions());
        pick(combo("rowsCombo"), 3);
        // Halving the spacing from 10 m to 5 m also doubles the grid spaces from 5 to 10. Cancel
        // therefore has to put back a field that the user never picked directly.
        pick(combo("hozSpaceCombo"), PageLayoutDialog::horizontalSpacings().indexOf(5.0));
        QCOMPARE(m_dialog->sectopts().NumSectionRows, 4);
        m_dialog->reject();
        const VantrelographSectionOptionsRec given = exampleOptions();
        QCOMPARE(m_dialog->sectopts().NumSectionRows, given.NumSectionRows);
        QCOMPARE(m_dialog->sectopts().HozGridSpace, given.HozGridSpace);
        QCOMPARE(m_dialog->sectopts().NumVertCLLeft, given.NumVertCLLeft);

        // Shown again, it shows what it opened with the first time.
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QCOMPARE(combo("rowsCombo")->currentText(), QString::number(given.NumSectionRows));
        QCOMPARE(m_dialog->lastLayout().rows, given.NumSectionRows);
        // OK keeps the picks.
        pick(combo("rowsCombo"), 3);
        m_dialog->accept();
        QCOMPARE(m_dialog->sectopts().NumSectionRows, 4);
    }

    // Values a file may hold that no selector offers: the preview places the
    // sections as the export does.
    void optionsBeyondTheSelectors_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("tblock");
        QTest::addColumn<double>("hozspace");
        // Each row puts one field outside what the selectors offer and leaves the others at the
        // example's values.
        QTest::newRow("no rows") << 0 << 5 << 3 << 10.0;
        QTest::newRow("more grid spaces than offered") << 2 << 400 << 3 << 10.0;
        QTest::newRow("no grid spaces") << 2 << 0 << 3 << 10.0;
        QTest::newRow("unknown title block") << 2 << 5 << 9 << 10.0;
        QTest::newRow("spacing not offered") << 2 << 5 << 3 << 3.0;
    }
    void optionsBeyondTheSelectors()
    {
        QFETCH(int, rows);
        QFETCH(int, left);
        QFETCH(int, tblock);
        QFETCH(double, hozspace);
        VantrelographSectionOptionsRec o = exampleOptions();
        o.NumSectionRows = rows;
        o.NumVertCLLeft = left;
        o.SelectedTBlock = tblock;
        o.HozGridSpace = hozspace;
        open(o);
        // The expected places are computed from the same options through the layout function
        // itself, so the test demands agreement with it and not particular numbers.
        const SectionLayout exported =
            computeSectionLayout(SectionLayoutRequest::fromOptions(o, 817.0, 570.0, 6), o, VantrelographInformationRec(),
                                 defaultTitleBlockMapDictionary());
        QCOMPARE(m_dialog->lastLayout().centres, exported.centres);
        QCOMPARE(m_dialog->lastLayout().gridwidth, exported.gridwidth);
        QCOMPARE(m_dialog->lastLayout().titlelines.size(), exported.titlelines.size());
        // A selector that cannot show 400 or 0 must not write its own nearest entry back into the
        // options.
        QCOMPARE(m_dialog->sectopts().NumVertCLLeft, left); // nothing changed by showing
    }

    void optionsThatCannotBeDrawn()
    {
        VantrelographSectionOptionsRec o = exampleOptions();
        // A horizontal scale of zero gives no usable width on paper, so there is no layout to
        // place.
        o.HozScale = 0.0;
        open(o);
        QSignalSpy coors(m_dialog.get(), &PageLayoutDialog::updatsectioncoors);
        // The reason appears in the dialog's own line and not as an overlap box.
        QVERIFY(messages().isEmpty());
        QLabel *places = child<QLabel>("placesText");
        QVERIFY(places->isVisible());
        QVERIFY(places->text().startsWith(QStringLiteral("The sections cannot be placed: the horizontal scale")));
        QVERIFY(m_dialog->pagePainter().seclineents().isEmpty());
        child<QAction>("copyAct")->trigger();
        // This pick enables Apply, so the click below reaches the refusal and not a disabled
        // button.
        pick(combo("rowsCombo"), 2);
        QTest::mouseClick(child<QPushButton>("applyButton"), Qt::LeftButton);
        // Neither the copy action nor Apply may send places that were not computed, and the copy
        // question is not asked either.
        QCOMPARE(coors.count(), 0);
        QVERIFY(messages().isEmpty());
    }

    void previewFollowsTheSectionCount()
    {
        open(exampleOptions());
        QVERIFY(!m_dialog->pagePainter().seclineents().isEmpty());
        // The new count is handed over while the dialog is hidden, because the places are computed
        // when it is shown.
        m_dialog->hide();
        m_dialog->setNumsections(0);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // No section, no outline left over from the last opening.
        QVERIFY(m_dialog->pagePainter().seclineents().isEmpty());
        // The title block does not depend on the number of sections, so its lines stay.
        QVERIFY(!m_dialog->pagePainter().tblineents().isEmpty());
    }

    void previewFillsTheDialog()
    {
        open(exampleOptions());
        GLWidget *preview = m_dialog->preview();
        // The preview learns its size from events that arrive after the window is shown, so the
        // comparison is retried until they have been handled.
        QTRY_COMPARE(m_dialog->pagePainter().pictureSize(), QSizeF(preview->size()));
        const QSize first = preview->size();
        // Rules out a preview that matches its picture but is squeezed to a strip by the controls.
        QVERIFY(first.width() > 500 && first.height() > 200);
        m_dialog->resize(1000, 900);
        // The extra room must reach the preview in both directions; cleanup() sets the dialog back
        // to its usual size afterwards.
        QTRY_VERIFY(preview->width() > first.width() && preview->height() > first.height());
        QTRY_COMPARE(m_dialog->pagePainter().pictureSize(), QSizeF(preview->size()));
    }
};

// The dialog consists of widgets, so a full QApplication is needed here.
QTEST_MAIN(TestPageLayoutDialog)
#include "tst_pagelayoutdialog.moc"
