// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importtext.h"

#include "import/importerrors.h"
#include "model/numberformat.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vg {

namespace {

// Tests on four UTF-16 units at once, read as one 64-bit word of four lanes.
// Every lane below 0x8000 is checked with sums that cannot carry into the
// next lane.
constexpr std::uint64_t LaneHigh = 0x8000800080008000ULL;
constexpr std::uint64_t LaneLow = ~LaneHigh;

inline std::uint64_t fourUnits(const char16_t *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

/// Lanes outside 0x20..0x7E (bit 15 of each lane).
inline std::uint64_t notPrintable(std::uint64_t w)
{
    const std::uint64_t low = w & LaneLow;
    return (w & LaneHigh) | ((low + 0x7F817F817F817F81ULL) & LaneHigh) | (~(low + 0x7FE07FE07FE07FE0ULL) & LaneHigh);
}

#ifdef __SSE2__
/// Eight UTF-16 units from p, a lane of 16 bits each.
inline __m128i eightUnits(const char16_t *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

/// Two bits a unit, the first unit lowest: which of the eight are not
/// printable ASCII (0x20..0x7E). As signed lanes, units from 0x8000 up are
/// negative, so below 0x20 too.
inline unsigned notPrintableBits(__m128i v)
{
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)),
                                         _mm_cmpgt_epi16(v, _mm_set1_epi16(0x7E)));
    return unsigned(_mm_movemask_epi8(outside));
}

/// One bit a unit, the first unit lowest: which of the eight separate tokens.
/// Units beyond ASCII are left to isTokenSeparator.
inline unsigned separatorBits(const char16_t *p)
{
    const __m128i v = eightUnits(p);
    const __m128i beyondAscii = _mm_or_si128(_mm_cmplt_epi16(v, _mm_setzero_si128()),
                                             _mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F)));
    if (_mm_movemask_epi8(beyondAscii) != 0) {
        unsigned bits = 0;
        for (int k = 0; k < 8; ++k)
            bits |= unsigned(isTokenSeparator(QChar(p[k]))) << k;
        return bits;
    }
    // Comma, blank, and tab to carriage return (0x09..0x0D).
    const __m128i sep = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(',')), _mm_cmpeq_epi16(v, _mm_set1_epi16(' '))),
        _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x08)), _mm_cmplt_epi16(v, _mm_set1_epi16(0x0E))));
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(sep, _mm_setzero_si128())));
}
#endif

} // namespace

ImportFileReader::ImportFileReader(const QString &filename) : m_filename(filename)
{
    QFileInfo info(filename);
    if (info.isDir())
        throw XSReadError(QStringLiteral("Cannot read file \"%1\": it is a folder.").arg(filename),
                          QStringLiteral("it is a folder"));
    m_file = std::make_unique<QFile>(filename);
    if (!m_file->open(QIODevice::ReadOnly))
        throw readError();
    // Devices without a size (pipes, endless devices) stop at the limit as they are read.
    if (!m_file->isSequential() && m_file->size() > MaxImportFileBytes)
        throw tooLarge();
}

ImportFileReader::~ImportFileReader() = default;

XSReadError ImportFileReader::readError() const
{
    return XSReadError(QStringLiteral("Cannot read file \"%1\": %2.").arg(m_filename, m_file->errorString()),
                       m_file->errorString());
}

XSReadError ImportFileReader::tooLarge() const
{
    const QString megabytes = QString::number(MaxImportFileBytes / (1024 * 1024));
    return XSReadError(QStringLiteral("Cannot read file \"%1\": it is larger than %2 MB.").arg(m_filename, megabytes),
                       QStringLiteral("larger than %1 MB, the most an import file may hold").arg(megabytes));
}

qint64 ImportFileReader::knownSize() const
{
    return m_file->isSequential() ? -1 : m_file->size();
}

qsizetype ImportFileReader::read(char *data, qsizetype max)
{
    const qint64 n = m_file->read(data, max);
    if (n < 0 || (n == 0 && m_file->error() != QFileDevice::NoError))
        throw readError();
    m_total += n;
    if (m_total > MaxImportFileBytes)
        throw tooLarge();
    return qsizetype(n);
}

void ImportFileReader::skipRest()
{
    char buffer[64 * 1024];
    while (read(buffer, sizeof buffer) > 0) {
    }
}

QByteArray readImportBytes(const QString &filename)
{
    ImportFileReader file(filename);
    QByteArray bytes;
    // A file's size is known: read straight into place, then on for what it
    // may have grown meanwhile (and for devices without a size).
    qsizetype have = 0;
    if (const qint64 known = file.knownSize(); known > 0) {
        bytes.resize(int(known));
        while (have < bytes.size()) {
            const qsizetype n = file.read(bytes.data() + have, bytes.size() - have);
            if (n == 0)
                break;
            have += n;
        }
        bytes.resize(int(have));
    }
    std::unique_ptr<char[]> chunk(new char[64 * 1024]);
    while (const qsizetype n = file.read(chunk.get(), 64 * 1024))
        bytes.append(chunk.get(), int(n));
    return bytes;
}

/// Bytes of a leading byte-order mark, which the text does not keep.
static int byteOrderMarkLength(const char *data, qsizetype size)
{
    return size >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF' ? 3 : 0;
}

QString decodeImportText(const QByteArray &bytes)
{
    const int start = byteOrderMarkLength(bytes.constData(), bytes.size());
    return QString::fromUtf8(bytes.constData() + start, bytes.size() - start);
}

QString readImportText(const QString &filename)
{
    return decodeImportText(readImportBytes(filename));
}

static inline bool isLineEnd(char16_t u)
{
    if (u > 0x0d && u < 0x1c)
        return false;
    return u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || (u >= 0x1c && u <= 0x1e) || u == 0x85 || u == 0x2028
        || u == 0x2029;
}

bool ImportLineWalker::next(QStringView *line)
{
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    const QChar *data = m_text.data();
    qsizetype i = m_pos;
    const char16_t *u = reinterpret_cast<const char16_t *>(data);
    for (;;) {
        // Printable ASCII holds no line end: eight or four units at a time
        // while every one of them is in 0x20..0x7E, then one at a time.
#ifdef __SSE2__
        while (n - i >= 8) {
            const unsigned outside = notPrintableBits(eightUnits(u + i));
            if (outside != 0) {
                i += __builtin_ctz(outside) / 2; // two mask bits a unit
                break;
            }
            i += 8;
        }
#endif
        while (n - i >= 4 && notPrintable(fourUnits(u + i)) == 0)
            i += 4;
        while (i < n && char16_t(u[i] - 0x20) < 0x5F)
            ++i;
        if (i >= n || isLineEnd(u[i]))
            break;
        ++i;
    }
    *line = m_text.mid(m_pos, i - m_pos);
    if (i < n && data[i].unicode() == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n')
        ++i;
    m_pos = i + 1;
    ++m_line;
    return true;
}

namespace {

/// Whether a piece of text may end after the byte at i: the byte ends a line
/// on its own (not the CR of a CR LF), and the next piece does not begin with
/// what the decoder would take for a byte-order mark.
bool pieceMayEndAfter(const char *data, qsizetype size, qsizetype i)
{
    const unsigned char c = static_cast<unsigned char>(data[i]);
    const bool lineEnd = c == '\n' || c == 0x0B || c == 0x0C || (c >= 0x1C && c <= 0x1E)
        || (c == '\r' && (i + 1 >= size || data[i + 1] != '\n'));
    return lineEnd && byteOrderMarkLength(data + i + 1, size - i - 1) == 0;
}

} // namespace

ImportLineSource::ImportLineSource(QStringView text) : m_started(true), m_walker(text) {}

ImportLineSource::ImportLineSource(ImportFileReader *file, qsizetype pieceBytes)
    : m_file(file), m_pieceBytes(std::max<qsizetype>(pieceBytes, 1)), m_atEnd(false), m_walker(QStringView())
{
}

ImportLineSource::ImportLineSource(const QByteArray &bytes, qsizetype pieceBytes)
    : m_bytes(bytes.constData()), m_size(bytes.size()), m_pieceBytes(std::max<qsizetype>(pieceBytes, 1)),
      m_walker(QStringView())
{
}

bool ImportLineSource::readMore()
{
    if (m_atEnd)
        return false;
    // What is decoded goes; what is not moves to the front.
    m_buffer.remove(0, int(m_pos));
    m_pos = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(int(kept + m_pieceBytes));
    const qsizetype n = m_file->read(m_buffer.data() + kept, m_pieceBytes);
    m_buffer.resize(int(kept + n));
    m_bytes = m_buffer.constData();
    m_size = m_buffer.size();
    m_atEnd = n == 0;
    return n > 0;
}

bool ImportLineSource::decodeNextPiece()
{
    if (!m_started) {
        while (m_size - m_pos < 3 && readMore()) {
        }
        m_pos += byteOrderMarkLength(m_bytes + m_pos, m_size - m_pos);
        m_started = true;
    }
    // A piece ends after a line end near its aimed size (lines never cross
    // pieces), or with the input. A cut needs the three bytes after it, to
    // tell a CR LF and a byte-order mark from others, unless the input ends.
    qsizetype end = -1;
    qsizetype searched = m_pos; // no cut before this
    for (;;) {
        if (m_atEnd && m_size - m_pos <= m_pieceBytes) {
            end = m_size;
            break;
        }
        const qsizetype last = m_atEnd ? m_size : m_size - 3; // cuts after bytes before this
        const qsizetype aim = std::min(m_pos + m_pieceBytes, last);
        for (qsizetype i = aim - 1; i >= searched; --i)
            if (pieceMayEndAfter(m_bytes, m_size, i)) {
                end = i + 1;
                break;
            }
        for (qsizetype i = std::max(aim, searched); end < 0 && i < last; ++i)
            if (pieceMayEndAfter(m_bytes, m_size, i))
                end = i + 1;
        if (end >= 0)
            break;
        if (m_atEnd) {
            end = m_size;
            break;
        }
        searched = std::max(searched, last) - m_pos; // relative: readMore moves the bytes
        if (!readMore() && m_size == 0)
            return false;
        searched += m_pos;
    }
    if (end <= m_pos)
        return false;
    m_lineBase += m_walker.lineNumber() + 1;
    m_piece = QString::fromUtf8(m_bytes + m_pos, int(end - m_pos));
    m_walker = ImportLineWalker(m_piece);
    m_pos = end;
    return true;
}

bool ImportLineSource::next(QStringView *line)
{
    while (!m_walker.next(line))
        if (!decodeNextPiece())
            return false;
    return true;
}

QVector<QStringView> splitImportLines(QStringView text)
{
    QVector<QStringView> lines;
    ImportLineWalker walker(text);
    QStringView line;
    while (walker.next(&line))
        lines.append(line);
    return lines;
}

namespace {

/// Calls token(begin, end) for each token of the line, in order; returns how
/// many there are.
template <typename Token>
inline int scanTokens(QStringView line, Token token)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(line.data());
    const qsizetype n = line.size();
    qsizetype i = 0;
    qsizetype begin = 0;
    bool inToken = false;
    int count = 0;
#ifdef __SSE2__
    // Eight units at a time: the tokens begin where a separator (or the
    // line's start) is followed by another unit, and end where one follows
    // another unit.
    for (; n - i >= 8; i += 8) {
        const unsigned sep = separatorBits(data + i);
        const unsigned before = ((sep << 1) | (inToken ? 0u : 1u)) & 0xFF;
        unsigned starts = ~sep & before & 0xFF;
        unsigned ends = sep & ~before & 0xFF;
        while (starts | ends) {
            const int s = starts ? __builtin_ctz(starts) : 8;
            const int e = ends ? __builtin_ctz(ends) : 8;
            if (s < e) {
                begin = i + s;
                starts &= starts - 1;
            } else {
                token(count++, begin, i + e);
                ends &= ends - 1;
            }
        }
        inToken = !(sep & 0x80);
    }
#endif
    for (; i < n; ++i) {
        const bool sep = isTokenSeparator(QChar(data[i]));
        if (!sep && !inToken)
            begin = i;
        else if (sep && inToken)
            token(count++, begin, i);
        inToken = !sep;
    }
    if (inToken)
        token(count++, begin, n);
    return count;
}

} // namespace

int splitTokens(QStringView line, QVector<QStringView> *tokens, int maxStored)
{
    tokens->clear();
    return scanTokens(line, [&](int k, qsizetype begin, qsizetype end) {
        if (k < maxStored)
            tokens->append(QStringView(line.data() + begin, end - begin));
    });
}

int splitTokens(QStringView line, QStringView *tokens, int maxStored)
{
    return scanTokens(line, [&](int k, qsizetype begin, qsizetype end) {
        if (k < maxStored)
            tokens[k] = QStringView(line.data() + begin, end - begin);
    });
}

int countTokens(QStringView line)
{
    int count = 0;
    bool inToken = false;
    for (const QChar c : line) {
        const bool sep = isTokenSeparator(c);
        if (!sep && !inToken)
            ++count;
        inToken = !sep;
    }
    return count;
}

namespace {

/// "0000" as four UTF-16 units.
constexpr std::uint64_t FourZeros = 0x0030003000300030ULL;

/// Reads four UTF-16 units as four decimal digits (the first the highest);
/// false when one of them is no digit.
inline bool fourDigits(const char16_t *p, std::uint32_t *value)
{
    const std::uint64_t w = fourUnits(p);
    // Every lane below 0x8000, from 0x30 ('0') and below 0x3A (past '9').
    if ((w & LaneHigh) != 0 || ((w + 0x7FD07FD07FD07FD0ULL) & LaneHigh) != LaneHigh
        || ((w + 0x7FC67FC67FC67FC6ULL) & LaneHigh) != 0)
        return false;
    // The lanes are the digits 0 to 9 now; pair them up, then the pairs.
    const std::uint64_t d = w - FourZeros;
    const std::uint64_t pairs = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFULL;
    *value = std::uint32_t((pairs * 100 + (pairs >> 32)) & 0xFFFF);
    return true;
}

/// The common number texts of survey files, "-12.345" and the like, read
/// exactly as parseReal reads them. Its digits make an integer of at most
/// 2^53 and the decimals a power of ten of at most 10^22, both exact as
/// doubles, so their quotient, rounded once, is the double nearest to the
/// text: what a correctly rounded reader gives. Anything else (exponents,
/// more digits, "inf", blanks beyond ASCII) is left to parseReal.
bool parsePlainDecimal(QStringView text, double *value)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t Exact = std::uint64_t(1) << 53;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.data());
    const char16_t *end = p + text.size();
    auto asciiBlank = [](char16_t u) { return u == u' ' || (u >= 0x09 && u <= 0x0d); };
    while (p < end && asciiBlank(*p))
        ++p;
    while (end > p && asciiBlank(end[-1]))
        --end;
    if (p == end)
        return false;
    const bool negative = *p == u'-';
    if (negative || *p == u'+')
        ++p;
    // Unsigned arithmetic: a text of too many digits wraps harmlessly and is
    // refused below.
    std::uint64_t mantissa = 0;
    auto readDigits = [&](const char16_t *stop) {
        std::uint32_t four = 0;
        while (stop - p >= 4 && fourDigits(p, &four)) {
            mantissa = mantissa * 10000 + four;
            p += 4;
        }
        while (p < stop && unsigned(*p - u'0') <= 9)
            mantissa = mantissa * 10 + unsigned(*p++ - u'0');
    };
    const char16_t *digits = p;
    readDigits(end);
    const auto wholeDigits = p - digits;
    std::ptrdiff_t decimals = 0;
    if (p < end && *p == u'.') {
        // Trailing zeros of the decimals change neither the number nor the
        // quotient; without them a whole number needs no division.
        const char16_t *fraction = ++p;
        const char16_t *zeros = end;
        while (zeros - fraction >= 4 && fourUnits(zeros - 4) == FourZeros)
            zeros -= 4;
        while (zeros > fraction && zeros[-1] == u'0')
            --zeros;
        readDigits(zeros);
        decimals = p - fraction;
        if (p == zeros)
            p = end;
    }
    if (p != end || wholeDigits + decimals == 0 || wholeDigits + decimals > 19 || mantissa > Exact || decimals > 22)
        return false;
    double v = double(mantissa);
    if (decimals > 0)
        v /= Powers[decimals];
    *value = negative ? -v : v;
    return true;
}

} // namespace

double roundComputedOffset(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e15)
        return value;
    const double rounded = std::round(value * 1e6) / 1e6;
    return rounded == 0.0 ? 0.0 : rounded;
}

bool parseImportNumber(QStringView text, double *value)
{
    if (parsePlainDecimal(text, value))
        return true;
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace vg
