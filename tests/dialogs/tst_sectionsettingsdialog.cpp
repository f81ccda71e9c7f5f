// SPDX-License-Identifier: GPL-3.0-or-later
// The section settings dialog: options shown and read back, the fields it
// enables, the exaggeration, the top-grid table and its automatic fill, the
// fields it refuses, and which changes mark the ground document changed.
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "common/userinput.h"

#include "app/startup.h"
#include "dialogs/sectionsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using Maxima = QVector<std::optional<double>>;
// Drives one settings dialog through its public accessors and compares what it shows, returns and
// signals with expected values. makeDialog() gives each test a dialog with first-time values,
// already on screen; a test then fills it with setValues(), setGroundValues() or
// setTypicalValues(), edits controls, and reads the result from getValues(). Small builders
// produce sections with known highest points and top grid elevations, so expected cells can be
// worked out from the row number. Signal spies are created after the setup calls, so they count
// only the step under test. The scripted prompts, renewed before each test, answer questions and
// record warnings. Registering the two types below lets them travel as test data columns.
Q_DECLARE_METATYPE(Maxima)
Q_DECLARE_METATYPE(vg::VantrelographSectionOptionsRec)

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;
using vgtest::clickIndicator;

namespace {

/// Sections whose highest point is the given elevation (none: no points).
SectionList sectionsWithMaxima(const Maxima &maxima, double top = 0.0)
{
    // Section i is named by its distance, 25 apart, so i = 1 gives "0+025". Its paper position is
    // 10 * i across, and its top grid elevation is top + i, so no two sections in a list share a
    // top. Tests rely on this to tell which section a value came from.
    SectionList list;
    for (int i = 0; i < maxima.size(); ++i) {
        SectionPoints pts;
        // The middle point is the highest, with neighbours 2.0 and 1.0 lower, so the maximum is
        // exactly the given number and is not at an end. Without a value the point list stays
        // empty, which is a different case from a maximum of 0.0.
        if (maxima.at(i))
            pts = {{-5.0, *maxima.at(i) - 2.0, 0.0}, {0.0, *maxima.at(i), 0.0}, {5.0, *maxima.at(i) - 1.0, 0.0}};
        list.append(CrossSection(i, QStringLiteral("0+%1").arg(i * 25, 3, 10, QLatin1Char('0')),
                                 PaperPos{10.0 * i, 20.0, top + i}, pts));
    }
    return list;
}

SectionList sectionsOf(int count, double top = 0.0)
{
    // The highest points are 100.0, 101.0 and so on, so row r can be checked against 100.0 + r
    // without keeping the list.
    Maxima maxima;
    for (int i = 0; i < count; ++i)
        maxima.append(100.0 + i);
    return sectionsWithMaxima(maxima, top);
}

QString cell(const QTableWidget *t, int row, int column)
{
    // A cell that has no item reads as empty text, so tests can compare blank rows without caring
    // whether the table created items for them.
    const QTableWidgetItem *it = t->item(row, column);
    return it ? it->text() : QString();
}

/// The fields the dialog edits, as one comparable text.
QString editedFields(const VantrelographSectionOptionsRec &o)
{
    // Each arg() call fills the lowest numbered marker that is left, so the calls must stay in the
    // order of the numbers. A field added in the middle shifts all those after it. Comparing one
    // text instead of eighteen fields makes a failure print both records side by side.
    return QStringLiteral("survey %1 grid %2 dec %3/%4 interval %5 %6 H %7 V %8 int %9 cut %10 fill %11 trim %12 "
                          "format %13 datum %14 [%15] [%16] close %17 one hatch %18")
        .arg(o.SurveyType)
        .arg(o.GridLineType)
        .arg(o.NumDecimalElev)
        .arg(o.NumDecimalDist)
        .arg(o.UseIntervalText)
        .arg(o.IntervalDist)
        .arg(o.HozScale)
        .arg(o.VertScale)
        .arg(o.CalcInt)
        .arg(o.CalcPlotAreaCut)
        .arg(o.CalcPlotAreaFill)
        .arg(o.TrimTypical)
        .arg(o.UseOffsetElevFormat)
        .arg(o.UsePostPrefix)
        .arg(o.PrefixText, o.PostfixText)
        .arg(o.CloseOpenEnds)
        .arg(o.SingleCutFillHatch);
}

} // namespace

// Every test builds its own dialog, so edits never carry over from one test to the next. The data
// functions hold the cases, and the function of the same name without the suffix runs once for
// each row.
class TestSectionSettingsDialog : public QObject
{
    Q_OBJECT
private:
    // Set again by init() before each test and each data row, so the recorded prompts start from
    // nothing and a test can count them exactly. Tests also put their answers here before they
    // trigger a question.
    ScriptedPrompts *m_prompts = nullptr;

    // Returns a visible dialog built from a default options record and no sections. Tests that
    // want other contents call the setters afterwards, so they also cover replacing values that
    // are already on screen.
    std::unique_ptr<SectionSettingsDialog> makeDialog()
    {
        auto d = std::make_unique<SectionSettingsDialog>(nullptr, VantrelographSectionOptionsRec(), SectionList(),
                                                         1.0);
        // Must run before the test touches anything, because it puts in the first-time values that
        // firstTimeValues() checks and that other tests take as their starting point, such as
        // scales of 1000 and 100.
        d->initVariables();
        // Shown, so that clicks land as they would on the screen.
        d->show();
        return d;
    }

private Q_SLOTS:
    void initTestCase() { initResources(); }

    // Qt Test calls this before every test function and again for every data row, not once for the
    // whole run.
    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
    }

    void construction()
    {
        auto d = makeDialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Section settings"));
        QVERIFY(!d->windowIcon().isNull());
        const QStringList tabs{QStringLiteral("General"), QStringLiteral("Offset/Elevation format"),
                               QStringLiteral("Grid datum postfix/prefix"), QStringLiteral("Top grid elevation")};
        QCOMPARE(d->tabs()->count(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i)
            QCOMPARE(d->tabs()->tabText(i), tabs.at(i));
        // The labels are looked up by object name, so renaming one in the dialog fails here. A
        // label that exists but has no picture fails too, and the message gives its name.
        for (const char *picture : {"formatPicture1", "formatPicture2", "formatPicture3", "prefixPicture",
                                    "postfixPicture", "topGridPicture"}) {
            const auto *label = d->findChild<QLabel *>(QLatin1String(picture));
            QVERIFY2(label && !label->pixmap(Qt::ReturnByValue).isNull(), picture);
        }
        const QTableWidget *t = d->topGridTable();
        // With no ground sections the table still has six blank rows. clearedTopGridTableIsFresh()
        // expects the same six after clearing.
        QCOMPARE(t->rowCount(), 6);
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->horizontalHeaderItem(3)->text(), QStringLiteral("Top grid elevation"));
        QVERIFY(t->columnWidth(0) >= 150);
        QVERIFY(t->columnWidth(3) >= 140);
    }

    void firstTimeValues()
    {
        auto d = makeDialog();
        QVERIFY(d->landSurveyRadio()->isChecked());
        QVERIFY(d->dottedRadio()->isChecked());
        QCOMPARE(d->elevDecimalsList()->currentText(), QStringLiteral("3"));
        QCOMPARE(d->distDecimalsList()->currentText(), QStringLiteral("3"));
        QCOMPARE(d->hozScaleEdit()->text(), QStringLiteral("1000"));
        QCOMPARE(d->vertScaleEdit()->text(), QStringLiteral("100"));
        QVERIFY(d->formatRadio(1)->isChecked());
        QVERIFY(d->noDatumRadio()->isChecked());
        QVERIFY(!d->prefixEdit()->isEnabled());
        QVERIFY(!d->postfixEdit()->isEnabled());
        // The exaggeration is the horizontal scale divided by the vertical one, here 1000 / 100,
        // and is already shown before the user types anything.
        QCOMPARE(d->exaggerationLabel()->text(), QStringLiteral("10.00"));
    }

    void optionsRoundTrip_data()
    {
        QTest::addColumn<VantrelographSectionOptionsRec>("options");
        VantrelographSectionOptionsRec defaults;
        QTest::newRow("defaults") << defaults;

        // Each row starts from a copy of the defaults and changes it. Fields that could be mixed
        // up get different values, such as 1 decimal for elevations and 2 for distances, so a
        // control wired to the wrong field shows up in the comparison.
        VantrelographSectionOptionsRec all = defaults;
        all.SurveyType = -1;
        all.GridLineType = 1;
        all.NumDecimalElev = 1;
        all.NumDecimalDist = 2;
        all.UseIntervalText = FlagYes;
        all.IntervalDist = 2.5;
        all.HozScale = 2500.0;
        all.VertScale = 250.0;
        all.CalcInt = FlagYes;
        all.CalcPlotAreaCut = FlagYes;
        all.CalcPlotAreaFill = FlagYes;
        all.TrimTypical = FlagNo;
        all.UseOffsetElevFormat = 2;
        all.UsePostPrefix = 1;
        all.PrefixText = QStringLiteral("ร.ท.ก.");
        all.PostfixText = QStringLiteral("MSL");
        all.CloseOpenEnds = FlagYes;
        all.SingleCutFillHatch = FlagYes;
        QTest::newRow("every control moved") << all;

        // Covers the remaining datum choice, since the row above uses the prefix. The text has a
        // blank inside, which must come back untouched.
        VantrelographSectionOptionsRec postfix = defaults;
        postfix.UsePostPrefix = 2;
        postfix.PostfixText = QStringLiteral("m MSL");
        postfix.UseOffsetElevFormat = 1;
        QTest::newRow("postfix") << postfix;

        // A count no list entry shows is kept as it is.
        VantrelographSectionOptionsRec odd = defaults;
        odd.NumDecimalElev = 5;
        QTest::newRow("decimals outside the list") << odd;
    }

    void optionsRoundTrip()
    {
        QFETCH(VantrelographSectionOptionsRec, options);
        options.NumSectionRows = 4; // edited elsewhere: must come back unchanged
        options.SwapLeftAndRight = FlagYes;
        auto d = makeDialog();
        d->setValues(options, SectionList());
        // The returned record is the one given to setValues() with the edited fields written over
        // it. That is how the two fields without a control here, the row count and the left/right
        // swap, can come back.
        const VantrelographSectionOptionsRec back = d->getValues(SectionList()).sectopts;
        QCOMPARE(editedFields(back), editedFields(options));
        QCOMPARE(back.NumSectionRows, 4);
        QCOMPARE(back.SwapLeftAndRight, FlagYes);
        QVERIFY(d->fieldProblem().isEmpty());
    }

    // A stored count of 8224 is shown and handed back as 3. This differs from the 5 in
    // optionsRoundTrip(), which is also missing from the list but is kept.
    void legacyDecimalsShowAsThree()
    {
        VantrelographSectionOptionsRec o;
        o.NumDecimalElev = 8224;
        o.NumDecimalDist = 8224;
        auto d = makeDialog();
        // Moves the elevation list off its first-time entry, so the "3" checked below has to come
        // from setValues() and not from what the dialog showed before.
        d->elevDecimalsList()->setCurrentIndex(0);
        d->setValues(o, SectionList());
        QCOMPARE(d->elevDecimalsList()->currentText(), QStringLiteral("3"));
        QCOMPARE(d->distDecimalsList()->currentText(), QStringLiteral("3"));
        QCOMPARE(d->getValues(SectionList()).sectopts.NumDecimalElev, 3);
        QCOMPARE(d->getValues(SectionList()).sectopts.NumDecimalDist, 3);
    }

    void intervalFieldFollowsItsBox()
    {
        VantrelographSectionOptionsRec o;
        o.UseIntervalText = FlagYes;
        o.IntervalDist = 1.0;
        auto d = makeDialog();
        d->setValues(o, SectionList());
        QVERIFY(d->intervalCheckBox()->isChecked());
        QVERIFY(d->intervalEdit()->isEnabled());
        QCOMPARE(d->intervalEdit()->text(), QStringLiteral("1.0"));
        // Unticking the box only disables the field. Its number is still read, so 1.0 comes back
        // with the flag off and is there again if the user ticks the box later.
        clickIndicator(d->intervalCheckBox());
        QVERIFY(!d->intervalEdit()->isEnabled());
        const VantrelographSectionOptionsRec back = d->getValues(SectionList()).sectopts;
        QCOMPARE(back.UseIntervalText, FlagNo);
        QCOMPARE(back.IntervalDist, 1.0);
    }

    // The choice is stored as 0 for no datum, 1 for prefix and 2 for postfix. Only the field of
    // the chosen side is enabled, but both texts are kept whichever side is chosen.
    void datumFieldsFollowTheChoice()
    {
        VantrelographSectionOptionsRec o;
        o.UsePostPrefix = 1;
        o.PrefixText = QStringLiteral("MSL");
        o.PostfixText = QStringLiteral("old");
        auto d = makeDialog();
        d->setValues(o, SectionList());
        QVERIFY(d->prefixRadio()->isChecked());
        QCOMPARE(d->prefixEdit()->text(), QStringLiteral("MSL"));
        QVERIFY(d->prefixEdit()->isEnabled());
        QVERIFY(!d->postfixEdit()->isEnabled());

        // Moving from prefix to postfix must both disable one field and enable the other. The old
        // postfix text is then replaced, to show that the newly enabled field is the one read
        // back.
        clickIndicator(d->postfixRadio());
        QVERIFY(!d->prefixEdit()->isEnabled());
        QVERIFY(d->postfixEdit()->isEnabled());
        d->postfixEdit()->setText(QStringLiteral("m.MSL"));
        VantrelographSectionOptionsRec back = d->getValues(SectionList()).sectopts;
        QCOMPARE(back.UsePostPrefix, 2);
        QCOMPARE(back.PostfixText, QStringLiteral("m.MSL"));
        QCOMPARE(back.PrefixText, QStringLiteral("MSL")); // the text of the other choice stays

        clickIndicator(d->noDatumRadio());
        QVERIFY(!d->prefixEdit()->isEnabled());
        QVERIFY(!d->postfixEdit()->isEnabled());
        QCOMPARE(d->getValues(SectionList()).sectopts.UsePostPrefix, 0);
    }

    void exaggeration_data()
    {
        QTest::addColumn<QString>("hoz");
        QTest::addColumn<QString>("vert");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1000 over 100") << "1000" << "100" << "10.00";
        QTest::newRow("real texts") << "1000.0" << "100.0" << "10.00";
        // 1000 / 300 is 3.333..., shown with two decimals as 3.33.
        QTest::newRow("thirds") << "1000" << "300" << "3.33";
        QTest::newRow("equal") << "200" << "200" << "1.00";
        // An empty scale on either side, or a vertical scale of zero, leaves no ratio to show, so
        // the label goes blank instead of keeping an old number.
        QTest::newRow("vertical emptied") << "1000" << "" << "";
        QTest::newRow("horizontal emptied") << "" << "100" << "";
        QTest::newRow("vertical zero") << "1000" << "0" << "";
    }

    void exaggeration()
    {
        QFETCH(QString, hoz);
        QFETCH(QString, vert);
        auto d = makeDialog();
        // setText() emits textChanged but not textEdited, so the label has to follow changes made
        // by code as well as typing. The two calls also pass through a mixed state, with the new
        // horizontal scale over the old vertical one, and only the final label counts.
        d->hozScaleEdit()->setText(hoz);
        d->vertScaleEdit()->setText(vert);
        QTEST(d->exaggerationLabel()->text(), "shown");
    }

    void exaggerationWhenShown()
    {
        auto d = makeDialog();
        // 1000 / 50 gives 20.00. Hiding and showing again must give the same value, since both
        // scales are still valid.
        d->vertScaleEdit()->setText(QStringLiteral("50"));
        QCOMPARE(d->exaggerationLabel()->text(), QStringLiteral("20.00"));
        d->hide();
        d->show();
        QCOMPARE(d->exaggerationLabel()->text(), QStringLiteral("20.00"));
        // Shown again after a scale was emptied, the last value stays.
        d->hide();
        // Blocking the signals keeps the label from being blanked the moment the field is cleared,
        // as it is in exaggeration(). What is tested is then only the showing itself, which meets
        // an empty vertical scale and must leave 20.00 alone.
        d->vertScaleEdit()->blockSignals(true);
        d->vertScaleEdit()->clear();
        d->vertScaleEdit()->blockSignals(false);
        d->show();
        QCOMPARE(d->exaggerationLabel()->text(), QStringLiteral("20.00"));
    }

    void groundRowsFill()
    {
        // With a starting top of 2.0 the three sections have tops 2.0, 3.0 and 4.0. The middle one
        // has no points and the last has a real maximum of 0.0; both read "  0.000" in the table.
        SectionList ground = sectionsWithMaxima({98.25, std::nullopt, 0.0}, 2.0);
        auto d = makeDialog();
        d->setValues(VantrelographSectionOptionsRec(), ground);
        const SetTopElevGridWidget *t = d->topGridTable();
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(cell(t, 0, 0), QStringLiteral("0+000"));
        // Elevations of points are padded to seven characters with three decimals, while the top
        // grid column uses six characters with one decimal. The leading blanks are part of the
        // expected text.
        QCOMPARE(cell(t, 0, 2), QStringLiteral(" 98.250"));
        QCOMPARE(cell(t, 1, 2), QStringLiteral("  0.000"));
        QCOMPARE(cell(t, 2, 2), QStringLiteral("  0.000"));
        QCOMPARE(cell(t, 0, 3), QStringLiteral("   2.0"));
        QCOMPARE(cell(t, 2, 3), QStringLiteral("   4.0"));
        QCOMPARE(t->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(t->item(0, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        // Only the top grid column can be typed into. The name and the highest ground point come
        // from the sections, so editing them would have no meaning here.
        QVERIFY(!(t->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(t->item(0, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(t->item(0, 3)->flags() & Qt::ItemIsEditable);

        // Empty lists change nothing.
        d->setGroundValues(SectionList());
        d->setTypicalValues(SectionList());
        d->setValues(VantrelographSectionOptionsRec(), SectionList());
        QCOMPARE(t->rowCount(), 3);
    }

    // The number of rows follows the ground sections in both orders of loading. With 10 ground and
    // 8 typical sections, rows 8 and 9 have no typical value; with 6 and 9, the three surplus
    // typical sections get no row.
    void topGridRowsStayOnePerGroundSection_data()
    {
        QTest::addColumn<int>("grounds");
        QTest::addColumn<int>("typicals");
        QTest::addColumn<bool>("typicalFirst");
        QTest::newRow("10 ground, then 8 typical") << 10 << 8 << false;
        QTest::newRow("8 typical, then 10 ground") << 10 << 8 << true;
        QTest::newRow("6 ground, then 9 typical") << 6 << 9 << false;
    }

    void topGridRowsStayOnePerGroundSection()
    {
        QFETCH(int, grounds);
        QFETCH(int, typicals);
        QFETCH(bool, typicalFirst);
        // Ground tops start at 50.0 while the typical sections have tops from 0.0. If loading the
        // typical file overwrote the top grid column, row r would give r instead of 50.0 + r.
        const SectionList ground = sectionsOf(grounds, 50.0);
        auto d = makeDialog();
        if (typicalFirst)
            d->setTypicalValues(sectionsOf(typicals));
        d->setGroundValues(ground);
        if (!typicalFirst)
            d->setTypicalValues(sectionsOf(typicals));
        const SetTopElevGridWidget *t = d->topGridTable();
        QCOMPARE(t->rowCount(), grounds);
        for (int r = 0; r < grounds; ++r) {
            QCOMPARE(cell(t, r, 0), ground.at(r).sectionName());
            QCOMPARE(cell(t, r, 1), r < typicals ? formatFixedText(100.0 + r) : QString());
        }
        // Every ground section keeps its own top grid elevation.
        const SectionList back = d->getValues(ground).sections;
        for (int r = 0; r < grounds; ++r)
            QCOMPARE(back.at(r).paperPos().top, 50.0 + r);
    }

    // The dialog has three rows, with tops 10, 11 and 12, but is asked to fill in five sections
    // whose own tops run from 70 to 74. The first three take what the table says, even when that
    // is an emptied cell, and the last two have no row and stay at 73 and 74.
    void sectionWithoutARowKeepsItsTopGrid()
    {
        auto d = makeDialog();
        d->setGroundValues(sectionsOf(3, 10.0));
        d->topGridTable()->item(1, 3)->setText(QStringLiteral("88.5"));
        d->topGridTable()->item(2, 3)->setText(QString());
        const SectionList back = d->getValues(sectionsOf(5, 70.0)).sections;
        QCOMPARE(back.at(0).paperPos().top, 10.0);
        QCOMPARE(back.at(1).paperPos().top, 88.5);
        QCOMPARE(back.at(2).paperPos().top, 0.0); // emptied by the user
        QCOMPARE(back.at(3).paperPos().top, 73.0);
        QCOMPARE(back.at(4).paperPos().top, 74.0);
        QCOMPARE(back.at(1).paperPos().x, 10.0); // only the elevation is written
    }

    void topGridElevationsComeBackExactly_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("back");
        // The cell shows one decimal, so 104.25 appears as 104.2. Left alone, it must return the
        // stored 104.25 and not the rounded text, or opening and accepting the dialog would slowly
        // change the document.
        QTest::newRow("two decimals, untouched") << 104.25 << " 104.2" << false << QString() << 104.25;
        QTest::newRow("three decimals, untouched") << -3.125 << "  -3.1" << false << QString() << -3.125;
        QTest::newRow("one decimal, untouched") << 2.0 << "   2.0" << false << QString() << 2.0;
        // The typed text differs from the shown one only by the leading blank, yet it counts as an
        // edit, so 104.2 is returned and the stored 104.25 is given up.
        QTest::newRow("two decimals, typed over") << 104.25 << " 104.2" << true << "104.2" << 104.2;
        QTest::newRow("typed the same elevation") << 2.0 << "   2.0" << true << "2" << 2.0;
        QTest::newRow("emptied") << 104.25 << " 104.2" << true << "" << 0.0;
    }

    void topGridElevationsComeBackExactly()
    {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(bool, edited);
        QFETCH(QString, typed);
        QFETCH(double, back);
        SectionList ground = sectionsOf(2);
        // Only the second section gets the stored elevation, so the test also shows that the value
        // is matched to its own row. The position is copied, changed and set back so that its
        // other parts stay as they were.
        PaperPos pos = ground.at(1).paperPos();
        pos.top = stored;
        ground[1].setPaperPos(pos);
        auto d = makeDialog();
        d->setGroundValues(ground);
        QCOMPARE(cell(d->topGridTable(), 1, 3), shown);
        if (edited)
            d->topGridTable()->item(1, 3)->setText(typed);
        QCOMPARE(d->getValues(ground).sections.at(1).paperPos().top, back);
    }

    // Clearing drops the ten ground rows back to six and blanks the name, ground and top grid
    // columns. The typical column is left, so the first three rows still show 100, 101 and 102.
    void clearedTopGridTableIsFresh()
    {
        auto d = makeDialog();
        d->setGroundValues(sectionsOf(10, 60.0));
        d->setTypicalValues(sectionsOf(3));
        QSignalSpy changed(d.get(), &SectionSettingsDialog::needsaveevent);
        d->clearGroundValues();
        // Clearing belongs to replacing the document and is not an edit, so it must not mark
        // anything as changed.
        QVERIFY(changed.isEmpty());
        const SetTopElevGridWidget *t = d->topGridTable();
        QCOMPARE(t->rowCount(), 6);
        for (int r = 0; r < t->rowCount(); ++r) {
            QCOMPARE(cell(t, r, 0), QString());
            QCOMPARE(cell(t, r, 2), QString());
            QCOMPARE(cell(t, r, 3), QString());
            QCOMPARE(cell(t, r, 1), r < 3 ? formatFixedText(100.0 + r) : QString()); // the typical file stays open
        }
        // A new document's sections start without a top grid elevation.
        const SectionList back = d->getValues(sectionsOf(6, 0.0)).sections;
        // The sections passed in have tops 0 to 5, yet all come back as 0.0. A blank row counts as
        // a row with an empty elevation, unlike a section that has no row at all and keeps its
        // own.
        for (int r = 0; r < back.size(); ++r)
            QCOMPARE(back.at(r).paperPos().top, 0.0);
    }

    // The expected elevation is the higher of the typical and ground maxima, rounded up to a whole
    // number. For 101.2 and 99.8 that is 102, and 97.0 over 96.5 stays 97.
    void automaticTopGrid_data()
    {
        QTest::addColumn<Maxima>("typical");
        QTest::addColumn<Maxima>("ground");
        QTest::addColumn<QStringList>("tops");
        QTest::newRow("typical higher") << Maxima{101.2} << Maxima{99.8}
                                        << QStringList{"102"};
        QTest::newRow("no typical section")
            << Maxima{101.2} << Maxima{101.0, 98.25}
            << QStringList{"102", "99"};
        QTest::newRow("ground higher, fraction")
            << Maxima{100.0} << Maxima{102.35} << QStringList{"103"};
        QTest::newRow("whole number stays") << Maxima{96.5}
                                            << Maxima{97.0} << QStringList{"97"};
        // Rounding up goes towards zero here, so -3.4 becomes -3. A missing typical section, or
        // one without points, must not be taken as 0.0, because that would win over -3.4 and give
        // 0.
        QTest::newRow("below the datum, no typical")
            << Maxima{} << Maxima{-3.4} << QStringList{"-3"};
        QTest::newRow("below the datum, typical without points")
            << Maxima{std::nullopt} << Maxima{-3.4} << QStringList{"-3"};
    }

    void automaticTopGrid()
    {
        QFETCH(Maxima, typical);
        QFETCH(Maxima, ground);
        QFETCH(QStringList, tops);
        auto d = makeDialog();
        d->setGroundValues(sectionsWithMaxima(ground));
        if (!typical.isEmpty())
            d->setTypicalValues(sectionsWithMaxima(typical));
        // Created after the sections are loaded, so it hears only what the button causes.
        QSignalSpy changed(d.get(), &SectionSettingsDialog::needsaveevent);

        // No keeps the table as it is.
        m_prompts->answers = {QMessageBox::No};
        QTest::mouseClick(d->automaticTopGridButton(), Qt::LeftButton);
        QCOMPARE(cell(d->topGridTable(), 0, 3), QStringLiteral("   0.0"));
        QVERIFY(changed.isEmpty());

        m_prompts->answers = {QMessageBox::Yes};
        QTest::mouseClick(d->automaticTopGridButton(), Qt::LeftButton);
        const auto asked = m_prompts->shownOf(Kind::Question);
        // Both clicks ask, so the recorded list holds two questions; the second is the one that
        // was answered with Yes.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).title, QStringLiteral("Set top grid elevation automatically"));
        QCOMPARE(asked.at(1).text, QStringLiteral("Replace top grid elevation?"));
        for (int r = 0; r < tops.size(); ++r) {
            // The automatic fill writes the plain number, such as "102", not the padded
            // one-decimal form used when sections are loaded. The alignment has to survive the new
            // text.
            QCOMPARE(cell(d->topGridTable(), r, 3), tops.at(r));
            QCOMPARE(d->topGridTable()->item(r, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        }
        // One signal is expected for the whole fill, also in the case that changes two rows.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(d->getValues(sectionsWithMaxima(ground)).sections.at(0).paperPos().top, tops.at(0).toDouble());
    }

    void okRefusesFieldsThatCannotBeDrawn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("interval empty") << "interval" << "" << "Interval distance";
        QTest::newRow("interval zero") << "interval" << "0" << "Interval distance";
        QTest::newRow("interval negative") << "interval" << "-2" << "Interval distance";
        QTest::newRow("interval not a number") << "interval" << "two" << "Interval distance";
        QTest::newRow("horizontal empty") << "hoz" << "" << "Horizontal scale";
        QTest::newRow("horizontal zero") << "hoz" << "0" << "Horizontal scale";
        QTest::newRow("horizontal too large") << "hoz" << "60000" << "Horizontal scale";
        QTest::newRow("vertical empty") << "vert" << "" << "Vertical scale";
        QTest::newRow("vertical negative") << "vert" << "-100" << "Vertical scale";
    }

    void okRefusesFieldsThatCannotBeDrawn()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, named);
        // The interval is switched on because it is checked only when used, as
        // okTakesAnEmptyIntervalThatIsNotUsed() shows. The scales 500 and 50 differ from the
        // first-time 1000 and 100, so a kept value cannot be confused with a reset one.
        VantrelographSectionOptionsRec o;
        o.UseIntervalText = FlagYes;
        o.IntervalDist = 2.0;
        o.HozScale = 500.0;
        o.VertScale = 50.0;
        auto d = makeDialog();
        d->setValues(o, SectionList());
        QLineEdit *edit = field == QLatin1String("interval") ? d->intervalEdit()
            : field == QLatin1String("hoz")                  ? d->hozScaleEdit()
                                                             : d->vertScaleEdit();
        edit->setText(text);
        // Leaves the first tab on purpose. A refused OK has to bring the user back to tab 0, where
        // the faulty field is, or the warning would name something out of sight.
        d->tabs()->setCurrentIndex(3);
        d->accept();
        QVERIFY(d->isVisible()); // still open
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        // Exactly one warning is allowed for one bad field, and its text must begin with the name
        // of that field.
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.at(0).title, QStringLiteral("Section settings"));
        QVERIFY2(warnings.at(0).text.startsWith(named), qPrintable(warnings.at(0).text));
        QCOMPARE(d->tabs()->currentIndex(), 0);
        // Taken anyway (after Cancel), the field keeps the value it had.
        const VantrelographSectionOptionsRec back = d->getValues(SectionList()).sectopts;
        QCOMPARE(back.IntervalDist, 2.0);
        QCOMPARE(back.HozScale, field == QLatin1String("hoz") ? 500.0 : 500.0);
        QCOMPARE(back.VertScale, 50.0);
        d->reject();
    }

    void fieldThatCannotBeDrawnKeepsTheValueLastTaken_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("horizontal scale") << "hoz";
        QTest::newRow("vertical scale") << "vert";
        QTest::newRow("interval") << "interval";
    }

    // getValues() does more than read: a valid number becomes the new fallback for its field. For
    // the horizontal scale, 500 is set, 25 is typed and taken, the field is emptied, and the
    // second call gives 25, not 500.
    void fieldThatCannotBeDrawnKeepsTheValueLastTaken()
    {
        QFETCH(QString, field);
        VantrelographSectionOptionsRec o;
        o.UseIntervalText = FlagYes;
        o.IntervalDist = 2.0;
        o.HozScale = 500.0;
        o.VertScale = 50.0;
        auto d = makeDialog();
        d->setValues(o, SectionList());
        QLineEdit *edit = field == QLatin1String("interval") ? d->intervalEdit()
            : field == QLatin1String("hoz")                  ? d->hozScaleEdit()
                                                             : d->vertScaleEdit();
        // Typed and taken (OK, or a save), then emptied and taken again.
        edit->setText(QStringLiteral("25"));
        // This call is needed even though its result is only compared later. Without it the dialog
        // would have nothing newer than the 500, 50 or 2.0 from setValues() to fall back on.
        const VantrelographSectionOptionsRec taken = d->getValues(SectionList()).sectopts;
        edit->clear();
        const VantrelographSectionOptionsRec again = d->getValues(SectionList()).sectopts;
        QCOMPARE(again.HozScale, taken.HozScale);
        QCOMPARE(again.VertScale, taken.VertScale);
        QCOMPARE(again.IntervalDist, taken.IntervalDist);
        QCOMPARE(field == QLatin1String("hoz") ? again.HozScale
                 : field == QLatin1String("vert") ? again.VertScale
                                                  : again.IntervalDist,
                 25.0);
    }

    // With the interval box unticked, an empty interval is no reason to refuse, so OK closes the
    // dialog without a warning.
    void okTakesAnEmptyIntervalThatIsNotUsed()
    {
        auto d = makeDialog();
        d->intervalEdit()->clear();
        QVERIFY(!d->intervalCheckBox()->isChecked());
        d->accept();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
    }

    void onlyTheUsersChangesMarkChanged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("marks");
        QTest::newRow("initVariables") << "init" << false;
        QTest::newRow("setValues") << "setValues" << false;
        QTest::newRow("setGroundValues") << "ground" << false;
        QTest::newRow("setTypicalValues") << "typical" << false;
        QTest::newRow("getValues") << "get" << false;
        QTest::newRow("survey radio") << "survey" << true;
        QTest::newRow("format radio") << "format" << true;
        QTest::newRow("datum radio") << "datum" << true;
        QTest::newRow("check box") << "check" << true;
        QTest::newRow("decimals list") << "decimals" << true;
        QTest::newRow("typing a scale") << "scale" << true;
        QTest::newRow("typing a prefix") << "prefix" << true;
        QTest::newRow("top grid cell") << "topgrid" << true;
    }

    void onlyTheUsersChangesMarkChanged()
    {
        QFETCH(QString, action);
        QFETCH(bool, marks);
        auto d = makeDialog();
        // Gives the table three rows, so the top grid case has a cell to edit. The spy comes later
        // and does not hear this call.
        d->setGroundValues(sectionsOf(3));
        // These values differ from what is on screen, for example a horizontal scale of 200
        // against 1000. setValues() therefore really changes controls, whose own signals must not
        // be passed on as user edits.
        VantrelographSectionOptionsRec moved;
        moved.SurveyType = -1;
        moved.UsePostPrefix = 1;
        moved.CalcInt = FlagYes;
        moved.UseOffsetElevFormat = 2;
        moved.HozScale = 200.0;
        QSignalSpy changed(d.get(), &SectionSettingsDialog::needsaveevent);
        if (action == QLatin1String("init"))
            d->initVariables();
        else if (action == QLatin1String("setValues"))
            d->setValues(moved, sectionsOf(4));
        else if (action == QLatin1String("ground"))
            d->setGroundValues(sectionsOf(7));
        else if (action == QLatin1String("typical"))
            d->setTypicalValues(sectionsOf(2));
        else if (action == QLatin1String("get"))
            d->getValues(sectionsOf(3));
        else if (action == QLatin1String("survey"))
            clickIndicator(d->hydroSurveyRadio());
        else if (action == QLatin1String("format"))
            clickIndicator(d->formatRadio(0));
        else if (action == QLatin1String("datum"))
            clickIndicator(d->prefixRadio());
        else if (action == QLatin1String("check"))
            clickIndicator(d->cutAreaCheckBox());
        else if (action == QLatin1String("decimals"))
            d->distDecimalsList()->setCurrentIndex(0);
        else if (action == QLatin1String("scale"))
            QTest::keyClicks(d->hozScaleEdit(), QStringLiteral("0"));
        else if (action == QLatin1String("prefix")) {
            // The prefix field is disabled until its radio button is chosen, and a disabled field
            // takes no key presses. Choosing it already marks a change, so the spy is emptied to
            // make sure the typing does so by itself.
            d->prefixRadio()->setChecked(true);
            changed.clear();
            QTest::keyClicks(d->prefixEdit(), QStringLiteral("MSL"));
        } else if (action == QLatin1String("topgrid"))
            d->topGridTable()->item(1, 3)->setText(QStringLiteral("12.5"));
        QCOMPARE(!changed.isEmpty(), marks);
        // The number of signals is left open, since typing three letters may send several, but
        // each must carry 1 as its first argument.
        for (const QList<QVariant> &args : qAsConst(changed))
            QCOMPARE(args.at(0).toInt(), 1);
    }

private:
    // Seven characters with three decimals, as in the elevation columns of the table: 100.0 gives
    // "100.000", which fills the width exactly.
    static QString formatFixedText(double v) { return QString::asprintf("%7.3f", v); }
};

// Supplies main() with an application object and runs the private slots as tests. The generated
// include after it is needed because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestSectionSettingsDialog)
#include "tst_sectionsettingsdialog.moc"
