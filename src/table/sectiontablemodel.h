// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of a section table as a model over the document's sections: six
// rows per section, points running left to right.
#pragma once

#include "model/datatype.h"
#include "table/cellrange.h"
#include "table/pointrow.h"

#include <QAbstractTableModel>
#include <QVector>

#include <functional>
#include <vector>

namespace vg {

/// One section as its table block shows it: the texts of its name and paper
/// cells, its offset and elevation rows, and the two looks a block can have
/// beyond the usual one.
struct SectionBlock
{
    QString name;
    QString paperX;
    QString paperY;
    PointRow offsets;
    PointRow elevations;
    /// Name, paper x and paper y cells (bits 0 to 2) right-aligned, as a
    /// paste leaves the cells it writes until the attributes are given again.
    quint8 rightAligned = 0;
    /// A block added by "Add section": its separator is the lighter grey
    /// until the attributes are given again.
    bool added = false;

    bool isEmpty() const
    {
        return name.isEmpty() && paperX.isEmpty() && paperY.isEmpty() && offsets.isEmpty() && elevations.isEmpty();
    }
};

/// Section table model. Section k occupies rows 6k to 6k + 5: name, paper x,
/// paper y (column 0 only; the cells right of them are grey), offsets,
/// elevations and a grey separator row. The table has at least
/// MinimumColumns columns, and always one more than its longest point row,
/// so that a point can be typed after the last one of any section.
///
/// Every change of a cell's text or look is announced by dataChanged (once
/// for a whole fill or block); blocks come and go as rows.
class SectionTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int BlockRows = 6;
    static constexpr int MinimumColumns = 1000;

    /// The rows of a block.
    enum BlockRow { NameRow = 0, PaperXRow = 1, PaperYRow = 2, OffsetRow = 3, ElevationRow = 4, SeparatorRow = 5 };

    explicit SectionTableModel(int sections, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// An edit by the user (the cell editor): handed to the edit handler,
    /// which makes an undoable command of it, or written at once without
    /// one. False, and nothing done, when the cell cannot be edited or would
    /// not change.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// The label of a row: "Section # k", the paper and point rows' names, or
    /// nothing for a separator.
    static QString rowLabel(int row);
    static bool isLockedCell(int row, int column);

    /// Receives the user's edits instead of the model writing them.
    using EditHandler = std::function<void(int row, int column, const QString &text)>;
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }

    // --- Sections --------------------------------------------------------

    int sectionCount() const { return int(m_blocks.size()); }
    const SectionBlock &block(int section) const { return m_blocks.at(size_t(section)); }

    /// Makes the table n blocks long: empty blocks are added at the end, or
    /// the last ones go.
    void setSectionCount(int n);
    /// Adds n empty blocks at the end, with the lighter look or not.
    void appendEmptyBlocks(int n, bool addedLook);
    /// Adds blocks at the end, with the lighter look and the usual alignment.
    void appendBlocks(const QVector<SectionBlock> &blocks);
    /// Removes the last n blocks and gives them back, first to last.
    QVector<SectionBlock> takeLastBlocks(int n);

    /// Writes the sections into their blocks after giving every cell its
    /// attributes again: the name trimmed, the paper x and y as their
    /// shortest texts, each point with three decimals. Sections without a
    /// block are skipped; cells after a section's points keep what they hold.
    void setAllSections(const SectionList &sections);
    /// n sections rebuilt from the cells: the name trimmed, paper x and y
    /// (0.0 where no number), the points up to the first column without two
    /// numbers; top grid elevations 0.0.
    SectionList getAllSections(int n) const;
    /// The sections (from 0) whose offset or elevation row holds something
    /// after the point list has ended.
    QVector<int> sectionsWithCellsBeyondTheirPoints() const;

    /// Empties every cell and gives all blocks the usual look.
    void clearCells();
    /// The usual look for every block: no lighter separators, the usual
    /// alignment of names and paper cells.
    void resetAttributes();
    /// The lighter look of added blocks for every block from the row's on.
    void lightenAddedBlocksFrom(int row);

    // --- Cells -----------------------------------------------------------

    bool cellExists(int row, int column) const
    {
        return row >= 0 && column >= 0 && row < rowCount() && column < m_columns;
    }
    bool isCellEditable(int row, int column) const { return cellExists(row, column) && !isLockedCell(row, column); }
    /// Text of a cell; empty outside the table.
    QString cellText(int row, int column) const;
    /// Writes a cell's text. Grey cells and rows beyond the table take
    /// nothing; a point row takes a text in any column, and the table grows
    /// to show it.
    void setCellText(int row, int column, const QString &text);
    /// Right-aligns a name or paper cell until the attributes are given again
    /// (point cells always are).
    void setCellRightAligned(int row, int column);
    /// Whether a name or paper cell is right-aligned by setCellRightAligned.
    bool isCellRightAligned(int row, int column) const;
    /// Back to the alignment of its row (what a fresh cell has).
    void resetCellAlignment(int row, int column);

    /// The texts of a rectangle (cells outside the table are empty).
    CellTexts cellTexts(const CellRange &range) const;
    /// Writes saved texts back over their whole rectangle.
    void setCellTexts(const CellTexts &texts);

    /// While alive, the model's cell writes are announced once, when it goes,
    /// as one change of the rectangle they touched.
    class Batch
    {
    public:
        explicit Batch(SectionTableModel *model) : m_model(model) { ++m_model->m_batchDepth; }
        ~Batch() { m_model->endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        SectionTableModel *m_model;
    };

private:
    SectionBlock &blockOf(int row) { return m_blocks[size_t(row / BlockRows)]; }
    const SectionBlock &blockOf(int row) const { return m_blocks[size_t(row / BlockRows)]; }
    /// The point row of a table row, or null for the other rows.
    PointRow *pointRow(int row);
    const PointRow *pointRow(int row) const;
    /// Notes a changed cell: announced at once, or at the end of the batch.
    void touched(int top, int left, int bottom, int right);
    void endBatch();
    /// Columns for the longest point row; inserts or removes columns.
    void fitColumns();
    /// Takes the lighter look and the right alignment from every block
    /// without a word; true when any had them.
    bool giveUsualLook();
    void noteRowLength(int length);
    void announceAll();

    std::vector<SectionBlock> m_blocks;
    int m_columns = MinimumColumns;
    /// Length of the longest point row; -1 when it must be found again.
    int m_longest = 0;
    EditHandler m_editHandler;

    int m_batchDepth = 0;
    bool m_batchTouched = false;
    CellRange m_batchRange;
};

} // namespace vg
