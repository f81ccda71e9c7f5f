// SPDX-License-Identifier: GPL-3.0-or-later
// The section table's model: its rows and columns as the cell-per-item table
// showed them (labels, texts, flags, backgrounds, alignments, sizes), undo
// of every command through the model, and a round trip of a large document.
#include "app/startup.h"
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "model/numberformat.h"
#include "table/inputtable.h"
#include "table/tableclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vg;

namespace {

/// One table of the fixture: what the cell-per-item table showed.
struct ShownTable
{
    int rows = 0;
    int columns = 0;
    // Width by column number, for the listed columns only.
    QMap<int, int> widths;
    // Filled in the order of the file's row records and looked up by row number, so those records
    // must stand in row order. The same holds for heights.
    QStringList labels;
    QVector<int> heights;
    /// "row column" to "text | flags | background | alignment".
    QMap<QPair<int, int>, QString> cells;
};

// Undoes the escapes of the fixture: a backslash before t or n gives a tab or a line break, before
// any other character that character itself.
QString unescape(const QString &s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size()) {
            // Steps over the escaped character. Two backslashes and a t therefore give one
            // backslash and a t, not a backslash and a tab.
            const QChar c = s.at(++i);
            out += c == QLatin1Char('t') ? QLatin1Char('\t') : c == QLatin1Char('n') ? QLatin1Char('\n') : c;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

// Reads the tab-separated records, each named by its first field. A table record picks the table
// that the width, row and cell records after it belong to, so it has to come before them. If the
// file cannot be opened the map is empty, and the test then fails on the missing name.
QMap<QString, ShownTable> readFixture()
{
    QMap<QString, ShownTable> tables;
    QFile f(vgtest::sourcePath(QStringLiteral("tests/table/data/itemtable-example.tsv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return tables;
    QTextStream in(&f);
    // Keeps the reading of names independent of the system's locale.
    in.setCodec("UTF-8");
    ShownTable *t = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        // Split before unescaping, so an escaped tab inside a text does not count as the end of a
        // field.
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.at(0) == QLatin1String("table")) {
            t = &tables[f.at(1)];
            t->rows = f.at(2).toInt();
            t->columns = f.at(3).toInt();
        } else if (f.at(0) == QLatin1String("width")) {
            t->widths[f.at(1).toInt()] = f.at(2).toInt();
        } else if (f.at(0) == QLatin1String("row")) {
            t->labels.append(unescape(f.at(2)));
            t->heights.append(f.at(3).toInt());
        } else if (f.at(0) == QLatin1String("cell")) {
            // The same form that shownCell() builds, so a cell can be compared as one string. All
            // four parts are put in at once, so a percent sign in the text is not taken for a
            // placeholder.
            t->cells[qMakePair(f.at(1).toInt(), f.at(2).toInt())] =
                QStringLiteral("%1 | %2 | %3 | %4").arg(unescape(f.at(3)), f.at(4), f.at(5), f.at(6));
        }
    }
    return tables;
}

/// A cell of the model in the fixture's words.
QString shownCell(const InputTableWidget &t, int row, int column)
{
    const QModelIndex index = t.model()->index(row, column);
    // Only these three flags are compared; others the model may return play no part.
    const int flags = int(t.model()->flags(index) & (Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    // A cell without a background of its own reads as "-", which keeps it apart from one painted
    // white.
    const QVariant bg = index.data(Qt::BackgroundRole);
    const QString background = bg.isValid() ? qvariant_cast<QBrush>(bg).color().name() : QStringLiteral("-");
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(t.cellText(row, column))
        .arg(flags)
        .arg(background)
        .arg(index.data(Qt::TextAlignmentRole).toInt());
}

/// Every cell of the table that holds anything or may (up to two columns
/// beyond the longest row), with the look of each (or only its text and
/// flags): for comparing states.
QStringList everyCell(const InputTableWidget &t, bool look = true)
{
    QStringList out;
    // The first entry records the size, so a changed number of rows or columns shows even where
    // the cells agree.
    out << QStringLiteral("rows %1 columns %2").arg(t.rowCount()).arg(t.columnCount());
    // The longest offsets or elevations row of all blocks limits the columns read. Going through
    // the whole width for every state would mean hundreds of empty cells per row.
    int longest = 0;
    for (int k = 0; k < t.numSections(); ++k)
        longest = std::max({longest, t.sectionModel()->block(k).offsets.size(),
                            t.sectionModel()->block(k).elevations.size()});
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < longest + 2 && c < t.columnCount(); ++c)
            out << QStringLiteral("%1,%2 %3")
                       .arg(r)
                       .arg(c)
                       .arg(look ? shownCell(t, r, c) : shownCell(t, r, c).section(QStringLiteral(" | "), 0, 1));
    return out;
}

using Fill = std::function<void(InputTableWidget *, QLineEdit *)>;

// Empties the table, makes as many blocks as the file has sections and then writes them. A failing
// QVERIFY returns from this helper only: the test is marked as failed but its caller goes on with
// the table unchanged.
void openExample(InputTableWidget *t, QLineEdit *field, const char *extension)
{
    const OpenedSectionFile opened = openSectionFile(vgtest::exampleFile(extension));
    QVERIFY(opened.ok());
    t->setRowCount(0);
    // This leaves an "Add section" entry on the undo stack, which undoRestoresTheModel() clears
    // before it counts.
    t->addRows(field, opened.document.sectionCount());
    t->setAllSections(opened.document.sections);
}

// Two columns of three origins, the column index first: origins[1][2] is (101 + 150, 77 + 240) =
// (251, 317).
QVector<QVector<QPointF>> layoutOrigins()
{
    QVector<QVector<QPointF>> origins(2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y)
            origins[x].append(QPointF(101.0 + 150 * x, 77.0 + 120 * y));
    return origins;
}

} // namespace

// Has to stand outside the unnamed namespace, as the macro specialises a Qt template at global
// scope.
Q_DECLARE_METATYPE(Fill)

class TestTableModel : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QUndoStack> m_stack;
    // Starts at "6" to match the six blocks of a new table.
    std::unique_ptr<QLineEdit> m_field;
    std::unique_ptr<InputTableWidget> m_table;
    // Set by init(); the tests only fill in its answers.
    vgtest::ScriptedPrompts *m_prompts = nullptr;

private Q_SLOTS:
    void initTestCase() { initResources(); }

    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
        m_stack = std::make_unique<QUndoStack>();
        m_field = std::make_unique<QLineEdit>(QStringLiteral("6"));
        m_table = std::make_unique<InputTableWidget>(m_stack.get(), 1.0);
    }

    void cleanup()
    {
        // The table goes before the stack it was built on.
        m_table.reset();
        m_field.reset();
        m_stack.reset();
        installPrompts(nullptr);
    }

    // The rows, labels, sizes and cells the cell-per-item table showed,
    // captured from it before the model replaced it.
    void showsWhatTheItemTableShowed_data()
    {
        // The name is the key of a table in the fixture, and fill brings the widget into the state
        // that was captured under that name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Fill>("fill");
        QTest::newRow("fresh") << QStringLiteral("fresh") << Fill([](InputTableWidget *, QLineEdit *) {});
        QTest::newRow("two blocks added")
            << QStringLiteral("fresh plus two added") << Fill([](InputTableWidget *t, QLineEdit *f) {
                   t->addRows(f, 2);
               });
        QTest::newRow("example ground file")
            << QStringLiteral("example gxml")
            << Fill([](InputTableWidget *t, QLineEdit *f) { openExample(t, f, "gxml"); });
        QTest::newRow("example typical file")
            << QStringLiteral("example txml")
            << Fill([](InputTableWidget *t, QLineEdit *f) { openExample(t, f, "txml"); });
        // The fixture holds the state after the last of these steps, so their order and ranges
        // belong to the captured data. They work on different blocks: the paste and the insertion
        // on block 1 (rows 6, 9 and 10), the deletion on block 2 (rows 15 and 16), the clearing on
        // block 3 (rows 21 and 22).
        QTest::newRow("example ground file edited")
            << QStringLiteral("example gxml after paste, insert, delete, clear and one added")
            << Fill([](InputTableWidget *t, QLineEdit *f) {
                   openExample(t, f, "gxml");
                   QApplication::clipboard()->setText(QStringLiteral("KM 9\n7.5\n"));
                   t->selectCells(CellRange{6, 0, 6, 0});
                   t->pasteSelection();
                   t->selectCells(CellRange{9, 2, 10, 3});
                   t->insertCellsShiftRight();
                   t->selectCells(CellRange{15, 1, 16, 1});
                   t->deleteCellsShiftLeft();
                   t->selectCells(CellRange{21, 0, 22, 2});
                   t->clearSelectedContents();
                   t->addRows(f, 1);
               });
    }

    void showsWhatTheItemTableShowed()
    {
        QFETCH(QString, name);
        QFETCH(Fill, fill);
        // Read once and shared by all data rows.
        static const QMap<QString, ShownTable> fixture = readFixture();
        // Stops here for an unreadable fixture as well, before an empty table is taken for the
        // expected one.
        QVERIFY2(fixture.contains(name), qPrintable(name));
        const ShownTable &shown = fixture[name];
        // Replies for whatever the paste in the edited example asks. The questions themselves are
        // not checked here.
        m_prompts->answers = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes};
        fill(m_table.get(), m_field.get());

        // The sizes come first, since the loops below take their bounds from the fixture.
        QCOMPARE(m_table->rowCount(), shown.rows);
        QCOMPARE(m_table->columnCount(), shown.columns);
        for (auto it = shown.widths.cbegin(); it != shown.widths.cend(); ++it)
            QCOMPARE(m_table->columnWidth(it.key()), it.value());
        for (int r = 0; r < shown.rows; ++r) {
            QCOMPARE(m_table->model()->headerData(r, Qt::Vertical).toString(), shown.labels.at(r));
            QCOMPARE(m_table->rowHeight(r), shown.heights.at(r));
        }
        // Goes through the cells the fixture lists and stops at the first difference. The message
        // names row and column, which a plain comparison inside a loop would not tell.
        for (auto it = shown.cells.cbegin(); it != shown.cells.cend(); ++it) {
            const QString cell = shownCell(*m_table, it.key().first, it.key().second);
            if (cell != it.value())
                QFAIL(qPrintable(QStringLiteral("cell %1, %2: \"%3\" instead of \"%4\"")
                                     .arg(it.key().first)
                                     .arg(it.key().second)
                                     .arg(cell, it.value())));
        }
        // Beyond the listed columns the cells are those of the last one.
        QCOMPARE(shownCell(*m_table, 3, 500), shownCell(*m_table, 3, shown.columns - 1));
    }

    // Every command changes the model, its undo gives every cell back its
    // text and look, and its redo does it again.
    void undoRestoresTheModel_data()
    {
        QTest::addColumn<Fill>("command");
        QTest::addColumn<QString>("text");
        // Blocks that come back after Remove section show the lighter look of
        // added blocks; every other undo gives the look back too.
        QTest::addColumn<bool>("look");
        // Three lines from row 0 down fill the name and the two paper rows of the first block.
        QTest::newRow("paste") << Fill([](InputTableWidget *t, QLineEdit *) {
            putTableCellsOnClipboard(QStringLiteral("KM 7\n1.5\n2.5\n"));
            t->selectCells(CellRange{0, 0, 0, 0});
            t->pasteSelection();
        }) << QStringLiteral("Paste") << true;
        // Put on the clipboard as plain text and not as copied table cells, so each line is a
        // point, its offset and then its elevation, rather than a row of cells.
        QTest::newRow("paste of points") << Fill([](InputTableWidget *t, QLineEdit *) {
            QApplication::clipboard()->setText(QStringLiteral("30\t101.5\n35\t101.25\n"));
            t->selectCells(CellRange{3, 15, 3, 15});
            t->pasteSelection();
        }) << QStringLiteral("Paste") << true;
        QTest::newRow("cut") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->selectCells(CellRange{0, 0, 4, 3});
            t->cutSelection();
        }) << QStringLiteral("Cut") << true;
        // Rows 8 to 10 are the second paper row, the offsets and the elevations of block 1, so the
        // range also covers grey cells.
        QTest::newRow("clear contents") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->selectCells(CellRange{8, 0, 10, 5});
            t->clearSelectedContents();
        }) << QStringLiteral("Clear contents") << true;
        QTest::newRow("insert cells") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->selectCells(CellRange{3, 1, 4, 2});
            t->insertCellsShiftRight();
        }) << QStringLiteral("Insert cells") << true;
        QTest::newRow("delete cells") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->selectCells(CellRange{3, 1, 4, 2});
            t->deleteCellsShiftLeft();
        }) << QStringLiteral("Delete cells") << true;
        // Goes through setData() of the model, as an editor would, and is recorded on the stack,
        // unlike setCellText().
        QTest::newRow("typing") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->model()->setData(t->model()->index(4, 2), QStringLiteral("99.5"));
        }) << QStringLiteral("Edit cell") << true;
        // Needs a current cell; (0, 0) is the name of the first section.
        QTest::newRow("Delete key") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->setCurrentCell(0, 0);
            QTest::keyClick(t, Qt::Key_Delete);
        }) << QStringLiteral("Delete") << true;
        QTest::newRow("add section")
            << Fill([](InputTableWidget *t, QLineEdit *f) { t->addRows(f, 3); }) << QStringLiteral("Add section") << true;
        QTest::newRow("remove section")
            << Fill([](InputTableWidget *t, QLineEdit *f) { t->removeRows(f, 2); })
            << QStringLiteral("Remove section") << false;
        // The 3 and the 2 match layoutOrigins(), which has two columns of three origins.
        QTest::newRow("copy coordinates") << Fill([](InputTableWidget *t, QLineEdit *) {
            t->updatePaperPos(3, 2, layoutOrigins());
        }) << QStringLiteral("Copy coordinates") << true;
    }

    void undoRestoresTheModel()
    {
        QFETCH(Fill, command);
        QFETCH(QString, text);
        QFETCH(bool, look);
        openExample(m_table.get(), m_field.get(), "gxml");
        // Opening the example added blocks through the stack. Without clearing, the command would
        // not be entry 0, and its undo would not lead back to an empty stack.
        m_stack->clear();
        // Enough for a paste that raises both the size and the overwrite question.
        m_prompts->answers = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes};
        const QStringList before = everyCell(*m_table, look);
        // Taken after the example was opened, as the field then shows its number of sections.
        const QString count = m_field->text();

        command(m_table.get(), m_field.get());
        // However many cells it touches, a command is a single step to undo.
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), text);
        const QStringList after = everyCell(*m_table, look);
        // A command that did nothing would pass all the comparisons below, so a difference is
        // required first.
        QVERIFY(after != before);

        m_stack->undo();
        QCOMPARE(everyCell(*m_table, look), before);
        // Matters for adding and removing sections, which rewrite the field.
        QCOMPARE(m_field->text(), count);
        m_stack->redo();
        QCOMPARE(everyCell(*m_table, look), after);
        // A second undo shows that redo left the command able to restore the same state again.
        m_stack->undo();
        QCOMPARE(everyCell(*m_table, look), before);
    }

    // A document of 5,000 sections goes into a table and comes out as it
    // was, and the file saved from it reads as the one opened.
    void largeDocumentRoundTrip()
    {
        SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
        // The elevations are whole thousandths, for instance 100011 / 1000.0 = 100.011 for k = 0
        // and i = 1, and the offsets run from -10.875 in steps of 2. Three decimals in the cells
        // therefore lose nothing, which the comparison with the original points needs.
        for (int k = 0; k < 5000; ++k) {
            SectionPoints points;
            for (int i = 0; i < 12; ++i)
                points.append(SectionPoint{-11.0 + 2.0 * i + 0.125, (100000 + (k * 37 + i * 11) % 2000) / 1000.0, 0.0});
            // The second part is padded to three digits: k = 1 gives "0+025", and k = 4999 gives
            // 124 and 39 * 25, so "124+975", the name looked up in the table below.
            doc.sections.append(CrossSection(k, QStringLiteral("%1+%2").arg(k / 40).arg((k % 40) * 25, 3, 10, QLatin1Char('0')),
                                             PaperPos{10.0 + (k % 7), 20.5, 0.0}, points));
        }
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("big.gxml"));
        const QString second = dir.filePath(QStringLiteral("again.gxml"));
        QVERIFY(saveSectionDocument(first, doc).ok());

        const OpenedSectionFile opened = openSectionFile(first);
        QVERIFY(opened.ok());
        // Drops the six blocks of the new table, so that the section numbers match the block
        // numbers.
        m_table->setRowCount(0);
        m_table->addRows(m_field.get(), opened.document.sectionCount());
        m_table->setAllSections(opened.document.sections);
        QCOMPARE(m_table->numSections(), 5000);
        // 5,000 blocks of six rows.
        QCOMPARE(m_table->rowCount(), 30000);
        QCOMPARE(m_table->cellText(4999 * 6, 0), QStringLiteral("124+975"));
        // Row 4 of the last block holds its elevations, and column 11 is the last of the twelve
        // points.
        QCOMPARE(m_table->cellText(4999 * 6 + 4, 11), formatFixed(doc.sections.last().sectionPoints().last().elevation, 3));

        SectionDocument again = opened.document;
        // Only the sections are replaced. Everything else stays as it was opened, so a difference
        // in the second file could come only from the way through the table.
        again.sections = m_table->getAllSections(m_table->numSections());
        // Compared with the document built above and not with the one read back, so the first save
        // and load are covered too.
        for (int k = 0; k < again.sections.size(); ++k) {
            QCOMPARE(again.sections.at(k).sectionName(), doc.sections.at(k).sectionName());
            QCOMPARE(again.sections.at(k).paperPos(), doc.sections.at(k).paperPos());
            QCOMPARE(again.sections.at(k).sectionPoints(), doc.sections.at(k).sectionPoints());
        }
        QVERIFY(saveSectionDocument(second, again).ok());
        const vgtest::ProcessResult a = vgtest::runCli({QStringLiteral("dump"), first});
        const vgtest::ProcessResult b = vgtest::runCli({QStringLiteral("dump"), second});
        // Checked before the outputs, since two failed runs could print the same and pass as
        // equal.
        QCOMPARE(a.exitCode, 0);
        QCOMPARE(b.exitCode, 0);
        QVERIFY(a.out == b.out);
    }
};

QTEST_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
