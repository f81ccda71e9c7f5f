// SPDX-License-Identifier: GPL-3.0-or-later
// The named drawing sheets: landscape drawable areas in millimetres.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace vg {

/// The five sheet names in index order 1..5.
QStringList paperSizeNames();

/// (width, height) of "A0" to "A3"; nothing for any other name, "Custom" included.
std::optional<QSizeF> mapNameToPaperSize(const QString &name);
/// Name of the sheet index 1 to 5.
std::optional<QString> mapPaperSizeIndexToName(int index);
/// Index 1 to 5 of one of the five names.
std::optional<int> mapNameToPaperSizeIndex(const QString &name);
/// (width, height) of the fixed sheets 1 to 4.
std::optional<QSizeF> mapPaperSizeIndexToPaperWidthHeight(int index);

} // namespace vg
