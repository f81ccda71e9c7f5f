// SPDX-License-Identifier: GPL-3.0-or-later
// "Sections from Terrain...": the dialog tells what it will sample and draws
// it on the plan view; the result replaces the ground document after asking,
// untitled, as one step that undo takes back.
#include "dialogs/terrainplanview.h"
#include "dialogs/terrainsectionsdialog.h"
#include "table/inputtable.h"

#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "terrainfixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace vg;
using namespace vgtest;

// QObject has to stay the first base class, as Qt's meta-object compiler requires. The fixture
// supplies the main window m_w and the scripted prompts m_prompts that the tests drive.
class TestTerrainSectionsDialog : public QObject, public MainWindowFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row, so each row starts with a newly opened
    // window.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void tellsWhatItWillSample_data();
    void tellsWhatItWillSample();
    void replacesTheGroundDocument_data();
    void replacesTheGroundDocument();

private:
    QString path(const QString &name) const { return m_files.filePath(name); }
    QTemporaryDir m_files;
};

void TestTerrainSectionsDialog::initTestCase()
{
    QVERIFY(setUpTestCase());
    QVERIFY(m_files.isValid());
    RasterSpec plane;
    plane.z = planeZ;
    QVERIFY(writeRaster(path("plane.tif"), plane));
    QVERIFY(writeLineGeoJson(path("line.geojson"), {{1010, 2020}, {1050, 2050}, {1090, 2020}}, QStringLiteral("CL")));
    // The file is readable but holds points only, for the row in which no centre line can be
    // found.
    QVERIFY(writePointsGeoJson(path("points.geojson"), {{1010, 2020}, {1050, 2050}}));
    QVERIFY(writeFile(path("garbage.tif"), QByteArray(200, 'z')));
}

void TestTerrainSectionsDialog::tellsWhatItWillSample_data()
{
    QTest::addColumn<QString>("terrain");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("canSample");
    QTest::addColumn<int>("sectionLines");
    // The line is 100 m long, so an interval of 25 gives the stations 0, 25, 50, 75 and 100.
    QTest::newRow("plane and two legs") << "plane.tif" << "line.geojson" << "25" << "" << "5 sections</b>, 0+000 to 0+100"
                                        << true << 5;
    // An interval of 40 gives 2+000, 2+040 and 2+080, and the end of the line adds 2+100 as the
    // fourth section.
    QTest::newRow("from a start station") << "plane.tif" << "line.geojson" << "40" << "2+000"
                                          << "4 sections</b>, 2+000 to 2+100" << true << 4;
    QTest::newRow("unreadable terrain") << "garbage.tif" << "line.geojson" << "25" << "" << "Cannot use garbage.tif: "
                                        << false << 0;
    QTest::newRow("no line") << "plane.tif" << "points.geojson" << "25" << ""
                             << "Cannot use points.geojson: the file has no line" << false << 0;
    QTest::newRow("interval of 0") << "plane.tif" << "line.geojson" << "0" << ""
                                   << "The interval must be a number greater than 0" << false << 0;
    QTest::newRow("start not a station") << "plane.tif" << "line.geojson" << "25" << "2+0x0"
                                         << "The start station is not a station" << false << 0;
}

void TestTerrainSectionsDialog::tellsWhatItWillSample()
{
    QFETCH(QString, terrain);
    QFETCH(QString, line);
    QFETCH(QString, interval);
    QFETCH(QString, start);
    QFETCH(QString, info);
    QFETCH(bool, canSample);
    QFETCH(int, sectionLines);
    TerrainSectionsDialog *d = m_w->terrainSectionsDialog();
    // The fields are filled before the files are set, and the text is read straight afterwards
    // without waiting for an event.
    d->intervalEdit()->setText(interval);
    d->startEdit()->setText(start);
    d->setFiles(path(terrain), path(line));
    QVERIFY2(d->infoText().contains(info), qPrintable(d->infoText()));
    QCOMPARE(d->okButton()->isEnabled(), canSample);
    // When sampling is not possible the plan must show no section lines, so none may remain from
    // an earlier state.
    QCOMPARE(d->planView()->sectionLines().size(), sectionLines);
    if (canSample) {
        QVERIFY(d->planView()->hasTerrain());
        QVERIFY(d->planView()->centreLine().size() >= 3);
        // The first section line runs square to the first leg through its start, 30 m each side.
        const QLineF first = d->planView()->sectionLines().first();
        // On the first leg the ends should be (992, 2044) and (1028, 1996), which are 60 m apart
        // with (1010, 2020) midway. Length and midpoint do not depend on which end comes first.
        VG_NEAR(first.length(), 60.0, 1e-9);
        VG_NEAR((first.p1() + first.p2()).x() / 2, 1010.0, 1e-9);
        VG_NEAR((first.p1() + first.p2()).y() / 2, 2020.0, 1e-9);
    }
}

void TestTerrainSectionsDialog::replacesTheGroundDocument_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes replaces") << true;
    QTest::newRow("No keeps everything") << false;
}

void TestTerrainSectionsDialog::replacesTheGroundDocument()
{
    QFETCH(bool, yes);
    const SectionList before = m_w->gatherGround().sections;
    const int undoBefore = m_w->undoStack()->count();
    // The answers are used up in order. A ground document with unsaved changes gets a second one,
    // No, queued behind the answer to the replace question.
    if (m_w->isGroundDirty())
        m_prompts->answers = {yes ? QMessageBox::Yes : QMessageBox::No, QMessageBox::No};
    else
        m_prompts->answers = {yes ? QMessageBox::Yes : QMessageBox::No};
    TerrainSectionsDialog *seen = runDialogCommand<TerrainSectionsDialog>(
        QStringLiteral("actionSectionsFromTerrain"), [this](TerrainSectionsDialog *d) {
            d->intervalEdit()->setText(QStringLiteral("25"));
            d->startEdit()->clear();
            d->setFiles(path("plane.tif"), path("line.geojson"));
            // A failed check leaves only this function, before OK is clicked, and not the test
            // around it.
            QVERIFY(d->okButton()->isEnabled());
            d->okButton()->click();
        });
    QVERIFY(seen);
    // Sampling runs on another thread; the command waits for it.
    const QVector<ScriptedPrompts::Shown> asked = m_prompts->shownOf(ScriptedPrompts::Kind::Question);
    // Checked before first() is called, which must not be used on an empty list.
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().title, QStringLiteral("Sections from Terrain"));
    QCOMPARE(asked.first().text, QStringLiteral("Clear and replace cross section?"));
    // After No, neither the sections nor the undo stack may have changed, and there is nothing
    // more to check.
    if (!yes) {
        QCOMPARE(m_w->groundCount(), before.size());
        QCOMPARE(m_w->undoStack()->count(), undoBefore);
        return;
    }
    QCOMPARE(m_w->groundCount(), 5);
    const SectionList now = m_w->gatherGround().sections;
    QCOMPARE(now.first().sectionName(), QStringLiteral("0+000"));
    QCOMPARE(now.last().sectionName(), QStringLiteral("0+100"));
    // Index 2 is station 0+050, the section at the bend; the widths of 30 m hold there too.
    for (const SectionPoint &p : now[2].sectionPoints())
        QVERIFY(std::abs(p.offset) <= 30.0);
    // The new document has no file name and counts as changed, so a later save cannot silently go
    // to the file of the document it replaced.
    QVERIFY(m_w->groundFileName().isEmpty());
    QVERIFY(m_w->isGroundDirty());
    // One entry more means the whole replacement is a single step, so one undo brings back the
    // earlier sections and one redo the five new ones.
    QCOMPARE(m_w->undoStack()->count(), undoBefore + 1);
    QCOMPARE(m_w->undoStack()->undoText(), QStringLiteral("Sections from Terrain"));
    m_w->undoStack()->undo();
    QCOMPARE(m_w->groundCount(), before.size());
    m_w->undoStack()->redo();
    QCOMPARE(m_w->groundCount(), 5);
}

// Unlike a guiless test, this one opens real widgets and needs the full application object.
QTEST_MAIN(TestTerrainSectionsDialog)
#include "tst_terrainsectionsdialog.moc"
