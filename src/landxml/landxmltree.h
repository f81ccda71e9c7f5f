// SPDX-License-Identifier: GPL-3.0-or-later
// What every LandXML reader stands on: a file parsed safely into a tree (no
// network, no entities, libxml2 silent), elements found by their local name
// whatever namespace prefix the writing program chose, numbers and number
// lists read strictly, and failures that name the element and its line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

#include <memory>
#include <optional>

struct _xmlNode;
struct _xmlDoc;

namespace vg {

/// The namespace of LandXML 1.2 files.
inline const QString LandXmlNamespace12 = QStringLiteral("http://www.landxml.org/schema/LandXML-1.2");

/// Offsets, elevations, stations and coordinates beyond this (in the file's
/// units) are no survey's: a file holding one is refused rather than drawn
/// or summed into infinities.
constexpr double LandXmlLargestValue = 1.0e7;

/// Why a LandXML file cannot be used.
struct LandXmlError
{
    enum Kind {
        /// The file cannot be opened or read.
        CannotRead,
        /// Not well-formed XML, or XML that declares entities.
        NotXml,
        /// Well-formed XML whose root is not a LandXML element.
        NotLandXml,
        /// A LandXML file whose content cannot be used: a missing attribute,
        /// a number that does not parse, nothing of what was asked for.
        Invalid,
    };
    Kind kind = Invalid;
    /// The local name of the element the failure is about; empty for the file as a whole.
    QString element;
    /// Its line in the file, from 1; 0 when unknown.
    long line = 0;
    /// What is wrong, one line.
    QString reason;

    /// "line 12: PntList2D: REASON", "CrossSect: REASON" or "REASON" (the
    /// file's name is the caller's to add).
    QString message() const;
};

/// Thrown by the element helpers below inside a reader; every reader
/// catches it and returns the error. It never leaves a reader's interface.
struct LandXmlFailure
{
    LandXmlError error;
};

/// One element of a parsed file; a light handle that lives as long as the
/// LandXmlTree it came from. A null handle stands for "no such element".
class LandXmlElement
{
public:
    LandXmlElement() = default;
    explicit LandXmlElement(const _xmlNode *node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    /// The element's name without its namespace prefix ("CrossSect" for lx:CrossSect).
    QString name() const;
    bool is(const char *localName) const;
    /// Its namespace, empty when it has none.
    QString namespaceUri() const;
    /// Its line in the file, from 1.
    long line() const;

    /// The value of an attribute by its local name (attributes of LandXML carry
    /// no prefix, but a prefixed one is taken too); nothing when absent.
    std::optional<QString> attribute(const char *localName) const;
    /// The attribute's value, trimmed; nothing when absent or blank.
    std::optional<QString> nonEmptyAttribute(const char *localName) const;
    /// The text directly inside the element (its text and CDATA parts).
    QString text() const;

    /// The first child element of that local name; null when there is none.
    LandXmlElement firstChild(const char *localName) const;
    /// The child elements in document order, all or those of one local name.
    QVector<LandXmlElement> children(const char *localName = nullptr) const;
    /// The elements of that local name anywhere below this one, in document order.
    QVector<LandXmlElement> descendants(const char *localName) const;

    /// A number attribute that must be there; a missing or bad one fails
    /// naming this element.
    double number(const char *attribute) const;
    /// A number attribute that may be absent; a bad one fails.
    std::optional<double> optionalNumber(const char *attribute) const;
    /// The element's text as numbers in groups of tupleSize ("x y x y ..."):
    /// white space of any kind between them, line breaks included. Fails on a
    /// token that is not a number and on a count that is not a whole number of
    /// groups; what names the groups in that message ("offset/elevation pairs").
    QVector<double> numberTuples(int tupleSize, const QString &what) const;

    /// Throws a LandXmlFailure of kind Invalid about this element.
    [[noreturn]] void fail(const QString &reason) const;

    const _xmlNode *node() const { return m_node; }

private:
    const _xmlNode *m_node = nullptr;
};

/// A parsed LandXML file; owns the tree.
class LandXmlTree
{
public:
    ~LandXmlTree();
    LandXmlTree(const LandXmlTree &) = delete;
    LandXmlTree &operator=(const LandXmlTree &) = delete;

    /// Parses a file: no network access, no entity substitution, no DTD
    /// loaded, nothing printed. A root element other than LandXML (in any
    /// namespace or none) is refused as NotLandXml.
    static std::unique_ptr<LandXmlTree> readFile(const QString &path, LandXmlError *error);
    /// The same on bytes held in memory.
    static std::unique_ptr<LandXmlTree> readBytes(const QByteArray &bytes, LandXmlError *error);

    LandXmlElement root() const;
    /// The root's version attribute ("1.2"), empty when it has none.
    QString version() const;

private:
    explicit LandXmlTree(_xmlDoc *doc) : m_doc(doc) {}
    _xmlDoc *m_doc = nullptr;
};

/// A number as LandXML writes them (xs:double in decimal or exponent form,
/// surrounding white space allowed), finite and within LandXmlLargestValue.
std::optional<double> parseLandXmlNumber(QStringView text);

/// Whether the file's first element is a LandXML root, judged from its first
/// bytes without parsing the whole file (for choosing a reader).
bool looksLikeLandXml(const QString &path);

/// "xml", the extension of LandXML files.
bool hasLandXmlExtension(const QString &path);

} // namespace vg
