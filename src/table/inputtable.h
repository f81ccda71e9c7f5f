// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet-like section table: six rows per section, points running
// left to right, and the undoable edit commands of its menus.
#pragma once

#include "model/datatype.h"

#include <QPointF>
#include <QTableWidget>
#include <QVector>

class QLineEdit;
class QUndoStack;

namespace vg {

/// A rectangle of cells, inclusive on all sides.
struct CellRange
{
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;

    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    bool isValid() const { return top >= 0 && left >= 0 && bottom >= top && right >= left; }
};

/// The blue gradient header and corner button of the section tables, for
/// every table that should look like them.
void applyInputTableHeaderStyle(QTableWidget *table);

/// Section input table. Section k occupies rows 6k to 6k + 5: name, paper x,
/// paper y, offsets, elevations and a grey separator row.
class InputTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int BlockRows = 6;
    static constexpr int NumColumns = 1000;
    static constexpr int DefaultSections = 6;

    /// Editing rows of a block.
    enum BlockRow { NameRow = 0, PaperXRow = 1, PaperYRow = 2, OffsetRow = 3, ElevationRow = 4, SeparatorRow = 5 };

    /// A table of six sections whose commands go on the given undo stack.
    InputTableWidget(QUndoStack *undoStack, double ratio, QWidget *parent = nullptr);

    /// Labels, sizes, fresh items with their attributes, fonts, header style;
    /// takes focus and makes cell (0, 0) current.
    void formatRowsAndColumns(double ratio);

    /// Writes the sections into their blocks (missing blocks are skipped).
    void setAllSections(const SectionList &sections);
    /// Rebuilds n sections from the cells.
    SectionList getAllSections(int n) const;

    /// Writes the paper places of a layout grid (origins[column][row], mm) as
    /// centimetres into the sections, column by column.
    void updatePaperPos(int rows, int columns, const QVector<QVector<QPointF>> &origins);

    /// Pushes "Add section": the count field goes up by n and n blocks are added.
    void addRows(QLineEdit *countField, int n);
    /// Pushes "Remove section": the count field goes down by n and the last n blocks go.
    void removeRows(QLineEdit *countField, int n);

    void resetAttributesAllCells();
    /// Writes the text of the cell being edited into the cell and closes its
    /// editor, as Return does; nothing happens while no cell is edited.
    void commitOpenEditor();
    int numRows() const { return rowCount(); }
    int numSections() const { return rowCount() / BlockRows; }
    double ratio() const { return m_ratio; }
    QUndoStack *undoStack() const { return m_undoStack; }

    // --- Helpers shared with the edit commands -------------------------------

    /// The first selected range, or an invalid range with no selection.
    CellRange firstSelectedRange() const;
    /// Text of a cell; empty where there is no cell or no item.
    QString cellText(int row, int column) const;
    /// Writes a cell's text, creating the item with its attributes where it is
    /// missing; cells outside the table are skipped.
    void setCellText(int row, int column, const QString &text);
    /// Texts of a block of cells, one list per row (empty where there is no cell).
    QVector<QStringList> cellTexts(const CellRange &range) const;
    /// Writes a block of texts, row by row, from the cell (top, left) on;
    /// cells outside the table are skipped.
    void setCellTexts(int top, int left, const QVector<QStringList> &texts);
    /// The clipboard form of a block: fields separated by tabs, every row
    /// (the last included) ended by a line feed.
    static QString clipboardText(const QVector<QStringList> &texts);
    /// Right-aligns (vertically centred) an existing cell.
    void setCellRightAligned(int row, int column);
    bool cellExists(int row, int column) const;
    bool isCellEditable(int row, int column) const;
    /// Puts fresh items into every cell from the row down and applies the attributes.
    void freshItemsFrom(int row);
    /// freshItemsFrom with the lighter look of freshly added blocks
    /// (lightenAddedBlocksFrom) at once.
    void freshAddedBlocksFrom(int row);
    /// Applies the cell attributes to every cell from the row down.
    void applyAttributesFrom(int row);
    /// "Section # " labels for every row.
    void relabelVerticalHeader();
    /// Separator rows 10 x ratio high, all others 30 x ratio, from the row down.
    void setRowHeightsFrom(int row);
    /// The lighter backgrounds of freshly added blocks, from the row down.
    void lightenAddedBlocksFrom(int row);
    /// Selects a block of cells (clipped to the table) and makes its corner current.
    void selectCells(const CellRange &range);

    /// True when a text is a finite number as cells take it.
    static bool readsAsNumber(const QString &text, double *value = nullptr);
    /// The sections (from 0) whose offset or elevation row holds something
    /// after the point list has ended: a point list ends at the first column
    /// without two numbers, so what stands beyond it is not part of the section.
    QVector<int> sectionsWithCellsBeyondTheirPoints() const;

public Q_SLOTS:
    void copySelection();
    void cutSelection();
    void pasteSelection();
    void insertCellsShiftRight();
    void deleteCellsShiftLeft();
    void clearSelectedContents();

Q_SIGNALS:
    /// 1 after every cut, paste, insert, delete and clear-contents command.
    void needsaveevent(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    /// Gives an item the attributes of its cell; true when any changed.
    bool applyCellAttributes(QTableWidgetItem *item, int row, int column) const;
    /// A fresh item for a cell, with the lighter look of added blocks or not.
    QTableWidgetItem *newCellItem(int row, int column, bool addedLook) const;
    void fillFreshItems(int row, bool addedLook);
    /// applyAttributesFrom without notifications; true when any cell changed.
    bool applyAttributesQuietly(int first);
    /// One change notification for every cell from the row down.
    void announceChangedFrom(int first);
    void emptyCurrentCell();

    QUndoStack *m_undoStack;
    double m_ratio;
};

} // namespace vg
