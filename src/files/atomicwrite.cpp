// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomicwrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <iterator>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vg {

namespace {

const WriteSystemCalls SystemCalls{
    [](int fd, const void *data, size_t size) -> qint64 { return ::write(fd, data, size); },
    ::fsync,
    ::close,
    ::rename,
    [](const char *folder, int flags, unsigned mode) { return ::open(folder, flags, mode_t(mode)); },
    ::linkat,
};
const WriteSystemCalls *g_calls = &SystemCalls;

int callOpenUnnamed(const char *folder, int flags, unsigned mode)
{
    return (g_calls->openUnnamed ? g_calls->openUnnamed : SystemCalls.openUnnamed)(folder, flags, mode);
}

int callLinkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    return (g_calls->linkat ? g_calls->linkat : SystemCalls.linkat)(fromDir, from, toDir, to, flags);
}

WriteFailure failureOf(int error)
{
    WriteFailure f;
    if (error == ENOMEM)
        return WriteFailure::noMemory();
    f.permission = error == EACCES || error == EPERM;
    f.reason = qt_error_string(error);
    return f;
}

// ---------------------------------------------------------------------------
// Named temporaries and the signals that end the process
//
// A named temporary exists from its creation to its rename. A SIGTERM,
// SIGINT or SIGHUP in between removes it before the process ends, so that
// no hidden partial file stays beside the target. The handler may only make
// calls that are safe in a signal handler: it reads slots filled before and
// unlinks the names they hold.

constexpr int kTemporarySlots = 1024;
constexpr size_t kSlotBytes = PATH_MAX + 64;

struct TemporarySlot
{
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 holds a name
    std::atomic<char *> name{nullptr};
};

TemporarySlot g_slots[kTemporarySlots];

constexpr int kCleanedSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previous[std::size(kCleanedSignals)];
bool g_installed[std::size(kCleanedSignals)] = {};

void removeTemporaries()
{
    for (TemporarySlot &slot : g_slots) {
        if (slot.state.load() == 2) {
            if (const char *name = slot.name.load())
                ::unlink(name);
        }
    }
}

void onEndingSignal(int sig, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    removeTemporaries();
    for (size_t i = 0; i < std::size(kCleanedSignals); ++i) {
        if (kCleanedSignals[i] != sig)
            continue;
        const struct sigaction &old = g_previous[i];
        if (old.sa_flags & SA_SIGINFO) {
            if (old.sa_sigaction)
                old.sa_sigaction(sig, info, context);
        } else if (old.sa_handler == SIG_DFL) {
            // The signal's own end: blocked while this handler runs, it is
            // delivered again with the default action once it returns.
            struct sigaction dfl;
            std::memset(&dfl, 0, sizeof dfl);
            dfl.sa_handler = SIG_DFL;
            sigemptyset(&dfl.sa_mask);
            ::sigaction(sig, &dfl, nullptr);
            ::raise(sig);
        } else if (old.sa_handler != SIG_IGN) {
            old.sa_handler(sig);
        }
    }
    errno = savedErrno;
}

/// Installs the handler once for each signal the process does not ignore
/// (a process started under nohup keeps ignoring SIGHUP).
void installSignalCleanup()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < std::size(kCleanedSignals); ++i) {
            struct sigaction current;
            if (::sigaction(kCleanedSignals[i], nullptr, &current) != 0)
                continue;
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
                continue;
            g_previous[i] = current;
            struct sigaction action;
            std::memset(&action, 0, sizeof action);
            action.sa_sigaction = onEndingSignal;
            action.sa_flags = SA_SIGINFO | SA_RESTART;
            sigemptyset(&action.sa_mask);
            for (int s : kCleanedSignals)
                sigaddset(&action.sa_mask, s);
            g_installed[i] = ::sigaction(kCleanedSignals[i], &action, nullptr) == 0;
        }
    });
}

/// Blocks the ending signals on this thread for one scope: a step and the
/// record of its name happen together or not at all.
class SignalBlock
{
public:
    SignalBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kCleanedSignals)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &m_saved);
    }
    ~SignalBlock() { pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }
    SignalBlock(const SignalBlock &) = delete;
    SignalBlock &operator=(const SignalBlock &) = delete;

private:
    sigset_t m_saved;
};

/// Records a name for the handler; -1 when every slot is taken (the name is
/// then removed on failures, but not on a signal).
int recordTemporary(const QByteArray &name)
{
    if (size_t(name.size()) >= kSlotBytes)
        return -1;
    for (int i = 0; i < kTemporarySlots; ++i) {
        int expected = 0;
        if (!g_slots[i].state.compare_exchange_strong(expected, 1))
            continue;
        char *buffer = g_slots[i].name.load();
        if (!buffer) {
            // Kept for the life of the process: the handler may read it at any time.
            buffer = static_cast<char *>(std::malloc(kSlotBytes));
            if (!buffer) {
                g_slots[i].state.store(0);
                return -1;
            }
            g_slots[i].name.store(buffer);
        }
        std::memcpy(buffer, name.constData(), size_t(name.size()) + 1);
        g_slots[i].state.store(2);
        return i;
    }
    return -1;
}

void forgetTemporary(int slot)
{
    if (slot >= 0)
        g_slots[slot].state.store(0);
}

// ---------------------------------------------------------------------------
// Paths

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

/// A new hidden name beside target: ".NAME.XXXXX~".
QByteArray temporaryName(const QByteArray &target)
{
    const QByteArray dir = directoryOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    const QByteArray suffix =
        QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 36).rightJustified(5, '0');
    return dir + "/." + name + '.' + suffix + '~';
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

} // namespace

WriteFailure WriteFailure::noMemory()
{
    WriteFailure f;
    f.outOfMemory = true;
    f.reason = QStringLiteral("out of memory");
    return f;
}

// ---------------------------------------------------------------------------
// AtomicFile

struct AtomicFile::State
{
    enum Kind { InPlace, Unnamed, Named };
    Kind kind = Unnamed;
    int fd = -1;
    QByteArray target;    // the file replaced, links followed
    QByteArray temporary; // the temporary's name, once it has one
    int slot = -1;        // its record for the signal handler
    bool linked = false;  // the temporary has its name on the disk
    qint64 written = 0;   // bytes written so far
    qint64 sentToDisk = 0; // bytes whose writing to the disk has been started
};

AtomicFile::AtomicFile(const QString &path) : m_path(path)
{
    installSignalCleanup();
    try {
        m_state = std::make_unique<State>();
    } catch (const std::bad_alloc &) {
        fail(WriteFailure::noMemory());
        return;
    }
    if (path.isEmpty()) {
        failWith(ENOENT);
        return;
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    bool existing = false;
    if (::stat(native.constData(), &st) != 0) {
        if (errno != ENOENT) {
            failWith(errno);
            return;
        }
        // No file yet (or a link to nothing, which the new file replaces).
        m_state->target = native;
    } else if (S_ISDIR(st.st_mode)) {
        failWith(EISDIR);
        return;
    } else if (!S_ISREG(st.st_mode)) {
        // A device or FIFO: written where it is, never replaced. Without
        // O_TRUNC: a device or FIFO has nothing to cut, and a regular file
        // that took the node's place meanwhile is not emptied. Opening a FIFO
        // waits for its reader, as a shell's redirection does.
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            failWith(errno);
            return;
        }
        if (::fstat(fd, &st) != 0) {
            const int error = errno;
            g_calls->close(fd);
            failWith(error);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            m_state->kind = State::InPlace;
            m_state->fd = fd;
            return;
        }
        g_calls->close(fd);
        existing = true;
        m_state->target = resolvedPath(native);
    } else {
        // The rename would replace a file the user may not change: refuse, as
        // writing into it would be refused.
        if (::access(native.constData(), W_OK) != 0) {
            failWith(errno);
            return;
        }
        existing = true;
        m_state->target = resolvedPath(native);
    }

    // The mode is cut by the umask as for any new file.
    const QByteArray dir = directoryOf(m_state->target);
    int fd = callOpenUnnamed(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        m_state->kind = State::Unnamed;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOTSUP) {
        // A file system without unnamed files: a named one, removed on every
        // failure and on the signals that end the process.
        m_state->kind = State::Named;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = temporaryName(m_state->target);
            SignalBlock block;
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_state->temporary = name;
                m_state->slot = recordTemporary(name);
                m_state->linked = true;
                break;
            }
            if (errno != EEXIST)
                break;
        }
        if (fd < 0) {
            failWith(errno);
            return;
        }
    } else {
        failWith(errno);
        return;
    }
    m_state->fd = fd;

    if (existing) {
        // The new file keeps the old one's owner and group where the writer
        // may give them (else the group alone, else the writer's own, as an
        // editor leaves them), and then its permissions.
        const bool owned = ::fchown(fd, st.st_uid, st.st_gid) == 0 || ::fchown(fd, uid_t(-1), st.st_gid) == 0;
        Q_UNUSED(owned);
        if (::fchmod(fd, st.st_mode & 07777) != 0)
            failWith(errno);
    }
}

AtomicFile::~AtomicFile()
{
    if (!m_done)
        abandon();
}

bool AtomicFile::failWith(int error)
{
    fail(failureOf(error));
    return false;
}

void AtomicFile::fail(const WriteFailure &why)
{
    if (!m_failed) {
        m_failed = true;
        m_failure = why;
    }
    abandon();
}

void AtomicFile::abandon()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_failed) {
        m_failed = true;
        m_failure.reason = QStringLiteral("the write was abandoned");
    }
    if (!m_state)
        return;
    if (m_state->fd >= 0) {
        g_calls->close(m_state->fd);
        m_state->fd = -1;
    }
    if (m_state->linked) {
        SignalBlock block;
        ::unlink(m_state->temporary.constData());
        m_state->linked = false;
        forgetTemporary(m_state->slot);
        m_state->slot = -1;
    }
}

bool AtomicFile::write(const char *data, qint64 size)
{
    if (m_failed || m_done || m_staged)
        return false;
    State &s = *m_state;
    if (!writeAll(s.fd, data, size))
        return failWith(errno);
    s.written += size;
#ifdef SYNC_FILE_RANGE_WRITE
    // A large file goes to the disk as it is written, not all at the end:
    // the fsync before its rename then finds little left to wait for. Only
    // a start; whether it all arrived is what that fsync says.
    constexpr qint64 Stretch = qint64(8) << 20;
    if (s.kind != State::InPlace && s.written - s.sentToDisk >= Stretch) {
        ::sync_file_range(s.fd, s.sentToDisk, s.written - s.sentToDisk, SYNC_FILE_RANGE_WRITE);
        s.sentToDisk = s.written;
    }
#endif
    return true;
}

bool AtomicFile::stage()
{
    if (m_failed || m_done)
        return false;
    if (m_staged)
        return true;
    State &s = *m_state;
    if (s.kind == State::InPlace) {
        m_staged = true; // closed in finish(): a device reports its failures at the end
        return true;
    }
    // Every byte must be on the disk before the file gets the target's name:
    // a full disk shows here, not after the old file is gone.
    if (g_calls->fsync(s.fd) != 0)
        return failWith(errno);
    if (s.kind == State::Unnamed) {
        const QByteArray fdPath = "/proc/self/fd/" + QByteArray::number(s.fd);
        for (int attempt = 0; attempt < 100 && !s.linked; ++attempt) {
            const QByteArray name = temporaryName(s.target);
            SignalBlock block;
            int r = callLinkat(AT_FDCWD, fdPath.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
            if (r != 0 && errno == ENOENT)
                r = callLinkat(s.fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH); // no /proc
            if (r == 0) {
                s.temporary = name;
                s.slot = recordTemporary(name);
                s.linked = true;
            } else if (errno != EEXIST) {
                return failWith(errno);
            }
        }
        if (!s.linked)
            return failWith(EEXIST);
    }
    const int fd = s.fd;
    s.fd = -1;
    if (g_calls->close(fd) != 0)
        return failWith(errno);
    m_staged = true;
    return true;
}

bool AtomicFile::finish()
{
    if (m_failed || m_done || !m_staged)
        return false;
    State &s = *m_state;
    if (s.kind == State::InPlace) {
        const int fd = s.fd;
        s.fd = -1;
        if (g_calls->close(fd) != 0)
            return failWith(errno);
        m_done = true;
        return true;
    }
    {
        SignalBlock block;
        if (g_calls->rename(s.temporary.constData(), s.target.constData()) != 0)
            return failWith(errno);
        s.linked = false;
        forgetTemporary(s.slot);
        s.slot = -1;
    }
    m_done = true;
    syncDirectory(directoryOf(s.target));
    return true;
}

bool AtomicFile::commit()
{
    return stage() && finish();
}

bool commitTogether(const std::vector<AtomicFile *> &files, int *failedIndex)
{
    auto failAt = [&](int k) {
        if (failedIndex)
            *failedIndex = k;
        for (AtomicFile *f : files)
            f->abandon();
        return false;
    };
    for (int k = 0; k < int(files.size()); ++k)
        if (!files[k]->stage())
            return failAt(k);
    for (int k = 0; k < int(files.size()); ++k)
        if (!files[k]->finish())
            return failAt(k);
    return true;
}

bool writeFileAtomically(const QString &path, const char *data, qint64 size, WriteFailure *failure)
{
    AtomicFile file(path);
    if (file.write(data, size) && file.commit())
        return true;
    if (failure)
        *failure = file.failure();
    return false;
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
