// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xmlsectionreader.h"

#include "files/messagetext.h"
#include "files/sectionbounds.h"
#include "files/xmlsectionformat.h"
#include "files/xmlsourcelines.h"
#include "geometry/papersizes.h"
#include "model/numberformat.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace vg {

namespace {

using namespace xmlformat;

// ---------------------------------------------------------------------------
// Places and failures

/// Where an element stands: the line its start tag ends on, as the parser
/// counts lines (without the 16-bit cap of the lines libxml2 keeps in nodes).
struct Place
{
    long line = 0;
};

/// A reason the file cannot be read, with the element it was found at.
struct Failure
{
    bool set = false;
    Place place;
    QString what;
};

Failure failureAt(const Place &place, const QString &what)
{
    return Failure{true, place, what};
}

QString notANumber(const QString &what, const QString &text)
{
    return QStringLiteral("%1 holds %2, which is not a number").arg(what, quotedValue(text));
}

QString noAttribute(const QString &element, const char *name)
{
    return QStringLiteral("element %1 has no attribute %2").arg(element, QLatin1String(name));
}

QString noChild(const QString &element, const char *name)
{
    return QStringLiteral("element %1 has no %2").arg(element, QLatin1String(name));
}

/// A value read as a real; false with the failure when it is not one.
bool toReal(const Place &place, const QString &text, const QString &what, double *v, Failure *failure)
{
    if (parseReal(text, v) && std::isfinite(*v))
        return true;
    *failure = failureAt(place, notANumber(what, text));
    return false;
}

bool toInteger(const Place &place, const QString &text, const QString &what, int *v, Failure *failure)
{
    bool ok = false;
    *v = text.trimmed().toInt(&ok, 10);
    if (ok)
        return true;
    *failure = failureAt(place, QStringLiteral("%1 holds %2, which is not an integer").arg(what, quotedValue(text)));
    return false;
}

bool toFlag(const Place &place, const QString &text, const QString &what, int *v, Failure *failure)
{
    if (text == QLatin1String("True")) {
        *v = FlagYes;
        return true;
    }
    if (text == QLatin1String("False")) {
        *v = FlagNo;
        return true;
    }
    *failure = failureAt(place, QStringLiteral("%1 holds %2, not True or False").arg(what, quotedValue(text)));
    return false;
}

// ---------------------------------------------------------------------------
// What the parse keeps

/// The first child element of a name: where it stands and the text directly
/// inside it (its text and CDATA sections).
struct Value
{
    bool present = false;
    Place place;
    QByteArray bytes;

    QString text() const { return QString::fromUtf8(bytes); }
};

/// One of the parts under the root (Header, ProjectInfo, SectionOptions,
/// PageSetup): where it stands and the first child of each name it is read for.
struct Part
{
    bool present = false;
    Place place;
    std::map<std::string, Value> values;

    const Value *value(const char *name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
};

/// The values of a Section, in the order the writer writes them.
enum SectionValue { XValue, YValue, TopValue, NumPointsValue, SectionValueCount };

constexpr const char *SectionValueNames[SectionValueCount] = {"XPositionOnPaper", "YPositionOnPaper", "TopGridElev",
                                                              "NumPoints"};

/// The section being read, until its end tag.
struct SectionRead
{
    Place place;
    QString name;
    Value values[SectionValueCount];
    bool hasPoints = false;
    SectionPoints points;
    Failure pointFailure; // the first point that cannot be read, in point order
    int pointCount = 0;   // the Point elements met, read or not
};

/// The role of an open element.
enum class Role : unsigned char {
    Other,
    Root,
    Part,     // a part under the root that is read
    Value,    // an element whose text is read
    Sections, // the first Sections
    Section,  // a Section of it
    MapTexts, // the first MapTexts of the ProjectInfo read
    Points,   // the first Points of the section being read
};

const std::set<std::string> &wantedChildren(const std::string &part)
{
    static const std::map<std::string, std::set<std::string>> wanted = [] {
        std::map<std::string, std::set<std::string>> w;
        w["Header"] = {"AppName", "Developer", "Version", "SectionType"};
        std::set<std::string> info(std::begin(InfoTextElements), std::end(InfoTextElements));
        info.insert("UseLocaleLanguage");
        w["ProjectInfo"] = info;
        std::set<std::string> options;
        for (const OptionElement &e : OptionElements)
            options.insert(e.element);
        w["SectionOptions"] = options;
        w["PageSetup"] = {"Size", "Width", "Height"};
        return w;
    }();
    static const std::set<std::string> none;
    const auto it = wanted.find(part);
    return it == wanted.end() ? none : it->second;
}

/// The names the parse compares, as the parser's dictionary holds them: a
/// name the parser reads is the same pointer as its entry here.
struct Names
{
    const xmlChar *sections = nullptr, *section = nullptr, *numSections = nullptr, *points = nullptr,
                  *point = nullptr, *mapTexts = nullptr, *mapText = nullptr;
    const xmlChar *sectionValues[SectionValueCount] = {};
    const xmlChar *name = nullptr, *offset = nullptr, *elevation = nullptr, *label = nullptr, *locale = nullptr;

    bool intern(xmlDictPtr dict)
    {
        bool ok = true;
        auto in = [&](const char *s) {
            const xmlChar *p = xmlDictLookup(dict, BAD_CAST s, -1);
            ok = ok && p;
            return p;
        };
        sections = in("Sections");
        section = in("Section");
        numSections = in("NumSections");
        points = in("Points");
        point = in("Point");
        mapTexts = in("MapTexts");
        mapText = in("MapText");
        for (int i = 0; i < SectionValueCount; ++i)
            sectionValues[i] = in(SectionValueNames[i]);
        name = in("Name");
        offset = in("Offset");
        elevation = in("Elevation");
        label = in("Label");
        locale = in("Locale");
        return ok;
    }
};

/// An element read by the parser: its local name, and its prefix and
/// namespace. A prefix that no declaration binds is part of the name, as a
/// tree of the document names it ("q:Point" is not a Point).
struct ElementName
{
    const xmlChar *local;
    const xmlChar *prefix;
    const xmlChar *uri;

    bool is(const xmlChar *interned) const { return local == interned && (!prefix || uri); }
    std::string text() const
    {
        std::string s;
        if (prefix && !uri)
            s.append(reinterpret_cast<const char *>(prefix)).append(1, ':');
        return s.append(reinterpret_cast<const char *>(local));
    }
};

/// The attributes of a start tag as the parser hands them over: for each,
/// its local name, prefix, namespace, and the start and end of its value.
struct Attributes
{
    const xmlChar **at;
    int count;

    /// The attribute of that name without a prefix (a prefixed one is
    /// another attribute), or null.
    const xmlChar **find(const xmlChar *interned) const
    {
        for (int i = 0; i < count; ++i) {
            const xmlChar **a = at + 5 * i;
            if (a[0] == interned && !a[1])
                return a;
        }
        return nullptr;
    }
};

/// The text of a value the parser had to rewrite (references, blanks,
/// characters beyond ASCII): it comes in a buffer of its own, ended by a
/// NUL, in which the parser keeps an ampersand as the reference "&#38;" for
/// the tree builder to read again. That reading is done here, into out.
void decodeRewrittenValue(const char *begin, const char *end, std::string *out)
{
    out->clear();
    for (const char *p = begin; p != end;) {
        if (*p != '&') {
            *out += *p++;
            continue;
        }
        const char *semicolon = static_cast<const char *>(std::memchr(p, ';', size_t(end - p)));
        if (!semicolon) {
            out->append(p, end);
            break;
        }
        const std::string ref(p + 1, semicolon);
        if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const auto c = char32_t(std::strtoul(ref.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
            out->append(QString::fromUcs4(&c, 1).toStdString());
        } else if (ref == "amp") {
            *out += '&';
        } else if (ref == "lt") {
            *out += '<';
        } else if (ref == "gt") {
            *out += '>';
        } else if (ref == "quot") {
            *out += '"';
        } else if (ref == "apos") {
            *out += '\'';
        } // any other entity is a reference of the tree, not text
        p = semicolon + 1;
    }
}

/// The text of an attribute value, from its start and end as the parser
/// hands them over. A value as written points into the parser's input and
/// ends at its quote; a rewritten one ends at a NUL and is read again when it
/// holds a reference.
inline void attributeText(const xmlChar **a, const char **begin, const char **end, std::string *scratch)
{
    *begin = reinterpret_cast<const char *>(a[3]);
    *end = reinterpret_cast<const char *>(a[4]);
    if (*a[4] != 0 || !std::memchr(*begin, '&', size_t(*end - *begin)))
        return;
    decodeRewrittenValue(*begin, *end, scratch);
    *begin = scratch->data();
    *end = scratch->data() + scratch->size();
}

QString attributeString(const xmlChar **a)
{
    std::string scratch;
    const char *begin, *end;
    attributeText(a, &begin, &end, &scratch);
    return QString::fromUtf8(begin, int(end - begin));
}

/// Everything the parse of the file keeps, and the reading of it into records.
class SectionFileWalk
{
public:
    SectionFileWalk(const VantrelographInformationRec &projinfo, const VantrelographSectionOptionsRec &sectopts)
    {
        m_doc.projinfo = projinfo;
        m_doc.sectopts = sectopts;
    }

    /// Takes the names from the parser's dictionary; false when the memory
    /// for them ran out.
    bool bind(xmlParserCtxtPtr parser)
    {
        m_parser = parser;
        return m_names.intern(parser->dict);
    }

    void start(const ElementName &element, const Attributes &attributes);
    void end();
    /// Text, or a piece of a CDATA section, directly inside the open element.
    void text(const xmlChar *value, int len, bool cdata)
    {
        // Text after text, or CDATA after CDATA, makes one node longer.
        if (m_textRun >= 0 && m_runIsCData == cdata) {
            if (m_textRun + len > kMaxTextRun) {
                m_textTooLong = true;
                xmlStopParser(m_parser);
                return;
            }
            m_textRun += len;
        } else {
            m_textRun = len;
            m_runIsCData = cdata;
        }
        if (m_capture && int(m_roles.size()) == m_captureDepth + 1)
            m_capture->bytes.append(reinterpret_cast<const char *>(value), len);
    }
    /// A comment, a processing instruction or an entity reference: the end
    /// of a run of text.
    void otherNode() { m_textRun = -1; }
    /// Whether a run of text went beyond what libxml2 holds in one text node.
    bool textTooLong() const { return m_textTooLong; }
    /// A document type declaration: the file is refused, and nothing after
    /// it is read (its entities are parsed with these callbacks too).
    void documentType() { m_documentType = true; }
    bool hadDocumentType() const { return m_documentType; }
    bool hadRoot() const { return m_rootSeen; }

    /// The failure of the whole file, in the order the checks come: header,
    /// then for a ground file the project information, the page setup and
    /// the options, then the sections. ours is false for another
    /// application's file.
    Failure finish(bool *ours);

    XmlSectionDocument &document() { return m_doc; }

private:
    Place here() const { return Place{long(m_parser->input ? m_parser->input->line : 0)}; }
    void startSection(const Attributes &attributes, const Place &place);
    void point(const Attributes &attributes);
    void endSection();
    bool keepingSections() const { return !m_sectionsFailure.set; }
    void capture(Value &v, const Place &place)
    {
        v.present = true;
        v.place = place;
        m_capture = &v;
        m_captureDepth = int(m_roles.size());
    }

    Failure readHeader(bool *ours);
    Failure readProjectInfo();
    Failure readPageSetup();
    Failure readOptions();

    /// The text of the first child of a part; a failure at the part when it has none.
    const Value *require(const Part &part, const char *partName, const char *name, Failure *failure) const
    {
        const Value *v = part.value(name);
        if (!v)
            *failure = failureAt(part.place, noChild(QLatin1String(partName), name));
        return v;
    }

    xmlParserCtxtPtr m_parser = nullptr;
    Names m_names;
    XmlSectionDocument m_doc;
    bool m_documentType = false;
    bool m_rootSeen = false;
    // The text since the last markup, as long as one text node of a tree
    // would grow: libxml2 holds at most 10,000,000 bytes in one (it reports
    // its memory as exhausted beyond that), and so does this reading.
    static constexpr qint64 kMaxTextRun = 10000000;
    qint64 m_textRun = -1; // none
    bool m_runIsCData = false;
    bool m_textTooLong = false;
    Place m_root;
    QString m_rootName;
    std::map<std::string, Part> m_parts;
    std::vector<Role> m_roles;  // of the open elements, the root first
    Value *m_capture = nullptr; // the element whose text is being read
    int m_captureDepth = -1;

    bool m_sectionsSeen = false;
    Place m_sectionsPlace;
    Value m_num;
    bool m_inSection = false;
    SectionRead m_section;
    qint64 m_totalPoints = 0;
    Failure m_sectionsFailure; // the first failure of a Section, in document order
    std::string m_scratch;

    Part *m_openPart = nullptr;
    std::string m_openPartName;
    bool m_mapTextsSeen = false;
};

void SectionFileWalk::start(const ElementName &element, const Attributes &attributes)
{
    m_textRun = -1;
    if (m_documentType)
        return;
    const Role parent = m_roles.empty() ? Role::Other : m_roles.back();
    Role role = Role::Other;

    // The points first: nearly every element of a large file is one.
    if (parent == Role::Points) {
        if (m_inSection && element.is(m_names.point))
            point(attributes);
    } else if (m_roles.empty()) {
        if (!m_rootSeen) {
            m_rootSeen = true;
            m_root = here();
            m_rootName = QString::fromStdString(element.text());
            role = Role::Root;
        }
    } else if (parent == Role::Root) {
        if (element.is(m_names.sections)) {
            if (!m_sectionsSeen) {
                m_sectionsSeen = true;
                m_sectionsPlace = here();
                role = Role::Sections;
            }
        } else {
            const std::string name = element.text();
            if (!wantedChildren(name).empty()) {
                Part &part = m_parts[name];
                if (!part.present) {
                    part.present = true;
                    part.place = here();
                    m_openPart = &part;
                    m_openPartName = name;
                    role = Role::Part;
                }
            }
        }
    } else if (parent == Role::Part) {
        Part &part = *m_openPart;
        const std::string name = element.text();
        if (wantedChildren(m_openPartName).count(name) && !part.values.count(name)) {
            capture(part.values[name], here());
            role = Role::Value;
        } else if (m_openPartName == "ProjectInfo" && element.is(m_names.mapTexts) && !m_mapTextsSeen) {
            m_mapTextsSeen = true;
            m_doc.maptexts.clear();
            role = Role::MapTexts;
        }
    } else if (parent == Role::MapTexts) {
        if (element.is(m_names.mapText)) {
            const xmlChar **label = attributes.find(m_names.label);
            const xmlChar **locale = attributes.find(m_names.locale);
            m_doc.maptexts.append({label ? attributeString(label) : QString(),
                                   locale ? attributeString(locale) : QString()});
        }
    } else if (parent == Role::Sections) {
        if (element.is(m_names.numSections)) {
            if (!m_num.present) {
                capture(m_num, here());
                role = Role::Value;
            }
        } else if (element.is(m_names.section)) {
            startSection(attributes, here());
            role = Role::Section;
        }
    } else if (parent == Role::Section && m_inSection) {
        if (element.is(m_names.points)) {
            if (!m_section.hasPoints) {
                m_section.hasPoints = true;
                role = Role::Points;
                // The count written before the points, where there is one,
                // is room enough for them (a false one costs a copy at most).
                const Value &num = m_section.values[NumPointsValue];
                bool ok = false;
                const int count = num.present ? num.text().trimmed().toInt(&ok) : 0;
                if (ok && count > 0 && keepingSections())
                    m_section.points.reserve(std::min(count, MaxPointsPerSection));
            }
        } else {
            for (int i = 0; i < SectionValueCount; ++i) {
                if (element.is(m_names.sectionValues[i])) {
                    if (!m_section.values[i].present) {
                        capture(m_section.values[i], here());
                        role = Role::Value;
                    }
                    break;
                }
            }
        }
    }
    m_roles.push_back(role);
}

void SectionFileWalk::end()
{
    m_textRun = -1;
    if (m_documentType || m_roles.empty())
        return;
    const Role role = m_roles.back();
    m_roles.pop_back();
    if (int(m_roles.size()) == m_captureDepth) {
        m_capture = nullptr;
        m_captureDepth = -1;
    }
    if (role == Role::Section)
        endSection();
}

void SectionFileWalk::startSection(const Attributes &attributes, const Place &place)
{
    m_inSection = true;
    m_section = SectionRead();
    m_section.place = place;
    if (!keepingSections())
        return;
    if (const xmlChar **name = attributes.find(m_names.name))
        m_section.name = attributeString(name);
    if (m_doc.sections.size() >= MaxSectionsPerFile)
        m_section.pointFailure = failureAt(place, tooManySectionsText());
}

/// A value as the writer writes it: an optional minus, digits, and a point
/// with more digits, fifteen digits at most. The digits make an integer
/// that a double holds exactly, and the power of ten it is divided by is
/// exact too, so the quotient, rounded once, is the double nearest to the
/// text: what parseAsciiReal gives for it. Anything else is left to that.
inline bool writtenDecimal(const char *p, const char *end, double *v)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p != end && *p == '-';
    p += negative;
    if (end - p > 16)
        return false;
    std::uint64_t digits = 0;
    const char *first = p;
    while (p != end && unsigned(*p - '0') <= 9)
        digits = digits * 10 + unsigned(*p++ - '0');
    const char *point = p;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && unsigned(*p - '0') <= 9)
            digits = digits * 10 + unsigned(*p++ - '0');
    }
    const long count = long(p - first) - (p != point); // the digits without the point
    if (p != end || count == 0 || count > 15)
        return false;
    const double d = double(digits) / Powers[p == point ? 0 : p - point - 1];
    *v = negative ? -d : d;
    return true;
}

/// A Point's value as a number; false when its text is none.
inline bool pointNumber(const char *begin, const char *end, double *v)
{
    if (writtenDecimal(begin, end, v))
        return true;
    // Any other text is read as a number text is (blanks, a plus, an
    // exponent); text with characters beyond ASCII as the text it is.
    bool ok = parseAsciiReal(begin, end, v);
    if (!ok && std::any_of(begin, end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        ok = parseReal(QString::fromUtf8(begin, int(end - begin)), v);
    return ok && std::isfinite(*v);
}

void SectionFileWalk::point(const Attributes &attributes)
{
    SectionRead &s = m_section;
    const int index = s.pointCount++;
    if (!keepingSections() || s.pointFailure.set)
        return; // the first failure counts; nothing after it is kept
    const int section = m_doc.sections.size();
    if (index >= MaxPointsPerSection) {
        s.pointFailure = failureAt(here(), tooManyPointsText(section, s.name));
        return;
    }
    if (m_totalPoints >= MaxPointsPerFile) {
        s.pointFailure = failureAt(here(), tooManyFilePointsText());
        return;
    }
    // Both attributes in one look over them.
    const xmlChar **found[2] = {nullptr, nullptr};
    for (int i = 0; i < attributes.count; ++i) {
        const xmlChar **a = attributes.at + 5 * i;
        if (a[1])
            continue; // a prefixed attribute is another one
        if (a[0] == m_names.offset)
            found[0] = a;
        else if (a[0] == m_names.elevation)
            found[1] = a;
    }
    SectionPoint pt;
    double *value[2] = {&pt.offset, &pt.elevation};
    for (int i = 0; i < 2; ++i) {
        static const char *const what[2] = {"Offset", "Elevation"};
        if (!found[i]) {
            s.pointFailure = failureAt(here(), noAttribute(QStringLiteral("Point"), what[i]));
            return;
        }
        const char *begin, *end;
        attributeText(found[i], &begin, &end, &m_scratch);
        if (!pointNumber(begin, end, value[i])) {
            s.pointFailure =
                failureAt(here(), notANumber(QLatin1String(what[i]), QString::fromUtf8(begin, int(end - begin))));
            return;
        }
        if (!(std::fabs(*value[i]) <= MaxSurveyValue)) {
            static const char *const kind[2] = {"offset", "elevation"};
            s.pointFailure = failureAt(here(), surveyValueProblem(section, s.name, index, kind[i], *value[i]));
            return;
        }
    }
    s.points.append(pt);
    ++m_totalPoints;
}

void SectionFileWalk::endSection()
{
    m_inSection = false;
    if (!keepingSections())
        return;
    SectionRead &s = m_section;
    Failure f;
    auto value = [&](SectionValue which) -> const Value * {
        const Value &v = s.values[which];
        if (!v.present) {
            f = failureAt(s.place, noChild(QStringLiteral("Section"), SectionValueNames[which]));
            return nullptr;
        }
        return &v;
    };
    auto real = [&](SectionValue which, double *out) {
        const Value *v = value(which);
        return v && toReal(v->place, v->text(), QLatin1String(SectionValueNames[which]), out, &f);
    };
    PaperPos pos;
    int numPoints = 0;
    const Value *num = nullptr;
    const bool ok = real(XValue, &pos.x) && real(YValue, &pos.y) && real(TopValue, &pos.top)
                    && (num = value(NumPointsValue)) != nullptr
                    // It must be an integer; the Point elements count.
                    && toInteger(num->place, num->text(), QStringLiteral("NumPoints"), &numPoints, &f);
    if (ok && !s.hasPoints)
        f = failureAt(s.place, noChild(QStringLiteral("Section"), "Points"));
    else if (ok && s.pointFailure.set)
        f = s.pointFailure;
    if (!ok || f.set) {
        m_sectionsFailure = f;
        m_section = SectionRead();
        return;
    }
    if (s.points.capacity() > s.points.size())
        s.points.squeeze();
    m_doc.sections.append(CrossSection(m_doc.sections.size(), s.name, pos, s.points));
    m_section = SectionRead();
}

Failure SectionFileWalk::readHeader(bool *ours)
{
    *ours = false;
    const auto it = m_parts.find("Header");
    if (it == m_parts.end())
        return failureAt(m_root, noChild(m_rootName, "Header"));
    const Part &h = it->second;
    Failure f;
    ReadAppHeaderXMLRec &header = m_doc.header;
    const Value *app = require(h, "Header", "AppName", &f);
    if (!app)
        return f;
    header.FullAppName = app->text();
    const Value *developer = require(h, "Header", "Developer", &f);
    if (!developer)
        return f;
    header.Developer = developer->text();
    if (header.FullAppName != QLatin1String(AppName) || header.Developer != QLatin1String(Developer))
        return f;
    *ours = true;

    const Value *version = require(h, "Header", "Version", &f);
    if (!version)
        return f;
    const QString versionText = version->text();
    const QStringList parts = versionText.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return failureAt(version->place,
                         QStringLiteral("Version holds %1, not major.minor.revision").arg(quotedValue(versionText)));
    const QString what = QStringLiteral("Version");
    if (!toInteger(version->place, parts[0], what, &header.MajorVersion, &f)
        || !toInteger(version->place, parts[1], what, &header.MinorVersion, &f)
        || !toInteger(version->place, parts[2], what, &header.Revision, &f))
        return f;
    header.CurrentVersion = versionText;

    const Value *type = require(h, "Header", "SectionType", &f);
    if (!type)
        return f;
    const QString typeText = type->text();
    if (typeText == QLatin1String("Ground"))
        header.SectionType = 1;
    else if (typeText == QLatin1String("Typical"))
        header.SectionType = 0;
    else
        return failureAt(type->place,
                         QStringLiteral("SectionType holds %1, not Ground or Typical").arg(quotedValue(typeText)));
    return f;
}

Failure SectionFileWalk::readProjectInfo()
{
    using R = VantrelographInformationRec;
    const auto it = m_parts.find("ProjectInfo");
    if (it == m_parts.end())
        return failureAt(m_root, noChild(m_rootName, "ProjectInfo"));
    const Part &p = it->second;
    Failure f;
    for (const char *name : InfoTextElements) {
        const Value *v = require(p, "ProjectInfo", name, &f);
        if (!v)
            return f;
        setFieldValue(m_doc.projinfo, fieldIndex<R>(QLatin1String(name)), FieldValue(v->text()));
    }
    // "True"/"False"; an empty element stands for a value that is neither and
    // leaves the field as it was; a missing one reads as 0 like any flag.
    if (const Value *locale = p.value("UseLocaleLanguage")) {
        const QString text = locale->text();
        if (!text.isEmpty() && !toFlag(locale->place, text, QStringLiteral("UseLocaleLanguage"),
                                       &m_doc.projinfo.LocaleLang, &f))
            return f;
    } else {
        m_doc.projinfo.LocaleLang = FlagNo;
    }
    if (!m_mapTextsSeen)
        return failureAt(p.place, noChild(QStringLiteral("ProjectInfo"), "MapTexts"));
    return f;
}

Failure SectionFileWalk::readPageSetup()
{
    const auto it = m_parts.find("PageSetup");
    if (it == m_parts.end())
        return failureAt(m_root, noChild(m_rootName, "PageSetup"));
    const Part &p = it->second;
    PaperSizeRec &paper = m_doc.papersize;
    Failure f;
    const Value *size = require(p, "PageSetup", "Size", &f);
    if (!size)
        return f;
    const QString name = size->text();
    if (name.isEmpty()) {
        // Written for a size index outside the five kinds: the stored width and
        // height still describe the sheet, so it is read as a custom one.
        paper.Size = 5;
    } else if (const auto index = mapNameToPaperSizeIndex(name)) {
        paper.Size = *index;
    } else {
        return failureAt(size->place, QStringLiteral("Size holds %1, not one of %2")
                                          .arg(quotedValue(name), paperSizeNames().join(QStringLiteral(", "))));
    }
    for (auto [element, field] : {std::pair{"Width", &paper.Width}, std::pair{"Height", &paper.Height}}) {
        const Value *v = require(p, "PageSetup", element, &f);
        if (!v || !toReal(v->place, v->text(), QLatin1String(element), field, &f))
            return f;
    }
    return f;
}

Failure SectionFileWalk::readOptions()
{
    using R = VantrelographSectionOptionsRec;
    const auto it = m_parts.find("SectionOptions");
    if (it == m_parts.end())
        return failureAt(m_root, noChild(m_rootName, "SectionOptions"));
    const Part &o = it->second;
    Failure f;
    for (const OptionElement &e : OptionElements) {
        const int index = fieldIndex<R>(QLatin1String(e.field));
        const QString what = QLatin1String(e.element);
        const Value *v = o.value(e.element);
        if (!v) {
            if (e.kind != Kind::Flag)
                return failureAt(o.place, noChild(QStringLiteral("SectionOptions"), e.element));
            setFieldValue(m_doc.sectopts, index, FieldValue(FlagNo));
            continue;
        }
        const QString text = v->text();
        switch (e.kind) {
        case Kind::Real: {
            double d = 0.0;
            if (!toReal(v->place, text, what, &d, &f))
                return f;
            setFieldValue(m_doc.sectopts, index, FieldValue(d));
            break;
        }
        case Kind::Integer:
        case Kind::Choice:
        case Kind::Flag: {
            int i = 0;
            if (!(e.kind == Kind::Flag ? toFlag(v->place, text, what, &i, &f)
                                       : toInteger(v->place, text, what, &i, &f)))
                return f;
            if (std::strcmp(e.field, "SelectedTBlock") == 0)
                i = storedTitleBlockChoice(i);
            setFieldValue(m_doc.sectopts, index, FieldValue(i));
            break;
        }
        case Kind::Text:
            setFieldValue(m_doc.sectopts, index, FieldValue(text));
            break;
        }
    }
    return f;
}

// More sections than any document could hold; a larger count is hostile.
constexpr int kMaxSectionCount = MaxSectionsPerFile;

Failure SectionFileWalk::finish(bool *ours)
{
    Failure f = readHeader(ours);
    if (f.set || !*ours)
        return f;
    if (m_doc.isGround()) {
        if ((f = readProjectInfo()).set || (f = readPageSetup()).set || (f = readOptions()).set)
            return f;
    }
    if (!m_sectionsSeen)
        return failureAt(m_root, noChild(m_rootName, "Sections"));
    if (!m_num.present)
        return failureAt(m_sectionsPlace, noChild(QStringLiteral("Sections"), "NumSections"));
    int count = 0;
    if (!toInteger(m_num.place, m_num.text(), QStringLiteral("NumSections"), &count, &f))
        return f;
    if (count < 0 || count > kMaxSectionCount)
        return failureAt(m_num.place,
                         QStringLiteral("NumSections holds %1, which is not a possible number of sections").arg(count));
    m_doc.NumSection = count;
    return m_sectionsFailure;
}

// ---------------------------------------------------------------------------
// libxml2's messages

/// The last error libxml2 reported while reading. Its messages go here and
/// never to the process's standard error.
struct ParserErrors
{
    bool any = false;
    int code = 0;
    int line = 0;
    QString message;

    static void record(void *context, xmlErrorPtr error)
    {
        auto *self = static_cast<ParserErrors *>(context);
        if (!self || !error)
            return;
        self->any = true;
        self->code = error->code;
        self->line = error->line;
        self->message = error->message ? QString::fromUtf8(error->message).simplified() : QString();
    }
    static void generic(void *, const char *, ...) {}

    QString text() const
    {
        if (!any || message.isEmpty())
            return QStringLiteral("the file is not well-formed XML");
        if (line > 0)
            return QStringLiteral("line %1: not well-formed XML: %2").arg(line).arg(message);
        return QStringLiteral("not well-formed XML: %1").arg(message);
    }
};

/// Sends libxml2's messages of this thread (those raised outside the
/// reader, such as a failed allocation) to errors for one scope.
class QuietLibxml
{
public:
    explicit QuietLibxml(ParserErrors *errors)
        : m_structured(xmlStructuredError), m_structuredContext(xmlStructuredErrorContext),
          m_generic(xmlGenericError), m_genericContext(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(errors, &ParserErrors::record);
        xmlSetGenericErrorFunc(nullptr, &ParserErrors::generic);
    }
    ~QuietLibxml()
    {
        xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
        xmlSetGenericErrorFunc(m_genericContext, m_generic);
    }
    QuietLibxml(const QuietLibxml &) = delete;
    QuietLibxml &operator=(const QuietLibxml &) = delete;

private:
    xmlStructuredErrorFunc m_structured;
    void *m_structuredContext;
    xmlGenericErrorFunc m_generic;
    void *m_genericContext;
};

XmlLoadResult outOfMemory()
{
    XmlLoadResult r;
    r.outOfMemory = true;
    r.error = QStringLiteral("out of memory");
    return r;
}

/// The bytes read, once more, for a failure's report: those at hand, or the
/// file's; nothing for anything but a plain file (a pipe cannot be read
/// again, and opening a named one would wait for a program to write it).
QByteArray inputBytes(const XmlInput &input)
{
    if (input.bytes)
        return *input.bytes;
    if (input.fileName.isEmpty() || !QFileInfo(input.fileName).isFile())
        return QByteArray();
    QFile file(input.fileName);
    if (file.open(QIODevice::ReadOnly) && !file.isSequential())
        return file.readAll();
    return QByteArray();
}

// ---------------------------------------------------------------------------
// The parse: libxml2's push parser with callbacks of its SAX2 interface, one
// pass over the file a piece at a time, building no tree.

/// What the callbacks reach, from the parser's private pointer: their
/// context is the parser itself, as the SAX2 defaults kept here need.
struct Reading
{
    xmlParserCtxtPtr parser;
    SectionFileWalk *walk;
    ParserErrors *errors;
};

Reading *readingOf(void *context)
{
    return context ? static_cast<Reading *>(static_cast<xmlParserCtxtPtr>(context)->_private) : nullptr;
}

/// The walk, for the events of the document itself; none for those of the
/// parsers libxml2 starts on the content of a declared entity to check it.
SectionFileWalk *walkOf(void *context)
{
    Reading *r = readingOf(context);
    return r && r->parser == context ? r->walk : nullptr;
}

void onStartElement(void *context, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri, int,
                    const xmlChar **, int attributeCount, int, const xmlChar **attributes)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->start(ElementName{localname, prefix, uri}, Attributes{attributes, attributeCount});
}

void onEndElement(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->end();
}

void onText(void *context, const xmlChar *text, int len)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->text(text, len, false);
}

void onCData(void *context, const xmlChar *text, int len)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->text(text, len, true);
}

void onOtherNode(void *context, const xmlChar *)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->otherNode();
}

void onInstruction(void *context, const xmlChar *, const xmlChar *)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->otherNode();
}

void onInternalSubset(void *context, const xmlChar *name, const xmlChar *externalId, const xmlChar *systemId)
{
    if (SectionFileWalk *walk = walkOf(context))
        walk->documentType();
    // Kept as the parser keeps it, so that its declarations are checked as
    // in any document (the file is refused all the same).
    xmlSAX2InternalSubset(context, name, externalId, systemId);
}

void onError(void *context, xmlErrorPtr error)
{
    if (Reading *r = readingOf(context))
        ParserErrors::record(r->errors, error);
}

/// The callbacks: those of the SAX2 defaults that keep the document type
/// and its entities (as libxml2's own readers keep them), and ours for the
/// content, which build nothing.
xmlSAXHandler sectionHandler()
{
    xmlSAXHandler h;
    std::memset(&h, 0, sizeof h);
    xmlSAXVersion(&h, 2);
    h.startElement = nullptr;
    h.endElement = nullptr;
    h.startElementNs = &onStartElement;
    h.endElementNs = &onEndElement;
    h.characters = &onText;
    h.ignorableWhitespace = &onText;
    h.cdataBlock = &onCData;
    h.internalSubset = &onInternalSubset;
    h.comment = &onOtherNode;
    h.reference = &onOtherNode;
    h.processingInstruction = &onInstruction;
    h.warning = nullptr;
    h.error = nullptr;
    h.fatalError = nullptr;
    h.serror = &onError;
    return h;
}

struct ParserDeleter
{
    void operator()(xmlParserCtxt *p) const
    {
        if (p->myDoc)
            xmlFreeDoc(p->myDoc);
        p->myDoc = nullptr;
        xmlFreeParserCtxt(p);
    }
};

/// How much of the input is handed to the parser at a time.
constexpr int kPieceSize = 1 << 16;

XmlLoadResult readWithLibxml(XmlInput *input, const VantrelographInformationRec &projinfo,
                             const VantrelographSectionOptionsRec &sectopts)
{
    XmlLoadResult result;
    ParserErrors errors;
    QuietLibxml quiet(&errors);
    SectionFileWalk walk(projinfo, sectopts);
    Reading reading{nullptr, &walk, &errors};
    xmlSAXHandler handler = sectionHandler();

    std::vector<char> buffer(kPieceSize);
    int n = input->read(buffer.data(), kPieceSize);
    if (n < 0)
        return result; // the caller reports the file as unreadable
    // The first four bytes tell the encoding, as the parser is made.
    const int head = n >= 4 ? 4 : 0;
    std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(
        xmlCreatePushParserCtxt(&handler, nullptr, head ? buffer.data() : nullptr, head, nullptr));
    if (!parser)
        return outOfMemory();
    reading.parser = parser.get();
    parser->_private = &reading;
    // No network, no entity substitution, no DTD loading or default
    // attributes.
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES);
    if (!walk.bind(parser.get()))
        return outOfMemory();

    // The pieces as they are read, then the end of the input.
    bool wellFormed = true;
    int from = head;
    for (;;) {
        const bool end = n == 0;
        const int status = xmlParseChunk(parser.get(), end ? nullptr : buffer.data() + from, n - from, end ? 1 : 0);
        wellFormed = status == 0 && parser->wellFormed == 1;
        if (end || !wellFormed)
            break;
        from = 0;
        n = input->read(buffer.data(), kPieceSize);
        if (n < 0)
            return result; // the caller reports the file as unreadable
    }
    if (input->failed)
        return result;
    if (walk.textTooLong())
        return outOfMemory();
    if (!wellFormed) {
        if (errors.code == XML_ERR_NO_MEMORY)
            return outOfMemory();
        // Read piece by piece, a file that ends inside an element is told as
        // the end of the document; it is the element that is not finished.
        QString open;
        long openLine = 0;
        if (errors.code == XML_ERR_DOCUMENT_END && innermostUnclosedElement(inputBytes(*input), &open, &openLine))
            errors.message = QStringLiteral("Premature end of data in tag %1 line %2").arg(open).arg(openLine);
        result.error = errors.text();
        return result;
    }
    if (walk.hadDocumentType()) {
        result.error = QStringLiteral("document type declarations are not accepted in section files");
        return result;
    }
    if (!walk.hadRoot()) {
        result.error = QStringLiteral("the file has no root element");
        return result;
    }

    bool ours = false;
    const Failure f = walk.finish(&ours);
    if (!f.set && !ours)
        return result; // another application's file: failure without a message
    if (f.set) {
        result.error = f.place.line > 0 ? QStringLiteral("line %1: %2").arg(f.place.line).arg(f.what) : f.what;
        return result;
    }
    result.success = true;
    result.document = std::move(walk.document());
    return result;
}

} // namespace

int XmlInput::read(char *buffer, int len)
{
    if (device) {
        const qint64 n = device->read(buffer, len);
        if (n < 0) {
            failed = true;
            return -1;
        }
        return int(n);
    }
    const qint64 n = std::min<qint64>(len, bytes->size() - at);
    std::memcpy(buffer, bytes->constData() + at, size_t(n));
    at += n;
    return int(n);
}

XmlLoadResult readSectionXml(XmlInput *input, const VantrelographInformationRec &projinfo,
                             const VantrelographSectionOptionsRec &sectopts)
{
    try {
        return readWithLibxml(input, projinfo, sectopts);
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
}

} // namespace vg
