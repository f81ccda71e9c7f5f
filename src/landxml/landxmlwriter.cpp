// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlwriter.h"

#include "landxml/landxmltree.h"
#include "landxml/libxmlquiet.h"
#include "model/numberformat.h"
#include "model/settings.h"
#include "model/version.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

namespace vg {

namespace {

// Builds a LandXML document as a libxml2 tree and turns it into bytes. The constructor makes the
// document, its root and the namespace, the add and set calls hang content below the root, and
// bytes serializes the result. Allocation results pass through check, which latches m_failed;
// after that the building calls do nothing and bytes reports the failure, so callers can chain
// calls without testing each one.
const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

/// UTF-8 of a text without the characters XML 1.0 cannot carry (control
/// characters other than tab and line breaks, unpaired surrogates, U+FFFE
/// and U+FFFF): written, they would make the file unreadable to every reader.
QByteArray xmlText(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const ushort u = c.unicode();
        // A character above U+FFFF takes two QChars; both are copied here and the index steps over
        // the low half, so it is not then judged as unpaired.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += c;
            out += s.at(++i);
            continue;
        }
        // Below 0x20 only tab, line feed and carriage return pass, so "A", 0x0B, "B" becomes "AB".
        // A surrogate that gets this far has no partner and is dropped.
        if (u < 0x20 ? (u == 0x9 || u == 0xA || u == 0xD) : !(c.isSurrogate() || u == 0xFFFE || u == 0xFFFF))
            out += c;
    }
    return out.toUtf8();
}

} // namespace

LandXmlWriter::LandXmlWriter(const QDateTime &when)
{
    LibxmlQuiet quiet;
    m_doc = xmlNewDoc(X("1.0"));
    if (!check(m_doc))
        return;
    m_root = xmlNewDocNode(m_doc, nullptr, X("LandXML"), nullptr);
    if (!check(m_root))
        return;
    // From here the document owns the root, so freeing the document frees the whole tree and every
    // Node handed out with it.
    xmlDocSetRootElement(m_doc, m_root);
    const QByteArray uri = LandXmlNamespace12.toUtf8();
    // The null prefix makes this the default namespace, so element names are written without a
    // prefix. This only declares it; xmlSetNs below puts the root in it.
    m_ns = xmlNewNs(m_root, X(uri.constData()), nullptr);
    if (!check(m_ns))
        return;
    xmlSetNs(m_root, m_ns);
    xmlNs *xsi = xmlNewNs(m_root, X("http://www.w3.org/2001/XMLSchema-instance"), X("xsi"));
    if (!check(xsi))
        return;
    check(xmlNewNsProp(m_root, xsi, X("schemaLocation"),
                       X("http://www.landxml.org/schema/LandXML-1.2 "
                         "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd")));
    set(m_root, "version", QStringLiteral("1.2"));
    set(m_root, "date", when.toString(QStringLiteral("yyyy-MM-dd")));
    set(m_root, "time", when.toString(QStringLiteral("HH:mm:ss")));
}

LandXmlWriter::~LandXmlWriter()
{
    xmlFreeDoc(m_doc);
}

bool LandXmlWriter::check(const void *result)
{
    if (!result)
        m_failed = true;
    return result != nullptr;
}

LandXmlWriter::Node LandXmlWriter::add(Node parent, const char *name)
{
    // Null in gives null out, which lets a nested add(add(...)) run on harmlessly after a failure.
    if (m_failed || !parent)
        return nullptr;
    LibxmlQuiet quiet;
    Node node = xmlNewChild(parent, m_ns, X(name), nullptr);
    check(node);
    return node;
}

void LandXmlWriter::set(Node node, const char *name, const QString &value)
{
    if (m_failed || !node)
        return;
    LibxmlQuiet quiet;
    const QByteArray bytes = xmlText(value);
    // Setting the same name again replaces the earlier value.
    check(xmlSetProp(node, X(name), X(bytes.constData())));
}

void LandXmlWriter::set(Node node, const char *name, double value)
{
    set(node, name, shortestReal(value));
}

void LandXmlWriter::setText(Node node, const QString &text)
{
    if (m_failed || !node)
        return;
    LibxmlQuiet quiet;
    const QByteArray bytes = xmlText(text);
    // A text node holds the text as it is; it is escaped when written.
    xmlNode *t = xmlNewDocText(m_doc, X(bytes.constData()));
    // Once added, the node belongs to the tree, and libxml2 may merge it into a neighbouring text
    // node and free it; it is freed here only when adding failed.
    if (check(t) && !check(xmlAddChild(node, t)))
        xmlFreeNode(t);
}

void LandXmlWriter::addMetricUnits()
{
    Node metric = add(add(m_root, "Units"), "Metric");
    set(metric, "areaUnit", QStringLiteral("squareMeter"));
    set(metric, "linearUnit", QStringLiteral("meter"));
    set(metric, "volumeUnit", QStringLiteral("cubicMeter"));
    set(metric, "temperatureUnit", QStringLiteral("celsius"));
    set(metric, "pressureUnit", QStringLiteral("milliBars"));
    set(metric, "angularUnit", QStringLiteral("decimal degrees"));
    set(metric, "directionUnit", QStringLiteral("decimal degrees"));
}

void LandXmlWriter::addProject(const QString &name, const QString &description)
{
    Node project = add(m_root, "Project");
    set(project, "name", name.trimmed().isEmpty() ? QStringLiteral("Untitled") : name.trimmed());
    if (!description.trimmed().isEmpty())
        set(project, "desc", description.trimmed());
}

void LandXmlWriter::addApplication()
{
    const WriteAppHeaderRec header = defaultWriteAppHeader();
    Node application = add(m_root, "Application");
    set(application, "name", AppName);
    set(application, "manufacturer", header.Developer);
    set(application, "version", AppVersion);
}

bool LandXmlWriter::bytes(QByteArray *out, QString *error)
{
    // Cleared first, so every false return leaves the output empty.
    out->clear();
    if (m_failed) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    LibxmlQuiet quiet;
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_FORMAT);
    bool ok = save != nullptr;
    if (save) {
        ok = xmlSaveDoc(save, m_doc) >= 0;
        // Closing flushes the output into the buffer and frees the context, so it stands before
        // "&& ok" and runs even when saving failed.
        ok = xmlSaveClose(save) >= 0 && ok;
    }
    ok = ok && !quiet.failed() && xmlBufferLength(buffer) > 0;
    // The bytes are copied out before the buffer is freed.
    if (ok)
        *out = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    if (!ok) {
        *error = quiet.failed() && !quiet.outOfMemory() && !quiet.message().isEmpty() ? quiet.message()
                                                                                     : QStringLiteral("out of memory");
        return false;
    }
    return true;
}

} // namespace vg
