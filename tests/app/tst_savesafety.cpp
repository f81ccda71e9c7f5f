// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing reaches a file that the user did not confirm: dialogs closed
// without OK leave the saved project as it was, a file another program wrote
// meanwhile is not replaced unasked, Save As names the file as its kind,
// Open knows a section file by what it holds, and the title shows unsaved edits.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "dialogs/pagesetup.h"
#include "dialogs/sectionsettings.h"
#include "dialogs/settitleblockdialog.h"
#include "document/sectiondocument.h"
#include "table/inputtable.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vg;
using vgtest::exampleFile;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

/// The JSON dump of a section file, as the batch tool prints it.
QByteArray dumpOf(const QString &path)
{
    // The command prints its result on stdout. A failed run yields an empty array, so two failed
    // dumps would compare equal; a caller must check that its first dump holds something.
    const vgtest::ProcessResult r = vgtest::runCli({QStringLiteral("dump"), path});
    if (r.exitCode != 0)
        qWarning("dump %s failed: %s", qPrintable(path), r.err.constData());
    return r.exitCode == 0 ? r.out : QByteArray();
}

} // namespace

// Drives a real main window through its actions and dialogs. A test queues replies in m_prompts
// (answers for questions, files for file dialogs) before it triggers the action, then reads back
// with shownOf what the user would have seen. Results are checked in two places: the window's
// dirty flags and names, and the file itself, read again from disk. Tab 1 holds the ground
// document and tab 0 the typical one. Functions ending in _data supply the rows that the test of
// the same name fetches.
class TestSaveSafety : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    // Gives the test its own writable copy of the ground example, so that saving never touches the
    // shared one. An empty string means the copy failed.
    QString copyOfExample(const QString &name)
    {
        const QString path = m_workDir.filePath(name);
        // QFile::copy refuses to replace an existing file, and a data-driven test asks for the
        // same name once per row.
        QFile::remove(path);
        if (!QFile::copy(exampleFile("gxml"), path))
            return QString();
        // A copy takes over the permissions of its source; a read-only example would otherwise
        // give a file that Save cannot write.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    /// Triggers an action and lets act work in its dialog, which act closes.
    template <class Dialog> void run(const char *action, const std::function<void(Dialog *)> &act)
    {
        // The macro returns from this helper alone: a failure is recorded, yet the calling test
        // goes on with its next step.
        QVERIFY2(runDialogCommand<Dialog>(QLatin1String(action), act), action);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }
    // Qt Test runs init and cleanup around each data row as well as each plain test, so a row
    // starts with a newly opened window and inherits no edits.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Every settings dialog opened, changed and closed without OK, then
    // Ctrl+S: the file holds exactly what it held.
    void dialogsClosedWithoutOkLeaveTheSavedFileAsItWas_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("close button") << QStringLiteral("close");
    }

    void dialogsClosedWithoutOkLeaveTheSavedFileAsItWas()
    {
        QFETCH(QString, how);
        const QString path = copyOfExample(QStringLiteral("cancelled.gxml"));
        QVERIFY(!path.isEmpty());
        const QByteArray before = dumpOf(path);
        // Proves that the dump worked and that the drawing number edited below is really in the
        // file; without it, the comparison at the end could pass on two empty dumps.
        QVERIFY(before.contains("RD-XS-001"));
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByContent));
        // The three ways out take different paths in Qt: Escape arrives as a key event, close()
        // sends a close event, and the remaining row calls reject() directly.
        auto leave = [&how](QDialog *d) {
            if (how == QLatin1String("escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                d->close();
            else
                d->reject();
            // The dialog must be gone before the callback ends, since run leaves the closing to
            // it.
            QVERIFY(!d->isVisible());
        };

        run<PageSetupDialog>("actionPageSetup", [&](PageSetupDialog *d) {
            d->sizeRadio(4)->setChecked(true);
            leave(d);
        });
        run<SetTitleBlockDialog>("actionEditTitleBlock", [&](SetTitleBlockDialog *d) {
            QLineEdit *number = d->fieldEdit("DrawingNo");
            number->selectAll();
            // Typed as key events, so the field reports user editing, which a plain setText would
            // not do. The selectAll before it makes the typed text replace the old number instead
            // of joining it.
            QTest::keyClicks(number, QStringLiteral("XS-999"));
            d->captionTable()->item(0, 0)->setText(QStringLiteral("Owner"));
            leave(d);
        });
        run<SectionSettingsDialog>("actionSectionSettings", [&](SectionSettingsDialog *d) {
            d->hozScaleEdit()->setText(QStringLiteral("750"));
            d->topGridTable()->item(0, 3)->setText(QStringLiteral("1.5"));
            // Inverted rather than set, so that it is a change whatever the example holds.
            d->fillAreaCheckBox()->setChecked(!d->fillAreaCheckBox()->isChecked());
            leave(d);
        });
        // Checked before the table edit below, which sets the same flags and would hide a change
        // leaked from a dialog.
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(!m_w->isWindowModified());

        // An edit of the table, taken back by hand, so that Save writes.
        InputTableWidget *t = m_w->groundTable();
        const QString cell = t->cellText(InputTableWidget::NameRow, 0);
        // Appending a letter makes a real change for any cell text. Putting the old text back
        // leaves the content equal but the document dirty, so the save rewrites the file and would
        // carry along any value a dialog had leaked.
        t->setCellText(InputTableWidget::NameRow, 0, cell + QStringLiteral("x"));
        t->setCellText(InputTableWidget::NameRow, 0, cell);
        QVERIFY(m_w->isGroundDirty());
        QVERIFY(m_w->isWindowModified());
        m_w->tabs()->setCurrentIndex(1);
        action(QStringLiteral("actionSave"))->trigger();
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(m_prompts->shownOf(Kind::Message).isEmpty());
        // Compares the dumps, not the raw bytes: the save may lay the XML out differently as long
        // as the content is the same.
        QCOMPARE(dumpOf(path), before);
    }

    // The sheet named twice in a document never disagrees with itself.
    void savedPaperSizeIsNamedOnce_data()
    {
        // The number serves both as the radio button's id and as the stored size: 4 goes with A3,
        // 1 with A0.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("name");
        QTest::newRow("A3") << 4 << QStringLiteral("A3");
        QTest::newRow("A0") << 1 << QStringLiteral("A0");
    }

    void savedPaperSizeIsNamedOnce()
    {
        QFETCH(int, size);
        QFETCH(QString, name);
        const QString path = copyOfExample(QStringLiteral("paper.gxml"));
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByContent));
        run<PageSetupDialog>("actionPageSetup", [&](PageSetupDialog *d) {
            d->sizeRadio(size)->setChecked(true);
            d->accept();
        });
        QVERIFY(m_w->isGroundDirty());
        QVERIFY(m_w->save());
        // Parsed again from disk, so the checks see what was written and not what the window still
        // holds in memory.
        const OpenedSectionFile back = openSectionFile(path);
        QVERIFY(back.ok());
        // The size is stored as a number in two places and as a name in a third. For the A3 row
        // these must read 4, 4 and "A3".
        QCOMPARE(back.document.papersize.Size, size);
        QCOMPARE(back.document.sectopts.PaperSize, size);
        QCOMPARE(back.document.sectopts.PaperSizeName, name);
        const QByteArray dump = dumpOf(path);
        // Searches for the exact text, including the single space after the colon, so it depends
        // on how the dump lays out its JSON.
        QVERIFY2(dump.contains(QByteArray("\"PaperSizeName\": \"") + name.toLatin1() + '"'), dump.constData());
    }

    // Another program writes the file between the opening and the save.
    void fileChangedOnDisk_data()
    {
        QTest::addColumn<QString>("change");
        // -1 queues no answer. In a row that asks, the prompt's default then decides; in a row
        // that does not ask, no answer is needed.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("changed, Cancel keeps the other's work")
            << QStringLiteral("content") << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("changed, Enter takes the safe answer")
            << QStringLiteral("content") << -1 << true << false;
        QTest::newRow("changed, Yes overwrites") << QStringLiteral("content") << int(QMessageBox::Yes) << true << true;
        // RD-XS-001 and RD-XS-777 are both nine characters long, so the file size cannot reveal
        // the change.
        QTest::newRow("same size, other bytes") << QStringLiteral("samesize") << int(QMessageBox::Cancel) << true
                                                << false;
        // Only the modification time moves. Equal bytes count as unchanged, so the save goes
        // through without a question.
        QTest::newRow("only touched") << QStringLiteral("touch") << -1 << false << true;
    }

    void fileChangedOnDisk()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, overwritten);
        const QString path = copyOfExample(QStringLiteral("shared.gxml"));
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByContent));

        // Read after the window has loaded the file. For the touch row it stays as it is, and the
        // same bytes are written back.
        QByteArray theirs = vgtest::readFile(path);
        if (change == QLatin1String("content"))
            theirs.replace("RD-XS-001", "RD-XS-001-B by the other window");
        else if (change == QLatin1String("samesize"))
            theirs.replace("RD-XS-001", "RD-XS-777");
        QVERIFY(vgtest::writeFile(path, theirs));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // setFileTime needs an open file. Five seconds ahead gives a clearly different time even
        // where the file system stores times coarsely.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        f.close();

        m_w->tabs()->setCurrentIndex(1);
        InputTableWidget *t = m_w->groundTable();
        t->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("0+000 edited"));
        if (answer >= 0)
            m_prompts->answers = {QMessageBox::StandardButton(answer)};
        action(QStringLiteral("actionSave"))->trigger();

        const auto messages = m_prompts->shownOf(Kind::Message);
        QCOMPARE(messages.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(messages[0].text,
                     QStringLiteral("The file \"%1\" has changed on disk since it was opened. Overwrite it?").arg(path));
            QCOMPARE(messages[0].buttons, QMessageBox::Yes | QMessageBox::Cancel);
        }
        const QByteArray now = vgtest::readFile(path);
        // In the touch row the file must differ from theirs, because the edited section name was
        // saved; in the Cancel rows it must still match byte for byte.
        QCOMPARE(now == theirs, !overwritten);
        // A save that was turned down must leave the document dirty, or the edit could later be
        // dropped without a question.
        QCOMPARE(m_w->isGroundDirty(), !overwritten);
        if (overwritten) {
            QCOMPARE(openSectionFile(path).document.sections.at(0).sectionName(), QStringLiteral("0+000 edited"));
            // What was written is what the next save compares with.
            m_prompts->shown.clear();
            // A second edit and save with the log emptied: if the window still compared with the
            // file as first opened, its own earlier save would look like a foreign change and
            // raise the question again.
            t->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("0+000 again"));
            QVERIFY(m_w->save());
            QVERIFY(m_prompts->shownOf(Kind::Message).isEmpty());
        }
    }

    // Two windows on one file: the second save asks instead of losing the first.
    void twoWindowsOnOneFile()
    {
        const QString path = copyOfExample(QStringLiteral("two.gxml"));
        QVERIFY(m_w->loadFile(path, ReaderChoice::ByContent));
        MainApp other;
        // Both windows load before either one saves, so they start from the same content and the
        // second save meets a file it has not seen.
        QVERIFY(other.loadFile(path, ReaderChoice::ByContent));
        other.groundTable()->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("from A"));
        QVERIFY(other.save());
        m_w->groundTable()->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("from B"));
        m_prompts->answers = {QMessageBox::Cancel};
        QVERIFY(!m_w->save());
        QCOMPARE(openSectionFile(path).document.sections.at(0).sectionName(), QStringLiteral("from A"));
    }

    void saveAsNamesTheFileAsItsKind_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // to a question, -1 when none is asked
        QTest::addColumn<QString>("written"); // empty: nothing written
        QTest::newRow("no extension, ground") << 1 << "noext" << -1 << "noext.gxml";
        QTest::newRow("no extension, typical") << 0 << "design" << -1 << "design.txml";
        QTest::newRow("own extension in capitals") << 1 << "ROAD.GXML" << -1 << "ROAD.GXML";
        // An ending that is no section file extension counts as part of the name: .gxml is added
        // after 2026 and does not replace it.
        QTest::newRow("a dot in the name") << 1 << "road.2026" << -1 << "road.2026.gxml";
        // An extension of another section file kind is asked about, and Yes swaps it: x.txml
        // becomes x.gxml.
        QTest::newRow("typical extension, corrected") << 1 << "x.txml" << int(QMessageBox::Yes) << "x.gxml";
        QTest::newRow("typical extension, declined") << 1 << "y.txml" << int(QMessageBox::No) << "";
        QTest::newRow("ground extension on the typical tab") << 0 << "t.gxml" << int(QMessageBox::Yes) << "t.txml";
        QTest::newRow("legacy extension") << 1 << "old.xsg" << int(QMessageBox::Yes) << "old.gxml";
    }

    void saveAsNamesTheFileAsItsKind()
    {
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, written);
        QTemporaryDir dir;
        m_w->tabs()->setCurrentIndex(tab);
        const DocumentKind kind = m_w->currentKind();
        m_prompts->files = {FileChoice{true, dir.filePath(typed), saveFileFilter(kind)}};
        if (answer >= 0)
            m_prompts->answers = {QMessageBox::StandardButton(answer)};
        const bool saved = m_w->saveAs();
        QCOMPARE(m_prompts->shownOf(Kind::Question).size(), answer >= 0 ? 1 : 0);
        QCOMPARE(saved, !written.isEmpty());
        if (written.isEmpty()) {
            // Declining must leave no trace: no file in the folder, and no name taken over by the
            // document.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
            QVERIFY(m_w->fileName(kind).isEmpty());
            return;
        }
        // Exactly one file, so nothing was also written under the name as typed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(m_w->fileName(kind), dir.filePath(written));
        // What was written opens as its kind, by name as the batch tool reads it.
        const OpenedSectionFile back = openSectionFile(dir.filePath(written), ReaderChoice::ByExtension);
        QVERIFY2(back.ok(), qPrintable(back.status.message));
        QCOMPARE(back.document.kind, kind);
    }

    void extensionAddedDoesNotReplaceUnasked()
    {
        QTemporaryDir dir;
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("kept.gxml")), "someone's file"));
        m_w->tabs()->setCurrentIndex(1);
        // The typed name "kept" does not exist; the clash with kept.gxml appears only once the
        // extension is added, so the question has to come after that step.
        m_prompts->files = {FileChoice{true, dir.filePath(QStringLiteral("kept")), QString()}};
        m_prompts->answers = {QMessageBox::No};
        QVERIFY(!m_w->saveAs());
        QCOMPARE(vgtest::readFile(dir.filePath(QStringLiteral("kept.gxml"))), QByteArray("someone's file"));
    }

    // Open goes by what the file holds: its name and the filter picked do not matter.
    void openKnowsTheFileByItsHeader_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source"); // "ground" or "typical"
        // An index into openFileFilters for the starting tab's kind: 0 is the legacy filter, 1 the
        // XML one.
        QTest::addColumn<int>("filter");
        QTest::newRow("ground file without extension") << 0 << "project" << "ground" << 1;
        QTest::newRow("ground file named .dat, legacy filter") << 0 << "ground.dat" << "ground" << 0;
        QTest::newRow("typical file named .gxml") << 1 << "design.gxml" << "typical" << 1;
        QTest::newRow("ground file named .xsg") << 1 << "saved.xsg" << "ground" << 2;
    }

    void openKnowsTheFileByItsHeader()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(int, filter);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(QFile::copy(exampleFile(source == QLatin1String("ground") ? "gxml" : "txml"), path));
        // Set before the filters are read, since they depend on the current kind. The first three
        // rows start on the other kind's tab, so the load itself has to switch to the right one.
        m_w->tabs()->setCurrentIndex(tab);
        const QStringList filters = openFileFilters(m_w->currentKind());
        m_prompts->files = {FileChoice{true, path, filters.at(filter)}};
        action(QStringLiteral("actionOpen"))->trigger();
        // value(0) yields a default entry when no warning was shown, where an index into the empty
        // list would be out of range.
        QVERIFY2(m_prompts->shownOf(Kind::Warning).isEmpty(),
                 qPrintable(m_prompts->shownOf(Kind::Warning).value(0).text));
        const DocumentKind kind = source == QLatin1String("ground") ? DocumentKind::Ground : DocumentKind::Typical;
        QCOMPARE(m_w->currentKind(), kind);
        QCOMPARE(m_w->fileName(kind), path);
        QCOMPARE(m_w->sectionCount(kind), 10);
        QVERIFY(!m_w->isDirty(kind));
    }

    void openDialogStartsOnTheXmlFilter_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("typical tab") << 0;
        QTest::newRow("ground tab") << 1;
    }

    void openDialogStartsOnTheXmlFilter()
    {
        QFETCH(int, tab);
        m_w->tabs()->setCurrentIndex(tab);
        // No file is queued here; only the way the dialog was presented matters, and the log keeps
        // that.
        action(QStringLiteral("actionOpen"))->trigger();
        const auto shown = m_prompts->shownOf(Kind::OpenFile);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].selectedFilter, openFileFilters(m_w->currentKind()).at(1));
        QVERIFY(shown[0].selectedFilter.contains(tab == 0 ? QStringLiteral("*.txml") : QStringLiteral("*.gxml")));
    }

    void fileThatIsNoSectionFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain text") << QByteArray("offset elevation\n1 2\n");
        QTest::newRow("another program's XML") << QByteArray("<?xml version=\"1.0\"?><svg/>");
        QTest::newRow("empty") << QByteArray();
    }

    void fileThatIsNoSectionFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        // A project is loaded first so that the refusal has something to preserve: its file name
        // and its ten sections must survive. The rejected file is called notes.gxml, so a fitting
        // extension does not help it.
        QVERIFY(loadExampleProject());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.gxml"));
        QVERIFY(vgtest::writeFile(path, bytes));
        m_prompts->files = {FileChoice{true, path, QString()}};
        action(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(m_prompts->shownOf(Kind::Warning).size(), 1);
        QCOMPARE(m_w->groundFileName(), exampleFile("gxml"));
        QCOMPARE(m_w->groundCount(), 10);
    }

    void titleShowsUnsavedEditsAndKeepsTheVersion()
    {
        QVERIFY(loadExampleProject());
        m_w->tabs()->setCurrentIndex(1);
        // The [*] is Qt's placeholder for the modified mark, and windowTitle() returns it
        // unexpanded. The string is therefore the same before and after an edit, and
        // isWindowModified carries the difference.
        const QString groundTitle = QStringLiteral("Vantrelograph V4.20 : ") + exampleFile("gxml") + QStringLiteral("[*]");
        QCOMPARE(m_w->windowTitle(), groundTitle);
        QVERIFY(!m_w->isWindowModified());
        m_w->groundTable()->setCellText(InputTableWidget::NameRow, 0, QStringLiteral("edited"));
        QVERIFY(m_w->isWindowModified());
        // The other tab: its own file, with the version, and not modified.
        m_w->tabs()->setCurrentIndex(0);
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20 : ") + exampleFile("txml") + QStringLiteral("[*]"));
        QVERIFY(!m_w->isWindowModified());
        m_w->tabs()->setCurrentIndex(1);
        QCOMPARE(m_w->windowTitle(), groundTitle);
        QVERIFY(m_w->isWindowModified());
    }

    // A reflex Enter on "Save file?" keeps the work.
    void savePromptDefaultsToYes()
    {
        // The real prompts are used instead of the scripted ones, because the default button
        // belongs to an actual message box.
        QtPrompts real;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Queued before the call, which blocks in the message box's own event loop; the timer
        // fires inside that loop, when the box is up.
        QTimer::singleShot(0, [&defaultButton] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Read before the key press, which closes the box. Return goes to the box and not to a
            // button, so its default button decides the answer.
            defaultButton = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
        });
        const QMessageBox::StandardButton answer =
            real.saveQuestion(m_w.get(), QStringLiteral("Save file?"), QStringLiteral("Save changes to file before closing?"));
        QCOMPARE(defaultButton, QMessageBox::Yes);
        QCOMPARE(answer, QMessageBox::Yes);
    }

    void redoTakesCtrlY()
    {
        QAction *redo = action(QStringLiteral("actionRedo"));
        // Tests for membership, so the action may have further shortcuts besides these two.
        QVERIFY(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
        QVERIFY(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    }
};

// Supplies main() with an application object for the widgets. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
