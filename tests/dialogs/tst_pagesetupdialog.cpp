// SPDX-License-Identifier: GPL-3.0-or-later
// The page setup dialog: the sheets it offers, what it hands back, and the
// custom sizes it refuses.
#include "common/scriptedprompts.h"
#include "common/userinput.h"

#include "app/startup.h"
#include "dialogs/pagesetup.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;
using vgtest::clickIndicator;

class TestPageSetupDialog : public QObject
{
    Q_OBJECT
private:
    // Set anew by init() before each test and each data row, so the prompts counted in a test are
    // those of that test alone.
    ScriptedPrompts *m_prompts = nullptr;

    // Puts index, width and height into one string, so that a single comparison covers the three
    // and a failure prints them together. Numbers lose trailing zeros: 817.0 becomes "817", while
    // 420.5 stays "420.5".
    static QString sizeText(const PaperSizeRec &p)
    {
        return QStringLiteral("%1 %2 x %3").arg(p.Size).arg(p.Width).arg(p.Height);
    }

private Q_SLOTS:
    void initTestCase() { initResources(); }

    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
    }

    void freshDialog()
    {
        PageSetupDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Page Setup"));
        QVERIFY(!d.windowIcon().isNull());
        QVERIFY(d.sizeRadio(2)->isChecked());
        // Index 2, A1, is the choice of a dialog that was never given values.
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("2 817 x 570"));
        QVERIFY(!d.customHeightEdit()->isEnabled());
        QVERIFY(!d.customWidthEdit()->isEnabled());
        const auto *picture = d.findChild<QLabel *>(QStringLiteral("paperSizesPicture"));
        QVERIFY(picture && !picture->pixmap(Qt::ReturnByValue).isNull());
        // Measures the pixmap itself, not the label, which a layout may stretch.
        QVERIFY(picture->pixmap(Qt::ReturnByValue).width() <= 300);
        QVERIFY(picture->pixmap(Qt::ReturnByValue).height() <= 212);
    }

    // The indices 1 to 4 are the fixed sheets; 5 is the custom size, tested on its own. The
    // returned text has the width before the height.
    void choices_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("returned");
        QTest::newRow("A0") << 1 << "A0" << "1 1165 x 817";
        QTest::newRow("A1") << 2 << "A1" << "2 817 x 570";
        QTest::newRow("A2") << 3 << "A2" << "3 570 x 396";
        QTest::newRow("A3") << 4 << "A3" << "4 396 x 273";
    }

    void choices()
    {
        QFETCH(int, size);
        QFETCH(QString, label);
        PageSetupDialog d;
        QCOMPARE(d.sizeRadio(size)->text(), label);
        // setValues picks the choice by its index alone; the sheet's own size comes back.
        d.setValues(PaperSizeRec{size, 1.0, 1.0});
        // The 1 x 1 handed in must not come back: for index 1 the result is "1 1165 x 817", not "1
        // 1 x 1".
        QVERIFY(d.sizeRadio(size)->isChecked());
        QTEST(sizeText(d.getValues()), "returned");
        QVERIFY(!d.customWidthEdit()->isEnabled());
    }

    void customRoundTrip()
    {
        PageSetupDialog d;
        d.show();
        d.setValues(PaperSizeRec{5, 500.0, 350.0});
        QVERIFY(d.sizeRadio(5)->isChecked());
        QCOMPARE(d.sizeRadio(5)->text(), QStringLiteral("Custom Paper Size"));
        // The fields show one decimal, "500.0", whereas sizeText() below prints the same value as
        // 500.
        QCOMPARE(d.customWidthEdit()->text(), QStringLiteral("500.0"));
        QCOMPARE(d.customHeightEdit()->text(), QStringLiteral("350.0"));
        QVERIFY(d.customWidthEdit()->isEnabled());
        QVERIFY(d.customHeightEdit()->isEnabled());
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("5 500 x 350"));

        // Picking a sheet disables the fields; picking the custom size again enables them.
        clickIndicator(d.sizeRadio(3));
        QVERIFY(!d.customWidthEdit()->isEnabled());
        clickIndicator(d.sizeRadio(5));
        QVERIFY(d.customWidthEdit()->isEnabled());
        // The disabled fields kept their text, so the detour over sheet 3 costs nothing of the
        // custom size.
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("5 500 x 350"));
    }

    // Valid indices run from 1 to 5, so 0 and 6 lie just outside at either end.
    void unknownIndexChangesNothing_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
        QTest::newRow("-1") << -1;
    }

    void unknownIndexChangesNothing()
    {
        QFETCH(int, size);
        PageSetupDialog d;
        // Starts from sheet 4, not the default 2, so that falling back to the default would show
        // as a failure too.
        d.setValues(PaperSizeRec{4, 396.0, 273.0});
        d.setValues(PaperSizeRec{size, 900.0, 600.0});
        QVERIFY(d.sizeRadio(4)->isChecked());
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("4 396 x 273"));
    }

    // The columns give the height first, the reverse of PaperSizeRec. Each row has one bad field,
    // and "named" is the word by which the warning must point to it. "0.0" is there beside "0" so
    // that zero is refused however it is written.
    void badCustomSizeIsRefused_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("named");
        QTest::newRow("height empty") << "" << "500" << "Height";
        QTest::newRow("width empty") << "300" << "" << "Width";
        QTest::newRow("height zero") << "0" << "500" << "Height";
        QTest::newRow("width negative") << "300" << "-5" << "Width";
        QTest::newRow("width not a number") << "300" << "wide" << "Width";
        QTest::newRow("height zero point") << "0.0" << "500" << "Height";
    }

    void badCustomSizeIsRefused()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, named);
        PageSetupDialog d;
        // The sheet the dialog must still return after the refusal; it differs from the default,
        // so the two can't be confused.
        d.setValues(PaperSizeRec{3, 570.0, 396.0});
        d.show();
        clickIndicator(d.sizeRadio(5));
        d.customHeightEdit()->setText(height);
        d.customWidthEdit()->setText(width);
        // A refused accept() has to leave the dialog open, which isVisible() can tell only because
        // the dialog was shown before.
        d.accept();
        QVERIFY(d.isVisible());
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        // One warning exactly: the bad field is reported once, and the good one beside it not at
        // all.
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.at(0).title, QStringLiteral("Page Setup"));
        QVERIFY2(warnings.at(0).text.contains(named), qPrintable(warnings.at(0).text));
        // Gathered anyway, the sheet stays the one it was.
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("3 570 x 396"));
        // Cancelling after a refusal must also go back to sheet 3, with nothing left of the custom
        // attempt.
        d.reject();
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("3 570 x 396"));
    }

    void goodCustomSizeIsTaken()
    {
        PageSetupDialog d;
        d.show();
        // Comes before the typing, because the fields are disabled until the custom size is
        // picked, and a disabled field takes no keys.
        clickIndicator(d.sizeRadio(5));
        QTest::keyClicks(d.customHeightEdit(), QStringLiteral("420.5"));
        QTest::keyClicks(d.customWidthEdit(), QStringLiteral("900"));
        d.accept();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(m_prompts->shown.isEmpty());
        // The height was typed first but is printed last, so swapped fields would show as "420.5 x
        // 900".
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("5 900 x 420.5"));
    }

    void closingWithoutOkRestoresTheChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("window close button") << QStringLiteral("close");
    }

    // Changes both the radio button and the width after opening, then closes in one of three ways.
    // Each has to bring back the whole earlier state: the choice, the enabled fields, their text
    // and the returned size.
    void closingWithoutOkRestoresTheChoice()
    {
        QFETCH(QString, how);
        PageSetupDialog d;
        d.setValues(PaperSizeRec{5, 500.0, 350.0});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        clickIndicator(d.sizeRadio(4));
        QVERIFY(!d.customWidthEdit()->isEnabled());
        // setText() works on a disabled field as well, so the text is really changed and has to be
        // restored.
        d.customWidthEdit()->setText(QStringLiteral("12"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        QVERIFY(!d.isVisible());
        // Rejected is also the result of a dialog that hasn't finished, so it is the isVisible()
        // check before it that shows the dialog closed.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(d.sizeRadio(5)->isChecked());
        QVERIFY(!d.sizeRadio(4)->isChecked());
        QVERIFY(d.customWidthEdit()->isEnabled());
        QCOMPARE(d.customWidthEdit()->text(), QStringLiteral("500.0"));
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("5 500 x 350"));
    }

    // An accepted choice becomes the one a later cancel returns to: sheet 1 is accepted, sheet 3
    // is picked and cancelled, and sheet 1 must come back rather than the default 2.
    void okKeepsTheChoice()
    {
        PageSetupDialog d;
        d.show();
        clickIndicator(d.sizeRadio(1));
        d.accept();
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("1 1165 x 817"));
        // Opened again and cancelled: A0 is what it goes back to.
        d.show();
        clickIndicator(d.sizeRadio(3));
        d.reject();
        QVERIFY(d.sizeRadio(1)->isChecked());
        QCOMPARE(sizeText(d.getValues()), QStringLiteral("1 1165 x 817"));
    }
};

QTEST_MAIN(TestPageSetupDialog)
#include "tst_pagesetupdialog.moc"
