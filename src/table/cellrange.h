// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of table cells, and the texts of one as the edit commands save them.
#pragma once

#include "table/pointrow.h"

#include <QStringList>
#include <QVector>

#include <algorithm>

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
    bool operator==(const CellRange &o) const
    {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
};

/// The texts of a rectangle of cells, as the edit commands save them: the
/// cells of an offset or elevation row as the row keeps them (numbers), those
/// of the other rows as texts. A row ends after its last filled cell: the
/// cells after it, up to the rectangle's width, are empty. So a wide
/// selection of few filled cells costs little, and a saved block of points
/// no more than the points.
struct CellTexts
{
    CellRange range;
    /// Per row: the texts of a name or paper row (from the left column).
    QVector<QStringList> rows;
    /// Per row: the cells of a point row, from the left column; empty for
    /// the other rows (or all missing when no point row holds anything).
    QVector<PointRow> points;

    /// A rectangle of empty cells: written, it empties them.
    static CellTexts emptyOf(const CellRange &range)
    {
        CellTexts out;
        out.range = range;
        return out;
    }

    /// The text at a place of the rectangle (from its top-left, 0-based).
    QString at(int row, int column) const
    {
        if (row >= 0 && row < points.size() && !points.at(row).isEmpty())
            return points.at(row).text(column);
        if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
            return QString();
        return rows.at(row).at(column);
    }
    /// How many cells of the row may hold something (the others are empty).
    int filledWidth(int row) const
    {
        const int fromPoints = row >= 0 && row < points.size() ? points.at(row).size() : 0;
        const int fromTexts = row >= 0 && row < rows.size() ? int(rows.at(row).size()) : 0;
        return std::max(fromPoints, fromTexts);
    }
    /// Every text is blank after trimming.
    bool isBlank() const;
};

} // namespace vg
