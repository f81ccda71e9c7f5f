// SPDX-License-Identifier: GPL-3.0-or-later
// A small streaming read of a LandXML file on libxml2, for the surface and
// alignment readers: no network, no entity expansion, no external DTD; the
// file is read a piece at a time, never whole.
#pragma once

#include <QString>

struct _xmlTextReader;
struct _xmlError;

namespace vg {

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
    const QString &error() const { return m_error; }

private:
    static void onError(void *self, ::_xmlError *error);

    _xmlTextReader *m_reader = nullptr;
    QString m_name;
    bool m_start = false;
    bool m_empty = false;
    int m_depth = 0;
    QString m_error;
};

/// Splits a LandXML coordinate text ("northing easting [elevation]") into
/// numbers; false when a part is not a number.
bool landXmlNumbers(const QString &text, double *values, int count, int *found);

} // namespace vg
