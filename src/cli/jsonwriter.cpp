// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/jsonwriter.h"

#include "files/messagetext.h"
#include "model/numberformat.h"

#include <cmath>

namespace vg::cli {

// Called before each key, value and opening bracket to write the comma that separates it from the
// item before. For key a, 1, key b, 2 inside an object the result is {"a": 1, "b": 2}.
void JsonWriter::beforeValue()
{
    // The key has already written the comma and marked the item, so its value only clears the
    // flag.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // With nothing open this is the outermost value, which takes no comma.
    if (!m_hasItems.isEmpty()) {
        if (m_hasItems.last())
            m_text += QLatin1String(", ");
        m_hasItems.last() = true;
    }
}

void JsonWriter::beginObject()
{
    beforeValue();
    m_text += QLatin1Char('{');
    // Pushed after beforeValue(), since the comma belongs to the enclosing container.
    m_hasItems.append(false);
}

void JsonWriter::endObject()
{
    // Each end call must match an open begin; the enclosing level was marked when this one began.
    m_hasItems.removeLast();
    m_text += QLatin1Char('}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_text += QLatin1Char('[');
    m_hasItems.append(false);
}

void JsonWriter::endArray()
{
    m_hasItems.removeLast();
    m_text += QLatin1Char(']');
}

void JsonWriter::key(const char *name)
{
    beforeValue();
    m_text += quoted(QLatin1String(name));
    m_text += QLatin1String(": ");
    m_afterKey = true;
}

void JsonWriter::value(const QString &text)
{
    beforeValue();
    m_text += quoted(text);
}

void JsonWriter::value(int number)
{
    beforeValue();
    m_text += QString::number(number);
}

void JsonWriter::value(double number)
{
    beforeValue();
    m_text += std::isfinite(number) ? shortestReal(number) : QStringLiteral("null");
}

void JsonWriter::null()
{
    beforeValue();
    m_text += QLatin1String("null");
}

void JsonWriter::value(const FieldValue &field)
{
    if (const int *i = std::get_if<int>(&field))
        value(*i);
    else if (const double *d = std::get_if<double>(&field))
        value(*d);
    else if (const QString *s = std::get_if<QString>(&field))
        value(*s);
    else
        null();
}

QString JsonWriter::quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QLatin1String("\\\"");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else
            appendEscapedControl(&out, c);
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace vg::cli
