// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xmlsectionwriter.h"

#include "files/xmlsectionformat.h"
#include "geometry/papersizes.h"
#include "model/numberformat.h"

#include <QDateTime>

#include <charconv>
#include <cstring>
#include <memory>

namespace vg {

namespace {

using namespace xmlformat;

/// The bytes of a section file, gathered in a buffer of fixed size that is
/// handed to the sink whenever it fills.
class XmlStream
{
public:
    // The stream keeps a reference to the sink, which must outlive it. There is no flush on
    // destruction, so whoever fills the stream must end with flush() or the last bytes stay in the
    // buffer.
    explicit XmlStream(XmlByteSink &sink) : m_sink(sink), m_buffer(new char[Capacity]) {}

    bool ok() const { return m_ok; }

    // Hands the gathered bytes over and returns whether every put so far succeeded. After one
    // refusal the sink is not called again.
    bool flush()
    {
        if (m_ok && m_used > 0)
            m_ok = m_sink.put(m_buffer.get(), m_used);
        // Emptied after a refusal too: later writes still find room, and their bytes are dropped
        // here instead of running past the buffer.
        m_used = 0;
        return m_ok;
    }

    void raw(const char *data, size_t size)
    {
        // A piece that does not fit pushes out what came before it, which keeps the bytes in
        // order. One larger than the whole buffer then goes straight to the sink, as it could
        // never be copied in.
        if (m_used + size > Capacity) {
            flush();
            if (size > Capacity) {
                if (m_ok)
                    m_ok = m_sink.put(data, size);
                return;
            }
        }
        std::memcpy(m_buffer.get() + m_used, data, size);
        m_used += size;
    }
    void raw(const char *text) { raw(text, std::strlen(text)); }
    void byte(char c)
    {
        if (m_used == Capacity)
            flush();
        m_buffer[m_used++] = c;
    }

    /// A line's indentation: two blanks a level.
    void indent(int level)
    {
        static const char blanks[] = "                                ";
        // The line break comes before the blanks, so a line is ended by whatever starts the next
        // one.
        byte('\n');
        // The blanks are copied in runs of up to 32: level 3 takes one run of 6, level 20 one of
        // 32 and one of 8.
        for (int n = 2 * level; n > 0; n -= 32)
            raw(blanks, size_t(std::min(n, 32)));
    }

    /// The text as UTF-8, escaped for element content or for an attribute
    /// value, without the characters XML 1.0 cannot carry (control characters
    /// other than tab and line breaks, unpaired surrogates, U+FFFE, U+FFFF):
    /// written as they are, they would make the file unreadable.
    void text(const QString &s, bool attribute)
    {
        const QChar *c = s.constData();
        const int n = s.size();
        for (int i = 0; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (u < 0x80) {
                switch (u) {
                case '&': raw("&amp;", 5); break;
                case '<': raw("&lt;", 4); break;
                case '>': raw("&gt;", 4); break;
                // A reader turns a bare carriage return into a line feed, in content as in
                // attributes, so it survives only as a reference.
                case '\r': raw("&#13;", 5); break;
                case '"':
                    if (attribute)
                        raw("&quot;", 6);
                    else
                        byte('"');
                    break;
                // In an attribute value a reader replaces line feeds and tabs by blanks, hence the
                // references there. In element content they are kept as they are.
                case '\n':
                    if (attribute)
                        raw("&#10;", 5);
                    else
                        byte('\n');
                    break;
                case '\t':
                    if (attribute)
                        raw("&#9;", 4);
                    else
                        byte('\t');
                    break;
                default:
                    // Control characters that reach this point have no valid form in XML 1.0, not
                    // even as a reference, and are dropped.
                    if (u >= 0x20)
                        byte(char(u));
                    break;
                }
                continue;
            }
            char32_t code = u;
            if (QChar::isHighSurrogate(u)) {
                // A high surrogate with no low one after it is skipped alone; the unit that
                // follows is still examined on its own.
                if (i + 1 >= n || !QChar::isLowSurrogate(c[i + 1].unicode()))
                    continue;
                // Advancing i here consumes the low half, which would otherwise be met next and
                // dropped as unpaired.
                code = QChar::surrogateToUcs4(u, c[++i].unicode());
            } else if (QChar::isLowSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
                continue;
            }
            char out[4];
            size_t len;
            // Code points from 0x80 up take two, three or four bytes: 0xE9 gives C3 A9, 0x20AC
            // gives E2 82 AC, and the pair D83D DE00 (0x1F600) gives F0 9F 98 80.
            if (code < 0x800) {
                out[0] = char(0xC0 | (code >> 6));
                out[1] = char(0x80 | (code & 0x3F));
                len = 2;
            } else if (code < 0x10000) {
                out[0] = char(0xE0 | (code >> 12));
                out[1] = char(0x80 | ((code >> 6) & 0x3F));
                out[2] = char(0x80 | (code & 0x3F));
                len = 3;
            } else {
                out[0] = char(0xF0 | (code >> 18));
                out[1] = char(0x80 | ((code >> 12) & 0x3F));
                out[2] = char(0x80 | ((code >> 6) & 0x3F));
                out[3] = char(0x80 | (code & 0x3F));
                len = 4;
            }
            raw(out, len);
        }
    }

    void open(int level, const char *name)
    {
        indent(level);
        byte('<');
        raw(name);
        byte('>');
    }
    void close(int level, const char *name)
    {
        indent(level);
        raw("</", 2);
        raw(name);
        byte('>');
    }

    /// <name>text</name>; an empty text gives an element with no content.
    void element(int level, const char *name, const QString &value)
    {
        indent(level);
        byte('<');
        raw(name);
        // A null string counts as empty too, so the two look the same in the file.
        if (value.isEmpty()) {
            raw("/>", 2);
            return;
        }
        byte('>');
        text(value, false);
        // The end tag follows the text directly. With close() the line break and blanks before it
        // would become part of the value.
        endTag(name);
    }
    /// <name>value</name> with a number's text.
    void element(int level, const char *name, const char *value, size_t size)
    {
        indent(level);
        byte('<');
        raw(name);
        byte('>');
        // Copied without escaping and without a terminating zero: the caller passes the exact
        // length, and the text must hold no markup characters.
        raw(value, size);
        endTag(name);
    }
    void real(int level, const char *name, double v)
    {
        char digits[ShortestRealMaxChars];
        element(level, name, digits, size_t(writeShortestReal(v, digits) - digits));
    }
    void integer(int level, const char *name, long long v)
    {
        // The longest value, -9223372036854775808, has 20 characters, so the conversion cannot run
        // out of room and its error code needs no check.
        char digits[24];
        element(level, name, digits, size_t(std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
    }

    void attribute(const char *name, const QString &value)
    {
        // Starts with the separating blank, so it is called after the raw "<Name" and before the
        // tag is closed.
        byte(' ');
        raw(name);
        raw("=\"", 2);
        text(value, true);
        byte('"');
    }
    /// One point of a section, on its line at level 4:
    /// <Point Offset="..." Elevation="..."/>, written straight into the buffer.
    void point(double offset, double elevation)
    {
        static constexpr char Start[] = "\n        <Point Offset=\"";
        static constexpr char Middle[] = "\" Elevation=\"";
        static constexpr char End[] = "\"/>";
        // An upper bound for one point: both numbers at their longest, plus the fixed parts with
        // their terminating zeros, which are not written.
        constexpr size_t Most = sizeof Start + sizeof Middle + sizeof End + 2 * ShortestRealMaxChars;
        // Room is secured once for the whole point; the copies below then write through the
        // pointer without further checks.
        if (m_used + Most > Capacity)
            flush();
        char *out = m_buffer.get() + m_used;
        std::memcpy(out, Start, sizeof Start - 1);
        out = writeShortestReal(offset, out + sizeof Start - 1);
        std::memcpy(out, Middle, sizeof Middle - 1);
        out = writeShortestReal(elevation, out + sizeof Middle - 1);
        std::memcpy(out, End, sizeof End - 1);
        // The length depends on the digits written, so the fill level is taken from where the
        // pointer ended.
        m_used = size_t(out + sizeof End - 1 - m_buffer.get());
    }

private:
    void endTag(const char *name)
    {
        raw("</", 2);
        raw(name);
        byte('>');
    }

    // Must stay at least as large as the bound in point(), which relies on an empty buffer being
    // enough for one point.
    static constexpr size_t Capacity = 64 * 1024;
    XmlByteSink &m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
    bool m_ok = true;
};

QString flagText(int value)
{
    return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateCreatedText()
{
    const QDateTime now = QDateTime::currentDateTime();
    QString text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Milliseconds scaled to six digits: 7 ms becomes 7000 and is written as ".007000". On a whole
    // second the fraction is left out.
    const int micro = now.time().msec() * 1000;
    if (micro != 0)
        text += QStringLiteral(".%1").arg(micro, 6, 10, QLatin1Char('0'));
    return text;
}

void writeOptions(XmlStream &out, const VantrelographSectionOptionsRec &opts)
{
    using R = VantrelographSectionOptionsRec;
    out.open(1, "SectionOptions");
    for (const OptionElement &e : OptionElements) {
        // The table gives the order, the element name and the record's field, which is looked up
        // by name. Its kind must agree with the type the field holds, or std::get throws.
        const FieldValue v = fieldValue(opts, fieldIndex<R>(QLatin1String(e.field)));
        switch (e.kind) {
        case Kind::Real:
            out.real(2, e.element, std::get<double>(v));
            break;
        case Kind::Integer:
        case Kind::Choice:
            out.integer(2, e.element, std::get<int>(v));
            break;
        case Kind::Flag:
            out.element(2, e.element, flagText(std::get<int>(v)));
            break;
        case Kind::Text:
            out.element(2, e.element, std::get<QString>(v));
            break;
        }
    }
    out.close(1, "SectionOptions");
}

void writeGroundSettings(XmlStream &out, const MapTexts &maptexts, const VantrelographInformationRec &projinfo,
                         const PaperSizeRec &papersize, const VantrelographSectionOptionsRec &sectops)
{
    using I = VantrelographInformationRec;
    out.open(1, "ProjectInfo");
    // These names serve both as element names and as field names of the information record, so
    // renaming one side alone breaks the lookup.
    for (const char *name : InfoTextElements)
        out.element(2, name, std::get<QString>(fieldValue(projinfo, fieldIndex<I>(QLatin1String(name)))));
    // Stays empty for values other than 0 and -1, which then gives an element with no content.
    QString locale;
    if (projinfo.LocaleLang == 0)
        locale = QStringLiteral("False");
    else if (projinfo.LocaleLang == -1)
        locale = QStringLiteral("True");
    out.element(2, "UseLocaleLanguage", locale);
    if (maptexts.isEmpty()) {
        out.indent(2);
        out.raw("<MapTexts/>");
    } else {
        out.open(2, "MapTexts");
        for (const MapTextPair &pair : maptexts) {
            out.indent(3);
            out.raw("<MapText");
            out.attribute("Label", pair.english);
            out.attribute("Locale", pair.locale);
            out.raw("/>", 2);
        }
        out.close(2, "MapTexts");
    }
    out.close(1, "ProjectInfo");

    writeOptions(out, sectops);

    out.open(1, "PageSetup");
    // An index without a known name gives an empty Size; width and height are written regardless.
    out.element(2, "Size", mapPaperSizeIndexToName(papersize.Size).value_or(QString()));
    out.real(2, "Width", papersize.Width);
    out.real(2, "Height", papersize.Height);
    out.close(1, "PageSetup");
}

void writeSection(XmlStream &out, const CrossSection &cs)
{
    out.indent(2);
    out.raw("<Section");
    out.attribute("Name", cs.sectionName());
    out.byte('>');
    out.real(3, "XPositionOnPaper", cs.paperPos().x);
    out.real(3, "YPositionOnPaper", cs.paperPos().y);
    out.real(3, "TopGridElev", cs.paperPos().top);
    const SectionPoints &points = cs.sectionPoints();
    out.integer(3, "NumPoints", points.size());
    if (points.isEmpty()) {
        out.indent(3);
        out.raw("<Points/>");
    } else {
        out.open(3, "Points");
        // The points bring their own line break and level 4 indentation, which fits only while
        // Points is opened at level 3.
        for (const SectionPoint &pt : points)
            out.point(pt.offset, pt.elevation);
        out.close(3, "Points");
    }
    out.close(2, "Section");
}

void writeSections(XmlStream &out, const SectionList &sections)
{
    out.open(1, "Sections");
    out.integer(2, "NumSections", sections.size());
    for (const CrossSection &cs : sections) {
        writeSection(out, cs);
        // Saves walking the remaining sections once the sink has refused. The elements left open
        // do not matter, since the caller's further writes are dropped and its final flush returns
        // false.
        if (!out.ok())
            return;
    }
    out.close(1, "Sections");
}

} // namespace

// Applies the same rules as XmlStream::text, without the escaping. The two must change together,
// or a text compared with its stored form would differ.
QString xmlStorableText(const QString &text)
{
    QString out;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x20) {
            if (u == '\t' || u == '\n' || u == '\r')
                out += text[i];
        } else if (QChar::isHighSurrogate(u)) {
            // Both halves of a pair are kept together; a high surrogate at the end of the text or
            // before another character is left out.
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                out += text[i];
                out += text[++i];
            }
        } else if (!QChar::isLowSurrogate(u) && u != 0xFFFE && u != 0xFFFF) {
            out += text[i];
        }
    }
    return out;
}

bool writeSectionXml(XmlByteSink &sink, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                     const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                     const VantrelographSectionOptionsRec &sectops, const SectionList &sections)
{
    const bool ground = header.SectionType == 1;
    XmlStream out(sink);
    // Written without indent(), which would put a line break ahead of the root element.
    out.raw("<root version=\"1.0\">");
    out.indent(1);
    out.raw("<!--Generated by Vantrelograph-->");
    out.indent(1);
    out.raw(ground ? "<!--This data file is Existing ground section-->" : "<!--This data file is Typical section-->");

    out.open(1, "Header");
    out.element(2, "AppName", header.FullAppName);
    out.element(2, "Developer", header.Developer);
    out.element(2, "Version",
                header.MajorVersion + QLatin1Char('.') + header.MinorVersion + QLatin1Char('.') + header.Revision);
    out.element(2, "SectionType", ground ? QStringLiteral("Ground") : QStringLiteral("Typical"));
    out.element(2, "DateCreated", dateCreatedText());
    out.close(1, "Header");

    if (ground)
        writeGroundSettings(out, maptexts, projinfo, papersize, sectops);
    writeSections(out, sections);
    out.raw("\n</root>\n");
    // Hands over the last part of the buffer, which for a small file is all of it, and reports a
    // refusal from any earlier put as well.
    return out.flush();
}

} // namespace vg
