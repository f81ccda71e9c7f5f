// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pdffonts.h"

#include <QCryptographicHash>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>

namespace vg {

namespace {

// Turns label texts into positioned glyphs and writes the fonts behind them into a PDF. shape()
// lays a text out, gets each font's number from fontOf() and caches the result; markUsed() records
// the glyphs and their characters; write() cuts each embeddable font down through trueTypeSubset()
// and emits its objects. The steps share m_fonts, guarded by m_fontsLock and only appended to, so
// a font number stays good. Labels must be marked before write(), because an outline survives only
// if its glyph is marked, is glyph 0 or is part of a kept composite.
quint16 u16(const QByteArray &b, int at)
{
    // Font data is big-endian. The quint8 casts keep bytes above 0x7F from being sign-extended
    // into the high bits. There is no range check here, so the caller makes sure that at + 1 lies
    // inside the array.
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

qint16 s16(const QByteArray &b, int at)
{
    return qint16(u16(b, at));
}

quint32 u32(const QByteArray &b, int at)
{
    return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v >> 16));
    put16(b, quint16(v & 0xFFFF));
}

void set16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}

void set32(QByteArray &b, int at, quint32 v)
{
    set16(b, at, quint16(v >> 16));
    set16(b, at + 2, quint16(v & 0xFFFF));
}

// Sums the table as big-endian 32-bit words, wrapping on overflow, with a short last word filled
// up with zeros. The bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001. The data therefore
// need not be padded before the call.
quint32 tableChecksum(const QByteArray &t)
{
    quint32 sum = 0;
    const int n = t.size();
    for (int i = 0; i < n; i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < n ? quint8(t[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

/// Where glyph g's outline lies in glyf, from the loca table; false when
/// the tables disagree.
bool glyphRange(const TrueTypeTables &t, bool longOffsets, int g, quint32 *from, quint32 *to)
{
    if (longOffsets) {
        // Entries g and g + 1 are both read, the second being the end of the outline, so the table
        // must reach to entry g + 2: glyph 0 needs 8 bytes here and 4 in the short form.
        if ((g + 2) * 4 > t.loca.size())
            return false;
        *from = u32(t.loca, g * 4);
        *to = u32(t.loca, g * 4 + 4);
    } else {
        // The short form stores half of each offset in 16 bits, hence the doubling below: a stored
        // 50 means byte 100.
        if ((g + 2) * 2 > t.loca.size())
            return false;
        *from = quint32(u16(t.loca, g * 2)) * 2;
        *to = quint32(u16(t.loca, g * 2 + 2)) * 2;
    }
    // Equal offsets are valid and mean a glyph without an outline, such as a space.
    return *from <= *to && *to <= quint32(t.glyf.size());
}

/// The glyphs a composite glyph is made of.
std::vector<int> componentsOf(const QByteArray &glyph)
{
    std::vector<int> parts;
    // A negative contour count marks a composite. Simple glyphs and empty ones, which are shorter
    // than the 10-byte header, have no parts.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return parts;
    int at = 10;
    // The bound ends the walk after 256 parts even if the data keeps announcing another one.
    for (int guard = 0; guard < 256; ++guard) {
        if (at + 4 > glyph.size())
            break;
        const quint16 flags = u16(glyph, at);
        parts.push_back(u16(glyph, at + 2));
        // Flags and glyph number take 4 bytes, then the two arguments take 4 bytes as words (bit
        // 0x0001) or 2 as bytes.
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        // An optional transform follows: one scale (2 bytes), separate x and y scales (4) or a
        // full 2 by 2 matrix (8). It must be skipped exactly, or the next part is read from the
        // wrong place. Flags 0x0009 make a record of 4 + 4 + 2 = 10 bytes.
        if (flags & 0x0008)
            at += 2;
        else if (flags & 0x0040)
            at += 4;
        else if (flags & 0x0080)
            at += 8;
        // Bit 0x0020 says that another part follows.
        if (!(flags & 0x0020))
            break;
    }
    return parts;
}

// Writes each UTF-16 code unit as four capital hex digits, so "A" becomes 0041 and a character
// outside the basic plane becomes eight digits, its surrogate pair, as a ToUnicode map expects.
QString hexUtf16(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}

/// A name of letters and digits alone, as a font's name in the file.
QByteArray plainName(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out += char(c.unicode());
    // The result is never empty. postscriptName() takes "Font" as the sign that nothing usable was
    // left.
    return out.isEmpty() ? QByteArray("Font") : out;
}

/// The font's PostScript name from its name table (name 6); empty when it
/// has none.
QString postscriptName(const QByteArray &table)
{
    if (table.size() < 6)
        return QString();
    const int count = u16(table, 2);
    const int strings = u16(table, 4);
    QString latin;
    for (int i = 0; i < count; ++i) {
        // Records of 12 bytes start after the 6-byte header; their string offsets count from the
        // string area, whose start is in the header.
        const int at = 6 + i * 12;
        if (at + 12 > table.size())
            break;
        const int platform = u16(table, at);
        const int id = u16(table, at + 6);
        const int length = u16(table, at + 8);
        const int offset = strings + u16(table, at + 10);
        if (id != 6 || offset + length > table.size())
            continue;
        QString name;
        // Platforms 0 and 3 hold UTF-16 in big-endian order; platform 1 holds single bytes, read
        // here as Latin-1. Names of other platforms stay empty and are passed over below.
        if (platform == 3 || platform == 0) {
            for (int k = 0; k + 1 < length; k += 2)
                name += QChar(u16(table, offset + k));
        } else if (platform == 1) {
            name = QString::fromLatin1(table.constData() + offset, length);
        }
        // The first record with a usable name wins. Cleaning drops the hyphen too, so "Sans-Bold"
        // comes back as "SansBold".
        name = QString::fromLatin1(plainName(name));
        if (!name.isEmpty() && name != QLatin1String("Font"))
            return name;
    }
    return latin;
}

/// What the texts are laid out for: a device of the page's resolution, as
/// the fonts resolve their letter spacing and engines for it.
class PageLayoutDevice : public QPaintDevice
{
public:
    // The device only supplies metrics to the layout and is never painted on, so it needs no
    // engine.
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return PdfLayoutResolution;
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            // The millimetres agree with the pixels and the resolution: 100000 * 25.4 / 1200 gives
            // 2116.
            return int(100000 * 25.4 / PdfLayoutResolution);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

} // namespace

// Works in three passes: find the glyphs to keep, rebuild glyf and loca from them, then assemble
// the file with its table directory and checksums. hhea, hmtx and maxp go in unchanged, which is
// possible because no glyph changes its number.
QByteArray trueTypeSubset(const TrueTypeTables &t, const std::vector<bool> &used, QString *error)
{
    auto fail = [error](const char *why) {
        if (error)
            *error = QStringLiteral("the font cannot be embedded: %1").arg(QLatin1String(why));
        return QByteArray();
    };
    // These lengths cover the fixed fields read by offset: the loca format at 50 in head, the
    // glyph count at 4 in maxp and, in write(), the metric count at 34 in hhea.
    if (t.head.size() < 54 || t.maxp.size() < 6 || t.hhea.size() < 36 || t.glyf.isEmpty() || t.loca.isEmpty())
        return fail("it is not a TrueType font");
    const bool longOffsets = s16(t.head, 50) == 1;
    const int numGlyphs = u16(t.maxp, 4);
    // loca has one entry more than there are glyphs, the end of the last outline.
    if (numGlyphs == 0 || t.loca.size() < (numGlyphs + 1) * (longOffsets ? 4 : 2))
        return fail("its glyph index is short");

    // The glyphs kept: .notdef, those marked, and the parts of composites.
    std::vector<bool> keep(size_t(numGlyphs), false);
    // Starting with glyph 0 keeps .notdef even when nothing is marked.
    std::vector<int> pending{0};
    for (size_t g = 0; g < used.size() && g < size_t(numGlyphs); ++g)
        if (used[g])
            pending.push_back(int(g));
    // A work list instead of recursion: parts may be composites themselves. Skipping glyphs
    // already kept also ends the loop when composites refer to each other in a circle.
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        if (g < 0 || g >= numGlyphs || keep[size_t(g)])
            continue;
        keep[size_t(g)] = true;
        quint32 from = 0, to = 0;
        if (!glyphRange(t, longOffsets, g, &from, &to))
            return fail("its glyph index points beyond its outlines");
        for (const int part : componentsOf(t.glyf.mid(int(from), int(to - from))))
            pending.push_back(part);
    }

    QByteArray glyf, loca;
    glyf.reserve(t.glyf.size() / 4);
    loca.reserve((numGlyphs + 1) * 4);
    for (int g = 0; g < numGlyphs; ++g) {
        // A dropped glyph gets an entry as well, equal to the next one, which makes it empty but
        // keeps its number. With glyphs 0 and 3 kept and 10 bytes in glyph 0, loca begins 0, 12,
        // 12, 12.
        put32(loca, quint32(glyf.size()));
        if (!keep[size_t(g)])
            continue;
        quint32 from = 0, to = 0;
        if (!glyphRange(t, longOffsets, g, &from, &to))
            return fail("its glyph index points beyond its outlines");
        glyf.append(t.glyf.constData() + from, int(to - from));
        // Each outline is padded to four bytes, so the next one starts aligned.
        while (glyf.size() % 4)
            glyf.append('\0');
    }
    // The closing entry, the end of the last glyph.
    put32(loca, quint32(glyf.size()));

    QByteArray head = t.head;
    // This field must be zero while the checksums of head and of the whole file are taken.
    set32(head, 8, 0);     // the file's checksum, set below
    // The new loca is written with 32-bit entries whatever the source used, so head has to say so.
    set16(head, 50, 1);    // long offsets in loca

    struct Table
    {
        const char *tag;
        QByteArray data;
    };
    // The tables are added in the order of their tags, which the directory requires; a new table
    // must go in at its alphabetical place.
    std::vector<Table> tables;
    if (!t.cvt.isEmpty())
        tables.push_back({"cvt ", t.cvt});
    if (!t.fpgm.isEmpty())
        tables.push_back({"fpgm", t.fpgm});
    tables.push_back({"glyf", glyf});
    tables.push_back({"head", head});
    tables.push_back({"hhea", t.hhea});
    tables.push_back({"hmtx", t.hmtx});
    tables.push_back({"loca", loca});
    tables.push_back({"maxp", t.maxp});
    if (!t.prep.isEmpty())
        tables.push_back({"prep", t.prep});

    const int n = int(tables.size());
    // The header's binary search fields come from the largest power of two not above n. For 9
    // tables that is 8 with selector 3, giving 128, 3 and 144 - 128 = 16.
    int power = 1, selector = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++selector;
    }
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, quint16(n));
    put16(font, quint16(power * 16));
    put16(font, quint16(selector));
    put16(font, quint16(n * 16 - power * 16));
    // Table data begins after the 12-byte header and 16 bytes for each directory entry: at 156 for
    // 9 tables.
    quint32 offset = quint32(12 + 16 * n);
    int headAt = -1;
    for (const Table &table : tables) {
        font.append(table.tag, 4);
        put32(font, tableChecksum(table.data));
        put32(font, offset);
        // The directory holds the true length, while the offset moves on by the padded one. The
        // padding in the loop below must follow the same rule, or the offsets no longer match the
        // data.
        put32(font, quint32(table.data.size()));
        offset += quint32((table.data.size() + 3) / 4 * 4);
    }
    for (const Table &table : tables) {
        if (qstrncmp(table.tag, "head", 4) == 0)
            headAt = font.size();
        font.append(table.data);
        while (font.size() % 4)
            font.append('\0');
    }
    // The adjustment makes the sum over the whole finished file come to 0xB1B0AFBA. It can only be
    // worked out once all tables are in place.
    if (headAt >= 0)
        set32(font, headAt + 8, 0xB1B0AFBAu - tableChecksum(font));
    return font;
}

PdfFonts::PdfFonts() = default;

// Returns the number of the font, adding it on first sight. It takes m_fontsLock itself, so it
// must not be called with that lock held.
int PdfFonts::fontOf(const QRawFont &raw)
{
    // Fonts are told apart by their data: the family a run reports may be
    // the list the sheet's font asks for rather than the font's own.
    const QByteArray head = raw.fontTable("head");
    const QByteArray maxp = raw.fontTable("maxp");
    // Style name, weight and slant join the table data in the key; the separator 0x1F keeps
    // neighbouring fields from running together.
    const QString key = QString::fromLatin1(head.toHex() + maxp.toHex()) + QChar(0x1F) + raw.styleName()
                        + QChar(0x1F) + QString::number(raw.weight()) + QChar(0x1F)
                        + QString::number(int(raw.style()));
    // Held from the search to the insertion, so that two threads meeting the same font cannot both
    // add it.
    std::lock_guard<std::mutex> lock(m_fontsLock);
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].key == key)
            return int(i);
    Font font;
    font.key = key;
    font.tables.head = raw.fontTable("head");
    font.tables.hhea = raw.fontTable("hhea");
    font.tables.maxp = raw.fontTable("maxp");
    font.tables.hmtx = raw.fontTable("hmtx");
    font.tables.loca = raw.fontTable("loca");
    font.tables.glyf = raw.fontTable("glyf");
    // Table tags are four characters long, hence the space at the end.
    font.tables.cvt = raw.fontTable("cvt ");
    font.tables.fpgm = raw.fontTable("fpgm");
    font.tables.prep = raw.fontTable("prep");
    const TrueTypeTables &t = font.tables;
    font.embedded = t.head.size() >= 54 && t.maxp.size() >= 6 && t.hhea.size() >= 36 && !t.loca.isEmpty()
                    && !t.glyf.isEmpty() && !t.hmtx.isEmpty();
    if (font.embedded) {
        font.unitsPerEm = u16(t.head, 18);
        font.numGlyphs = u16(t.maxp, 4);
        // Rejecting tiny values also keeps write() from dividing by zero when it scales to 1000
        // units.
        if (font.unitsPerEm < 16 || font.numGlyphs == 0)
            font.embedded = false;
    }
    // A font drawn as outlines takes its paths from QRawFont, so its tables need not stay in
    // memory.
    if (!font.embedded)
        font.tables = TrueTypeTables();
    font.postscriptName = postscriptName(raw.fontTable("name"));
    if (font.postscriptName.isEmpty()) {
        const QString style = raw.styleName();
        // Without a usable PostScript name one is built from family and style: "Open Sans" in
        // "Bold" gives OpenSans-Bold, in "Regular" just OpenSans.
        font.postscriptName = QString::fromLatin1(plainName(raw.familyName()));
        if (!style.isEmpty() && style != QLatin1String("Regular") && style != QLatin1String("Book")
            && style != QLatin1String("Normal"))
            font.postscriptName += QLatin1Char('-') + QString::fromLatin1(plainName(style));
    }
    // The resource name must be unique, as the pages refer to the font by it. A second font that
    // would also be FOpenSansBold becomes FOpenSansBold2, the next FOpenSansBold3.
    QByteArray name = "F" + plainName(font.postscriptName);
    QByteArray unique = name;
    for (int k = 2;; ++k) {
        const bool taken = std::any_of(m_fonts.begin(), m_fonts.end(), [&](const Font &f) { return f.name == unique; });
        if (!taken)
            break;
        unique = name + QByteArray::number(k);
    }
    font.name = unique;
    // The size of used is also the limit markUsed() checks glyph numbers against.
    font.used.assign(size_t(std::max(font.numGlyphs, 0)), false);
    m_fonts.push_back(std::move(font));
    return int(m_fonts.size()) - 1;
}

// Returns a copy made under the lock; a number out of range gives an empty name.
QByteArray PdfFonts::resourceName(int font) const
{
    std::lock_guard<std::mutex> lock(m_fontsLock);
    return font >= 0 && size_t(font) < m_fonts.size() ? m_fonts[size_t(font)].name : QByteArray();
}

bool PdfFonts::embedded(int font) const
{
    std::lock_guard<std::mutex> lock(m_fontsLock);
    return font >= 0 && size_t(font) < m_fonts.size() && m_fonts[size_t(font)].embedded;
}

// Looks in the cache, lays the text out if it is not there, and turns the layout into runs of
// glyphs. The cache key is the text alone, so one PdfFonts must be given the same font in every
// call.
std::shared_ptr<const PdfShapedText> PdfFonts::shape(const QString &text, const QFont &font,
                                                     const QFontMetricsF &metrics)
{
    CachePart &part = m_cache[qHash(text) % CacheParts];
    {
        // The lock covers the lookup only, so other labels of this part are not held up by a
        // layout. Two threads may thus shape the same text at once; the second lookup at the end
        // settles that.
        std::lock_guard<std::mutex> lock(part.lock);
        const auto found = part.labels.constFind(text);
        if (found != part.labels.constEnd())
            return *found;
    }
    auto shaped = std::make_shared<PdfShapedText>();
    shaped->advance = metrics.horizontalAdvance(text);

    static PageLayoutDevice device;
    QTextLayout layout(text, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double ascent = 0.0;
    if (line.isValid()) {
        // With wrapping off and a very wide line, the whole label stays on this one line.
        line.setLineWidth(1.0e6);
        line.setPosition(QPointF(0.0, 0.0));
        // Qt counts glyph positions from the top of the line. Subtracting the ascent moves the
        // origin to the baseline: with an ascent of 12, a glyph at y = 12 ends up at 0.
        ascent = line.ascent();
    }
    layout.endLayout();

    // The glyphs in the order the painter draws them: character by
    // character, each run of one font after the other. A text of plain
    // letters in one font is one run, a glyph a character; any other (Thai
    // marks drawn by glyphs of their own, letters of a fallback font) is
    // taken character by character, which also says what each glyph stands
    // for.
    const QList<QGlyphRun> runs = line.isValid() ? layout.glyphRuns() : QList<QGlyphRun>();
    // Equal counts alone do not prove one glyph for each character, so the loop below also rules
    // out characters from 0x0250 on and any white space other than the plain space, such as tabs
    // and no-break spaces.
    bool plain = runs.size() == 1 && runs.first().glyphIndexes().size() == text.size();
    for (const QChar c : text)
        if (c.unicode() >= 0x0250 || c.isSpace() != (c == QLatin1Char(' ')))
            plain = false;
    struct Glyph
    {
        int font;
        quint32 index;
        QPointF position;
        QRawFont raw;
        /// The characters whose clusters hold the glyph, in order.
        std::vector<int> characters;
        QString text;
    };
    std::vector<Glyph> glyphs;
    // Adds the glyphs of a run to the list. A character of -1 means a plain text, where glyph i
    // stands for text[i]; otherwise the run was fetched for that one character.
    auto add = [&](const QGlyphRun &run, int character) {
        const QRawFont raw = run.rawFont();
        const int font = fontOf(raw);
        const QVector<quint32> indexes = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const QPointF at(positions[i].x(), positions[i].y() - ascent);
            if (character < 0) {
                glyphs.push_back(Glyph{font, indexes[i], at, raw, {}, QString(text[i])});
                continue;
            }
            // A glyph of a cluster of several characters comes again for
            // each of them.
            const auto same = std::find_if(glyphs.begin(), glyphs.end(), [&](const Glyph &g) {
                // Font, glyph number and position together identify a glyph that was returned
                // before. Without this test a glyph shared by several characters would be drawn
                // several times.
                return g.font == font && g.index == indexes[i] && g.position == at;
            });
            if (same != glyphs.end())
                same->characters.push_back(character);
            else
                glyphs.push_back(Glyph{font, indexes[i], at, raw, {character}, QString()});
        }
    };
    if (plain) {
        add(runs.first(), -1);
    } else {
        for (int i = 0; i < text.size(); ++i)
            for (const QGlyphRun &run : layout.glyphRuns(i, 1))
                add(run, i);
        // Each character goes to one glyph of its cluster: of those drawn
        // for it, the one drawn for the fewest characters (a mark rather
        // than the base it sits on), the first of equals.
        for (int i = 0; i < text.size(); ++i) {
            // If a base glyph was returned for characters 0 and 1 and a mark for 1 only, character
            // 0 goes to the base and 1 to the mark, as its list is shorter (1 against 2).
            Glyph *best = nullptr;
            for (Glyph &g : glyphs)
                if (std::find(g.characters.begin(), g.characters.end(), i) != g.characters.end()
                    && (!best || g.characters.size() < best->characters.size()))
                    best = &g;
            // Appending lets one glyph stand for several characters: a single glyph drawn for "fi"
            // collects both letters.
            if (best)
                best->text += text[i];
        }
    }

    for (const Glyph &g : glyphs) {
        // A new run starts at each change of font, even back to one seen earlier, so that the
        // drawing order is kept.
        if (shaped->runs.empty() || shaped->runs.back().font != g.font) {
            shaped->runs.emplace_back();
            shaped->runs.back().font = g.font;
            if (embedded(g.font))
                shaped->runs.back().resource = resourceName(g.font);
        }
        PdfGlyphRun &out = shaped->runs.back();
        out.glyphs.push_back(g.index);
        out.positions.push_back(g.position);
        out.texts.push_back(g.text);
        // Outlines are stored only for fonts that are not embedded, and then stay in step with
        // glyphs, positions and texts.
        if (!embedded(g.font))
            out.outlines.push_back(g.raw.pathForGlyph(g.index));
    }

    std::lock_guard<std::mutex> lock(part.lock);
    // A part holding 200000 / 64 = 3125 labels is emptied before the next one goes in, which
    // bounds the memory. Labels already handed out live on through their shared pointers.
    if (part.labels.size() >= 200000 / CacheParts)
        part.labels.clear();
    const auto found = part.labels.constFind(text);
    // If another thread was faster its label is returned, so that callers share one object and its
    // marked flag.
    if (found != part.labels.constEnd())
        return *found;
    part.labels.insert(text, shaped);
    return shaped;
}

void PdfFonts::markUsed(const PdfShapedText &text)
{
    // A label drawn many times is walked once only. The flag is read and set outside the lock,
    // which is why marking belongs to a single thread.
    if (text.marked)
        return;
    text.marked = true;
    std::lock_guard<std::mutex> lock(m_fontsLock);
    for (const PdfGlyphRun &run : text.runs) {
        if (run.font < 0 || size_t(run.font) >= m_fonts.size())
            continue;
        Font &font = m_fonts[size_t(run.font)];
        if (!font.embedded)
            continue;
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            const quint32 g = run.glyphs[i];
            if (g >= font.used.size())
                continue;
            font.anyUsed = true;
            // The first text that is not empty settles what a glyph stands for in the ToUnicode
            // map. A glyph first met without a text can still get one from a later label.
            if (!font.used[g]) {
                font.used[g] = true;
                if (i < run.texts.size() && !run.texts[i].isEmpty())
                    font.unicode.insert(g, run.texts[i]);
            } else if (!font.unicode.contains(g) && i < run.texts.size() && !run.texts[i].isEmpty()) {
                font.unicode.insert(g, run.texts[i]);
            }
        }
    }
}

bool PdfFonts::write(PdfFileWriter &file, std::string *fontEntries, QString *error)
{
    // Held to the end of the function. The mutex is not recursive, so nothing called from here may
    // use resourceName(), embedded() or fontOf().
    std::lock_guard<std::mutex> lock(m_fontsLock);
    std::vector<const Font *> fonts;
    for (const Font &f : m_fonts)
        if (f.embedded)
            fonts.push_back(&f);
    // The order in m_fonts depends on which thread met a font first; sorting by name takes that
    // out of the order of writing.
    std::sort(fonts.begin(), fonts.end(), [](const Font *a, const Font *b) { return a->name < b->name; });
    fontEntries->clear();
    for (const Font *f : fonts) {
        const TrueTypeTables &t = f->tables;
        const QByteArray program = trueTypeSubset(t, f->used, error);
        if (program.isEmpty())
            return false;
        const QByteArray packed = pdfDeflate(program.constData(), size_t(program.size()));
        if (packed.isEmpty()) {
            if (error)
                *error = QStringLiteral("there is not enough memory for the fonts");
            return false;
        }
        // A tag of six capitals from the glyphs kept names the subset.
        QByteArray marks;
        // One character for each glyph of the font, so a different selection of glyphs gives a
        // different digest and the same selection the same tag.
        for (const bool u : f->used)
            marks += u ? '1' : '0';
        const QByteArray digest = QCryptographicHash::hash(marks + f->name, QCryptographicHash::Sha1);
        std::string base;
        // Each of the first six digest bytes becomes a capital: 0xFF is 255, 255 % 26 is 21, which
        // gives V. The cast to quint8 keeps the remainder from being negative.
        for (int i = 0; i < 6; ++i)
            base += char('A' + quint8(digest[i]) % 26);
        base += '+';
        appendPdfName(base, f->postscriptName.toLatin1());

        // PDF measures glyphs in thousandths of the em: at 2048 units per em an advance of 1024
        // becomes 500.
        const double scale = 1000.0 / f->unitsPerEm;
        auto units = [scale](double v) { return pdfNumber(std::round(v * scale)); };
        const int numberOfMetrics = u16(t.hhea, 34);
        auto advanceOf = [&](int g) -> int {
            // hmtx may hold fewer advances than there are glyphs; those past the end share the
            // last one. Each entry is 4 bytes, the advance first. An entry missing from the table
            // counts as 0.
            const int m = std::min(g, numberOfMetrics - 1);
            if (m < 0 || (m + 1) * 4 > t.hmtx.size())
                return 0;
            return u16(t.hmtx, m * 4);
        };

        // The numbers are reserved before any body is built, because the objects refer to one
        // another.
        const int type0 = file.reserve();
        const int cidFont = file.reserve();
        const int descriptor = file.reserve();
        const int fontFile = file.reserve();
        const int toUnicode = file.reserve();

        std::string widths = "[";
        int runStart = -1;
        std::string run;
        // Neighbouring used glyphs share one array: glyphs 3, 4 and 7 give "[3 [a b] 7 [c] ]". The
        // loop runs one step past the last glyph so that a run reaching the end is still written
        // out.
        for (int g = 0; g <= int(f->used.size()); ++g) {
            const bool used = g < int(f->used.size()) && f->used[size_t(g)];
            if (used) {
                if (runStart < 0) {
                    runStart = g;
                    run.clear();
                }
                run += (run.empty() ? "" : " ") + units(advanceOf(g));
            } else if (runStart >= 0) {
                widths += std::to_string(runStart) + " [" + run + "] ";
                runStart = -1;
            }
        }
        widths += "]";

        // With Identity-H and an identity CIDToGIDMap the two-byte codes in a page's text are
        // glyph numbers, which works because the subset leaves the numbers as they were.
        std::string type0Body = "<</Type /Font /Subtype /Type0 /BaseFont /" + base
                                + " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont)
                                + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R>>";
        std::string cidBody = "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + base
                              + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                                " /FontDescriptor "
                              + std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /DW "
                              + units(advanceOf(0)) + " /W " + widths + ">>";
        const int ascent = s16(t.hhea, 4);
        const int descent = s16(t.hhea, 6);
        // Flag 4 marks the font as symbolic, as its codes are no standard Latin set. The box comes
        // from head, ascent and descent from hhea; the ascent also serves as cap height, and the
        // stem width is a fixed 80.
        std::string descriptorBody = "<</Type /FontDescriptor /FontName /" + base + " /Flags 4 /FontBBox ["
                                     + units(s16(t.head, 36)) + " " + units(s16(t.head, 38)) + " "
                                     + units(s16(t.head, 40)) + " " + units(s16(t.head, 42))
                                     + "] /ItalicAngle 0 /Ascent " + units(ascent) + " /Descent " + units(descent)
                                     + " /CapHeight " + units(ascent) + " /StemV 80 /FontFile2 "
                                     + std::to_string(fontFile) + " 0 R>>";

        // The characters of each glyph, a hundred to a block.
        std::vector<std::pair<quint32, QString>> mapped;
        for (auto it = f->unicode.constBegin(); it != f->unicode.constEnd(); ++it)
            mapped.emplace_back(it.key(), it.value());
        // A QHash has no fixed order, so the pairs are sorted by glyph number.
        std::sort(mapped.begin(), mapped.end(),
                  [](const std::pair<quint32, QString> &a, const std::pair<quint32, QString> &b) {
                      return a.first < b.first;
                  });
        std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        // A bfchar block may hold at most 100 entries, so 250 glyphs are written as blocks of 100,
        // 100 and 50.
        for (size_t i = 0; i < mapped.size(); i += 100) {
            const size_t end = std::min(mapped.size(), i + 100);
            cmap += std::to_string(end - i) + " beginbfchar\n";
            for (size_t k = i; k < end; ++k) {
                char code[8];
                // Glyph numbers stay below a 16-bit count, so four digits and the closing zero fit
                // the buffer.
                std::snprintf(code, sizeof code, "%04X", unsigned(mapped[k].first));
                cmap += std::string("<") + code + "> <" + hexUtf16(mapped[k].second).toStdString() + ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const QByteArray cmapPacked = pdfDeflate(cmap.data(), cmap.size());

        // Length1 is the size of the font program before compression. A font enters the dictionary
        // entries only after all five of its objects are written.
        if (!file.object(type0, type0Body) || !file.object(cidFont, cidBody) || !file.object(descriptor, descriptorBody)
            || !file.stream(fontFile, " /Length1 " + std::to_string(program.size()) + " /Filter /FlateDecode", packed)
            || !file.stream(toUnicode, " /Filter /FlateDecode", cmapPacked))
            return false;
        *fontEntries += "/";
        appendPdfName(*fontEntries, f->name);
        *fontEntries += " " + std::to_string(type0) + " 0 R ";
    }
    return true;
}

} // namespace vg
