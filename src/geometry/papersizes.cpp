// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/papersizes.h"

#include <array>

namespace vg {

namespace {

// One constant table ties each sheet name to its index and size, and the public functions look up
// a row by name or by index and return part of it. Both lookups give a pointer into that table, or
// null when no row matches, which the callers turn into an empty optional.
struct PaperSizeEntry
{
    const char *name;
    int index;
    double width;
    double height;
};

// Width 0 marks the custom sheet, whose size only the paper size record knows.
constexpr std::array<PaperSizeEntry, 5> kPaperSizes{{
    {"A0", 1, 1165.0, 817.0},
    {"A1", 2, 817.0, 570.0},
    {"A2", 3, 570.0, 396.0},
    {"A3", 4, 396.0, 273.0},
    {"Custom", 5, 0.0, 0.0},
}};

// The comparison is exact and case-sensitive, so "a3" finds nothing.
const PaperSizeEntry *byName(const QString &name)
{
    for (const auto &e : kPaperSizes)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

const PaperSizeEntry *byIndex(int index)
{
    for (const auto &e : kPaperSizes)
        if (e.index == index)
            return &e;
    return nullptr;
}

} // namespace

QStringList paperSizeNames()
{
    QStringList names;
    for (const auto &e : kPaperSizes)
        names << QLatin1String(e.name);
    return names;
}

std::optional<QSizeF> mapNameToPaperSize(const QString &name)
{
    const PaperSizeEntry *e = byName(name);
    // "Custom" does have a row, so the width must be tested too; its index 5 can still be looked
    // up.
    if (!e || e->width == 0.0)
        return std::nullopt;
    return QSizeF(e->width, e->height);
}

std::optional<QString> mapPaperSizeIndexToName(int index)
{
    const PaperSizeEntry *e = byIndex(index);
    if (!e)
        return std::nullopt;
    return QString::fromLatin1(e->name);
}

std::optional<int> mapNameToPaperSizeIndex(const QString &name)
{
    const PaperSizeEntry *e = byName(name);
    if (!e)
        return std::nullopt;
    return e->index;
}

std::optional<QSizeF> mapPaperSizeIndexToPaperWidthHeight(int index)
{
    const PaperSizeEntry *e = byIndex(index);
    if (!e || e->width == 0.0)
        return std::nullopt;
    return QSizeF(e->width, e->height);
}

} // namespace vg
