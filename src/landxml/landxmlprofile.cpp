// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlprofile.h"

#include "files/messagetext.h"
#include "model/numberformat.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QRegularExpression>

#include <memory>

namespace vg {

namespace {

struct DocDeleter
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
struct CtxtDeleter
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};

/// Why the file cannot be used, naming the element and its line.
struct Refusal
{
    QString message;
};

bool isElement(const xmlNode *n, const char *localName)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(localName));
}

QString nameOf(const xmlNode *n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(n->name));
}

[[noreturn]] void refuse(const xmlNode *n, const QString &reason)
{
    throw Refusal{QStringLiteral("line %1: %2: %3").arg(xmlGetLineNo(n)).arg(nameOf(n), reason)};
}

std::optional<QString> attribute(const xmlNode *n, const char *name)
{
    for (const xmlAttr *a = n->properties; a; a = a->next) {
        if (!xmlStrEqual(a->name, reinterpret_cast<const xmlChar *>(name)))
            continue;
        xmlChar *v = xmlNodeListGetString(n->doc, a->children, 1);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(v));
        xmlFree(v);
        return text;
    }
    return std::nullopt;
}

QString textOf(const xmlNode *n)
{
    QString text;
    for (const xmlNode *c = n->children; c; c = c->next) {
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            text += QString::fromUtf8(reinterpret_cast<const char *>(c->content));
    }
    return text;
}

/// The elements of a local name below n, in document order.
void collect(const xmlNode *n, const char *localName, QVector<const xmlNode *> *out)
{
    for (const xmlNode *c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (isElement(c, localName))
            out->append(c);
        else
            collect(c, localName, out);
    }
}

/// Metres in one linear unit of the file's Units element; 1 when it has none.
double metresPerUnit(const xmlNode *root)
{
    QVector<const xmlNode *> units;
    collect(root, "Units", &units);
    if (units.isEmpty())
        return 1.0;
    for (const xmlNode *c = units.first()->children; c; c = c->next) {
        if (!isElement(c, "Metric") && !isElement(c, "Imperial"))
            continue;
        const QString unit = attribute(c, "linearUnit").value_or(QString()).trimmed();
        static const QVector<QPair<QString, double>> known = {
            {QStringLiteral("meter"), 1.0},          {QStringLiteral("kilometer"), 1000.0},
            {QStringLiteral("centimeter"), 0.01},    {QStringLiteral("millimeter"), 0.001},
            {QStringLiteral("foot"), 0.3048},        {QStringLiteral("USSurveyFoot"), 1200.0 / 3937.0},
            {QStringLiteral("inch"), 0.0254},
        };
        if (unit.isEmpty())
            return 1.0;
        for (const auto &k : known) {
            if (k.first == unit)
                return k.second;
        }
        refuse(c, QStringLiteral("linearUnit %1 is not a LandXML length unit").arg(quotedValue(unit)));
    }
    return 1.0;
}

/// "station elevation" of a PVI or ParaCurve.
ProfilePoint readPoint(const xmlNode *n, double scale)
{
    const QString text = textOf(n).trimmed();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = text.split(blanks, Qt::SkipEmptyParts);
    if (parts.size() != 2)
        refuse(n, QStringLiteral("expected \"station elevation\", not %1").arg(quotedValue(text)));
    ProfilePoint p;
    p.line = xmlGetLineNo(n);
    if (!parseReal(parts.at(0), &p.station))
        refuse(n, QStringLiteral("station %1 is not a number").arg(quotedValue(parts.at(0))));
    if (!parseReal(parts.at(1), &p.elevation))
        refuse(n, QStringLiteral("elevation %1 is not a number").arg(quotedValue(parts.at(1))));
    p.station *= scale;
    p.elevation *= scale;
    return p;
}

QVector<ProfilePoint> readProfAlign(const xmlNode *profAlign, double scale)
{
    QVector<ProfilePoint> points;
    for (const xmlNode *c = profAlign->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (isElement(c, "PVI")) {
            points.append(readPoint(c, scale));
        } else if (isElement(c, "ParaCurve")) {
            ProfilePoint p = readPoint(c, scale);
            const std::optional<QString> length = attribute(c, "length");
            if (!length)
                refuse(c, QStringLiteral("the length attribute is missing"));
            if (!parseReal(*length, &p.curve))
                refuse(c, QStringLiteral("length %1 is not a number").arg(quotedValue(*length)));
            p.curve *= scale;
            points.append(p);
        } else if (isElement(c, "UnsymParaCurve") || isElement(c, "CircCurve")) {
            refuse(c, QStringLiteral("only symmetric parabolic vertical curves (ParaCurve) can be used"));
        }
        if (points.size() > MaxProfilePoints)
            refuse(c, QStringLiteral("more than %1 points").arg(MaxProfilePoints));
    }
    return points;
}

} // namespace

ProfileReadResult parseLandXmlProfile(const QByteArray &bytes)
{
    ProfileReadResult result;
    std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    // No network, no entity substitution, no DTD loading, nothing printed.
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlCtxtReadMemory(ctxt.get(), bytes.constData(), bytes.size(), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES));
    if (!doc) {
        const xmlError *err = xmlCtxtGetLastError(ctxt.get());
        const QString msg = err && err->message ? QString::fromUtf8(err->message).simplified()
                                                : QStringLiteral("the file is not well-formed XML");
        result.error = err && err->line > 0 ? QStringLiteral("line %1: not well-formed XML: %2").arg(err->line).arg(msg)
                                            : QStringLiteral("not well-formed XML: %1").arg(msg);
        return result;
    }
    if (doc->intSubset || doc->extSubset) {
        result.error = QStringLiteral("document type declarations are not accepted in LandXML files");
        return result;
    }
    const xmlNode *root = xmlDocGetRootElement(doc.get());
    if (!isElement(root, "LandXML")) {
        result.error = QStringLiteral("not a LandXML file (its root element is %1)")
                           .arg(root ? nameOf(root) : QStringLiteral("missing"));
        return result;
    }
    try {
        const double scale = metresPerUnit(root);
        QVector<const xmlNode *> profiles;
        collect(root, "ProfAlign", &profiles);
        if (profiles.isEmpty()) {
            result.error = QStringLiteral("the file holds no design profile (ProfAlign)");
            return result;
        }
        result = profileFromPoints(readProfAlign(profiles.first(), scale));
        if (!result.ok())
            return result;
        if (profiles.size() > 1) {
            const QString name = attribute(profiles.first(), "name").value_or(QString());
            result.note = QStringLiteral("the file holds %1 design profiles; the first (ProfAlign %2, line %3) was "
                                         "taken")
                              .arg(profiles.size())
                              .arg(quotedValue(name))
                              .arg(xmlGetLineNo(profiles.first()));
        }
    } catch (const Refusal &r) {
        result.error = r.message;
    }
    return result;
}

} // namespace vg
