// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxfwriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vg {

// The file stream of the base class is never opened: nothing touches the disk here.
DxfBufferWriter::DxfBufferWriter() : DL_WriterA("", DL_Codes::AC1015)
{
    m_buffer.reserve(1 << 16);
}

void DxfBufferWriter::groupCode(int gc) const
{
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, gc).ptr;
    const auto len = size_t(end - buf);
    if (len < 3)
        m_buffer.append(3 - len, ' ');
    m_buffer.append(buf, len);
    m_buffer += '\n';
}

void DxfBufferWriter::dxfReal(int gc, double value) const
{
    groupCode(gc);
    if (!std::isfinite(value)) {
        m_buffer += "0.0\n";
        return;
    }
    if (value == 0.0)
        value = 0.0; // no "-0.0"
    char buf[400];
    char *end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr;
    m_buffer.append(buf, size_t(end - buf));
    if (!std::memchr(buf, '.', size_t(end - buf)))
        m_buffer += ".0";
    m_buffer += '\n';
}

void DxfBufferWriter::dxfInt(int gc, int value) const
{
    groupCode(gc);
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    m_buffer.append(buf, size_t(end - buf));
    m_buffer += '\n';
}

void DxfBufferWriter::dxfHex(int gc, int value) const
{
    groupCode(gc);
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(value), 16).ptr;
    for (char *p = buf; p != end; ++p)
        if (*p >= 'a' && *p <= 'f')
            *p = char(*p - 'a' + 'A');
    m_buffer.append(buf, size_t(end - buf));
    m_buffer += '\n';
}

void DxfBufferWriter::dxfString(int gc, const char *value) const
{
    groupCode(gc);
    if (value)
        m_buffer += value;
    m_buffer += '\n';
}

void DxfBufferWriter::dxfString(int gc, const std::string &value) const
{
    groupCode(gc);
    m_buffer += value;
    m_buffer += '\n';
}

} // namespace vg
