// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/messagetext.h"

namespace vg {

// Makes text fit a one-line message: one function appends a character or its escape, and the other
// sends a whole value through it, adds quotes and cuts long text.
void appendEscapedControl(QString *out, QChar c)
{
    const ushort u = c.unicode();
    if (u == '\n')
        *out += QLatin1String("\\n");
    else if (u == '\r')
        *out += QLatin1String("\\r");
    else if (u == '\t')
        *out += QLatin1String("\\t");
    else if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
        *out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    else
        *out += c;
}

QString quotedValue(const QString &text)
{
    constexpr int kMaxShown = 40;
    QString out = QStringLiteral("\"");
    for (int i = 0; i < text.size(); ++i) {
        // Counts characters before escaping. The cut waits past a low surrogate, so a pair that
        // starts at index 39 is not split.
        if (i >= kMaxShown && !text[i].isLowSurrogate()) {
            out += QStringLiteral("...");
            break;
        }
        appendEscapedControl(&out, text[i]);
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace vg
