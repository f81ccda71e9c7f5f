// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory group writer: the text of every group, whatever the sizes,
// repeats and order of the values, against a plain writer that appends each
// group to a string as it comes.
#include "dxf/dxfencoding.h"
#include "dxf/dxfwriter.h"

#include <QtTest>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <iterator>
#include <random>

using namespace vg;

namespace {

/// The plain writer the buffered one must agree with.
struct PlainGroups
{
    // Grows by one code line and one value line per group. The tests compare its size with the
    // buffered writer after each group and its text at the end.
    std::string out;

    // Right-aligns the code in three columns: 5 becomes two spaces and "5", -5 one space and "-5",
    // while 1071 and -100 go in unpadded. The size test has to stay, because 3 - digits.size() is
    // unsigned and would wrap to a huge count for a code of four characters.
    void code(int gc)
    {
        const std::string digits = std::to_string(gc);
        if (digits.size() < 3)
            out.append(3 - digits.size(), ' ');
        out += digits;
        out += '\n';
    }
    void real(int gc, double v)
    {
        code(gc);
        // NaN and both infinities have no digits to write, so they become 0.0 and the group keeps
        // its value line.
        if (!std::isfinite(v)) {
            out += "0.0\n";
            return;
        }
        // Looks idle but drops a sign: -0.0 compares equal to 0.0, so it is replaced by positive
        // zero. Without this the text would be "-0.0".
        if (v == 0.0)
            v = 0.0;
        // Room for the longest cases: the smallest subnormal takes 326 characters and the largest
        // negative value 310.
        char buf[400];
        // With no precision given, to_chars writes the fewest digits that read back as the same
        // double, and the fixed format keeps exponents out: 1e-7 gives 0.0000001.
        char *end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
        out.append(buf, end);
        // The buffer has no terminator, so the search is bounded by the length. A whole number
        // comes without a point: 817 becomes 817.0.
        if (!std::memchr(buf, '.', size_t(end - buf)))
            out += ".0";
        out += '\n';
    }
    void integer(int gc, int v)
    {
        code(gc);
        out += std::to_string(v);
        out += '\n';
    }
    void hex(int gc, int v)
    {
        code(gc);
        char buf[16];
        // The cast shows a negative value as its 32-bit pattern, so -1 gives FFFFFFFF. Eight
        // digits and the terminator fit easily in the 16 bytes.
        std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
        out += buf;
        out += '\n';
    }
    void string(int gc, const std::string &v)
    {
        code(gc);
        out += v;
        out += '\n';
    }
    void text(int gc, const QString &v)
    {
        code(gc);
        // The expected escapes come from encodeDxfString itself, so a match shows that the
        // buffered writer agrees with that function, not that the encoding is right on its own.
        out += encodeDxfString(v);
        out += '\n';
    }
};

} // namespace

// Checks the number formatting alone first, then whole streams of groups. The stream tests give
// the same calls to DxfBufferWriter and PlainGroups and compare the results, so a new kind of
// group needs a method in both. Qt Test runs the private slots as tests, and a slot ending in
// _data supplies the rows for the slot it is named after.
class TestDxfWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("zero") << 0.0 << QByteArray("0.0");
        QTest::newRow("negative zero") << -0.0 << QByteArray("0.0");
        QTest::newRow("integer") << 817.0 << QByteArray("817.0");
        QTest::newRow("negative") << -2.2450640303 << QByteArray("-2.2450640303");
        QTest::newRow("shortest that reads back") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
        QTest::newRow("small") << 1e-7 << QByteArray("0.0000001");
        // 1e22 is held exactly by a double, so the 22 zeros are true digits and not rounding.
        QTest::newRow("large") << 1e22 << QByteArray("10000000000000000000000.0");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray("0.0");
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << QByteArray("0.0");
    }
    void realText()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        char buf[DxfRealMaxChars];
        // The text is taken by the returned length, so the test does not rely on a terminator in
        // the buffer.
        const size_t n = formatDxfReal(value, buf);
        QCOMPARE(QByteArray(buf, int(n)), text);
    }

    void longestRealFits()
    {
        // The longest fixed texts a double has: the smallest subnormal and the largest value.
        char buf[DxfRealMaxChars];
        // "0.", 323 zeros and a final 5 make 326 characters. The strict comparison asks for at
        // least one character to spare.
        QVERIFY(formatDxfReal(std::numeric_limits<double>::denorm_min(), buf) < DxfRealMaxChars);
        // A sign, 309 digits and ".0" make 312 characters.
        QVERIFY(formatDxfReal(-std::numeric_limits<double>::max(), buf) < DxfRealMaxChars);
    }

    void groupsAsWritten_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("groups");
        QTest::newRow("a few") << 1u << 50;
        QTest::newRow("a sheet's worth") << 2u << 200000;
        QTest::newRow("another sheet") << 3u << 200000;
    }
    void groupsAsWritten()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, groups);
        // One generator feeds all the choices below, so a failing row can be repeated from its
        // seed. Adding or removing a single pick changes the values that follow it.
        std::mt19937 rng(seed);
        // Gives 0 to n - 1. n must be positive, since zero would divide by zero.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };

        // Values that recur (and so come from the writer's memory of them),
        // values that are new every time, and values with long texts.
        std::vector<double> recurring;
        // A random 32-bit integer divided by a power of two up to 2^39, with either sign. The mix
        // holds large whole numbers as well as fractions with many decimals.
        for (int i = 0; i < 300; ++i)
            recurring.push_back(std::ldexp(double(rng()), -pick(40)) * (pick(2) ? 1 : -1));
        // Values a few units of the last place apart: their texts differ only
        // in the last digits.
        std::vector<double> neighbours;
        // 3000 steps from each of four starting values give 12000 neighbours. Stepping towards 1e9
        // moves -12.25 closer to zero and the others away from it.
        for (double base : {161.3827160493827, 0.75, 504.5, -12.25}) {
            double v = base;
            for (int i = 0; i < 3000; ++i, v = std::nextafter(v, 1e9))
                neighbours.push_back(v);
        }
        const double special[] = {0.0,
                                  -0.0,
                                  1.0,
                                  90.0,
                                  0.1 + 0.2,
                                  1e300,
                                  -1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()};
        // Codes of one to five characters, some negative. The random codes in the loop end at
        // 1071, so 1072 and above and the negative ones come from this table alone.
        const int codes[] = {0, 5, 8, 10, 20, 39, 40, 100, 330, 999, 1000, 1071, 1072, 5000, 99999, -1, -5, -100};
        // The last visible character lies outside the 16-bit range and takes two QChars, so a
        // prefix cut from this text can end between its halves.
        const QString thai = QStringLiteral("ระดับดินเดิม \u00e9 \U0001F600 ");
        const std::string longString(70000, 'x');
        QString longText;
        for (int i = 0; i < 2000; ++i)
            longText += thai;

        DxfBufferWriter w;
        PlainGroups plain;
        std::vector<size_t> marks;
        for (int i = 0; i < groups; ++i) {
            // About one code in four comes from the table, the rest from 0 to 1071.
            const int gc = pick(4) == 0 ? codes[pick(int(std::size(codes)))] : pick(1072);
            // Twelve equal chances: four go to recurring reals, and one to each of the other eight
            // kinds.
            switch (pick(12)) {
            case 0: case 1: case 2: case 3: {
                const double v = recurring[size_t(pick(int(recurring.size())))];
                w.dxfReal(gc, v);
                plain.real(gc, v);
                break;
            }
            case 4: {
                const double v = neighbours[size_t(pick(int(neighbours.size())))];
                w.dxfReal(gc, v);
                plain.real(gc, v);
                break;
            }
            case 5: {
                // Either sign, with a size of at most about 2147483.648. The random divisor makes
                // a repeat unlikely.
                const double v = (double(rng()) - 2147483648.0) / double(1 + pick(100000)) * 1e-3;
                w.dxfReal(gc, v);
                plain.real(gc, v);
                break;
            }
            case 6: {
                const double v = special[pick(int(std::size(special)))];
                w.dxfReal(gc, v);
                plain.real(gc, v);
                break;
            }
            case 7: {
                // About one value in three is INT_MIN or one of the two above it. INT_MIN has no
                // positive counterpart in an int, so digit code that simply negates its input
                // would fail on it.
                const int v = pick(3) == 0 ? INT_MIN + pick(3) : int(rng());
                w.dxfInt(gc, v);
                plain.integer(gc, v);
                break;
            }
            case 8: {
                const int v = int(rng());
                w.dxfHex(gc, v);
                plain.hex(gc, v);
                break;
            }
            case 9: {
                const int k = pick(100);
                // k = 0 picks the 70000-character string; otherwise the length is k, from 1 to 99.
                const std::string v = k == 0 ? longString : std::string(size_t(k), char('a' + k % 26));
                // Odd lengths go through the std::string overload, and even ones, the long string
                // among them, through the char pointer one. The texts hold no null character, so
                // both must write the same bytes.
                if (k % 2)
                    w.dxfString(gc, v);
                else
                    w.dxfString(gc, v.c_str());
                plain.string(gc, v);
                break;
            }
            case 10: {
                // One text in 200 is the long one. The others are prefixes of any length from
                // empty to the whole text.
                const QString v = pick(200) == 0 ? longText : thai.left(pick(int(thai.size()) + 1));
                w.dxfText(gc, v);
                plain.text(gc, v);
                break;
            }
            default:
                // A null pointer must still give a complete group: the code line, then an empty
                // value line.
                w.dxfString(gc, static_cast<const char *>(nullptr));
                plain.string(gc, std::string());
                break;
            }
            // The chance is one in groups / 3 + 1, so a run collects about three marks, whatever
            // its length. Taken after a group is complete, a mark lies between two groups.
            if (pick(groups / 3 + 1) == 0)
                marks.push_back(w.size());
            // Comparing just the sizes keeps 200000 rounds cheap and stops the run at the first
            // group whose length differs.
            QCOMPARE(w.size(), plain.out.size());
        }

        // Values known only at the end go in at earlier places, from the back
        // so that the places stay those of the text without them.
        std::sort(marks.begin(), marks.end());
        // With marks 10 and 20, inserting at 10 first would push the text at 20 along by the six
        // bytes of "LATE10", and the second insertion would land too early.
        for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
            const std::string late = "LATE" + std::to_string(*it);
            w.insert(*it, late);
            plain.out.insert(*it, late);
        }
        const std::string got = w.take();
        // The sizes come first because this failure prints two numbers, while the text check after
        // it only reports that something differs.
        QCOMPARE(got.size(), plain.out.size());
        QVERIFY(got == plain.out);
        // Taking the text must leave the writer empty.
        QCOMPARE(w.size(), size_t(0));
    }

    void everyLengthAtEveryPlace()
    {
        // Groups of every length one after the other, long enough for each
        // kind to end at every place of the writer's internal pieces.
        DxfBufferWriter w;
        PlainGroups plain;
        QString text;
        for (int round = 0; round < 12; ++round) {
            for (int len = 0; len < 600; ++len) {
                // The length also serves as the group code, so codes of one, two and three digits
                // pass through the padding.
                const std::string s(size_t(len), char('a' + len % 26));
                w.dxfString(len, s);
                plain.string(len, s);
                if (len % 7 == 0) {
                    // At len 70 this is 10 characters, which make 70 bytes once escaped.
                    text = QString(len / 7, QChar(0x4E2D)); // each one an escape of 7 bytes
                    w.dxfText(1, text);
                    plain.text(1, text);
                }
                // Multiples of 3 get the four-digit code 1100, the others the padded 10. The value
                // is (1 + len) / 2^(len % 60): len 2 gives 0.75 and len 61 gives 31.0, so the text
                // length keeps changing.
                w.dxfReal(len % 3 ? 10 : 1100, std::ldexp(1.0 + len, -(len % 60)));
                plain.real(len % 3 ? 10 : 1100, std::ldexp(1.0 + len, -(len % 60)));
                // The round number alters the value, and the largest product, 599 * 7919, stays
                // far below the limit of int.
                w.dxfHex(5, len * 7919 + round);
                plain.hex(5, len * 7919 + round);
            }
        }
        QVERIFY(w.take() == plain.out);
    }
};

QTEST_APPLESS_MAIN(TestDxfWriter)
#include "tst_dxfwriter.moc"
