// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts of the whole application: one place for each format.
#pragma once

#include <QString>
#include <QStringView>

namespace vg {

/// Shortest decimal text that reads back to the same double, always with a
/// fractional part or an exponent: 100.0, 0.5, 550.0, 1e-05, 1e+16, -0.0.
/// Exponent form is used for decimal exponents below -4 or from 16 up.
QString shortestReal(double value);

/// The most characters shortestReal gives.
constexpr int ShortestRealMaxChars = 32;

/// The text of shortestReal, written as ASCII to out (room for
/// ShortestRealMaxChars); returns the end of what it wrote.
char *writeShortestReal(double value, char *out);

/// A number as a message shows it: whole numbers without a fraction (0, 2,
/// -10000), every other value as shortestReal writes it (3.5, 1e-05, inf).
QString messageReal(double value);

/// Fixed-point text with the given decimals, right-aligned to a minimum width:
/// formatFixed(v, 3) is "{:.3f}", formatFixed(v, 3, 7) is "{:7.3f}".
/// Rounds the exact binary value half to even, like printf.
QString formatFixed(double value, int decimals, int width = 0);

/// The number formatFixed(value, decimals) reads back as, without making the
/// text: the value rounded to the decimals as printf rounds, then the double
/// nearest to that decimal (what parseReal makes of the text; NaN where it
/// reads no number).
double fixedValue(double value, int decimals);

/// "{:.2F}": as formatFixed, but infinities and NaN in upper case.
QString formatFixedUpper(double value, int decimals, int width = 0);

/// Parses a decimal number text (surrounding blanks allowed, nothing else).
/// Returns false when the text is not a number.
bool parseReal(const QString &text, double *value);

/// As above, on a view of the text; makes no allocation for short numbers.
bool parseReal(QStringView text, double *value);

/// As above, on text of ASCII characters only (bytes from 0x80 up are no part
/// of a number here; their text must be read as a QString to be trimmed of
/// blanks beyond ASCII).
bool parseAsciiReal(const char *begin, const char *end, double *value);

} // namespace vg
