// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xmlsourcelines.h"

#include <cstring>
#include <utility>
#include <vector>

namespace vg {

namespace {

/// Walks the markup of a document's bytes (a superset of ASCII): onStart
/// gets each start tag's name with the lines where it begins and ends and
/// whether it closes itself, onEnd each end tag; either returns false to
/// stop. Comments, CDATA sections, processing instructions and
/// declarations are passed over. False when the bytes cannot be read so
/// (UTF-16, UCS-4).
template <class Start, class End>
bool scanMarkup(const QByteArray &bytes, Start onStart, End onEnd)
{
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    // A zero among the first two bytes, or a first byte of 0xFE or 0xFF as in a UTF-16 byte order
    // mark, means wider units. A UTF-8 mark passes.
    if (n >= 2 && (p[0] == '\0' || p[1] == '\0' || static_cast<unsigned char>(p[0]) >= 0xFE))
        return false;
    long line = 1;
    // Returns the index just past the end mark, or n when it is missing, and counts the line
    // breaks on the way. The marks contain none themselves.
    auto skipTo = [&](qsizetype i, const char *end) {
        const size_t len = std::strlen(end);
        for (; i < n; ++i) {
            if (p[i] == '\n')
                ++line;
            else if (i + qsizetype(len) <= n && std::memcmp(p + i, end, len) == 0)
                return i + qsizetype(len);
        }
        return n;
    };
    // Looks ahead without moving the scan, so the line breaks after a name are still counted once
    // by the code that passes over the tag.
    auto nameAt = [&](qsizetype i) {
        qsizetype e = i;
        while (e < n && !std::strchr(" \t\r\n/>", p[e]))
            ++e;
        return QString::fromUtf8(p + i, int(e - i));
    };
    for (qsizetype i = 0; i < n;) {
        const char c = p[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c != '<' || i + 1 >= n) {
            ++i;
            continue;
        }
        const char next = p[i + 1];
        if (next == '!') {
            // Comments and CDATA sections are told apart before plain declarations, since a '>'
            // inside them does not end them.
            if (i + 3 < n && p[i + 2] == '-' && p[i + 3] == '-')
                i = skipTo(i + 4, "-->");
            else if (i + 2 < n && p[i + 2] == '[')
                i = skipTo(i + 3, "]]>");
            else
                i = skipTo(i + 2, ">");
        } else if (next == '?') {
            i = skipTo(i + 2, "?>");
        } else if (next == '/') {
            const QString name = nameAt(i + 2);
            i = skipTo(i + 2, ">");
            if (!onEnd(name))
                return true;
        } else {
            // Kept before the attributes are read, because a tag may run over several lines.
            const long begins = line;
            const QString name = nameAt(i + 1);
            char quote = 0;
            for (i += 1; i < n; ++i) {
                const char t = p[i];
                if (t == '\n')
                    ++line;
                else if (quote)
                    quote = t == quote ? 0 : quote;
                else if (t == '"' || t == '\'')
                    quote = t;
                else if (t == '>')
                    break;
            }
            if (i >= n) // the tag is not finished
                return true;
            if (!onStart(name, begins, line, p[i - 1] == '/'))
                return true;
            ++i;
        }
    }
    return true;
}

} // namespace

long lineOfElement(const QByteArray &bytes, qint64 ordinal)
{
    qint64 count = -1;
    long found = 0;
    scanMarkup(
        bytes,
        [&](const QString &, long, long ends, bool) {
            if (++count < ordinal)
                return true;
            // The line where the tag ends, which differs from its first line when the attributes
            // are spread out.
            found = ends;
            return false;
        },
        [](const QString &) { return true; });
    return found;
}

bool innermostUnclosedElement(const QByteArray &bytes, QString *name, long *line)
{
    std::vector<std::pair<QString, long>> open;
    const bool read = scanMarkup(
        bytes,
        [&](const QString &tag, long begins, long, bool closes) {
            // A self-closing tag has no end tag to take it off again, so it is never pushed.
            if (!closes)
                open.emplace_back(tag, begins);
            return true;
        },
        [&](const QString &) {
            // Takes off the latest open element without comparing names; a surplus end tag finds
            // the stack empty and is ignored.
            if (!open.empty())
                open.pop_back();
            return true;
        });
    if (!read || open.empty())
        return false;
    *name = open.back().first;
    *line = open.back().second;
    return true;
}

} // namespace vg
