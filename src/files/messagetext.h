// SPDX-License-Identifier: GPL-3.0-or-later
// Values from a file as they appear in the readers' one-line messages.
#pragma once

#include <QString>

namespace vg {

/// A value read from a file, in double quotes for a one-line message: line
/// breaks, tabs and other control characters show as \n, \r, \t or \u00XX, and
/// a text longer than 40 characters is cut there and ends in "...".
QString quotedValue(const QString &text);

} // namespace vg
