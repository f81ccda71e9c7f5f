// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet-like section table: a view of a section table model, six
// rows per section, points running left to right, with the keys, menu and
// undoable edit commands of the table.
#pragma once

#include "model/datatype.h"
#include "table/cellrange.h"
#include "table/sectiontablemodel.h"

#include <QPointF>
#include <QTableView>
#include <QVector>

class QLineEdit;
class QUndoCommand;
class QUndoStack;

namespace vg {

/// The blue gradient header and corner button of the section tables, for
/// every table that should look like them.
void applyInputTableHeaderStyle(QTableView *table);

/// Section input table. Section k occupies rows 6k to 6k + 5: name, paper x,
/// paper y, offsets, elevations and a grey separator row. The cells live in
/// the table's SectionTableModel; every change the user makes is a command
/// on the undo stack.
class InputTableWidget : public QTableView
{
    Q_OBJECT
public:
    static constexpr int BlockRows = SectionTableModel::BlockRows;
    /// The columns a table has at least.
    static constexpr int NumColumns = SectionTableModel::MinimumColumns;
    static constexpr int DefaultSections = 6;

    /// Editing rows of a block.
    enum BlockRow {
        NameRow = SectionTableModel::NameRow,
        PaperXRow = SectionTableModel::PaperXRow,
        PaperYRow = SectionTableModel::PaperYRow,
        OffsetRow = SectionTableModel::OffsetRow,
        ElevationRow = SectionTableModel::ElevationRow,
        SeparatorRow = SectionTableModel::SeparatorRow
    };

    /// A table of six sections whose commands go on the given undo stack.
    InputTableWidget(QUndoStack *undoStack, double ratio, QWidget *parent = nullptr);

    SectionTableModel *sectionModel() const { return m_model; }

    /// Empties every cell, gives them the usual look, sets the sizes (from
    /// the ratio, and never smaller than the font needs), fonts and header
    /// style; takes focus and makes cell (0, 0) current.
    void formatRowsAndColumns(double ratio);

    /// Writes the sections into their blocks (missing blocks are skipped).
    void setAllSections(const SectionList &sections);
    /// Rebuilds n sections from the cells.
    SectionList getAllSections(int n) const;

    /// Writes the paper places of a layout grid (origins[column][row], mm) as
    /// centimetres into the sections, column by column, as one undo step
    /// ("Copy coordinates") on the undo stack; none when no place changes.
    void updatePaperPos(int rows, int columns, const QVector<QVector<QPointF>> &origins);
    /// The same step made a child of parent, not run yet (the parent runs it);
    /// null when no place would change.
    QUndoCommand *paperPositionsCommand(int rows, int columns, const QVector<QVector<QPointF>> &origins,
                                        QUndoCommand *parent);

    /// Pushes "Add section": the count field goes up by n and n blocks are added.
    void addRows(QLineEdit *countField, int n);
    /// Pushes "Remove section": the count field goes down by n and the last n blocks go.
    void removeRows(QLineEdit *countField, int n);
    /// Makes the table rows / 6 blocks long without an undo step (empty
    /// blocks are added, or the last ones go).
    void setRowCount(int rows);

    /// Gives every cell the usual look again.
    void resetAttributesAllCells();
    /// Empties every cell.
    void clearCells();
    /// Writes the text of the cell being edited into the cell and closes its
    /// editor, as Return does; nothing happens while no cell is edited.
    void commitOpenEditor();

    int rowCount() const { return m_model->rowCount(); }
    int columnCount() const { return m_model->columnCount(); }
    int numRows() const { return rowCount(); }
    int numSections() const { return m_model->sectionCount(); }
    double ratio() const { return m_ratio; }
    QUndoStack *undoStack() const { return m_undoStack; }
    /// The heights of the rows and separators and the widths of column 0 and
    /// the others, as the ratio and the font give them.
    int normalRowHeight() const { return m_rowHeight; }
    int separatorRowHeight() const { return m_separatorHeight; }
    int nameColumnWidth() const { return m_nameWidth; }
    int pointColumnWidth() const { return m_pointWidth; }

    // --- Cells and selection -------------------------------------------------

    /// The first selected range, or an invalid range with no selection.
    CellRange firstSelectedRange() const;
    /// Text of a cell; empty where there is no cell.
    QString cellText(int row, int column) const { return m_model->cellText(row, column); }
    /// Writes a cell's text as the program does, without an undo step.
    void setCellText(int row, int column, const QString &text) { m_model->setCellText(row, column, text); }
    bool cellExists(int row, int column) const { return m_model->cellExists(row, column); }
    bool isCellEditable(int row, int column) const { return m_model->isCellEditable(row, column); }
    /// The label of a row in the vertical header.
    QString rowLabel(int row) const { return SectionTableModel::rowLabel(row); }
    /// Selects a block of cells (clipped to the table) and makes its corner current.
    void selectCells(const CellRange &range);
    /// Makes a cell current and selects it alone.
    void setCurrentCell(int row, int column);
    int currentRow() const;
    int currentColumn() const;

    /// True when a text is a finite number as cells take it.
    static bool readsAsNumber(const QString &text, double *value = nullptr);
    /// The sections (from 0) whose offset or elevation row holds something
    /// after the point list has ended: a point list ends at the first column
    /// without two numbers, so what stands beyond it is not part of the section.
    QVector<int> sectionsWithCellsBeyondTheirPoints() const
    {
        return m_model->sectionsWithCellsBeyondTheirPoints();
    }

public Q_SLOTS:
    void copySelection();
    void cutSelection();
    /// Paste at the first selected range's top-left cell, after the
    /// questions the paste asks.
    void pasteSelection();
    void insertCellsShiftRight();
    void deleteCellsShiftLeft();
    void clearSelectedContents();

Q_SIGNALS:
    /// 1 after every cut, paste, insert, delete and clear-contents command.
    void needsaveevent(int value);
    /// Any cell's text or look changed, or blocks came or went: by the user,
    /// a command or the program.
    void cellsChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    /// Pushes a command, or runs and drops it without an undo stack.
    void run(QUndoCommand *command);
    /// The paste command for the clipboard's lines at a range, after the
    /// questions; a refused or declined paste gives one that changes nothing.
    QUndoCommand *makePaste(const CellRange &range, const QVector<QStringList> &lines, bool fromTable,
                            CellRange *target);
    QUndoCommand *makePointsPaste(const CellRange &range, const QVector<QStringList> &lines, CellRange *target);
    /// Heights and widths from the ratio and the font.
    void computeSizes();
    void applySizes();
    void setSeparatorHeights(int firstRow, int lastRow);
    void emptyCurrentCell();

    SectionTableModel *m_model;
    QUndoStack *m_undoStack;
    double m_ratio;
    int m_rowHeight = 30;
    int m_separatorHeight = 10;
    int m_nameWidth = 200;
    int m_pointWidth = 75;
};

} // namespace vg
