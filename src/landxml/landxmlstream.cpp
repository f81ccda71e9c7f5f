// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlstream.h"

#include "model/numberformat.h"

#include <libxml/xmlreader.h>

#include <QFile>

#include <cmath>

namespace vg {

LandXmlStream::LandXmlStream() = default;

LandXmlStream::~LandXmlStream()
{
    if (m_reader)
        xmlFreeTextReader(m_reader);
}

// libxml2 calls this through a plain C pointer, with the stream that open() registered as self.
// Only the first error is kept, because later ones tend to follow from it, and warnings do not
// stop the reading.
void LandXmlStream::onError(void *self, xmlErrorPtr error)
{
    auto *stream = static_cast<LandXmlStream *>(self);
    if (!stream->m_error.isEmpty() || !error)
        return;
    if (error->level < XML_ERR_ERROR)
        return;
    // libxml2 ends its messages with a line break; trimming it and replacing inner ones keeps the
    // reason on one line.
    QString text = QString::fromUtf8(error->message ? error->message : "malformed XML").trimmed();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    stream->m_error = QStringLiteral("line %1: %2").arg(error->line).arg(text);
}

bool LandXmlStream::open(const QString &path, QString *error)
{
    // The file is opened once with QFile just for its error text, since xmlReaderForFile gives
    // back only a null pointer and no reason.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        *error = probe.errorString();
        return false;
    }
    probe.close();
    // Network access off; entities stay references, no external DTD is loaded.
    m_reader = xmlReaderForFile(QFile::encodeName(path).constData(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    if (!m_reader) {
        *error = QStringLiteral("cannot read it as XML");
        return false;
    }
    // The handler has to be in place before the first next(), or an error ahead of the root
    // element would leave m_error empty and be reported as a file without elements.
    xmlTextReaderSetStructuredErrorHandler(m_reader, &LandXmlStream::onError, this);
    // The first element event of a document is the start of its root, so after this call m_name is
    // the root's name.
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
    // An error is final: once m_error is set, each later call returns false and the parser is not
    // asked again.
    if (!m_reader || !m_error.isEmpty())
        return false;
    for (;;) {
        const int r = xmlTextReaderRead(m_reader);
        // xmlTextReaderRead gives 1 for a node, 0 at the end of the document and a negative number
        // on failure. Only the last sets an error here, so a clean end leaves m_error empty.
        if (r != 1) {
            if (r < 0 && m_error.isEmpty())
                m_error = QStringLiteral("line %1: malformed XML").arg(xmlTextReaderGetParserLineNumber(m_reader));
            return false;
        }
        const int type = xmlTextReaderNodeType(m_reader);
        if (type != XML_READER_TYPE_ELEMENT && type != XML_READER_TYPE_END_ELEMENT)
            continue;
        m_start = type == XML_READER_TYPE_ELEMENT;
        m_empty = m_start && xmlTextReaderIsEmptyElement(m_reader) == 1;
        m_depth = xmlTextReaderDepth(m_reader);
        const xmlChar *local = xmlTextReaderConstLocalName(m_reader);
        m_name = QString::fromUtf8(reinterpret_cast<const char *>(local ? local : BAD_CAST ""));
        return true;
    }
}

int LandXmlStream::line() const
{
    return m_reader ? xmlTextReaderGetParserLineNumber(m_reader) : 0;
}

QString LandXmlStream::attribute(const char *name) const
{
    // Attributes belong to the start of an element, so after readText() or on an end event this
    // returns nothing.
    if (!m_reader || !m_start)
        return QString();
    xmlChar *v = xmlTextReaderGetAttribute(m_reader, BAD_CAST name);
    if (!v)
        return QString();
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(v));
    // libxml2 hands over a copy that the caller owns, and it must go back through xmlFree.
    xmlFree(v);
    return out;
}

bool LandXmlStream::hasAttribute(const char *name) const
{
    if (!m_reader || !m_start)
        return false;
    xmlChar *v = xmlTextReaderGetAttribute(m_reader, BAD_CAST name);
    if (!v)
        return false;
    xmlFree(v);
    return true;
}

QString LandXmlStream::readText()
{
    // An element written as <X/> has no end event; reading on from it would swallow the elements
    // that follow.
    if (!m_reader || !m_start || m_empty)
        return QString();
    QString text;
    const int depth = m_depth;
    for (;;) {
        const int r = xmlTextReaderRead(m_reader);
        if (r != 1) {
            // The end of the document is an error too at this point, since the element's own end
            // has not been seen.
            if (m_error.isEmpty())
                m_error = QStringLiteral("line %1: malformed XML").arg(xmlTextReaderGetParserLineNumber(m_reader));
            return text;
        }
        const int type = xmlTextReaderNodeType(m_reader);
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE
            || type == XML_READER_TYPE_WHITESPACE) {
            // Text is taken at any depth, so <P>1 <b>2</b> 3</P> gives "1 2 3".
            const xmlChar *v = xmlTextReaderConstValue(m_reader);
            if (v)
                text += QString::fromUtf8(reinterpret_cast<const char *>(v));
        } else if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(m_reader) == depth) {
            // The reader now stands on the element's end, and the flags say so. The next call to
            // next() goes on behind it, so callers never see an end event for an element whose
            // text they read.
            m_start = false;
            m_empty = false;
            return text;
        }
    }
}

// The array must have room for count numbers. Fewer numbers still return true, so callers have to
// look at found. Parts after the first count are not examined: with a count of 3, "10 20 5 x"
// gives three numbers and true.
bool landXmlNumbers(const QString &text, double *values, int count, int *found)
{
    *found = 0;
    for (const QString &w : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (*found >= count)
            break;
        double v = 0.0;
        if (!parseReal(w, &v) || !std::isfinite(v))
            return false;
        values[(*found)++] = v;
    }
    return true;
}

} // namespace vg
