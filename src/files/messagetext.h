// SPDX-License-Identifier: GPL-3.0-or-later
// Values from a file as they appear in the readers' one-line messages, and
// the one escaper of control characters that every one-line text uses.
#pragma once

#include <QString>

namespace vg {

/// Appends c to out, or, when c is a character a one-line text cannot show,
/// its escape: \n, \r and \t, and \u followed by four hex digits for the other
/// C0 and C1 control characters, DEL and the separators U+2028 and U+2029.
/// The escapes are valid in JSON strings as they stand.
void appendEscapedControl(QString *out, QChar c);

/// A value read from a file, in double quotes for a one-line message: line
/// breaks, tabs and other control characters escaped as appendEscapedControl
/// does, and a text longer than 40 characters is cut there and ends in "...".
QString quotedValue(const QString &text);

} // namespace vg
