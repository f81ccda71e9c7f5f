// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filereadwriteini.h"

#include "files/atomicwrite.h"
#include "files/messagetext.h"
#include "model/numberformat.h"

#include <QFile>
#include <QRegularExpression>

// The packaged header keeps its template bodies behind this switch.
#ifndef SI_IMPLEMENTATION
#define SI_IMPLEMENTATION
#endif
// The file is read and written as bytes (CSimpleIniCaseA, UTF-8 kept as it
// is); no wide-character converter is needed.
#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#include <SimpleIni.h>

#include <cmath>
#include <functional>

namespace vg {

namespace {

// Reads an INI file into an ordered list of sections in memory, moves known keys between that list
// and typed records by way of three key tables, and writes the whole list back as UTF-8 text.
// Loading fills the list, reading turns its text into record fields, and writing stores formatted
// fields into the same list before turning it into text. Sections and keys that no table names
// stay in the list and so pass through a write. A write loads the file first if that has not
// happened yet, and refuses when the load found a file it could not read.
const char kPaperSection[] = "PaperSize";
const char kInfoSection[] = "ProjectInformation";
const char kOptionsSection[] = "SectionOptions";

// The kind also settles which alternative of FieldValue is in use: Integer, Flag and Choice hold
// an int, Real a double and Text a QString. A table entry whose kind does not match its record
// field makes std::get throw in formatValue.
enum class IniKind { Integer, Real, Flag, Text, Choice };

struct IniKey
{
    const char *key;   // canonical spelling; written in lower case
    // May differ from the key: UseLocaleLanguage fills LocaleLang, and NumSections fills
    // NumSection.
    const char *field; // record field
    IniKind kind;
};

const IniKey kPaperKeys[] = {
    {"Size", "Size", IniKind::Integer},
    {"Width", "Width", IniKind::Real},
    {"Height", "Height", IniKind::Real},
};

const IniKey kInfoKeys[] = {
    {"ProjectName", "ProjectName", IniKind::Text},
    {"ClientName", "ClientName", IniKind::Text},
    {"ContractorName", "ContractorName", IniKind::Text},
    {"DrawingTitle", "DrawingTitle", IniKind::Text},
    {"DrawnName", "DrawnName", IniKind::Text},
    {"ApprovedName", "ApprovedName", IniKind::Text},
    {"ClientApprovedName", "ClientApprovedName", IniKind::Text},
    {"CheckedName", "CheckedName", IniKind::Text},
    {"SurveyorName", "SurveyorName", IniKind::Text},
    {"SurveyedDate", "SurveyedDate", IniKind::Text},
    {"DrawingNo", "DrawingNo", IniKind::Text},
    {"SheetNo", "SheetNo", IniKind::Text},
    {"DrawingDate", "DrawingDate", IniKind::Text},
    {"Revision", "Revision", IniKind::Text},
    {"UseLocaleLanguage", "LocaleLang", IniKind::Flag},
};
// These two keys stay out of kInfoKeys because each holds a comma-separated list, paired with the
// other by position, and not a single record field.
const char kMapEngKey[] = "MapEngTexts";
const char kMapLocaleKey[] = "MapLocaleTexts";

// UsePostPrefix and UseOffsetElevFormat are the choices 0, 1 and 2 and are
// stored as integers; older files spelled them "Yes"/"No", both meaning 0.
const IniKey kOptionKeys[] = {
    {"VertScale", "VertScale", IniKind::Real},
    {"HozScale", "HozScale", IniKind::Real},
    {"NumLeftGrid", "NumLeftGrid", IniKind::Integer},
    {"NumRightGrid", "NumRightGrid", IniKind::Integer},
    {"HozGridSpace", "HozGridSpace", IniKind::Real},
    {"VertGridSpace", "VertGridSpace", IniKind::Real},
    {"NumHozGrid", "NumHozGrid", IniKind::Integer},
    {"GridLineType", "GridLineType", IniKind::Integer},
    {"CalcInt", "CalcInt", IniKind::Flag},
    {"CalcArea", "CalcArea", IniKind::Flag},
    {"TrimTypical", "TrimTypical", IniKind::Flag},
    {"NumDecimalElev", "NumDecimalElev", IniKind::Integer},
    {"NumDecimalDist", "NumDecimalDist", IniKind::Integer},
    {"UseIntervalText", "UseIntervalText", IniKind::Flag},
    {"IntervalDist", "IntervalDist", IniKind::Real},
    {"PrefixText", "PrefixText", IniKind::Text},
    {"PostfixText", "PostfixText", IniKind::Text},
    {"UsePostPrefix", "UsePostPrefix", IniKind::Choice},
    {"UseOffsetElevFormat", "UseOffsetElevFormat", IniKind::Choice},
    {"UseNoVoidArea", "UseNoVoidArea", IniKind::Flag},
    {"CalcPlotAreaCut", "CalcPlotAreaCut", IniKind::Flag},
    {"CalcPlotAreaFill", "CalcPlotAreaFill", IniKind::Flag},
    {"NumSections", "NumSection", IniKind::Integer},
    {"NumVertClLeft", "NumVertCLLeft", IniKind::Integer},
    {"NumVertClRight", "NumVertCLRight", IniKind::Integer},
    {"NumHozTopBottom", "NumHozTopBottom", IniKind::Integer},
    {"LeftSideText", "LeftSideText", IniKind::Text},
    {"RightSideText", "RightSideText", IniKind::Text},
    {"StationText", "StationText", IniKind::Text},
    {"SelectedTBlock", "SelectedTBlock", IniKind::Integer},
    {"NumSectionRows", "NumSectionRows", IniKind::Integer},
    {"NumSectionColumns", "NumSectionColumns", IniKind::Integer},
    {"SurveyType", "SurveyType", IniKind::Integer},
    {"PlotTBlock", "PlotTBlock", IniKind::Flag},
    {"SwapLeftAndRight", "SwapLeftAndRight", IniKind::Flag},
};

// The document holds its keys in lower case and compares them exactly, so a table key must pass
// through here before it is looked up or stored: "VertScale" becomes "vertscale".
QString lowerKey(const char *key)
{
    return QString::fromLatin1(key).toLower();
}

/// Parses one value; nothing when it does not fit its kind.
std::optional<FieldValue> parseValue(IniKind kind, const QString &text)
{
    switch (kind) {
    case IniKind::Text:
        return FieldValue(text);
    case IniKind::Flag:
        // Only the exact text "Yes" sets a flag. "yes", "1" and an empty value all give FlagNo, so
        // a flag never makes its section unusable.
        return FieldValue(text == QLatin1String("Yes") ? FlagYes : FlagNo);
    case IniKind::Choice:
        if (text == QLatin1String("Yes") || text == QLatin1String("No"))
            return FieldValue(0);
        // Any other text is read as a number, so "2" gives 2 and "maybe" is refused.
        [[fallthrough]];
    case IniKind::Integer: {
        bool ok = false;
        // The base is fixed at ten, so "010" reads as 10. An empty text, "3.5" or a number too
        // large for an int leaves ok false.
        const int v = text.trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        return FieldValue(v);
    }
    case IniKind::Real: {
        double v = 0.0;
        // Infinity and NaN are refused even where parseReal accepts the text, so no such number
        // gets from the file into a record.
        if (!parseReal(text, &v) || !std::isfinite(v))
            return std::nullopt;
        return FieldValue(v);
    }
    }
    return std::nullopt;
}

QString formatValue(IniKind kind, const FieldValue &v)
{
    switch (kind) {
    case IniKind::Text:
        return std::get<QString>(v);
    case IniKind::Flag:
        // An int other than FlagYes is written as "No" and therefore reads back as FlagNo.
        return std::get<int>(v) == FlagYes ? QStringLiteral("Yes") : QStringLiteral("No");
    case IniKind::Integer:
    case IniKind::Choice:
        // A choice that was read from the older "Yes" or "No" is held as 0, so it is written back
        // as 0.
        return QString::number(std::get<int>(v));
    case IniKind::Real:
        return shortestReal(std::get<double>(v));
    }
    return QString();
}

bool isIniSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

/// Values the one-line form would not keep: line breaks, surrounding blanks,
/// or a start that reads as a multi-line tag.
bool needsMultiLine(const QString &v)
{
    // An empty value fits on one line, and front() and back() below need at least one character.
    if (v.isEmpty())
        return false;
    return v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')) || isIniSpace(v.front()) ||
           isIniSpace(v.back()) || v.startsWith(QLatin1String("<<<"));
}

/// Whether a line of a multi-line value would end it early: the reader ends
/// the value at the first line that equals the tag, ignoring any blanks after
/// it, whichever line break came before.
bool endsMultiLineEarly(const QString &value, const QString &tag)
{
    // With the tag END_OF_TEXT, the value "a\nEND_OF_TEXT \nb" has a second line that equals the
    // tag once its trailing blank is dropped, so the result is true.
    for (QString line : value.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        while (!line.isEmpty() && isIniSpace(line.back()))
            line.chop(1);
        if (line == tag)
            return true;
    }
    return false;
}

} // namespace

readWriteIniFile::readWriteIniFile(const QString &filename) : m_filename(filename) {}

bool readWriteIniFile::load(QString *error)
{
    m_sections.clear();
    // Set before anything can fail: a missing file counts as loaded with an empty document, and a
    // later write does not load again.
    m_loaded = true;
    m_unreadable = false;
    QFile file(m_filename);
    // Neither an error text nor m_unreadable is set here, which is what lets a write create the
    // file.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(m_filename, file.errorString());
        m_unreadable = true;
        return false;
    }
    // The parser stops at a NUL byte and would lose everything after it.
    const QByteArray bytes = file.readAll().replace('\0', QByteArray());

    CSimpleIniCaseA ini;
    ini.SetUnicode(true);
    // Needed to read back the "<<<" values that toText writes.
    ini.SetMultiLine(true);
    if (ini.LoadData(bytes.constData(), size_t(bytes.size())) < 0) {
        *error = QStringLiteral("cannot parse %1").arg(m_filename);
        m_unreadable = true;
        return false;
    }
    CSimpleIniCaseA::TNamesDepend sections;
    ini.GetAllSections(sections);
    // Sorting by load order, here and for the keys below, keeps the file's own order when the
    // document is written back.
    sections.sort(CSimpleIniCaseA::Entry::LoadOrder());
    for (const auto &s : sections) {
        IniSection sec;
        sec.name = QString::fromUtf8(s.pItem);
        CSimpleIniCaseA::TNamesDepend keys;
        ini.GetAllKeys(s.pItem, keys);
        keys.sort(CSimpleIniCaseA::Entry::LoadOrder());
        // The parser tells keys apart by case, so spellings that differ only in case meet here,
        // and the later one wins: "Size = 1" followed by "SIZE = 2" leaves "size" with 2, in the
        // place of the first.
        for (const auto &k : keys)
            setValue(sec, QString::fromUtf8(k.pItem).toLower(),
                     QString::fromUtf8(ini.GetValue(s.pItem, k.pItem, "")));
        m_sections.append(sec);
    }
    return true;
}

// Looks a section up without adding it, so reading leaves the document as it was. The pointer
// holds only until m_sections changes.
const readWriteIniFile::IniSection *readWriteIniFile::findSection(const QString &name) const
{
    for (const IniSection &s : m_sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Finds the section or appends an empty one. The reference points into m_sections, so a later call
// that appends can leave it dangling.
readWriteIniFile::IniSection &readWriteIniFile::section(const QString &name)
{
    for (IniSection &s : m_sections)
        if (s.name == name)
            return s;
    m_sections.append(IniSection{name, {}});
    return m_sections.last();
}

// Replaces a value in place, so a known key keeps its position, and a new key goes to the end. The
// comparison is exact: key must already be in lower case.
void readWriteIniFile::setValue(IniSection &section, const QString &key, const QString &value)
{
    for (auto &kv : section.keys) {
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    }
    section.keys.append({key, value});
}

// Null means that the key is missing, as distinct from present with an empty value;
// readConfiguration relies on the difference for the label lists.
const QString *readWriteIniFile::value(const IniSection &section, const QString &key)
{
    for (const auto &kv : section.keys)
        if (kv.first == key)
            return &kv.second;
    return nullptr;
}

namespace {

/// Fills rec from a section; a key that is missing keeps the record's value.
/// Returns the first key whose value does not fit, or an empty text.
template <class Rec, size_t N>
QString fillRecord(Rec &rec, const IniKey (&keys)[N], const QVector<QPair<QString, QString>> &values)
{
    // The table drives the search, so keys it does not name are passed over.
    for (const IniKey &k : keys) {
        const QString key = lowerKey(k.key);
        for (const auto &kv : values) {
            if (kv.first != key)
                continue;
            const auto v = parseValue(k.kind, kv.second);
            // Earlier keys have already changed rec at this point, so the caller must drop the
            // record when the returned text is not empty.
            if (!v)
                return QStringLiteral("%1 = %2").arg(key, quotedValue(kv.second));
            setFieldValue(rec, fieldIndex<Rec>(QLatin1String(k.field)), *v);
            // setValue keeps keys unique within a section, so there is no second match to look
            // for.
            break;
        }
    }
    return QString();
}

} // namespace

// Loads the file again on every call, then fills the parts independently: a bad value in one
// section leaves that part absent while the others are still read.
IniConfiguration readWriteIniFile::readConfiguration()
{
    IniConfiguration c;
    if (!load(&c.error)) {
        c.unreadable = m_unreadable;
        return c;
    }

    // Only the first problem is kept. A width of "abc" in the paper section is reported as
    // [PaperSize] width = "abc" is not a valid value, after the file name.
    auto badValue = [&c, this](const char *section, const QString &what) {
        if (c.error.isEmpty())
            c.error = QStringLiteral("%1: [%2] %3 is not a valid value").arg(m_filename, QLatin1String(section), what);
    };

    if (const IniSection *s = findSection(QLatin1String(kPaperSection))) {
        // A key that is missing leaves the default of this fresh record, so even an empty section
        // gives a present part.
        PaperSizeRec paper;
        const QString bad = fillRecord(paper, kPaperKeys, s->keys);
        if (bad.isEmpty())
            c.papersize = paper;
        else
            badValue(kPaperSection, bad);
    }
    if (const IniSection *s = findSection(QLatin1String(kInfoSection))) {
        VantrelographInformationRec info;
        const QString bad = fillRecord(info, kInfoKeys, s->keys);
        if (bad.isEmpty())
            c.projinfo = info;
        else
            badValue(kInfoSection, bad);
        // The labels are read even when the record above was refused, but they need both keys; an
        // empty value counts as present.
        const QString *english = value(*s, lowerKey(kMapEngKey));
        const QString *locale = value(*s, lowerKey(kMapLocaleKey));
        if (english && locale) {
            const QStringList e = english->split(QLatin1Char(','));
            const QStringList l = locale->split(QLatin1Char(','));
            MapTexts pairs;
            // Pairs go by position and stop at the shorter list: "A,B,C" with "x,y" gives (A,x)
            // and (B,y). An empty text splits into one empty item, so two empty values give one
            // pair of empty texts.
            for (int i = 0; i < e.size() && i < l.size(); ++i)
                pairs.append({e[i], l[i]});
            c.maptexts = pairs;
        }
    }
    if (const IniSection *s = findSection(QLatin1String(kOptionsSection))) {
        VantrelographSectionOptionsRec opts;
        const QString bad = fillRecord(opts, kOptionKeys, s->keys);
        // Applied after fillRecord, so it covers the number from the file as well as the default
        // that stands when the key is missing.
        opts.SelectedTBlock = storedTitleBlockChoice(opts.SelectedTBlock);
        if (bad.isEmpty())
            c.sectopts = opts;
        else
            badValue(kOptionsSection, bad);
    }
    return c;
}

namespace {

// The counterpart of fillRecord: it walks the same table and hands each lower-case key with its
// formatted value to set. The callback keeps this free function apart from IniSection, which is
// private to the class.
template <class Rec, size_t N>
void storeRecord(const Rec &rec, const IniKey (&keys)[N],
                 const std::function<void(const QString &, const QString &)> &set)
{
    for (const IniKey &k : keys)
        set(lowerKey(k.key), formatValue(k.kind, fieldValue(rec, fieldIndex<Rec>(QLatin1String(k.field)))));
}

} // namespace

bool readWriteIniFile::writeConfiguration(const PaperSizeRec &papersize, const VantrelographInformationRec &projinfo,
                                          const std::optional<MapTexts> &maptexts,
                                          const VantrelographSectionOptionsRec &sectopts, QString *error)
{
    // A document never read would lose what the file holds beyond our keys.
    if (!m_loaded) {
        // The text can be dropped because load also records the failure in m_unreadable, which is
        // tested next. A missing file is no failure and leaves an empty document to fill.
        QString ignored;
        load(&ignored);
    }
    // A file that exists but could not be read is the user's: replacing it
    // would lose whatever it holds.
    if (m_unreadable) {
        if (error)
            *error = QStringLiteral("%1 exists but cannot be read; it is left as it is").arg(m_filename);
        return false;
    }

    // Each pointer taken from section() is used up before the next call, because appending a
    // section may move the ones already there.
    IniSection *paper = &section(QLatin1String(kPaperSection));
    storeRecord(papersize, kPaperKeys, [paper](const QString &k, const QString &v) { setValue(*paper, k, v); });

    IniSection *info = &section(QLatin1String(kInfoSection));
    storeRecord(projinfo, kInfoKeys, [info](const QString &k, const QString &v) { setValue(*info, k, v); });
    // Without maptexts both lists stay empty and join to an empty text, which replaces any labels
    // the document held.
    QStringList english;
    QStringList locale;
    if (maptexts) {
        for (const MapTextPair &p : *maptexts) {
            english << p.english;
            locale << p.locale;
        }
    }
    setValue(*info, lowerKey(kMapEngKey), english.join(QLatin1Char(',')));
    setValue(*info, lowerKey(kMapLocaleKey), locale.join(QLatin1Char(',')));

    IniSection *opts = &section(QLatin1String(kOptionsSection));
    storeRecord(sectopts, kOptionKeys, [opts](const QString &k, const QString &v) { setValue(*opts, k, v); });

    // The document keeps the new values even when this write fails.
    return writeFileAtomically(m_filename, toText(), error);
}

QByteArray readWriteIniFile::toText() const
{
    QString out;
    auto writeKeys = [&out](const IniSection &s) {
        for (const auto &kv : s.keys) {
            // A NUL character would end the file for the reader.
            const QString value = QString(kv.second).remove(QChar(0));
            if (!needsMultiLine(value)) {
                out += kv.first + QStringLiteral(" = ") + value + QLatin1Char('\n');
                continue;
            }
            // The multi-line form keeps line breaks and surrounding blanks.
            QString tag = QStringLiteral("END_OF_TEXT");
            // Tries END_OF_TEXT, then END_OF_TEXT_1, END_OF_TEXT_2 and so on. The search ends
            // because a value has a limited number of lines that can equal a tag.
            for (int n = 1; endsMultiLineEarly(value, tag); ++n)
                tag = QStringLiteral("END_OF_TEXT_%1").arg(n);
            out += kv.first + QStringLiteral(" = <<<") + tag + QLatin1Char('\n') + value + QLatin1Char('\n') +
                   tag + QLatin1Char('\n');
        }
    };
    // Keys found before any section header stay at the top.
    for (const IniSection &s : m_sections)
        if (s.name.isEmpty())
            writeKeys(s);
    for (const IniSection &s : m_sections) {
        // Already written above. Placed after a header, these keys would be read back as part of
        // that header's section.
        if (s.name.isEmpty())
            continue;
        out += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        writeKeys(s);
        out += QLatin1Char('\n');
    }
    // The same encoding that load expects when it decodes names and values.
    return out.toUtf8();
}

} // namespace vg
