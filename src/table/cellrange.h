// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of table cells, and the texts of one as the edit commands save them.
#pragma once

#include <QStringList>
#include <QVector>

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

/// The texts of a rectangle of cells, one list per row. A row's list ends
/// after its last filled cell: the cells after it, up to the rectangle's
/// width, are empty. So a wide selection of few filled cells costs little.
struct CellTexts
{
    CellRange range;
    QVector<QStringList> rows;

    /// The text at a place of the rectangle (from its top-left, 0-based).
    QString at(int row, int column) const
    {
        if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
            return QString();
        return rows.at(row).at(column);
    }
    /// Every text is blank after trimming.
    bool isBlank() const;
};

} // namespace vg
