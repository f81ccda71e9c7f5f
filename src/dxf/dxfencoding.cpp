// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxfencoding.h"

namespace vg {

/// Code page 874 byte of a character, or 0 when the code page lacks it.
static unsigned char cp874Byte(char16_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= 0x0E01 && c <= 0x0E3A) // Thai consonants, vowels and tone marks
        return static_cast<unsigned char>(c - 0x0E01 + 0xA1);
    if (c >= 0x0E3F && c <= 0x0E5B) // Baht sign, Thai digits and signs
        return static_cast<unsigned char>(c - 0x0E3F + 0xDF);
    switch (c) {
    case 0x00A0: return 0xA0;
    case 0x20AC: return 0x80;
    case 0x2026: return 0x85;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    default: return 0;
    }
}

std::size_t encodeDxfStringInto(const QString &text, char *out)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const int n = text.size();
    char *o = out;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= 0x20 && c < 0x7F) { // plain ASCII, by far the most common
            *o++ = static_cast<char>(c);
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            *o++ = ' ';
            continue;
        }
        if (const unsigned char b = cp874Byte(c)) {
            *o++ = static_cast<char>(b);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            // Outside the 16-bit range of the escape: one placeholder per character.
            if (c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
                ++i;
            *o++ = '?';
            continue;
        }
        *o++ = '\\';
        *o++ = 'U';
        *o++ = '+';
        *o++ = hex[(c >> 12) & 0xF];
        *o++ = hex[(c >> 8) & 0xF];
        *o++ = hex[(c >> 4) & 0xF];
        *o++ = hex[c & 0xF];
    }
    return std::size_t(o - out);
}

std::string encodeDxfString(const QString &text)
{
    std::string out(std::size_t(text.size()) * DxfEncodedMaxBytesPerUnit, '\0');
    out.resize(encodeDxfStringInto(text, out.data()));
    return out;
}

} // namespace vg
