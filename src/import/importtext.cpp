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
        // Printable ASCII holds no line end: four units at a time while every
        // one of them is in 0x20..0x7E, then one at a time.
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

int splitTokens(QStringView line, QVector<QStringView> *tokens, int maxStored)
{
    tokens->clear();
    const char16_t *data = reinterpret_cast<const char16_t *>(line.data());
    const qsizetype n = line.size();
    qsizetype i = 0;
    int count = 0;
    while (i < n) {
        while (i < n && isTokenSeparator(QChar(data[i])))
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        while (i < n && !isTokenSeparator(QChar(data[i])))
            ++i;
        if (count < maxStored)
            tokens->append(line.mid(begin, i - begin));
        ++count;
    }
    return count;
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
    auto readDigits = [&] {
        while (p < end && unsigned(*p - u'0') <= 9)
            mantissa = mantissa * 10 + unsigned(*p++ - u'0');
    };
    const char16_t *digits = p;
    readDigits();
    const auto wholeDigits = p - digits;
    std::ptrdiff_t decimals = 0;
    if (p < end && *p == u'.') {
        // Trailing zeros of the decimals change neither the number nor the
        // quotient; without them a whole number needs no division.
        const char16_t *fraction = ++p;
        const char16_t *zeros = end;
        while (zeros > fraction && zeros[-1] == u'0')
            --zeros;
        while (p < zeros && unsigned(*p - u'0') <= 9)
            mantissa = mantissa * 10 + unsigned(*p++ - u'0');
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
