// SPDX-License-Identifier: GPL-3.0-or-later
// Failures of the text import readers besides WrongFormatXSError.
#pragma once

#include <QString>

#include <stdexcept>

namespace vg {

/// The message of a file refused as not of the chosen format:
/// "Cannot open file "{0}" it doesn't appear to be a valid format of {1}."
inline QString wrongFormatMessage(const QString &filename, const QString &formatName)
{
    return QStringLiteral("Cannot open file \"%1\" it doesn't appear to be a valid format of %2.")
        .arg(filename, formatName);
}

/// A value that should be a number and does not parse, a point line of the
/// wrong shape, or a format record that lacks a key: the run ends and nothing
/// is imported. The detail says where; the user sees the "Cannot parse file"
/// message of the caller.
class XSConversionError : public std::runtime_error
{
public:
    explicit XSConversionError(const QString &detail)
        : std::runtime_error(detail.toStdString()), m_detail(detail)
    {
    }
    const QString &detail() const { return m_detail; }

private:
    QString m_detail;
};

/// The file could not be read at all (missing, unreadable, too large).
class XSReadError : public std::runtime_error
{
public:
    /// message names the file; reason says why without it ("it is a folder").
    XSReadError(const QString &message, const QString &reason)
        : std::runtime_error(message.toStdString()), m_message(message), m_reason(reason)
    {
    }
    const QString &message() const { return m_message; }
    const QString &reason() const { return m_reason; }

private:
    QString m_message;
    QString m_reason;
};

} // namespace vg
