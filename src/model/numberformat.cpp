// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace vg {

namespace {

/// The digits of n (below 10^15), written before end; returns their start.
char *digitsBefore(std::uint64_t n, char *end)
{
    do {
        *--end = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}

/// The shortest text of the values survey files hold: at most 15 significant
/// digits, from 0.0001 to below 10^15, where the general writer gives fixed
/// notation. The shortest text that reads back to the value has the fewest
/// decimals d of any that do; for those magnitudes and digits the integers
/// n = value * 10^d are exact, at most one of them reads back to the value
/// (10^-d is several units in the last place wide) and the product, rounded,
/// lands on it. Whether n / 10^d reads back is decided exactly: both are
/// exact doubles, so their quotient is the correctly rounded value of the
/// text, as a reader makes it. Null for every other value.
char *plainShortest(double value, char *out)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    constexpr double Limit = 1e15;
    const double a = std::fabs(value);
    if (a == 0.0) {
        if (std::signbit(value))
            *out++ = '-';
        std::memcpy(out, "0.0", 3);
        return out + 3;
    }
    if (!(a >= 1e-4 && a < Limit))
        return nullptr;
    for (int d = 0; d < int(sizeof Powers / sizeof Powers[0]); ++d) {
        const double scaled = a * Powers[d];
        if (scaled >= Limit)
            return nullptr;
        // Exact: scaled + 0.5 is below 2^50, and truncation rounds it down.
        const std::uint64_t n = std::uint64_t(scaled + 0.5);
        const double whole = double(n);
        // A number that reads back lies within 2^-52 * scaled of scaled (half
        // a unit in the last place of the value, scaled, and half one of the
        // product, each at most 2^-53 * scaled; twice that is allowed here),
        // so well within a quarter of a unit: it is the rounded product. The
        // others need no division.
        if (std::fabs(scaled - whole) > scaled * 0x1p-51 || whole / Powers[d] != a)
            continue;
        if (value < 0)
            *out++ = '-';
        char digits[24];
        char *end = digits + sizeof digits;
        char *first = digitsBefore(n, end);
        const int count = int(end - first);
        if (d == 0) {
            out = std::copy(first, end, out);
            *out++ = '.';
            *out++ = '0';
        } else if (count > d) {
            out = std::copy(first, end - d, out);
            *out++ = '.';
            out = std::copy(end - d, end, out);
        } else {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, d - count, '0');
            out = std::copy(first, end, out);
        }
        return out;
    }
    return nullptr;
}

} // namespace

char *writeShortestReal(double value, char *out)
{
    if (char *end = plainShortest(value, out))
        return end;
    auto put = [&out](const char *text) {
        while (*text)
            *out++ = *text++;
        return out;
    };
    if (std::isnan(value))
        return put("nan");
    if (std::isinf(value))
        return put(value < 0 ? "-inf" : "inf");

    // Shortest round-trip digits in scientific form: d.ddde[+-]x
    char sci[48];
    const char *end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char *p = sci;
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    const char *e = std::find(p, end, 'e');
    char digits[32];
    int count = 0;
    for (const char *q = p; q < e; ++q)
        if (*q != '.')
            digits[count++] = *q;
    int exponent = 0;
    for (const char *q = e + 2; q < end; ++q)
        exponent = exponent * 10 + (*q - '0');
    if (e[1] == '-')
        exponent = -exponent;

    if (exponent < -4 || exponent >= 16) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude >= 100)
            *out++ = char('0' + magnitude / 100);
        *out++ = char('0' + magnitude / 10 % 10);
        *out++ = char('0' + magnitude % 10);
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits, digits + count, out);
    } else {
        const int intDigits = exponent + 1;
        if (count <= intDigits) {
            out = std::copy(digits, digits + count, out);
            out = std::fill_n(out, intDigits - count, '0');
            *out++ = '.';
            *out++ = '0';
        } else {
            out = std::copy(digits, digits + intDigits, out);
            *out++ = '.';
            out = std::copy(digits + intDigits, digits + count, out);
        }
    }
    return out;
}

QString shortestReal(double value)
{
    char text[ShortestRealMaxChars];
    return QString::fromLatin1(text, int(writeShortestReal(value, text) - text));
}

/// A finite value to few decimals as an integer count of units of the last
/// decimal, rounded as printf rounds: the value is m * 2^e exactly, so value *
/// 10^decimals is m * 5^decimals * 2^(e + decimals), an integer shifted by a
/// power of two, and the shift rounds it half to even without any error.
/// Gives the count and whether the sign bit is set; false when the count
/// would reach 2^63.
static bool fixedUnits(double value, int decimals, std::uint64_t *units, bool *negative)
{
    static constexpr std::uint64_t Pow5[] = {1, 5, 25, 125, 625};
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    *negative = bits >> 63;
    const int biased = int((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int e = -1074; // subnormal
    if (biased != 0) {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    // m < 2^53 and 5^4 < 2^11: the product stays below 2^64.
    const std::uint64_t n = m * Pow5[decimals];
    const int shift = -(e + decimals);
    std::uint64_t q = 0;
    if (shift <= 0) {
        if (n != 0 && (-shift >= 64 || (n >> (63 + shift)) != 0))
            return false; // 2^63 or more: left to the general writer
        q = n << -shift;
    } else if (shift < 64) {
        q = n >> shift;
        const std::uint64_t rest = n & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1)))
            ++q;
    } // else below 2^-64 of a unit of the last decimal: rounds to 0
    *units = q;
    return true;
}

/// The digits of a finite value to few decimals, rounded as printf rounds
/// (fixedUnits). Writes the text ("-" for a set sign bit, as printf does for
/// -0.0 and for what rounds to zero from below) and returns its end, or null
/// when the value is too large for 64 bits.
static char *smallFixed(double value, int decimals, char *out)
{
    static constexpr std::uint64_t Pow10[] = {1, 10, 100, 1000, 10000};
    std::uint64_t q = 0;
    bool negative = false;
    if (!fixedUnits(value, decimals, &q, &negative))
        return nullptr;

    char digits[24];
    char *d = digits + sizeof digits;
    const std::uint64_t unit = Pow10[decimals];
    std::uint64_t whole = q / unit;
    std::uint64_t fraction = q % unit;
    for (int i = 0; i < decimals; ++i) {
        *--d = char('0' + fraction % 10);
        fraction /= 10;
    }
    if (decimals > 0)
        *--d = '.';
    do {
        *--d = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative)
        *--d = '-';
    const size_t length = size_t(digits + sizeof digits - d);
    std::memcpy(out, d, length);
    return out + length;
}

double fixedValue(double value, int decimals)
{
    static constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    std::uint64_t q = 0;
    bool negative = false;
    // Below 2^53 units the count is exact as a double, and one division by
    // an exact power of ten rounds to the double nearest to the text's
    // number, as the reader does.
    if (decimals >= 0 && decimals <= 4 && std::isfinite(value) && fixedUnits(value, decimals, &q, &negative)
        && q <= (std::uint64_t(1) << 53)) {
        const double v = double(q) / Pow10[decimals];
        return negative ? -v : v;
    }
    double v = std::numeric_limits<double>::quiet_NaN();
    parseReal(formatFixed(value, decimals), &v);
    return v;
}

/// printf's "%*.*f" ("%*.*F" when upper) in the C locale. smallFixed() and
/// std::to_chars with a precision write exactly printf's digits (the exact
/// binary value rounded half to even, "inf", "-inf", "nan", "-nan"), without
/// the format parsing and the locale look-ups of snprintf; the padding is
/// printf's too: a negative width pads on the right, a negative precision is
/// taken as 6.
static QString fixedText(double value, int decimals, int width, bool upper)
{
    if (decimals < 0)
        decimals = 6;
    const bool padRight = width < 0;
    const size_t minWidth = size_t(std::abs(static_cast<long long>(width)));
    // Up to 309 integer digits, a sign and a point before the decimals.
    char small[400];
    std::string large;
    char *begin = small;
    std::to_chars_result res{nullptr, std::errc()};
    if (decimals <= 4 && std::isfinite(value))
        res.ptr = smallFixed(value, decimals, small);
    if (!res.ptr)
        res = std::to_chars(begin, small + sizeof small, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) {
        large.resize(size_t(decimals) + 320);
        begin = large.data();
        res = std::to_chars(begin, begin + large.size(), value, std::chars_format::fixed, decimals);
        if (res.ec != std::errc())
            return QString();
    }
    const size_t n = size_t(res.ptr - begin);
    if (upper && !std::isfinite(value))
        for (char *c = begin; c != res.ptr; ++c)
            if (*c >= 'a' && *c <= 'z')
                *c = char(*c - 'a' + 'A');
    if (n >= minWidth)
        return QString::fromLatin1(begin, qsizetype(n));
    const qsizetype pad = qsizetype(minWidth - n);
    QString text(qsizetype(minWidth), QLatin1Char(' '));
    QChar *out = text.data() + (padRight ? 0 : pad);
    for (size_t i = 0; i < n; ++i)
        out[i] = QLatin1Char(begin[i]);
    return text;
}

QString formatFixed(double value, int decimals, int width)
{
    return fixedText(value, decimals, width, false);
}

QString formatFixedUpper(double value, int decimals, int width)
{
    return fixedText(value, decimals, width, true);
}

bool parseReal(const QString &text, double *value)
{
    return parseReal(QStringView(text), value);
}

bool parseReal(QStringView text, double *value)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    char small[64];
    std::string large;
    char *buf = small;
    if (text.size() > qsizetype(sizeof small)) {
        large.resize(size_t(text.size()));
        buf = large.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        buf[i] = c < 0x80 ? char(c) : '?';
    }
    return parseAsciiReal(buf, buf + text.size(), value);
}

/// The plain decimals ("-12.345", "7", ".5") of section files read without
/// the general reader, with the same result: when the digits make an integer
/// of at most 2^53 and the decimals a power of ten of at most 10^22, both are
/// exact as doubles and their quotient, rounded once, is the double nearest
/// to the text. Anything else (an exponent, more digits, "inf") is refused.
static bool plainDecimal(const char *p, const char *end, double *value)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t Exact = std::uint64_t(1) << 53;
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    for (; p != end && unsigned(*p - '0') <= 9; ++p, ++digits)
        mantissa = mantissa * 10 + unsigned(*p - '0');
    if (p != end && *p == '.') {
        ++p;
        // Trailing zeros change neither the number nor the quotient.
        while (end != p && end[-1] == '0')
            --end, ++digits;
        for (; p != end && unsigned(*p - '0') <= 9; ++p, ++digits, ++decimals)
            mantissa = mantissa * 10 + unsigned(*p - '0');
    }
    // Nineteen digits cannot wrap the 64 bits.
    if (p != end || digits == 0 || digits > 19 || mantissa > Exact || decimals > 22)
        return false;
    double v = double(mantissa);
    if (decimals > 0)
        v /= Powers[decimals];
    *value = negative ? -v : v;
    return true;
}

bool parseAsciiReal(const char *begin, const char *end, double *value)
{
    // The blanks QString::trimmed() takes away, as far as they are ASCII.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (begin != end && blank(*begin))
        ++begin;
    while (begin != end && blank(end[-1]))
        --end;
    if (begin == end)
        return false;
    const char *start = (*begin == '+') ? begin + 1 : begin;
    if (start == end || *start == '+' || (*start == '-' && start != begin))
        return false;
    if (plainDecimal(begin, end, value))
        return true;
    double v = 0.0;
    auto res = std::from_chars(start, end, v);
    if (res.ec != std::errc() || res.ptr != end)
        return false;
    *value = v;
    return true;
}

QString messageReal(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return formatFixed(value == 0.0 ? 0.0 : value, 0);
    return shortestReal(value);
}

} // namespace vg
