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
#include <cstddef>
#include <typeinfo>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VG_ASAN 1
#endif
#endif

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

/// The backgrounds as brushes made once: a cell's brush then shares them.
const QBrush &separatorBrush()
{
    static const QBrush b(separatorGrey());
    return b;
}

const QBrush &lockedBrush()
{
    static const QBrush b(lockedGrey());
    return b;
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

namespace {

/// The kinds of fresh cells: by block row, for column 0 and for the columns
/// after it, and the separators of freshly added blocks in the lighter grey.
constexpr int NormalKinds = InputTableWidget::BlockRows * 2;
constexpr int AddedSeparatorKind = NormalKinds; // and + 1 for the columns after the first
constexpr int CellKinds = NormalKinds + 2;

int cellKind(int row, int column, bool addedLook)
{
    const int blockRow = row % InputTableWidget::BlockRows;
    const int side = column >= 1 ? 1 : 0;
    if (addedLook && blockRow == InputTableWidget::SeparatorRow)
        return AddedSeparatorKind + side;
    return blockRow * 2 + side;
}

/// Memory for the cells of every table (all on the GUI thread), taken in
/// large slabs and handed out one cell at a time: a table holds a thousand
/// cells per row, and a cell freed makes room for the next. The slabs stay
/// for the cells to come. Not used under the address sanitizer (see
/// CellItem::operator new).
template <size_t Size>
class CellMemory
{
public:
    static void *take()
    {
        CellMemory &m = instance();
        void *p;
        if (Free *f = m.m_free) {
            m.m_free = f->next;
            p = f;
        } else {
            if (m.m_left == 0) {
                m.m_slabs.push_back(static_cast<char *>(::operator new(SlabCells * Size)));
                m.m_next = m.m_slabs.back();
                m.m_left = SlabCells;
            }
            p = m.m_next;
            m.m_next += Size;
            --m.m_left;
        }
        return p;
    }
    static void give(void *p)
    {
        CellMemory &m = instance();
        auto *f = static_cast<Free *>(p);
        f->next = m.m_free;
        m.m_free = f;
    }

private:
    struct Free
    {
        Free *next;
    };
    static constexpr size_t SlabCells = 4096;
    static_assert(Size >= sizeof(Free) && Size % alignof(void *) == 0, "cells hold a link when free");

    /// Never destroyed: cells may go after the static objects do.
    static CellMemory &instance()
    {
        static CellMemory *m = new CellMemory;
        return *m;
    }

    std::vector<char *> m_slabs;
    Free *m_free = nullptr;
    char *m_next = nullptr;
    size_t m_left = 0;
};

/// A cell made as a copy of the fresh cell of its kind. It shares the kind's
/// attribute values instead of holding its own, and knows, until anything
/// is set on it, that it holds exactly the data of its kind.
class CellItem final : public QTableWidgetItem
{
public:
    static constexpr quint8 Changed = 0xFF;

    CellItem(const QTableWidgetItem &fresh, int kind) : QTableWidgetItem(fresh), m_kind(quint8(kind)) {}

    /// The kind whose data the cell holds unchanged, or Changed.
    int kind() const { return m_kind; }
    /// Gives the cell the data of another fresh cell, without a notification.
    void become(const QTableWidgetItem &fresh, int kind)
    {
        QTableWidgetItem::operator=(fresh);
        m_kind = quint8(kind);
    }

    void setData(int role, const QVariant &value) override
    {
        m_kind = Changed;
        QTableWidgetItem::setData(role, value);
    }
    void read(QDataStream &in) override
    {
        m_kind = Changed;
        QTableWidgetItem::read(in);
    }

    static void *operator new(size_t size);
    static void operator delete(void *p, size_t size);

private:
    quint8 m_kind;
};

// Under the address sanitizer every cell is a heap block of its own: in a
// slab a cell never deleted would not show as a leak, and a cell used after
// its delete would not be caught once its memory served the next cell.
void *CellItem::operator new(size_t size)
{
#ifdef VG_ASAN
    return ::operator new(size);
#else
    return size == sizeof(CellItem) ? CellMemory<sizeof(CellItem)>::take() : ::operator new(size);
#endif
}

void CellItem::operator delete(void *p, size_t size)
{
#ifdef VG_ASAN
    ::operator delete(p, size);
#else
    if (size == sizeof(CellItem))
        CellMemory<sizeof(CellItem)>::give(p);
    else
        ::operator delete(p);
#endif
}

/// The cell of the item when it is one of ours, still holding the data of its kind.
CellItem *unchangedCell(QTableWidgetItem *item)
{
    if (typeid(*item) != typeid(CellItem))
        return nullptr;
    auto *cell = static_cast<CellItem *>(item);
    return cell->kind() == CellItem::Changed ? nullptr : cell;
}

/// Gives an item the attributes of its cell; true when any changed.
bool giveCellAttributes(QTableWidgetItem *item, int row, int column)
{
    bool changed = false;
    if (isLockedCell(row, column)) {
        const Qt::ItemFlags flags = item->flags() & ~LockedFlags;
        if (flags != item->flags()) {
            item->setFlags(flags);
            changed = true;
        }
        const QBrush &grey = (row % InputTableWidget::BlockRows == InputTableWidget::SeparatorRow) ? separatorBrush()
                                                                                                    : lockedBrush();
        const QVariant bg = item->data(Qt::BackgroundRole);
        if (!bg.isValid() || qvariant_cast<QBrush>(bg) != grey) {
            item->setBackground(grey);
            changed = true;
        }
    }
    const int align = alignmentOf(row % InputTableWidget::BlockRows);
    if (item->textAlignment() != align) {
        item->setTextAlignment(align);
        changed = true;
    }
    return changed;
}

/// A fresh cell of every kind, made once, and which kinds hold the same data.
struct CellPrototypes
{
    QTableWidgetItem cells[CellKinds];
    bool same[CellKinds][CellKinds];
};

/// Whether a cell of one kind becomes exactly a fresh cell of the other when
/// the attributes of the other's place or the lighter look are given to it:
/// the same kind, or a separator in the other grey. (A cell of another block
/// row would keep what the attributes do not set.)
bool becomesFresh(int have, int want)
{
    auto separatorSide = [](int kind) {
        if (kind >= AddedSeparatorKind)
            return kind - AddedSeparatorKind;
        return kind / 2 == InputTableWidget::SeparatorRow ? kind % 2 : -1;
    };
    return have == want || (separatorSide(have) >= 0 && separatorSide(have) == separatorSide(want));
}

const CellPrototypes &cellPrototypes()
{
    static const CellPrototypes prototypes = [] {
        CellPrototypes p;
        for (int blockRow = 0; blockRow < InputTableWidget::BlockRows; ++blockRow)
            for (int c = 0; c < 2; ++c)
                giveCellAttributes(&p.cells[cellKind(blockRow, c, false)], blockRow, c);
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem &added = p.cells[cellKind(InputTableWidget::SeparatorRow, c, true)];
            giveCellAttributes(&added, InputTableWidget::SeparatorRow, c);
            added.setBackground(lockedBrush());
        }
        for (int i = 0; i < CellKinds; ++i)
            for (int j = 0; j < CellKinds; ++j) {
                const QTableWidgetItem &a = p.cells[i], &b = p.cells[j];
                p.same[i][j] = a.flags() == b.flags() && a.data(Qt::BackgroundRole) == b.data(Qt::BackgroundRole)
                    && a.data(Qt::TextAlignmentRole) == b.data(Qt::TextAlignmentRole);
            }
        return p;
    }();
    return prototypes;
}

/// Gives a cell that still holds the data of its kind the data of the kind
/// of its place (with the added look or not) at once, as giveCellAttributes
/// and the lighter look would leave it; false when the cell is not such a
/// one. Sets changed when the data differ.
bool giveCellKind(QTableWidgetItem *item, int row, int column, bool addedLook, bool *changed)
{
    CellItem *cell = unchangedCell(item);
    if (!cell)
        return false;
    const CellPrototypes &p = cellPrototypes();
    const int want = cellKind(row, column, addedLook);
    const int have = cell->kind();
    // Flags are set without the cell knowing: they must still be those of its kind.
    if (!becomesFresh(have, want) || item->flags() != p.cells[have].flags())
        return false;
    if (have != want) {
        if (!p.same[have][want])
            *changed = true;
        cell->become(p.cells[want], want);
    }
    return true;
}

} // namespace

bool InputTableWidget::applyCellAttributes(QTableWidgetItem *item, int row, int column) const
{
    return giveCellAttributes(item, row, column);
}

QTableWidgetItem *InputTableWidget::newCellItem(int row, int column, bool addedLook) const
{
    const int kind = cellKind(row, column, addedLook);
    return new CellItem(cellPrototypes().cells[kind], kind);
}

void InputTableWidget::freshItemsFrom(int row)
{
    fillFreshItems(row, false);
}

void InputTableWidget::freshAddedBlocksFrom(int row)
{
    fillFreshItems(row, true);
}

void InputTableWidget::fillFreshItems(int row, bool addedLook)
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
                setItem(r, c, newCellItem(r, c, addedLook));
    }
    Q_EMIT model()->dataChanged(model()->index(first, 0), model()->index(rows - 1, columns - 1));
}

void InputTableWidget::applyAttributesFrom(int row)
{
    const int first = std::max(row, 0);
    if (applyAttributesQuietly(first))
        announceChangedFrom(first);
}

bool InputTableWidget::applyAttributesQuietly(int first)
{
    const int rows = rowCount();
    const int columns = columnCount();
    bool changed = false;
    const QSignalBlocker blocker(model());
    for (int r = first; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (QTableWidgetItem *it = item(r, c)) {
                if (!giveCellKind(it, r, c, false, &changed))
                    changed |= applyCellAttributes(it, r, c);
            } else {
                setItem(r, c, newCellItem(r, c, false));
                changed = true;
            }
        }
    }
    return changed;
}

void InputTableWidget::announceChangedFrom(int first)
{
    if (first < rowCount() && columnCount() > 0)
        Q_EMIT model()->dataChanged(model()->index(first, 0), model()->index(rowCount() - 1, columnCount() - 1));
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
    const QBrush &light = lockedBrush();
    const int first = std::max(row, 0);
    const int rows = rowCount();
    const int columns = columnCount();
    bool changed = false;
    {
        const QSignalBlocker blocker(model());
        for (int r = first; r < rows; ++r) {
            const int blockRow = r % BlockRows;
            const int from = blockRow == SeparatorRow ? 0 : blockRow <= PaperYRow ? 2 : columns;
            for (int c = from; c < columns; ++c) {
                QTableWidgetItem *it = item(r, c);
                if (!it)
                    continue;
                // A fresh separator takes the lighter look of its kind at once;
                // the paper rows are fresh in that grey already.
                if (giveCellKind(it, r, c, blockRow == SeparatorRow, &changed))
                    continue;
                const QVariant bg = it->data(Qt::BackgroundRole);
                if (bg.isValid() && qvariant_cast<QBrush>(bg) == light)
                    continue;
                it->setBackground(light);
                changed = true;
            }
        }
    }
    if (changed)
        announceChangedFrom(first);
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
    QTableWidgetItem *it = newCellItem(row, column, false);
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
    // The cells are written without a notification each; one for the whole
    // table follows when anything changed.
    bool changed = applyAttributesQuietly(0);
    {
        const QSignalBlocker blocker(model());
        const int blocks = numSections();
        const int columns = columnCount();
        auto write = [&](int row, int column, const QString &text) {
            QTableWidgetItem *it = item(row, column);
            if (!it || it->data(Qt::DisplayRole) != QVariant(text))
                changed = true;
            setCellText(row, column, text);
        };
        for (int k = 0; k < sections.size() && k < blocks; ++k) {
            const CrossSection &s = sections.at(k);
            const int base = k * BlockRows;
            write(base + NameRow, 0, s.sectionName().trimmed());
            write(base + PaperXRow, 0, shortestReal(s.paperPos().x));
            write(base + PaperYRow, 0, shortestReal(s.paperPos().y));
            const SectionPoints &points = s.sectionPoints();
            for (int i = 0; i < points.size() && i < columns; ++i) {
                write(base + OffsetRow, i, formatFixed(points.at(i).offset, 3));
                write(base + ElevationRow, i, formatFixed(points.at(i).elevation, 3));
            }
        }
    }
    if (changed)
        announceChangedFrom(0);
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
    setItem(current.row(), current.column(), newCellItem(current.row(), current.column(), false));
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
