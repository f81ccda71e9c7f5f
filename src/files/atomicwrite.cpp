// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomicwrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vg {

namespace {

const WriteSystemCalls SystemCalls{
    [](int fd, const void *data, size_t size) -> qint64 { return ::write(fd, data, size); },
    ::fsync,
    ::close,
    ::rename,
};
const WriteSystemCalls *g_calls = &SystemCalls;

bool fail(WriteFailure *failure, int error)
{
    if (failure)
        *failure = WriteFailure{error == EACCES || error == EPERM, qt_error_string(error)};
    return false;
}

/// Writes all bytes to fd, going on after short writes; false with errno set.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const size_t chunk = size_t(std::min<qint64>(size, 1 << 30));
        const qint64 n = g_calls->write(fd, data, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing and says nothing: the device is full.
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool replaceRegularFile(const QByteArray &path, const struct stat *existing, const char *data, qint64 size,
                        WriteFailure *failure);

/// A device or FIFO: written where it is, never replaced by a regular file.
bool writeInPlace(const QByteArray &path, const char *data, qint64 size, WriteFailure *failure)
{
    // Without O_TRUNC: a device or FIFO has nothing to cut, and a regular file
    // that took the node's place meanwhile is not emptied. Opening a FIFO
    // waits for its reader, as a shell's redirection does.
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(failure, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        g_calls->close(fd);
        return fail(failure, error);
    }
    if (S_ISREG(st.st_mode)) {
        g_calls->close(fd);
        return replaceRegularFile(path, &st, data, size, failure);
    }
    if (!writeAll(fd, data, size)) {
        const int error = errno;
        g_calls->close(fd);
        return fail(failure, error);
    }
    if (g_calls->close(fd) != 0)
        return fail(failure, errno);
    return true;
}

/// The file a path names once symbolic links are followed; the path itself
/// when it does not exist yet.
QByteArray resolvedPath(const QByteArray &path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.constData(), buffer))
        return QByteArray(buffer);
    return path;
}

QByteArray directoryOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

/// Creates a new temporary file beside target: ".NAME.XXXXXX~", write only.
int createTemporary(const QByteArray &target, QByteArray *tempPath)
{
    const QByteArray dir = directoryOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray suffix =
            QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 36).rightJustified(5, '0');
        *tempPath = dir + "/." + name + '.' + suffix + '~';
        // The mode is cut by the umask as for any new file.
        const int fd = ::open(tempPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

/// Makes the changed folder entry durable; the new file is in place already,
/// so a failure here is not the write's.
void syncDirectory(const QByteArray &dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool replaceRegularFile(const QByteArray &path, const struct stat *existing, const char *data, qint64 size,
                        WriteFailure *failure)
{
    const QByteArray target = existing ? resolvedPath(path) : path;
    QByteArray temp;
    const int fd = createTemporary(target, &temp);
    if (fd < 0)
        return fail(failure, errno);
    auto abandon = [&temp, failure](int fdToClose, int error) {
        if (fdToClose >= 0)
            g_calls->close(fdToClose);
        ::unlink(temp.constData());
        return fail(failure, error);
    };

    if (existing) {
        // The new file keeps the old one's owner and group where the writer
        // may give them (else the group alone, else the writer's own, as an
        // editor leaves them), and then its permissions.
        const bool owned = ::fchown(fd, existing->st_uid, existing->st_gid) == 0 ||
                           ::fchown(fd, uid_t(-1), existing->st_gid) == 0;
        Q_UNUSED(owned);
        if (::fchmod(fd, existing->st_mode & 07777) != 0)
            return abandon(fd, errno);
    }
    // Every byte must be on the disk before the rename makes the file the
    // one at path: a full disk shows here, not after the old file is gone.
    if (!writeAll(fd, data, size))
        return abandon(fd, errno);
    if (g_calls->fsync(fd) != 0)
        return abandon(fd, errno);
    if (g_calls->close(fd) != 0)
        return abandon(-1, errno);
    if (g_calls->rename(temp.constData(), target.constData()) != 0)
        return abandon(-1, errno);
    syncDirectory(directoryOf(target));
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path, const char *data, qint64 size, WriteFailure *failure)
{
    if (path.isEmpty())
        return fail(failure, ENOENT);
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return fail(failure, errno);
        // No file yet (or a link to nothing, which the new file replaces).
        return replaceRegularFile(native, nullptr, data, size, failure);
    }
    if (S_ISDIR(st.st_mode))
        return fail(failure, EISDIR);
    if (!S_ISREG(st.st_mode))
        return writeInPlace(native, data, size, failure);
    // The rename would replace a file the user may not change: refuse, as
    // writing into it would be refused.
    if (::access(native.constData(), W_OK) != 0)
        return fail(failure, errno);
    return replaceRegularFile(native, &st, data, size, failure);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    WriteFailure failure;
    if (writeFileAtomically(path, bytes.constData(), bytes.size(), &failure))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(path, failure.reason);
    return false;
}

bool isSpecialFile(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

const WriteSystemCalls *setWriteSystemCalls(const WriteSystemCalls *calls)
{
    const WriteSystemCalls *previous = g_calls;
    g_calls = calls ? calls : &SystemCalls;
    return previous;
}

} // namespace vg
