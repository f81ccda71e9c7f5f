// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program writes a file: a regular file is replaced whole or
// not at all, so a failed write never destroys the previous one.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace vg {

/// Why a file could not be written.
struct WriteFailure
{
    /// The user may not write there (as opposed to any other input/output error).
    bool permission = false;
    /// The system's error text, such as "Permission denied" or "No space left on device".
    QString reason;
};

/// Writes size bytes to path.
///
/// A regular file (or none) at path is replaced atomically: the bytes go to a
/// temporary file beside it, which is flushed to the disk and only then
/// renamed over it; a symbolic link stays a link and the file it names is
/// replaced, keeping its permissions. On any failure path is unchanged and no
/// temporary file is left behind.
///
/// A path that exists and is not a regular file or a folder once links are
/// followed (a FIFO, a character device such as /dev/full, /dev/stdout) is
/// written directly and is never replaced.
///
/// The path is used exactly as given (no ending is added). Returns false
/// with the cause in failure.
bool writeFileAtomically(const QString &path, const char *data, qint64 size, WriteFailure *failure);

/// The same with a one-line reason in error ("cannot write PATH: REASON").
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

/// Whether path exists and, once links are followed, is neither a regular
/// file nor a folder: a device, a FIFO or a socket, which a write goes into
/// instead of replacing it.
bool isSpecialFile(const QString &path);

/// The system calls the writer makes, in the order it makes them. Tests put
/// their own in place to make one step fail as a full or broken disk would.
struct WriteSystemCalls
{
    /// As write(2): the bytes taken, or -1 with errno set.
    qint64 (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char *from, const char *to);
};

/// Puts calls in place of the system's (nullptr puts the system's back) and
/// returns the ones that were in place.
const WriteSystemCalls *setWriteSystemCalls(const WriteSystemCalls *calls);

} // namespace vg
