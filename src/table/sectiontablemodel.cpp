// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/sectiontablemodel.h"

#include "model/numberformat.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

const QBrush &separatorBrush()
{
    static const QBrush b(QColor(190, 190, 190));
    return b;
}

const QBrush &lockedBrush()
{
    static const QBrush b(QColor(245, 245, 245));
    return b;
}

constexpr int Centred = int(Qt::AlignHCenter | Qt::AlignVCenter);
constexpr int RightAligned = int(Qt::AlignRight | Qt::AlignVCenter);
constexpr int LeftAligned = int(Qt::AlignLeft | Qt::AlignVCenter);

// Leaves *value untouched when the text is no finite number, so a caller must set its own
// fallback.
bool readsAsNumber(const QString &text, double *value)
{
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace

// Texts of spaces alone count as blank, and so does a range for which nothing was saved.
bool CellTexts::isBlank() const
{
    for (const QStringList &row : rows)
        for (const QString &t : row)
            if (!t.trimmed().isEmpty())
                return false;
    for (const PointRow &row : points)
        for (int c = 0; c < row.size(); ++c)
            if (!row.isBlank(c))
                return false;
    return true;
}

SectionTableModel::SectionTableModel(int sections, QObject *parent) : QAbstractTableModel(parent)
{
    m_blocks.resize(size_t(std::max(sections, 0)));
}

// Cells have no children, so a valid parent gives 0, as Qt expects of a table model. Rows are not
// stored but derived from the number of blocks.
int SectionTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_blocks.size()) * BlockRows;
}

int SectionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

// The first three rows of a block hold one value in column 0, so their other columns are locked,
// as is the whole separator. flags() and the grey backgrounds in data() follow the same division.
bool SectionTableModel::isLockedCell(int row, int column)
{
    const int blockRow = row % BlockRows;
    return blockRow == SeparatorRow || (blockRow <= PaperYRow && column >= 1);
}

QString SectionTableModel::rowLabel(int row)
{
    switch (row % BlockRows) {
    case NameRow:
        // Blocks count from 0 and labels from 1: row 12 is the name row of block 2 and reads
        // "Section # 3".
        return QStringLiteral("Section # ") + QString::number(row / BlockRows + 1);
    case PaperXRow:
        return QStringLiteral("Postition on paper (X)");
    case PaperYRow:
        return QStringLiteral("Position on paper (Y)");
    case OffsetRow:
        return QStringLiteral("Offset from CL.(m.)");
    case ElevationRow:
        return QStringLiteral("Elevation(m.)");
    default:
        return QString();
    }
}

QVariant SectionTableModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || !cellExists(row, column))
        return QVariant();
    const int blockRow = row % BlockRows;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString text = cellText(row, column);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        // Name and paper cells are centred unless their bit in rightAligned is set; offset and
        // elevation cells are right-aligned whatever the bits say. isCellRightAligned() must give
        // the same answer.
        if (blockRow <= PaperYRow)
            return column == 0 && (blockOf(row).rightAligned & (1 << blockRow)) ? RightAligned : Centred;
        return blockRow <= ElevationRow ? RightAligned : LeftAligned;
    case Qt::BackgroundRole:
        if (blockRow == SeparatorRow)
            return blockOf(row).added ? lockedBrush() : separatorBrush();
        if (blockRow <= PaperYRow && column >= 1)
            return lockedBrush();
        return QVariant();
    default:
        return QVariant();
    }
}

bool SectionTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isCellEditable(index.row(), index.column()))
        return false;
    const QString text = value.toString();
    // Closing an editor without a change ends here, so the edit handler is not called for it.
    if (text == cellText(index.row(), index.column()))
        return false;
    // With a handler set, the model writes nothing itself: the handler gets the cell and the new
    // text, and the cell changes only through a later call such as setCellText().
    if (m_editHandler)
        m_editHandler(index.row(), index.column(), text);
    else
        setCellText(index.row(), index.column(), text);
    return true;
}

Qt::ItemFlags SectionTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || isLockedCell(index.row(), index.column()))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return rowLabel(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------
// Blocks

void SectionTableModel::setSectionCount(int n)
{
    n = std::max(n, 0);
    if (n > sectionCount())
        appendEmptyBlocks(n - sectionCount(), false);
    else if (n < sectionCount())
        takeLastBlocks(sectionCount() - n);
}

// Adds blocks at the end only, so existing rows keep their numbers: two blocks after six take rows
// 36 to 47. The columns need no fitting, because empty blocks have no points.
void SectionTableModel::appendEmptyBlocks(int n, bool addedLook)
{
    if (n <= 0)
        return;
    const int first = sectionCount();
    beginInsertRows(QModelIndex(), first * BlockRows, (first + n) * BlockRows - 1);
    m_blocks.resize(size_t(first + n));
    for (int k = first; k < first + n; ++k)
        m_blocks[size_t(k)].added = addedLook;
    endInsertRows();
}

void SectionTableModel::appendBlocks(const QVector<SectionBlock> &blocks)
{
    if (blocks.isEmpty())
        return;
    const int first = sectionCount();
    beginInsertRows(QModelIndex(), first * BlockRows, (first + int(blocks.size())) * BlockRows - 1);
    // Each block is copied because its look is replaced: it comes in with the lighter separator
    // and no right-aligned cells, whatever it had when it was taken.
    for (SectionBlock b : blocks) {
        b.added = true;
        b.rightAligned = 0;
        noteRowLength(std::max(b.offsets.size(), b.elevations.size()));
        m_blocks.push_back(std::move(b));
    }
    endInsertRows();
    // Column changes have begin and end calls of their own, so they wait until the row insertion
    // is finished.
    fitColumns();
}

// Hands the removed blocks back in table order, contents included, so that appendBlocks() can put
// them back. Asking for more than there are takes them all; zero or less takes none.
QVector<SectionBlock> SectionTableModel::takeLastBlocks(int n)
{
    n = std::min(n, sectionCount());
    if (n <= 0)
        return {};
    const int first = sectionCount() - n;
    beginRemoveRows(QModelIndex(), first * BlockRows, sectionCount() * BlockRows - 1);
    QVector<SectionBlock> taken;
    taken.reserve(n);
    for (int k = first; k < sectionCount(); ++k)
        taken.append(std::move(m_blocks[size_t(k)]));
    m_blocks.resize(size_t(first));
    endRemoveRows();
    // The longest row may have gone with the blocks, so its length is marked unknown and
    // fitColumns() counts again.
    m_longest = -1;
    fitColumns();
    return taken;
}

// Emits nothing itself; the caller has to announce the change when this returns true.
bool SectionTableModel::giveUsualLook()
{
    bool changed = false;
    for (SectionBlock &b : m_blocks) {
        if (b.added || b.rightAligned) {
            b.added = false;
            b.rightAligned = 0;
            changed = true;
        }
    }
    return changed;
}

// Writes into existing blocks only: sections beyond the last block are skipped, and no block is
// added. Changes are collected in one flag, so the views get a single signal for the whole table,
// or none when every cell and the look were already right.
void SectionTableModel::setAllSections(const SectionList &sections)
{
    bool changed = giveUsualLook();
    const int n = std::min(int(sections.size()), sectionCount());
    for (int k = 0; k < n; ++k) {
        const CrossSection &s = sections.at(k);
        SectionBlock &b = m_blocks[size_t(k)];
        auto write = [&changed](QString &cell, const QString &text) {
            if (cell != text) {
                cell = text;
                changed = true;
            }
        };
        write(b.name, s.sectionName().trimmed());
        write(b.paperX, shortestReal(s.paperPos().x));
        write(b.paperY, shortestReal(s.paperPos().y));
        const SectionPoints &points = s.sectionPoints();
        const int count = int(points.size());
        for (int i = 0; i < count; ++i) {
            const SectionPoint &p = points.at(i);
            changed |= b.offsets.setFixed(i, p.offset);
            changed |= b.elevations.setFixed(i, p.elevation);
        }
        noteRowLength(std::max(b.offsets.size(), b.elevations.size()));
    }
    // The columns are fitted before the announcement, so that the announced range covers any new
    // ones.
    fitColumns();
    if (changed)
        announceAll();
}

SectionList SectionTableModel::getAllSections(int n) const
{
    SectionList list;
    list.reserve(std::max(n, 0));
    for (int k = 0; k < n; ++k) {
        // The caller gets n sections even when the table has fewer blocks; the rest are empty ones
        // numbered by their position.
        if (k >= sectionCount()) {
            list.append(CrossSection(k, QString(), PaperPos(), SectionPoints()));
            continue;
        }
        const SectionBlock &b = m_blocks.at(size_t(k));
        PaperPos pos;
        // An empty or unreadable paper position counts as 0.
        if (!readsAsNumber(b.paperX, &pos.x))
            pos.x = 0.0;
        if (!readsAsNumber(b.paperY, &pos.y))
            pos.y = 0.0;
        // A point list ends at the first column without two numbers: a
        // blank, or a cell left half-typed, of which no point can be made.
        const int length = std::min(b.offsets.size(), b.elevations.size());
        SectionPoints points;
        points.reserve(length);
        for (int c = 0; c < length; ++c) {
            SectionPoint p;
            // With offsets 0, 5, blank, 10 and four elevations, the list ends after two points;
            // the 10 is left out, and sectionsWithCellsBeyondTheirPoints() reports the section.
            if (!b.offsets.number(c, &p.offset) || !b.elevations.number(c, &p.elevation))
                break;
            points.append(p);
        }
        list.append(CrossSection(k, b.name.trimmed(), pos, points));
    }
    return list;
}

QVector<int> SectionTableModel::sectionsWithCellsBeyondTheirPoints() const
{
    QVector<int> out;
    for (int k = 0; k < sectionCount(); ++k) {
        const SectionBlock &b = m_blocks.at(size_t(k));
        const int length = std::min(b.offsets.size(), b.elevations.size());
        int c = 0;
        double v = 0.0;
        // Has to stop at the same column as the loop in getAllSections(), or the report would not
        // match the points really read.
        while (c < length && b.offsets.number(c, &v) && b.elevations.number(c, &v))
            ++c;
        auto holdsSomething = [c](const PointRow &row) {
            // Starts at the column that ended the list, so an offset without its elevation counts
            // as well. isBlank() rather than number() is asked, so that words are found too.
            for (int i = c; i < row.size(); ++i)
                if (!row.isBlank(i))
                    return true;
            return false;
        };
        if (holdsSomething(b.offsets) || holdsSomething(b.elevations))
            out.append(k);
    }
    return out;
}

void SectionTableModel::clearCells()
{
    for (SectionBlock &b : m_blocks)
        b = SectionBlock();
    // Every point row is now empty, so the longest length is known to be 0 without a count.
    m_longest = 0;
    fitColumns();
    announceAll();
}

void SectionTableModel::resetAttributes()
{
    if (giveUsualLook())
        announceAll();
}

void SectionTableModel::lightenAddedBlocksFrom(int row)
{
    // Every block whose separator lies at or below the row.
    const int first = std::max(0, (std::max(row, 0) - SeparatorRow + BlockRows - 1) / BlockRows);
    bool changed = false;
    for (int k = first; k < sectionCount(); ++k) {
        if (!m_blocks[size_t(k)].added) {
            m_blocks[size_t(k)].added = true;
            changed = true;
        }
    }
    if (changed)
        touched(first * BlockRows, 0, rowCount() - 1, m_columns - 1);
}

// ---------------------------------------------------------------------------
// Cells

PointRow *SectionTableModel::pointRow(int row)
{
    const int blockRow = row % BlockRows;
    if (blockRow == OffsetRow)
        return &blockOf(row).offsets;
    if (blockRow == ElevationRow)
        return &blockOf(row).elevations;
    return nullptr;
}

const PointRow *SectionTableModel::pointRow(int row) const
{
    // The cast only saves a second copy of the lookup: nothing is written, and the result is const
    // again.
    return const_cast<SectionTableModel *>(this)->pointRow(row);
}

QString SectionTableModel::cellText(int row, int column) const
{
    if (!cellExists(row, column))
        return QString();
    const SectionBlock &b = blockOf(row);
    switch (row % BlockRows) {
    case NameRow:
        return column == 0 ? b.name : QString();
    case PaperXRow:
        return column == 0 ? b.paperX : QString();
    case PaperYRow:
        return column == 0 ? b.paperY : QString();
    case OffsetRow:
        return b.offsets.text(column);
    case ElevationRow:
        return b.elevations.text(column);
    default:
        return QString();
    }
}

void SectionTableModel::setCellText(int row, int column, const QString &text)
{
    // The column has no upper limit here, unlike in cellText(): a point row may grow past the
    // table's last column, and touched() then adds the columns it needs.
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    SectionBlock &b = blockOf(row);
    QString *single = nullptr;
    switch (row % BlockRows) {
    case NameRow:
        single = &b.name;
        break;
    case PaperXRow:
        single = &b.paperX;
        break;
    case PaperYRow:
        single = &b.paperY;
        break;
    case OffsetRow:
    case ElevationRow: {
        PointRow &points = *pointRow(row);
        const int before = points.size();
        if (!points.setText(column, text))
            return;
        // A longer row can only raise the maximum. A shortened one matters only if it was as long
        // as the longest, and since another row may be just as long, the maximum is then counted
        // anew.
        if (points.size() > before)
            noteRowLength(points.size());
        else if (points.size() < before && before >= m_longest)
            m_longest = -1;
        touched(row, column, row, column);
        return;
    }
    default:
        return;
    }
    // The other columns of these rows hold nothing, so a text for them is dropped.
    if (column != 0 || *single == text)
        return;
    *single = text;
    touched(row, 0, row, 0);
}

void SectionTableModel::setCellRightAligned(int row, int column)
{
    if (!cellExists(row, column) || column != 0 || row % BlockRows > PaperYRow)
        return;
    // One bit per row of the block: the name uses 1, paper x 2 and paper y 4.
    quint8 &bits = blockOf(row).rightAligned;
    const quint8 bit = quint8(1 << (row % BlockRows));
    if (bits & bit)
        return;
    bits |= bit;
    touched(row, 0, row, 0);
}

bool SectionTableModel::isCellRightAligned(int row, int column) const
{
    if (!cellExists(row, column))
        return false;
    if (row % BlockRows > PaperYRow)
        return row % BlockRows != SeparatorRow;
    return column == 0 && (blockOf(row).rightAligned & (1 << (row % BlockRows)));
}

void SectionTableModel::resetCellAlignment(int row, int column)
{
    if (!cellExists(row, column) || column != 0 || row % BlockRows > PaperYRow)
        return;
    quint8 &bits = blockOf(row).rightAligned;
    const quint8 bit = quint8(1 << (row % BlockRows));
    if (!(bits & bit))
        return;
    bits &= quint8(~bit);
    touched(row, 0, row, 0);
}

// Saves a range in the form setCellTexts() takes back. Point rows go into points as slices, with
// their numbers and texts; the single cells go into rows, and only when the range includes column
// 0. Empty cells leave no entry, which is read as empty on the way back.
CellTexts SectionTableModel::cellTexts(const CellRange &range) const
{
    CellTexts out;
    out.range = range;
    if (!range.isValid())
        return out;
    out.rows.resize(range.rowCount());
    for (int r = range.top; r <= range.bottom && r < rowCount(); ++r) {
        const int i = r - range.top;
        if (const PointRow *points = pointRow(r)) {
            const int right = std::min(range.right, m_columns - 1);
            PointRow slice = points->slice(range.left, right - range.left + 1);
            if (slice.isEmpty())
                continue;
            // Made at the first row that has something, so a range without point cells costs no
            // slices. Once made, it has one entry per row of the range, which keeps the indexes in
            // step.
            if (out.points.isEmpty())
                out.points.resize(range.rowCount());
            out.points[i] = std::move(slice);
        } else if (range.left == 0) {
            const QString t = cellText(r, 0);
            if (!t.isEmpty())
                out.rows[i].append(t);
        }
    }
    return out;
}

void SectionTableModel::setCellTexts(const CellTexts &texts)
{
    const CellRange &range = texts.range;
    if (!range.isValid())
        return;
    // Gathers the changes of all rows into one announcement. It also holds back fitColumns(), so
    // the columns do not change while rows are being written.
    Batch batch(this);
    for (int i = 0; i < range.rowCount(); ++i) {
        const int r = range.top + i;
        if (r >= rowCount())
            break;
        if (PointRow *points = pointRow(r)) {
            const int before = points->size();
            const PointRow slice = i < texts.points.size() ? texts.points.at(i) : PointRow();
            // A row with nothing saved gives an empty slice, and putSlice() then empties the range
            // in that row.
            bool changed = points->putSlice(range.left, range.columnCount(), slice);
            // Texts saved for a point row (a block saved as texts) go as texts.
            const QStringList row = i < texts.rows.size() ? texts.rows.at(i) : QStringList();
            for (int j = 0; j < row.size() && j < range.columnCount(); ++j)
                changed |= points->setText(range.left + j, row.at(j));
            if (points->size() > before)
                noteRowLength(points->size());
            else if (points->size() < before && before >= m_longest)
                m_longest = -1;
            if (changed)
                touched(r, range.left, r, range.right);
        } else if (range.left == 0) {
            const QStringList row = i < texts.rows.size() ? texts.rows.at(i) : QStringList();
            // Without column 0 in the range, the name and paper cells stay as they are, since
            // cellTexts() did not save them either.
            setCellText(r, 0, row.isEmpty() ? QString() : row.first());
        }
    }
}

// ---------------------------------------------------------------------------
// Announcing changes

void SectionTableModel::touched(int top, int left, int bottom, int right)
{
    if (m_batchDepth > 0) {
        if (!m_batchTouched) {
            m_batchRange = CellRange{top, left, bottom, right};
            m_batchTouched = true;
        } else {
            m_batchRange.top = std::min(m_batchRange.top, top);
            m_batchRange.left = std::min(m_batchRange.left, left);
            m_batchRange.bottom = std::max(m_batchRange.bottom, bottom);
            m_batchRange.right = std::max(m_batchRange.right, right);
        }
        return;
    }
    // Fitting may remove the columns that were just emptied, so the range is clipped to the table
    // as it is now. If it lies wholly outside, the column removal has already told the views.
    fitColumns();
    const int lastRow = rowCount() - 1;
    const int lastColumn = m_columns - 1;
    if (top > lastRow || left > lastColumn)
        return;
    Q_EMIT dataChanged(index(top, left), index(std::min(bottom, lastRow), std::min(right, lastColumn)));
}

void SectionTableModel::endBatch()
{
    // Only the outermost batch announces, and only if something was touched. The depth is already
    // 0 by then, so touched() goes on to emit instead of merging again.
    if (--m_batchDepth > 0 || !m_batchTouched)
        return;
    m_batchTouched = false;
    const CellRange r = m_batchRange;
    touched(r.top, r.left, r.bottom, r.right);
}

void SectionTableModel::noteRowLength(int length)
{
    // While the length is unknown (-1) nothing is noted: a single row's length would pass for the
    // maximum and stop the count in fitColumns().
    if (m_longest >= 0 && length > m_longest)
        m_longest = length;
}

void SectionTableModel::fitColumns()
{
    if (m_longest < 0) {
        m_longest = 0;
        for (const SectionBlock &b : m_blocks)
            m_longest = std::max({m_longest, b.offsets.size(), b.elevations.size()});
    }
    // One column more than the longest row keeps a free cell after its last point: 200 points give
    // 201 columns, unless the minimum is larger.
    const int want = std::max(MinimumColumns, m_longest + 1);
    if (want > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, want - 1);
        m_columns = want;
        endInsertColumns();
    } else if (want < m_columns) {
        beginRemoveColumns(QModelIndex(), want, m_columns - 1);
        m_columns = want;
        endRemoveColumns();
    }
}

void SectionTableModel::announceAll()
{
    // An empty table has no valid corner cells to name in the signal.
    if (rowCount() > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1));
}

} // namespace vg
