// SPDX-License-Identifier: GPL-3.0-or-later
// "Section Viewer..." in the main window: the viewer shows the sheet of what
// the tables hold now, is the same dialog at every opening and changes no
// document; a sheet that cannot be drawn is refused with a message.
#include "app/startup.h"
#include "app/vantrelograph.h"
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "dialogs/prompts.h"
#include "document/sheetpipeline.h"
#include "table/inputtable.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionviewer.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vg;
using vgtest::ScriptedPrompts;

class TestSectionViewerCommand : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_workDir;
    std::unique_ptr<MainApp> m_w;
    ScriptedPrompts *m_prompts = nullptr;

    QString example(const char *suffix) const
    {
        return vgtest::sourcePath(QStringLiteral("examples/road-sections.") + QLatin1String(suffix));
    }

    /// Runs the command; look() sees the viewer while it is shown, then it is closed.
    SectionViewerDialog *runCommand(const std::function<void(SectionViewerDialog *)> &look)
    {
        SectionViewerDialog *seen = nullptr;
        // A timer of this call only: it never fires after a refused command.
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] {
            auto *d = m_w->findChild<SectionViewerDialog *>();
            if (d && d->isVisible()) {
                seen = d;
                look(d);
                d->close();
            }
        });
        timer.start(0);
        m_w->findChild<QAction *>(QStringLiteral("actionSectionViewer"))->trigger();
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
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        installPrompts(std::move(prompts));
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
        QVERIFY(expected.numgsections() > 1);
        int scenes = -1, items = 0;
        QString name;
        GroundTypicalIntersections gtints;
        QVERIFY(runCommand([&](SectionViewerDialog *d) {
            scenes = d->sceneCount();
            name = d->nameField()->text();
            gtints = d->gtints;
            items = d->sceneAt(0)->items().size();
        }));
        QCOMPARE(scenes, expected.numgsections());
        QCOMPARE(name, expected.gsections.first().sectionName());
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
        m_w->groundTable()->item(InputTableWidget::NameRow, 0)->setText(QStringLiteral("Culvert"));
        QString name;
        QVERIFY(runCommand([&](SectionViewerDialog *d) { name = d->nameField()->text(); }));
        QCOMPARE(name, QStringLiteral("Culvert"));
    }

    void sameViewerAtEveryOpening()
    {
        SectionViewerDialog *first = runCommand([](SectionViewerDialog *d) { d->nextSection(); });
        int secno = -1;
        SectionViewerDialog *second = runCommand([&](SectionViewerDialog *d) { secno = d->secno(); });
        QVERIFY(first);
        QCOMPARE(second, first);
        QCOMPARE(secno, 0);
    }

    void sheetThatCannotBeDrawnIsRefused()
    {
        QByteArray xml = vgtest::readFile(example("gxml"));
        QVERIFY(xml.contains("<HorizontalScale>200.0</HorizontalScale>"));
        xml.replace("<HorizontalScale>200.0</HorizontalScale>", "<HorizontalScale>0.0</HorizontalScale>");
        const QString path = QDir(m_workDir.path()).filePath(QStringLiteral("flat.gxml"));
        QVERIFY(vgtest::writeFile(path, xml));
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByExtension));
        m_prompts->shown.clear();

        bool opened = false;
        runCommand([&](SectionViewerDialog *) { opened = true; });
        QVERIFY(!opened);
        const auto warnings = m_prompts->shownOf(ScriptedPrompts::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Section Viewer"));
        QVERIFY2(warnings[0].text.contains(QStringLiteral("horizontal scale")), qPrintable(warnings[0].text));
    }
};

QTEST_MAIN(TestSectionViewerCommand)
#include "tst_sectionviewercommand.moc"
