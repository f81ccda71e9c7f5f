// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the section table: blocks added and sections written leave each
// block in the look it should have (the lighter separators of added blocks
// until the attributes are given again), what stands after a section's
// points stays, and a fill that changes something says so once.
#include "table/inputtable.h"
#include "table/tableclipboard.h"

#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vg;

// Needed to pass the steps as a test data column. The Step aliases in the two functions below name
// this same type.
Q_DECLARE_METATYPE(std::function<void(vg::InputTableWidget *, QLineEdit *)>)

namespace {

// All numbers are multiples of 0.125, so three decimals show them exactly and the same call always
// gives the same cell texts; aFillSaysSoOnce() depends on that. Point 2 has the offset -10 + 2.5 *
// 2 = -5, point 1 of section 0 the elevation 100 + 0.125 * 7 = 100.875.
SectionList sections(int count, int points)
{
    SectionList list;
    for (int k = 0; k < count; ++k) {
        SectionPoints pts;
        for (int i = 0; i < points; ++i)
            pts.append(SectionPoint{-10.0 + 2.5 * i, 100.0 + 0.125 * ((i * 7 + k) % 11), 0.0});
        list.append(CrossSection(k, QStringLiteral("0+%1").arg(25 * k), PaperPos{4.0 + k, 8.0, 0.0}, pts));
    }
    return list;
}

/// Each block's look in a word: "L" for the lighter separator of added
/// blocks, "N" for the usual one; then "r" where the name is right-aligned.
QString looks(const InputTableWidget &t)
{
    QString out;
    for (int k = 0; k < t.numSections(); ++k) {
        const int row = k * InputTableWidget::BlockRows;
        // One cell of the separator row, in column 3, stands for the whole row.
        const QBrush separator =
            qvariant_cast<QBrush>(t.model()->index(row + InputTableWidget::SeparatorRow, 3).data(Qt::BackgroundRole));
        // Any other colour gives a question mark, so it fails the comparison instead of passing
        // for one of the two greys.
        out += separator.color() == QColor(245, 245, 245) ? QLatin1Char('L')
            : separator.color() == QColor(190, 190, 190) ? QLatin1Char('N')
                                                          : QLatin1Char('?');
        if (t.model()->index(row, 0).data(Qt::TextAlignmentRole).toInt() == int(Qt::AlignRight | Qt::AlignVCenter))
            out += QLatin1Char('r');
    }
    return out;
}

} // namespace

// No scripted prompts are installed here, so the pastes go into a single empty cell, where no
// question comes up.
class TestTableFill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_stack = std::make_unique<QUndoStack>();
        m_field = std::make_unique<QLineEdit>(QStringLiteral("0"));
        m_table = std::make_unique<InputTableWidget>(m_stack.get(), 1.0);
    }
    // The field stays until the next init() replaces it, so it outlives the commands on the stack
    // that were given its address.
    void cleanup()
    {
        m_table.reset();
        m_stack.reset();
    }

    void blocksKeepTheirLook_data()
    {
        using Step = std::function<void(InputTableWidget *, QLineEdit *)>;
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a fresh table") << Step([](InputTableWidget *, QLineEdit *) {}) << QStringLiteral("NNNNNN");
        // Without setRowCount(0) the six blocks of a new table would stand before the four added
        // ones.
        QTest::newRow("blocks added") << Step([](InputTableWidget *t, QLineEdit *f) {
            t->setRowCount(0);
            t->addRows(f, 4);
        }) << QStringLiteral("LLLL");
        QTest::newRow("blocks added after others")
            << Step([](InputTableWidget *t, QLineEdit *f) { t->addRows(f, 3); }) << QStringLiteral("NNNNNNLLL");
        // Two sections are written into four blocks, and all four get the usual grey: the
        // attributes are given again beyond the list too.
        QTest::newRow("sections written into added blocks") << Step([](InputTableWidget *t, QLineEdit *f) {
            t->setRowCount(0);
            t->addRows(f, 4);
            t->setAllSections(sections(2, 5));
        }) << QStringLiteral("NNNN");
        // Row 6 is the name row of the second block, which puts the "r" after the second letter.
        QTest::newRow("a pasted name until the sections are written") << Step([](InputTableWidget *t, QLineEdit *) {
            putTableCellsOnClipboard(QStringLiteral("KM 1\n"));
            t->selectCells(CellRange{6, 0, 6, 0});
            t->pasteSelection();
        }) << QStringLiteral("NNrNNNN");
        // The one section fills block 0, yet the right-aligned name in block 1 goes back to the
        // usual alignment as well.
        QTest::newRow("a pasted name, then the sections") << Step([](InputTableWidget *t, QLineEdit *) {
            putTableCellsOnClipboard(QStringLiteral("KM 1\n"));
            t->selectCells(CellRange{6, 0, 6, 0});
            t->pasteSelection();
            t->setAllSections(sections(1, 3));
        }) << QStringLiteral("NNNNNN");
        // Row 2 * 6 + 3 = 15 lies inside block 2. That block is lightened as a whole, and so are
        // those after it.
        QTest::newRow("lightened from a block's middle") << Step([](InputTableWidget *t, QLineEdit *) {
            t->sectionModel()->lightenAddedBlocksFrom(2 * InputTableWidget::BlockRows + 3);
        }) << QStringLiteral("NNLLLL");
        QTest::newRow("attributes given again") << Step([](InputTableWidget *t, QLineEdit *f) {
            t->addRows(f, 2);
            t->resetAttributesAllCells();
        }) << QStringLiteral("NNNNNNNN");
        // The two blocks had the usual grey before they were removed and return with the lighter
        // one.
        QTest::newRow("removed blocks brought back") << Step([](InputTableWidget *t, QLineEdit *f) {
            t->removeRows(f, 2);
            t->undoStack()->undo();
        }) << QStringLiteral("NNNNLL");
    }
    void blocksKeepTheirLook()
    {
        using Step = std::function<void(InputTableWidget *, QLineEdit *)>;
        QFETCH(Step, step);
        QFETCH(QString, expected);
        step(m_table.get(), m_field.get());
        QCOMPARE(looks(*m_table), expected);
    }

    // Writing sections leaves what stands after their points, and the blocks
    // beyond the list, as they were.
    void writingKeepsWhatLiesBeyond()
    {
        // The three points written below take columns 0 to 2, so column 7 stands after a gap.
        m_table->setCellText(3, 7, QStringLiteral("9.000"));
        m_table->setCellText(4 * InputTableWidget::BlockRows, 0, QStringLiteral("KM 4"));
        m_table->setAllSections(sections(2, 3));
        QCOMPARE(m_table->cellText(3, 2), QStringLiteral("-5.000"));
        QCOMPARE(m_table->cellText(3, 3), QString());
        QCOMPARE(m_table->cellText(3, 7), QStringLiteral("9.000"));
        QCOMPARE(m_table->cellText(4 * InputTableWidget::BlockRows, 0), QStringLiteral("KM 4"));
        // Block 4 is not reported: it has a name but nothing in its point rows.
        QCOMPARE(m_table->sectionsWithCellsBeyondTheirPoints(), QVector<int>{0});
    }

    void aFillSaysSoOnce()
    {
        QSignalSpy changed(m_table.get(), &InputTableWidget::cellsChanged);
        m_table->setRowCount(0);
        // Drops what setRowCount() signalled, so that counting starts with the added blocks.
        changed.clear();
        m_table->addRows(m_field.get(), 3);
        // One signal for three blocks, and below one for thirty points: the number of cells does
        // not matter.
        QCOMPARE(changed.count(), 1);
        m_table->setAllSections(sections(3, 10));
        QCOMPARE(changed.count(), 2);
        // The same sections again change nothing: no word of it.
        m_table->setAllSections(sections(3, 10));
        QCOMPARE(changed.count(), 2);
        // Only the grey of the separators changes back.
        m_table->sectionModel()->lightenAddedBlocksFrom(0);
        QCOMPARE(changed.count(), 3);
        // The texts are the same as before, but the separators get their usual grey back, and that
        // alone is a change worth a signal.
        m_table->setAllSections(sections(3, 10));
        QCOMPARE(changed.count(), 4);
    }

private:
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<QLineEdit> m_field;
    std::unique_ptr<InputTableWidget> m_table;
};

QTEST_MAIN(TestTableFill)
#include "tst_tablefill.moc"
