// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberformat.h"

#include <QtTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace vg;

namespace {

/// What the C library's printf makes of the value: the definition the
/// fixed-point texts follow, byte for byte.
QString printfText(double value, int decimals, int width, bool upper)
{
    const char *format = upper ? "%*.*F" : "%*.*f";
    // The first call has no buffer and size 0, so it just returns the length the text needs. A
    // fixed buffer would not do: the largest double with 300 decimals is over 600 characters long.
    // Width and decimals go in through the two stars of the format, so a negative width
    // left-aligns and a negative precision counts as left out, as printf defines it.
    const int n = std::snprintf(nullptr, 0, format, width, decimals, value);
    // One place more than the length, because snprintf also writes the closing NUL. The conversion
    // below takes n characters and so leaves it out.
    std::string text(size_t(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, width, decimals, value);
    return QString::fromLatin1(text.c_str(), n);
}

double fromBits(quint64 bits)
{
    // Copying the bytes is the defined way to look at an integer's bits as a double; a pointer
    // cast would break the aliasing rules.
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

/// The shortest text as the program wrote it before it had a short way for
/// survey values: the general writer's shortest digits, laid out in fixed
/// notation for decimal exponents from -4 to 15 and in exponent form beyond.
std::string generalShortest(double value)
{
    // Both special cases return early, since the digit work below expects a mantissa and an 'e'.
    // The sign of a NaN is dropped here, while infinity keeps its sign.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char sci[48];
    // Shortest scientific form gives the fewest digits that still read back as the same double,
    // such as 5.5e+02 for 550. to_chars writes no terminator, so one byte is held back for the NUL
    // that atoi needs further down.
    char *end = std::to_chars(sci, sci + sizeof sci - 1, value, std::chars_format::scientific).ptr;
    *end = '\0';
    const char *p = sci;
    std::string out;
    // Taking the sign off first leaves p at the first digit. Negative zero passes through here
    // too: "-0e+00" becomes '-' and the digit 0, and ends as "-0.0".
    if (*p == '-') {
        out += '-';
        ++p;
    }
    const char *e = std::find(p, static_cast<const char *>(end), 'e');
    // The digits without their point, first digit first; the exponent alone now says where the
    // point belongs. For 12.345 this gives "12345" with exponent 1.
    std::string digits;
    for (const char *q = p; q < e; ++q)
        if (*q != '.')
            digits += *q;
    int exponent = std::atoi(e + 1);
    const int count = int(digits.size());
    // The two limits where the notation changes. 0.0001 has exponent -4 and stays fixed, 0.00001
    // has -5 and becomes "1e-05"; 1e15 stays fixed and 1e16 becomes "1e+16".
    if (exponent < -4 || exponent >= 16) {
        out += digits[0];
        if (count > 1)
            out += '.' + digits.substr(1);
        char tail[16];
        // At least two exponent digits are written, so 1.5e-07 keeps its zero, while an exponent
        // of 300 takes three. The sign is written separately, hence the absolute value.
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += tail;
    } else if (exponent < 0) {
        // An exponent of -4 puts three zeros after the point: 0.00015 has the digits "15" and
        // becomes "0." + "000" + "15".
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // A whole number: zeros fill the places up to the point and ".0" marks it as a real. 550
        // has the digits "55" and exponent 2, so 2 + 1 - 2 = 1 zero is added, giving "550.0".
        out += digits + std::string(size_t(exponent + 1 - count), '0') + ".0";
    } else {
        // The point falls inside the digits, after exponent + 1 of them: "12345" with exponent 1
        // splits into "12" and "345".
        out += digits.substr(0, size_t(exponent + 1)) + '.' + digits.substr(size_t(exponent + 1));
    }
    return out;
}

/// Random values of one kind for the fixed-point tests: 0 any bit pattern
/// (NaNs and infinities among them), 1 metres, 2 half a unit of the last
/// decimal give or take an ulp or two, 3 exactly half a unit beyond a
/// multiple of it, 4 53 random bits times a power of two (fractions to
/// beyond 64-bit integers), 5 units of the last decimal near 2^53.
double randomValue(std::mt19937_64 &random, int kind, int decimals)
{
    std::uniform_real_distribution<double> metres(-20000.0, 20000.0);
    std::uniform_int_distribution<qint64> units(-20000000, 20000000);
    std::uniform_int_distribution<int> ulps(-2, 2), exponents(-120, 18), around(-3, 3);
    // Moves a value by -2 to 2 representable doubles. The counter runs towards zero from either
    // side, one nextafter step for a count, so a draw of 0 leaves the value as it is.
    auto nudge = [&](double value) {
        for (int u = ulps(random); u != 0; u += u < 0 ? 1 : -1)
            value = std::nextafter(value, u < 0 ? -HUGE_VAL : HUGE_VAL);
        return value;
    };
    switch (kind) {
    case 0:
        return fromBits(random());
    case 1:
        return metres(random);
    case 2:
        // The product is rounded, so it lands at or next to the tie and the nudge spreads it to
        // both sides. With 3 decimals and unit 12345 the target is 12.3455, halfway between 12.345
        // and 12.346.
        return nudge((double(units(random)) + 0.5) * std::pow(10.0, -decimals));
    case 3:
        // An odd number over 2^(decimals + 1) has exactly decimals + 1 decimals, the last of them
        // a 5, so it is a true tie with no rounding on the way. With 2 decimals and unit 1 this is
        // 3 / 8 = 0.375. A nudge here would destroy the tie.
        return std::ldexp(double(2 * units(random) + 1), -(decimals + 1));
    case 4:
        // The shift leaves 53 bits, as many as a double's mantissa holds, so the conversion is
        // exact and ldexp just moves the exponent. Values of this kind are not negative.
        return std::ldexp(double(random() >> 11), exponents(random));
    default:
        // From 2^53 on, neighbouring doubles are 2 apart, so a count of units can no longer tell
        // odd from even. Dividing by the power of ten brings that count back to a value with the
        // wanted decimals: for 3 decimals it is about 9007199254740.992.
        return nudge((std::ldexp(1.0, 53) + around(random)) / std::pow(10.0, decimals));
    }
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test from the slot of the same name ending
// in _data. The tests check the writers and readers in two ways: against texts spelled out in
// rows, and against an independent reference (printf, to_chars or from_chars) on many random
// values.
class TestNumberFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shortest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("station") << 550.0 << "550.0";
        QTest::newRow("ten thousand") << 10000.0 << "10000.0";
        QTest::newRow("fraction") << 5.5 << "5.5";
        QTest::newRow("tenth") << 0.1 << "0.1";
        // The sum is not the double nearest to 0.3, so the short text 0.3 would read back as
        // another value and seventeen digits are needed.
        QTest::newRow("sum not exact") << 0.1 + 0.2 << "0.30000000000000004";
        // This row and the next stand on either side of the lower change of notation; the 1e15 and
        // 1e16 rows do the same for the upper one.
        QTest::newRow("small fixed") << 0.0001 << "0.0001";
        QTest::newRow("small exponent") << 0.00001 << "1e-05";
        QTest::newRow("small mantissa") << 1.5e-07 << "1.5e-07";
        QTest::newRow("large fixed") << 1e15 << "1000000000000000.0";
        QTest::newRow("large exponent") << 1e16 << "1e+16";
        QTest::newRow("negative") << -12.345 << "-12.345";
        QTest::newRow("centimetres") << 12.35 << "12.35";
    }

    void shortest()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // This text comparison is the exact one. QCOMPARE allows doubles a small relative
        // difference and takes -0.0 for 0.0, so the read-back below is the looser check.
        QCOMPARE(shortestReal(value), text);
        double back = 0;
        QVERIFY(parseReal(text, &back));
        QCOMPARE(back, value);
    }

    // The short way for survey values must give the general writer's text,
    // byte for byte: random bit patterns, decimals of every length as survey
    // files hold them, their neighbours an ulp or two away, whole numbers,
    // the powers of ten and the ends of the short way's range.
    void shortestAsTheGeneralWriter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("any bit pattern") << 0;
        QTest::newRow("survey decimals") << 1;
        QTest::newRow("an ulp or two from survey decimals") << 2;
        QTest::newRow("whole numbers") << 3;
        QTest::newRow("near powers of ten") << 4;
        QTest::newRow("fifteen and more digits") << 5;
    }

    void shortestAsTheGeneralWriter()
    {
        QFETCH(int, kind);
        // A fixed seed that differs by row: a failure comes back on the next run with the same
        // library, and the rows do not share one sequence.
        std::mt19937_64 random(4242u + unsigned(kind));
        std::uniform_int_distribution<int> wholeDigits(0, 9), decimals(0, 12), ulps(-2, 2), powers(-6, 17);
        // Builds a decimal as text and lets strtod find the nearest double, so the value is one a
        // file could really hold. A whole part of 0 digits still gets one digit, and a fraction of
        // 0 digits leaves a bare point, as in "12.", which strtod accepts.
        auto decimalValue = [&](int whole, int fraction) {
            std::string text = (random() & 1) ? "-" : "";
            // Keeps the leading digits of a number below a thousand million: 123456789 cut to 4
            // digits gives 1234. Shorter numbers stay as they are.
            text += std::to_string(random() % 1000000000ULL).substr(0, size_t(std::max(1, whole)));
            text += '.';
            for (int i = 0; i < fraction; ++i)
                text += char('0' + random() % 10);
            return std::strtod(text.c_str(), nullptr);
        };
        for (int i = 0; i < 200000; ++i) {
            double value = 0.0;
            switch (kind) {
            case 0:
                value = fromBits(random());
                break;
            case 1:
                value = decimalValue(wholeDigits(random), decimals(random));
                break;
            case 2:
                value = decimalValue(wholeDigits(random), decimals(random));
                for (int u = ulps(random); u != 0; u += u < 0 ? 1 : -1)
                    value = std::nextafter(value, u < 0 ? -HUGE_VAL : HUGE_VAL);
                break;
            case 3:
                // Values from -2e15 up to just under 2e15. That is below 2^53, about 9e15, so the
                // conversion is exact and the result is still a whole number.
                value = double(qint64(random() % 4000000000000000ULL) - 2000000000000000LL);
                break;
            case 4:
                // The powers run from 1e-6 to 1e17 and so cross both changes of notation. One ulp
                // matters there: the double just below 1e16 still has exponent 15 and stays fixed,
                // while 1e16 itself takes the exponent form.
                value = std::pow(10.0, powers(random));
                for (int u = ulps(random); u != 0; u += u < 0 ? 1 : -1)
                    value = std::nextafter(value, u < 0 ? -HUGE_VAL : HUGE_VAL);
                if (random() & 1)
                    value = -value;
                break;
            default:
                // Up to 8 whole digits and 7 to 15 decimals. The longer of these hold more digits
                // than a double can carry, so the shortest text may differ from the text the value
                // was read from.
                value = decimalValue(8, 7 + int(random() % 9));
                break;
            }
            char text[ShortestRealMaxChars];
            // The writer fills the buffer before the string is built from it, and what it returns
            // marks where the text ends, so no closing NUL is relied on.
            const std::string written(text, writeShortestReal(value, text));
            const std::string expected = generalShortest(value);
            // The first difference ends the row. The message gives the value to 17 significant
            // digits, enough to name one double exactly and try it alone.
            if (written != expected)
                QFAIL(qPrintable(QStringLiteral("%1: \"%2\", the general writer \"%3\"")
                                     .arg(QString::number(value, 'g', 17), QString::fromStdString(written),
                                          QString::fromStdString(expected))));
        }
    }

    void fixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow(".1f") << 2.25 << 1 << 0 << "2.2"; // the exact binary value rounds half to even
        // The double nearest to 12.345 lies slightly above it, so this is no tie and rounds up.
        // Compare the row before, where 2.25 is held exactly and goes to the even digit.
        QTest::newRow(".2F") << 12.345 << 2 << 0 << "12.35";
        QTest::newRow(".3f") << -2.5 << 3 << 0 << "-2.500";
        // The value rounds to zero but keeps its sign, as printf does.
        QTest::newRow(".3f small negative") << -0.0004 << 3 << 0 << "-0.000";
        // The width counts the whole text: "5.0" has three characters, so one blank goes in front
        // to make four.
        QTest::newRow("4.1f") << 5.0 << 1 << 4 << " 5.0";
        QTest::newRow("7.3f") << 0.0 << 3 << 7 << "  0.000";
        QTest::newRow("6.1f") << -12.34 << 1 << 6 << " -12.3";
        // Width is a minimum and cuts nothing off: six characters in a width of 4 remain six.
        QTest::newRow("4.2f wider") << 123.456 << 2 << 4 << "123.46";
    }

    void fixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(formatFixed(value, decimals, width), text);
    }

    // Values where a fixed-point text most easily goes wrong: exact ties,
    // neighbours half an ulp from them, carries through every digit, the ends
    // of the double range, signed zeros and the values that are no number.
    void fixedAsPrintf_data()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double max = std::numeric_limits<double>::max();
        const double minNormal = std::numeric_limits<double>::min();
        // The smallest subnormal, 2^-1074, far below the smallest normal number that min() gives.
        const double minSub = std::numeric_limits<double>::denorm_min();
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("width");
        // 0.125 and 0.375 are held exactly, so both are true ties and go to the even digit: 0.12
        // in this row, 0.38 in the next.
        QTest::newRow("tie to even down") << 0.125 << 2 << 0;
        QTest::newRow("tie to even up") << 0.375 << 2 << 0;
        QTest::newRow("tie 2.5 to 2") << 2.5 << 0 << 0;
        QTest::newRow("tie 3.5 to 4") << 3.5 << 0 << 0;
        QTest::newRow("tie 0.5 to 0") << 0.5 << 0 << 0;
        QTest::newRow("tie -0.5 to -0") << -0.5 << 0 << 0;
        QTest::newRow("tie -1.5 to -2") << -1.5 << 0 << 0;
        // One ulp decides: just below 0.125 gives 0.12, as the tie itself does, but just above it
        // gives 0.13. A writer that takes the tie for more than a half fails here.
        QTest::newRow("below tie") << std::nextafter(0.125, 0.0) << 2 << 0;
        QTest::newRow("above tie") << std::nextafter(0.125, 1.0) << 2 << 0;
        QTest::newRow("below 2.5") << std::nextafter(2.5, 0.0) << 0 << 0;
        QTest::newRow("above 2.5") << std::nextafter(2.5, 3.0) << 0 << 0;
        // The decimal cannot be held exactly; its double is a little under 1.005 and the text is
        // 1.00. Multiplying by 100 and rounding could lose that difference, because the product is
        // itself rounded.
        QTest::newRow("1.005 is below its tie") << 1.005 << 2 << 0;
        QTest::newRow("2.675 is below its tie") << 2.675 << 2 << 0;
        QTest::newRow("1.0005 is above its tie") << 1.0005 << 3 << 0;
        // Rounding can lengthen the text: 999.95 becomes 1000.0, so the number of whole digits is
        // not known until rounding is done.
        QTest::newRow("carry into a new digit") << 999.95 << 1 << 0;
        QTest::newRow("carry through nines") << 9.9999999 << 0 << 0;
        QTest::newRow("carry negative") << -99.9996 << 3 << 0;
        QTest::newRow("zero") << 0.0 << 3 << 0;
        QTest::newRow("negative zero") << -0.0 << 3 << 0;
        QTest::newRow("negative zero no decimals") << -0.0 << 0 << 0;
        // Too small for three decimals, yet the text keeps the minus sign: -0.000.
        QTest::newRow("tiny negative") << -1e-10 << 3 << 0;
        QTest::newRow("tiny negative to zero decimals") << -0.4 << 0 << 0;
        QTest::newRow("2^53") << 9007199254740992.0 << 3 << 0;
        QTest::newRow("2^53 + 2") << 9007199254740994.0 << 1 << 0;
        QTest::newRow("1e22") << 1e22 << 2 << 0;
        QTest::newRow("1e23 inexact") << 1e23 << 1 << 0;
        QTest::newRow("1e300") << 1e300 << 3 << 0;
        QTest::newRow("2^63") << 9223372036854775808.0 << 0 << 0;
        QTest::newRow("below 2^63") << std::nextafter(9223372036854775808.0, 0.0) << 0 << 0;
        // In units of 0.0001 this number is 2^63, the first value past a signed 64-bit integer.
        // Doubles of this size are 0.125 apart, so the stored value ends in .625, above the limit,
        // and its neighbour in the next row ends in .5, below it.
        QTest::newRow("2^63 in ten-thousandths") << 922337203685477.5808 << 4 << 0;
        QTest::newRow("below 2^63 in ten-thousandths") << std::nextafter(922337203685477.5808, 0.0) << 4 << 0;
        QTest::newRow("2^64") << 18446744073709551616.0 << 2 << 0;
        QTest::newRow("subnormal") << minSub << 4 << 0;
        QTest::newRow("negative subnormal") << -minSub << 2 << 0;
        QTest::newRow("largest") << max << 3 << 0;
        QTest::newRow("largest negative") << -max << 0 << 0;
        // 309 whole digits, the point and 300 decimals make 610 characters.
        QTest::newRow("largest, longer than 512") << max << 300 << 0;
        QTest::newRow("smallest normal") << minNormal << 3 << 0;
        QTest::newRow("smallest normal all digits") << minNormal << 340 << 0;
        // 2^-1074 has 1074 decimals when written out, so 1080 shows them to the last and then six
        // zeros.
        QTest::newRow("smallest subnormal all digits") << minSub << 1080 << 0;
        QTest::newRow("0.1 to 30 decimals") << 0.1 << 30 << 0;
        QTest::newRow("1/3 to 60 decimals") << 1.0 / 3.0 << 60 << 0;
        QTest::newRow("infinity") << inf << 3 << 0;
        QTest::newRow("negative infinity") << -inf << 1 << 0;
        QTest::newRow("infinity in a width") << inf << 2 << 7;
        QTest::newRow("nan") << nan << 3 << 0;
        QTest::newRow("negative nan") << -nan << 3 << 0;
        QTest::newRow("nan in a width") << nan << 1 << 6;
        QTest::newRow("width shorter than the text") << -123.456 << 3 << 2;
        QTest::newRow("width exactly the text") << -123.456 << 3 << 8;
        QTest::newRow("wide") << 5.0 << 1 << 40;
        // The minus means left-aligned, so the padding up to 7 characters goes behind the number.
        QTest::newRow("left-aligned in a negative width") << 5.25 << 1 << -7;
        // printf takes a negative precision as none given and uses 6 decimals, so the text is
        // 3.141593.
        QTest::newRow("negative precision as printf's default") << 3.14159265 << -1 << 0;
    }

    void fixedAsPrintf()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, width);
        // The expected text comes from the C library at run time, so the rows need none of their
        // own; both letter cases go through the same rows.
        QCOMPARE(formatFixed(value, decimals, width), printfText(value, decimals, width, false));
        QCOMPARE(formatFixedUpper(value, decimals, width), printfText(value, decimals, width, true));
    }

    // Random doubles of every magnitude (random bit patterns, NaNs and
    // infinities among them), values of the kind the drawings print (metres,
    // and metres at or near the ties of their decimals) and whole numbers up
    // to where 64-bit integers end, with the decimals and widths the
    // application uses.
    void fixedAsPrintfRandom_data()
    {
        // The numbers are the kinds of randomValue and must stay in step with its switch. Its last
        // kind, near 2^53 units, is left to the read-back test.
        QTest::addColumn<int>("kind");
        QTest::newRow("any bit pattern") << 0;
        QTest::newRow("metres") << 1;
        QTest::newRow("near a tie") << 2;
        QTest::newRow("exact binary tie") << 3;
        QTest::newRow("whole numbers to 2^70") << 4;
    }

    void fixedAsPrintfRandom()
    {
        QFETCH(int, kind);
        std::mt19937_64 random(20240611u + unsigned(kind));
        std::uniform_int_distribution<int> decimalsOf(0, 4), widthOf(0, 9);
        for (int i = 0; i < 100000; ++i) {
            const int decimals = decimalsOf(random);
            const int width = widthOf(random);
            const double value = randomValue(random, kind, decimals);
            // Odd rounds use the upper-case writer and even rounds the other, so both see values
            // of the row's kind without a second loop.
            const bool upper = i % 2 == 1;
            const QString text = upper ? formatFixedUpper(value, decimals, width) : formatFixed(value, decimals, width);
            const QString expected = printfText(value, decimals, width, upper);
            if (text != expected)
                QFAIL(qPrintable(QStringLiteral("%1 to %2 decimals in %3: \"%4\", printf \"%5\"")
                                     .arg(QString::number(value, 'g', 17))
                                     .arg(decimals)
                                     .arg(width)
                                     .arg(text, expected)));
        }
    }

    // The short way for plain decimals must give the general reader's double,
    // bit for bit: numbers of every length up to where it gives up, with and
    // without signs, points and trailing zeros.
    void plainDecimalsReadAsTheGeneralReader()
    {
        std::mt19937_64 random(77);
        std::uniform_int_distribution<int> count(0, 12), digit(0, 9), choice(0, 3);
        for (int i = 0; i < 200000; ++i) {
            // A quarter of the texts get a minus; of the rest, a quarter get a plus.
            std::string text = choice(random) == 0 ? "-" : (choice(random) == 0 ? "+" : "");
            // The count may be 0, here and after the point, so texts with no digits such as "",
            // "-" and "." come up as well, and both readers must agree that they are no number.
            for (int n = count(random); n > 0; --n)
                text += char('0' + digit(random));
            if (choice(random) != 0) {
                text += '.';
                for (int n = count(random); n > 0; --n)
                    text += char('0' + digit(random));
                if (choice(random) == 0)
                    text += std::string(size_t(count(random)), '0');
            }
            // std::from_chars takes no leading plus, so it is stepped over for the reference
            // reader. On an empty text, text[0] is the closing NUL and may be read.
            const char *start = text.c_str() + (text[0] == '+' ? 1 : 0);
            double expected = 0.0;
            const auto general = std::from_chars(start, text.c_str() + text.size(), expected);
            // from_chars stops at the first character it cannot use and still reports success, so
            // the text counts as a number just when the end was reached too.
            const bool readable = general.ec == std::errc() && general.ptr == text.c_str() + text.size()
                                  && start != text.c_str() + text.size();
            double value = 0.0;
            const bool read = parseAsciiReal(text.c_str(), text.c_str() + text.size(), &value);
            // Both readers must agree on whether it is a number, and if so on the bits. Comparing
            // with == would let -0.0 pass for 0.0.
            if (read != readable || (read && std::memcmp(&value, &expected, sizeof value) != 0))
                QFAIL(qPrintable(QStringLiteral("\"%1\": %2, the general reader %3")
                                     .arg(QString::fromStdString(text))
                                     .arg(read ? QString::number(value, 'g', 17) : QStringLiteral("no number"))
                                     .arg(readable ? QString::number(expected, 'g', 17) : QStringLiteral("no number"))));
        }
    }

    // The value a fixed-point text reads back as, made without the text, must
    // be the reader's double of that text bit for bit: the table keeps its
    // three-decimal cells as such values. Values of every kind, the ties of
    // the decimals and their neighbours, and the sizes where the short way
    // ends.
    void fixedValueIsTheTextReadBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("any bit pattern") << 0;
        QTest::newRow("metres") << 1;
        QTest::newRow("near a tie") << 2;
        QTest::newRow("exact binary tie") << 3;
        QTest::newRow("whole numbers to 2^70") << 4;
        QTest::newRow("around 2^53 units") << 5;
    }

    void fixedValueIsTheTextReadBack()
    {
        QFETCH(int, kind);
        std::mt19937_64 random(4242u + unsigned(kind));
        std::uniform_int_distribution<int> decimalsOf(0, 4);
        for (int i = 0; i < 100000; ++i) {
            const int decimals = decimalsOf(random);
            const double value = randomValue(random, kind, decimals);
            // parseReal may leave this untouched on failure; the flag it returns decides below
            // which check applies.
            double expected = std::numeric_limits<double>::quiet_NaN();
            const bool readable = parseReal(formatFixed(value, decimals), &expected);
            const double got = fixedValue(value, decimals);
            // Where the text is no number to the reader, the value made without the text must be
            // NaN. Otherwise the bits must match, the sign of zero included.
            const bool same = readable ? std::memcmp(&got, &expected, sizeof got) == 0 : std::isnan(got);
            if (!same)
                QFAIL(qPrintable(QStringLiteral("%1 to %2 decimals: %3, the text reads %4")
                                     .arg(QString::number(value, 'g', 17))
                                     .arg(decimals)
                                     .arg(QString::number(got, 'g', 17), formatFixed(value, decimals))));
        }
        // -0.0001 to 3 decimals is the text -0.000, which reads back as negative zero. The sign
        // bit is asked for because comparing the values would not show it.
        QCOMPARE(std::signbit(fixedValue(-0.0001, 3)), true);
        QVERIFY(std::isnan(fixedValue(std::numeric_limits<double>::quiet_NaN(), 3)));
    }

    void upperCaseSpecials()
    {
        // Upper case changes just the letters of infinity and NaN; ordinary digits come out the
        // same, as the last line checks.
        QCOMPARE(formatFixedUpper(std::numeric_limits<double>::infinity(), 2), QStringLiteral("INF"));
        QCOMPARE(formatFixed(std::numeric_limits<double>::infinity(), 2), QStringLiteral("inf"));
        QCOMPARE(formatFixedUpper(1.005, 2), formatFixed(1.005, 2));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("integral") << "12" << true << 12.0;
        QTest::newRow("blanks") << "  -3.5 " << true << -3.5;
        QTest::newRow("plus") << "+4" << true << 4.0;
        QTest::newRow("exponent") << "1e-05" << true << 1e-05;
        // In rows that must fail, the value column is a filler that parse() does not look at.
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing text") << "12m" << false << 0.0;
        // One sign is allowed, so a reader that steps over the plus must not then accept the minus
        // behind it.
        QTest::newRow("two signs") << "+-1" << false << 0.0;
        QTest::newRow("thai digits") << "๑๒" << false << 0.0;
        QTest::newRow("tabs and line breaks") << "\t\r\n7.25\v\f" << true << 7.25;
        // Blanks around the number include U+00A0, which lies outside ASCII. This row therefore
        // tests the QString reader alone.
        QTest::newRow("no-break spaces") << "\u00a07.25\u00a0" << true << 7.25;
        QTest::newRow("only blanks") << " \t " << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(parseReal(text, &v), ok);
        if (ok)
            QCOMPARE(v, value);
        // Bytes of ASCII text read the same.
        const QByteArray latin1 = text.toLatin1();
        // Characters outside Latin-1 do not survive the round trip, which rules out the Thai
        // digits; the no-break space does survive and is ruled out by the 0x80 limit. The cast to
        // uchar matters where char is signed, since such bytes would be negative and pass.
        if (QString::fromLatin1(latin1) == text && std::all_of(latin1.begin(), latin1.end(), [](char c) { return uchar(c) < 0x80; })) {
            double a = 0;
            QCOMPARE(parseAsciiReal(latin1.constData(), latin1.constData() + latin1.size(), &a), ok);
            if (ok)
                QCOMPARE(a, value);
        }
    }
};

// A main function with a QCoreApplication, so the test runs without a display. The moc file has to
// be included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
