// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/pointrow.h"

#include "model/numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vg {

namespace {

// NaN marks a cell without a number, whether it is empty or holds a word; only an entry in m_texts
// tells the two apart.
const double NoNumber = std::numeric_limits<double>::quiet_NaN();

/// Up to here a value's three-decimal text reads back to a double whose own
/// three-decimal text is the same (a unit of the last decimal is still many
/// ulps): such a cell needs no text of its own.
constexpr double PlainLimit = 1e12;

// Compares the stored bits, because == would find NaN different from itself and report an
// untouched empty cell as changed. It also tells 0.0 from -0.0.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

QString PointRow::text(int column) const
{
    if (column < 0 || column >= size())
        return QString();
    // A kept text wins over the number, since it is there only when the cell shows something else.
    if (!m_texts.isEmpty()) {
        const auto it = m_texts.constFind(column);
        if (it != m_texts.constEnd())
            return *it;
    }
    const double v = m_values[size_t(column)];
    return std::isnan(v) ? QString() : formatFixed(v, 3);
}

bool PointRow::isBlank(int column) const
{
    if (column < 0 || column >= size())
        return true;
    if (!m_texts.isEmpty()) {
        const auto it = m_texts.constFind(column);
        if (it != m_texts.constEnd())
            return it->trimmed().isEmpty();
    }
    return std::isnan(m_values[size_t(column)]);
}

void PointRow::grow(int column)
{
    if (column >= size())
        m_values.resize(size_t(column) + 1, NoNumber);
}

// Keeps the size at the last filled cell plus one, which operator== relies on when it compares
// sizes first. A word in the last column has NaN as its number but stays, because m_texts holds
// it.
void PointRow::trim()
{
    while (!m_values.empty() && std::isnan(m_values.back())
           && (m_texts.isEmpty() || !m_texts.contains(int(m_values.size()) - 1)))
        m_values.pop_back();
    if (m_values.empty())
        m_values.shrink_to_fit();
}

bool PointRow::setText(int column, const QString &text)
{
    if (column < 0)
        return false;
    if (text.isEmpty())
        return clearFrom(column, 1);
    if (this->text(column) == text)
        return false;
    double v = 0.0;
    const bool isNumber = parseReal(text, &v) && std::isfinite(v);
    grow(column);
    // "12.500" reads as 12.5 and formats back to itself, so the number alone is kept; "12.5"
    // formats as "12.500" and so keeps its text beside the number.
    if (isNumber && std::abs(v) < PlainLimit && formatFixed(v, 3) == text) {
        m_values[size_t(column)] = v;
        m_texts.remove(column);
    } else {
        m_values[size_t(column)] = isNumber ? v : NoNumber;
        m_texts.insert(column, text);
    }
    return true;
}

bool PointRow::setFixed(int column, double value)
{
    if (column < 0)
        return false;
    const double shown = fixedValue(value, 3);
    // Values that the plain form cannot hold go through setText(), which keeps a text for them.
    if (!std::isfinite(shown) || std::abs(shown) >= PlainLimit)
        return setText(column, formatFixed(value, 3));
    grow(column);
    double &cell = m_values[size_t(column)];
    bool changed = !sameBits(cell, shown);
    // An old text would hide the new number. A cell typed as "12.5" that is given 12.5 counts as
    // changed although its bits are equal, because it now shows "12.500".
    if (!m_texts.isEmpty() && m_texts.remove(column) > 0)
        changed = true;
    cell = shown;
    return changed;
}

bool PointRow::clearFrom(int column, int count)
{
    if (column < 0 || column >= size() || count == 0)
        return false;
    const int end = count < 0 ? size() : std::min(size(), column + count);
    bool changed = false;
    for (int c = column; c < end; ++c) {
        double &cell = m_values[size_t(c)];
        if (!std::isnan(cell)) {
            cell = NoNumber;
            changed = true;
        }
        if (!m_texts.isEmpty() && m_texts.remove(c) > 0)
            changed = true;
    }
    // Clearing the tail shortens the row; clearing in the middle leaves the size alone.
    trim();
    return changed;
}

void PointRow::clear()
{
    m_values.clear();
    m_values.shrink_to_fit();
    m_texts.clear();
}

PointRow PointRow::slice(int column, int count) const
{
    PointRow out;
    const int end = std::min(size(), column + count);
    if (column < 0 || column >= end)
        return out;
    out.m_values.assign(m_values.begin() + column, m_values.begin() + end);
    // Keys shift with the slice: a text at column 5 lands at 2 in slice(3, 4).
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
        if (it.key() >= column && it.key() < end)
            out.m_texts.insert(it.key() - column, it.value());
    out.trim();
    return out;
}

bool PointRow::putSlice(int column, int count, const PointRow &slice)
{
    if (column < 0 || count <= 0)
        return false;
    bool changed = false;
    const int n = std::min(slice.size(), count);
    // Cells beyond the slice are emptied; the slice's own cells replace theirs.
    if (column + n < size())
        changed |= clearFrom(column + n, count - n);
    if (n == 0)
        return changed;
    // The clearing above may have trimmed the row below this length, so it grows again before
    // cells are written by index.
    grow(column + n - 1);
    for (int i = 0; i < n; ++i) {
        double &cell = m_values[size_t(column + i)];
        const double v = slice.m_values[size_t(i)];
        if (!sameBits(cell, v)) {
            cell = v;
            changed = true;
        }
    }
    // Texts follow in a second pass: a cell takes the slice's text or loses its own, which would
    // otherwise go on covering the new number.
    for (int i = 0; i < n; ++i) {
        const auto theirs = slice.m_texts.constFind(i);
        if (theirs != slice.m_texts.constEnd()) {
            auto mine = m_texts.find(column + i);
            if (mine == m_texts.end() || *mine != *theirs) {
                m_texts.insert(column + i, *theirs);
                changed = true;
            }
        } else if (!m_texts.isEmpty() && m_texts.remove(column + i) > 0) {
            changed = true;
        }
    }
    trim();
    return changed;
}

// Indexes both rows by this row's size, so they must be equally long; operator== checks that
// first.
bool PointRow::sameAs(const PointRow &o) const
{
    for (size_t i = 0; i < m_values.size(); ++i)
        if (!sameBits(m_values[i], o.m_values[i]))
            return false;
    return m_texts == o.m_texts;
}

} // namespace vg
