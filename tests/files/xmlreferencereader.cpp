// SPDX-License-Identifier: GPL-3.0-or-later
// The section file reader as it was before the fast one: libxml2's streaming
// reader, node by node. Kept, unchanged but for its name, to compare the
// reader with over many files (records and messages alike).
#include "xmlreferencereader.h"
#include "files/xmlsectionreader.h"

#include "files/messagetext.h"
#include "files/sectionbounds.h"
#include "files/xmlsectionformat.h"
#include "files/xmlsourcelines.h"
#include "geometry/papersizes.h"
#include "model/numberformat.h"

#include <QFile>

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace vgtest {

using namespace vg;

namespace {

using namespace xmlformat;

// ---------------------------------------------------------------------------
// Places and failures
//
// libxml2 keeps the line of a node in 16 bits: from line 65535 on every node
// says 65535. A failure there is placed by the element's position in the
// document instead, and its line is found, only when it is reported, by
// reading the file once more up to that element.

constexpr long kCappedLine = 65535;

/// Where an element stands: its line as the node gives it and its position
/// among the elements of the document.
struct Place
{
    long line = 0;
    qint64 ordinal = -1;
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
// What the walk keeps

/// The first child element of a name: where it stands and the text directly
/// inside it (its text and CDATA children).
struct Value
{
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

/// The section being read, until its end tag.
struct SectionRead
{
    Place place;
    QString name;
    std::map<std::string, Value> values; // XPositionOnPaper, YPositionOnPaper, TopGridElev, NumPoints
    bool hasPoints = false;
    SectionPoints points;
    Failure pointFailure; // the first point that cannot be read, in point order
    int pointCount = 0;   // the Point elements met, read or not
};

/// The role of an open element, by depth.
enum class Role {
    Other,
    Root,
    Part,           // a part under the root that is read
    Value,          // an element whose text is read
    Sections,       // the first Sections
    Section,        // a Section of it
    MapTexts,       // the first MapTexts of the ProjectInfo read
    Points,         // the first Points of the section being read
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

/// The value of an attribute without a namespace, as the tree gives it;
/// nothing when the element has none.
std::optional<QString> attributeOf(const xmlNode *node, const char *name)
{
    for (const xmlAttr *a = node->properties; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE || !xmlStrEqual(a->name, BAD_CAST name) || a->ns)
            continue;
        QByteArray bytes;
        for (const xmlNode *c = a->children; c; c = c->next)
            if (c->type == XML_TEXT_NODE && c->content)
                bytes += reinterpret_cast<const char *>(c->content);
        return QString::fromUtf8(bytes);
    }
    return std::nullopt;
}

/// One value of a Point, read as the point's place in the file allows.
bool pointValue(const xmlNode *node, const Place &place, const char *name, double *v, Failure *failure)
{
    const std::optional<QString> text = attributeOf(node, name);
    if (!text) {
        *failure = failureAt(place, noAttribute(QStringLiteral("Point"), name));
        return false;
    }
    // A number written as the writer writes it is read from its bytes; any
    // other text (blanks beyond ASCII, say) as the text it is.
    const QByteArray bytes = text->toUtf8();
    bool ok = parseAsciiReal(bytes.constData(), bytes.constData() + bytes.size(), v);
    if (!ok && std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        ok = parseReal(*text, v);
    if (ok && std::isfinite(*v))
        return true;
    *failure = failureAt(place, notANumber(QLatin1String(name), *text));
    return false;
}

/// Everything the walk of the file keeps, and the reading of it into records.
class SectionFileWalk
{
public:
    SectionFileWalk(const VantrelographInformationRec &projinfo, const VantrelographSectionOptionsRec &sectopts)
    {
        m_doc.projinfo = projinfo;
        m_doc.sectopts = sectopts;
    }

    void start(const xmlNode *node, int depth, qint64 ordinal, bool empty);
    void end(int depth);
    void text(int depth, const xmlChar *value);

    /// The failure of the whole file, in the order the checks come: header,
    /// then for a ground file the project information, the page setup and
    /// the options, then the sections. ours is false for another
    /// application's file.
    Failure finish(bool *ours);

    XmlSectionDocument &document() { return m_doc; }

private:
    void startSection(const xmlNode *node, const Place &place);
    void point(const xmlNode *node, const Place &place);
    void endSection();
    bool keepingSections() const { return !m_sectionsFailure.set; }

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

    XmlSectionDocument m_doc;
    bool m_rootSeen = false;
    Place m_root;
    QString m_rootName;
    std::map<std::string, Part> m_parts;
    std::vector<Role> m_roles; // by depth
    Value *m_capture = nullptr; // the element whose text is being read
    int m_captureDepth = -1;

    bool m_sectionsSeen = false;
    Place m_sectionsPlace;
    bool m_numSeen = false;
    Value m_num;
    bool m_inSection = false;
    SectionRead m_section;
    qint64 m_totalPoints = 0;
    Failure m_sectionsFailure; // the first failure of a Section, in document order

    Part *m_openPart = nullptr;
    std::string m_openPartName;
    bool m_mapTextsSeen = false;
    Place m_mapTextsPlace;
};

void SectionFileWalk::start(const xmlNode *node, int depth, qint64 ordinal, bool empty)
{
    if (int(m_roles.size()) <= depth)
        m_roles.resize(size_t(depth) + 1, Role::Other);
    const Place place{long(node->line), ordinal};
    const std::string name = reinterpret_cast<const char *>(node->name);
    const Role parent = depth > 0 ? m_roles[size_t(depth - 1)] : Role::Other;
    Role role = Role::Other;

    if (depth == 0) {
        if (!m_rootSeen) {
            m_rootSeen = true;
            m_root = place;
            m_rootName = QString::fromStdString(name);
            role = Role::Root;
        }
    } else if (parent == Role::Root) {
        if (name == "Sections") {
            if (!m_sectionsSeen) {
                m_sectionsSeen = true;
                m_sectionsPlace = place;
                role = Role::Sections;
            }
        } else if (!wantedChildren(name).empty()) {
            Part &part = m_parts[name];
            if (!part.present) {
                part.present = true;
                part.place = place;
                m_openPart = &part;
                m_openPartName = name;
                role = Role::Part;
            }
        }
    } else if (parent == Role::Part) {
        Part &part = *m_openPart;
        if (wantedChildren(m_openPartName).count(name) && !part.values.count(name)) {
            Value &v = part.values[name];
            v.place = place;
            m_capture = &v;
            m_captureDepth = depth;
            role = Role::Value;
        } else if (m_openPartName == "ProjectInfo" && name == "MapTexts" && !m_mapTextsSeen) {
            m_mapTextsSeen = true;
            m_mapTextsPlace = place;
            m_doc.maptexts.clear();
            role = Role::MapTexts;
        }
    } else if (parent == Role::MapTexts) {
        if (name == "MapText")
            m_doc.maptexts.append({attributeOf(node, "Label").value_or(QString()),
                                   attributeOf(node, "Locale").value_or(QString())});
    } else if (parent == Role::Sections) {
        if (name == "NumSections" && !m_numSeen) {
            m_numSeen = true;
            m_num.place = place;
            m_capture = &m_num;
            m_captureDepth = depth;
            role = Role::Value;
        } else if (name == "Section") {
            startSection(node, place);
            role = Role::Section;
        }
    } else if (parent == Role::Section && m_inSection) {
        if ((name == "XPositionOnPaper" || name == "YPositionOnPaper" || name == "TopGridElev"
             || name == "NumPoints")
            && !m_section.values.count(name)) {
            Value &v = m_section.values[name];
            v.place = place;
            m_capture = &v;
            m_captureDepth = depth;
            role = Role::Value;
        } else if (name == "Points" && !m_section.hasPoints) {
            m_section.hasPoints = true;
            role = Role::Points;
        }
    } else if (parent == Role::Points && m_inSection) {
        if (name == "Point")
            point(node, place);
    }

    m_roles[size_t(depth)] = role;
    if (empty)
        end(depth);
}

void SectionFileWalk::end(int depth)
{
    if (depth == m_captureDepth) {
        m_capture = nullptr;
        m_captureDepth = -1;
    }
    if (depth < int(m_roles.size())) {
        if (m_roles[size_t(depth)] == Role::Section)
            endSection();
        m_roles[size_t(depth)] = Role::Other;
    }
}

void SectionFileWalk::text(int depth, const xmlChar *value)
{
    if (m_capture && value && depth == m_captureDepth + 1)
        m_capture->bytes += reinterpret_cast<const char *>(value);
}

void SectionFileWalk::startSection(const xmlNode *node, const Place &place)
{
    m_inSection = true;
    m_section = SectionRead();
    m_section.place = place;
    if (!keepingSections())
        return;
    m_section.name = attributeOf(node, "Name").value_or(QString());
    if (m_doc.sections.size() >= MaxSectionsPerFile)
        m_section.pointFailure = failureAt(place, tooManySectionsText());
}

void SectionFileWalk::point(const xmlNode *node, const Place &place)
{
    SectionRead &s = m_section;
    const int index = s.pointCount++;
    if (!keepingSections() || s.pointFailure.set)
        return; // the first failure counts; nothing after it is kept
    const int section = m_doc.sections.size();
    if (index >= MaxPointsPerSection) {
        s.pointFailure = failureAt(place, tooManyPointsText(section, s.name));
        return;
    }
    if (m_totalPoints >= MaxPointsPerFile) {
        s.pointFailure = failureAt(place, tooManyFilePointsText());
        return;
    }
    SectionPoint pt;
    QString problem;
    if (!pointValue(node, place, "Offset", &pt.offset, &s.pointFailure))
        return;
    problem = surveyValueProblem(section, s.name, index, "offset", pt.offset);
    if (problem.isEmpty()) {
        if (!pointValue(node, place, "Elevation", &pt.elevation, &s.pointFailure))
            return;
        problem = surveyValueProblem(section, s.name, index, "elevation", pt.elevation);
    }
    if (!problem.isEmpty()) {
        s.pointFailure = failureAt(place, problem);
        return;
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
    auto value = [&](const char *name) -> const Value * {
        const auto it = s.values.find(name);
        if (it == s.values.end()) {
            f = failureAt(s.place, noChild(QStringLiteral("Section"), name));
            return nullptr;
        }
        return &it->second;
    };
    auto real = [&](const char *name, double *out) {
        const Value *v = value(name);
        return v && toReal(v->place, v->text(), QLatin1String(name), out, &f);
    };
    PaperPos pos;
    int numPoints = 0;
    const Value *num = nullptr;
    const bool ok = real("XPositionOnPaper", &pos.x) && real("YPositionOnPaper", &pos.y)
                    && real("TopGridElev", &pos.top) && (num = value("NumPoints")) != nullptr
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
    if (!m_numSeen)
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

struct ReaderDeleter
{
    void operator()(xmlTextReader *r) const { xmlFreeTextReader(r); }
};

int readInput(void *context, char *buffer, int len)
{
    return static_cast<XmlInput *>(context)->read(buffer, len);
}

XmlLoadResult outOfMemory()
{
    XmlLoadResult r;
    r.outOfMemory = true;
    r.error = QStringLiteral("out of memory");
    return r;
}

/// The bytes read, once more, for a failure's report: those at hand, or the
/// file's; nothing for a device that cannot be read again.
QByteArray inputBytes(const XmlInput &input)
{
    if (input.bytes)
        return *input.bytes;
    QFile file(input.fileName);
    if (!input.fileName.isEmpty() && file.open(QIODevice::ReadOnly) && !file.isSequential())
        return file.readAll();
    return QByteArray();
}

/// The line of a failure: the node's, or where the node cannot tell (from
/// line 65535 on), the one found in the file itself.
long lineOf(const XmlInput &input, const Place &place)
{
    if (place.line < kCappedLine || place.ordinal < 0)
        return place.line;
    const long line = lineOfElement(inputBytes(input), place.ordinal);
    return line > 0 ? line : place.line;
}

XmlLoadResult readWithLibxml(XmlInput *input, const VantrelographInformationRec &projinfo,
                             const VantrelographSectionOptionsRec &sectopts)
{
    XmlLoadResult result;
    ParserErrors errors;
    QuietLibxml quiet(&errors);
    // No network, no entity substitution, no DTD loading or default
    // attributes; lines counted past 65535 where libxml2 can.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
        xmlReaderForIO(&readInput, nullptr, input, nullptr, nullptr, options));
    if (!reader)
        return outOfMemory();
    xmlTextReaderSetStructuredErrorHandler(reader.get(), &ParserErrors::record, &errors);

    SectionFileWalk walk(projinfo, sectopts);
    qint64 ordinal = 0;
    bool documentType = false;
    int status;
    while ((status = xmlTextReaderRead(reader.get())) == 1) {
        const int depth = xmlTextReaderDepth(reader.get());
        switch (xmlTextReaderNodeType(reader.get())) {
        case XML_READER_TYPE_ELEMENT: {
            const xmlNode *node = xmlTextReaderCurrentNode(reader.get());
            if (!node || depth < 0)
                return outOfMemory();
            walk.start(node, depth, ordinal++, xmlTextReaderIsEmptyElement(reader.get()) == 1);
            break;
        }
        case XML_READER_TYPE_END_ELEMENT:
            walk.end(depth);
            break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            walk.text(depth, xmlTextReaderConstValue(reader.get()));
            break;
        case XML_READER_TYPE_DOCUMENT_TYPE:
            documentType = true;
            break;
        default:
            break;
        }
    }
    if (input->failed)
        return result; // the caller reports the file as unreadable
    if (status < 0) {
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
    if (documentType) {
        result.error = QStringLiteral("document type declarations are not accepted in section files");
        return result;
    }
    if (ordinal == 0) {
        result.error = QStringLiteral("the file has no root element");
        return result;
    }

    bool ours = false;
    const Failure f = walk.finish(&ours);
    if (!f.set && !ours)
        return result; // another application's file: failure without a message
    if (f.set) {
        const long line = lineOf(*input, f.place);
        result.error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(f.what) : f.what;
        return result;
    }
    result.success = true;
    result.document = std::move(walk.document());
    return result;
}

} // namespace

XmlLoadResult referenceReadSectionXml(XmlInput *input, const VantrelographInformationRec &projinfo,
                             const VantrelographSectionOptionsRec &sectopts)
{
    try {
        return readWithLibxml(input, projinfo, sectopts);
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
}

} // namespace vgtest
