// SPDX-License-Identifier: GPL-3.0-or-later
// "Earthwork Volumes..." in the main window: the dialog gets the sheet of
// what the tables hold now, keeps its settings and changes no document.
#include "common/mainwindowfixture.h"
#include "document/sheetearthwork.h"
#include "sheet/sheetfixture.h"
#include "table/inputtable.h"
#include "volumes/earthworkvolumesdialog.h"

#include <QtTest>

#include <functional>

using namespace vg;

class TestVolumesCommand : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    /// Runs the command; look() sees the dialog while it is shown, then it is closed.
    EarthworkVolumesDialog *runCommand(const std::function<void(EarthworkVolumesDialog *)> &look)
    {
        return runDialogCommand<EarthworkVolumesDialog>(QStringLiteral("actionEarthworkVolumes"), look);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }

    void init()
    {
        openWindow();
        QVERIFY(loadExampleProject());
    }

    void cleanup() { closeWindow(); }

    void showsTheSheetOfTheTables()
    {
        const SheetData expected = vgtest::exampleSheet();
        EarthworkReport shown;
        QVERIFY(runCommand([&](EarthworkVolumesDialog *d) { shown = d->report(); }));
        QVERIFY2(shown.ok(), qPrintable(shown.error));
        const EarthworkReport direct = computeEarthwork(expected, EarthworkOptions{});
        QCOMPARE(shown.rows.size(), direct.rows.size());
        for (int i = 0; i < direct.rows.size(); ++i) {
            QCOMPARE(shown.rows[i].cutArea, direct.rows[i].cutArea);
            QCOMPARE(shown.rows[i].fillArea, direct.rows[i].fillArea);
        }
        QCOMPARE(shown.finalMassOrdinate, direct.finalMassOrdinate);
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
    }

    // An edit not yet saved counts: the dialog sees the table, not the file.
    void takesUnsavedEdits()
    {
        m_w->groundTable()->setCellText(InputTableWidget::BlockRows * 2 + InputTableWidget::NameRow, 0, "Culvert");
        QString error;
        QVERIFY(runCommand([&](EarthworkVolumesDialog *d) { error = d->report().error; }));
        QVERIFY2(error.contains("3 \"Culvert\""), qPrintable(error));
    }

    void keepsItsSettingsBetweenOpenings()
    {
        EarthworkVolumesDialog *first = runCommand([](EarthworkVolumesDialog *d) {
            EarthworkOptions o;
            o.method = VolumeMethod::Prismoidal;
            o.cutFactor = 0.85;
            d->setOptions(o);
        });
        EarthworkOptions again;
        EarthworkVolumesDialog *second = runCommand([&](EarthworkVolumesDialog *d) { again = d->options(); });
        QCOMPARE(second, first);
        QCOMPARE(again.method, VolumeMethod::Prismoidal);
        QCOMPARE(again.cutFactor, 0.85);
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
    }
};

QTEST_MAIN(TestVolumesCommand)
#include "tst_volumescommand.moc"
