// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "sheet/sheetfixture.h"
#include "volumes/earthworkcsv.h"
#include "volumes/earthworktablemodel.h"
#include "volumes/earthworkvolumesdialog.h"
#include "volumes/masshauldiagram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;
using vgtest::exampleSheet;
using vgtest::ScriptedPrompts;

namespace {

// Takes the sheet by value, so the shared sheet stays as it is. The index k counts from 0 while
// messages count from 1: renaming index 3 shows up as section 4.
SheetData renamed(SheetData sheet, int k, const QString &name)
{
    sheet.gsections[k].setSectionName(name);
    return sheet;
}

/// The example's ground sections repeated along a road of count sections
/// 25 m apart, with no typical sections at all.
SheetData withoutTypicals(const SheetData &example, int count)
{
    SheetData sheet = example;
    sheet.gsections.clear();
    for (int i = 0; i < count; ++i) {
        // The index wraps around, so with ten example sections number 10 is a copy of number 0
        // again. The example must hold at least one section, or the remainder would divide by
        // zero.
        CrossSection s = example.gsections.at(i % example.gsections.size());
        // Each copy gets a plain number as its name, such as "3725" for i = 149. The names give
        // distinct stations, so repeated sections do not collide at one station.
        s.setSectionName(QString::number(i * 25));
        sheet.gsections << s;
    }
    sheet.tsections.clear();
    sheet.gtints.clear();
    return sheet;
}

// Matches the whole label, dots included, and returns null when no button has it. A changed label
// in the dialog therefore needs the same change in the tests.
QPushButton *button(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Each test builds its own dialog, hands it a sheet and reads the outcome from the report, the
// table model, the diagram or the files on disk. A save blocks on prompts no one can click here,
// so a test queues its file choices and answers first, calls the save, and then looks at which
// prompts were shown.
class TestEarthworkDialog : public QObject
{
    Q_OBJECT
private:
    // One folder serves all tests, and files written by one are still there for the next, so each
    // test uses file names of its own.
    QTemporaryDir m_dir;
    // Set again by init() before each test; several tests count on its list of shown prompts being
    // empty at the start.
    ScriptedPrompts *m_prompts = nullptr;
    // Loaded once and then only read; a test that needs a different sheet works on a changed copy.
    SheetData m_sheet;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A file saved under a relative name then lands in the temporary folder and not where the
        // test was started.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        m_sheet = exampleSheet();
        // The tests rely on this size, for example when they rename index 3 or look up row 3 of
        // the report.
        QVERIFY(m_sheet.numgsections() == 10);
    }
    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
    }
    // Qt Test runs init() and cleanup() around each data row too, so a row cannot use up or
    // inherit the answers queued for another one.
    void cleanup() { installPrompts(nullptr); }

    // The table shows the report's rows in the CSV's own texts, and a totals row.
    void tableAndTotals()
    {
        EarthworkVolumesDialog d;
        d.setSheet(m_sheet);
        // Computed with default options, so this also holds the dialog's initial controls to the
        // defaults of EarthworkOptions.
        const EarthworkReport expected = computeEarthwork(m_sheet, EarthworkOptions{});
        const EarthworkTableModel *m = d.tableModel();
        QCOMPARE(m->rowCount(), expected.rows.size() + 1);
        QCOMPARE(m->columnCount(), earthworkCsvHeader().size());
        for (int r = 0; r < expected.rows.size(); ++r) {
            const QStringList cells = earthworkRowTexts(expected.rows[r]);
            for (int c = 0; c < cells.size(); ++c)
                QCOMPARE(m->index(r, c).data().toString(), cells[c]);
        }
        // Rows count from 0, so the index equal to the number of report rows is the one extra row
        // at the end.
        QVERIFY(m->isTotalsRow(expected.rows.size()));
        QCOMPARE(m->index(expected.rows.size(), 0).data().toString(), QStringLiteral("Total"));
        // Column 8 holds the running mass ordinate. Its entry in the totals row is the last
        // ordinate, since a sum of running values would mean nothing.
        QCOMPARE(m->index(expected.rows.size(), 8).data().toString(),
                 earthworkQuantityText(expected.finalMassOrdinate));
        QCOMPARE(d.diagram()->report().rows.size(), expected.rows.size());
    }

    // Each control recomputes; the values stay with the dialog when the main
    // window hands it a new sheet.
    void controlsRecompute()
    {
        EarthworkVolumesDialog d;
        d.setSheet(m_sheet);
        const double averageCut = d.report().totalCut;
        // Without a name, findChild returns the first combo box it meets, so the method box has to
        // be that one.
        auto *method = d.findChild<QComboBox *>();
        method->setCurrentIndex(method->findText("Prismoidal"));
        QCOMPARE(d.report().options.method, VolumeMethod::Prismoidal);
        QCOMPARE(d.report().totalCut, computeEarthwork(m_sheet, d.options()).totalCut);
        // The two methods must differ on this sheet, or the comparison above would also pass with
        // a total left over from the average method.
        QVERIFY(d.report().totalCut != averageCut);

        auto spins = d.findChildren<QDoubleSpinBox *>();
        // The cut factor is told from the other spin box by its missing suffix. Only the first two
        // spin boxes are considered.
        QDoubleSpinBox *factor = spins.value(0)->suffix().isEmpty() ? spins.value(0) : spins.value(1);
        factor->setValue(0.9);
        QCOMPARE(d.report().options.cutFactor, 0.9);
        QCOMPARE(d.diagram()->report().finalMassOrdinate, d.report().finalMassOrdinate);

        // Handing over a sheet again must not reset the controls to their defaults.
        d.setSheet(m_sheet);
        QCOMPARE(d.options().method, VolumeMethod::Prismoidal);
        QCOMPARE(d.options().cutFactor, 0.9);
    }

    void errorsDisableTheSaves()
    {
        EarthworkVolumesDialog d;
        // "Culvert" holds no station, and without a uniform spacing each section needs one, so the
        // whole report fails.
        d.setSheet(renamed(m_sheet, 3, "Culvert"));
        QVERIFY(!d.report().ok());
        QVERIFY(d.report().error.contains("4 \"Culvert\""));
        QCOMPARE(d.tableModel()->rowCount(), 0);
        QVERIFY(!button(&d, "Save CSV...")->isEnabled());
        QVERIFY(!button(&d, "Save diagram as PNG...")->isEnabled());
        // Called directly, past the disabled button: the save itself must refuse, and do so before
        // it opens any prompt.
        QVERIFY(!d.saveCsv());
        QVERIFY(m_prompts->shown.isEmpty());

        // A uniform spacing numbers the sections instead.
        d.findChild<QCheckBox *>()->setChecked(true);
        QVERIFY2(d.report().ok(), qPrintable(d.report().error));
        // The name no longer supplies the station but still appears in its row.
        QCOMPARE(d.report().rows[3].name, QStringLiteral("Culvert"));
        QVERIFY(button(&d, "Save CSV...")->isEnabled());
    }

    void saveCsv()
    {
        EarthworkVolumesDialog d;
        const QString ground = m_dir.filePath("road.gxml");
        // road.gxml is never created here; only its name matters, as the suggested file name is
        // built from it.
        d.setSheet(m_sheet, {ground, QString()});
        const QString path = m_dir.filePath("quantities");
        // The chosen name has no extension, so the file has to turn up as quantities.csv.
        m_prompts->files << FileChoice{true, path, QString()};
        QVERIFY(d.saveCsv());
        QCOMPARE(m_prompts->shownOf(ScriptedPrompts::Kind::SaveFile).value(0).directory,
                 m_dir.filePath("road-volumes.csv"));
        QCOMPARE(vgtest::readFile(path + ".csv"), earthworkCsv(d.report()));
        QCOMPARE(m_prompts->shownOf(ScriptedPrompts::Kind::Information).size(), 1);

        // Cancelled: nothing is written and nothing is said.
        m_prompts->shown.clear();
        QVERIFY(!d.saveCsv());
        // The one prompt is the file dialog itself; a second would be a message after the cancel.
        QCOMPARE(m_prompts->shown.size(), 1);
    }

    // The extension is added to a name typed without one; a file of that name
    // is replaced only when the user says so, as the file dialog asked about
    // the name it was given.
    void addedExtensionAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("png");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("written");
        QTest::newRow("csv, kept") << false << true << false << false;
        QTest::newRow("csv, replaced") << false << true << true << true;
        QTest::newRow("png, kept") << true << true << false << false;
        QTest::newRow("png, replaced") << true << true << true << true;
        // The No queued for this row must stay unused, because a question answered with it would
        // stop the save.
        QTest::newRow("csv, new file: nothing to ask") << false << false << false << true;
    }
    void addedExtensionAsksBeforeReplacing()
    {
        QFETCH(bool, png);
        QFETCH(bool, exists);
        QFETCH(bool, replace);
        QFETCH(bool, written);
        EarthworkVolumesDialog d;
        d.setSheet(m_sheet);
        // The row's tag goes into the name, which keeps a file left by one row from existing
        // already for the next.
        const QString typed = m_dir.filePath(QStringLiteral("replace-%1").arg(QTest::currentDataTag()));
        const QString target = typed + (png ? ".png" : ".csv");
        if (exists)
            QVERIFY(vgtest::writeFile(target, "earlier work"));
        m_prompts->files << FileChoice{true, typed, QString()};
        m_prompts->answers << (replace ? QMessageBox::Yes : QMessageBox::No);
        QCOMPARE(png ? d.saveDiagramPng() : d.saveCsv(), written);
        const auto questions = m_prompts->shownOf(ScriptedPrompts::Kind::Question);
        // Checked for both outcomes: exactly one question when the target exists, none when it
        // does not.
        QCOMPARE(questions.size(), exists ? 1 : 0);
        if (exists)
            QVERIFY2(questions[0].text.contains(target) && questions[0].text.contains("replace"),
                     qPrintable(questions[0].text));
        if (!written)
            QCOMPARE(vgtest::readFile(target), QByteArray("earlier work"));
        else if (!png)
            QCOMPARE(vgtest::readFile(target), earthworkCsv(d.report()));
        else
            QCOMPARE(QImage(target, "PNG").width(), EarthworkVolumesDialog::ImageWidth);
        // The bytes may only go to the name with the extension, never also to the name as typed.
        QVERIFY(!QFile::exists(typed));
    }

    // A note for every section of a long road without typical sections: all
    // of them can be read, in a few scrolled lines, and the dialog keeps room
    // for the table, the diagram and the buttons.
    void manyNotesStayInAFewLines()
    {
        EarthworkVolumesDialog d;
        d.setSheet(withoutTypicals(m_sheet, 1));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The height with a single note is the baseline; the growth from here is what the limit
        // applies to.
        const int oneNote = d.height();
        d.setSheet(withoutTypicals(m_sheet, 150));
        // The layout has to run and its events be handled before the height is read, or the old
        // height would be measured.
        d.layout()->activate();
        QCoreApplication::processEvents();
        QCOMPARE(d.report().notes.size(), 150);
        const auto *notes = d.findChild<QPlainTextEdit *>();
        QVERIFY(notes);
        // Splitting at line breaks checks that each note takes one line of text, in the order of
        // the report, with none cut off.
        QCOMPARE(notes->toPlainText().split('\n'), d.report().notes);
        const int lineSpacing = QFontMetrics(notes->font()).lineSpacing();
        QVERIFY2(d.height() - oneNote <= EarthworkVolumesDialog::MaxNoteLines * lineSpacing,
                 qPrintable(QStringLiteral("%1 against %2").arg(d.height()).arg(oneNote)));
    }

    // The table is read only: Tab goes on to the next control.
    void tabLeavesTheTable()
    {
        EarthworkVolumesDialog d;
        d.setSheet(m_sheet);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *table = d.findChild<QTableView *>();
        table->setFocus();
        QVERIFY(table->hasFocus());
        // A QTableView by default uses Tab to step from cell to cell, which would keep the focus
        // inside the table.
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
    }

    // Enter after a typed value takes the value and nothing else.
    void enterOnlyTakesTheValue()
    {
        EarthworkVolumesDialog d;
        d.setSheet(m_sheet);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QDoubleSpinBox *factor = nullptr;
        for (QDoubleSpinBox *spin : d.findChildren<QDoubleSpinBox *>())
            factor = spin->suffix().isEmpty() ? spin : factor;
        QVERIFY(factor);
        factor->setFocus();
        // Selecting the old text first makes the typed digits replace it instead of being added to
        // it.
        factor->selectAll();
        QTest::keyClicks(factor, "0.95");
        QTest::keyClick(factor, Qt::Key_Return);
        QCOMPARE(d.report().options.cutFactor, 0.95);
        // In a dialog, Return can also press a default button. An empty list shows that no save
        // was started, and the visible window that nothing closed it.
        QVERIFY(m_prompts->shown.isEmpty());
        QVERIFY(d.isVisible());
    }

    void failedSavesKeepWhatWasThere_data()
    {
        QTest::addColumn<bool>("png");
        QTest::newRow("csv") << false;
        QTest::newRow("png") << true;
    }
    void failedSavesKeepWhatWasThere()
    {
        QFETCH(bool, png);
        EarthworkVolumesDialog d;
        const QString ground = m_dir.filePath("project.gxml");
        QVERIFY(vgtest::writeFile(ground, "<root/>"));
        // The dialog learns from this path which file belongs to the project and must not be
        // overwritten.
        d.setSheet(m_sheet, {ground, QString()});

        // The project's own file is refused.
        m_prompts->files << FileChoice{true, ground, QString()};
        QVERIFY(!(png ? d.saveDiagramPng() : d.saveCsv()));
        QCOMPARE(vgtest::readFile(ground), QByteArray("<root/>"));
        QCOMPARE(m_prompts->shownOf(ScriptedPrompts::Kind::Warning).size(), 1);

        // A folder that does not exist: a warning naming the path.
        const QString missing = m_dir.filePath("gone/out." + QString(png ? "png" : "csv"));
        m_prompts->files << FileChoice{true, missing, QString()};
        QVERIFY(!(png ? d.saveDiagramPng() : d.saveCsv()));
        const auto warnings = m_prompts->shownOf(ScriptedPrompts::Kind::Warning);
        // The list was not cleared after the first refusal, so the count is two and the new
        // warning is at index 1.
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings[1].text.contains(missing), qPrintable(warnings[1].text));
        QVERIFY(!QFile::exists(missing));
    }

    void saveDiagram()
    {
        EarthworkVolumesDialog d;
        d.setSheet(m_sheet);
        const QString path = m_dir.filePath("haul.png");
        m_prompts->files << FileChoice{true, path, QString()};
        QVERIFY(d.saveDiagramPng());
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), QSize(EarthworkVolumesDialog::ImageWidth, EarthworkVolumesDialog::ImageHeight));
        // The curve's colour is there, not only the white ground.
        int blue = 0;
        // Every second pixel in both directions is enough, a quarter of the image.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                // White has a red value of 255 and fails the second test, so the background is not
                // counted. Each match adds 1.
                blue += c.blue() > 130 && c.red() < 80;
            }
        QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
    }

    void ticks_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QVector<double>>("expected");
        // 225 divided by 6 is 37.5, and the expected step is the rounder 50. The last tick is 200,
        // as 250 lies beyond the range.
        QTest::newRow("road") << 0.0 << 225.0 << QVector<double>{0, 50, 100, 150, 200};
        // Ticks are multiples of the step and stay inside the range: the first is -100, since -200
        // is below -180.
        QTest::newRow("across zero") << -180.0 << 420.0 << QVector<double>{-100, 0, 100, 200, 300, 400};
        QTest::newRow("small") << 0.0 << 0.9 << QVector<double>{0, 0.2, 0.4, 0.6, 0.8};
        QTest::newRow("empty range") << 5.0 << 5.0 << QVector<double>{};
        QTest::newRow("not a number") << 0.0 << qQNaN() << QVector<double>{};
    }
    void ticks()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QVector<double>, expected);
        const QVector<double> t = niceTicks(lo, hi, 6);
        // The sizes are compared first, so the loop below cannot index past the expected values.
        QCOMPARE(t.size(), expected.size());
        for (int i = 0; i < t.size(); ++i)
            VG_FUZZY_COMPARE(t[i], expected[i], 1e-12);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestEarthworkDialog)
#include "tst_earthworkdialog.moc"
