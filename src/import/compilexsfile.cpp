// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/compilexsfile.h"

#include "files/sectionbounds.h"

#include "import/importerrors.h"
#include "import/importtext.h"
#include "model/numberformat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vg {

namespace {

// Marker values of a working point that a line does not fill.
constexpr double MarkerOffset = -9999999.999;
constexpr double MarkerElevation = -999999.999;
constexpr double MarkerStation = -999999.999;
// parseStationPlus hands this value out as a success, so lines without a proper plus station raise
// no error; consecutive ones share this station and so end up in one section.
constexpr double NoPlusStation = -99999999.9999;

struct KindName
{
    const char *name;
    XSFieldKind kind;
};

constexpr KindName FieldNames[] = {
    {"STA", XSFieldKind::Sta},   {"STAx10", XSFieldKind::StaX10}, {"STAx100", XSFieldKind::StaX100},
    {"STAPLUS", XSFieldKind::StaPlus},
    {"OS", XSFieldKind::Os},     {"OSx10", XSFieldKind::OsX10},   {"OSx100", XSFieldKind::OsX100},
    {"EL", XSFieldKind::El},     {"ELx10", XSFieldKind::ElX10},   {"ELx100", XSFieldKind::ElX100},
    {"DIR", XSFieldKind::Dir},   {"NO", XSFieldKind::No},         {"EA", XSFieldKind::Ea},
    {"DD", XSFieldKind::Dd},     {"DT", XSFieldKind::Dt},         {"NUL", XSFieldKind::Nul},
    {"NUMP", XSFieldKind::Nump},
};

// The name must match whole and in the same case, so "STA" is not found inside "STAPLUS". On
// failure *kind is left untouched, so callers must test the result before using it.
bool fieldKindOf(QStringView name, XSFieldKind *kind)
{
    for (const KindName &k : FieldNames) {
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

bool isStationKind(XSFieldKind k)
{
    return k == XSFieldKind::Sta || k == XSFieldKind::StaX10 || k == XSFieldKind::StaX100
        || k == XSFieldKind::StaPlus;
}

bool isOffsetKind(XSFieldKind k)
{
    return k == XSFieldKind::Os || k == XSFieldKind::OsX10 || k == XSFieldKind::OsX100;
}

bool isElevationKind(XSFieldKind k)
{
    return k == XSFieldKind::El || k == XSFieldKind::ElX10 || k == XSFieldKind::ElX100;
}

// Value kinds are the ones that change the work point. The many-points reader counts them to find
// where a point ends, so a new numeric kind must be added here as well as in divisorOf and
// convertXSField.
bool isValueKind(XSFieldKind k)
{
    return isStationKind(k) || isOffsetKind(k) || isElevationKind(k);
}

// Scaled fields hold the value multiplied by 10 or 100: an OSx10 text of 125 becomes 12.5 and an
// ELx100 text of 1234 becomes 12.34.
double divisorOf(XSFieldKind k)
{
    switch (k) {
    case XSFieldKind::StaX10:
    case XSFieldKind::OsX10:
    case XSFieldKind::ElX10:
        return 10.0;
    case XSFieldKind::StaX100:
    case XSFieldKind::OsX100:
    case XSFieldKind::ElX100:
        return 100.0;
    default:
        return 1.0;
    }
}

XSFieldDescriptor makeField(const QString &name, XSFieldKind kind, int width)
{
    XSFieldDescriptor f;
    f.name = name;
    f.kind = kind;
    f.width = width;
    f.stored = !(kind == XSFieldKind::Dd || kind == XSFieldKind::Nul || kind == XSFieldKind::Nump);
    return f;
}

// An empty view counts as blank, because all_of holds for an empty range.
bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool allAsciiDigits(QStringView text)
{
    // Without this test an empty text would pass, since all_of is true for an empty range.
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// Converts a field's text into the point, or the side sign for DIR; throws
/// XSConversionError when a number does not parse.
void convertXSField(const XSFieldDescriptor &field, QStringView text, int lineNo, XSWorkPoint *point,
                    double *sideSign)
{
    const XSFieldKind kind = field.kind;
    if (kind == XSFieldKind::Dir) {
        // The comparison is case-sensitive, and a text other than LT or L, an empty one included,
        // counts as the right side. The sign is kept outside the point, so it stays in force on
        // later lines until another DIR field is converted.
        const QStringView side = text.trimmed();
        *sideSign = (side == QLatin1String("LT") || side == QLatin1String("L")) ? -1.0 : 1.0;
        return;
    }
    // NO, EA, DD, DT, NUL and NUMP columns leave the point as it is, so arbitrary text in them
    // cannot raise a conversion error.
    if (!isValueKind(kind))
        return;
    double value = 0.0;
    const bool ok = kind == XSFieldKind::StaPlus ? parseStationPlus(text, &value) : parseImportNumber(text, &value);
    if (!ok)
        throw XSConversionError(QStringLiteral("line %1: %2 \"%3\" is not a number")
                                    .arg(lineNo + 1)
                                    .arg(field.name, text.trimmed().left(40).toString()));
    if (const double divisor = divisorOf(kind); divisor != 1.0)
        value /= divisor;
    if (isStationKind(kind))
        point->station = value;
    else if (isOffsetKind(kind))
        point->offset = value;
    else
        point->elevation = value;
}

/// The reading of one line of a one-line-one-point pattern.
class OneLineOnePointReader
{
public:
    // The reader keeps references to the pattern's two lists, so the pattern must outlive it. The
    // token buffer has one slot more than the example line has tokens, which matches the limit
    // read() passes to splitTokens.
    OneLineOnePointReader(const XSCompiledPattern &pattern, int exampleTokens)
        : m_fields(pattern.fields), m_seps(pattern.separators), m_exampleTokens(exampleTokens),
          m_tokens(size_t(std::max(exampleTokens, 0)) + 1)
    {
        // The test for an empty list is needed because all_of is true for it; a pattern of a
        // single plain field has no separators and must go through the token path.
        m_allFixed = !m_seps.isEmpty()
            && std::all_of(m_seps.begin(), m_seps.end(), [](XSSeparator s) { return s == XSSeparator::NoSpace; });
    }

    /// Reads the line into point, from its marker values; false when the
    /// line is skipped for its count of tokens.
    bool read(QStringView line, int lineNo, XSWorkPoint *point, double *sideSign)
    {
        // With every separator NoSpace the columns are cut by character position from the start of
        // the line. Tokens serve here just as a filter: a line whose count differs from the
        // example's, such as a title, is skipped.
        if (m_allFixed) {
            if (countTokens(line) != m_exampleTokens)
                return false;
            resetPoint(point);
            cutFixed(line, 0, lineNo, point, sideSign);
            return true;
        }
        if (splitTokens(line, m_tokens.data(), m_exampleTokens + 1) != m_exampleTokens)
            return false;
        resetPoint(point);
        // Separator n follows field n, so token n belongs to field n until the first NoSpace; that
        // token is then cut into all remaining fields. For "STA,SPACE,OS[8]/EL[8]" token 0 is the
        // station, and token 1 gives its first 8 characters to the offset and the next 8 to the
        // elevation.
        for (int n = 0; n < m_seps.size() && n < m_fields.size(); ++n) {
            if (m_seps[n] == XSSeparator::NoSpace) {
                cutFixed(token(n), n, lineNo, point, sideSign);
                return true;
            }
            convertXSField(m_fields[n], token(n), lineNo, point, sideSign);
        }
        // The loop converts one field per separator, which leaves the last field:
        // "STA,SPACE,OS,SPACE,EL" has two separators, so the elevation comes from token 2.
        convertXSField(m_fields.last(), token(int(m_seps.size())), lineNo, point, sideSign);
        return true;
    }

private:
    // Resetting before each line keeps a field the pattern lacks at its marker instead of carrying
    // over the previous line's value.
    static void resetPoint(XSWorkPoint *point) { *point = {MarkerOffset, MarkerElevation, MarkerStation}; }

    // A line of the example's count of tokens has them all stored; a token
    // beyond them is the null view.
    QStringView token(int i) const { return i >= 0 && i < m_exampleTokens ? m_tokens[size_t(i)] : QStringView(); }

    // Cuts text into the widths of fields[first..] and converts each piece.
    void cutFixed(QStringView source, int first, int lineNo, XSWorkPoint *point, double *sideSign) const
    {
        qsizetype pos = 0;
        for (int f = first; f < m_fields.size(); ++f) {
            const int width = m_fields[f].width;
            // Widths 10/10/10 give pieces starting at 0, 10 and 20. Past the end of the text the
            // piece is a null view, yet the field is still converted, so a missing column is
            // handled by the conversion and not silently skipped here.
            const QStringView piece = pos < source.size() ? source.mid(pos, width) : QStringView();
            convertXSField(m_fields[f], piece, lineNo, point, sideSign);
            pos += width;
        }
    }

    const QVector<XSFieldDescriptor> &m_fields;
    const QVector<XSSeparator> &m_seps;
    int m_exampleTokens;
    bool m_allFixed = false;
    std::vector<QStringView> m_tokens;
};

} // namespace

int xsTokenDecimals(QStringView token)
{
    // Characters are counted, not digits: "12.50" has its dot at 2 and length 5, giving 5 - 2 - 1
    // = 2. A leading dot, as in ".50", gives 0.
    const qsizetype dot = token.indexOf(u'.');
    if (dot <= 0)
        return 0;
    return int(token.size() - dot - 1);
}

bool parseStationPlus(QStringView text, double *value)
{
    text = text.trimmed();
    if (text.count(u'+') != 1) {
        *value = NoPlusStation;
        return true;
    }
    const qsizetype plus = text.indexOf(u'+');
    // The part before the plus counts hundreds: "12+34.5" gives 12 * 100 + 34.5 = 1234.5. *value
    // is written after both parts have parsed, so a failure leaves it unchanged.
    double hundreds = 0.0, rest = 0.0;
    if (!parseImportNumber(text.left(plus), &hundreds) || !parseImportNumber(text.mid(plus + 1), &rest))
        return false;
    *value = hundreds * 100.0 + rest;
    return true;
}

// Turns the comma-separated words into a field list and a separator list, in the order written. A
// word or piece that is not recognised is dropped without an error, so a pattern of unknown words
// compiles to no fields, which checkHasFields then reports.
XSCompiledPattern compileXSPattern(const QString &pattern)
{
    // At most six digits are accepted for a width, so the later toInt cannot overflow. The
    // expressions are static because building them for each pattern would be wasted work.
    static const QRegularExpression piecePattern(QStringLiteral("^([A-Za-z0-9]+)\\[([0-9]{1,6})\\]$"));
    static const QRegularExpression groupSplit(QStringLiteral("[/\\s]+"));
    XSCompiledPattern compiled;
    const QStringList words = pattern.split(QLatin1Char(','));
    for (const QString &rawWord : words) {
        const QString word = rawWord.trimmed();
        if (word == QLatin1String("SPACE")) {
            compiled.separators.append(XSSeparator::Space);
            continue;
        }
        if (word == QLatin1String("COMMA")) {
            compiled.separators.append(XSSeparator::Comma);
            continue;
        }
        XSFieldKind kind;
        if (fieldKindOf(word, &kind)) {
            const bool station = kind == XSFieldKind::Sta || kind == XSFieldKind::StaX10 || kind == XSFieldKind::StaX100;
            // A plain field has no width of its own, so it gets a default that matters just where
            // text is cut by position; STAPLUS takes 16 like the non-station fields.
            compiled.fields.append(makeField(word, kind, station ? 24 : 16));
            continue;
        }
        // A fixed-width group: NAME[width] pieces joined by "/".
        const QStringList pieces = word.split(groupSplit, Qt::SkipEmptyParts);
        for (const QString &piece : pieces) {
            const QRegularExpressionMatch m = piecePattern.match(piece);
            if (!m.hasMatch() || !fieldKindOf(m.capturedView(1), &kind))
                continue;
            compiled.fields.append(makeField(m.captured(1), kind, m.captured(2).toInt()));
            // Each piece of a fixed group adds its own NoSpace entry, the last one too, so
            // "STA[10]/OS[10]/EL[10]" gives three fields and three separators. A NO piece adds a
            // field but no separator, so the two lists need not differ by one.
            if (kind != XSFieldKind::No)
                compiled.separators.append(XSSeparator::NoSpace);
        }
    }
    return compiled;
}

// Looks the record up by format number and copies it. When there is none, m_hasRecord stays false
// and both reading methods return nothing before any text is read.
ProcessXSTextFile::ProcessXSTextFile(const QString &filename, int formatindex) : m_filename(filename)
{
    m_formatName = knownFormatName(formatindex);
    if (const ImportFormatRecord *record = findImportFormatRecord(m_formatName)) {
        m_record = *record;
        m_hasRecord = true;
    }
}

ProcessXSTextFile::ProcessXSTextFile(const QString &filename, const ImportFormatRecord &record)
    : m_filename(filename), m_record(record), m_hasRecord(true)
{
    // The name is used in error messages, not for choosing how to read, so a record without this
    // key leaves it empty.
    if (record.has(QStringLiteral("ImportName")))
        m_formatName = record.text(QStringLiteral("ImportName"));
}

std::optional<QVector<SectionLine>> ProcessXSTextFile::mainProcess()
{
    if (!m_hasRecord)
        return std::nullopt;
    // The file is read and decoded a piece at a time as its lines are read.
    // A file that cannot be read whole fails as such, whatever its lines
    // hold: after an error of the lines the rest is still read, so that a
    // read error comes first, as it would with the whole file read before.
    ImportFileReader file(m_filename);
    ImportLineSource lines(&file);
    bool known = false;
    try {
        known = readPoints(lines);
    } catch (...) {
        file.skipRest();
        throw;
    }
    // An unknown pattern family also reads the file to its end, so an unreadable file is still
    // reported as a read error and not as an empty result.
    if (!known) {
        file.skipRest();
        return std::nullopt;
    }
    return takeSections();
}

std::optional<QVector<SectionLine>> ProcessXSTextFile::processText(const QString &text)
{
    if (!m_hasRecord)
        return std::nullopt;
    ImportLineSource lines{QStringView(text)};
    if (!readPoints(lines))
        return std::nullopt;
    return takeSections();
}

bool ProcessXSTextFile::readPoints(ImportLineSource &lines)
{
    // The side sign and the open run outlive single lines, so they are put back here; otherwise a
    // second reading with the same object would start on the side, and in the section, where the
    // last one stopped.
    m_sideSign = 1.0;
    m_run.clear();
    m_sections.clear();
    resetWorkPoint();

    const QString family = m_record.text(QStringLiteral("PatternName"));
    const int header = std::max(0, m_record.integer(QStringLiteral("Header")));
    if (family == QLatin1String(PatternOneLineOnePoint))
        readOneLineOnePoint(lines, header);
    else if (family == QLatin1String(PatternOneLineManyPoints))
        readOneLineManyPoints(lines, header);
    else if (family == QLatin1String(PatternGroup))
        readGroups(lines, header);
    else
        return false;
    return true;
}

std::optional<QVector<SectionLine>> ProcessXSTextFile::takeSections()
{
    // A section is normally closed by the arrival of a different station, so the last run has to
    // be closed here or it would be lost.
    closeSection();
    m_run = SectionPoints();
    if (m_sections.isEmpty())
        return std::nullopt;
    QVector<SectionLine> result;
    result.swap(m_sections);
    return result;
}

void ProcessXSTextFile::resetWorkPoint()
{
    m_point = {MarkerOffset, MarkerElevation, MarkerStation};
}

void ProcessXSTextFile::checkHasFields(const XSCompiledPattern &pattern) const
{
    if (pattern.fields.isEmpty())
        throw WrongFormatXSError(wrongFormatMessage(m_filename, m_formatName));
}

void ProcessXSTextFile::convertField(const XSFieldDescriptor &field, QStringView text, int lineNo)
{
    convertXSField(field, text, lineNo, &m_point, &m_sideSign);
}

// Adds the work point to the open run, closing that run first when the station differs. Stations
// are compared exactly and just with the run before, so stations 10, 10, 20, 10 give three
// sections, two of them at 10.
void ProcessXSTextFile::appendPoint(double sign, int lineNo)
{
    // One section per run of points with the same station.
    if (!m_run.isEmpty() && !(m_point.station == m_runStation))
        closeSection();
    if (m_run.isEmpty())
        m_runStation = m_point.station;
    // The sign applies to the offset alone: with -1 an offset of 5.0 is stored as -5.0.
    const SectionPoint point{m_point.offset * sign, m_point.elevation, m_point.station};
    // What one file may hold, checked as it is read; the messages are made
    // only for what is refused.
    auto refuse = [lineNo](const QString &why) {
        throw XSConversionError(QStringLiteral("line %1: %2").arg(lineNo + 1).arg(why));
    };
    // The number of closed sections is the 0-based index of the open one, and m_run.size() is the
    // index of the point being checked, because the checks run before the append.
    const int section = m_sections.size();
    if (m_run.isEmpty() && section >= MaxSectionsPerFile)
        refuse(tooManySectionsText());
    if (m_run.size() >= MaxPointsPerSection)
        refuse(tooManyPointsText(section, shortestReal(m_runStation)));
    if (++m_totalPoints > MaxPointsPerFile)
        refuse(tooManyFilePointsText());
    // Written as a negated "within the limit" so that NaN is refused too; a plain "greater than"
    // test would let it through.
    if (!(std::fabs(point.offset) <= MaxSurveyValue))
        refuse(surveyValueProblem(section, shortestReal(m_runStation), m_run.size(), "offset", point.offset));
    if (!(std::fabs(point.elevation) <= MaxSurveyValue))
        refuse(surveyValueProblem(section, shortestReal(m_runStation), m_run.size(), "elevation", point.elevation));
    m_run.append(point);
}

void ProcessXSTextFile::closeSection()
{
    // An empty run makes no section, so this may be called whether or not points are pending.
    if (m_run.isEmpty())
        return;
    // A copy of its own size; the run keeps its room for the next section.
    const SectionPoints points(m_run.cbegin(), m_run.cend());
    SectionLine line(shortestReal(m_runStation));
    line.addPoints(points);
    m_sections.append(line);
    m_run.resize(0);
}

void ProcessXSTextFile::readOneLineOnePoint(ImportLineSource &walker, int header)
{
    const XSCompiledPattern pattern = compileXSPattern(m_record.text(QStringLiteral("Pattern")));
    checkHasFields(pattern);
    // The example line in the record sets how many tokens a data line must have; other lines are
    // skipped, not reported as errors.
    const int exampleTokens = countTokens(m_record.text(QStringLiteral("Example")));
    OneLineOnePointReader reader(pattern, exampleTokens);

    QStringView line;
    while (walker.next(&line)) {
        const int li = walker.lineNumber();
        if (li < header)
            continue;
        if (reader.read(line, li, &m_point, &m_sideSign))
            appendPoint(m_sideSign, li);
    }
}

// Reads lines that hold one station followed by several offset/elevation pairs. The pattern is
// written out to its longest form first, and each line then uses as much of it as it has values
// for.
void ProcessXSTextFile::readOneLineManyPoints(ImportLineSource &walker, int header)
{
    const int minimumTokens = m_record.integer(QStringLiteral("MinimumPatterns"));
    const int maxPoints = m_record.integer(QStringLiteral("MaxPointsPerLine"));
    QString patternText = m_record.text(QStringLiteral("Pattern"));
    const QString repeated = m_record.text(QStringLiteral("RepeatedPattern"));
    // The first point is already in the pattern, so a maximum of 3 adds two repeats; the cap of
    // 100000 bounds the text built from a very large record value.
    for (int i = 1; i < std::min(maxPoints, 100000); ++i)
        patternText += QLatin1Char(',') + repeated;
    const XSCompiledPattern pattern = compileXSPattern(patternText);
    checkHasFields(pattern);
    const QVector<XSFieldDescriptor> &fields = pattern.fields;
    // The first separator decides for the whole line whether it is cut by width or split into
    // tokens.
    const bool fixed = !pattern.separators.isEmpty() && pattern.separators.first() == XSSeparator::NoSpace;

    QStringView line;
    while (walker.next(&line)) {
        const int li = walker.lineNumber();
        if (li < header)
            continue;
        const int tokenCount = countTokens(line);
        if (tokenCount == 0 || tokenCount < minimumTokens)
            continue;
        // Reset once per line and not per point, because the station read with the first point
        // must stay for the rest of the line.
        resetWorkPoint();
        int count = 0;
        bool firstDone = false;
        auto countValue = [&](XSFieldKind kind) {
            if (!isValueKind(kind))
                return;
            ++count;
            // The first point needs three values, station included, and later ones two. With "100
            // -5 1.2 0 1.5" the count reaches 3 at 1.2 and gives (-5, 1.2), then reaches 2 at 1.5
            // and gives (0, 1.5), both at station 100. A value left without its partner gives no
            // point.
            if (count == (firstDone ? 2 : 3)) {
                appendPoint(m_sideSign, li);
                count = 0;
                firstDone = true;
            }
        };
        if (fixed) {
            qsizetype pos = 0;
            for (const XSFieldDescriptor &field : fields) {
                if (pos >= line.size())
                    break;
                const QStringView piece = line.mid(pos, field.width);
                // A blank column ends the line, so values after a gap are not read; skipping the
                // gap instead would pair offsets with the wrong elevations.
                if (isBlank(piece))
                    break;
                convertField(field, piece, li);
                countValue(field.kind);
                pos += field.width;
            }
        } else {
            splitTokens(line, &m_tokens, int(fields.size()));
            const int n = std::min(int(m_tokens.size()), int(fields.size()));
            for (int k = 0; k < n; ++k) {
                convertField(fields[k], m_tokens[k], li);
                countValue(fields[k].kind);
            }
        }
    }
}

// Reads files in which a main line carries the station and sub lines carry further points for it.
// Each line is classified by its token count, literal marks and number of decimals; a line that
// fits neither pattern is skipped.
void ProcessXSTextFile::readGroups(ImportLineSource &walker, int header)
{
    const XSCompiledPattern mainPattern = compileXSPattern(m_record.text(QStringLiteral("MainPattern")));
    const XSCompiledPattern subPattern = compileXSPattern(m_record.text(QStringLiteral("SubPattern")));
    checkHasFields(mainPattern);
    checkHasFields(subPattern);
    const QVector<XSFieldDescriptor> &mainFields = mainPattern.fields;
    const QVector<XSFieldDescriptor> &subFields = subPattern.fields;

    const int maxMainTokens = m_record.integer(QStringLiteral("MaxTokensOfMainPattern"));
    const int maxSubTokens = m_record.integer(QStringLiteral("MaxTokensOfSubPattern"));
    // This switch relaxes the decimal test for sub lines; mainTest checks decimals regardless of
    // it.
    const bool anyDecimals = m_record.text(QStringLiteral("DontFixDecimal")) == QLatin1String("True");
    const int staDecimals = m_record.integer(QStringLiteral("NumStaDecimal"));
    const int offsetDecimals = m_record.integer(QStringLiteral("NumOffsetDecimal"));
    const int elevDecimals = m_record.integer(QStringLiteral("NumElevDecimal"));
    auto hasKind = [](const QVector<XSFieldDescriptor> &fields, XSFieldKind kind) {
        return std::any_of(fields.begin(), fields.end(), [kind](const XSFieldDescriptor &f) { return f.kind == kind; });
    };
    // The literal is asked for just when the pattern has such a field, so a record without one
    // need not have the key.
    const QString ddText = hasKind(mainFields, XSFieldKind::Dd) ? m_record.text(QStringLiteral("DD")) : QString();
    const QString dtText = hasKind(subFields, XSFieldKind::Dt) ? m_record.text(QStringLiteral("DT")) : QString();

    // A sub line of several offset/elevation pairs may stop after any whole
    // pair (the last line of a group is usually shorter).
    const int subPairs = int(std::count_if(subFields.begin(), subFields.end(),
                                           [](const XSFieldDescriptor &f) { return isElevationKind(f.kind); }));
    // With sub fields OS,EL,OS,EL,OS,EL a line of 4 tokens ends on an elevation and is accepted,
    // while one of 3 ends on an offset and is not. Patterns with fewer than two elevations must be
    // filled completely.
    auto subLineEndsOnPair = [&](int n) {
        if (subPairs < 2 || n < 1 || n > subFields.size() || !isElevationKind(subFields[n - 1].kind))
            return false;
        for (int i = 0; i < n - 1; ++i)
            if (isOffsetKind(subFields[i].kind))
                return true;
        return false;
    };

    auto mainTest = [&](const QVector<QStringView> &tokens, int n) {
        if (n < 1 || n > maxMainTokens)
            return false;
        double value = 0.0;
        for (int i = 0; i < n && i < mainFields.size() && i < tokens.size(); ++i) {
            const XSFieldKind kind = mainFields[i].kind;
            const QStringView token = tokens[i];
            if (kind == XSFieldKind::Dd) {
                if (token != ddText)
                    return false;
            } else if (kind == XSFieldKind::Sta || kind == XSFieldKind::StaX10 || kind == XSFieldKind::StaX100) {
                // The station is tested strictly because it tells main lines from sub lines: with
                // three decimals set, "100.000" passes while "100.00" or a word does not.
                if (!parseImportNumber(token, &value) || xsTokenDecimals(token) != staDecimals)
                    return false;
            } else if (isOffsetKind(kind)) {
                // An offset that does not parse is let through on purpose of the test: if the rest
                // of the line fits, assemble then raises a conversion error with the line number
                // instead of the line vanishing. Elevations below work the same way.
                if (parseImportNumber(token, &value) && xsTokenDecimals(token) != offsetDecimals)
                    return false;
            } else if (isElevationKind(kind)) {
                if (parseImportNumber(token, &value) && xsTokenDecimals(token) != elevDecimals)
                    return false;
            } else if (kind == XSFieldKind::Nump) {
                // A point count must be plain digits and not all zeros, so "0" or "-3" rules the
                // line out as a main line.
                if (!allAsciiDigits(token)
                    || std::all_of(token.begin(), token.end(), [](QChar c) { return c == u'0'; }))
                    return false;
            }
        }
        return true;
    };

    auto subTest = [&](const QVector<QStringView> &tokens, int n) {
        if (n < 1 || n > maxSubTokens)
            return false;
        // Unlike a main line, a sub line shorter than its pattern is refused unless it stops after
        // a whole pair.
        if (n < subFields.size() && !subLineEndsOnPair(n))
            return false;
        double value = 0.0;
        for (int i = 0; i < subFields.size() && i < n && i < tokens.size(); ++i) {
            const XSFieldKind kind = subFields[i].kind;
            const QStringView token = tokens[i];
            if (kind == XSFieldKind::Dt) {
                if (token != dtText)
                    return false;
            } else if (isOffsetKind(kind)) {
                if (!anyDecimals && parseImportNumber(token, &value) && xsTokenDecimals(token) != offsetDecimals)
                    return false;
            } else if (isElevationKind(kind)) {
                if (!anyDecimals && parseImportNumber(token, &value) && xsTokenDecimals(token) != elevDecimals)
                    return false;
            }
        }
        return true;
    };

    // Room for the longer of the two patterns lets one split serve both tests and assemble.
    const int storedTokens = int(std::max(mainFields.size(), subFields.size()));

    // Each offset/elevation pair of a line gives one point at the current
    // station; a main line's station carries to the sub lines after it.
    double stationRegister = 0.0;
    auto assemble = [&](const QVector<XSFieldDescriptor> &fields, const QVector<QStringView> &tokens, int lineNo) {
        // Starts from the last station read, which is 0.0 for sub lines that come before the first
        // main line.
        m_point.station = stationRegister;
        bool haveOffset = false, haveElevation = false;
        const int n = std::min(int(tokens.size()), int(fields.size()));
        for (int k = 0; k < n; ++k) {
            const XSFieldKind kind = fields[k].kind;
            if (!isValueKind(kind))
                continue;
            convertField(fields[k], tokens[k], lineNo);
            if (isStationKind(kind))
                stationRegister = m_point.station;
            else if (isOffsetKind(kind))
                haveOffset = true;
            else
                haveElevation = true;
            // Offset and elevation may come in either order. The flags are local to the line, so
            // an offset without an elevation is dropped at its end and cannot pair with a value of
            // the next line.
            if (haveOffset && haveElevation) {
                appendPoint(1.0, lineNo);
                haveOffset = haveElevation = false;
            }
        }
    };

    QStringView line;
    while (walker.next(&line)) {
        const int li = walker.lineNumber();
        if (li < header)
            continue;
        const int n = splitTokens(line, &m_tokens, storedTokens);
        // The main pattern is tried first, so a line that fits both starts from its own station
        // and is not taken as a continuation. The order of the two tests therefore matters.
        if (mainTest(m_tokens, n))
            assemble(mainFields, m_tokens, li);
        else if (subTest(m_tokens, n))
            assemble(subFields, m_tokens, li);
    }
}

} // namespace vg
