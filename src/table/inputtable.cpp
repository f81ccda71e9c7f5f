// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/inputtable.h"

#include "model/numberformat.h"
#include "table/commandspindecrease.h"
#include "table/commandspinincrease.h"
#include "table/commandtableaddrows.h"
#include "table/commandtableclearcontents.h"
#include "table/commandtablecuttoclipboard.h"
#include "table/commandtabledeletecells.h"
#include "table/commandtableinsertcells.h"
#include "table/commandtablepastefromclipboard.h"
#include "table/commandtableremoverows.h"
#include "dialogs/prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QUndoStack>

#include <cmath>

namespace vg {

namespace {

constexpr Qt::ItemFlags LockedFlags = Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsSelectable;

const QColor &separatorGrey()
{
    static const QColor c(190, 190, 190);
    return c;
}

const QColor &lockedGrey()
{
    static const QColor c(245, 245, 245);
    return c;
}

int alignmentOf(int blockRow)
{
    if (blockRow <= InputTableWidget::PaperYRow)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (blockRow <= InputTableWidget::ElevationRow)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

bool isLockedCell(int row, int column)
{
    const int blockRow = row % InputTableWidget::BlockRows;
    return blockRow == InputTableWidget::SeparatorRow || (blockRow <= InputTableWidget::PaperYRow && column >= 1);
}

QFont tableFont()
{
#ifdef Q_OS_MACOS
    return QFont(QStringLiteral("Arial"), 12);
#else
    return QFont(QStringLiteral("Tahoma"), 8);
#endif
}

} // namespace

void applyInputTableHeaderStyle(QTableWidget *table)
{
    const QString gradient = QStringLiteral(
        "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #4287ff, stop: 1 #356ccc); "
        "color: white; padding: 3px;");
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { %1 border: 1px groove #bbbbbb; }").arg(gradient));
    table->setStyleSheet(QStringLiteral("QTableCornerButton::section { %1 border: none; }").arg(gradient));
}

InputTableWidget::InputTableWidget(QUndoStack *undoStack, double ratio, QWidget *parent)
    : QTableWidget(DefaultSections * BlockRows, NumColumns, parent), m_undoStack(undoStack), m_ratio(ratio)
{
    formatRowsAndColumns(ratio);
}

bool InputTableWidget::readsAsNumber(const QString &text, double *value)
{
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

// ---------------------------------------------------------------------------
// Layout and attributes

void InputTableWidget::applyCellAttributes(QTableWidgetItem *item, int row, int column) const
{
    if (isLockedCell(row, column)) {
        const Qt::ItemFlags flags = item->flags() & ~LockedFlags;
        if (flags != item->flags())
            item->setFlags(flags);
        const QColor &grey = (row % BlockRows == SeparatorRow) ? separatorGrey() : lockedGrey();
        const QVariant bg = item->data(Qt::BackgroundRole);
        if (!bg.isValid() || qvariant_cast<QBrush>(bg) != QBrush(grey))
            item->setBackground(QBrush(grey));
    }
    const int align = alignmentOf(row % BlockRows);
    if (item->textAlignment() != align)
        item->setTextAlignment(align);
}

QTableWidgetItem *InputTableWidget::newCellItem(int row, int column) const
{
    auto *item = new QTableWidgetItem;
    applyCellAttributes(item, row, column);
    return item;
}

void InputTableWidget::freshItemsFrom(int row)
{
    const int rows = rowCount();
    const int columns = columnCount();
    const int first = std::max(row, 0);
    if (first >= rows || columns == 0)
        return;
    // One change notification for the whole block instead of one per cell:
    // listeners (the view, the dirty flag) hear of it all the same.
    {
        const QSignalBlocker blocker(model());
        for (int r = first; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                setItem(r, c, newCellItem(r, c));
    }
    Q_EMIT model()->dataChanged(model()->index(first, 0), model()->index(rows - 1, columns - 1));
}

void InputTableWidget::applyAttributesFrom(int row)
{
    const int rows = rowCount();
    const int columns = columnCount();
    for (int r = std::max(row, 0); r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (QTableWidgetItem *it = item(r, c))
                applyCellAttributes(it, r, c);
            else
                setItem(r, c, newCellItem(r, c));
        }
    }
}

void InputTableWidget::resetAttributesAllCells()
{
    applyAttributesFrom(0);
}

void InputTableWidget::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QVector<int> InputTableWidget::sectionsWithCellsBeyondTheirPoints() const
{
    QVector<int> out;
    const int columns = columnCount();
    for (int k = 0; k < numSections(); ++k) {
        const int base = k * BlockRows;
        int c = 0;
        for (; c < columns; ++c) {
            const QString o = cellText(base + OffsetRow, c).trimmed();
            const QString e = cellText(base + ElevationRow, c).trimmed();
            if (o.isEmpty() || e.isEmpty() || !readsAsNumber(o) || !readsAsNumber(e))
                break;
        }
        for (int rest = c; rest < columns; ++rest) {
            if (!cellText(base + OffsetRow, rest).trimmed().isEmpty()
                || !cellText(base + ElevationRow, rest).trimmed().isEmpty()) {
                out.append(k);
                break;
            }
        }
    }
    return out;
}

void InputTableWidget::relabelVerticalHeader()
{
    QStringList labels;
    const int rows = rowCount();
    labels.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        switch (r % BlockRows) {
        case NameRow:
            labels << QStringLiteral("Section # ") + QString::number(r / BlockRows + 1);
            break;
        case PaperXRow:
            labels << QStringLiteral("Postition on paper (X)");
            break;
        case PaperYRow:
            labels << QStringLiteral("Position on paper (Y)");
            break;
        case OffsetRow:
            labels << QStringLiteral("Offset from CL.(m.)");
            break;
        case ElevationRow:
            labels << QStringLiteral("Elevation(m.)");
            break;
        default:
            labels << QString();
            break;
        }
    }
    setVerticalHeaderLabels(labels);
}

void InputTableWidget::setRowHeightsFrom(int row)
{
    const int normal = int(30 * m_ratio);
    const int separator = int(10 * m_ratio);
    const int rows = rowCount();
    for (int r = std::max(row, 0); r < rows; ++r) {
        const int h = (r % BlockRows == SeparatorRow) ? separator : normal;
        if (rowHeight(r) != h)
            setRowHeight(r, h);
    }
}

void InputTableWidget::lightenAddedBlocksFrom(int row)
{
    const QBrush light(lockedGrey());
    const int rows = rowCount();
    const int columns = columnCount();
    for (int r = std::max(row, 0); r < rows; ++r) {
        const int blockRow = r % BlockRows;
        if (blockRow == SeparatorRow) {
            for (int c = 0; c < columns; ++c)
                if (QTableWidgetItem *it = item(r, c))
                    it->setBackground(light);
        } else if (blockRow <= PaperYRow) {
            for (int c = 2; c < columns; ++c)
                if (QTableWidgetItem *it = item(r, c))
                    it->setBackground(light);
        }
    }
}

void InputTableWidget::formatRowsAndColumns(double ratio)
{
    m_ratio = ratio;
    if (columnCount() != NumColumns)
        setColumnCount(NumColumns);
    relabelVerticalHeader();

    verticalHeader()->setMinimumSectionSize(std::max(1, int(10 * ratio)));
    verticalHeader()->setDefaultSectionSize(int(30 * ratio));
    horizontalHeader()->setDefaultSectionSize(int(75 * ratio));
    for (int c = 0; c < columnCount(); ++c)
        if (columnWidth(c) != int(75 * ratio))
            setColumnWidth(c, int(75 * ratio));
    setColumnWidth(0, int(200 * ratio));
    setRowHeightsFrom(0);

    freshItemsFrom(0);

    const QFont font = tableFont();
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);

    applyInputTableHeaderStyle(this);

    setFocus();
    setCurrentCell(0, 0);
}

// ---------------------------------------------------------------------------
// Sections and cells

bool InputTableWidget::cellExists(int row, int column) const
{
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

bool InputTableWidget::isCellEditable(int row, int column) const
{
    if (!cellExists(row, column))
        return false;
    const QTableWidgetItem *it = item(row, column);
    if (!it)
        return !isLockedCell(row, column);
    return (it->flags() & Qt::ItemIsEditable) && (it->flags() & Qt::ItemIsEnabled);
}

QString InputTableWidget::cellText(int row, int column) const
{
    if (!cellExists(row, column))
        return QString();
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void InputTableWidget::setCellText(int row, int column, const QString &text)
{
    if (!cellExists(row, column))
        return;
    if (QTableWidgetItem *it = item(row, column)) {
        it->setText(text);
        return;
    }
    QTableWidgetItem *it = newCellItem(row, column);
    it->setText(text);
    setItem(row, column, it);
}

QVector<QStringList> InputTableWidget::cellTexts(const CellRange &range) const
{
    QVector<QStringList> texts;
    texts.reserve(std::max(range.rowCount(), 0));
    for (int r = range.top; r <= range.bottom; ++r) {
        QStringList row;
        row.reserve(std::max(range.columnCount(), 0));
        for (int c = range.left; c <= range.right; ++c)
            row << cellText(r, c);
        texts.append(row);
    }
    return texts;
}

void InputTableWidget::setCellTexts(int top, int left, const QVector<QStringList> &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        for (int j = 0; j < texts.at(i).size(); ++j)
            setCellText(top + i, left + j, texts.at(i).at(j));
}

QString InputTableWidget::clipboardText(const QVector<QStringList> &texts)
{
    QString text;
    for (const QStringList &row : texts) {
        text += row.join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    }
    return text;
}

void InputTableWidget::setCellRightAligned(int row, int column)
{
    if (!cellExists(row, column))
        return;
    QTableWidgetItem *it = item(row, column);
    const int align = int(Qt::AlignRight | Qt::AlignVCenter);
    if (it && it->textAlignment() != align)
        it->setTextAlignment(align);
}

void InputTableWidget::setAllSections(const SectionList &sections)
{
    applyAttributesFrom(0);
    const int blocks = numSections();
    const int columns = columnCount();
    for (int k = 0; k < sections.size() && k < blocks; ++k) {
        const CrossSection &s = sections.at(k);
        const int base = k * BlockRows;
        setCellText(base + NameRow, 0, s.sectionName().trimmed());
        setCellText(base + PaperXRow, 0, shortestReal(s.paperPos().x));
        setCellText(base + PaperYRow, 0, shortestReal(s.paperPos().y));
        const SectionPoints &points = s.sectionPoints();
        for (int i = 0; i < points.size() && i < columns; ++i) {
            setCellText(base + OffsetRow, i, formatFixed(points.at(i).offset, 3));
            setCellText(base + ElevationRow, i, formatFixed(points.at(i).elevation, 3));
        }
    }
}

SectionList InputTableWidget::getAllSections(int n) const
{
    SectionList list;
    list.reserve(std::max(n, 0));
    const int columns = columnCount();
    for (int k = 0; k < n; ++k) {
        const int base = k * BlockRows;
        PaperPos pos;
        if (!readsAsNumber(cellText(base + PaperXRow, 0), &pos.x))
            pos.x = 0.0;
        if (!readsAsNumber(cellText(base + PaperYRow, 0), &pos.y))
            pos.y = 0.0;
        SectionPoints points;
        for (int c = 0; c < columns; ++c) {
            const QString o = cellText(base + OffsetRow, c).trimmed();
            const QString e = cellText(base + ElevationRow, c).trimmed();
            SectionPoint p;
            // A blank ends the point list; so does a cell that holds no number
            // (left half-typed), since no point can be made of it.
            if (o.isEmpty() || e.isEmpty() || !readsAsNumber(o, &p.offset) || !readsAsNumber(e, &p.elevation))
                break;
            points.append(p);
        }
        list.append(CrossSection(k, cellText(base + NameRow, 0).trimmed(), pos, points));
    }
    return list;
}

void InputTableWidget::updatePaperPos(int rows, int columns, const QVector<QVector<QPointF>> &origins)
{
    for (int x = 0; x < columns && x < origins.size(); ++x) {
        const QVector<QPointF> &column = origins.at(x);
        for (int y = 0; y < rows && y < column.size(); ++y) {
            const int k = x * rows + y;
            if (k >= numSections())
                continue;
            const QPointF &p = column.at(y);
            setCellText(k * BlockRows + PaperXRow, 0, formatFixed(p.x() / 10.0, 2, 4));
            setCellText(k * BlockRows + PaperYRow, 0, formatFixed(p.y() / 10.0, 2, 4));
        }
    }
}

void InputTableWidget::addRows(QLineEdit *countField, int n)
{
    if (n <= 0)
        return;
    auto *macro = new QUndoCommand(QStringLiteral("Add section"));
    new CommandSpinIncrease(countField, n, macro);
    new CommandTableAddRows(this, n, macro);
    m_undoStack->push(macro);
}

void InputTableWidget::removeRows(QLineEdit *countField, int n)
{
    n = std::min(n, numSections());
    if (n <= 0)
        return;
    auto *macro = new QUndoCommand(QStringLiteral("Remove section"));
    new CommandSpinDecrease(countField, n, macro);
    new CommandTableRemoveRows(this, n, macro);
    m_undoStack->push(macro);
}

CellRange InputTableWidget::firstSelectedRange() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return CellRange();
    const QTableWidgetSelectionRange &r = ranges.first();
    return CellRange{r.topRow(), r.leftColumn(), r.bottomRow(), r.rightColumn()};
}

void InputTableWidget::selectCells(const CellRange &range)
{
    const int bottom = std::min(range.bottom, rowCount() - 1);
    const int right = std::min(range.right, columnCount() - 1);
    if (!cellExists(range.top, range.left) || bottom < range.top || right < range.left)
        return;
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(range.top, range.left, bottom, right), true);
    selectionModel()->setCurrentIndex(model()->index(range.top, range.left), QItemSelectionModel::NoUpdate);
}

// ---------------------------------------------------------------------------
// Commands of the keys and the context menu

void InputTableWidget::copySelection()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    QApplication::clipboard()->setText(clipboardText(cellTexts(r)));
}

void InputTableWidget::cutSelection()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    m_undoStack->push(new CommandTableCutToClipboard(this, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::pasteSelection()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    m_undoStack->push(new CommandTablePasteFromClipboard(this, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::clearSelectedContents()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    m_undoStack->push(new CommandTableClearContents(this, r));
    Q_EMIT needsaveevent(1);
}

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
    m_undoStack->push(new CommandTableInsertCells(this, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::deleteCellsShiftLeft()
{
    const CellRange r = firstSelectedRange();
    if (!r.isValid())
        return;
    if (r.left == 0 && r.top % BlockRows <= PaperYRow && r.bottom % BlockRows <= PaperYRow) {
        clearSelectedContents();
        return;
    }
    m_undoStack->push(new CommandTableDeleteCells(this, r));
    Q_EMIT needsaveevent(1);
}

void InputTableWidget::emptyCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // A grey cell stays as it is: a fresh item would make it editable.
    if (!isCellEditable(current.row(), current.column()))
        return;
    setItem(current.row(), current.column(), newCellItem(current.row(), current.column()));
}

void InputTableWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::ControlModifier)) {
        emptyCurrentCell();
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
            event->ignore();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void InputTableWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    const QTableWidgetItem *it = itemAt(event->pos());
    if (!it || !(it->flags() & Qt::ItemIsEnabled) || !(it->flags() & Qt::ItemIsEditable))
        return;

    QMenu menu(this);
    QAction *cut = menu.addAction(QIcon(QStringLiteral(":cut-128.png")), QStringLiteral("Cu&t"));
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
