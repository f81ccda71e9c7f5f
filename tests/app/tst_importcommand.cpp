// SPDX-License-Identifier: GPL-3.0-or-later
// "Import text file..." through the main window: the two dialogs, the
// question before a table is replaced, the save prompt for unsaved edits,
// and what the tables, counts and undo history hold afterwards.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "import/hecrasgeometry.h"
#include "import/importsections.h"
#include "import/importtextfile.h"
#include "import/knownformats.h"
#include "import/visualtextfile.h"
#include "table/inputtable.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <functional>
#include <numeric>

using namespace vg;
using vgtest::ScriptedPrompts;
using vgtest::writeFile;
using Kind = ScriptedPrompts::Kind;

namespace {

// These numbers are positions in the known-format list. The same value goes to knownFormatExample,
// importSectionLines and the viewer's setFormatPatternIndex, so they have to follow the order of
// that list.
constexpr int StationOffsetFormat = 19; // "Station-Offset(Sta,Offset,Elev)"
constexpr int IntraFormat = 8;
constexpr int CooperFormat = 3;

/// Plays the user's part in the import's modal dialogs while the command
/// runs: each dialog that comes up is handed to its script once, and is
/// closed afterwards if the script left it open, so no test can hang.
class DialogScript : public QObject
{
public:
    // Either script may stay empty: poll() then still records the dialog and closes it. Scripts
    // run while the import command is still executing, so whatever they capture by reference must
    // live until runImport() returns.
    std::function<void(OpenCheckTextFileDialog *)> viewer;
    std::function<void(ImportTextFileDialog *)> import;
    /// "viewer" and "import", in the order the dialogs came up.
    QStringList seen;

    DialogScript()
    {
        // A modal dialog runs its own event loop inside the triggered action, so the test function
        // is blocked while timer events still arrive. That is why the dialogs are answered from a
        // timer, and why the DialogScript must be alive before runImport() is called.
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
        m_timer.start();
    }

private:
    // Runs on each timer tick and deals with at most the one active modal widget. A dialog of
    // another class gets no entry in seen and is just closed.
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->property("scripted").toBool())
            return;
        // The mark is set before the script runs: if the script lets events through, a later tick
        // finds the property and leaves the dialog alone. It sits on the widget itself, so a newly
        // created dialog starts unmarked and gets its own turn.
        modal->setProperty("scripted", true);
        if (auto *v = qobject_cast<OpenCheckTextFileDialog *>(modal)) {
            seen << QStringLiteral("viewer");
            if (viewer)
                viewer(v);
        } else if (auto *d = qobject_cast<ImportTextFileDialog *>(modal)) {
            seen << QStringLiteral("import");
            if (import)
                import(d);
        }
        // A script that went on or closed the dialog has already hidden it, and its result must
        // stand. One still visible is rejected, which ends its event loop and lets the command
        // continue. The cast relies on the modal widgets met here being QDialogs.
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    }

    QTimer m_timer;
};

/// A viewer script that opens path through the file chooser and goes on in format.
std::function<void(OpenCheckTextFileDialog *)> chooseAndGoOn(ScriptedPrompts *prompts, const QString &path,
                                                             int format)
{
    // Captures copies because the lambda runs long after this function has returned; only the
    // prompts object has to outlive it. The file answer is queued right before chooseFile() asks
    // for it. The format is set after the file, because choosing a geometry file can change the
    // viewer's format by itself and the caller's format has to win.
    return [prompts, path, format](OpenCheckTextFileDialog *v) {
        prompts->files.append({true, path, QStringLiteral("All fils (*.*)")});
        v->chooseFile();
        v->setFormatPatternIndex(format);
        v->next();
    };
}

/// An import script that selects the found rows, picks the target and copies.
std::function<void(ImportTextFileDialog *)> copyRows(const QVector<int> &rows, bool typical = false)
{
    // The steps build on one another: mark rows in the found list, take them over with
    // selectSections(), choose the target, then copy. Each row must exist, since
    // QListWidget::item() gives null outside the list. Marking is a state and not a sequence, so
    // {2, 0} and {0, 2} select the same sections.
    return [rows, typical](ImportTextFileDialog *d) {
        auto *found = d->findChild<QListWidget *>(QStringLiteral("foundList"));
        for (const int row : rows)
            found->item(row)->setSelected(true);
        d->selectSections();
        d->findChild<QRadioButton *>(typical ? QStringLiteral("typicalRadio") : QStringLiteral("groundRadio"))
            ->click();
        d->copySections();
    };
}

/// The section names of a table's first n blocks.
QStringList tableNames(const InputTableWidget *t, int n)
{
    QStringList names;
    // A section takes up BlockRows table rows and its name stands in column 0 of the block's
    // NameRow. For k = 1 the cell read is therefore row BlockRows + NameRow, the name of the
    // second section.
    for (int k = 0; k < n; ++k)
        names << t->cellText(k * InputTableWidget::BlockRows + InputTableWidget::NameRow, 0);
    return names;
}

} // namespace

// Every test gets a fresh window from init(), but the object and its temporary folder last for the
// whole run. Files written by one test or data row are still there for the next, so tests that
// need a path to be free remove it first.
class TestImportCommand : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    QTemporaryDir m_files;
    // Written once in initTestCase() and afterwards only read or copied, so the tests can share
    // it. It lists three sections, at stations 100, 50 and 0.
    QString m_hecras;

    QString path(const QString &name) const { return m_files.filePath(name); }

    /// Runs the command; a DialogScript alive meanwhile answers its dialogs.
    void runImport() { action(QStringLiteral("actionImport"))->trigger(); }

    /// Something on the undo stack, to see whether the import clears it.
    void pushMarker() { m_w->undoStack()->push(new QUndoCommand(QStringLiteral("marker"))); }

    /// Both tables and the undo history as they are before a command that should change nothing.
    struct Snapshot
    {
        // Only section names stand for the table contents here; points and elevations are not part
        // of the comparison.
        QStringList ground;
        QStringList typical;
        int groundCount;
        int typicalCount;
        int undoCount;
        bool groundDirty;
        bool typicalDirty;
        int tab;
    };
    Snapshot snapshot() const
    {
        // The values are matched to the Snapshot fields by position. Several neighbours share a
        // type, so a swapped pair would still compile; keep this list in step with the struct.
        return {tableNames(m_w->groundTable(), m_w->groundCount()),
                tableNames(m_w->typicalTable(), m_w->typicalCount()),
                m_w->groundCount(),
                m_w->typicalCount(),
                m_w->undoStack()->count(),
                m_w->isGroundDirty(),
                m_w->isTypicalDirty(),
                m_w->tabs()->currentIndex()};
    }
    // A failing QCOMPARE returns from this helper only. The test is marked as failed, but the
    // calling function carries on with its next statement, so callers use this as a last check or
    // return soon after.
    void compareWith(const Snapshot &before) const
    {
        const Snapshot now = snapshot();
        QCOMPARE(now.ground, before.ground);
        QCOMPARE(now.typical, before.typical);
        QCOMPARE(now.groundCount, before.groundCount);
        QCOMPARE(now.typicalCount, before.typicalCount);
        QCOMPARE(now.undoCount, before.undoCount);
        QCOMPARE(now.groundDirty, before.groundDirty);
        QCOMPARE(now.typicalDirty, before.typicalDirty);
        QCOMPARE(now.tab, before.tab);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
        // without a window fixture, a folder or the sample file.
        QVERIFY(setUpTestCase());
        QVERIFY(m_files.isValid());
        m_hecras = path(QStringLiteral("canal.geo"));
        QVERIFY(writeFile(m_hecras, knownFormatExample(HecRasFormatIndex).toUtf8()));
    }

    void init()
    {
        forgetRecentFiles();
        openWindow();
        // Needs the open window, so it follows openWindow(). With a command on the stack from the
        // start, a count of 0 after an import proves that the history was cleared, and an
        // unchanged count proves that it was left alone.
        pushMarker();
    }

    void cleanup() { closeWindow(); }

    void cancelledViewerChangesNothing()
    {
        const Snapshot before = snapshot();
        DialogScript script; // the viewer is closed unanswered
        runImport();
        QCOMPARE(script.seen, QStringList{QStringLiteral("viewer")});
        // The list covers prompts of every kind, so this also rules out a file chooser, a question
        // or a message box after the viewer is closed.
        QVERIFY(m_prompts->shown.isEmpty());
        compareWith(before);
    }

    // An import over an opened project: the project's file keeps what it
    // holds, Save asks where the sections go, and they come ready for the
    // sheet: top grid elevations and places of the page layout.
    void importLeavesNoFileNameAndReadiesTheSheet_data()
    {
        QTest::addColumn<bool>("typical");
        QTest::newRow("existing ground") << false;
        QTest::newRow("typical") << true;
    }

    void importLeavesNoFileNameAndReadiesTheSheet()
    {
        QFETCH(bool, typical);
        const QString ground = path(QStringLiteral("project.gxml"));
        const QString design = path(QStringLiteral("project.txml"));
        // QFile::copy() refuses to overwrite, and both data rows use the same folder. Without the
        // removal the second row would fail on the copies left by the first.
        QFile::remove(ground);
        QFile::remove(design);
        QVERIFY(QFile::copy(vgtest::exampleFile("gxml"), ground));
        QVERIFY(QFile::copy(vgtest::exampleFile("txml"), design));
        // QFile::copy() takes over the permissions of its source. Making the copies writable means
        // that the unchanged bytes checked at the end cannot come merely from a write-protected
        // file.
        QFile::setPermissions(ground, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(design, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_w->loadFile(ground, ReaderChoice::ByContent));
        QVERIFY(m_w->loadFile(design, ReaderChoice::ByContent));
        const QByteArray groundBytes = vgtest::readFile(ground);
        const QByteArray designBytes = vgtest::readFile(design);

        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, m_hecras, HecRasFormatIndex);
        script.import = copyRows({2, 1, 0}, typical);
        // One answer is enough: it goes to the question about replacing the table. Both documents
        // were just loaded and have no edits, so no save question follows.
        m_prompts->answers = {QMessageBox::Yes};
        runImport();

        const DocumentKind target = typical ? DocumentKind::Typical : DocumentKind::Ground;
        const DocumentKind other = typical ? DocumentKind::Ground : DocumentKind::Typical;
        QCOMPARE(m_w->sectionCount(target), 3);
        // The table that was replaced loses its file name while the other one keeps its own. The
        // title below shows no file name either; "[*]" is Qt's placeholder for the modified mark.
        QCOMPARE(m_w->fileName(target), QString());
        QCOMPARE(m_w->fileName(other), typical ? ground : design);
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20[*]"));
        QVERIFY(m_w->isWindowModified());

        // Placed as the example's layout (4 rows, 3 columns) places the first three.
        const SectionDocument gathered = typical ? m_w->gatherTypical() : m_w->gatherGround();
        const SectionDocument example = openSectionFile(vgtest::exampleFile("gxml")).document;
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(gathered.sections.at(k).paperPos().x, example.sections.at(k).paperPos().x);
            QCOMPARE(gathered.sections.at(k).paperPos().y, example.sections.at(k).paperPos().y);
        }
        if (!typical) {
            // The top grid is the highest point of the section or its design, rounded up.
            const SectionDocument designs = m_w->gatherTypical();
            for (int k = 0; k < 3; ++k) {
                // A ground section must have points here, since its optional maximum is read
                // unchecked. The design may have none and then does not count. With a ground
                // maximum of 3.2 and a design maximum of 4.1, highest is 4.1 and the expected top
                // is 5; a maximum of exactly 4.0 stays 4.
                double highest = *gathered.sections.at(k).maxElevation();
                if (const auto t = designs.sections.at(k).maxElevation())
                    highest = std::max(highest, *t);
                QCOMPARE(gathered.sections.at(k).paperPos().top, std::ceil(highest));
            }
        }

        // Ctrl+S asks for a name instead of writing over the project.
        m_w->tabs()->setCurrentIndex(typical ? 0 : 1);
        // Forgets the choosers and questions of the import, so the count below covers the save
        // alone. The viewer has used up the one queued file answer, which leaves the save dialog
        // without a name.
        m_prompts->shown.clear();
        QVERIFY(!m_w->save()); // the save dialog is cancelled
        QCOMPARE(m_prompts->shownOf(Kind::SaveFile).size(), 1);
        QCOMPARE(vgtest::readFile(ground), groundBytes);
        QCOMPARE(vgtest::readFile(design), designBytes);
    }

    void importIntoEitherTable_data()
    {
        QTest::addColumn<bool>("typical");
        QTest::newRow("existing ground") << false;
        QTest::newRow("typical") << true;
    }

    void importIntoEitherTable()
    {
        QFETCH(bool, typical);
        // Tab 0 is the typical table and tab 1 the existing ground. Starting on the opposite one
        // means that the currentKind() check below passes only if the import switched tabs itself.
        m_w->tabs()->setCurrentIndex(typical ? 1 : 0); // start on the other tab
        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, m_hecras, HecRasFormatIndex);
        script.import = copyRows({2, 0}, typical);
        m_prompts->answers = {QMessageBox::Yes};
        runImport();

        QCOMPARE(script.seen, (QStringList{QStringLiteral("viewer"), QStringLiteral("import")}));
        const auto questions = m_prompts->shownOf(Kind::Question);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].title, QStringLiteral("Import cross section"));
        QCOMPARE(questions[0].text, QStringLiteral("Clear and replace cross section?"));
        QVERIFY(m_prompts->shownOf(Kind::SaveQuestion).isEmpty()); // nothing unsaved

        const DocumentKind target = typical ? DocumentKind::Typical : DocumentKind::Ground;
        const DocumentKind other = typical ? DocumentKind::Ground : DocumentKind::Typical;
        QCOMPARE(m_w->currentKind(), target);
        QCOMPARE(m_w->sectionCount(target), 2);
        QCOMPARE(m_w->countField()->text(), QStringLiteral("2"));
        // The file lists stations 100, 50, 0; the rows picked keep file order.
        QCOMPARE(tableNames(m_w->table(target), 2), (QStringList{QStringLiteral("0+100"), QStringLiteral("0+000")}));
        // The points are checked through the parsed sections and through a raw cell. Each section
        // runs across the columns, so the middle one of 13 points has index 6, both in the point
        // list and as the column of the second block's elevation row.
        const SectionList sections = m_w->table(target)->getAllSections(2);
        QCOMPARE(sections[0].sectionPoints().size(), 13);
        QCOMPARE(sections[1].sectionPoints().at(6).offset, 0.0);
        QCOMPARE(m_w->table(target)->cellText(InputTableWidget::BlockRows + InputTableWidget::ElevationRow, 6),
                 QStringLiteral("-9.950"));
        // The other table still has the six unnamed sections of a new window, and further down it
        // is neither dirty nor without its own state: the import touches one table only.
        QCOMPARE(m_w->sectionCount(other), 6);
        QCOMPARE(tableNames(m_w->table(other), 6), (QStringList{QString(), QString(), QString(), QString(), QString(), QString()}));
        // The marker pushed in init() is gone. The old commands belonged to contents that have
        // been replaced.
        QCOMPARE(m_w->undoStack()->count(), 0);
        QVERIFY(m_w->isDirty(target));
        QVERIFY(!m_w->isDirty(other));
        QCOMPARE(m_w->fileName(target), QString());
    }

    void savedImportHoldsWhatTheReaderGives_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("typical");
        QTest::newRow("HEC-RAS into existing ground") << HecRasFormatIndex << false;
        QTest::newRow("Cooper Eng into existing ground") << CooperFormat << false;
        QTest::newRow("station offset into typical") << StationOffsetFormat << true;
    }

    void savedImportHoldsWhatTheReaderGives()
    {
        QFETCH(int, format);
        QFETCH(bool, typical);
        const DocumentKind kind = typical ? DocumentKind::Typical : DocumentKind::Ground;
        const QString input = path(QStringLiteral("sample-%1.txt").arg(format));
        QVERIFY(writeFile(input, knownFormatExample(format).toUtf8()));
        // Calls the reader directly on the same file to get the reference result. What went
        // through the dialogs, the table and the saved file is compared with this.
        const SectionImportResult read = importSectionLines(input, format);
        QVERIFY(read.ok());
        QVector<int> all(read.sectionLines.size());
        // Fills in 0, 1, 2 and so on, so the import script marks every section the reader found.
        std::iota(all.begin(), all.end(), 0);

        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, input, format);
        script.import = copyRows(all, typical);
        m_prompts->answers = {QMessageBox::Yes};
        runImport();
        const QString saved = path(QStringLiteral("imported-%1.%2").arg(format).arg(xmlExtension(kind)));
        QFile::remove(saved);
        // Queued only after runImport(), because the viewer's file chooser draws from the same
        // list and has to find its own entry first. The save asks for a name since the import left
        // the table without one.
        m_prompts->files.append({true, saved, saveFileFilter(kind)});
        QVERIFY(m_w->save());

        const OpenedSectionFile file = openSectionFile(saved);
        QVERIFY(file.ok());
        QCOMPARE(file.document.kind, kind);
        // The tables keep the names without their aligning blanks and the
        // numbers to 3 decimals.
        const SectionList expected = crossSectionsFromSectionLines(read.sectionLines, true);
        const SectionList &got = file.document.sections;
        QCOMPARE(got.size(), expected.size());
        for (int k = 0; k < got.size(); ++k) {
            // Keys are expected to be the positions in the list: 0 for the first section, 1 for
            // the second and so on, after the round trip through the file.
            QCOMPARE(got[k].key(), k);
            QCOMPARE(got[k].sectionName(), expected[k].sectionName().trimmed());
            QCOMPARE(got[k].sectionPoints().size(), expected[k].sectionPoints().size());
            for (int i = 0; i < got[k].sectionPoints().size(); ++i) {
                const SectionPoint &p = got[k].sectionPoints()[i];
                const SectionPoint &q = expected[k].sectionPoints()[i];
                // Rounding to 3 decimals moves a value by at most half a thousandth: 1.2345 may
                // come back as 1.234 or 1.235, both 0.0005 away. The extra 1e-9 absorbs
                // floating-point error in exactly such borderline cases.
                const bool same = std::abs(p.offset - q.offset) <= 0.0005 + 1e-9
                    && std::abs(p.elevation - q.elevation) <= 0.0005 + 1e-9;
                QVERIFY2(same, qPrintable(QStringLiteral("%1 point %2").arg(got[k].sectionName()).arg(i)));
            }
        }
    }

    // A HEC-RAS geometry file and survey points through both dialogs: the
    // viewer knows the geometry file, the import dialog offers the readers'
    // choices and shows their notes, and the table gets the sections.
    void geometryAndSurveyThroughTheDialogs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("origin"); // row of the origin list to pick, -1 none
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("offsets"); // of the first section
        QTest::addColumn<QString>("note");    // a note the dialog shows
        const QStringList canal{QStringLiteral("Canal Lower 750"), QStringLiteral("Canal Lower 700"),
                                QStringLiteral("Canal Lower 650")};
        QTest::newRow("geometry, offsets from the banks")
            << "canal.g01" << hecRasGeometryExample() << HecRasFormatIndex << -1 << canal
            << "-50;-45;-40;-30;-20;-10;0;10;20;30;40;45;50" << "bridge \"Canal Lower 725\"";
        // Same file as the row above, but with row 1 of the origin list picked. Each offset is
        // shifted by the 50 between the left end and the centre: -50 becomes 0, 0 becomes 50 and
        // 50 becomes 100.
        QTest::newRow("geometry, offsets from the left end")
            << "canal.g01" << hecRasGeometryExample() << HecRasFormatIndex << 1 << canal
            << "0;5;10;20;30;40;50;60;70;80;90;95;100" << "units: not declared";
        // The survey's spacings are the distances between its points.
        QTest::newRow("survey points")
            << "survey.csv" << knownFormatExample(SurveyPointsFormatIndex) << SurveyPointsFormatIndex << -1
            << QStringList{QStringLiteral("0+550"), QStringLiteral("0+600"), QStringLiteral("0+650"),
                           QStringLiteral("0+700"), QStringLiteral("0+750")}
            << "-50;-45;-40;-30;-20;-10;0;10;20;30;40;45;50" << "";
    }
    void geometryAndSurveyThroughTheDialogs()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(int, origin);
        QFETCH(QStringList, names);
        QFETCH(QString, offsets);
        QFETCH(QString, note);
        const QString file = path(name);
        QVERIFY(writeFile(file, text.toUtf8()));

        int viewerFormat = -1;
        bool originShown = false;
        bool surveyShown = false;
        QString notes;
        DialogScript script;
        // Written out instead of using chooseAndGoOn(), because the format has to be read between
        // choosing the file and going on. The captured locals are filled in here and checked after
        // runImport() has returned.
        script.viewer = [&](OpenCheckTextFileDialog *v) {
            m_prompts->files.append({true, file, QStringLiteral("All fils (*.*)")});
            // Sets a format that no data row uses, so a change made by chooseFile() can be seen.
            // The value is read before the row's own format is set, which would hide it: a
            // geometry file gives HecRasFormatIndex, the survey file leaves 8.
            v->setFormatPatternIndex(IntraFormat);
            v->chooseFile();
            viewerFormat = v->getFormatPatternIndex();
            v->setFormatPatternIndex(format);
            v->next();
        };
        script.import = [&](ImportTextFileDialog *d) {
            // isVisibleTo() tells whether the field would show whenever the dialog does, so the
            // answer depends on the field's own state and not on whether the dialog is on screen
            // at this moment.
            originShown = d->findChild<QComboBox *>(QStringLiteral("originCombo"))->isVisibleTo(d);
            surveyShown = d->findChild<QLineEdit *>(QStringLiteral("centreCodeEdit"))->isVisibleTo(d);
            // The origin is picked before the notes are read and the rows copied, so both reflect
            // the choice. With -1 the list stays at the dialog's own default.
            if (origin >= 0)
                d->findChild<QComboBox *>(QStringLiteral("originCombo"))->setCurrentIndex(origin);
            notes = d->findChild<QPlainTextEdit *>(QStringLiteral("notesText"))->toPlainText();
            QVector<int> all(d->foundSections().size());
            std::iota(all.begin(), all.end(), 0);
            // Builds the usual copy script and runs it at once on this dialog, with the existing
            // ground as the target.
            copyRows(all)(d);
        };
        m_prompts->answers = {QMessageBox::Yes};
        runImport();

        // Only a geometry file makes the viewer turn to "HEC-RAS" by itself.
        QCOMPARE(viewerFormat, format == HecRasFormatIndex ? HecRasFormatIndex : IntraFormat);
        QCOMPARE(originShown, format == HecRasFormatIndex);
        QCOMPARE(surveyShown, format == SurveyPointsFormatIndex);
        QVERIFY2(notes.contains(note), qPrintable(notes));
        QCOMPARE(m_w->currentKind(), DocumentKind::Ground);
        QCOMPARE(m_w->groundCount(), names.size());
        QCOMPARE(tableNames(m_w->groundTable(), names.size()), names);
        const SectionList sections = m_w->groundTable()->getAllSections(names.size());
        QStringList got;
        // QString::number() drops trailing zeros, so -50.0 becomes "-50" and the joined text can
        // be compared with the data row.
        for (const SectionPoint &p : sections[0].sectionPoints())
            got << QString::number(p.offset);
        QCOMPARE(got.join(QLatin1Char(';')), offsets);
    }

    void answeringNoKeepsEverything()
    {
        const Snapshot before = snapshot();
        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, m_hecras, HecRasFormatIndex);
        script.import = copyRows({0, 1, 2});
        // The sections have already been copied in the dialog when this answer is given. "No" must
        // still leave names, counts, dirty flags, current tab and the undo marker as they were.
        m_prompts->answers = {QMessageBox::No};
        runImport();
        QCOMPARE(m_prompts->shownOf(Kind::Question).size(), 1);
        compareWith(before);
    }

    void closedImportDialogAsksNothing()
    {
        const Snapshot before = snapshot();
        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, m_hecras, HecRasFormatIndex);
        // Leaves through the dialog's own button instead of the reject() in poll(). Nothing was
        // copied, so the command has to end without asking about a replacement.
        script.import = [](ImportTextFileDialog *d) {
            d->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        };
        runImport();
        QCOMPARE(script.seen.size(), 2);
        QVERIFY(m_prompts->shownOf(Kind::Question).isEmpty());
        compareWith(before);
    }

    void unsavedEditsAreOfferedForSavingFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("cancel keeps them") << int(QMessageBox::Cancel) << false;
        QTest::newRow("no drops them") << int(QMessageBox::No) << true;
        QTest::newRow("yes saves them first") << int(QMessageBox::Yes) << true;
    }

    void unsavedEditsAreOfferedForSavingFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        // Cell (0, 0) is the name of the first section, which is how "KM 7" can be looked for in
        // the saved file later.
        m_w->groundTable()->setCellText(0, 0, QStringLiteral("KM 7"));
        QVERIFY(m_w->isGroundDirty());
        // Taken after the edit, so the cancelled import is compared with the dirty table and its
        // new name, not with the untouched one.
        const Snapshot before = snapshot();
        const QString saved = path(QStringLiteral("before-import.gxml"));
        QFile::remove(saved);

        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, m_hecras, HecRasFormatIndex);
        script.import = [this, saved](ImportTextFileDialog *d) {
            // The save dialog's answer, behind the file the viewer took.
            m_prompts->files.append({true, saved, saveFileFilter(DocumentKind::Ground)});
            copyRows({0})(d);
        };
        // Answers are used in the order the questions come: first whether to replace the table,
        // then whether to save the edits. Cancelling the second one must stop an import that the
        // first had already allowed.
        m_prompts->answers = {QMessageBox::Yes, QMessageBox::StandardButton(answer)};
        runImport();

        const auto asked = m_prompts->shownOf(Kind::SaveQuestion);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("Save file?"));
        QCOMPARE(asked[0].text, QStringLiteral("Save changes to file before closing?"));
        if (!replaced) {
            compareWith(before);
            QVERIFY(!QFile::exists(saved));
            return;
        }
        QCOMPARE(m_w->groundCount(), 1);
        QCOMPARE(tableNames(m_w->groundTable(), 1), QStringList{QStringLiteral("0+100")});
        QCOMPARE(m_w->undoStack()->count(), 0);
        // Dirty again even after "Yes": the saved file has the old edits, while the imported
        // section in the table has not been written anywhere.
        QVERIFY(m_w->isGroundDirty());
        if (answer == QMessageBox::Yes) {
            const OpenedSectionFile file = openSectionFile(saved);
            QVERIFY(file.ok());
            // value(0) gives a default section if the list is empty, so a file without sections
            // fails this comparison instead of stopping the program. The name shows that the save
            // took place before the table was replaced.
            QCOMPARE(file.document.sections.value(0).sectionName(), QStringLiteral("KM 7"));
            // The imported sections are in no file yet: the saved one keeps
            // what it holds, and the next Save asks where they go.
            QCOMPARE(m_w->groundFileName(), QString());
        } else {
            QVERIFY(!QFile::exists(saved));
        }
    }

    void fileWithoutSectionsSaysSoAndAsksNothing()
    {
        const QString file = path(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(file, "Dear surveyor,\nplease find the sections attached.\n"));
        const Snapshot before = snapshot();
        DialogScript script;
        // The viewer script goes on as usual, but no import script is needed: the command stops at
        // the message, before a second dialog.
        script.viewer = chooseAndGoOn(m_prompts, file, IntraFormat);
        runImport();
        QCOMPARE(script.seen, QStringList{QStringLiteral("viewer")}); // no import dialog
        const auto boxes = m_prompts->shownOf(Kind::Information);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("No cross sections were found in \"%1\" as \"Intra\" format.").arg(file));
        // The details end with the example text of the chosen format, so the user can compare it
        // with the file.
        QVERIFY(boxes[0].detailedText.endsWith(knownFormatExample(IntraFormat)));
        QVERIFY(m_prompts->shownOf(Kind::Question).isEmpty());
        compareWith(before);
    }

    // A section longer than the table's thousand columns comes in whole: the
    // table widens, and nothing is cut off or refused.
    void sectionsLongerThanTheTableComeInWhole()
    {
        QByteArray text = "500.000,-5.000,1.000\n500.000,5.000,1.500\n";
        // The upper bound is inclusive, so this section has NumColumns + 1 points, one more than
        // the table's initial width. With 1000 columns that is 1001 points, with offsets 0 to
        // 1000, which is why the last offset checked below equals NumColumns.
        for (int i = 0; i <= InputTableWidget::NumColumns; ++i)
            text += "550.000," + QByteArray::number(i) + ".000,2.000\n";
        const QString file = path(QStringLiteral("long.txt"));
        QVERIFY(writeFile(file, text));

        DialogScript script;
        script.viewer = chooseAndGoOn(m_prompts, file, StationOffsetFormat);
        script.import = copyRows({0, 1});
        m_prompts->answers = {QMessageBox::Yes};
        runImport();

        QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
        QCOMPARE(m_w->groundCount(), 2);
        QCOMPARE(tableNames(m_w->groundTable(), 2), (QStringList{QStringLiteral("0+500"), QStringLiteral("0+550")}));
        const SectionList sections = m_w->groundTable()->getAllSections(2);
        QCOMPARE(sections.at(1).sectionPoints().size(), InputTableWidget::NumColumns + 1);
        QCOMPARE(sections.at(1).sectionPoints().last().offset, double(InputTableWidget::NumColumns));
        // Strictly greater: after widening, at least one free column remains beyond the last
        // point.
        QVERIFY(m_w->groundTable()->columnCount() > InputTableWidget::NumColumns + 1);
    }

    void fileChooserStartsInTheLastImportFolder()
    {
        QVERIFY(QDir(m_files.path()).mkpath(QStringLiteral("survey")));
        const QString file = path(QStringLiteral("survey/canal.geo"));
        QVERIFY(QFile::copy(m_hecras, file));
        {
            // The inner block ends this script before the next one is created. Two living scripts
            // would both poll, and the older one could take the second viewer and answer it with
            // its own steps.
            DialogScript script;
            script.viewer = chooseAndGoOn(m_prompts, file, HecRasFormatIndex);
            runImport(); // the import dialog is closed
        }
        DialogScript script;
        // No file is queued this time, so the chooser ends without a choice. It is opened only to
        // record the folder it starts in; poll() then closes the viewer.
        script.viewer = [](OpenCheckTextFileDialog *v) { v->chooseFile(); };
        runImport();
        const auto choosers = m_prompts->shownOf(Kind::OpenFile);
        QCOMPARE(choosers.size(), 2);
        QCOMPARE(choosers[0].directory, QString());
        // The folder comes from the file chosen in the first run, although that run imported
        // nothing: choosing and reading the file is enough for it to be remembered.
        QCOMPARE(choosers[1].directory, path(QStringLiteral("survey")));
    }
};

// Supplies main() with the application object that the widgets need. The moc include below is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
