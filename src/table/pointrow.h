// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of one offset or elevation row of a section table: numbers kept
// as numbers, texts only where a cell shows something else.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace vg {

/// One row of point cells, from column 0 up to its last filled cell. A cell
/// that holds a number shown with three decimals (as a file or an import
/// writes it) is kept as that number only; a cell whose text is anything else
/// (typed as "12.5", a word a program put there) keeps its text beside the
/// number it reads as. So a row costs a double per cell and memory follows
/// the points, not the cells of the table.
class PointRow
{
public:
    /// Cells up to and including the last one that is not empty.
    int size() const { return int(m_values.size()); }
    bool isEmpty() const { return m_values.empty(); }

    /// The text the cell shows; empty beyond the row.
    QString text(int column) const;
    /// The cell's text is blank after trimming.
    bool isBlank(int column) const;
    /// The number the cell reads as (its text trimmed); false for an empty
    /// cell or one that reads as no number.
    bool number(int column, double *value) const
    {
        if (column < 0 || column >= size())
            return false;
        const double v = m_values[size_t(column)];
        if (v != v)
            return false;
        *value = v;
        return true;
    }

    /// Writes a cell's text; true when the row changed.
    bool setText(int column, const QString &text);
    /// Writes a value as a file's point: the cell shows formatFixed(value, 3).
    /// True when the row changed.
    bool setFixed(int column, double value);
    /// Empties the cells from column on, up to count of them (all with -1);
    /// true when any held something.
    bool clearFrom(int column, int count = -1);
    /// Empties every cell.
    void clear();

    /// The count cells from column on, as a row of their own (column 0 of it
    /// is the first of them).
    PointRow slice(int column, int count) const;
    /// Writes a slice's cells from column on, over count cells (those the
    /// slice does not reach are emptied); true when the row changed.
    bool putSlice(int column, int count, const PointRow &slice);

    bool operator==(const PointRow &o) const { return m_values.size() == o.m_values.size() && sameAs(o); }
    bool operator!=(const PointRow &o) const { return !(*this == o); }

private:
    bool sameAs(const PointRow &o) const;
    /// Drops empty cells at the end.
    void trim();
    void grow(int column);

    /// The number of each cell, NaN where it holds none.
    std::vector<double> m_values;
    /// Texts of the cells that show something other than their number's
    /// three-decimal text.
    QHash<int, QString> m_texts;
};

} // namespace vg
