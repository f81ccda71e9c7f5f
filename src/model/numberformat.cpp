// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vg {

QString shortestReal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");

    // Shortest round-trip digits in scientific form: d.ddde[+-]x
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    if (negative)
        sci.erase(0, 1);
    const auto epos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + epos + 1);
    std::string digits = sci.substr(0, epos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());

    std::string out;
    if (exponent < -4 || exponent >= 16) {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        char ebuf[16];
        std::snprintf(ebuf, sizeof ebuf, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ebuf;
    } else if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        const size_t intDigits = size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0') + ".0";
        } else {
            out = digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    }
    if (negative)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

static QString printfFixed(double value, int decimals, int width, bool upper)
{
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, upper ? "%*.*F" : "%*.*f", width, decimals, value);
    if (n < 0)
        return QString();
    if (n < int(sizeof buf))
        return QString::fromLatin1(buf, n);
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), upper ? "%*.*F" : "%*.*f", width, decimals, value);
    return QString::fromLatin1(big.c_str(), n);
}

QString formatFixed(double value, int decimals, int width)
{
    return printfFixed(value, decimals, width, false);
}

QString formatFixedUpper(double value, int decimals, int width)
{
    return printfFixed(value, decimals, width, true);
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
    const char *begin = buf;
    const char *end = buf + text.size();
    const char *start = (*begin == '+') ? begin + 1 : begin;
    if (start == end || *start == '+' || (*start == '-' && start != begin))
        return false;
    double v = 0.0;
    auto res = std::from_chars(start, end, v);
    if (res.ec != std::errc() || res.ptr != end)
        return false;
    *value = v;
    return true;
}

} // namespace vg
