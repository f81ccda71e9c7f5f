// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/inputtable.h"

#include "dialogs/prompts.h"
#include "model/numberformat.h"
#include "table/commandspindecrease.h"
#include "table/commandspinincrease.h"
#include "table/commandtableaddrows.h"
#include "table/commandtableclearcontents.h"
#include "table/commandtablecuttoclipboard.h"
#include "table/commandtabledeletecells.h"
#include "table/commandtableeditcell.h"
#include "table/commandtableinsertcells.h"
#include "table/commandtableremoverows.h"
#include "table/commandtablesetpaperpositions.h"
#include "table/tableclipboard.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vg {

namespace {

// Shows section blocks in a table view and turns keys, menu choices and typed entries into undo
// commands. Such an edit is built as a command and handed to run(), which pushes it on the undo
// stack or, without one, carries it out at once. Filling, clearing and resizing the table as a
// whole go straight to the model instead. The layout comes from the ratio and the font:
// computeSizes() works out the sizes, applySizes() sets them on the headers, and rows inserted
// later get their separator heights through the model's signal.
QFont tableFont()
{
#ifdef Q_OS_MACOS
    return QFont(QStringLiteral("Arial"), 12);
#else
    return QFont(QStringLiteral("Tahoma"), 8);
#endif
}

/// The widest number a column is made for: five whole digits, a sign and
/// the three decimals of the cells (the editor's range ends at 100000).
const QString WidestNumber = QStringLiteral("-99999.999");

} // namespace

// The corner button belongs to the table and not to its header, so it needs a rule of its own on
// the table. This replaces any style sheet the table or its horizontal header had.
void applyInputTableHeaderStyle(QTableView *table)
{
    const QString gradient = QStringLiteral(
        "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #4287ff, stop: 1 #356ccc); "
        "color: white; padding: 3px;");
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { %1 border: 1px groove #bbbbbb; }").arg(gradient));
    table->setStyleSheet(QStringLiteral("QTableCornerButton::section { %1 border: none; }").arg(gradient));
}

InputTableWidget::InputTableWidget(QUndoStack *undoStack, double ratio, QWidget *parent)
    : QTableView(parent), m_model(new SectionTableModel(DefaultSections, this)), m_undoStack(undoStack),
      m_ratio(ratio)
{
    // The model is set before the connections below, so the vertical header hears of inserted rows
    // first and already has their sections when setSeparatorHeights resizes them.
    setModel(m_model);
    // What the user types becomes an undo step like every other edit.
    m_model->setEditHandler([this](int row, int column, const QString &text) {
        run(new CommandTableEditCell(m_model, row, column, text, CommandTableEditCell::Typed));
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &InputTableWidget::cellsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &InputTableWidget::cellsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        setSeparatorHeights(first, last);
        Q_EMIT cellsChanged();
    });
    formatRowsAndColumns(ratio);
}

// Infinity and NaN do not count as numbers. value may be null and is left untouched when the text
// is refused.
bool InputTableWidget::readsAsNumber(const QString &text, double *value)
{
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

// Takes ownership of the command. push() calls redo() itself, so callers must neither run the
// command first nor use it afterwards. Without a stack it runs once and is deleted, so there is
// nothing to undo.
void InputTableWidget::run(QUndoCommand *command)
{
    if (m_undoStack) {
        m_undoStack->push(command);
        return;
    }
    command->redo();
    delete command;
}

// ---------------------------------------------------------------------------
// Layout

void InputTableWidget::computeSizes()
{
    // The sizes of the ratio, but never less than the font needs: under a
    // scale factor or a larger font the ratio alone would cut numbers off.
    const QFontMetrics fm(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int numberWidth = fm.horizontalAdvance(WidestNumber) + 2 * margin + 2;
    m_pointWidth = std::max(int(75 * m_ratio), numberWidth);
    // Keeps the name column at 200 to 75 of a point column, rounded up: a point width of 80 gives
    // (16000 + 74) / 75 = 214, where the exact value is 213.3.
    m_nameWidth = std::max(int(200 * m_ratio), (m_pointWidth * 200 + 74) / 75);
    // At ratio 1 a font height of 13 needs 13 + 6 = 19, so 30 stands; a height of 24 needs 24 + 12
    // = 36 and wins. The separator is then 36 / 3 = 12 and not 10.
    m_rowHeight = std::max(int(30 * m_ratio), fm.height() + std::max(6, fm.height() / 2));
    m_separatorHeight = std::max({1, int(10 * m_ratio), m_rowHeight / 3});
}

void InputTableWidget::setSeparatorHeights(int firstRow, int lastRow)
{
    QHeaderView *header = verticalHeader();
    // One repaint for them all, not one per row.
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    const int first = std::max(firstRow, 0);
    // Starts at the first separator at or after first. With the separator as row 5 of six, first =
    // 7 gives 7 + (5 - 1 + 6) % 6 = 11, and first = 5 stays at 5 because the remainder is 0.
    for (int r = first + (SeparatorRow - first % BlockRows + BlockRows) % BlockRows; r <= lastRow; r += BlockRows)
        if (header->sectionSize(r) != m_separatorHeight)
            header->resizeSection(r, m_separatorHeight);
    header->setUpdatesEnabled(updates);
}

void InputTableWidget::applySizes()
{
    computeSizes();
    QHeaderView *rows = verticalHeader();
    // The minimum stays at or below the separator height, so that the thin rows are allowed.
    rows->setMinimumSectionSize(std::min(m_separatorHeight, std::max(1, int(10 * m_ratio))));
    rows->setSectionResizeMode(QHeaderView::Interactive);
    const bool updates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    // Also the height that rows added later start with, separators included, until
    // setSeparatorHeights shrinks those.
    rows->setDefaultSectionSize(m_rowHeight);
    for (int r = 0; r < rowCount(); ++r)
        if (r % BlockRows != SeparatorRow && rows->sectionSize(r) != m_rowHeight)
            rows->resizeSection(r, m_rowHeight);
    rows->setUpdatesEnabled(updates);
    // Comes after the default height, since setting that can resize existing rows too.
    setSeparatorHeights(0, rowCount() - 1);

    QHeaderView *columns = horizontalHeader();
    columns->setMinimumSectionSize(std::min(m_pointWidth, columns->minimumSectionSize()));
    columns->setDefaultSectionSize(m_pointWidth);
    for (int c = 1; c < columnCount(); ++c)
        if (columns->sectionSize(c) != m_pointWidth)
            columns->resizeSection(c, m_pointWidth);
    // Column 0 holds the names and paper positions and is wider; the loop above leaves it out for
    // that reason.
    columns->resizeSection(0, m_nameWidth);
}

// Empties the whole table and resets its attributes without an undo step, so it is for a fresh
// start and not for a mere change of size.
void InputTableWidget::formatRowsAndColumns(double ratio)
{
    m_ratio = ratio;
    m_model->clearCells();
    m_model->resetAttributes();

    const QFont font = tableFont();
    // Must come before applySizes(), which measures the widget's font.
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);
    applySizes();

    applyInputTableHeaderStyle(this);

    setFocus();
    setCurrentCell(0, 0);
}

// ---------------------------------------------------------------------------
// Sections and cells

void InputTableWidget::setAllSections(const SectionList &sections)
{
    m_model->setAllSections(sections);
}

SectionList InputTableWidget::getAllSections(int n) const
{
    return m_model->getAllSections(n);
}

void InputTableWidget::updatePaperPos(int rows, int columns, const QVector<QVector<QPointF>> &origins)
{
    // A null command means that every place already reads as wanted, so no empty undo step is
    // made.
    if (QUndoCommand *command = paperPositionsCommand(rows, columns, origins, nullptr))
        run(command);
}

// Sections are numbered down each column of the layout: with 3 rows, x = 1 and y = 2 give section
// 1 * 3 + 2 = 5. Places past the last section, and places whose two texts would not change, are
// left out. The command belongs to parent if there is one, otherwise to the caller. It reads the
// old texts when it is made, so make it just before it runs.
QUndoCommand *InputTableWidget::paperPositionsCommand(int rows, int columns,
                                                      const QVector<QVector<QPointF>> &origins, QUndoCommand *parent)
{
    QVector<CommandTableSetPaperPositions::Place> places;
    for (int x = 0; x < columns && x < origins.size(); ++x) {
        const QVector<QPointF> &column = origins.at(x);
        for (int y = 0; y < rows && y < column.size(); ++y) {
            const int k = x * rows + y;
            if (k >= numSections())
                continue;
            CommandTableSetPaperPositions::Place place;
            place.section = k;
            place.x = formatFixed(column.at(y).x() / 10.0, 2, 4);
            place.y = formatFixed(column.at(y).y() / 10.0, 2, 4);
            const int row = k * BlockRows;
            if (place.x != cellText(row + PaperXRow, 0) || place.y != cellText(row + PaperYRow, 0))
                places.append(place);
        }
    }
    if (places.isEmpty())
        return nullptr;
    return new CommandTableSetPaperPositions(m_model, places, parent);
}

void InputTableWidget::addRows(QLineEdit *countField, int n)
{
    if (n <= 0)
        return;
    // The macro owns both child commands and makes them one undo step: redo changes the count
    // field and then the table, undo goes the other way round.
    auto *macro = new QUndoCommand(QStringLiteral("Add section"));
    new CommandSpinIncrease(countField, n, macro);
    new CommandTableAddRows(m_model, n, macro);
    run(macro);
}

void InputTableWidget::removeRows(QLineEdit *countField, int n)
{
    // Cut before either child is made, so that the count field and the table drop by the same
    // number: asking for 10 of 4 sections removes 4.
    n = std::min(n, numSections());
    if (n <= 0)
        return;
    auto *macro = new QUndoCommand(QStringLiteral("Remove section"));
    new CommandSpinDecrease(countField, n, macro);
    new CommandTableRemoveRows(m_model, n, macro);
    run(macro);
}

void InputTableWidget::setRowCount(int rows)
{
    // Whole blocks only: 14 rows become 14 / 6 = 2 sections.
    m_model->setSectionCount(rows / BlockRows);
}

void InputTableWidget::resetAttributesAllCells()
{
    m_model->resetAttributes();
}

void InputTableWidget::clearCells()
{
    m_model->clearCells();
}

// Brings a half-typed entry into the table before its cells are read or changed. The commit has to
// come before the close, which would otherwise drop the text; the delegate may still refuse the
// entry, and the cell then keeps what it had.
void InputTableWidget::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Of several selected areas only the first counts. Callers check isValid() for the case of no
// selection.
CellRange InputTableWidget::firstSelectedRange() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return CellRange();
    const QItemSelectionRange &r = selection.first();
    return CellRange{r.top(), r.left(), r.bottom(), r.right()};
}

// A range reaching past the bottom or right edge is cut there; one whose top-left cell does not
// exist leaves the selection as it was.
void InputTableWidget::selectCells(const CellRange &range)
{
    const int bottom = std::min(range.bottom, rowCount() - 1);
    const int right = std::min(range.right, columnCount() - 1);
    if (!cellExists(range.top, range.left) || bottom < range.top || right < range.left)
        return;
    const QModelIndex topLeft = m_model->index(range.top, range.left);
    selectionModel()->select(QItemSelection(topLeft, m_model->index(bottom, right)),
                             QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without disturbing the selection just made.
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
}

void InputTableWidget::setCurrentCell(int row, int column)
{
    if (!cellExists(row, column))
        return;
    setCurrentIndex(m_model->index(row, column));
}

// Gives -1 when there is no current cell.
int InputTableWidget::currentRow() const
{
    return currentIndex().row();
}

int InputTableWidget::currentColumn() const
{
    return currentIndex().column();
}

// ---------------------------------------------------------------------------
// Commands of the keys and the context menu

void InputTableWidget::copySelection()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    putTableCellsOnClipboard(clipboardText(m_model->cellTexts(r)));
}

void InputTableWidget::cutSelection()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    run(new CommandTableCutToClipboard(m_model, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::clearSelectedContents()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    run(new CommandTableClearContents(m_model, r));
    Q_EMIT needsaveevent(1);
}

// Both refusals come before the command is made, so a refused insert leaves no undo step and
// reports no change to save.
void InputTableWidget::insertCellsShiftRight()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    if (r.left == 0 && r.top % BlockRows <= PaperYRow && r.bottom % BlockRows <= PaperYRow) {
        prompts().information(this, QStringLiteral("Information"),
                              QStringLiteral("Filled cells cannot be shift to the right."));
        return;
    }
    if (r.left + r.columnCount() + 1 >= columnCount()) {
        prompts().information(this, QStringLiteral("Information"),
                              QStringLiteral("Filled cells cannot be shifted beyond the sheet.."));
        return;
    }
    run(new CommandTableInsertCells(m_model, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::deleteCellsShiftLeft()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    // Name and paper cells in column 0 have no run to close up, so they are only cleared;
    // clearSelectedContents() reports the change itself, hence the early return.
    if (r.left == 0 && r.top % BlockRows <= PaperYRow && r.bottom % BlockRows <= PaperYRow) {
        clearSelectedContents();
        return;
    }
    run(new CommandTableDeleteCells(m_model, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::emptyCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !isCellEditable(current.row(), current.column()))
        return;
    const int row = current.row(), column = current.column();
    // Right alignment in the name and paper rows counts as something to reset, so an empty but
    // aligned cell still gets an undo step.
    const bool aligned = row % BlockRows <= PaperYRow && m_model->isCellRightAligned(row, column);
    // An empty cell of its usual look: nothing to do, no step.
    if (cellText(row, column).isEmpty() && !aligned)
        return;
    run(new CommandTableEditCell(m_model, row, column, QString(), CommandTableEditCell::Deleted));
}

bool InputTableWidget::event(QEvent *event)
{
    // Ctrl+A selects the table's cells, also where a window's action has the
    // same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes Qt send the keys on as an ordinary key press, which
            // keyPressEvent answers with selectAll().
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void InputTableWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::ControlModifier)) {
        emptyCurrentCell();
        event->accept();
        return;
    }
    // Has to stand before the Ctrl switch, whose default branch would pass Ctrl+A on unhandled.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_V:
            pasteSelection();
            event->accept();
            return;
        case Qt::Key_C:
            copySelection();
            event->accept();
            return;
        case Qt::Key_X:
            cutSelection();
            event->accept();
            return;
        default:
            // Other Ctrl combinations are left to the parent widgets and do not reach QTableView's
            // own key handling.
            event->ignore();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// The clicked cell only decides whether the menu opens: a grey cell or empty space gives none.
// Cut, copy, insert, delete and clear then work on the first selected range, wherever the click
// was.
void InputTableWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || !isCellEditable(index.row(), index.column()))
        return;

    QMenu menu(this);
    QAction *cut = menu.addAction(QIcon(QStringLiteral(":cut-128.png")), QStringLiteral("Cu&t"));
    // The shortcuts set here show the keys in the menu; while it is closed, keyPressEvent handles
    // them.
    cut->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    QAction *copy = menu.addAction(QIcon(QStringLiteral(":copy-128.png")), QStringLiteral("&Copy"));
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction *paste = menu.addAction(QIcon(QStringLiteral(":paste-128.png")), QStringLiteral("&Paste"));
    paste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    menu.addSeparator();
    QAction *insert = menu.addAction(QStringLiteral("Insert..."));
    QAction *remove = menu.addAction(QStringLiteral("Delete..."));
    QAction *clear = menu.addAction(QStringLiteral("Clear contents"));

    connect(cut, &QAction::triggered, this, &InputTableWidget::cutSelection);
    connect(copy, &QAction::triggered, this, &InputTableWidget::copySelection);
    connect(paste, &QAction::triggered, this, &InputTableWidget::pasteSelection);
    connect(insert, &QAction::triggered, this, &InputTableWidget::insertCellsShiftRight);
    connect(remove, &QAction::triggered, this, &InputTableWidget::deleteCellsShiftLeft);
    connect(clear, &QAction::triggered, this, &InputTableWidget::clearSelectedContents);
    menu.exec(event->globalPos());
}

} // namespace vg
