// SPDX-License-Identifier: GPL-3.0-or-later
// The undoable table commands: paste with its questions, cut, clear, insert,
// delete, and adding and removing section blocks.
#include "common/scriptedprompts.h"
#include "dialogs/prompts.h"
#include "app/startup.h"
#include "table/commandtablepastefromclipboard.h"
#include "table/inputtable.h"
#include "table/tableclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

// Lets the answers column of pasteQuestions_data() travel through a QVariant: once the button type
// is declared, Qt derives the metatype of a QVector of it.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Compared whole with what was shown, so the line break and the space after it count.
const QString SizeQuestion = QStringLiteral(
    "The content of the clipboard is bigger than the range selected.\n Do you want to insert it anyway?");
// When both questions come up, this one is the second; see the order of the asked column in
// pasteQuestions_data().
const QString OverwriteQuestion = QStringLiteral(
    "You are pasting data into cells that already contain data.\nDo you really want to overwrite the existing data?");

} // namespace

// Each test selects cells, runs one command of the widget and reads back the cell texts, the
// prompts shown and the undo stack. The row numbers follow from the table's layout: a new table
// has six blocks of six rows, in each block row 0 is the name, rows 1 and 2 the paper position,
// row 3 the offsets, row 4 the elevations and row 5 the separator. Row 33 is thus 5 * 6 + 3, the
// offsets of the sixth section.
class TestTableCommands : public QObject
{
    Q_OBJECT
private:
    // The table is given this raw pointer, so the stack is made before the table and dropped after
    // it.
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<InputTableWidget> m_table;
    // Set by init(). A test puts the replies into answers before it runs a command and reads from
    // shown what was asked.
    ScriptedPrompts *m_prompts = nullptr;

    QString text(int row, int column) const { return m_table->cellText(row, column); }

    QStringList rowTexts(int row, int columns) const
    {
        QStringList out;
        for (int c = 0; c < columns; ++c)
            out << text(row, c);
        return out;
    }

    // Writes from column 0 on and leaves the columns past the list alone. The texts go in through
    // setCellText(), which puts nothing on the undo stack, so the first entry a test finds there
    // is the command it ran.
    void fillRow(int row, const QStringList &texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            m_table->setCellText(row, c, texts.at(c));
    }

    // Both corners belong to the range: select(3, 1, 4, 2) takes 2 x 2 cells.
    void select(int top, int left, int bottom, int right) { m_table->selectCells(CellRange{top, left, bottom, right}); }

    Qt::ItemFlags flagsAt(int row, int column) const
    {
        return m_table->model()->flags(m_table->model()->index(row, column));
    }
    QVariant dataAt(int row, int column, int role) const
    {
        return m_table->model()->index(row, column).data(role);
    }

    // Texts in the order they were shown, so that comparing the list also checks which question
    // came first.
    QStringList promptTexts() const
    {
        QStringList out;
        for (const auto &s : m_prompts->shown)
            out << s.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { initResources(); }

    // Runs before every test and every data row, so each starts with an empty stack, six empty
    // blocks and no prompt shown. Checks such as count() being 1 or text(0) naming the command
    // depend on that.
    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
        m_stack = std::make_unique<QUndoStack>();
        m_table = std::make_unique<InputTableWidget>(m_stack.get(), 1.0);
    }

    void cleanup()
    {
        // The table goes first because it was built on the raw pointer to the stack.
        m_table.reset();
        m_stack.reset();
        installPrompts(nullptr);
    }

    void clipboardTextSplitting()
    {
        using L = QVector<QStringList>;
        // The last line holds just a blank and is dropped instead of becoming a row of its own.
        QCOMPARE(CommandTablePasteFromClipboard::splitClipboardText(QStringLiteral("1\t2\n3\t4\n \n")),
                 (L{{"1", "2"}, {"3", "4"}}));
        // Windows line ends must leave no carriage return on the last cell of a line.
        QCOMPARE(CommandTablePasteFromClipboard::splitClipboardText(QStringLiteral("1\t2\r\n3\t4\r\n")),
                 (L{{"1", "2"}, {"3", "4"}}));
        // The empty field between two tabs stays, or "b" would slip one column to the left.
        QCOMPARE(CommandTablePasteFromClipboard::splitClipboardText(QStringLiteral("a\t\tb")),
                 (L{{"a", "", "b"}}));
    }

    // The clipboard holds 2 x 2 cells in every row here. A single empty cell only marks where the
    // paste starts, so nothing is asked although the clipboard is bigger. Over data the same cell
    // raises the size question, and a selection of several cells that is too small raises it even
    // when the target is empty.
    void pasteQuestions_data()
    {
        QTest::addColumn<bool>("filled");       // the 2 x 2 target holds data
        QTest::addColumn<int>("selRows");       // selection size at (3, 1)
        QTest::addColumn<int>("selColumns");
        QTest::addColumn<QVector<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("pasted");

        using A = QVector<QMessageBox::StandardButton>;
        QTest::newRow("empty single cell: no question")
            << false << 1 << 1 << A{} << QStringList{} << true;
        // The selection is as large as the clipboard, which leaves only the overwriting to ask
        // about.
        QTest::newRow("filled 2x2 selection: overwrite only, yes")
            << true << 2 << 2 << A{QMessageBox::Yes} << QStringList{OverwriteQuestion} << true;
        QTest::newRow("filled 2x2 selection: overwrite declined")
            << true << 2 << 2 << A{QMessageBox::No} << QStringList{OverwriteQuestion} << false;
        QTest::newRow("filled single cell: size then overwrite")
            << true << 1 << 1 << A{QMessageBox::Yes, QMessageBox::Yes}
            << QStringList{SizeQuestion, OverwriteQuestion} << true;
        // One No is enough: the second question is not asked after the first was declined.
        QTest::newRow("filled single cell: size declined")
            << true << 1 << 1 << A{QMessageBox::No} << QStringList{SizeQuestion} << false;
        // One row short of the clipboard's two, and more than a single cell, so the size is
        // questioned over empty cells too.
        QTest::newRow("empty 1x2 selection: size only")
            << false << 1 << 2 << A{QMessageBox::Yes} << QStringList{SizeQuestion} << true;
    }

    void pasteQuestions()
    {
        QFETCH(bool, filled);
        QFETCH(int, selRows);
        QFETCH(int, selColumns);
        QFETCH(QVector<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, pasted);

        // The 2 x 2 target starts at column 1. The "0" in column 0 lies outside it and has to
        // survive the paste.
        if (filled) {
            fillRow(3, {"0", "9", "9"});
            fillRow(4, {"0", "9", "9"});
        }
        const QStringList before3 = rowTexts(3, 3), before4 = rowTexts(4, 3);
        m_prompts->answers = answers;
        // Cells a table copied go cell for cell (pairs from elsewhere would be points).
        putTableCellsOnClipboard(QStringLiteral("1.5\t2.5\n3.5\t4.5\n"));
        // The corners are inclusive, hence the - 1: two rows and two columns give (3, 1) to (4,
        // 2), one of each gives (3, 1) alone.
        select(3, 1, 3 + selRows - 1, 1 + selColumns - 1);
        QSignalSpy needSave(m_table.get(), &InputTableWidget::needsaveevent);
        m_table->pasteSelection();

        QCOMPARE(promptTexts(), asked);
        // Holds for the declined rows as well: a refused paste still signals once and still leaves
        // its command on the stack.
        QCOMPARE(needSave.count(), 1);
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), QStringLiteral("Paste"));
        if (pasted) {
            QCOMPARE(rowTexts(3, 3), (QStringList{before3.at(0), "1.5", "2.5"}));
            QCOMPARE(rowTexts(4, 3), (QStringList{before4.at(0), "3.5", "4.5"}));
            // Pasting also sets the alignment of the cells it fills; the last cell of the target
            // stands for the others.
            QCOMPARE(dataAt(4, 2, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
            // The selection afterwards covers the pasted 2 x 2 cells, even where a single cell was
            // selected before.
            const QItemSelection ranges = m_table->selectionModel()->selection();
            QCOMPARE(ranges.size(), 1);
            QCOMPARE(ranges.first().height(), 2);
            QCOMPARE(ranges.first().width(), 2);
        } else {
            QCOMPARE(rowTexts(3, 3), before3);
            QCOMPARE(rowTexts(4, 3), before4);
        }

        // Undo restores, and a declined paste's undo changes nothing; redo
        // repeats without asking again.
        m_stack->undo();
        QCOMPARE(rowTexts(3, 3), before3);
        QCOMPARE(rowTexts(4, 3), before4);
        const int shown = m_prompts->shown.size();
        // Other text on the clipboard shows that redo uses what the command kept: (3, 1) must
        // become "1.5" again and not "77".
        QApplication::clipboard()->setText(QStringLiteral("77\t77\n"));
        m_stack->redo();
        QCOMPARE(m_prompts->shown.size(), shown);
        // For a declined paste, redo is as empty as the undo was, so the cell still has its text
        // from before.
        QCOMPARE(text(3, 1), pasted ? QStringLiteral("1.5") : before3.at(1));
    }

    // Three values starting at column 998 do not fit on the sheet. The paste is refused as a
    // whole, so not even the first value is written, yet its command is on the stack.
    void pasteRefusedWithoutSpace()
    {
        QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
        select(3, 998, 3, 998);
        m_table->pasteSelection();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().kind, Kind::Warning);
        QCOMPARE(m_prompts->shown.first().title, QStringLiteral("Warning"));
        QCOMPARE(m_prompts->shown.first().text,
                 QStringLiteral("There is not enough space on the sheet to insert here."));
        QCOMPARE(text(3, 998), QString());
        QCOMPARE(m_stack->count(), 1);
    }

    // The same word goes into three kinds of cell: the number rows turn text that is no number
    // into an empty cell, the name row keeps it.
    void pasteTextIntoNameAndNumberCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("offset cell empties") << 3 << QString();
        QTest::newRow("paper cell empties") << 1 << QString();
        QTest::newRow("name cell takes it") << 0 << QStringLiteral("abc");
    }

    void pasteTextIntoNameAndNumberCells()
    {
        QFETCH(int, row);
        QFETCH(QString, expected);
        // The cell starts with a number so that an emptied cell can be told from one the paste
        // never reached. One value on one cell fits, so the single Yes answers the overwrite
        // question.
        m_table->setCellText(row, 0, QStringLiteral("5"));
        m_prompts->answers = {QMessageBox::Yes};
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        select(row, 0, row, 0);
        m_table->pasteSelection();
        QCOMPARE(text(row, 0), expected);
    }

    void pasteSkipsGreyCellsAndStopsAtTheEdges()
    {
        // A line over a name row: column 0 takes the name, the grey cells of
        // columns 1 and 2 are skipped.
        QApplication::clipboard()->setText(QStringLiteral("KM1\t7\t8\n1\t2\t3\n"));
        select(0, 0, 0, 0);
        m_table->pasteSelection();
        QCOMPARE(rowTexts(0, 3), (QStringList{"KM1", "", ""}));
        QCOMPARE(rowTexts(1, 3), (QStringList{"1", "", ""}));

        // Lines below the last row are dropped.
        QApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n"));
        // Row 34 holds the elevations of the last block and only the separator, row 35, follows.
        // The third line would need a row 36, and the table must not grow for it.
        select(34, 4, 34, 4);
        m_prompts->answers = {QMessageBox::Yes};
        m_table->pasteSelection();
        QCOMPARE(m_table->rowCount(), 36);
        m_stack->undo();
    }

    // From row 30 on just six rows are left for 20,000 lines. Both the offsets in row 33 and the
    // elevations in row 34 must be filled, the row count must stay, and undo must empty them
    // again.
    void hugeClipboardIsCutAtTheEdges()
    {
        QString clip;
        for (int i = 0; i < 20000; ++i)
            clip += QStringLiteral("1\t2\n");
        QApplication::clipboard()->setText(clip);
        select(30, 0, 30, 0);
        m_prompts->answers = {QMessageBox::Yes};
        m_table->pasteSelection();
        QCOMPARE(m_table->rowCount(), 36);
        QCOMPARE(text(33, 0), QStringLiteral("1"));
        QCOMPARE(text(34, 1), QStringLiteral("2"));
        m_stack->undo();
        QCOMPARE(text(33, 0), QString());
    }

    void cutAndUndo()
    {
        fillRow(3, {"1.000", "2.000", "3.000"});
        select(3, 1, 3, 2);
        QSignalSpy needSave(m_table.get(), &InputTableWidget::needsaveevent);
        // Sent as a key press, so the shortcut of the widget is tested along with the command.
        QTest::keyClick(m_table.get(), Qt::Key_X, Qt::ControlModifier);
        // Tabs part the columns and a line break ends each row, the last one too.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2.000\t3.000\n"));
        QCOMPARE(rowTexts(3, 3), (QStringList{"1.000", "", ""}));
        QCOMPARE(m_stack->text(0), QStringLiteral("Cut"));
        QCOMPARE(needSave.count(), 1);
        // Undoing a cut gives back the cells but must not touch what was copied in the meantime.
        QApplication::clipboard()->setText(QStringLiteral("other"));
        m_stack->undo();
        QCOMPARE(rowTexts(3, 3), (QStringList{"1.000", "2.000", "3.000"}));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("other"));
    }

    // Column 2 lies outside the selection and keeps its texts, "3" and "6", in both rows.
    void clearContentsAndUndo()
    {
        fillRow(3, {"1", "2", "3"});
        fillRow(4, {"4", "5", "6"});
        select(3, 0, 4, 1);
        m_table->clearSelectedContents();
        QCOMPARE(rowTexts(3, 3), (QStringList{"", "", "3"}));
        QCOMPARE(rowTexts(4, 3), (QStringList{"", "", "6"}));
        QCOMPARE(m_stack->text(0), QStringLiteral("Clear contents"));
        m_stack->undo();
        QCOMPARE(rowTexts(3, 3), (QStringList{"1", "2", "3"}));
        QCOMPARE(rowTexts(4, 3), (QStringList{"4", "5", "6"}));
    }

    // Cells right of the selection move by its width. Inserting two at B takes B from column 1 to
    // 3 and D from 3 to 5, which is why six columns are compared. Deleting closes the gap and
    // leaves empty cells at the end.
    void insertAndDeleteShift_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("insert at B") << true << 1 << 1 << QStringList{"A", "", "B", "C", "D", ""};
        QTest::newRow("insert two at B") << true << 1 << 2 << QStringList{"A", "", "", "B", "C", "D"};
        QTest::newRow("delete B") << false << 1 << 1 << QStringList{"A", "C", "D", "", "", ""};
        QTest::newRow("delete B C") << false << 1 << 2 << QStringList{"A", "D", "", "", "", ""};
        QTest::newRow("delete A") << false << 0 << 0 << QStringList{"B", "C", "D", "", "", ""};
    }

    void insertAndDeleteShift()
    {
        QFETCH(bool, insert);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QStringList, expected);
        const QStringList start{"A", "B", "C", "D", "", ""};
        fillRow(3, start);
        fillRow(9, {"x", "y"}); // untouched row of the next block
        select(3, left, 3, right);
        if (insert)
            m_table->insertCellsShiftRight();
        else
            m_table->deleteCellsShiftLeft();
        QCOMPARE(m_stack->text(0), insert ? QStringLiteral("Insert cells") : QStringLiteral("Delete cells"));
        QCOMPARE(rowTexts(3, 6), expected);
        QCOMPARE(rowTexts(9, 2), (QStringList{"x", "y"}));
        m_stack->undo();
        QCOMPARE(rowTexts(3, 6), start);
        m_stack->redo();
        QCOMPARE(rowTexts(3, 6), expected);
    }

    void insertKeepsGreyCellsEmpty()
    {
        // A column-0 range from a paper row down to the offsets shifts only
        // the point rows.
        fillRow(2, {"4.0"});
        fillRow(3, {"A", "B"});
        select(2, 0, 3, 0);
        m_table->insertCellsShiftRight();
        // The paper row has a single usable cell, so "4.0" stays where it is while the point row
        // below moves by one column.
        QCOMPARE(rowTexts(2, 2), (QStringList{"4.0", ""}));
        QCOMPARE(rowTexts(3, 3), (QStringList{"", "A", "B"}));
    }

    void insertAndDeleteOnNameRows()
    {
        fillRow(0, {"KM"});
        fillRow(1, {"1.0"});
        // Only the name and the first paper row are selected, with no point row that could shift.
        select(0, 0, 1, 0);
        m_table->insertCellsShiftRight();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().kind, Kind::Information);
        QCOMPARE(m_prompts->shown.first().text, QStringLiteral("Filled cells cannot be shift to the right."));
        // This refusal leaves no command behind, unlike a refused paste.
        QCOMPARE(m_stack->count(), 0);

        // With nothing to pull in from the right, deleting on these rows becomes clearing, and the
        // stack entry carries that name.
        m_table->deleteCellsShiftLeft();
        QCOMPARE(m_stack->text(0), QStringLiteral("Clear contents"));
        QCOMPARE(text(0, 0), QString());
        QCOMPARE(text(1, 0), QString());

        // Refused because of the place alone: row 3 is empty in this test, but two more columns do
        // not fit beside the sheet's right edge.
        select(3, 997, 3, 998);
        m_table->insertCellsShiftRight();
        QCOMPARE(m_prompts->shown.last().text, QStringLiteral("Filled cells cannot be shifted beyond the sheet.."));
        QCOMPARE(m_stack->count(), 1);
    }

    void addAndRemoveSections()
    {
        // The commands keep this field in step with the number of blocks, in undo and redo as
        // well: 6, 5, back to 6, then 8.
        QLineEdit field(QStringLiteral("6"));
        const CrossSection last(5, QStringLiteral("KM 9"), PaperPos{3.5, 4.25, 0},
                                SectionPoints{{0, 1, 0}, {2, 3, 0}});
        SectionList six(6);
        six[5] = last;
        m_table->setAllSections(six);
        m_table->setCellText(33, 3, QStringLiteral("9.000")); // after a gap: kept in the cells

        m_table->removeRows(&field, 1);
        QCOMPARE(m_stack->text(0), QStringLiteral("Remove section"));
        QCOMPARE(m_table->rowCount(), 30);
        QCOMPARE(field.text(), QStringLiteral("5"));
        QCOMPARE(m_table->numSections(), 5);

        // Undo, redo and undo again: the texts come back once, where they were.
        m_stack->undo();
        m_stack->redo();
        m_stack->undo();
        QCOMPARE(m_table->rowCount(), 36);
        QCOMPARE(field.text(), QStringLiteral("6"));
        QCOMPARE(m_table->numSections(), 6);
        QCOMPARE(m_table->rowLabel(30), QStringLiteral("Section # 6"));
        // Reading the cells back gives the two points only. The 9.000 in column 3 stands after the
        // empty column 2 and does not count as a point, though it has returned as text.
        const SectionList back = m_table->getAllSections(6);
        QCOMPARE(back.at(5).sectionName(), last.sectionName());
        QCOMPARE(back.at(5).paperPos(), last.paperPos());
        QCOMPARE(back.at(5).sectionPoints(), last.sectionPoints());
        QCOMPARE(rowTexts(33, 5), (QStringList{"0.000", "2.000", "", "9.000", ""}));
        // Row 35 is the separator of the restored block and must be disabled again.
        QCOMPARE(flagsAt(35, 0) & Qt::ItemIsEnabled, Qt::ItemFlags());

        m_table->addRows(&field, 2);
        QCOMPARE(m_stack->text(0), QStringLiteral("Add section")); // the undone removal was dropped
        // 36 rows and two blocks of six.
        QCOMPARE(m_table->rowCount(), 48);
        QCOMPARE(field.text(), QStringLiteral("8"));
        // Block 7 starts at row 7 * 6 = 42, and the label counts from 1.
        QCOMPARE(m_table->rowLabel(42), QStringLiteral("Section # 8"));
        QCOMPARE(m_table->rowHeight(47), 10);
        // Row 47 is 42 + 5, the separator of the last block, in the lighter grey that added blocks
        // have.
        QCOMPARE(qvariant_cast<QBrush>(dataAt(47, 0, Qt::BackgroundRole)).color(), QColor(245, 245, 245));
        // Row 36 is the name row of the first added block, where column 0 alone can be edited.
        QCOMPARE(flagsAt(36, 1) & Qt::ItemIsEditable, Qt::ItemFlags());
        QCOMPARE(flagsAt(36, 0) & Qt::ItemIsEditable, Qt::ItemIsEditable);
        // Typed after the add and not recorded on the stack, so undo drops it with the block and
        // redo brings an empty block.
        m_table->setCellText(39, 0, QStringLiteral("1.0"));
        m_stack->undo();
        QCOMPARE(m_table->rowCount(), 36);
        QCOMPARE(field.text(), QStringLiteral("6"));
        m_stack->redo();
        QCOMPARE(text(39, 0), QString()); // what was typed into the dropped block is gone
    }
};

QTEST_MAIN(TestTableCommands)
#include "tst_tablecommands.moc"
