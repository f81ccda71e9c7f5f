// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filereadbin.h"

#include "files/messagetext.h"
#include "files/sectionbounds.h"
#include "geometry/papersizes.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <new>

namespace vg {

namespace {

// Reads a legacy binary section file in one pass from front to back. The header decides the path:
// a ground file has an information block and a settings block before its section count, while a
// typical file goes straight on to the count. Each block is read whole, split into a raw record by
// a BlockCursor and then converted to the model's types, with text decoded and selected values
// checked. Problems found on the way are thrown by fail and turned into an error text in loadFrom,
// so the helpers return only usable values.
const char kBinAppName[] = "Vantrelograph for Windows";
const char kBinDeveloper[] = "By Tomas Velkrandt";
const char kUserDefinedSize[] = "USER DEFINED SIZE";
constexpr int kMapSlot = 32;

/// A reason the file cannot be read.
struct BinFailure
{
    QString message;
};

// Being noreturn, it lets callers use an optional right after the check that called it. The
// exception is caught in loadFrom, so code that uses this must run inside that try block.
[[noreturn]] void fail(const QString &message)
{
    throw BinFailure{message};
}

/// Reads little-endian fields one after the other from one block; every
/// read is checked against the block's size.
class BlockCursor
{
public:
    BlockCursor(const QByteArray &block, const char *what) : m_block(block), m_what(what) {}

    // Copies exactly n bytes, NUL bytes included, so the record stays valid after the block is
    // gone.
    QByteArray bytes(int n)
    {
        const char *at = take(n);
        return QByteArray(at, n);
    }
    // The value is signed: the bytes FF FF give -1, not 65535. Counts read this way therefore need
    // a check for negative values.
    int int16() { return qFromLittleEndian<qint16>(take(2)); }
    int int32() { return qFromLittleEndian<qint32>(take(4)); }
    double float64()
    {
        // The bytes are put in order as an integer first and then copied into the double, which
        // works for any byte order of the host and for unaligned fields.
        const quint64 bits = qFromLittleEndian<quint64>(take(8));
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    int pos() const { return m_pos; }

private:
    const char *take(int n)
    {
        // Written as a subtraction so that the sum m_pos + n cannot overflow. In a 98-byte block
        // at position 96, a read of 2 passes (96 is not above 96) and a read of 4 fails (96 is
        // above 94).
        if (n < 0 || m_pos > m_block.size() - n)
            fail(QStringLiteral("the file ends inside %1").arg(QLatin1String(m_what)));
        const char *at = m_block.constData() + m_pos;
        m_pos += n;
        return at;
    }

    // Held by reference, so the block must outlive the cursor.
    const QByteArray &m_block;
    const char *m_what;
    int m_pos = 0;
};

/// Reads whole blocks from the device; a short read means the file ends inside one.
QByteArray readBlock(QIODevice &device, qint64 size, const QString &what)
{
    // A size of 0 gives an empty block and passes, which is how a section without points gets
    // through.
    const QByteArray block = device.read(size);
    if (block.size() != size)
        fail(QStringLiteral("the file ends inside %1").arg(what));
    return block;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// Removes surrounding ASCII white space (NUL bytes are kept).
QByteArray trimmedBytes(const QByteArray &bytes)
{
    int begin = 0;
    int end = bytes.size();
    while (begin < end && isAsciiSpace(bytes[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(bytes[end - 1]))
        --end;
    return bytes.mid(begin, end - begin);
}

// Gives nothing at the first byte of 0x80 or above. Each byte becomes one character, so offsets in
// the text equal offsets in the field.
std::optional<QString> decodeAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QString asciiField(const QByteArray &raw, const char *field)
{
    const auto text = decodeAscii(trimmedBytes(raw));
    if (!text)
        fail(QStringLiteral("the header field %1 is not ASCII text").arg(QLatin1String(field)));
    return *text;
}

// Decodes without trimming, for fields whose character positions matter; thaiField is the variant
// for plain text fields.
QString thaiText(const QByteArray &bytes, const char *field)
{
    const auto text = decodeIso885911(bytes);
    if (!text)
        fail(QStringLiteral("the field %1 holds bytes that are not ISO-8859-11 text").arg(QLatin1String(field)));
    return *text;
}

QString thaiField(const QByteArray &raw, const char *field)
{
    return thaiText(trimmedBytes(raw), field);
}

// Passes the value through, so a check can stand inside an assignment; NaN and both infinities end
// the read.
double finite(double v, const QString &what)
{
    if (!std::isfinite(v))
        fail(QStringLiteral("%1 is not a finite number").arg(what));
    return v;
}

// The fields have no names or tags in the file: the order and widths of these reads are the
// layout. The same holds for parseInformation and parseOptions.
ReadAppHeaderBinRec parseHeader(const QByteArray &block)
{
    BlockCursor c(block, "the header");
    ReadAppHeaderBinRec h;
    h.FullAppName = c.bytes(48);
    h.Developer = c.bytes(26);
    h.MajorVersion = c.int16();
    h.MinorVersion = c.int16();
    h.Revision = c.int16();
    h.CurrentVersion = c.bytes(16);
    h.SectionType = c.int16();
    // 48 + 26 + 3 × 2 + 16 + 2 = 98. The assertion catches a changed width in debug builds; in
    // other builds a sum that is too small would go unnoticed here.
    Q_ASSERT(c.pos() == kBinHeaderSize);
    return h;
}

ReadInformationBinRec parseInformation(const QByteArray &block)
{
    BlockCursor c(block, "the project information");
    ReadInformationBinRec r;
    r.ProjectName = c.bytes(64);
    r.ClientName = c.bytes(64);
    r.ContractorName = c.bytes(64);
    r.ChannelName = c.bytes(64);
    r.Reserved1 = c.bytes(128);
    r.Notes = c.bytes(128);
    r.DrawingTitle = c.bytes(64);
    r.DrawnName = c.bytes(32);
    r.ApprovedName = c.bytes(32);
    r.ClientApprovedName = c.bytes(32);
    r.CheckedName = c.bytes(32);
    r.SurveyorName = c.bytes(32);
    r.SurveyedDate = c.bytes(32);
    r.DrawingNo = c.bytes(32);
    r.SheetNo = c.bytes(32);
    r.DrawingDate = c.bytes(32);
    r.Reserved2 = c.bytes(32);
    r.Revision = c.bytes(8);
    r.NotesInfo = c.bytes(512);
    r.Projection = c.bytes(64);
    r.Spheroid = c.bytes(32);
    r.A = c.float64();
    r.F = c.float64();
    r.SF = c.float64();
    r.FE = c.float64();
    r.FN = c.float64();
    r.CM = c.float64();
    r.LocaleLang = c.int16();
    r.NumMapText = c.int16();
    r.MapEngTexts = c.bytes(49 * kMapSlot);
    r.MapLocaleTexts = c.bytes(49 * kMapSlot);
    r.Reserved5 = c.bytes(9516);
    r.Reserved6 = c.bytes(10240);
    // Text and reserved bytes up to Spheroid take 1512, the six doubles 48, the two integers 4,
    // the map texts 2 × 1568 and the last two reserved areas 9516 + 10240, which makes 24456.
    Q_ASSERT(c.pos() == kBinInformationSize);
    return r;
}

ReadSectionOptionsBinRec parseOptions(const QByteArray &block)
{
    BlockCursor c(block, "the section settings");
    ReadSectionOptionsBinRec r;
    r.PaperSizeName = c.bytes(17);
    r.PaperSize = c.int16();
    r.NumSection = c.int16();
    r.NorthMin = c.float64();
    r.EastMin = c.float64();
    r.UserPaperHeight = c.float64();
    r.UserPaperWidth = c.float64();
    r.VertScale = c.float64();
    r.HozScale = c.float64();
    r.NumLeftGrid = c.int16();
    r.NumRightGrid = c.int16();
    r.HozGridSpace = c.float64();
    r.VertGridSpace = c.float64();
    r.TopGridElev = c.float64();
    r.NumHozGrid = c.int16();
    r.GridLineType = c.int16();
    r.CalcInt = c.int16();
    r.CalcArea = c.int16();
    r.TrimTypical = c.int16();
    r.NumDecimalElev = c.int16();
    r.NumDecimalDist = c.int16();
    r.UseIntervalText = c.int16();
    r.IntervalDist = c.float64();
    r.AutocadFontFile = c.bytes(360);
    r.PrefixText = c.bytes(8);
    r.PostfixText = c.bytes(8);
    r.UsePostPrefix = c.int16();
    r.UseOffsetElevFormat = c.int16();
    // Four bytes wide, unlike the integers around it; reading two would shift every field after
    // it.
    r.UseNoVoidArea = c.int32();
    r.CalcPlotAreaCut = c.int16();
    r.CalcPlotAreaFill = c.int16();
    r.NumVertCLLeft = c.int16();
    r.NumVertCLRight = c.int16();
    r.NumHozTopBottom = c.int16();
    r.LeftSideText = c.bytes(32);
    r.RightSideText = c.bytes(32);
    r.StationText = c.bytes(32);
    r.SelectedTBlock = c.int16();
    r.NumSectionRows = c.int16();
    r.NumSectionColumns = c.int16();
    r.SurveyType = c.int16();
    r.Reserved1 = c.float64();
    r.Reserved2 = c.float64();
    r.PlotTBlock = c.int16();
    r.SwapLeftAndRight = c.int16();
    // The texts take 489 bytes, the 12 doubles 96, the 25 short integers 50 and the one long
    // integer 4: 639 with no padding between fields.
    Q_ASSERT(c.pos() == kBinSectionOptionsSize);
    return r;
}

VantrelographInformationRec toInformation(const ReadInformationBinRec &r)
{
    VantrelographInformationRec i;
    i.ProjectName = thaiField(r.ProjectName, "ProjectName");
    i.ClientName = thaiField(r.ClientName, "ClientName");
    i.ContractorName = thaiField(r.ContractorName, "ContractorName");
    i.ChannelName = thaiField(r.ChannelName, "ChannelName");
    i.Notes = thaiField(r.Notes, "Notes");
    i.DrawingTitle = thaiField(r.DrawingTitle, "DrawingTitle");
    i.DrawnName = thaiField(r.DrawnName, "DrawnName");
    i.ApprovedName = thaiField(r.ApprovedName, "ApprovedName");
    i.ClientApprovedName = thaiField(r.ClientApprovedName, "ClientApprovedName");
    i.CheckedName = thaiField(r.CheckedName, "CheckedName");
    i.SurveyorName = thaiField(r.SurveyorName, "SurveyorName");
    i.SurveyedDate = thaiField(r.SurveyedDate, "SurveyedDate");
    i.DrawingNo = thaiField(r.DrawingNo, "DrawingNo");
    i.SheetNo = thaiField(r.SheetNo, "SheetNo");
    i.DrawingDate = thaiField(r.DrawingDate, "DrawingDate");
    // Trimming leaves NUL bytes in place, so they are taken out here.
    i.Revision = thaiField(r.Revision, "Revision").remove(QChar(0));
    i.NotesInfo = thaiField(r.NotesInfo, "NotesInfo");
    i.Projection = thaiField(r.Projection, "Projection");
    i.Spheroid = thaiField(r.Spheroid, "Spheroid");
    i.A = r.A;
    i.F = r.F;
    i.SF = r.SF;
    i.FE = r.FE;
    i.FN = r.FN;
    i.CM = r.CM;
    i.LocaleLang = r.LocaleLang;
    i.NumMapText = r.NumMapText;
    // Both map text fields are decoded untrimmed. Cutting leading blanks off the whole field would
    // move every later slot away from its multiple of 32.
    const auto english = decodeAscii(r.MapEngTexts);
    if (!english)
        fail(QStringLiteral("the field MapEngTexts is not ASCII text"));
    i.MapEngTexts = *english;
    i.MapLocaleTexts = thaiText(r.MapLocaleTexts, "MapLocaleTexts");
    return i;
}

/// Slots of 32 characters, trimmed, the empty ones left out.
QStringList mapSlots(const QString &text)
{
    QStringList pieces;
    // A full field of 49 × 32 = 1568 characters is cut at 0, 32, 64 and so on up to 1536.
    for (int at = 0; at < text.size(); at += kMapSlot) {
        const QString slot = text.mid(at, kMapSlot).trimmed();
        if (!slot.isEmpty())
            pieces << slot;
    }
    return pieces;
}

MapTexts toMapTexts(const VantrelographInformationRec &info)
{
    const QStringList english = mapSlots(info.MapEngTexts);
    const QStringList locale = mapSlots(info.MapLocaleTexts);
    MapTexts pairs;
    for (int i = 0; i < english.size() && i < locale.size(); ++i)
        pairs.append({english[i], locale[i]});
    return pairs;
}

// Settles the paper size first, because an unknown name rejects the file; most other settings are
// then copied as they stand, without a range check.
VantrelographSectionOptionsRec toOptions(const ReadSectionOptionsBinRec &r)
{
    VantrelographSectionOptionsRec o;
    const QString paperName = thaiField(r.PaperSizeName, "PaperSizeName");
    // The marker is 17 characters long and fills the name field completely. It is renamed to
    // Custom, the name paperSizeFromLegacyOptions looks for.
    if (paperName == QLatin1String(kUserDefinedSize)) {
        o.PaperSizeName = QStringLiteral("Custom");
        // The user size matters only for custom paper, so only here must it be finite; for a named
        // sheet it is carried along unchecked.
        o.UserPaperHeight = finite(r.UserPaperHeight, QStringLiteral("the custom paper height"));
        o.UserPaperWidth = finite(r.UserPaperWidth, QStringLiteral("the custom paper width"));
    } else if (mapNameToPaperSize(paperName)) {
        o.PaperSizeName = paperName;
        o.UserPaperHeight = r.UserPaperHeight;
        o.UserPaperWidth = r.UserPaperWidth;
    } else {
        fail(QStringLiteral("the paper size name %1 is not A0, A1, A2, A3 or %2")
                 .arg(quotedValue(paperName), QLatin1String(kUserDefinedSize)));
    }
    o.PaperSize = r.PaperSize;
    o.NumSection = r.NumSection;
    o.NorthMin = r.NorthMin;
    o.EastMin = r.EastMin;
    o.VertScale = r.VertScale;
    o.HozScale = r.HozScale;
    o.NumLeftGrid = r.NumLeftGrid;
    o.NumRightGrid = r.NumRightGrid;
    o.HozGridSpace = r.HozGridSpace;
    o.VertGridSpace = r.VertGridSpace;
    o.TopGridElev = r.TopGridElev;
    o.NumHozGrid = r.NumHozGrid;
    o.GridLineType = r.GridLineType;
    o.CalcInt = r.CalcInt;
    o.CalcArea = r.CalcArea;
    o.TrimTypical = r.TrimTypical;
    o.NumDecimalElev = r.NumDecimalElev;
    o.NumDecimalDist = r.NumDecimalDist;
    o.UseIntervalText = r.UseIntervalText;
    o.IntervalDist = r.IntervalDist;
    o.AutocadFontFile = QString::fromLatin1(r.AutocadFontFile.constData(), r.AutocadFontFile.size()); // carried byte for byte
    o.PrefixText = thaiField(r.PrefixText, "PrefixText");
    o.PostfixText = thaiField(r.PostfixText, "PostfixText");
    o.UsePostPrefix = r.UsePostPrefix;
    o.UseOffsetElevFormat = r.UseOffsetElevFormat;
    o.UseNoVoidArea = r.UseNoVoidArea;
    o.CalcPlotAreaCut = r.CalcPlotAreaCut;
    o.CalcPlotAreaFill = r.CalcPlotAreaFill;
    o.NumVertCLLeft = r.NumVertCLLeft;
    o.NumVertCLRight = r.NumVertCLRight;
    o.NumHozTopBottom = r.NumHozTopBottom;
    o.LeftSideText = thaiField(r.LeftSideText, "LeftSideText");
    o.RightSideText = thaiField(r.RightSideText, "RightSideText");
    o.StationText = thaiField(r.StationText, "StationText");
    o.SelectedTBlock = r.SelectedTBlock;
    o.NumSectionRows = r.NumSectionRows;
    o.NumSectionColumns = r.NumSectionColumns;
    o.SurveyType = r.SurveyType;
    o.PlotTBlock = r.PlotTBlock;
    o.SwapLeftAndRight = r.SwapLeftAndRight;
    return o;
}

// Reads the count and then, for each section, a fixed record followed by its points. The count
// stored here governs the loop, not the NumSection of the settings block. Bytes after the last
// section are not looked at.
SectionList readSections(QIODevice &device, bool ground, int *count)
{
    const QByteArray countBytes = readBlock(device, 2, QStringLiteral("the section count"));
    const int n = BlockCursor(countBytes, "the section count").int16();
    if (n < 0)
        fail(QStringLiteral("the section count %1 is negative").arg(n));
    if (n > MaxSectionsPerFile)
        fail(tooManySectionsText());
    *count = n;

    // A ground record has 32 bytes more than a typical one: 90 against 58.
    const int fixed = ground ? kBinGroundSectionSize : kBinTypicalSectionSize;
    SectionList sections;
    // Summed over all sections in 64 bits, since many sections within their own limit can still
    // exceed the limit of the file.
    qint64 total = 0;
    for (int i = 0; i < n; ++i) {
        const QString what = QStringLiteral("section record %1 of %2").arg(i + 1).arg(n);
        const QByteArray record = readBlock(device, fixed, what);
        BlockCursor c(record, "a section record");
        const QString name = thaiField(c.bytes(32), "section name");
        PaperPos pos;
        // The file stores y before x, and below a point's elevation before its offset; these reads
        // must keep that order.
        pos.y = finite(c.float64(), QStringLiteral("the paper position of %1").arg(what));
        pos.x = finite(c.float64(), QStringLiteral("the paper position of %1").arg(what));
        pos.top = finite(c.float64(), QStringLiteral("the top grid elevation of %1").arg(what));
        // The four values are not kept, but they must be stepped over, or the point count would be
        // read from the wrong place.
        if (ground) {
            c.float64(); // spot step
            c.float64(); // centre-line coordinates
            c.float64();
            c.float64();
        }
        const int m = c.int16();
        if (m < 0)
            fail(QStringLiteral("the point count %1 of %2 is negative").arg(m).arg(what));
        // The limits are checked before the points are read, so a bad count does not first cause a
        // large read.
        if (m > MaxPointsPerSection)
            fail(tooManyPointsText(i, name));
        total += m;
        if (total > MaxPointsPerFile)
            fail(tooManyFilePointsText());
        // Three doubles a point: a count of 3 reads 72 bytes. The record's size depends on the
        // count, so the points need a read of their own.
        const QByteArray pointBytes = readBlock(device, qint64(m) * kBinPointSize, QStringLiteral("the points of %1").arg(what));
        BlockCursor p(pointBytes, "the points of a section");
        SectionPoints points;
        points.reserve(m);
        for (int k = 0; k < m; ++k) {
            SectionPoint pt;
            pt.elevation = finite(p.float64(), QStringLiteral("a point of %1").arg(what));
            pt.offset = finite(p.float64(), QStringLiteral("a point of %1").arg(what));
            // Taken as stored; unlike the other two values it is not checked.
            pt.third = p.float64();
            // Being finite is not enough: both values must also pass surveyValueProblem, where an
            // empty text means no objection. The offset is tested first, so its problem is the one
            // reported when both are bad.
            for (auto [field, value] : {std::pair{"offset", pt.offset}, std::pair{"elevation", pt.elevation}}) {
                const QString problem = surveyValueProblem(i, name, k, field, value);
                if (!problem.isEmpty())
                    fail(problem);
            }
            points.append(pt);
        }
        sections.append(CrossSection(i, name, pos, points));
    }
    return sections;
}

} // namespace

// Maps each byte to exactly one character, which keeps the 32-character slots of the map texts
// aligned. One undefined byte makes the whole result nothing.
std::optional<QString> decodeIso885911(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // Above this range the Thai letters keep their order at a fixed distance: A1 becomes
        // U+0E01, DA becomes U+0E3A, DF becomes U+0E3F and FB becomes U+0E5B. The gaps DB to DE
        // and FC to FF have no character.
        if (b < 0xA1)
            out.append(QChar(b)); // ASCII, C1 controls and the no-break space
        else if (b <= 0xDA || (b >= 0xDF && b <= 0xFB))
            out.append(QChar(0x0E00 + (b - 0xA0)));
        else
            return std::nullopt;
    }
    return out;
}

OpenXSFile::OpenXSFile(const QString &filename) : m_filename(filename) {}

// A file that does not open gives the system's reason and leaves the count of the last successful
// read as it was.
LegacyLoadResult OpenXSFile::loadFile()
{
    QFile file(m_filename);
    if (!file.open(QIODevice::ReadOnly)) {
        LegacyLoadResult r;
        r.error = file.errorString();
        return r;
    }
    return loadFrom(file);
}

LegacyLoadResult OpenXSFile::loadFrom(QIODevice &device)
{
    // Two results are kept apart: d is filled while reading and returned only on success, whereas
    // a failure returns result, which holds nothing but the error. No half-read data can reach the
    // caller.
    LegacyLoadResult result;
    LegacyLoadResult d;
    try {
        const ReadAppHeaderBinRec raw = parseHeader(readBlock(device, kBinHeaderSize, QStringLiteral("the header")));
        // These fields must be decoded before the names are compared, so a header that is too
        // short or not ASCII gives an ordinary error and not WrongFormatXSError.
        d.header.FullAppName = asciiField(raw.FullAppName, "FullAppName");
        d.header.Developer = asciiField(raw.Developer, "Developer");
        d.header.CurrentVersion = asciiField(raw.CurrentVersion, "CurrentVersion");
        // This exception is not caught below and leaves the function, so callers must handle it
        // besides checking success. The comparison is exact, letter case included, after the
        // surrounding white space is gone.
        if (d.header.FullAppName != QLatin1String(kBinAppName) || d.header.Developer != QLatin1String(kBinDeveloper))
            throw WrongFormatXSError(QStringLiteral("Open file is not Vantrelograph format."));
        d.header.MajorVersion = QString::number(raw.MajorVersion);
        d.header.MinorVersion = QString::number(raw.MinorVersion);
        d.header.Revision = QString::number(raw.Revision);
        d.header.SectionType = raw.SectionType;
        if (raw.SectionType != 0 && raw.SectionType != 1)
            fail(QStringLiteral("the section type %1 is neither 1 (ground) nor 0 (typical)").arg(raw.SectionType));

        const bool ground = raw.SectionType == 1;
        // A typical file has neither block; trying to read them would swallow its section count
        // and records.
        if (ground) {
            const ReadInformationBinRec info =
                parseInformation(readBlock(device, kBinInformationSize, QStringLiteral("the project information")));
            const ReadSectionOptionsBinRec opts =
                parseOptions(readBlock(device, kBinSectionOptionsSize, QStringLiteral("the section settings")));
            d.projinfo = toInformation(info);
            d.maptexts = toMapTexts(d.projinfo);
            d.sectopts = toOptions(opts);
        }
        // The stream must stand right behind the header or the settings block here, as the section
        // count comes next.
        d.sections = readSections(device, ground, &d.NumSection);
    } catch (const BinFailure &f) {
        result.error = f.message;
        return result;
    } catch (const std::bad_alloc &) {
        result.error = QStringLiteral("out of memory");
        result.outOfMemory = true;
        return result;
    }
    d.success = true;
    // Set only once everything has been read, so a failed read keeps the earlier count.
    m_numSection = d.NumSection;
    return d;
}

// A name that is neither Custom nor a known sheet leaves Width and Height at the defaults of
// PaperSizeRec; nothing is reported.
PaperSizeRec paperSizeFromLegacyOptions(const VantrelographSectionOptionsRec &opts)
{
    PaperSizeRec paper;
    paper.Size = opts.PaperSize;
    const QString name = opts.PaperSizeName.trimmed();
    if (name == QLatin1String("Custom")) {
        // Centimetres become millimetres: 84.1 gives 841. A missing user size counts as 0.
        paper.Width = opts.UserPaperWidth.value_or(0.0) * 10.0;
        paper.Height = opts.UserPaperHeight.value_or(0.0) * 10.0;
    } else if (const auto size = mapNameToPaperSize(name)) {
        paper.Width = size->width();
        paper.Height = size->height();
    }
    return paper;
}

} // namespace vg
