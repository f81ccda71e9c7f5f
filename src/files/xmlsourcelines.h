// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of an XML document read from its bytes, for messages where the
// parser's nodes cannot tell them: libxml2 keeps a node's line in 16 bits.
#pragma once

#include <QByteArray>
#include <QString>

namespace vg {

/// The line (from 1) on which the start tag of the element at ordinal
/// (counted from 0 in document order, the root first) ends, found by
/// reading the bytes of a well-formed document without a document type
/// declaration; 0 when it cannot be told (an encoding that is not a superset
/// of ASCII, fewer elements).
long lineOfElement(const QByteArray &bytes, qint64 ordinal);

/// The innermost element a document's bytes leave open at their end, with
/// the line its start tag begins on; false when none is (or the bytes cannot
/// be read as a superset of ASCII).
bool innermostUnclosedElement(const QByteArray &bytes, QString *name, long *line);

} // namespace vg
