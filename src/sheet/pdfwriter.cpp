// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pdfwriter.h"

#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace vg {

namespace {

/// zlib's level for the streams: a page is mostly numbers and operators,
/// which the fastest level takes at several times the speed of the default
/// for a file about a fifth larger.
constexpr int DeflateLevel = 1;

} // namespace

void appendPdfNumber(std::string &out, double v)
{
    // Below 4.0e9 the whole part fits a 32-bit unsigned int, whose largest value is 4294967295.
    if (!std::isfinite(v) || std::abs(v) >= 4.0e9) {
        out += '0';
        return;
    }
    if (v < 0.0) {
        v = -v;
        out += '-';
    }
    unsigned int whole = static_cast<unsigned int>(v);
    const double fraction = v - double(whole);
    unsigned int part = static_cast<unsigned int>(fraction * 1.0e9);
    // The product can round up to a full 1000000000 for a fraction just under 1; that carries into
    // the whole part.
    if (part >= 1000000000u) {
        ++whole;
        part = 0;
    }
    char digits[16];
    int n = 0;
    unsigned int w = whole;
    // Digits come out lowest first and are appended in reverse; the loop runs at least once, so 0
    // still gives a digit.
    do {
        digits[n++] = char('0' + w % 10);
        w /= 10;
    } while (w);
    // A whole part of 0 uses up none of the nine digits: 0.5 becomes 0.500000000, while
    // 47.24409448 has two whole digits and keeps seven more, 47.2440944.
    const int wholeDigits = whole == 0 ? 0 : n;
    for (int i = n - 1; i >= 0; --i)
        out += digits[i];
    if (part == 0 || wholeDigits >= 9)
        return;
    char frac[10];
    for (int i = 8; i >= 0; --i) {
        frac[i] = char('0' + part % 10);
        part /= 10;
    }
    out += '.';
    out.append(frac, size_t(9 - wholeDigits));
}

std::string pdfNumber(double v)
{
    std::string s;
    appendPdfNumber(s, v);
    return s;
}

void appendPdfName(std::string &out, const QByteArray &name)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : name) {
        // A plain char may be signed; without the cast a byte above 127 could be negative and
        // index outside hex. A space comes out as #20.
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '+'
            || u == '_' || u == '.') {
            out += c;
        } else {
            out += '#';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
}

QByteArray pdfDeflate(const char *data, size_t size)
{
    // qCompress is given the length as an int, so larger input yields an empty array.
    if (size > size_t(std::numeric_limits<int>::max() / 2))
        return QByteArray();
    // qCompress puts the length in front of the zlib stream, four bytes.
    QByteArray packed = qCompress(reinterpret_cast<const uchar *>(data), int(size), DeflateLevel);
    if (packed.size() < 4)
        return QByteArray();
    packed.remove(0, 4);
    return packed;
}

PdfFileWriter::PdfFileWriter(PdfSink sink) : m_sink(std::move(sink))
{
    // A comment of bytes above 127 tells file tools that the file is binary.
    put(std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int PdfFileWriter::reserve()
{
    // The slot's index is the object's number; slot 0 is taken from the start, so the first number
    // is 1.
    m_offsets.push_back(-1);
    return int(m_offsets.size()) - 1;
}

bool PdfFileWriter::put(const char *data, size_t size)
{
    // After one failure nothing more reaches the sink. m_offset grows only by accepted bytes and
    // so stays the position in the file.
    if (!m_ok)
        return false;
    if (size == 0)
        return true;
    if (!m_sink || !m_sink(data, size)) {
        m_ok = false;
        return false;
    }
    m_offset += qint64(size);
    return true;
}

bool PdfFileWriter::begin(int number)
{
    // A number must come from reserve and be written once; anything else fails the whole file, not
    // just this object.
    if (number <= 0 || number >= int(m_offsets.size()) || m_offsets[size_t(number)] >= 0) {
        m_ok = false;
        return false;
    }
    // Taken before the header is written, as the cross-reference table must point at the object's
    // number.
    m_offsets[size_t(number)] = m_offset;
    return put(std::to_string(number) + " 0 obj\n");
}

bool PdfFileWriter::object(int number, const std::string &body)
{
    return begin(number) && put(body) && put(std::string("\nendobj\n"));
}

bool PdfFileWriter::stream(int number, const std::string &entries, const char *data, size_t size)
{
    // The length covers the data alone, not the line break put before endstream.
    std::string head = "<<" + entries + " /Length " + std::to_string(size) + ">>\nstream\n";
    return begin(number) && put(head) && put(data, size) && put(std::string("\nendstream\nendobj\n"));
}

bool PdfFileWriter::finish(int root, int info)
{
    if (!m_ok)
        return false;
    const qint64 xref = m_offset;
    std::string table = "xref\n0 " + std::to_string(m_offsets.size()) + "\n0000000000 65535 f \n";
    char entry[24];
    // Readers find an entry by its index, so each is exactly 20 bytes and numbers never written
    // keep their place as free ones.
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        if (m_offsets[i] < 0)
            std::snprintf(entry, sizeof entry, "0000000000 65535 f \n");
        else
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(m_offsets[i]));
        table += entry;
    }
    table += "trailer\n<</Size " + std::to_string(m_offsets.size()) + " /Root " + std::to_string(root) + " 0 R";
    if (info > 0)
        table += " /Info " + std::to_string(info) + " 0 R";
    table += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return put(table);
}

} // namespace vg
