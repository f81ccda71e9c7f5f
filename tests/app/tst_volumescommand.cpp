// SPDX-License-Identifier: GPL-3.0-or-later
// "Earthwork Volumes..." in the main window: the dialog gets the sheet of
// what the tables hold now, keeps its settings and changes no document.
#include "app/startup.h"
#include "app/vantrelograph.h"
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "dialogs/prompts.h"
#include "document/sheetpipeline.h"
#include "table/inputtable.h"
#include "volumes/earthworkvolumesdialog.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vg;
using vgtest::ScriptedPrompts;

class TestVolumesCommand : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_workDir;
    std::unique_ptr<MainApp> m_w;

    QString example(const char *suffix) const
    {
        return vgtest::sourcePath(QStringLiteral("examples/road-sections.") + QLatin1String(suffix));
    }

    /// Runs the command; look() sees the dialog while it is shown, then it is closed.
    EarthworkVolumesDialog *runCommand(const std::function<void(EarthworkVolumesDialog *)> &look)
    {
        EarthworkVolumesDialog *seen = nullptr;
        QTimer::singleShot(0, this, [&] {
            seen = m_w->findChild<EarthworkVolumesDialog *>();
            if (seen && seen->isVisible()) {
                look(seen);
                seen->reject();
            }
        });
        m_w->findChild<QAction *>(QStringLiteral("actionEarthworkVolumes"))->trigger();
        return seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initResources();
        QVERIFY(m_settingsDir.isValid() && m_workDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void init()
    {
        installPrompts(std::make_unique<ScriptedPrompts>());
        m_w = std::make_unique<MainApp>();
        m_w->show();
        QVERIFY(m_w->loadFile(example("gxml"), ReaderChoice::ByExtension));
        QVERIFY(m_w->loadFile(example("txml"), ReaderChoice::ByExtension));
    }

    void cleanup()
    {
        m_w.reset();
        installPrompts(nullptr);
        QFile::remove(ConfigFileName);
    }

    void showsTheSheetOfTheTables()
    {
        const SheetData expected =
            prepareSheet(openSectionFile(example("gxml")).document, openSectionFile(example("txml")).document);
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
        m_w->groundTable()->item(InputTableWidget::BlockRows * 2 + InputTableWidget::NameRow, 0)->setText("Culvert");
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
