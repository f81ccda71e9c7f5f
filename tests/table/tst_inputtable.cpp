// SPDX-License-Identifier: GPL-3.0-or-later
// The section table: layout, cells to sections and back, typing, copy, keys,
// context menu and paper positions.
#include "common/scriptedprompts.h"
#include "dialogs/prompts.h"
#include "app/startup.h"
#include "table/delegate.h"
#include "table/inputtable.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace vg;
using vgtest::ScriptedPrompts;

namespace {

/// Sends a right click at a cell and reports the texts of the menu that
/// popped up (empty when none did); the entry named by choose is triggered,
/// otherwise the menu is closed.
QStringList contextMenuAt(InputTableWidget *table, int row, int column, const QString &choose = QString())
{
    // The click is aimed at the middle of the cell, in viewport coordinates. The cell is scrolled
    // into view first, because a cell outside the viewport has no usable point to click.
    const QModelIndex index = table->model()->index(row, column);
    table->scrollTo(index);
    const QRect rect = table->visualRect(index);
    const QPoint pos = rect.center();
    QStringList texts;
    bool popped = false;
    // The timer is armed before the event is sent, so that it can read the menu even if showing
    // the menu blocks in an event loop of its own. Its lambda holds references to locals of this
    // function, so it has to fire before the function returns.
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            popped = true;
            QAction *chosen = nullptr;
            for (QAction *a : menu->actions()) {
                texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
                // A separator has an empty text too, so an empty choose must be ruled out first or
                // it would match one.
                if (!choose.isEmpty() && a->text() == choose)
                    chosen = a;
            }
            if (chosen)
                chosen->trigger();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(table->viewport(), &event);
    // Longer than the 50 ms of the timer, so its lambda has run by the time texts is returned,
    // also when no menu appeared.
    QTest::qWait(100);
    Q_UNUSED(popped);
    return texts;
}

CrossSection section(const QString &name, double x, double y, const SectionPoints &points)
{
    // Every section gets the same first argument, 0. The block a section lands in follows from its
    // position in the list given to setAllSections, not from this value.
    return CrossSection(0, name, PaperPos{x, y, 0.0}, points);
}

Qt::ItemFlags flagsAt(const InputTableWidget &t, int row, int column)
{
    return t.model()->flags(t.model()->index(row, column));
}

QColor backgroundAt(const InputTableWidget &t, int row, int column)
{
    // A cell without a background yields a default brush, whose colour is black, so it cannot be
    // mistaken for one of the greys the tests expect.
    return qvariant_cast<QBrush>(t.model()->index(row, column).data(Qt::BackgroundRole)).color();
}

int alignmentAt(const InputTableWidget &t, int row, int column)
{
    return t.model()->index(row, column).data(Qt::TextAlignmentRole).toInt();
}

} // namespace

// Each test function, and each row of its data, runs between init() and cleanup(), so it starts
// with an empty table and an empty undo stack. The table has six rows to a section: name, paper X,
// paper Y, offset, elevation and separator. Section n, counted from 1, therefore starts at row 6 *
// (n - 1).
class TestInputTable : public QObject
{
    Q_OBJECT
private:
    // Declared before the table, which works on this stack through a plain pointer. Members are
    // destroyed in reverse order, so the stack outlives the table even without cleanup().
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<InputTableWidget> m_table;
    ScriptedPrompts *m_prompts = nullptr;

    /// Types text into a cell through the real editor and presses Enter.
    void typeInto(int row, int column, const QString &text)
    {
        m_table->setCurrentCell(row, column);
        m_table->edit(m_table->model()->index(row, column));
        // The open editor is found through the keyboard focus, which works only while the table's
        // window is active; init() waits for that.
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != m_table.get());
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits on a queued call
    }

private Q_SLOTS:
    void initTestCase() { initResources(); }

    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
        m_stack = std::make_unique<QUndoStack>();
        m_table = std::make_unique<InputTableWidget>(m_stack.get(), 1.0);
        // The view does not take ownership of a delegate, so the table is passed as its parent and
        // deletes it. The range of 100000 either way and the three decimals are what the typing
        // tests rely on.
        m_table->setItemDelegate(new EditGroundDoubleDelegate(-100000.0, 100000.0, 3, m_table.get()));
        m_table->resize(1000, 700);
        m_table->show();
        m_table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_table.get()));
    }

    void cleanup()
    {
        // The table goes first because it still holds the pointer to the undo stack.
        m_table.reset();
        m_stack.reset();
        installPrompts(nullptr);
    }

    void blockLayoutAndAttributes()
    {
        InputTableWidget &t = *m_table;
        QCOMPARE(t.rowCount(), 36);
        QCOMPARE(t.columnCount(), 1000);
        const auto label = [&t](int row) { return t.model()->headerData(row, Qt::Vertical).toString(); };
        QCOMPARE(label(0), QStringLiteral("Section # 1"));
        QCOMPARE(label(1), QStringLiteral("Postition on paper (X)"));
        QCOMPARE(label(2), QStringLiteral("Position on paper (Y)"));
        QCOMPARE(label(3), QStringLiteral("Offset from CL.(m.)"));
        QCOMPARE(label(4), QStringLiteral("Elevation(m.)"));
        QCOMPARE(label(5), QString());
        // Row 30 is 5 * 6, the name row of the sixth and last block.
        QCOMPARE(label(30), QStringLiteral("Section # 6"));
        QCOMPARE(t.rowHeight(5), 10);
        QCOMPARE(t.rowHeight(3), 30);
        QCOMPARE(t.columnWidth(0), 200);
        QCOMPARE(t.columnWidth(999), 75);

        // Used as a mask: a result of no flags means the cell can be neither edited, enabled nor
        // selected, and a result equal to the mask means it can be all three.
        const Qt::ItemFlags locked = Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        QCOMPARE(flagsAt(t, 5, 0) & locked, Qt::ItemFlags());
        QCOMPARE(backgroundAt(t, 5, 0), QColor(190, 190, 190));
        // A paper position is one value per section, so only column 0 of its rows takes input and
        // the columns to the right are greyed out.
        QCOMPARE(flagsAt(t, 1, 1) & locked, Qt::ItemFlags());
        QCOMPARE(backgroundAt(t, 1, 1), QColor(245, 245, 245));
        QCOMPARE(flagsAt(t, 1, 0) & locked, locked);
        QCOMPARE(flagsAt(t, 4, 7) & locked, locked);
        QCOMPARE(alignmentAt(t, 0, 0), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QCOMPARE(alignmentAt(t, 3, 2), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(t.currentRow(), 0);
        QCOMPARE(t.currentColumn(), 0);
    }

    void typedSectionsReadBack_data()
    {
        QTest::addColumn<QStringList>("offsets");
        QTest::addColumn<QStringList>("elevations");
        QTest::addColumn<int>("points");
        QTest::newRow("three points") << QStringList{"0", "5", "10"} << QStringList{"100", "101", "102"} << 3;
        // The second pair has an offset but no elevation, so reading stops there. The complete
        // third pair is not picked up, which leaves one point.
        QTest::newRow("blank elevation ends the list")
            << QStringList{"0", "5", "10"} << QStringList{"100", "", "102"} << 1;
        // The validator refuses the letters, so the second offset stays blank and only the pair 0,
        // 100 counts.
        QTest::newRow("letters cannot be typed") << QStringList{"0", "abc"} << QStringList{"100", "101"} << 1;
    }

    void typedSectionsReadBack()
    {
        QFETCH(QStringList, offsets);
        QFETCH(QStringList, elevations);
        QFETCH(int, points);
        // Section 2 (rows 6..11), so the block arithmetic is exercised.
        typeInto(6, 0, QStringLiteral(" KM 0+025 "));
        typeInto(7, 0, QStringLiteral("12.5"));
        typeInto(8, 0, QStringLiteral("abc"));
        for (int i = 0; i < offsets.size(); ++i) {
            // An empty text stands for a cell that is never touched, not for one opened and
            // confirmed empty.
            if (!offsets.at(i).isEmpty())
                typeInto(9, i, offsets.at(i));
            if (!elevations.at(i).isEmpty())
                typeInto(10, i, elevations.at(i));
        }
        const SectionList list = m_table->getAllSections(6);
        QCOMPARE(list.size(), 6);
        const CrossSection &s = list.at(1);
        // The key read back is the zero-based block number, so rows 6 to 11 give 1. The spaces
        // typed around the name are gone.
        QCOMPARE(s.key(), 1);
        QCOMPARE(s.sectionName(), QStringLiteral("KM 0+025"));
        // The letters typed for Y never reached the cell, and a blank position reads as 0.
        QCOMPARE(s.paperPos(), (PaperPos{12.5, 0.0, 0.0}));
        QCOMPARE(s.sectionPoints().size(), points);
        const SectionPoints expected{{0, 100, 0}, {5, 101, 0}, {10, 102, 0}};
        for (int i = 0; i < points; ++i)
            QCOMPARE(s.sectionPoints().at(i), expected.at(i));
        // A block nobody filled still takes its place in the list, without points, so list
        // positions and blocks stay in step.
        QVERIFY(list.at(0).sectionPoints().isEmpty());
    }

    void writtenSectionsShowFixedDecimals()
    {
        const SectionList in{
            section(QStringLiteral("  A  "), 0.0, 12.25, {{-2.5, 12, 0}, {3.0, 100.1236, 0}}),
            section(QStringLiteral("B"), 1.0 / 3.0, 40.0, {{0, 0, 0}}),
        };
        // Offsets and elevations are written with three decimals, so 100.1236 shows as 100.124.
        // Paper positions keep as many digits as they need: 12.25 stays short, while one third
        // takes sixteen decimals.
        m_table->setAllSections(in);
        QCOMPARE(m_table->cellText(0, 0), QStringLiteral("A"));
        QCOMPARE(m_table->cellText(1, 0), QStringLiteral("0.0"));
        QCOMPARE(m_table->cellText(2, 0), QStringLiteral("12.25"));
        QCOMPARE(m_table->cellText(3, 0), QStringLiteral("-2.500"));
        QCOMPARE(m_table->cellText(4, 0), QStringLiteral("12.000"));
        QCOMPARE(m_table->cellText(4, 1), QStringLiteral("100.124"));
        QCOMPARE(m_table->cellText(7, 0), QStringLiteral("0.3333333333333333"));

        // The round trip keeps the paper positions exactly.
        const SectionList out = m_table->getAllSections(2);
        QCOMPARE(out.at(1).paperPos().x, 1.0 / 3.0);
        QCOMPARE(out.at(0).sectionPoints().at(0), (SectionPoint{-2.5, 12.0, 0.0}));
    }

    void sectionsBeyondTheTableAreSkipped()
    {
        SectionList in;
        for (int k = 0; k < 8; ++k)
            in << section(QStringLiteral("S%1").arg(k), k, k, {{0, 1, 0}});
        m_table->setAllSections(in);
        // Six blocks hold S0 to S5. S6 and S7 find no block, and the table does not grow for them.
        QCOMPARE(m_table->cellText(30, 0), QStringLiteral("S5"));
        QCOMPARE(m_table->rowCount(), 36);
    }

    void copyGivesTabsAndLineFeeds()
    {
        m_table->setAllSections({section(QStringLiteral("A"), 1, 2, {{1, 10, 0}, {2, 20, 0}, {3, 30, 0}})});
        // The range reads top row, left column, bottom row, right column: the offsets and
        // elevations of the first three points.
        m_table->selectCells(CellRange{3, 0, 4, 2});
        m_table->setFocus();
        QTest::keyClick(m_table.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("1.000\t2.000\t3.000\n10.000\t20.000\t30.000\n"));
        // Neither copying nor filling the table with setAllSections leaves an undo step.
        QCOMPARE(m_stack->count(), 0);
    }

    void deleteKeyEmptiesOnlyTheCurrentCell()
    {
        m_table->setAllSections({section(QStringLiteral("A"), 1, 2, {{1, 10, 0}, {2, 20, 0}})});
        m_table->setCurrentCell(3, 1);
        // Created after the table is filled, so that only signals from the key press are counted.
        QSignalSpy changed(m_table.get(), &InputTableWidget::cellsChanged);
        QTest::keyClick(m_table.get(), Qt::Key_Delete);
        QCOMPARE(changed.count(), 1); // the document counts as changed
        QCOMPARE(m_table->cellText(3, 1), QString());
        // The neighbour keeps its value and its place: emptying a cell does not shift the row.
        QCOMPARE(m_table->cellText(3, 0), QStringLiteral("1.000"));
        QCOMPARE(alignmentAt(*m_table, 3, 1), int(Qt::AlignRight | Qt::AlignVCenter));
        // Delete is an undo step like every other edit.
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), QStringLiteral("Delete"));
        m_stack->undo();
        QCOMPARE(m_table->cellText(3, 1), QStringLiteral("2.000"));
    }

    void rightClickMenu()
    {
        const QStringList expected{QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                                   QStringLiteral("|"), QStringLiteral("Insert..."), QStringLiteral("Delete..."),
                                   QStringLiteral("Clear contents")};
        QCOMPARE(contextMenuAt(m_table.get(), 3, 1), expected);
        QCOMPARE(contextMenuAt(m_table.get(), 0, 0), expected);
        QCOMPARE(contextMenuAt(m_table.get(), 1, 2), QStringList()); // grey paper-position cell
        QCOMPARE(contextMenuAt(m_table.get(), 5, 0), QStringList()); // separator

        // The entries run their commands on the selection.
        m_table->setAllSections({section(QStringLiteral("A"), 1, 2, {{1, 10, 0}, {2, 20, 0}})});
        m_table->setCurrentCell(3, 0);
        contextMenuAt(m_table.get(), 3, 0, QStringLiteral("Insert..."));
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), QStringLiteral("Insert cells"));
        QCOMPARE(m_table->cellText(3, 0), QString());
        // Inserting at column 0 pushed the old value one column to the right and left an empty
        // cell behind.
        QCOMPARE(m_table->cellText(3, 1), QStringLiteral("1.000"));
        contextMenuAt(m_table.get(), 3, 0, QStringLiteral("Clear contents"));
        QCOMPARE(m_stack->text(1), QStringLiteral("Clear contents"));
    }

    void paperPositionsFromALayout()
    {
        // 2 rows x 3 columns, origins[column][row] in millimetres.
        QVector<QVector<QPointF>> origins(3);
        // Places are numbered down each column before moving to the next, so section 3 takes
        // column 1, row 0. Millimetres become centimetres with two decimals: 123.456 gives 12.35
        // and 223.456 gives 22.35.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                origins[x].append(QPointF(123.456 + 100 * x, 5.0 + 10 * y));
        m_table->setAllSections({section(QStringLiteral("keep"), 7, 7, {})});
        m_table->updatePaperPos(2, 3, origins);
        QCOMPARE(m_table->cellText(1, 0), QStringLiteral("12.35"));
        QCOMPARE(m_table->cellText(2, 0), QStringLiteral("0.50"));
        QCOMPARE(m_table->cellText(6 + 1, 0), QStringLiteral("12.35"));
        QCOMPARE(m_table->cellText(6 + 2, 0), QStringLiteral("1.50"));
        QCOMPARE(m_table->cellText(12 + 1, 0), QStringLiteral("22.35"));
        QCOMPARE(m_table->cellText(30 + 1, 0), QStringLiteral("32.35"));
        QCOMPARE(m_table->cellText(30 + 2, 0), QStringLiteral("1.50"));
        // Only the two position rows are rewritten; the name stays.
        QCOMPARE(m_table->cellText(0, 0), QStringLiteral("keep"));

        // More places than sections, and a grid smaller than it claims: no crash.
        m_table->updatePaperPos(4, 3, origins);
        // The call asked for 4 * 3 = 12 places, with six blocks in the table and two origins in
        // each column.
        QCOMPARE(m_table->rowCount(), 36);
    }

    void halfTypedNumbersAreNotWritten_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("minus sign only") << QStringLiteral("-") << QStringLiteral("7.000");
        // One above the delegate's upper limit of 100000, so the old value stays.
        QTest::newRow("beyond the range") << QStringLiteral("100001") << QStringLiteral("7.000");
        // An emptied editor, unlike an unfinished number, is a valid entry and clears the cell.
        QTest::newRow("emptied") << QString() << QString();
        QTest::newRow("number") << QStringLiteral("-12.125") << QStringLiteral("-12.125");
    }

    void halfTypedNumbersAreNotWritten()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        m_table->setCellText(3, 0, QStringLiteral("7.000"));
        QAbstractItemDelegate *delegate = m_table->itemDelegate();
        const QModelIndex index = m_table->model()->index(3, 0);
        // The delegate is called directly, without the view, so the test owns the editor and must
        // free it.
        std::unique_ptr<QWidget> editor(delegate->createEditor(m_table->viewport(), QStyleOptionViewItem(), index));
        auto *edit = qobject_cast<QLineEdit *>(editor.get());
        QVERIFY(edit);
        // setText bypasses the validator, which leaves it to setModelData to reject the text.
        edit->setText(typed); // as if typed and then focus moved away
        delegate->setModelData(edit, m_table->model(), index);
        QCOMPARE(m_table->cellText(3, 0), expected);
    }

    void columnDelegateEditsOneColumn()
    {
        EditColumnDoubleDelegate d(1, 0.0, 10.0, 2);
        QStyleOptionViewItem option;
        // Declared before the editors, so they are deleted first. The other way round, the parent
        // would delete its children and the pointers would delete them again.
        QWidget parent;
        std::unique_ptr<QWidget> inColumn(d.createEditor(&parent, option, m_table->model()->index(0, 1)));
        std::unique_ptr<QWidget> other(d.createEditor(&parent, option, m_table->model()->index(0, 0)));
        auto *edit = qobject_cast<QLineEdit *>(inColumn.get());
        QVERIFY(edit && edit->validator());
        auto *plain = qobject_cast<QLineEdit *>(other.get());
        // Outside column 1 the kind of editor does not matter, as long as it carries no number
        // validator.
        QVERIFY(!plain || !plain->validator());
    }
};

QTEST_MAIN(TestInputTable)
#include "tst_inputtable.moc"
