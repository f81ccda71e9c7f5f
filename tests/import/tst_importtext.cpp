// SPDX-License-Identifier: GPL-3.0-or-later
// The import text layer read quickly: numbers read as parseReal reads them,
// bit for bit, and the lines of a file's bytes, decoded a piece at a time,
// exactly those of the whole decoded text.
#include "import/compilexsfile.h"
#include "import/importerrors.h"
#include "import/importtext.h"
#include "model/numberformat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#endif

using namespace vg;

namespace {

/// What parseImportNumber gave before it read the common texts itself.
bool referenceNumber(QStringView text, double *value)
{
    double v = 0.0;
    // parseReal may accept texts such as "inf" or "nan", so the result must also be finite. On
    // refusal *value stays as the caller left it.
    if (!parseReal(text, &v) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

/// "" when both readers agree on text (acceptance and every bit), else why not.
QString numberDisagreement(const QString &text)
{
    // Both values start out equal, and they are compared only once both readers have accepted the
    // text, so a starting value can't be reported as a difference.
    double got = 12345.0, want = 12345.0;
    const bool gotOk = parseImportNumber(text, &got);
    const bool wantOk = referenceNumber(text, &want);
    if (gotOk != wantOk)
        return QStringLiteral("\"%1\": %2 instead of %3").arg(text, gotOk ? "read" : "refused", wantOk ? "read" : "refused");
    // The bytes are compared rather than the values because 0.0 == -0.0 holds: a reader that lost
    // the sign of "-0" would pass a plain comparison.
    if (gotOk && std::memcmp(&got, &want, sizeof got) != 0)
        return QStringLiteral("\"%1\": %2 instead of %3").arg(text).arg(got, 0, 'g', 17).arg(want, 0, 'g', 17);
    return QString();
}

/// The tokens of a line as they were found one character at a time.
QVector<QStringView> referenceTokens(QStringView line, int *count)
{
    // The tokens are views into line, so the characters of line must outlive them. A run of
    // separators counts as one and no token is empty: "1,,2" gives "1" and "2".
    QVector<QStringView> tokens;
    *count = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isTokenSeparator(line[i]))
            ++i;
        // Separators at the end of the line leave nothing to read. Without this break "3," would
        // give an empty second token.
        if (i >= line.size())
            break;
        const qsizetype begin = i;
        while (i < line.size() && !isTokenSeparator(line[i]))
            ++i;
        tokens.append(line.mid(begin, i - begin));
        ++*count;
    }
    return tokens;
}

/// The lines of a text as they were found one character at a time.
QVector<QStringView> referenceLines(QStringView text)
{
    // Ten characters end a line here, among them the vertical tab, the form feed, the control
    // characters 0x1c to 0x1e and the Unicode line and paragraph separators.
    auto lineEnd = [](char16_t u) {
        return u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || (u >= 0x1c && u <= 0x1e) || u == 0x85
            || u == 0x2028 || u == 0x2029;
    };
    QVector<QStringView> lines;
    qsizetype pos = 0;
    // An end of line at the very end opens no further line: "a\n" gives one line, "\n\n" gives two
    // empty ones, and an empty text gives none.
    while (pos < text.size()) {
        qsizetype i = pos;
        while (i < text.size() && !lineEnd(text[i].unicode()))
            ++i;
        lines.append(text.mid(pos, i - pos));
        // CR LF is one end of line. In "a\r\nb" the scan stops at 1, moves on to the LF at 2, and
        // the next line starts at 3; otherwise an empty line would appear between the two.
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        // When the text ends without an end of line, i equals its size, so pos goes past it and
        // the loop stops.
        pos = i + 1;
    }
    return lines;
}

/// Every line with its number, as the walker over the whole decoded text gives them.
QStringList wholeTextLines(const QByteArray &bytes)
{
    const QString text = decodeImportText(bytes);
    ImportLineWalker walker(text);
    QStringList out;
    QStringView line;
    // The number goes in front of each line, as in "2:bb", so that a wrong line count fails the
    // comparison even where the texts of the lines agree.
    while (walker.next(&line))
        out << QString::number(walker.lineNumber()) + QLatin1Char(':') + line.toString();
    return out;
}

// Writes the lines in the same form as wholeTextLines, so that the two lists can be compared
// directly. Each view is copied to a string before the next call, so nothing here depends on how
// long a piece stays in memory.
QStringList linesOf(ImportLineSource &source)
{
    QStringList out;
    QStringView line;
    while (source.next(&line))
        out << QString::number(source.lineNumber()) + QLatin1Char(':') + line.toString();
    return out;
}

} // namespace

class TestImportText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        // The rows carry no expected values: referenceNumber decides what each text should give.
        // Some sit at the limits of a double: 9007199254740993 is 2^53 + 1, which a double can't
        // hold and must round, and 1e309 is beyond the largest finite value.
        QTest::addColumn<QString>("text");
        for (const char *t :
             {"0", "-0", "+0", "0.0", "-0.000", "1", "-1", "+1", "12.5", "-12.345", "550.0000000000", "465650.495190337",
              "188.382284", "-1.688350", "0.1", "0.2", "0.3", "9007199254740993", "123456789012345", "1234567890123456",
              "0.000000000000000000001", "0.0000000000000000000001", "0.00000000000000000000001", "1.00000000000000000000",
              "00000000000000000001.5", "1.5000000000000000000000000", "123456789012345678.0000", ".000", "5.", ".5", "-.5", "+.5", ".", "-", "+", "", " ", "+-1", "-+1", "++1", "--1",
              "1e5", "1E-3", "-2.5e+2", "inf", "-inf", "nan", "infinity", "0x10", "1.2.3", "1,5", "1 2", " 7.25 ",
              "\t-3.5\r", "12a", "a12", "99999999999999999999", "1.7976931348623157e308", "1e309", "4.9e-324",
              "-9999999.999", "-999999.999", "100+00.000", "٣", "1\u00a0"})
            QTest::newRow(t) << QString::fromUtf8(t);
        QTest::newRow("no-break space around") << QStringLiteral("\u00a02.5\u00a0");
        QTest::newRow("ideographic space") << QStringLiteral("\u30002.5");
    }
    void numbers()
    {
        QFETCH(QString, text);
        const QString why = numberDisagreement(text);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void manyNumbers()
    {
        // Survey-like texts of every length and place of the point, and
        // random digit strings: the quotient must round as the full reader does.
        std::mt19937_64 rng(17);
        // The generator has a fixed seed, so a failing text comes up again on the next run.
        for (int i = 0; i < 300000; ++i) {
            // Up to 8 digits before the point and 18 after it. Both counts can be zero, so "", "-"
            // and "." also occur and have to be refused or read alike.
            const int intDigits = int(rng() % 9), fracDigits = int(rng() % 19);
            QString t;
            if (rng() % 3 == 0)
                t += QLatin1Char('-');
            for (int k = 0; k < intDigits; ++k)
                t += QChar(u'0' + int(rng() % 10));
            // Digits after the point need the point; without them it is added one time in four,
            // which gives texts such as "12.".
            if (fracDigits > 0 || rng() % 4 == 0)
                t += QLatin1Char('.');
            for (int k = 0; k < fracDigits; ++k)
                t += QChar(u'0' + int(rng() % 10));
            const QString why = numberDisagreement(t);
            if (!why.isEmpty())
                QFAIL(qPrintable(why));
        }
        // Values printed as survey programs print them.
        for (int i = 0; i < 100000; ++i) {
            // The shift leaves 53 random bits, which a double holds exactly. Scaling by a power of
            // two from 2^0 down to 2^-69 then spreads the sizes without rounding the value.
            const double v = std::ldexp(double(rng() >> 11), -int(rng() % 70)) * ((rng() & 1) ? 1 : -1);
            // With 0 to 15 decimals the small values come out as "0.000" or "-0.000", so the sign
            // of zero is tested here too.
            const QString t = QString::number(v, 'f', int(rng() % 16));
            const QString why = numberDisagreement(t);
            if (!why.isEmpty())
                QFAIL(qPrintable(why));
        }
    }

    // Lines and tokens found eight characters at a time must be those found
    // one at a time: random texts of digits, separators of every kind (also
    // beyond ASCII), line ends of every kind and other characters, at every
    // place of an eight-character block.
    void tokensAndLinesAsOneAtATime_data()
    {
        QTest::addColumn<int>("alphabet");
        QTest::newRow("numbers and commas") << 0;
        QTest::newRow("blanks and tabs") << 1;
        QTest::newRow("beyond ASCII") << 2;
        QTest::newRow("line ends of every kind") << 3;
    }

    void tokensAndLinesAsOneAtATime()
    {
        QFETCH(int, alphabet);
        // The order must match the row numbers in tokensAndLinesAsOneAtATime_data. The first two
        // characters of each alphabet matter as well: they are the ones drawn most often.
        const std::vector<std::vector<char16_t>> alphabets = {
            {u'1', u'2', u'.', u'-', u','},
            {u'7', u'.', u' ', u'\t', u',', 0x0b, 0x0c, u'\r'},
            {u'5', u',', 0xa0, 0x3000, 0x2007, 0xe9, 0x0e3f, 0xd83d, 0xde00, 0xfffd, 0x7f, 0x80, u'x'},
            {u'3', u',', u'\n', u'\r', 0x0b, 0x0c, 0x1c, 0x1d, 0x1e, 0x85, 0x2028, 0x2029, u' '},
        };
        const std::vector<char16_t> &chars = alphabets[size_t(alphabet)];
        std::mt19937 random(99u + unsigned(alphabet));
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // Lengths from 0 to 69 cover texts shorter than one block of eight, several whole
            // blocks, and every remainder after them.
            const int length = int(random() % 70);
            // One draw in three takes a character from the whole alphabet, the others one of its
            // first two. Units are drawn singly, so the halves 0xd83d and 0xde00 of a surrogate
            // pair also turn up alone or in the wrong order.
            for (int k = 0; k < length; ++k)
                text += QChar(random() % 3 == 0 ? chars[random() % chars.size()] : chars[random() % 2]);
            const QVector<QStringView> lines = referenceLines(text);
            QCOMPARE(splitImportLines(text), lines);
            int count = 0;
            const QVector<QStringView> tokens = referenceTokens(text, &count);
            // The limit applies to the tokens stored, not to those counted: for "1,2,1" with a
            // limit of 2 the result is still 3, while only the first two are kept.
            for (int stored : {0, 1, 2, 3, 100}) {
                QVector<QStringView> got;
                QCOMPARE(splitTokens(text, &got, stored), count);
                QCOMPARE(got, tokens.mid(0, stored));
                // One slot more than the limit, all filled with a marker. Slots that get no token,
                // and the one past the limit, must still hold the marker afterwards, which shows a
                // write too far.
                std::vector<QStringView> room(size_t(stored) + 1, QStringView(u"unused"));
                QCOMPARE(splitTokens(text, room.data(), stored), count);
                for (int k = 0; k < stored; ++k)
                    QCOMPARE(room[size_t(k)], k < tokens.size() ? tokens[k] : QStringView(u"unused"));
                QCOMPARE(room[size_t(stored)], QStringView(u"unused"));
            }
            QCOMPARE(countTokens(text), count);
        }
    }

    void piecesGiveTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line, no line end") << QByteArray("1.0,2.0,3.0");
        QTest::newRow("line feeds") << QByteArray("a\nbb\n\nccc\n");
        QTest::newRow("CR LF") << QByteArray("a\r\nbb\r\n\r\nccc\r\n");
        QTest::newRow("CR alone") << QByteArray("a\rbb\r\rccc\r");
        QTest::newRow("CR then CR LF") << QByteArray("a\r\r\nb\r\n\rc");
        // The literal is cut after each escape because a hexadecimal escape takes every hex digit
        // that follows: "\x0bb" would be read as one escape, not as 0x0b and a "b".
        QTest::newRow("other control line ends") << QByteArray("a\x0b" "b\x0c" "c\x1c" "d\x1d" "e\x1e" "f");
        QTest::newRow("Unicode line ends") << QString::fromUtf8("a\u0085b\u2028c\u2029d\u2028").toUtf8();
        QTest::newRow("Thai") << QString::fromUtf8("สถานี 0+025\nระดับ 12.5\r\nทดสอบ").toUtf8();
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "a\nb\n");
        QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\nb\n");
        QTest::newRow("mark at a line start") << QByteArray("a\n\xEF\xBB\xBF" "b\n\xEF\xBB\xBF\n\xEF\xBB\xBF");
        QTest::newRow("mark after CR") << QByteArray("a\r\xEF\xBB\xBF" "b\r\xEF\xBB\xBF\r");
        QTest::newRow("noncharacters") << QString::fromUtf8("a\uFFFE\nb\uFFFF\n\uFDD0").toUtf8();
        QTest::newRow("four-byte characters") << QString::fromUtf8("\U0001F600\n\U00010000x\n\U0010FFFF").toUtf8();
        // Besides a sequence cut short, these are bytes UTF-8 forbids: an overlong NUL (C0 80), FF
        // and FE, an encoded surrogate (ED A0 80) and a value above U+10FFFF (F4 90 80 80).
        QTest::newRow("invalid bytes") << QByteArray("a\xE2\x80\nb\xC0\x80\n\xFF\xFE\n\xED\xA0\x80\n\xF4\x90\x80\x80");
        QTest::newRow("truncated at the end") << QByteArray("abc\n\xE0\xB8");
        // The length is given because the bytes would otherwise end at the first NUL. The literal
        // has 6 characters, so 7 also takes in its closing NUL, which forms a last line without an
        // end.
        QTest::newRow("NUL bytes") << QByteArray("a\0b\n\0\n", 7);
        QTest::newRow("cut sequences before line ends")
            << QByteArray("\xE2\n\xE2\x80\n\xF0\x90\x80\n\xF0\x90\n\xF0\r\n\xC3\r\xE0\xB8\x0b\xF4\x8F\xBF\x1e");
        QTest::newRow("stray continuation bytes") << QByteArray("\x80\x80\n\xBF a\r\n\x80\xEF\xBB\xBF\n");
        QByteArray mixed;
        const char *ends[] = {"\n", "\r\n", "\r", "\x0b", "\x0c", "\x1c", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
        for (int i = 0; i < 400; ++i) {
            mixed += QByteArray::number(i * 25) + (i % 3 ? "," : "\xE0\xB8\x81,") + QByteArray::number(i % 17);
            mixed += ends[i % 9];
        }
        QTest::newRow("every kind of line end") << mixed;
    }
    void piecesGiveTheWholeText()
    {
        QFETCH(QByteArray, bytes);
        const QStringList want = wholeTextLines(bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lines.txt"));
        {
            // The block closes the file, which writes out what QFile still buffers, before
            // anything reads it back.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        QCOMPARE(readImportText(path), decodeImportText(bytes));
        // The small sizes cut inside multi-byte characters, which have up to four bytes, and
        // between CR and LF. The largest takes each row's bytes in a single piece.
        for (qsizetype piece : {1, 2, 3, 4, 5, 7, 8, 13, 64, 1000, 1 << 20}) {
            ImportLineSource fromBytes(bytes, piece);
            ImportFileReader file(path);
            ImportLineSource fromFile(&file, piece);
            const QStringList gotBytes = linesOf(fromBytes), gotFile = linesOf(fromFile);
            if (gotBytes != want || gotFile != want) {
                qWarning() << "pieces of" << piece << "bytes:" << gotBytes << gotFile << "instead of" << want;
                QFAIL("the lines differ");
            }
        }
        // Text already decoded walks as the walker does.
        const QString text = decodeImportText(bytes);
        // The braces keep this a variable: with round brackets the line would declare a function.
        // The text has its own name because the source is given only a view of it.
        ImportLineSource source{QStringView(text)};
        QCOMPARE(linesOf(source), want);
    }

#ifdef Q_OS_UNIX
    void readErrorsComeBeforeErrorsOfTheLines()
    {
        // A pipe that goes on past the size limit after a line whose number
        // does not parse: the file is refused as too large, as when it was
        // read whole before its lines.
        const QByteArray firstLine("0+025,x,1.5\n");
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // The writer learns from a failed write that the reader stopped.
        struct sigaction ignore = {}, previous = {};
        // By default SIGPIPE ends the process when a pipe has lost its reader. Ignored, it lets
        // the write fail instead, and the writer's loop can stop.
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous);
        // Opening a pipe for writing waits until the other end is opened for reading, so the
        // writer needs a thread of its own; in this one it would wait for ever.
        std::thread writer([&] {
            QFile f(QFile::decodeName(fifo));
            if (!f.open(QIODevice::WriteOnly))
                return;
            f.write(firstLine);
            QByteArray block(1 << 20, 'x'); // long lines that no format takes
            block.back() = '\n';
            // The loop goes on while sent is within the limit, so the blocks alone exceed it if
            // the reader takes them all.
            for (qint64 sent = 0; sent <= MaxImportFileBytes; sent += block.size())
                if (f.write(block) != block.size())
                    return; // the reader stopped
        });
        QString message;
        try {
            // Format 19 reads station, offset and elevation, so the "x" of the first line stands
            // where the offset should be.
            ProcessXSTextFile(QFile::decodeName(fifo), 19).mainProcess();
        } catch (const XSReadError &e) {
            message = e.message();
        } catch (const std::exception &) {
            // Other exceptions are caught too, because leaving the function before join would
            // destroy a running std::thread, which ends the program. The message compared below
            // then fails the test instead.
            message = QStringLiteral("another error");
        }
        // The old SIGPIPE handling may come back only once the writer has finished, as it may
        // still be writing to a closed pipe.
        writer.join();
        sigaction(SIGPIPE, &previous, nullptr);
        QCOMPARE(message, QStringLiteral("Cannot read file \"%1\": it is larger than 256 MB.").arg(QFile::decodeName(fifo)));
    }
#endif
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestImportText)
#include "tst_importtext.moc"
