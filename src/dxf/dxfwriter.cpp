// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxfwriter.h"

#include "dxf/dxfencoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vg {

namespace {

/// The line of a group code: right-aligned in three columns, then a line end.
struct GroupCodeLine
{
    char text[8];
    unsigned char length;
};

/// Group codes 0 to 1071, the range DXF uses, prepared once.
constexpr int PreparedGroupCodes = 1072;

const GroupCodeLine *preparedGroupCodes()
{
    static const auto *table = [] {
        auto *t = new GroupCodeLine[PreparedGroupCodes];
        for (int gc = 0; gc < PreparedGroupCodes; ++gc) {
            char digits[8];
            const auto len = size_t(std::to_chars(digits, digits + sizeof digits, gc).ptr - digits);
            GroupCodeLine &line = t[gc];
            size_t pos = 0;
            for (; pos + len < 3; ++pos)
                line.text[pos] = ' ';
            std::memcpy(line.text + pos, digits, len);
            pos += len;
            line.text[pos++] = '\n';
            line.length = static_cast<unsigned char>(pos);
        }
        return t;
    }();
    return table;
}

} // namespace

size_t formatDxfReal(double value, char *out)
{
    if (!std::isfinite(value)) {
        std::memcpy(out, "0.0", 3);
        return 3;
    }
    if (value == 0.0)
        value = 0.0; // no "-0.0"
    char *end = std::to_chars(out, out + DxfRealMaxChars - 2, value, std::chars_format::fixed).ptr;
    const auto len = size_t(end - out);
    if (!std::memchr(out, '.', len)) {
        std::memcpy(end, ".0", 2);
        return len + 2;
    }
    return len;
}

/// Texts of recently written reals by their bits, in a table of fixed size
/// where a newer value takes the place of an older one with the same hash.
struct DxfBufferWriter::RealCache
{
    static constexpr int Bits = 12;
    static constexpr size_t Line = 23; // a text of up to 22 characters and its line end
    struct Entry
    {
        std::uint64_t bits = 0;
        unsigned char length = 0; // of the line; 0: empty
        char line[Line];
    };
    Entry entries[size_t(1) << Bits];

    static size_t slot(std::uint64_t bits) { return size_t((bits * 0x9E3779B97F4A7C15ULL) >> (64 - Bits)); }
};

namespace {

/// A streamed writer hands its bytes on in pieces of about this size.
constexpr size_t SinkBytes = size_t(1) << 20;

} // namespace

// The file stream of the base class is never opened: the bytes stay here or
// go to the sink.
DxfBufferWriter::DxfBufferWriter(size_t reserve)
    : DL_WriterA("", DL_Codes::AC1015), m_stage(new char[StageBytes]), m_reals(std::make_unique<RealCache>())
{
    // Address space for a large sheet at once: pages only count once they
    // are written, and a sheet that fits is never moved while it grows. It
    // stays below the size the C library always maps afresh, so that the
    // memory of one export serves the next.
    m_buffer.reserve(reserve);
}

DxfBufferWriter::~DxfBufferWriter() = default;

void DxfBufferWriter::flush() const
{
    m_buffer.append(m_stage.get(), m_staged);
    m_staged = 0;
    drain(SinkBytes);
}

void DxfBufferWriter::drain(size_t least) const
{
    if (!m_sink || m_buffer.size() < least || m_buffer.empty())
        return;
    if (!m_sinkFailed && !m_sink(m_buffer.data(), m_buffer.size()))
        m_sinkFailed = true;
    m_written += m_buffer.size();
    m_buffer.clear();
}

bool DxfBufferWriter::streamTo(DxfSink sink)
{
    m_sink = std::move(sink);
    flush();
    drain(1);
    return !m_sinkFailed;
}

void DxfBufferWriter::appendRaw(const char *data, size_t size)
{
    flush();
    if (m_sink && size >= SinkBytes) {
        // A large piece goes on as it is, after what was gathered before it.
        drain(1);
        if (!m_sinkFailed && !m_sink(data, size))
            m_sinkFailed = true;
        m_written += size;
        return;
    }
    m_buffer.append(data, size);
    drain(SinkBytes);
}

void DxfBufferWriter::appendLine(const char *text, size_t n) const
{
    if (n + 1 > StageBytes) {
        flush();
        m_buffer.append(text, n);
        m_buffer += '\n';
        return;
    }
    char *p = room(n + 1);
    std::memcpy(p, text, n);
    p[n] = '\n';
    m_staged += n + 1;
}

void DxfBufferWriter::groupCode(int gc) const
{
    if (gc >= 0 && gc < PreparedGroupCodes) {
        const GroupCodeLine &line = preparedGroupCodes()[gc];
        std::memcpy(room(sizeof line.text), line.text, sizeof line.text);
        m_staged += line.length;
        return;
    }
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, gc).ptr;
    const auto len = size_t(end - buf);
    char *p = room(len + 4);
    for (size_t i = len; i < 3; ++i)
        *p++ = ' ';
    std::memcpy(p, buf, len);
    p[len] = '\n';
    m_staged += std::max<size_t>(len, 3) + 1;
}

void DxfBufferWriter::dxfReal(int gc, double value) const
{
    groupCode(gc);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    RealCache::Entry &e = m_reals->entries[RealCache::slot(bits)];
    if (e.length != 0 && e.bits == bits) {
        // The whole line, of a size known here: no call to copy it.
        std::memcpy(room(RealCache::Line), e.line, RealCache::Line);
        m_staged += e.length;
        return;
    }
    char *p = room(DxfRealMaxChars + 1);
    const size_t len = formatDxfReal(value, p);
    p[len] = '\n';
    m_staged += len + 1;
    if (len + 1 <= RealCache::Line) {
        e.bits = bits;
        e.length = static_cast<unsigned char>(len + 1);
        std::memcpy(e.line, p, len + 1);
    }
}

void DxfBufferWriter::dxfInt(int gc, int value) const
{
    groupCode(gc);
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    appendLine(buf, size_t(end - buf));
}

void DxfBufferWriter::dxfHex(int gc, int value) const
{
    groupCode(gc);
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(value), 16).ptr;
    for (char *p = buf; p != end; ++p)
        if (*p >= 'a' && *p <= 'f')
            *p = char(*p - 'a' + 'A');
    appendLine(buf, size_t(end - buf));
}

void DxfBufferWriter::dxfString(int gc, const char *value) const
{
    groupCode(gc);
    appendLine(value ? value : "", value ? std::strlen(value) : 0);
}

void DxfBufferWriter::dxfString(int gc, const std::string &value) const
{
    groupCode(gc);
    appendLine(value.data(), value.size());
}

void DxfBufferWriter::dxfText(int gc, const QString &value) const
{
    groupCode(gc);
    const size_t most = size_t(value.size()) * DxfEncodedMaxBytesPerUnit + 1;
    if (most > StageBytes) {
        const std::string encoded = encodeDxfString(value);
        appendLine(encoded.data(), encoded.size());
        return;
    }
    char *p = room(most);
    const size_t len = encodeDxfStringInto(value, p);
    p[len] = '\n';
    m_staged += len + 1;
}

void DxfBufferWriter::insert(size_t pos, const std::string &text)
{
    m_buffer.append(m_stage.get(), m_staged);
    m_staged = 0;
    if (pos < m_written)
        return; // gone to the sink already
    m_buffer.insert(std::min(pos - m_written, m_buffer.size()), text);
}

std::string DxfBufferWriter::take()
{
    flush();
    if (m_sink) {
        drain(1);
        return std::string();
    }
    std::string out = std::move(m_buffer);
    m_buffer = std::string();
    return out;
}

} // namespace vg
