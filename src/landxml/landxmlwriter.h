// SPDX-License-Identifier: GPL-3.0-or-later
// What every LandXML writer stands on: a LandXML 1.2 document built element
// by element (every libxml2 result checked), the file's header elements, and
// its bytes as indented UTF-8.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct _xmlDoc;
struct _xmlNode;
struct _xmlNs;

namespace vg {

class LandXmlWriter
{
public:
    using Node = _xmlNode *;

    /// A document whose root is LandXML version 1.2 in the LandXML 1.2
    /// namespace, dated when.
    explicit LandXmlWriter(const QDateTime &when = QDateTime::currentDateTime());
    ~LandXmlWriter();
    LandXmlWriter(const LandXmlWriter &) = delete;
    LandXmlWriter &operator=(const LandXmlWriter &) = delete;

    Node root() const { return m_root; }
    /// A new last child element of parent, in the LandXML namespace.
    Node add(Node parent, const char *name);
    /// Sets an attribute to a text, or to a number in its shortest form.
    void set(Node node, const char *name, const QString &value);
    void set(Node node, const char *name, double value);
    /// Sets the element's text.
    void setText(Node node, const QString &text);

    /// Units with metric lengths, areas and volumes (metre, square metre,
    /// cubic metre) and angles in decimal degrees.
    void addMetricUnits();
    /// Project with its name (required by LandXML; "Untitled" when empty) and
    /// an optional description.
    void addProject(const QString &name, const QString &description = QString());
    /// Application naming this program, its maker and version.
    void addApplication();

    /// The document as UTF-8 with an XML declaration, indented by two blanks.
    /// False with a one-line reason when any step of building or writing it
    /// failed (out of memory).
    bool bytes(QByteArray *out, QString *error);

private:
    bool check(const void *result);

    _xmlDoc *m_doc = nullptr;
    _xmlNode *m_root = nullptr;
    _xmlNs *m_ns = nullptr;
    bool m_failed = false;
};

} // namespace vg
