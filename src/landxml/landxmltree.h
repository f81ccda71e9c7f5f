// SPDX-License-Identifier: GPL-3.0-or-later
// What every LandXML reader stands on: a file parsed safely (no network, no
// entities, libxml2 silent) into a tree, or read as a stream a piece at a
// time for files too large to hold whole (a surface of millions of
// triangles); elements found by their local name whatever namespace prefix
// the writing program chose, numbers and number lists read strictly, and
// failures that name the element and its line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

#include <memory>
#include <optional>

#include "landxml/libxmlquiet.h"

#include <QFile>

struct _xmlNode;
struct _xmlDoc;
struct _xmlTextReader;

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

/// The parser's input: a file read a piece at a time as the parser asks for
/// it, or bytes held in memory. Both modes of reading take it.
struct LandXmlInput
{
    QIODevice *device = nullptr;
    const QByteArray *bytes = nullptr;
    qint64 at = 0;
    /// The device failed to read; the caller reports its error.
    bool failed = false;

    /// libxml2's read callback (xmlInputReadCallback).
    static int read(void *context, char *buffer, int len);
};

/// The streaming mode of the same reading: element starts and ends in
/// document order, with the same parser options, input and silent error
/// handling as LandXmlTree. Entity references stay unexpanded and a document
/// type is looked past.
class LandXmlStream
{
public:
    LandXmlStream();
    ~LandXmlStream();
    LandXmlStream(const LandXmlStream &) = delete;
    LandXmlStream &operator=(const LandXmlStream &) = delete;

    /// Opens the file and reads up to its root element, which must be
    /// LandXML; false with a reason otherwise.
    bool open(const QString &path, QString *error);

    /// Moves to the next element start or end; false at the end of the file
    /// or on an error (error() says which).
    bool next();
    bool isStart() const { return m_start; }
    bool isEnd() const { return !m_start; }
    /// An element written as <X/>: it has no end of its own.
    bool isEmptyElement() const { return m_empty; }
    /// The element's name without its namespace prefix.
    const QString &name() const { return m_name; }
    int depth() const { return m_depth; }
    int line() const;
    /// An attribute of the current element start; empty when it has none.
    QString attribute(const char *name) const;
    bool hasAttribute(const char *name) const;
    /// The text of the current element, read up to its end.
    QString readText();

    /// Why reading stopped; empty at a clean end of the file.
    const QString &error() const;

private:
    /// The parser's first error, or a read that failed, as error() gives it.
    void noteFailure();

    LibxmlQuiet m_quiet;
    QFile m_file;
    LandXmlInput m_input;
    _xmlTextReader *m_reader = nullptr;
    QString m_name;
    bool m_start = false;
    bool m_empty = false;
    int m_depth = 0;
    QString m_error;
};

/// Splits a LandXML coordinate text ("northing easting [elevation]") into at
/// most count numbers, read as every LandXML number is; false when a part is
/// not a finite number.
bool landXmlNumbers(const QString &text, double *values, int count, int *found);

/// A number as LandXML writes them (xs:double in decimal or exponent form,
/// surrounding white space allowed), finite and within LandXmlLargestValue.
std::optional<double> parseLandXmlNumber(QStringView text);

/// Whether the file's first element is a LandXML root, judged from its first
/// bytes without parsing the whole file (for choosing a reader).
bool looksLikeLandXml(const QString &path);

/// "xml", the extension of LandXML files.
bool hasLandXmlExtension(const QString &path);

} // namespace vg
