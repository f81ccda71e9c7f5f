// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmltree.h"

#include "files/messagetext.h"
#include "landxml/libxmlquiet.h"
#include "model/numberformat.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace vg {

// ---------------------------------------------------------------------------
// libxml2 kept silent

LibxmlQuiet::LibxmlQuiet()
{
    // The handler in force before is remembered and put back by the destructor. Objects of this
    // class must therefore end in the reverse order of their creation, or an older handler is
    // restored too early.
    m_previousContext = xmlStructuredErrorContext;
    m_previousHandler = xmlStructuredError;
    // libxml2 keeps this address as the context for its error calls, so the object must stay where
    // it is for as long as the handler is set.
    xmlSetStructuredErrorFunc(this, &LibxmlQuiet::record);
}

LibxmlQuiet::~LibxmlQuiet()
{
    xmlSetStructuredErrorFunc(m_previousContext, m_previousHandler);
}

// Only the first real error is kept, since those after it are often just its consequences. The
// function serves both as the global handler set above and as the handler of a single reader in
// LandXmlStream::open.
void LibxmlQuiet::record(void *self, xmlErrorPtr error)
{
    auto *quiet = static_cast<LibxmlQuiet *>(self);
    if (!quiet || !error || error->level < XML_ERR_ERROR || quiet->m_failed)
        return;
    quiet->m_failed = true;
    // Running out of memory says nothing about the file, so it is flagged apart and parse() can
    // report it as CannotRead instead of NotXml.
    quiet->m_outOfMemory = error->code == XML_ERR_NO_MEMORY;
    quiet->m_line = error->line;
    quiet->m_message = error->message ? QString::fromUtf8(error->message).simplified() : QString();
}

// ---------------------------------------------------------------------------
// Errors

QString LandXmlError::message() const
{
    QString out;
    if (line > 0)
        out += QStringLiteral("line %1: ").arg(line);
    if (!element.isEmpty())
        out += element + QStringLiteral(": ");
    return out + reason;
}

namespace {

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

LandXmlError makeError(LandXmlError::Kind kind, const QString &element, long line, const QString &reason)
{
    LandXmlError e;
    e.kind = kind;
    e.element = element;
    e.line = line;
    e.reason = reason;
    return e;
}

// These are the four characters XML counts as white space. Another Unicode space, such as a
// no-break space, stays part of the token around it.
bool isXmlBlank(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r';
}

// The two failures are kept apart because their messages differ, and because landXmlNumbers
// accepts a finite value that is TooLarge.
enum class NumberCheck { Ok, NotNumber, TooLarge };

// NaN counts as NotNumber and infinity as TooLarge. The limit holds for both signs and is itself
// still allowed. On TooLarge the parsed number is left in value, which landXmlNumbers relies on.
NumberCheck checkNumber(QStringView text, double *value)
{
    if (!parseReal(text, value) || std::isnan(*value))
        return NumberCheck::NotNumber;
    if (!std::isfinite(*value) || std::abs(*value) > LandXmlLargestValue)
        return NumberCheck::TooLarge;
    return NumberCheck::Ok;
}

QString tooLargeText()
{
    return QStringLiteral("beyond %1, which no survey reaches").arg(shortestReal(LandXmlLargestValue));
}

} // namespace

// ---------------------------------------------------------------------------
// Elements

QString LandXmlElement::name() const
{
    return m_node ? fromXml(m_node->name) : QString();
}

// Only the local name is compared, so the element's namespace makes no difference. An element
// without a node matches nothing.
bool LandXmlElement::is(const char *localName) const
{
    return m_node && m_node->type == XML_ELEMENT_NODE && xmlStrEqual(m_node->name, X(localName));
}

QString LandXmlElement::namespaceUri() const
{
    return (m_node && m_node->ns) ? fromXml(m_node->ns->href) : QString();
}

long LandXmlElement::line() const
{
    if (!m_node)
        return 0;
    // From line 65535 on an element keeps no line of its own; the text before
    // it, which ends where the element starts, keeps it (libxml2 itself asks
    // the text inside or after the element first, which ends a line later).
    const xmlNode *before = m_node->prev;
    // The line field has 16 bits and stops at 65535. With XML_PARSE_BIG_LINES the parser stores
    // the full line of a text node in psvi, so that pointer is a plain number here and must never
    // be followed.
    if (m_node->line == USHRT_MAX && before && before->type == XML_TEXT_NODE && before->line == USHRT_MAX
        && before->psvi)
        return long(reinterpret_cast<std::ptrdiff_t>(before->psvi));
    return xmlGetLineNo(const_cast<xmlNode *>(m_node));
}

// A missing attribute gives nullopt and a present but empty one an empty string. With p:name="A"
// and name="B" on one element the answer is "B", in whichever order they stand.
std::optional<QString> LandXmlElement::attribute(const char *localName) const
{
    if (!m_node)
        return std::nullopt;
    const xmlAttr *found = nullptr;
    for (const xmlAttr *a = m_node->properties; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE || !xmlStrEqual(a->name, X(localName)))
            continue;
        // An unprefixed attribute wins over a prefixed one of the same name.
        if (!found || (found->ns && !a->ns))
            found = a;
    }
    if (!found)
        return std::nullopt;
    // The pieces are joined as bytes and decoded once at the end. Nodes of other kinds, such as
    // entity references, add nothing, which is one reason parse() refuses files that declare
    // entities.
    QByteArray bytes;
    for (const xmlNode *c = found->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            bytes += reinterpret_cast<const char *>(c->content);
    return QString::fromUtf8(bytes);
}

// For callers to whom a blank attribute means the same as none; what they get is trimmed and never
// empty.
std::optional<QString> LandXmlElement::nonEmptyAttribute(const char *localName) const
{
    std::optional<QString> value = attribute(localName);
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Only text directly inside the element counts, so <P>1 <b>2</b> 3</P> gives the 1 and the 3
// without the 2. LandXmlStream::readText, by contrast, includes the text of nested elements.
QString LandXmlElement::text() const
{
    if (!m_node)
        return QString();
    QByteArray bytes;
    for (const xmlNode *c = m_node->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            bytes += reinterpret_cast<const char *>(c->content);
    return QString::fromUtf8(bytes);
}

// When there is no such child the result is an element without a node. Its methods accept that
// state, so calls can be chained and tested at the end.
LandXmlElement LandXmlElement::firstChild(const char *localName) const
{
    if (!m_node)
        return {};
    for (const xmlNode *c = m_node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, X(localName)))
            return LandXmlElement(c);
    return {};
}

// A null name selects every child element. Text, comments and other nodes are passed over, and the
// order is that of the file.
QVector<LandXmlElement> LandXmlElement::children(const char *localName) const
{
    QVector<LandXmlElement> out;
    if (!m_node)
        return out;
    for (const xmlNode *c = m_node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!localName || xmlStrEqual(c->name, X(localName))))
            out.append(LandXmlElement(c));
    return out;
}

QVector<LandXmlElement> LandXmlElement::descendants(const char *localName) const
{
    QVector<LandXmlElement> out;
    if (!m_node)
        return out;
    // Depth first, in document order, without recursion: the parser already
    // bounds the depth, but a walk should not depend on it.
    const xmlNode *n = m_node->children;
    while (n) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(localName)))
            out.append(LandXmlElement(n));
        // The children of a matching element are walked too, so nested matches are found. Only
        // elements are entered: the children of an entity reference node lead to the entity's
        // declaration, outside this subtree.
        if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        // Climb until an ancestor has a next sibling. In <A><B><C/></B><D/></A> the walk goes from
        // C up to B and on to D. Coming back to m_node ends it, so its own siblings are never
        // visited.
        while (n && !n->next) {
            n = n->parent;
            if (n == m_node)
                return out;
        }
        if (n)
            n = n->next;
    }
    return out;
}

// This never returns. Callers depend on that, both where they use a value straight after the check
// and in switch cases that end with this call instead of a break.
void LandXmlElement::fail(const QString &reason) const
{
    throw LandXmlFailure{makeError(LandXmlError::Invalid, name(), line(), reason)};
}

std::optional<double> LandXmlElement::optionalNumber(const char *attributeName) const
{
    // Only a missing attribute gives nullopt. One that is present but cannot be read throws, so a
    // typing error is not mistaken for an absent value.
    const std::optional<QString> text = attribute(attributeName);
    if (!text)
        return std::nullopt;
    double v = 0.0;
    switch (checkNumber(*text, &v)) {
    case NumberCheck::Ok:
        return v;
    case NumberCheck::NotNumber:
        fail(QStringLiteral("%1 holds %2, which is not a number").arg(QLatin1String(attributeName), quotedValue(*text)));
    case NumberCheck::TooLarge:
        fail(QStringLiteral("%1 holds %2, %3").arg(QLatin1String(attributeName), quotedValue(*text), tooLargeText()));
    }
    return std::nullopt;
}

// The dereference at the end is sound because fail() has already thrown when there is no value.
double LandXmlElement::number(const char *attributeName) const
{
    const std::optional<double> v = optionalNumber(attributeName);
    if (!v)
        fail(QStringLiteral("has no %1 attribute").arg(QLatin1String(attributeName)));
    return *v;
}

// Splits the text at XML blanks and checks each token in place. Messages count the values from 1.
// Empty text gives an empty list and no failure, so callers that need numbers must test the size
// themselves.
QVector<double> LandXmlElement::numberTuples(int tupleSize, const QString &what) const
{
    const QString all = text();
    QVector<double> values;
    const int n = all.size();
    int i = 0;
    while (i < n) {
        while (i < n && isXmlBlank(all.at(i)))
            ++i;
        if (i >= n)
            break;
        const int start = i;
        while (i < n && !isXmlBlank(all.at(i)))
            ++i;
        // The token is a view into all, which therefore has to stay alive and unchanged throughout
        // the loop.
        const QStringView token = QStringView(all).mid(start, i - start);
        double v = 0.0;
        switch (checkNumber(token, &v)) {
        case NumberCheck::Ok:
            values.append(v);
            break;
        case NumberCheck::NotNumber:
            fail(QStringLiteral("value %1, %2, is not a number").arg(values.size() + 1).arg(quotedValue(token.toString())));
        case NumberCheck::TooLarge:
            fail(QStringLiteral("value %1, %2, is %3")
                     .arg(values.size() + 1)
                     .arg(quotedValue(token.toString()), tooLargeText()));
        }
    }
    // With a tuple size of 2, five numbers leave a remainder of 1 and are refused. A size of 1 or
    // less accepts any count.
    if (tupleSize > 1 && values.size() % tupleSize != 0)
        fail(QStringLiteral("holds %1 numbers, which is not a whole number of %2").arg(values.size()).arg(what));
    return values;
}

// Unlike the element methods this does not throw, and the caller cannot tell text that is no
// number from a number that is too large.
std::optional<double> parseLandXmlNumber(QStringView text)
{
    double v = 0.0;
    if (checkNumber(text, &v) != NumberCheck::Ok)
        return std::nullopt;
    return v;
}

// ---------------------------------------------------------------------------
// Parsing

int LandXmlInput::read(void *context, char *buffer, int len)
{
    // libxml2 calls this for each block it needs: a positive result is the number of bytes
    // delivered, 0 means the end and -1 a failure. The data comes from the device when one is set
    // and from the byte array otherwise.
    auto *in = static_cast<LandXmlInput *>(context);
    if (in->device) {
        const qint64 got = in->device->read(buffer, len);
        if (got < 0) {
            // The flag is how parse() and LandXmlStream tell a failed device from bad XML, since
            // the parser itself learns only that reading stopped.
            in->failed = true;
            return -1;
        }
        return int(got);
    }
    // The rest of the array caps the block. For 10000 bytes asked for in blocks of 4000 the calls
    // return 4000, 4000, 2000 and then 0.
    const qint64 got = std::min<qint64>(len, in->bytes->size() - in->at);
    std::memcpy(buffer, in->bytes->constData() + in->at, size_t(got));
    in->at += got;
    return int(got);
}

namespace {

using Input = LandXmlInput;

/// No network, no entity substitution, no DTD loaded and no default
/// attributes from one; nothing printed; line numbers beyond 65535 counted.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

// Frees the parser context alone. The document is separate from it and passes to the caller of
// parse().
struct ContextDeleter
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};

// Counts general and parameter entities in either subset of the DTD. A DOCTYPE that declares none
// of them is still accepted.
bool declaresEntities(const xmlDoc *doc)
{
    for (const xmlDtd *dtd : {doc->intSubset, doc->extSubset})
        if (dtd && (dtd->entities || dtd->pentities))
            return true;
    return false;
}

// On success the caller owns the document. On failure the result is null and error is filled in,
// except when the input itself failed: then only the caller can ask the device for the reason.
xmlDoc *parse(Input *input, LandXmlError *error)
{
    // Created before the parser context, so that messages are caught from the first libxml2 call
    // on.
    LibxmlQuiet quiet;
    std::unique_ptr<xmlParserCtxt, ContextDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        *error = makeError(LandXmlError::CannotRead, QString(), 0, QStringLiteral("out of memory"));
        return nullptr;
    }
    xmlDoc *doc = xmlCtxtReadIO(ctxt.get(), &Input::read, nullptr, input, nullptr, nullptr, ParseOptions);
    // Tested first, because a broken read also leaves the document incomplete and would otherwise
    // be reported as malformed XML. xmlFreeDoc accepts null.
    if (input->failed) {
        xmlFreeDoc(doc);
        return nullptr; // the caller reports the device's error
    }
    // The parser can return a document with an undeclared namespace prefix, so a non-null pointer
    // is not enough and both flags are checked.
    if (!doc || !ctxt->wellFormed || !ctxt->nsWellFormed) {
        xmlFreeDoc(doc);
        // The first error is the cause; those after it follow from it.
        const xmlError *last = xmlCtxtGetLastError(ctxt.get());
        QString what = quiet.message();
        long line = quiet.line();
        // The context's last error is only a fallback for when the handler recorded no text.
        if (what.isEmpty() && last && last->message) {
            what = QString::fromUtf8(last->message).simplified();
            line = last->line;
        }
        // libxml2 reports a text beyond its limit for one node as a lack of memory.
        if (what.contains(QLatin1String("huge text node"))) {
            *error = makeError(LandXmlError::NotXml, QString(), line,
                               QStringLiteral("an element holds more than 10,000,000 bytes of text, more than is "
                                              "read from one element"));
            return nullptr;
        }
        if ((last && last->code == XML_ERR_NO_MEMORY) || quiet.outOfMemory()) {
            *error = makeError(LandXmlError::CannotRead, QString(), 0, QStringLiteral("out of memory"));
            return nullptr;
        }
        if (what.isEmpty())
            what = QStringLiteral("the file is empty or is not XML");
        *error = makeError(LandXmlError::NotXml, QString(), line, QStringLiteral("not well-formed XML: ") + what);
        return nullptr;
    }
    if (declaresEntities(doc)) {
        // The line has to be read before the document is freed, since the subset belongs to it.
        const long line = doc->intSubset ? xmlGetLineNo(reinterpret_cast<xmlNode *>(doc->intSubset)) : 0;
        xmlFreeDoc(doc);
        *error = makeError(LandXmlError::NotXml, QStringLiteral("DOCTYPE"), line > 0 ? line : 0,
                           QStringLiteral("declares entities, which are not read from LandXML files"));
        return nullptr;
    }
    const xmlNode *root = xmlDocGetRootElement(doc);
    if (!root || !xmlStrEqual(root->name, X("LandXML"))) {
        // The root's name and line are copied out here for the same reason: the node is gone after
        // xmlFreeDoc.
        const QString name = root ? fromXml(root->name) : QString();
        const long line = root ? xmlGetLineNo(const_cast<xmlNode *>(root)) : 0;
        xmlFreeDoc(doc);
        *error = makeError(LandXmlError::NotLandXml, name, line,
                           QStringLiteral("not a LandXML file (its root element is %1, not LandXML)")
                               .arg(quotedValue(name)));
        return nullptr;
    }
    return doc;
}

} // namespace

// Every LandXmlElement taken from this tree points into the document, so none may be used after
// this. Strings and numbers they returned are copies and stay valid.
LandXmlTree::~LandXmlTree()
{
    xmlFreeDoc(m_doc);
}

std::unique_ptr<LandXmlTree> LandXmlTree::readFile(const QString &path, LandXmlError *error)
{
    QFile file(path);
    // Tested before opening, so that a folder gets a plain reason of its own.
    if (QFileInfo(path).isDir()) {
        *error = makeError(LandXmlError::CannotRead, QString(), 0, QStringLiteral("is a folder"));
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = makeError(LandXmlError::CannotRead, QString(), 0, file.errorString());
        return nullptr;
    }
    Input input;
    input.device = &file;
    xmlDoc *doc = parse(&input, error);
    // The file's own error state is checked as well, because the parser may have returned a
    // document all the same. That document is freed here, and the device's reason replaces
    // whatever parse() reported.
    if (input.failed || file.error() != QFileDevice::NoError) {
        xmlFreeDoc(doc);
        *error = makeError(LandXmlError::CannotRead, QString(), 0, file.errorString());
        return nullptr;
    }
    if (!doc)
        return nullptr;
    return std::unique_ptr<LandXmlTree>(new LandXmlTree(doc));
}

// The array is only read during this call. The tree keeps no pointer to it, so the caller may drop
// it afterwards.
std::unique_ptr<LandXmlTree> LandXmlTree::readBytes(const QByteArray &bytes, LandXmlError *error)
{
    Input input;
    input.bytes = &bytes;
    xmlDoc *doc = parse(&input, error);
    if (!doc)
        return nullptr;
    return std::unique_ptr<LandXmlTree>(new LandXmlTree(doc));
}

LandXmlElement LandXmlTree::root() const
{
    return LandXmlElement(xmlDocGetRootElement(m_doc));
}

QString LandXmlTree::version() const
{
    return root().attribute("version").value_or(QString()).trimmed();
}

// ---------------------------------------------------------------------------
// Streaming

LandXmlStream::LandXmlStream() = default;

// The reader holds the addresses of m_input and m_quiet. It is freed here, before the members are
// destroyed.
LandXmlStream::~LandXmlStream()
{
    if (m_reader)
        xmlFreeTextReader(m_reader);
}

const QString &LandXmlStream::error() const
{
    return m_error;
}

// Looks for the cause in order: the device first, since a failed read also upsets the parser, then
// the first recorded parser error, then a general text with the current line. An error already
// noted is never replaced.
void LandXmlStream::noteFailure()
{
    if (!m_error.isEmpty())
        return;
    if (m_input.failed) {
        m_error = m_file.errorString();
        return;
    }
    if (m_quiet.failed()) {
        m_error = QStringLiteral("line %1: %2")
                      .arg(m_quiet.line())
                      .arg(m_quiet.message().isEmpty() ? QStringLiteral("malformed XML") : m_quiet.message());
        return;
    }
    m_error = QStringLiteral("line %1: malformed XML").arg(m_reader ? xmlTextReaderGetParserLineNumber(m_reader) : 0);
}

bool LandXmlStream::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (QFileInfo(path).isDir() || !m_file.open(QIODevice::ReadOnly)) {
        *error = QFileInfo(path).isDir() ? QStringLiteral("is a folder") : m_file.errorString();
        return false;
    }
    // Set before the reader exists, because LandXmlInput::read falls back to the byte array when
    // it has no device.
    m_input.device = &m_file;
    m_reader = xmlReaderForIO(&LandXmlInput::read, nullptr, &m_input, nullptr, nullptr, ParseOptions);
    if (!m_reader) {
        *error = QStringLiteral("cannot read it as XML");
        return false;
    }
    // The reader reports to m_quiet, and next() and readText() turn what it recorded into m_error
    // through noteFailure().
    xmlTextReaderSetStructuredErrorHandler(m_reader, &LibxmlQuiet::record, &m_quiet);
    if (!next()) {
        *error = m_error.isEmpty() ? QStringLiteral("the file holds no XML element") : QStringLiteral("not XML: ") + m_error;
        return false;
    }
    if (m_name != QLatin1String("LandXML")) {
        *error = QStringLiteral("not a LandXML file (its root element is <%1>)").arg(m_name);
        return false;
    }
    return true;
}

bool LandXmlStream::next()
{
    if (!m_reader || !m_error.isEmpty())
        return false;
    // An error the parser reads past (a namespace prefix never declared)
    // ends the reading all the same.
    if (m_quiet.failed()) {
        noteFailure();
        return false;
    }
    for (;;) {
        const int r = xmlTextReaderRead(m_reader);
        if (r != 1) {
            // A result of 0 is a clean end only if neither the parser nor the device has failed;
            // otherwise a file that was cut short would pass as complete.
            if (r < 0 || m_quiet.failed() || m_input.failed)
                noteFailure();
            return false;
        }
        const int type = xmlTextReaderNodeType(m_reader);
        if (type != XML_READER_TYPE_ELEMENT && type != XML_READER_TYPE_END_ELEMENT)
            continue;
        m_start = type == XML_READER_TYPE_ELEMENT;
        m_empty = m_start && xmlTextReaderIsEmptyElement(m_reader) == 1;
        m_depth = xmlTextReaderDepth(m_reader);
        m_name = fromXml(xmlTextReaderConstLocalName(m_reader));
        return true;
    }
}

int LandXmlStream::line() const
{
    return m_reader ? xmlTextReaderGetParserLineNumber(m_reader) : 0;
}

QString LandXmlStream::attribute(const char *name) const
{
    if (!m_reader || !m_start)
        return QString();
    xmlChar *v = xmlTextReaderGetAttribute(m_reader, X(name));
    if (!v)
        return QString();
    const QString out = fromXml(v);
    xmlFree(v);
    return out;
}

bool LandXmlStream::hasAttribute(const char *name) const
{
    if (!m_reader || !m_start)
        return false;
    xmlChar *v = xmlTextReaderGetAttribute(m_reader, X(name));
    if (!v)
        return false;
    xmlFree(v);
    return true;
}

QString LandXmlStream::readText()
{
    if (!m_reader || !m_start || m_empty)
        return QString();
    QString text;
    // The depth is kept because nested elements may end before this one; only an end at the same
    // depth closes the text.
    const int depth = m_depth;
    for (;;) {
        const int r = xmlTextReaderRead(m_reader);
        if (r != 1) {
            // Even a plain end of input counts as a failure here, since the element is still open.
            // The text so far is returned, and error() tells the caller that it is incomplete.
            noteFailure();
            return text;
        }
        const int type = xmlTextReaderNodeType(m_reader);
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE
            || type == XML_READER_TYPE_WHITESPACE) {
            text += fromXml(xmlTextReaderConstValue(m_reader));
        } else if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(m_reader) == depth) {
            m_start = false;
            m_empty = false;
            return text;
        }
    }
}

// Returns true even when fewer than count numbers are found, none included, so callers must
// compare found with what they need. Parts beyond count are left unread.
bool landXmlNumbers(const QString &text, double *values, int count, int *found)
{
    *found = 0;
    for (const QString &w : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (*found >= count)
            break;
        // Coordinates may lie beyond the largest offset or elevation; they
        // must be numbers all the same.
        double v = 0.0;
        if (checkNumber(w, &v) == NumberCheck::NotNumber || !std::isfinite(v))
            return false;
        values[(*found)++] = v;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Telling a LandXML file from others

bool hasLandXmlExtension(const QString &path)
{
    // Only what follows the last dot counts: "Site.XML" matches, "site.xml.gz" does not.
    return QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

// A quick look without the XML parser: it steps over what may stand before the root element and
// compares the root's name. Everything up to the end of that name has to lie within the first
// 65536 bytes, otherwise the answer is false.
bool looksLikeLandXml(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64 * 1024);
    // A UTF-8 byte order mark takes three bytes and may stand before the first tag.
    int i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const int n = head.size();
    auto skipBlanks = [&] {
        while (i < n && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
            ++i;
    };
    // Moves i behind the given end mark, or returns false and leaves i alone when the mark is not
    // within the bytes read.
    auto skipPast = [&](const char *end) {
        const int at = head.indexOf(end, i);
        if (at < 0)
            return false;
        i = at + int(std::strlen(end));
        return true;
    };
    for (;;) {
        skipBlanks();
        // Anything but a tag at this point, or nothing at all, means the file does not start like
        // XML.
        if (i >= n || head[i] != '<')
            return false;
        if (head.mid(i, 2) == "<?") {
            if (!skipPast("?>"))
                return false;
        } else if (head.mid(i, 4) == "<!--") {
            // Comments are tested before the general "<!" case, which they would match too. A '>'
            // inside the comment does not end it.
            if (!skipPast("-->"))
                return false;
        } else if (head.mid(i, 2) == "<!") {
            // A document type declaration, with or without an internal subset.
            const int bracket = head.indexOf('[', i);
            const int close = head.indexOf('>', i);
            if (close < 0)
                return false;
            // A '[' ahead of the first '>' opens an internal subset, whose declarations contain
            // '>' themselves. In <!DOCTYPE LandXML [<!ELEMENT a ANY>]> the first '>' is therefore
            // not the end, and the search goes by "]" first.
            if (bracket >= 0 && bracket < close) {
                i = bracket;
                if (!skipPast("]"))
                    return false;
                if (!skipPast(">"))
                    return false;
            } else {
                i = close + 1;
            }
        } else {
            break;
        }
    }
    ++i; // '<'
    int end = i;
    while (end < n && head[end] != ' ' && head[end] != '\t' && head[end] != '\r' && head[end] != '\n'
           && head[end] != '>' && head[end] != '/')
        ++end;
    // The name runs up to the end of the bytes read and may have been cut off, so it cannot be
    // judged.
    if (end >= n)
        return false;
    QByteArray name = head.mid(i, end - i);
    // A namespace prefix is dropped, so "lx:LandXML" is compared as "LandXML".
    const int colon = name.lastIndexOf(':');
    if (colon >= 0)
        name = name.mid(colon + 1);
    return name == "LandXML";
}

} // namespace vg
