// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program writes a file: a regular file is replaced whole or
// not at all, so a failed write never destroys the previous one.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace vg {

/// Why a file could not be written.
struct WriteFailure
{
    /// The user may not write there (as opposed to any other input/output error).
    bool permission = false;
    /// The memory for the content ran out while it was being made or written.
    bool outOfMemory = false;
    /// The system's error text, such as "Permission denied" or "No space left
    /// on device"; "out of memory" when outOfMemory.
    QString reason;

    static WriteFailure noMemory();
};

/// A file being written, replaced whole or not at all.
///
/// The bytes go to a temporary file in the target's folder: on Linux an
/// unnamed one (O_TMPFILE), which no interruption can leave behind; where the
/// file system has none, a hidden ".NAME.XXXXX~" beside the target, which a
/// SIGTERM, SIGINT or SIGHUP removes before the process ends. commit() flushes
/// it to the disk and only then gives it the target's name; a symbolic link
/// stays a link and the file it names is replaced, keeping its permissions
/// and, where the writer may give them, its owner and group.
///
/// A path that exists and is not a regular file or a folder once links are
/// followed (a FIFO, a character device such as /dev/full, /dev/stdout) is
/// written directly and is never replaced.
///
/// The path is used exactly as given (no ending is added). After any failure
/// the file writes nothing more, the path is unchanged and failure() says why.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path);
    /// Abandons the file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    const QString &path() const { return m_path; }
    /// No failure so far.
    bool ok() const { return !m_failed; }
    const WriteFailure &failure() const { return m_failure; }

    /// Appends the bytes; false once anything failed.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }

    /// Puts every byte on the disk and the file at its path. False with the
    /// cause in failure(); the path then holds what it held before.
    bool commit();

    /// The first half of a commit: every byte on the disk and the temporary
    /// given a hidden name beside the target (removed on the signals that
    /// end the process, and on every failure), its descriptor closed.
    /// Nothing more can be written; commit() then only renames it.
    bool stage();

    /// Gives the file up: the path keeps what it had and no temporary stays.
    void abandon();
    /// Ends the write as failed for the caller's reason (the content could not
    /// be made) and abandons it.
    void fail(const WriteFailure &why);

private:
    friend bool commitTogether(const std::vector<AtomicFile *> &files, int *failedIndex);
    struct State;

    bool failWith(int error);
    /// The second half of a commit: the temporary renamed over the target.
    bool finish();

    QString m_path;
    bool m_failed = false;
    bool m_done = false;
    bool m_staged = false;
    WriteFailure m_failure;
    std::unique_ptr<State> m_state;
};

/// Commits several files so that a failure replaces none of them: each is
/// flushed to the disk and named beside its target first, and only when all
/// are the temporaries are renamed over the targets. Returns false with the
/// index of the file that failed (its failure() says why) and abandons them
/// all. A rename refused after the first has replaced its file (a file
/// system that lets a new name be made but not changed) leaves the files
/// before it replaced.
bool commitTogether(const std::vector<AtomicFile *> &files, int *failedIndex);

/// Writes size bytes to path as AtomicFile does. Returns false with the cause
/// in failure.
bool writeFileAtomically(const QString &path, const char *data, qint64 size, WriteFailure *failure);

/// The same with a one-line reason in error ("cannot write PATH: REASON").
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

/// Whether path exists and, once links are followed, is neither a regular
/// file nor a folder: a device, a FIFO or a socket, which a write goes into
/// instead of replacing it.
bool isSpecialFile(const QString &path);

/// The system calls the writer makes, in the order it makes them. Tests put
/// their own in place to make one step fail as a full or broken disk would;
/// a member left null is the system's own.
struct WriteSystemCalls
{
    /// As write(2): the bytes taken, or -1 with errno set.
    qint64 (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char *from, const char *to);
    /// As open(2) of the folder with O_TMPFILE: an unnamed file, or -1 with
    /// errno set (EOPNOTSUPP where the file system has none).
    int (*openUnnamed)(const char *folder, int flags, unsigned mode) = nullptr;
    /// As linkat(2).
    int (*linkat)(int fromDir, const char *from, int toDir, const char *to, int flags) = nullptr;
};

/// Puts calls in place of the system's (nullptr puts the system's back) and
/// returns the ones that were in place.
const WriteSystemCalls *setWriteSystemCalls(const WriteSystemCalls *calls);

} // namespace vg
