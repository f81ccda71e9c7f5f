// SPDX-License-Identifier: GPL-3.0-or-later
// Text encoding of DXF strings: Windows code page 874 (Thai).
#pragma once

#include <QString>

#include <cstddef>
#include <string>

namespace vg {

/// The $DWGCODEPAGE value naming the code page every string is written in.
inline constexpr const char *DXF_CODEPAGE_NAME = "ANSI_874";

/// Encodes a string for a DXF group value in code page 874. Characters outside
/// the code page become "\U+XXXX" escapes, which CAD readers decode; control
/// characters (line breaks, tabs) become blanks so that a value can never break
/// the file's line structure.
std::string encodeDxfString(const QString &text);

/// At most this many bytes per UTF-16 unit of the text come out of the encoding.
constexpr std::size_t DxfEncodedMaxBytesPerUnit = 7;

/// encodeDxfString into out, which has room for DxfEncodedMaxBytesPerUnit
/// bytes per UTF-16 unit of text; returns the number of bytes written.
std::size_t encodeDxfStringInto(const QString &text, char *out);

} // namespace vg
