// SPDX-License-Identifier: GPL-3.0-or-later
// Edits in the main window's tables as a user makes them: entries taken or
// refused whole, pairs of numbers pasted as points of one section, pastes
// that would reach into other sections asked about first, typing and Delete
// as undo steps, and Ctrl+A.
#include "app/sectiontabwidget.h"
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "model/numberformat.h"
#include "table/inputtable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QStatusBar>
#include <QTabBar>
#include <QUndoStack>
#include <QtTest>

using namespace vg;
using Kind = vgtest::ScriptedPrompts::Kind;

namespace {

constexpr int B = InputTableWidget::BlockRows;

/// Offsets and elevations of a section as the table shows them, up to the
/// last filled cell of either row.
QStringList pointTexts(const InputTableWidget *t, int section)
{
    QStringList out;
    const int row = section * B + InputTableWidget::OffsetRow;
    for (int c = 0; c < t->columnCount(); ++c) {
        const QString o = t->cellText(row, c), e = t->cellText(row + 1, c);
        if (o.isEmpty() && e.isEmpty() && t->cellText(row, c + 1).isEmpty() && t->cellText(row + 1, c + 1).isEmpty())
            break;
        out << o + QLatin1Char('/') + e;
    }
    return out;
}

/// Types a text as key presses, letters beyond ASCII (which QTest cannot
/// name a key for) as the text of a key press of their own.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

class TestTableEdits : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    QString m_ground;

    InputTableWidget *table() const { return m_w->groundTable(); }

    /// The example's ground file, copied where it may be saved over, opened.
    bool openExample()
    {
        m_ground = m_workDir.filePath(QStringLiteral("road.gxml"));
        QFile::remove(m_ground);
        return QFile::copy(vgtest::exampleFile("gxml"), m_ground)
            && m_w->loadFile(m_ground, ReaderChoice::ByExtension);
    }

    /// Starts editing a cell in its editor, as a double click does.
    QWidget *editCell(int row, int column)
    {
        m_w->activateWindow();
        if (!QTest::qWaitForWindowActive(m_w.get()))
            return nullptr;
        InputTableWidget *t = table();
        t->setFocus();
        t->setCurrentCell(row, column);
        t->edit(t->model()->index(row, column));
        QWidget *editor = QApplication::focusWidget();
        return editor != t ? editor : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }
    void init()
    {
        openWindow();
        QVERIFY(openExample());
        QVERIFY(!m_w->isGroundDirty());
        QCOMPARE(m_w->undoStack()->count(), 0);
    }
    void cleanup() { closeWindow(); }

    // What is typed into a number cell is taken whole or refused whole: a
    // letter in it is not dropped to leave another number. Refused, the cell
    // keeps its text, the status line says why, and nothing is changed.
    void entriesAreTakenOrRefusedWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("end"); // how the entry ends
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("why"); // empty when the entry is taken
        QTest::newRow("letter O for a zero") << "1O2.5" << "Return" << "102.177" << "is not a number";
        QTest::newRow("a word with a sign") << "EDIT-B2" << "Return" << "102.177" << "is not a number";
        QTest::newRow("four decimals") << "12.3456" << "Tab" << "102.177" << "has more than 3 decimals";
        QTest::newRow("beyond the range") << "100001" << "leaving" << "102.177"
                                          << "is beyond the range -100000 to 100000";
        QTest::newRow("an exponent") << "1e3" << "Return" << "102.177" << "is not a number";
        QTest::newRow("a decimal comma, then saving") << "1,5" << "saving" << "102.177" << "is not a number";
        QTest::newRow("a sign alone, left") << "-" << "leaving" << "102.177" << "is not a number";
        QTest::newRow("Thai digits") << QStringLiteral("๑๐๒") << "Return" << "102.177" << "is not a number";
        QTest::newRow("a number") << "103.5" << "Return" << "103.5" << "";
        QTest::newRow("a number, then saving") << "-0.25" << "saving" << "-0.25" << "";
        QTest::newRow("blanks around a number") << " 7.25 " << "Return" << "7.25" << "";
        QTest::newRow("emptied") << "" << "Return" << "" << "";
    }
    void entriesAreTakenOrRefusedWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, end);
        QFETCH(QString, cell);
        QFETCH(QString, why);
        const QByteArray before = vgtest::readFile(m_ground);
        QWidget *editor = editCell(InputTableWidget::ElevationRow, 2);
        QVERIFY(editor);
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            typeText(editor, typed);
        if (end == QLatin1String("Return"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (end == QLatin1String("Tab"))
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (end == QLatin1String("leaving"))
            m_w->tabs()->tabBar()->setFocus();
        else
            action("actionSave")->trigger();
        QCoreApplication::processEvents();

        QCOMPARE(table()->cellText(InputTableWidget::ElevationRow, 2), cell);
        const QString status = m_w->statusBar()->currentMessage();
        if (!why.isEmpty()) {
            if (end != QLatin1String("saving"))
                QCOMPARE(status, QStringLiteral("Section # 1, Elevation(m.) of point 3: \"%1\" %2; the cell keeps "
                                                "102.177.")
                                     .arg(typed, why));
            QCOMPARE(m_w->undoStack()->count(), 0);
            QVERIFY(!m_w->isGroundDirty());
            // The file saved after it is the file opened, section for section.
            if (end == QLatin1String("saving")) {
                const OpenedSectionFile saved = openSectionFile(m_ground);
                QVERIFY(saved.ok());
                QCOMPARE(saved.document.sections, openSectionFile(vgtest::exampleFile("gxml")).document.sections);
            }
            return;
        }
        QCOMPARE(m_w->undoStack()->count(), 1);
        QCOMPARE(m_w->undoStack()->text(0), QStringLiteral("Edit cell"));
        if (end == QLatin1String("saving")) {
            QVERIFY(vgtest::readFile(m_ground) != before);
            QVERIFY(!m_w->isGroundDirty());
        } else {
            QVERIFY(m_w->isGroundDirty());
        }
        m_w->undoStack()->undo();
        QCOMPARE(table()->cellText(InputTableWidget::ElevationRow, 2), QStringLiteral("102.177"));
    }

    // Lines of offset and elevation pasted on a section's point row are
    // points of that section, from the column on: nothing spreads into the
    // sections below, and one undo step takes them away.
    void pairsBecomePointsOfTheSection_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("questions");
        QTest::newRow("five on the first empty offset cell") << int(InputTableWidget::OffsetRow) << 15 << 5 << 0;
        QTest::newRow("five on the first empty elevation cell")
            << int(InputTableWidget::ElevationRow) << 15 << 5 << 0;
        QTest::newRow("five over points, asked") << int(InputTableWidget::OffsetRow) << 5 << 5 << 2;
        QTest::newRow("200,000 of them") << int(InputTableWidget::OffsetRow) << 15 << 200000 << 0;
    }
    void pairsBecomePointsOfTheSection()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, lines);
        QFETCH(int, questions);
        InputTableWidget *t = table();
        const QStringList first = pointTexts(t, 0), second = pointTexts(t, 1);
        const SectionList sectionsBefore = t->getAllSections(m_w->groundCount());
        QCOMPARE(first.size(), 15);
        QString clip;
        for (int i = 0; i < lines; ++i)
            clip += QStringLiteral("%1\t%2\r\n").arg(25.0 + i * 0.5, 0, 'f', 3).arg(103.0 + (i % 1000) * 0.001, 0, 'f', 3);
        QApplication::clipboard()->setText(clip);
        m_prompts->answers = {QMessageBox::Yes, QMessageBox::Yes};
        t->setFocus();
        t->selectCells(CellRange{row, column, row, column});
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(m_prompts->shown.size(), questions);
        QCOMPARE(m_w->undoStack()->count(), 1);
        const SectionList after = t->getAllSections(m_w->groundCount());
        const SectionPoints &points = after.at(0).sectionPoints();
        QCOMPARE(points.size(), std::max(15, column + lines));
        for (int i = 0; i < column; ++i)
            QCOMPARE(points.at(i), sectionsBefore.at(0).sectionPoints().at(i));
        for (const int i : {0, lines - 1})
            QCOMPARE(points.at(column + i),
                     (SectionPoint{25.0 + i * 0.5, fixedValue(103.0 + (i % 1000) * 0.001, 3), 0.0}));
        QCOMPARE(pointTexts(t, 1), second);
        for (int k = 1; k < after.size(); ++k)
            QCOMPARE(after.at(k), sectionsBefore.at(k));
        QVERIFY(m_w->isGroundDirty());

        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo : Paste"));
        action("actionUndo")->trigger();
        QCOMPARE(pointTexts(t, 0), first);
        QCOMPARE(t->columnCount(), InputTableWidget::NumColumns);
    }

    // A paste that would reach into the blocks of other sections, or beyond
    // the table, asks first and says how many of its values would not be
    // placed; No leaves the table as it was.
    void crossingPastesAskFirst_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("question");
        QTest::newRow("three lines from section 1's elevations")
            << "1\t2\t3\n4\t5\t6\n7\t8\t9\n" << 4 << 15
            << "The 3 lines of the clipboard reach from Section # 1 into Section # 2.\n"
               "6 of their 9 values would not be placed (on names' and paper positions' grey cells, separators, "
               "number cells they are no number for, or beyond the table).\n"
               "Do you want to paste them anyway?";
        QTest::newRow("a column of offsets beyond the last section")
            << "1\n2\n3\n4\n" << 9 * B + 3 << 20
            << "The 4 lines of the clipboard reach beyond the end of the table.\n"
               "2 of their 4 values would not be placed (on names' and paper positions' grey cells, separators, "
               "number cells they are no number for, or beyond the table).\n"
               "Do you want to paste them anyway?";
        // Inside one block nothing is asked, as before (the separator takes nothing).
        QTest::newRow("a column inside section 1") << "1\n2\n3\n" << 3 << 30 << QString();
    }
    void crossingPastesAskFirst()
    {
        QFETCH(QString, clip);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, question);
        InputTableWidget *t = table();
        const SectionList before = t->getAllSections(m_w->groundCount());
        for (const bool yes : {false, true}) {
            m_prompts->shown.clear();
            m_prompts->answers = {yes ? QMessageBox::Yes : QMessageBox::No};
            QApplication::clipboard()->setText(clip);
            t->selectCells(CellRange{row, column, row, column});
            t->pasteSelection();
            if (question.isEmpty()) {
                QVERIFY(m_prompts->shown.isEmpty());
                QCOMPARE(t->cellText(row, column), QStringLiteral("1"));
                QCOMPARE(t->cellText(row + 1, column), QStringLiteral("2"));
                return;
            }
            QCOMPARE(m_prompts->shownOf(Kind::Question).size(), 1);
            QCOMPARE(m_prompts->shownOf(Kind::Question)[0].title, QStringLiteral("Warning"));
            QCOMPARE(m_prompts->shownOf(Kind::Question)[0].text, question);
            QCOMPARE(t->cellText(row, column), yes ? QStringLiteral("1") : QString());
            QCOMPARE(t->getAllSections(m_w->groundCount()), before);
            if (yes) {
                m_w->undoStack()->undo();
                QCOMPARE(t->cellText(row, column), QString());
            }
        }
    }

    // Typing into a cell and the Delete key are undo steps like every other
    // edit, and a disabled Undo or Redo entry names no step.
    void typingAndDeleteAreUndoSteps()
    {
        InputTableWidget *t = table();
        QWidget *editor = editCell(InputTableWidget::OffsetRow, 15);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("25.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(t->cellText(InputTableWidget::OffsetRow, 15), QStringLiteral("25.5"));
        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo : Edit cell"));
        QVERIFY(m_w->isGroundDirty());

        t->setFocus();
        t->setCurrentCell(InputTableWidget::NameRow, 0);
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(t->cellText(InputTableWidget::NameRow, 0), QString());
        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo : Delete"));
        QCOMPARE(m_w->undoStack()->count(), 2);

        action("actionUndo")->trigger();
        QCOMPARE(t->cellText(InputTableWidget::NameRow, 0), QStringLiteral("0+000"));
        QCOMPARE(action("actionRedo")->text(), QStringLiteral("&Redo : Delete"));
        action("actionUndo")->trigger();
        QCOMPARE(t->cellText(InputTableWidget::OffsetRow, 15), QString());
        QVERIFY(!action("actionUndo")->isEnabled());
        QCOMPARE(action("actionUndo")->text(), QStringLiteral("&Undo"));
        action("actionRedo")->trigger();
        action("actionRedo")->trigger();
        QVERIFY(!action("actionRedo")->isEnabled());
        QCOMPARE(action("actionRedo")->text(), QStringLiteral("&Redo"));
        QCOMPARE(t->cellText(InputTableWidget::OffsetRow, 15), QStringLiteral("25.5"));

        // An empty cell deleted changes nothing: no step.
        t->setCurrentCell(InputTableWidget::OffsetRow, 40);
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(m_w->undoStack()->count(), 2);
    }

    // Ctrl+A selects every cell of the table that has the focus (the About
    // entry keeps the keys everywhere else), and Ctrl+C then copies them all.
    void ctrlASelectsAllInATable()
    {
        InputTableWidget *t = table();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(m_prompts->shownOf(Kind::About).isEmpty());
        const CellRange all = t->firstSelectedRange();
        QCOMPARE(all, (CellRange{0, 0, t->rowCount() - 1, t->columnCount() - 1}));
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), t->rowCount() + 1);
        QCOMPARE(lines.at(0).count(QLatin1Char('\t')), t->columnCount() - 1);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("0+000\t")));
    }
};

QTEST_MAIN(TestTableEdits)
#include "tst_tableedits.moc"
