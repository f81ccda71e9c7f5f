// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that a failed write never destroys the previous one.
#pragma once

#include <QByteArray>
#include <QString>

namespace vg {

/// Why a file could not be written.
struct WriteFailure
{
    /// The user may not write there (as opposed to any other input/output error).
    bool permission = false;
    /// The system's error text, such as "Permission denied" or "No space left on device".
    QString reason;
};

/// Writes size bytes to a temporary file beside path and then replaces path
/// with it; the path is used exactly as given. Returns false with the cause in
/// failure; path is then unchanged and no temporary file is left behind.
bool writeFileAtomically(const QString &path, const char *data, qint64 size, WriteFailure *failure);

/// The same with a one-line reason in error ("cannot write PATH: REASON").
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

} // namespace vg
