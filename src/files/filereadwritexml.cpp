// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filereadwritexml.h"

#include "files/atomicwrite.h"
#include "files/messagetext.h"
#include "geometry/papersizes.h"
#include "model/numberformat.h"

#include <QDateTime>
#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace vg {

namespace {

const char kAppName[] = "Vantrelograph";
const char kDeveloper[] = "Tomas Velkrandt";

enum class XmlKind { Real, Integer, Flag, Choice, Text };

struct OptionElement
{
    const char *element;
    const char *field;
    XmlKind kind;
};

// The options a ground file stores, in the order they are written.
const OptionElement kOptionElements[] = {
    {"VerticalScale", "VertScale", XmlKind::Real},
    {"HorizontalScale", "HozScale", XmlKind::Real},
    {"HozGridSpace", "HozGridSpace", XmlKind::Real},
    {"VertGridSpace", "VertGridSpace", XmlKind::Real},
    {"GridLineType", "GridLineType", XmlKind::Integer},
    {"CalcIntersection", "CalcInt", XmlKind::Flag},
    {"CalcArea", "CalcArea", XmlKind::Flag},
    {"TrimTypical", "TrimTypical", XmlKind::Flag},
    {"NumDecimalElev", "NumDecimalElev", XmlKind::Integer},
    {"NumDecimalDist", "NumDecimalDist", XmlKind::Integer},
    {"UseIntervalText", "UseIntervalText", XmlKind::Flag},
    {"IntervalDist", "IntervalDist", XmlKind::Real},
    {"PrefixText", "PrefixText", XmlKind::Text},
    {"PostfixText", "PostfixText", XmlKind::Text},
    {"UsePostPrefix", "UsePostPrefix", XmlKind::Choice},
    {"UseOffsetElevFormat", "UseOffsetElevFormat", XmlKind::Choice},
    {"CalcPlotAreaCut", "CalcPlotAreaCut", XmlKind::Flag},
    {"CalcPlotAreaFill", "CalcPlotAreaFill", XmlKind::Flag},
    {"NumVertCLLeft", "NumVertCLLeft", XmlKind::Integer},
    {"NumVertCLRight", "NumVertCLRight", XmlKind::Integer},
    {"NumHozTopBottom", "NumHozTopBottom", XmlKind::Integer},
    {"LeftSideText", "LeftSideText", XmlKind::Text},
    {"RightSideText", "RightSideText", XmlKind::Text},
    {"StationText", "StationText", XmlKind::Text},
    {"SelectedTBlock", "SelectedTBlock", XmlKind::Integer},
    {"NumSectionRows", "NumSectionRows", XmlKind::Integer},
    {"NumSectionColumns", "NumSectionColumns", XmlKind::Integer},
    {"SurveyType", "SurveyType", XmlKind::Integer},
    {"PlotTBlock", "PlotTBlock", XmlKind::Flag},
    {"SwapLeftAndRight", "SwapLeftAndRight", XmlKind::Flag},
    // Files written before it have none: read as False.
    {"CloseOpenEnds", "CloseOpenEnds", XmlKind::Flag},
};

// The text children of ProjectInfo, element and field share the name.
const char *const kInfoTextElements[] = {
    "ProjectName", "ClientName",   "ContractorName", "DrawingTitle", "DrawnName",
    "ApprovedName", "ClientApprovedName", "CheckedName", "SurveyorName", "SurveyedDate",
    "DrawingNo",   "SheetNo",      "DrawingDate",    "Revision",
};

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

/// UTF-8 of a text without the characters XML 1.0 cannot carry (control
/// characters other than tab and line breaks, unpaired surrogates, U+FFFE and
/// U+FFFF): written as they are, they would make the file unreadable.
QByteArray utf8(const QString &s)
{
    bool clean = true;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u >= 0xD800) {
            clean = false;
            break;
        }
    }
    if (clean)
        return s.toUtf8();
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
            continue;
        }
        if (u < 0x20 ? (u == 0x9 || u == 0xA || u == 0xD) : !(c.isSurrogate() || u == 0xFFFE || u == 0xFFFF))
            out += c;
    }
    return out.toUtf8();
}

// ---------------------------------------------------------------------------
// Writing

struct DocDeleter
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

/// Adds <name>text</name>; an empty text gives an element with no content.
xmlNodePtr addText(xmlNodePtr parent, const char *name, const QString &text)
{
    if (text.isEmpty())
        return xmlNewChild(parent, nullptr, X(name), nullptr);
    const QByteArray bytes = utf8(text);
    return xmlNewTextChild(parent, nullptr, X(name), X(bytes.constData()));
}

void setAttr(xmlNodePtr node, const char *name, const QString &value)
{
    const QByteArray bytes = utf8(value);
    xmlNewProp(node, X(name), X(bytes.constData()));
}

QString flagText(int value)
{
    return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateCreatedText()
{
    const QDateTime now = QDateTime::currentDateTime();
    QString text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const int micro = now.time().msec() * 1000;
    if (micro != 0)
        text += QStringLiteral(".%1").arg(micro, 6, 10, QLatin1Char('0'));
    return text;
}

void writeOptions(xmlNodePtr parent, const VantrelographSectionOptionsRec &opts)
{
    using R = VantrelographSectionOptionsRec;
    for (const OptionElement &e : kOptionElements) {
        const FieldValue v = fieldValue(opts, fieldIndex<R>(QLatin1String(e.field)));
        QString text;
        switch (e.kind) {
        case XmlKind::Real:
            text = shortestReal(std::get<double>(v));
            break;
        case XmlKind::Integer:
        case XmlKind::Choice:
            text = QString::number(std::get<int>(v));
            break;
        case XmlKind::Flag:
            text = flagText(std::get<int>(v));
            break;
        case XmlKind::Text:
            text = std::get<QString>(v);
            break;
        }
        addText(parent, e.element, text);
    }
}

// ---------------------------------------------------------------------------
// Reading

/// A reason the file cannot be read; carries the message for the caller.
struct ReadFailure
{
    QString message;
};

/// The message of a failure found at a line of the file (none when not above 0).
QString failureAt(long line, const QString &what)
{
    if (line > 0)
        return QStringLiteral("line %1: %2").arg(line).arg(what);
    return what;
}

[[noreturn]] void fail(const xmlNode *node, const QString &what)
{
    throw ReadFailure{failureAt(node ? xmlGetLineNo(node) : -1, what)};
}

QString nodeName(const xmlNode *node)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(node->name));
}

const xmlNode *firstChild(const xmlNode *parent, const char *name)
{
    for (const xmlNode *c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, X(name)))
            return c;
    return nullptr;
}

const xmlNode *requireChild(const xmlNode *parent, const char *name)
{
    const xmlNode *c = firstChild(parent, name);
    if (!c)
        fail(parent, QStringLiteral("element %1 has no %2").arg(nodeName(parent), QLatin1String(name)));
    return c;
}

/// The text directly inside an element (its text and CDATA children).
QString elementText(const xmlNode *node)
{
    QByteArray bytes;
    for (const xmlNode *c = node->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            bytes += reinterpret_cast<const char *>(c->content);
    return QString::fromUtf8(bytes);
}

QString childText(const xmlNode *parent, const char *name)
{
    return elementText(requireChild(parent, name));
}

QString notANumber(const QString &what, const QString &text)
{
    return QStringLiteral("%1 holds %2, which is not a number").arg(what, quotedValue(text));
}

double toReal(const xmlNode *node, const QString &text, const QString &what)
{
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        fail(node, notANumber(what, text));
    return v;
}

int toInteger(const xmlNode *node, const QString &text, const QString &what)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        fail(node, QStringLiteral("%1 holds %2, which is not an integer").arg(what, quotedValue(text)));
    return v;
}

int toFlag(const xmlNode *node, const QString &text, const QString &what)
{
    if (text == QLatin1String("True"))
        return FlagYes;
    if (text == QLatin1String("False"))
        return FlagNo;
    fail(node, QStringLiteral("%1 holds %2, not True or False").arg(what, quotedValue(text)));
}

double realChild(const xmlNode *parent, const char *name)
{
    const xmlNode *c = requireChild(parent, name);
    return toReal(c, elementText(c), QLatin1String(name));
}

int integerChild(const xmlNode *parent, const char *name)
{
    const xmlNode *c = requireChild(parent, name);
    return toInteger(c, elementText(c), QLatin1String(name));
}

QString noAttribute(const QString &element, const char *name)
{
    return QStringLiteral("element %1 has no attribute %2").arg(element, QLatin1String(name));
}

QString attribute(const xmlNode *node, const char *name, bool required)
{
    for (const xmlAttr *a = node->properties; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE || !xmlStrEqual(a->name, X(name)) || a->ns)
            continue;
        QByteArray bytes;
        for (const xmlNode *c = a->children; c; c = c->next)
            if (c->type == XML_TEXT_NODE && c->content)
                bytes += reinterpret_cast<const char *>(c->content);
        return QString::fromUtf8(bytes);
    }
    if (required)
        fail(node, noAttribute(nodeName(node), name));
    return QString();
}

// ---------------------------------------------------------------------------
// The points, taken while the file is parsed
//
// A section file is mostly Point elements. Building a node for each, with two
// attribute nodes and their texts and a blank text between two points, only
// to read two numbers back and free it all, is most of the work of a load.
// The parser's callbacks therefore read the Offset and Elevation of a plain
// Point of a Points element as it is parsed, into that element's list, and
// build nothing for it or for what stands inside it; the text between the
// points, which nothing reads, is not kept either. A Point that needs the
// general reading (a reference in one of its values, a namespace prefix or
// declaration on it, a place from line 65535 on, where the lines of nodes stop
// counting) is built as a node as before, in its place in the list. The
// tree's other elements are built as usual, and a load reads what it read
// and fails with the messages it failed with before.

constexpr long kLastCountedLine = 65534;

const xmlChar kPoints[] = "Points";
const xmlChar kPoint[] = "Point";

/// The Point children of one Points element, in the order of the file.
struct PointList
{
    /// A Point that is not a plain pair of numbers: a node built as usual,
    /// or the failure its values give (thrown only when the reading gets
    /// there, so that whatever fails earlier in the file is reported first).
    struct Other
    {
        int position = 0; // among all the Point children
        const xmlNode *node = nullptr;
        QString failure;
    };

    SectionPoints points; // the plain points, in order
    std::vector<Other> others;

    int size() const { return points.size() + int(others.size()); }
};

/// Names the parser gives out come from its dictionary, one pointer for each
/// name: the same pointer is the same name, another may still be.
struct ParserNames
{
    const xmlChar *points = nullptr;
    const xmlChar *point = nullptr;
    const xmlChar *offset = nullptr;
    const xmlChar *elevation = nullptr;

    static bool same(const xmlChar *name, const xmlChar *interned, const xmlChar *text)
    {
        return name == interned || xmlStrEqual(name, text);
    }
};

bool isPointsElement(const xmlNode *node, const ParserNames &names = {})
{
    return node && node->type == XML_ELEMENT_NODE && ParserNames::same(node->name, names.points, kPoints);
}

/// One value of a plain Point (its attribute's localname, prefix, URI, value
/// and end, or null when it has none) read as attribute() and toReal() read
/// it; false with the failure when it is missing or not a number.
bool pointValue(const xmlChar *const *attribute, const char *name, long line, double *v, QString *failure)
{
    if (!attribute) {
        *failure = failureAt(line, noAttribute(QStringLiteral("Point"), name));
        return false;
    }
    const char *b = reinterpret_cast<const char *>(attribute[3]);
    const char *e = reinterpret_cast<const char *>(attribute[4]);
    // A number read from the bytes holds nothing but ASCII; a text beyond
    // ASCII is read as the QString it is, with its blanks beyond ASCII.
    bool ok = parseAsciiReal(b, e, v);
    if (!ok && std::any_of(b, e, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        ok = parseReal(QString::fromUtf8(b, int(e - b)), v);
    if (ok && std::isfinite(*v))
        return true;
    *failure = failureAt(line, notANumber(QLatin1String(name), QString::fromUtf8(b, int(e - b))));
    return false;
}

/// Puts the parser's tree building aside for the Point elements (see above);
/// the parser context's callbacks go through it while it lives.
class PointCapture
{
public:
    explicit PointCapture(xmlParserCtxt *ctxt) : m_sax(*ctxt->sax)
    {
        ctxt->_private = this;
        if (ctxt->dict) {
            m_names.points = xmlDictLookup(ctxt->dict, kPoints, -1);
            m_names.point = xmlDictLookup(ctxt->dict, kPoint, -1);
            m_names.offset = xmlDictLookup(ctxt->dict, BAD_CAST "Offset", -1);
            m_names.elevation = xmlDictLookup(ctxt->dict, BAD_CAST "Elevation", -1);
        }
        xmlSAXHandler *sax = ctxt->sax;
        sax->startElementNs = &PointCapture::startElement;
        sax->endElementNs = &PointCapture::endElement;
        // Where both are the same callback the parser does not tell blank
        // text from other text; it must stay so.
        sax->characters = &PointCapture::characters;
        sax->ignorableWhitespace = m_sax.ignorableWhitespace == m_sax.characters ? &PointCapture::characters
                                                                                   : &PointCapture::ignorableWhitespace;
        sax->cdataBlock = &PointCapture::cdataBlock;
        sax->comment = &PointCapture::comment;
        sax->processingInstruction = &PointCapture::processingInstruction;
        sax->reference = &PointCapture::reference;
    }
    PointCapture(const PointCapture &) = delete;
    PointCapture &operator=(const PointCapture &) = delete;

    /// The points gathered for a Points element; null when its Point
    /// children (if any) are nodes of the tree.
    static const PointList *pointsOf(const xmlNode *points)
    {
        return isPointsElement(points) ? static_cast<const PointList *>(points->_private) : nullptr;
    }

private:
    static xmlParserCtxt *context(void *ctx) { return static_cast<xmlParserCtxt *>(ctx); }
    static PointCapture *of(void *ctx) { return static_cast<PointCapture *>(context(ctx)->_private); }
    static long lineOf(void *ctx)
    {
        const xmlParserCtxt *ctxt = context(ctx);
        return ctxt->input ? ctxt->input->line : 0;
    }

    PointList *listOf(xmlNode *points)
    {
        if (!points->_private) {
            m_lists.emplace_back();
            points->_private = &m_lists.back();
        }
        return static_cast<PointList *>(points->_private);
    }

    /// Takes a plain Point into the list; false when it needs a node.
    bool take(PointList *list, long line, int nbAttributes, const xmlChar **attributes) const
    {
        const xmlChar *const *offset = nullptr;
        const xmlChar *const *elevation = nullptr;
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar *const *a = attributes + 5 * i; // localname, prefix, URI, value, end
            if (a[1])
                continue; // a prefixed name is not the one the reading asks for
            if (!offset && ParserNames::same(a[0], m_names.offset, BAD_CAST "Offset"))
                offset = a;
            else if (!elevation && ParserNames::same(a[0], m_names.elevation, BAD_CAST "Elevation"))
                elevation = a;
        }
        // A reference in a value is decoded only where its node is built.
        for (const xmlChar *const *a : {offset, elevation})
            if (a && std::find(a[3], a[4], '&') != a[4])
                return false;

        SectionPoint point;
        PointList::Other failed;
        failed.position = list->size();
        if (pointValue(offset, "Offset", line, &point.offset, &failed.failure)
            && pointValue(elevation, "Elevation", line, &point.elevation, &failed.failure))
            list->points.append(point);
        else
            list->others.push_back(std::move(failed));
        return true;
    }

    static void startElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI,
                             int nbNamespaces, const xmlChar **namespaces, int nbAttributes, int nbDefaulted,
                             const xmlChar **attributes)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth > 0) {
            ++self->m_skipDepth;
            return;
        }
        xmlNode *parent = context(ctx)->node;
        // The name the tree would give it: an undeclared prefix stays part of it.
        const bool point = ParserNames::same(localname, self->m_names.point, kPoint) && (!prefix || URI)
                           && isPointsElement(parent, self->m_names);
        if (point) {
            PointList *list = self->listOf(parent);
            const long line = lineOf(ctx);
            if (!prefix && nbNamespaces == 0 && nbDefaulted == 0 && line > 0 && line <= kLastCountedLine
                && self->take(list, line, nbAttributes, attributes)) {
                self->m_skipDepth = 1;
                return;
            }
            self->m_sax.startElementNs(ctx, localname, prefix, URI, nbNamespaces, namespaces, nbAttributes,
                                       nbDefaulted, attributes);
            xmlNode *built = context(ctx)->node;
            if (built != parent) {
                PointList::Other other;
                other.position = list->size();
                other.node = built;
                list->others.push_back(other);
            }
            return;
        }
        self->m_sax.startElementNs(ctx, localname, prefix, URI, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                                   attributes);
    }

    static void endElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth > 0) {
            --self->m_skipDepth;
            return;
        }
        self->m_sax.endElementNs(ctx, localname, prefix, URI);
    }

    static void characters(void *ctx, const xmlChar *ch, int len)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth > 0)
            return;
        if (isPointsElement(context(ctx)->node, self->m_names) && lineOf(ctx) <= kLastCountedLine)
            return; // nothing reads the text between the points
        self->m_sax.characters(ctx, ch, len);
    }

    static void ignorableWhitespace(void *ctx, const xmlChar *ch, int len)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth == 0 && self->m_sax.ignorableWhitespace)
            self->m_sax.ignorableWhitespace(ctx, ch, len);
    }

    static void cdataBlock(void *ctx, const xmlChar *value, int len)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth == 0 && self->m_sax.cdataBlock)
            self->m_sax.cdataBlock(ctx, value, len);
    }

    static void comment(void *ctx, const xmlChar *value)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth == 0 && self->m_sax.comment)
            self->m_sax.comment(ctx, value);
    }

    static void processingInstruction(void *ctx, const xmlChar *target, const xmlChar *data)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth == 0 && self->m_sax.processingInstruction)
            self->m_sax.processingInstruction(ctx, target, data);
    }

    static void reference(void *ctx, const xmlChar *name)
    {
        PointCapture *self = of(ctx);
        if (self->m_skipDepth == 0 && self->m_sax.reference)
            self->m_sax.reference(ctx, name);
    }

    const xmlSAXHandler m_sax; // the tree builder's own callbacks
    ParserNames m_names;
    int m_skipDepth = 0; // inside a taken Point: the elements open in it
    std::deque<PointList> m_lists;
};

/// A Point node's offset and elevation.
SectionPoint pointOf(const xmlNode *p)
{
    SectionPoint point;
    point.offset = toReal(p, attribute(p, "Offset", true), QStringLiteral("Offset"));
    point.elevation = toReal(p, attribute(p, "Elevation", true), QStringLiteral("Elevation"));
    return point;
}

/// The points of a Points element, in order; the first that cannot be read
/// fails the load.
SectionPoints readPoints(const xmlNode *pts)
{
    const PointList *list = PointCapture::pointsOf(pts);
    SectionPoints points;
    if (!list) {
        for (const xmlNode *p = pts->children; p; p = p->next)
            if (p->type == XML_ELEMENT_NODE && xmlStrEqual(p->name, kPoint))
                points.append(pointOf(p));
        return points;
    }
    if (list->others.empty())
        return list->points;
    points.reserve(list->size());
    int plain = 0;
    auto other = list->others.begin();
    for (int i = 0; i < list->size(); ++i) {
        if (other != list->others.end() && other->position == i) {
            if (!other->node)
                throw ReadFailure{other->failure};
            points.append(pointOf(other->node));
            ++other;
        } else {
            points.append(list->points.at(plain++));
        }
    }
    return points;
}

void readHeader(const xmlNode *root, ReadAppHeaderXMLRec *header, bool *ours)
{
    const xmlNode *h = requireChild(root, "Header");
    header->FullAppName = childText(h, "AppName");
    header->Developer = childText(h, "Developer");
    if (header->FullAppName != QLatin1String(kAppName) || header->Developer != QLatin1String(kDeveloper)) {
        *ours = false;
        return;
    }
    *ours = true;
    const xmlNode *version = requireChild(h, "Version");
    const QString versionText = elementText(version);
    const QStringList parts = versionText.split(QLatin1Char('.'));
    if (parts.size() != 3)
        fail(version, QStringLiteral("Version holds %1, not major.minor.revision").arg(quotedValue(versionText)));
    header->MajorVersion = toInteger(version, parts[0], QStringLiteral("Version"));
    header->MinorVersion = toInteger(version, parts[1], QStringLiteral("Version"));
    header->Revision = toInteger(version, parts[2], QStringLiteral("Version"));
    header->CurrentVersion = versionText;

    const xmlNode *type = requireChild(h, "SectionType");
    const QString typeText = elementText(type);
    if (typeText == QLatin1String("Ground"))
        header->SectionType = 1;
    else if (typeText == QLatin1String("Typical"))
        header->SectionType = 0;
    else
        fail(type, QStringLiteral("SectionType holds %1, not Ground or Typical").arg(quotedValue(typeText)));
}

void readProjectInfo(const xmlNode *root, VantrelographInformationRec *info, MapTexts *maptexts)
{
    using R = VantrelographInformationRec;
    const xmlNode *p = requireChild(root, "ProjectInfo");
    for (const char *name : kInfoTextElements)
        setFieldValue(*info, fieldIndex<R>(QLatin1String(name)), FieldValue(childText(p, name)));

    // "True"/"False"; an empty element stands for a value that is neither and
    // leaves the field as it was; a missing one reads as 0 like any flag.
    if (const xmlNode *locale = firstChild(p, "UseLocaleLanguage")) {
        const QString text = elementText(locale);
        if (!text.isEmpty())
            info->LocaleLang = toFlag(locale, text, QStringLiteral("UseLocaleLanguage"));
    } else {
        info->LocaleLang = FlagNo;
    }

    const xmlNode *texts = requireChild(p, "MapTexts");
    maptexts->clear();
    for (const xmlNode *c = texts->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, X("MapText")))
            maptexts->append({attribute(c, "Label", false), attribute(c, "Locale", false)});
}

void readOptions(const xmlNode *root, VantrelographSectionOptionsRec *opts)
{
    using R = VantrelographSectionOptionsRec;
    const xmlNode *o = requireChild(root, "SectionOptions");
    for (const OptionElement &e : kOptionElements) {
        const int index = fieldIndex<R>(QLatin1String(e.field));
        const QString what = QLatin1String(e.element);
        const xmlNode *c = firstChild(o, e.element);
        if (!c) {
            if (e.kind != XmlKind::Flag)
                fail(o, QStringLiteral("element SectionOptions has no %1").arg(what));
            setFieldValue(*opts, index, FieldValue(FlagNo));
            continue;
        }
        const QString text = elementText(c);
        switch (e.kind) {
        case XmlKind::Real:
            setFieldValue(*opts, index, FieldValue(toReal(c, text, what)));
            break;
        case XmlKind::Integer:
        case XmlKind::Choice:
            setFieldValue(*opts, index, FieldValue(toInteger(c, text, what)));
            break;
        case XmlKind::Flag:
            setFieldValue(*opts, index, FieldValue(toFlag(c, text, what)));
            break;
        case XmlKind::Text:
            setFieldValue(*opts, index, FieldValue(text));
            break;
        }
    }
}

void readPageSetup(const xmlNode *root, PaperSizeRec *paper)
{
    const xmlNode *p = requireChild(root, "PageSetup");
    const xmlNode *size = requireChild(p, "Size");
    const QString name = elementText(size);
    if (name.isEmpty()) {
        // Written for a size index outside the five kinds: the stored width and
        // height still describe the sheet, so it is read as a custom one.
        paper->Size = 5;
    } else if (const auto index = mapNameToPaperSizeIndex(name)) {
        paper->Size = *index;
    } else {
        fail(size, QStringLiteral("Size holds %1, not one of %2").arg(quotedValue(name), paperSizeNames().join(QStringLiteral(", "))));
    }
    paper->Width = realChild(p, "Width");
    paper->Height = realChild(p, "Height");
}

// More sections than any document could hold; a larger count is hostile.
constexpr int kMaxSectionCount = 1000000;

void readSections(const xmlNode *root, SectionList *sections, int *count)
{
    const xmlNode *s = requireChild(root, "Sections");
    const xmlNode *num = requireChild(s, "NumSections");
    *count = toInteger(num, elementText(num), QStringLiteral("NumSections"));
    if (*count < 0 || *count > kMaxSectionCount)
        fail(num, QStringLiteral("NumSections holds %1, which is not a possible number of sections").arg(*count));

    sections->clear();
    for (const xmlNode *c = s->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, X("Section")))
            continue;
        PaperPos pos;
        pos.x = realChild(c, "XPositionOnPaper");
        pos.y = realChild(c, "YPositionOnPaper");
        pos.top = realChild(c, "TopGridElev");
        integerChild(c, "NumPoints"); // must be an integer; the Point elements count
        const SectionPoints points = readPoints(requireChild(c, "Points"));
        sections->append(CrossSection(sections->size(), attribute(c, "Name", false), pos, points));
    }
}

struct ParserCtxtDeleter
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};

QString parserError(xmlParserCtxtPtr ctxt)
{
    const xmlError *err = xmlCtxtGetLastError(ctxt);
    if (!err || !err->message)
        return QStringLiteral("the file is not well-formed XML");
    const QString msg = QString::fromUtf8(err->message).simplified();
    if (err->line > 0)
        return QStringLiteral("line %1: not well-formed XML: %2").arg(err->line).arg(msg);
    return QStringLiteral("not well-formed XML: %1").arg(msg);
}

} // namespace

QByteArray readWriteXMLFile::toXml(const WriteAppHeaderRec &header, const MapTexts &maptexts,
                                   const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                                   const VantrelographSectionOptionsRec &sectops, const SectionList &sections)
{
    const bool ground = header.SectionType == 1;
    DocPtr doc(xmlNewDoc(X("1.0")));
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, X("root"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNewProp(root, X("version"), X("1.0"));
    xmlAddChild(root, xmlNewDocComment(doc.get(), X("Generated by Vantrelograph")));
    xmlAddChild(root, xmlNewDocComment(doc.get(), ground ? X("This data file is Existing ground section")
                                                         : X("This data file is Typical section")));

    xmlNodePtr h = xmlNewChild(root, nullptr, X("Header"), nullptr);
    addText(h, "AppName", header.FullAppName);
    addText(h, "Developer", header.Developer);
    addText(h, "Version", header.MajorVersion + QLatin1Char('.') + header.MinorVersion + QLatin1Char('.') +
                              header.Revision);
    addText(h, "SectionType", ground ? QStringLiteral("Ground") : QStringLiteral("Typical"));
    addText(h, "DateCreated", dateCreatedText());

    if (ground) {
        using I = VantrelographInformationRec;
        xmlNodePtr p = xmlNewChild(root, nullptr, X("ProjectInfo"), nullptr);
        for (const char *name : kInfoTextElements)
            addText(p, name, std::get<QString>(fieldValue(projinfo, fieldIndex<I>(QLatin1String(name)))));
        QString locale;
        if (projinfo.LocaleLang == 0)
            locale = QStringLiteral("False");
        else if (projinfo.LocaleLang == -1)
            locale = QStringLiteral("True");
        addText(p, "UseLocaleLanguage", locale);
        xmlNodePtr texts = xmlNewChild(p, nullptr, X("MapTexts"), nullptr);
        for (const MapTextPair &pair : maptexts) {
            xmlNodePtr t = xmlNewChild(texts, nullptr, X("MapText"), nullptr);
            setAttr(t, "Label", pair.english);
            setAttr(t, "Locale", pair.locale);
        }

        writeOptions(xmlNewChild(root, nullptr, X("SectionOptions"), nullptr), sectops);

        xmlNodePtr page = xmlNewChild(root, nullptr, X("PageSetup"), nullptr);
        addText(page, "Size", mapPaperSizeIndexToName(papersize.Size).value_or(QString()));
        addText(page, "Width", shortestReal(papersize.Width));
        addText(page, "Height", shortestReal(papersize.Height));
    }

    xmlNodePtr secs = xmlNewChild(root, nullptr, X("Sections"), nullptr);
    addText(secs, "NumSections", QString::number(sections.size()));
    for (const CrossSection &cs : sections) {
        xmlNodePtr s = xmlNewChild(secs, nullptr, X("Section"), nullptr);
        setAttr(s, "Name", cs.sectionName());
        addText(s, "XPositionOnPaper", shortestReal(cs.paperPos().x));
        addText(s, "YPositionOnPaper", shortestReal(cs.paperPos().y));
        addText(s, "TopGridElev", shortestReal(cs.paperPos().top));
        addText(s, "NumPoints", QString::number(cs.sectionPoints().size()));
        xmlNodePtr pts = xmlNewChild(s, nullptr, X("Points"), nullptr);
        for (const SectionPoint &pt : cs.sectionPoints()) {
            xmlNodePtr p = xmlNewChild(pts, nullptr, X("Point"), nullptr);
            xmlNewProp(p, X("Offset"), X(shortestReal(pt.offset).toLatin1().constData()));
            xmlNewProp(p, X("Elevation"), X(shortestReal(pt.elevation).toLatin1().constData()));
        }
    }

    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_FORMAT | XML_SAVE_NO_DECL);
    xmlSaveDoc(save, doc.get());
    xmlSaveClose(save);
    QByteArray out(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return out;
}

bool readWriteXMLFile::saveFile(const QString &filename, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                                const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                                const VantrelographSectionOptionsRec &sectops, const SectionList &sections,
                                QString *error)
{
    return writeFileAtomically(filename, toXml(header, maptexts, projinfo, papersize, sectops, sections), error);
}

namespace {

/// What the parser reads, a piece at a time as it needs it: the file (or the
/// bytes) is neither held whole nor copied whole once more.
struct ParserInput
{
    QIODevice *device = nullptr;
    const QByteArray *bytes = nullptr;
    qint64 at = 0;
    bool failed = false; // the device could not be read

    static int read(void *context, char *buffer, int len)
    {
        auto *input = static_cast<ParserInput *>(context);
        if (input->device) {
            const qint64 n = input->device->read(buffer, len);
            if (n < 0) {
                input->failed = true;
                return -1;
            }
            return int(n);
        }
        const qint64 n = std::min<qint64>(len, input->bytes->size() - input->at);
        std::memcpy(buffer, input->bytes->constData() + input->at, size_t(n));
        input->at += n;
        return int(n);
    }
};

XmlLoadResult cannotRead(const QFile &file)
{
    XmlLoadResult r;
    r.cannotOpen = true;
    r.error = file.errorString();
    return r;
}

XmlLoadResult parseSectionFile(ParserInput *input, const VantrelographInformationRec &projinfo,
                               const VantrelographSectionOptionsRec &sectopts);

} // namespace

XmlLoadResult readWriteXMLFile::loadFile(const QString &fname, const VantrelographInformationRec &projinfo,
                                         const VantrelographSectionOptionsRec &sectopts)
{
    QFile file(fname);
    if (!file.open(QIODevice::ReadOnly))
        return cannotRead(file);
    ParserInput input;
    input.device = &file;
    XmlLoadResult result = parseSectionFile(&input, projinfo, sectopts);
    // A file that cannot be read to its end is reported as such, before
    // anything its content says, wherever the parser stopped.
    char rest[16384];
    while (!input.failed) {
        const qint64 n = file.read(rest, sizeof rest);
        if (n < 0)
            input.failed = true;
        if (n <= 0)
            break;
    }
    if (input.failed || file.error() != QFileDevice::NoError)
        return cannotRead(file);
    if (result.success)
        m_numSection = result.document.NumSection;
    return result;
}

XmlLoadResult readWriteXMLFile::loadBytes(const QByteArray &bytes, const VantrelographInformationRec &projinfo,
                                          const VantrelographSectionOptionsRec &sectopts)
{
    ParserInput input;
    input.bytes = &bytes;
    XmlLoadResult result = parseSectionFile(&input, projinfo, sectopts);
    if (result.success)
        m_numSection = result.document.NumSection;
    return result;
}

namespace {

XmlLoadResult parseSectionFile(ParserInput *input, const VantrelographInformationRec &projinfo,
                               const VantrelographSectionOptionsRec &sectopts)
{
    XmlLoadResult result;
    std::unique_ptr<xmlParserCtxt, ParserCtxtDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    PointCapture capture(ctxt.get());
    // No network, no entity substitution, no DTD loading or default attributes.
    DocPtr doc(xmlCtxtReadIO(ctxt.get(), &ParserInput::read, nullptr, input, nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        result.error = parserError(ctxt.get());
        return result;
    }
    if (doc->intSubset || doc->extSubset) {
        result.error = QStringLiteral("document type declarations are not accepted in section files");
        return result;
    }
    const xmlNode *root = xmlDocGetRootElement(doc.get());
    if (!root) {
        result.error = QStringLiteral("the file has no root element");
        return result;
    }

    XmlSectionDocument d;
    d.projinfo = projinfo;
    d.sectopts = sectopts;
    try {
        bool ours = false;
        readHeader(root, &d.header, &ours);
        if (!ours)
            return result; // another application's file: failure without a message
        if (d.isGround()) {
            readProjectInfo(root, &d.projinfo, &d.maptexts);
            readPageSetup(root, &d.papersize);
            readOptions(root, &d.sectopts);
        }
        readSections(root, &d.sections, &d.NumSection);
    } catch (const ReadFailure &f) {
        result.error = f.message;
        return result;
    }
    result.success = true;
    result.document = d;
    return result;
}

} // namespace

} // namespace vg
