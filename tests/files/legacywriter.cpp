// SPDX-License-Identifier: GPL-3.0-or-later
#include "legacywriter.h"

#include <QString>
#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace vgtest {

namespace {

using T = LegacyType;

// Walks the fields in order and requires each to start where the one before it ended, so a gap, an
// overlap or a misplaced row throws. legacyBlock relies on this when it takes the block size from
// the last field alone.
void checkLayout(const QVector<LegacyField> &layout, int size)
{
    int at = 0;
    for (const LegacyField &f : layout) {
        if (f.offset != at)
            throw std::logic_error(std::string("layout gap before ") + f.name);
        at += f.size;
    }
    if (at != size)
        throw std::logic_error("layout size mismatch");
}

// Keeps the low 16 bits and stores the low byte first: 3 becomes 03 00 and -1 becomes FF FF. The
// caller must have sized the array, as nothing here checks the position.
void putInt16(QByteArray &b, int at, int v)
{
    qToLittleEndian<qint16>(qint16(v), b.data() + at);
}

void putFloat64(QByteArray &b, int at, double v)
{
    quint64 bits;
    // Copies the bit pattern into an integer of the same size so that the byte order can be set
    // without converting the number.
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian<quint64>(bits, b.data() + at);
}

} // namespace

const QVector<LegacyField> &legacyHeaderLayout()
{
    // Built and checked once, on the first call; later calls return the same table, so the
    // reference stays valid. A layout that fails its check throws from that first call.
    static const QVector<LegacyField> t = [] {
        QVector<LegacyField> v = {
            {"FullAppName", 0, 48, T::Text},   {"Developer", 48, 26, T::Text}, {"MajorVersion", 74, 2, T::Int16},
            {"MinorVersion", 76, 2, T::Int16}, {"Revision", 78, 2, T::Int16},  {"CurrentVersion", 80, 16, T::Text},
            {"SectionType", 96, 2, T::Int16},
        };
        checkLayout(v, 98);
        return v;
    }();
    return t;
}

const QVector<LegacyField> &legacyInformationLayout()
{
    static const QVector<LegacyField> t = [] {
        // The two label fields hold 1568 bytes each, room for 49 slots of the 32 bytes that
        // slots32 writes.
        QVector<LegacyField> v = {
            {"ProjectName", 0, 64, T::Text},
            {"ClientName", 64, 64, T::Text},
            {"ContractorName", 128, 64, T::Text},
            {"ChannelName", 192, 64, T::Text},
            {"Reserved1", 256, 128, T::Bytes},
            {"Notes", 384, 128, T::Text},
            {"DrawingTitle", 512, 64, T::Text},
            {"DrawnName", 576, 32, T::Text},
            {"ApprovedName", 608, 32, T::Text},
            {"ClientApprovedName", 640, 32, T::Text},
            {"CheckedName", 672, 32, T::Text},
            {"SurveyorName", 704, 32, T::Text},
            {"SurveyedDate", 736, 32, T::Text},
            {"DrawingNo", 768, 32, T::Text},
            {"SheetNo", 800, 32, T::Text},
            {"DrawingDate", 832, 32, T::Text},
            {"Reserved2", 864, 32, T::Bytes},
            {"Revision", 896, 8, T::Text},
            {"NotesInfo", 904, 512, T::Text},
            {"Projection", 1416, 64, T::Text},
            {"Spheroid", 1480, 32, T::Text},
            {"A", 1512, 8, T::Float64},
            {"F", 1520, 8, T::Float64},
            {"SF", 1528, 8, T::Float64},
            {"FE", 1536, 8, T::Float64},
            {"FN", 1544, 8, T::Float64},
            {"CM", 1552, 8, T::Float64},
            {"LocaleLang", 1560, 2, T::Int16},
            {"NumMapText", 1562, 2, T::Int16},
            {"MapEngTexts", 1564, 1568, T::Text},
            {"MapLocaleTexts", 3132, 1568, T::Text},
            {"Reserved5", 4700, 9516, T::Bytes},
            {"Reserved6", 14216, 10240, T::Bytes},
        };
        checkLayout(v, 24456);
        return v;
    }();
    return t;
}

const QVector<LegacyField> &legacyOptionsLayout()
{
    static const QVector<LegacyField> t = [] {
        // The 17-byte name puts later fields at odd offsets, such as the double at 21. The values
        // are therefore written through byte pointers; a struct with normal alignment would not
        // match this table.
        QVector<LegacyField> v = {
            {"PaperSizeName", 0, 17, T::Text},      {"PaperSize", 17, 2, T::Int16},
            {"NumSection", 19, 2, T::Int16},        {"NorthMin", 21, 8, T::Float64},
            {"EastMin", 29, 8, T::Float64},         {"UserPaperHeight", 37, 8, T::Float64},
            {"UserPaperWidth", 45, 8, T::Float64},  {"VertScale", 53, 8, T::Float64},
            {"HozScale", 61, 8, T::Float64},        {"NumLeftGrid", 69, 2, T::Int16},
            {"NumRightGrid", 71, 2, T::Int16},      {"HozGridSpace", 73, 8, T::Float64},
            {"VertGridSpace", 81, 8, T::Float64},   {"TopGridElev", 89, 8, T::Float64},
            {"NumHozGrid", 97, 2, T::Int16},        {"GridLineType", 99, 2, T::Int16},
            {"CalcInt", 101, 2, T::Int16},          {"CalcArea", 103, 2, T::Int16},
            {"TrimTypical", 105, 2, T::Int16},      {"NumDecimalElev", 107, 2, T::Int16},
            {"NumDecimalDist", 109, 2, T::Int16},   {"UseIntervalText", 111, 2, T::Int16},
            {"IntervalDist", 113, 8, T::Float64},   {"AutocadFontFile", 121, 360, T::Bytes},
            {"PrefixText", 481, 8, T::Text},        {"PostfixText", 489, 8, T::Text},
            {"UsePostPrefix", 497, 2, T::Int16},    {"UseOffsetElevFormat", 499, 2, T::Int16},
            {"UseNoVoidArea", 501, 4, T::Int32},    {"CalcPlotAreaCut", 505, 2, T::Int16},
            {"CalcPlotAreaFill", 507, 2, T::Int16}, {"NumVertCLLeft", 509, 2, T::Int16},
            {"NumVertCLRight", 511, 2, T::Int16},   {"NumHozTopBottom", 513, 2, T::Int16},
            {"LeftSideText", 515, 32, T::Text},     {"RightSideText", 547, 32, T::Text},
            {"StationText", 579, 32, T::Text},      {"SelectedTBlock", 611, 2, T::Int16},
            {"NumSectionRows", 613, 2, T::Int16},   {"NumSectionColumns", 615, 2, T::Int16},
            {"SurveyType", 617, 2, T::Int16},       {"Reserved1", 619, 8, T::Float64},
            {"Reserved2", 627, 8, T::Float64},      {"PlotTBlock", 635, 2, T::Int16},
            {"SwapLeftAndRight", 637, 2, T::Int16},
        };
        checkLayout(v, 639);
        return v;
    }();
    return t;
}

// Lays the values out by field name. A field without a value gets spaces if it is text and zeros
// otherwise. A key that is not in the layout is ignored without notice, so a misspelt name shows
// only as a blank field. The layout must not be empty.
QByteArray legacyBlock(const QVector<LegacyField> &layout, const LegacyValues &values)
{
    const LegacyField &last = layout.last();
    QByteArray b(last.offset + last.size, '\0');
    for (const LegacyField &f : layout) {
        const auto it = values.constFind(QByteArray(f.name));
        switch (f.type) {
        case T::Text:
        case T::Bytes: {
            // The value must have the type that the field asks for; std::get throws on another
            // one, for example an int given for a text.
            QByteArray text = it != values.cend() ? std::get<QByteArray>(*it) : QByteArray();
            // Longer values are cut to the field. Shorter text is filled with spaces, so "A1" in
            // 17 bytes is followed by 15 of them, while short raw bytes keep the zeros that the
            // block started with.
            text = text.left(f.size);
            if (f.type == T::Text)
                text += QByteArray(f.size - text.size(), ' ');
            std::memcpy(b.data() + f.offset, text.constData(), size_t(text.size()));
            break;
        }
        case T::Int16:
            putInt16(b, f.offset, it != values.cend() ? std::get<int>(*it) : 0);
            break;
        case T::Int32:
            qToLittleEndian<qint32>(it != values.cend() ? std::get<int>(*it) : 0, b.data() + f.offset);
            break;
        case T::Float64:
            putFloat64(b, f.offset, it != values.cend() ? std::get<double>(*it) : 0.0);
            break;
        }
    }
    return b;
}

// The section type is the one value that varies. legacyFile reads it back from this map to decide
// which blocks the file has.
LegacyValues legacyHeaderValues(int sectionType)
{
    return {{"FullAppName", QByteArray("Vantrelograph for Windows")},
            {"Developer", QByteArray("By Tomas Velkrandt")},
            {"MajorVersion", 3},
            {"MinorVersion", 25},
            {"Revision", 118},
            {"CurrentVersion", QByteArray("3.25.118")},
            {"SectionType", sectionType}};
}

// Gives a value for every field of the options layout. The literals must match the field types:
// 10.0 for a double field, since a plain 10 would be stored as an int and make legacyBlock throw.
// A flag of -1 becomes all one bits, two bytes wide, or four for UseNoVoidArea.
LegacyValues legacyOptionValues()
{
    return {{"PaperSizeName", QByteArray("A1")},
            {"PaperSize", 2},
            {"NumSection", 2},
            {"NorthMin", 1500.0},
            {"EastMin", 250.0},
            {"UserPaperHeight", 59.4},
            {"UserPaperWidth", 84.1},
            {"VertScale", 100.0},
            {"HozScale", 500.0},
            {"NumLeftGrid", 4},
            {"NumRightGrid", 6},
            {"HozGridSpace", 10.0},
            {"VertGridSpace", 1.0},
            {"TopGridElev", 12.5},
            {"NumHozGrid", 8},
            {"GridLineType", 1},
            {"CalcInt", -1},
            {"CalcArea", -1},
            {"TrimTypical", 0},
            {"NumDecimalElev", 8224},
            {"NumDecimalDist", 2},
            {"UseIntervalText", 0},
            {"IntervalDist", 2.0},
            {"AutocadFontFile", QByteArray("C:\\ACAD\\FONTS\\TXT.SHX")},
            {"PrefixText", QByteArray("+")},
            {"PostfixText", QByteArray("m")},
            {"UsePostPrefix", 1},
            {"UseOffsetElevFormat", 2},
            {"UseNoVoidArea", -1},
            {"CalcPlotAreaCut", -1},
            {"CalcPlotAreaFill", 0},
            {"NumVertCLLeft", 6},
            {"NumVertCLRight", 7},
            {"NumHozTopBottom", 4},
            {"LeftSideText", thaiBytes(QStringLiteral("ซ้าย"))},
            {"RightSideText", thaiBytes(QStringLiteral("ขวา"))},
            {"StationText", QByteArray("STA.")},
            {"SelectedTBlock", 4},
            {"NumSectionRows", 3},
            {"NumSectionColumns", 2},
            {"SurveyType", -1},
            {"Reserved1", 0.0},
            {"Reserved2", 0.0},
            {"PlotTBlock", -1},
            {"SwapLeftAndRight", 0}};
}

// Joins the labels into slots of exactly 32 bytes, so label i starts at 32 * i. Three labels give
// 96 bytes, and legacyBlock fills the rest of the field with spaces.
static QByteArray slots32(const QStringList &labels, bool thai)
{
    QByteArray out;
    for (const QString &l : labels) {
        QByteArray b = thai ? thaiBytes(l) : l.toLatin1();
        // Both encodings use one byte per character, so the cut cannot split a letter.
        b = b.left(32);
        out += b + QByteArray(32 - b.size(), ' ');
    }
    return out;
}

LegacyValues legacyInformationValues()
{
    // The two lists are matched by position and must have the same length, which is also the
    // number given as NumMapText below.
    const QStringList english = {QStringLiteral("Client"), QStringLiteral("Contractor"), QStringLiteral("Drawn")};
    const QStringList locale = {QStringLiteral("เจ้าของโครงการ"), QStringLiteral("ผู้รับเหมา"), QStringLiteral("เขียน")};
    // The reserved fields are left out and so come out as zeros. ContractorName has spaces at both
    // ends. Revision is given with an explicit length of 8: without it the array would end at the
    // first null byte and the rest would be filled with spaces.
    return {{"ProjectName", thaiBytes(QStringLiteral("ถนนสายบ้านนา - บ้านไร่"))},
            {"ClientName", QByteArray("Department of Highways")},
            {"ContractorName", QByteArray("  Road Builders  ")},
            {"ChannelName", QByteArray("Route 3")},
            {"Notes", QByteArray("note")},
            {"DrawingTitle", QByteArray("CROSS SECTIONS")},
            {"DrawnName", QByteArray("drawn")},
            {"ApprovedName", QByteArray("approved")},
            {"ClientApprovedName", QByteArray("client ok")},
            {"CheckedName", QByteArray("checked")},
            {"SurveyorName", thaiBytes(QStringLiteral("นายสำรวจ"))},
            {"SurveyedDate", QByteArray("01/02/2540")},
            {"DrawingNo", QByteArray("D-7")},
            {"SheetNo", QByteArray("3")},
            {"DrawingDate", QByteArray("05/02/2540")},
            {"Revision", QByteArray("A\0\0\0\0\0\0\0", 8)},
            {"NotesInfo", QByteArray("more notes")},
            {"Projection", QByteArray("UTM")},
            {"Spheroid", QByteArray("Everest 1830")},
            {"A", 6377276.345},
            {"F", 300.8017},
            {"SF", 0.9996},
            {"FE", 500000.0},
            {"FN", 0.0},
            {"CM", 99.0},
            {"LocaleLang", -1},
            {"NumMapText", 3},
            {"MapEngTexts", slots32(english, false)},
            {"MapLocaleTexts", slots32(locale, true)}};
}

QByteArray legacySectionRecord(const LegacySection &s, bool ground)
{
    // Name (32), three doubles (24) and the point count (2) make 58 bytes; a ground record has
    // four more doubles before the count, which makes 90. With three points of 24 bytes each, a
    // ground record takes 162 bytes.
    const int fixed = ground ? 90 : 58;
    QByteArray b(fixed + 24 * s.points.size(), '\0');
    QByteArray name = s.name.left(32);
    // The name fills its 32 bytes with trailing spaces and has no terminator.
    name += QByteArray(32 - name.size(), ' ');
    std::memcpy(b.data(), name.constData(), 32);
    // y is stored before x.
    putFloat64(b, 32, s.y);
    putFloat64(b, 40, s.x);
    putFloat64(b, 48, s.top);
    if (ground) {
        putFloat64(b, 56, 5.0);        // spot step
        putFloat64(b, 64, 1000000.0);  // centre line
        putFloat64(b, 72, 2000000.0);
        putFloat64(b, 80, 10.0);
    }
    // The count is the last field of the fixed part, at 88 or 56. A given pointCount replaces the
    // stored number but not the points that follow, so a record can claim 5 points and hold 3.
    putInt16(b, fixed - 2, s.pointCount.value_or(s.points.size()));
    for (int i = 0; i < s.points.size(); ++i) {
        // Elevation comes before offset here, the reverse of the order in SectionPoints. The
        // second point of a ground record starts at 90 + 24 = 114.
        putFloat64(b, fixed + 24 * i, s.points[i].elevation);
        putFloat64(b, fixed + 24 * i + 8, s.points[i].offset);
        putFloat64(b, fixed + 24 * i + 16, s.points[i].third);
    }
    return b;
}

// Joins the header, the information and options blocks for section type 1 only, the section count
// and the records. The count thus starts at 98 + 24456 + 639 = 25193 in a ground file and at 98 in
// any other, where info and options are ignored.
QByteArray legacyFile(const LegacyValues &header, const LegacyValues &info, const LegacyValues &options,
                      const QVector<LegacySection> &sections, std::optional<int> sectionCount)
{
    // A header without a section type counts as 0 and gives the short form.
    const auto type = header.value("SectionType", 0);
    const bool ground = std::get<int>(type) == 1;
    QByteArray out = legacyBlock(legacyHeaderLayout(), header);
    if (ground) {
        out += legacyBlock(legacyInformationLayout(), info);
        out += legacyBlock(legacyOptionsLayout(), options);
    }
    QByteArray count(2, '\0');
    // As with the points, a given sectionCount changes only the stored number; all the records are
    // still written.
    putInt16(count, 0, sectionCount.value_or(sections.size()));
    out += count;
    for (const LegacySection &s : sections)
        out += legacySectionRecord(s, ground);
    return out;
}

// Turns text into one byte per character. Callers can therefore treat the length in characters as
// the length in bytes when they fill fixed fields.
QByteArray thaiBytes(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // ASCII stays as it is, and the Thai block moves down to start above 0xA0: U+0E01 becomes
        // A1 and U+0E5B becomes FB. Any other character throws, so a bad sample text cannot slip
        // into a file as a wrong byte.
        if (u < 0x80)
            out += char(u);
        else if (u >= 0x0E01 && u <= 0x0E5B)
            out += char(u - 0x0E00 + 0xA0);
        else
            throw std::invalid_argument("not representable in ISO-8859-11");
    }
    return out;
}

// Makes n sections of m points with values that can be worked out from the indices. For s = 1 and
// p = 2 the elevation is 100.19, the offset -24 and the third value 1025, which is the same for
// all points of a section. y repeats through 0, 20 and 40.
QVector<LegacySection> legacySampleSections(int n, int m)
{
    QVector<LegacySection> list;
    for (int s = 0; s < n; ++s) {
        LegacySection sec;
        sec.name = QStringLiteral("%1+%2").arg(s / 10).arg((s % 10) * 100, 3, 10, QLatin1Char('0')).toLatin1();
        sec.y = 20.0 * (s % 3);
        sec.x = 10.0 + s;
        sec.top = 110.0 + 0.1 * s;
        for (int p = 0; p < m; ++p)
            sec.points.append({100.0 + 0.1 * p - 0.01 * s, -25.0 + 0.5 * p, 1000.0 + 25.0 * s});
        list.append(sec);
    }
    return list;
}

} // namespace vgtest
