// SPDX-License-Identifier: GPL-3.0-or-later
// The one file writer: a failed write of any step leaves the previous file
// byte for byte and no temporary file; devices and FIFOs are written into,
// never replaced.
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "dxf/dxffile.h"
#include "files/atomicwrite.h"
#include "files/filereadwriteini.h"
#include "files/filereadwritexml.h"
#include "fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <new>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vg;
using vgtest::readFile;
using vgtest::writeFile;

namespace {

/// The writer's steps, for a seam that makes one of them fail.
enum Step { WriteStep, FsyncStep, CloseStep, RenameStep, LinkStep };

/// System calls that fail at one step with one error, and otherwise take at
/// most chunk bytes per write, as a slow or nearly full device does.
struct FailingCalls
{
    // -1 matches no Step value, so with it every call goes on to the system.
    static inline int step = -1;
    static inline int error = 0;
    /// The write step fails once this many bytes have gone through.
    static inline qint64 failAfter = 0;
    // Counts what went through all descriptors together since the last SeamGuard was made, so
    // failAfter is a total over every file written in that scope.
    static inline qint64 written = 0;
    // 1 << 30 bytes is more than any test writes, so by default the system takes each piece whole.
    static inline qint64 chunk = 1 << 30;
    /// The file system has no unnamed files: the writer names its temporary.
    static inline bool named = false;
    /// The write step throws as an allocation that fails would.
    static inline bool throwing = false;
    /// The calls of the fsync step so far, and the one that fails (from 1; 0 any).
    static inline int fsyncs = 0;
    // SeamGuard sets this back to 0, so a test gives it a value after making the guard.
    static inline int failingFsync = 0;

    // Plays a device that takes bytes up to a limit and then refuses. The refusal is decided
    // before anything is written, so a call either moves bytes or fails, as the real one does.
    static qint64 write(int fd, const void *data, size_t size)
    {
        // With failAfter 1000 and chunk 4096, the first call writes 1000 bytes and the second
        // finds written at 1000 and fails. With failAfter 0 the very first call fails.
        if (step == WriteStep && written >= failAfter) {
            if (throwing)
                throw std::bad_alloc();
            errno = error;
            return -1;
        }
        qint64 n = std::min<qint64>(qint64(size), chunk);
        // Without this cut a large first piece would run past the limit, and the failure would not
        // come at the byte the test asked for.
        if (step == WriteStep)
            n = std::min(n, failAfter - written);
        n = ::write(fd, data, size_t(n));
        // A real failure gives -1, which must not be taken off the count.
        if (n > 0)
            written += n;
        return n;
    }
    static int fsync(int fd)
    {
        // Counted before the test below, so the first call is number 1 and failingFsync 3 lets two
        // flushes through.
        ++fsyncs;
        if (step == FsyncStep && (failingFsync == 0 || fsyncs == failingFsync)) {
            errno = error;
            return -1;
        }
        return ::fsync(fd);
    }
    static int close(int fd)
    {
        // The descriptor is gone either way, as with the real call.
        const int r = ::close(fd);
        // Only the result is made up: the real close has run, so a failing step leaks no
        // descriptor. The error is set after it, so the real call cannot overwrite it.
        if (step == CloseStep) {
            errno = error;
            return -1;
        }
        return r;
    }
    static int rename(const char *from, const char *to)
    {
        // Fails before the real call, so both names stay as they were and the writer has to clear
        // its temporary itself.
        if (step == RenameStep) {
            errno = error;
            return -1;
        }
        return ::rename(from, to);
    }
    static int openUnnamed(const char *folder, int flags, unsigned mode)
    {
        // EOPNOTSUPP is what Linux gives for an unnamed file on a file system without them, and it
        // sends the writer to its named temporary.
        if (named) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return ::open(folder, flags, mode_t(mode));
    }
    static int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
    {
        // linkat is the call that can give an unnamed file a name, so a failure here comes after
        // the content has been written.
        if (step == LinkStep) {
            errno = error;
            return -1;
        }
        return ::linkat(fromDir, from, toDir, to, flags);
    }
};

/// Puts the failing calls in place for one scope.
class SeamGuard
{
public:
    // Sets every static of FailingCalls afresh, so nothing carries over from the row or test
    // before. The two that have no parameter, throwing and failingFsync, are set by the test after
    // this returns. The guards are not meant to be nested: the table of calls is put back, but the
    // statics are not.
    SeamGuard(int step, int error, qint64 failAfter = 0, qint64 chunk = 1 << 30, bool named = false)
    {
        FailingCalls::named = named;
        FailingCalls::throwing = false;
        FailingCalls::fsyncs = 0;
        FailingCalls::failingFsync = 0;
        FailingCalls::step = step;
        FailingCalls::error = error;
        FailingCalls::failAfter = failAfter;
        FailingCalls::written = 0;
        FailingCalls::chunk = chunk;
        // Comes last, so the writer cannot meet the new table with the old settings. The table in
        // use before is kept for the destructor.
        m_previous = setWriteSystemCalls(&s_calls);
    }
    // Runs on an early return from a failed check as well, so a later test gets the real calls
    // back.
    ~SeamGuard() { setWriteSystemCalls(m_previous); }

private:
    // Static, because the writer is handed its address: the table outlives every guard.
    static inline const WriteSystemCalls s_calls{FailingCalls::write,  FailingCalls::fsync,
                                                 FailingCalls::close,  FailingCalls::rename,
                                                 FailingCalls::openUnnamed, FailingCalls::linkat};
    const WriteSystemCalls *m_previous;
};

// Uses lstat, so a link is reported as S_IFLNK and not as what it points to. A path that cannot be
// read gives 0, which equals none of the types the tests compare with.
mode_t fileType(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

mode_t permissions(const QString &path)
{
    struct stat st;
    ::stat(QFile::encodeName(path).constData(), &st);
    // 07777 keeps the set-id and sticky bits beside the nine permission bits, so a change in any
    // of them shows.
    return st.st_mode & 07777;
}

// Hidden and System are needed for the "nothing left behind" checks: the first lists a temporary
// whose name starts with a dot, the second FIFOs, devices and dangling links. Sorting by name lets
// two listings be compared as lists.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// Reads a FIFO to its end on a thread of its own, from before the writer opens it.
class FifoReader
{
public:
    explicit FifoReader(const QString &path)
        : m_path(path), m_thread([this] { m_bytes = readFile(m_path); })
    {
    }
    // The thread is still joinable only when bytes() was not called, as after a failed check that
    // left the test early. Destroying a joinable std::thread would end the whole program.
    ~FifoReader()
    {
        if (m_thread.joinable()) {
            // A writer that never came: open the other end so the reader ends.
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            m_thread.join();
        }
    }
    // Waits until the writer has closed its end. The join also makes m_bytes ready to be read
    // here, as the thread fills it without a lock. It can be called once only: a second join
    // throws.
    QByteArray bytes()
    {
        m_thread.join();
        return m_bytes;
    }

private:
    QString m_path;
    QByteArray m_bytes;
    // Declared last on purpose: members are made in this order, and the thread uses m_path and
    // m_bytes as soon as it starts.
    std::thread m_thread;
};

// Gives false where the user may not make nodes, and also when the path already exists, so the
// folder must be fresh.
bool makeDevice(const QString &path, unsigned major, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(major, minor)) == 0;
}

} // namespace

// Runs the writer on real files in one temporary folder and compares content, permissions and the
// folder's listing afterwards. Qt Test calls the private slots in the order they are declared, and
// runs a slot once for each row of the function with the same name and _data. Most tests work in a
// subfolder from freshFolder(); a failure is set up by a SeamGuard in an inner scope, so the
// checks after it run with the real calls.
class TestAtomicWrite : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    const QByteArray m_previous = "the previous file, byte for byte\n";

    /// A fresh folder holding only target with the previous content (or nothing).
    QString freshFolder(const char *name, bool existing)
    {
        // The rows of one test share the folder's name, so what the row before left is removed
        // first.
        const QString dir = path(QLatin1String(name));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        if (existing)
            writeFile(dir + QStringLiteral("/target.gxml"), m_previous);
        return dir;
    }

    /// A write the permissions refuse, as the user running it: what went
    /// wrong, or nothing.
    QString readOnlyCase(const QString &dir, bool folderReadOnly, int fileMode) const
    {
        // Gives its result as text rather than through QVERIFY, because it may run in a forked
        // child, where a failed check would not reach the parent's test log.
        const QString target = dir + QStringLiteral("/target.gxml");
        const QByteArray native = QFile::encodeName(target);
        const bool existing = fileMode != 0;
        // The content goes in before the mode is set, and the folder is closed only after the file
        // exists. The other way round, the set-up itself would be refused.
        if (existing && (!writeFile(target, m_previous) || ::chmod(native.constData(), mode_t(fileMode)) != 0))
            return QStringLiteral("cannot make the file");
        if (folderReadOnly && ::chmod(QFile::encodeName(dir).constData(), 0555) != 0)
            return QStringLiteral("cannot make the folder read-only");
        // Taken after the set-up, so it holds the target or nothing, and any difference later
        // comes from the write.
        const QStringList before = entries(dir);
        WriteFailure failure;
        if (writeFileAtomically(target, "x", 1, &failure))
            return QStringLiteral("the write was not refused");
        // Both are needed: the flag says it was a matter of permissions, and the text shows that
        // the system's own reason came through.
        if (!failure.permission || failure.reason != qt_error_string(EACCES))
            return QStringLiteral("refused for another reason: ") + failure.reason;
        if (existing && readFile(target) != m_previous)
            return QStringLiteral("the previous file changed");
        if (entries(dir) != before)
            return QStringLiteral("the folder changed: ") + entries(dir).join(QLatin1Char(' '));
        return QString();
    }

private Q_SLOTS:
    void replacesTheWholeFile()
    {
        const QString dir = freshFolder("whole", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        // 0640 differs from the 0644 a new file gets under the common umask 022, so the check
        // below shows that the old file's mode was carried over.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        const QByteArray content(200000, 'x');
        WriteFailure failure;
        QVERIFY(writeFileAtomically(target, content.constData(), content.size(), &failure));
        QCOMPARE(readFile(target), content);
        QCOMPARE(permissions(target), mode_t(0640));
        QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});

        // A shorter file replaces a longer one whole.
        QVERIFY(writeFileAtomically(target, QByteArray("short"), nullptr));
        QCOMPARE(readFile(target), QByteArray("short"));
    }

    void newFileTakesTheUmask()
    {
        // The umask belongs to the whole process. It is fixed here so the result does not depend
        // on the caller's, and put back before the first check, since a failed QVERIFY returns at
        // once.
        const mode_t mask = ::umask(022);
        const QString target = path(QStringLiteral("new.txml"));
        const bool ok = writeFileAtomically(target, QByteArray("new"), nullptr);
        ::umask(mask);
        QVERIFY(ok);
        // 0644 is 0666 with the umask's 022 taken out.
        QCOMPARE(permissions(target), mode_t(0644));
    }

    void shortWritesGoOn()
    {
        const QString dir = freshFolder("short", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        const QByteArray content = QByteArray("0123456789").repeated(1000);
        // No step fails, but each call takes at most 7 bytes. The 10000 bytes need at least 1429
        // calls, so a writer that dropped the rest of a short write would leave a cut file.
        SeamGuard seam(-1, 0, 0, 7);
        QVERIFY(writeFileAtomically(target, content, nullptr));
        QCOMPARE(readFile(target), content);
    }

    void aLinkStaysALink()
    {
        const QString dir = freshFolder("link", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        const QString link = dir + QStringLiteral("/link.gxml");
        QVERIFY(QFile::link(target, link));
        QVERIFY(writeFileAtomically(link, QByteArray("through the link"), nullptr));
        // Replacing the path as given would have put a regular file where the link was, and left
        // the target with its old content.
        QCOMPARE(fileType(link), mode_t(S_IFLNK));
        QCOMPARE(readFile(target), QByteArray("through the link"));
        QCOMPARE(entries(dir), (QStringList{QStringLiteral("link.gxml"), QStringLiteral("target.gxml")}));
    }

    void failingStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<qint64>("failAfter");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<bool>("named");
        // Each through an unnamed temporary, and through a named one where the
        // file system has no unnamed files.
        for (const bool named : {false, true}) {
            // The pointer lets the row made by newRow be filled with << at the call. The suffix
            // keeps the names of the two rounds apart.
            auto row = [named](const char *name) {
                return &QTest::newRow(qPrintable(QLatin1String(name) +
                                                 (named ? QStringLiteral(", named temporary") : QString())));
            };
            *row("disk full at once") << int(WriteStep) << ENOSPC << qint64(0) << true << false << named;
            *row("disk full midway") << int(WriteStep) << ENOSPC << qint64(1000) << true << false << named;
            *row("quota on a new file") << int(WriteStep) << EDQUOT << qint64(10) << false << false << named;
            *row("no memory for the write") << int(WriteStep) << ENOMEM << qint64(100) << true << false << named;
            *row("flush to the disk fails") << int(FsyncStep) << EIO << qint64(0) << true << false << named;
            *row("space found short at close") << int(CloseStep) << ENOSPC << qint64(0) << true << false << named;
            *row("rename refused") << int(RenameStep) << EACCES << qint64(0) << true << true << named;
            *row("rename of a new file fails") << int(RenameStep) << EIO << qint64(0) << false << false << named;
        }
        // These rows stand outside the loop because a temporary that had a name from the start
        // does not need linkat to get one.
        QTest::newRow("no room for the temporary's name") << int(LinkStep) << ENOSPC << qint64(0) << true << false
                                                          << false;
        QTest::newRow("quota at the temporary's name") << int(LinkStep) << EDQUOT << qint64(0) << false << false
                                                       << false;
    }

    void failingStep()
    {
        QFETCH(int, step);
        QFETCH(int, error);
        QFETCH(qint64, failAfter);
        QFETCH(bool, existing);
        QFETCH(bool, permission);
        QFETCH(bool, named);
        const QString dir = freshFolder("failing", existing);
        const QString target = dir + QStringLiteral("/target.gxml");
        // Holds the target or nothing, so one comparison covers both cases: the old file still
        // alone, or no new file at all.
        const QStringList before = entries(dir);
        const QByteArray content(50000, 'n');
        WriteFailure failure;
        bool ok = false;
        {
            // In pieces of at most 4096 the 50000 bytes take 13 or more calls, so the later steps
            // are reached after many writes. failAfter matters only to the write step. The scope
            // ends before the checks, which then read with the real calls back in place.
            SeamGuard seam(step, error, failAfter, 4096, named);
            ok = writeFileAtomically(target, content.constData(), content.size(), &failure);
        }
        QVERIFY(!ok);
        // Memory is the one error reported in words of the writer's own. Every other one carries
        // the system's text for the errno the seam set.
        QCOMPARE(failure.reason, error == ENOMEM ? QStringLiteral("out of memory") : qt_error_string(error));
        QCOMPARE(failure.outOfMemory, error == ENOMEM);
        QCOMPARE(failure.permission, permission);
        QCOMPARE(entries(dir), before);
        if (existing)
            QCOMPARE(readFile(target), m_previous);
    }

    void fileSizeLimit()
    {
        // Beyond RLIMIT_FSIZE a write fails with EFBIG once SIGXFSZ is ignored,
        // as a write to a full disk fails with ENOSPC.
        const QString dir = freshFolder("limit", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        struct rlimit saved;
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        struct rlimit limited = saved;
        // Only the soft limit is lowered. The hard one stays, so the old value can be set again
        // without special rights.
        limited.rlim_cur = 4096;
        // Must come before the limit is set: by default SIGXFSZ ends the process, and the write
        // would never return an error.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
        const QByteArray content(100000, 'L');
        WriteFailure failure;
        // The result is kept and checked only after the limit and the handler are back. A check
        // that failed here would leave every later test with the limit of 4096 bytes.
        const bool ok = writeFileAtomically(target, content.constData(), content.size(), &failure);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!ok);
        QCOMPARE(failure.reason, qt_error_string(EFBIG));
        QCOMPARE(readFile(target), m_previous);
        QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("error");
        QDir().mkpath(path(QStringLiteral("folder.gxml")));
        QTest::newRow("no path") << QString() << ENOENT;
        QTest::newRow("a folder") << path(QStringLiteral("folder.gxml")) << EISDIR;
        QTest::newRow("a missing folder") << path(QStringLiteral("none/x.gxml")) << ENOENT;
        // Needs the file new.txml that newFileTakesTheUmask leaves in the shared folder. Without
        // it the system says ENOENT and not ENOTDIR.
        QTest::newRow("a file as folder") << path(QStringLiteral("new.txml/x.gxml")) << ENOTDIR;
    }

    void refusals()
    {
        QFETCH(QString, target);
        QFETCH(int, error);
        WriteFailure failure;
        QVERIFY(!writeFileAtomically(target, "x", 1, &failure));
        QCOMPARE(failure.reason, qt_error_string(error));
        // A wrong path is not a matter of permissions, so the flag must stay off for ENOENT,
        // EISDIR and ENOTDIR alike.
        QVERIFY(!failure.permission);
    }

    void readOnlyPlaces_data()
    {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<int>("fileMode"); // 0: no file yet
        // A rename asks for rights on the folder and not on the file it replaces, so this refusal
        // has to come from the writer looking at the file's own mode.
        QTest::newRow("read-only file") << false << 0444;
        QTest::newRow("new file in a read-only folder") << true << 0;
        // The file could be written into, but not replaced whole: refused
        // rather than cut short by a failure halfway.
        QTest::newRow("writable file in a read-only folder") << true << 0644;
    }

    void readOnlyPlaces()
    {
        // The superuser may write anywhere: it checks as a user the
        // permissions apply to, in a child process of its own.
        QFETCH(bool, folderReadOnly);
        QFETCH(int, fileMode);
        // Left empty, because readOnlyCase makes the file itself and so owns it as the user that
        // runs the case.
        const QString dir = freshFolder("readonly", false);
        QString problem;
        if (::geteuid() != 0) {
            problem = readOnlyCase(dir, folderReadOnly, fileMode);
        } else {
            const uid_t nobody = 65534;
            // Lets the other user pass through the outer folder, which QTemporaryDir makes for its
            // owner alone.
            QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711) == 0);
            // The child must be able to make the file and change the folder's mode, both of which
            // need it to own the folder.
            QVERIFY(::chown(QFile::encodeName(dir).constData(), nobody, nobody) == 0);
            int fds[2];
            QVERIFY(::pipe(fds) == 0);
            // A process that has given up the superuser's rights cannot take them back, so only a
            // child does so. It leaves by _exit, without running the parent's destructors, which
            // would remove the temporary folder.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(fds[0]);
                // The group is changed first: once the user is no longer the superuser, setgid
                // would be refused.
                const QByteArray text = ::setgid(nobody) != 0 || ::setuid(nobody) != 0
                                            ? QByteArray("cannot become an unprivileged user")
                                            : readOnlyCase(dir, folderReadOnly, fileMode).toUtf8();
                // A case without a problem sends no bytes, and 0 == 0 counts as sent. The parent
                // then reads an empty text.
                const bool sent = ::write(fds[1], text.constData(), size_t(text.size())) == text.size();
                ::_exit(sent ? 0 : 1);
            }
            ::close(fds[1]);
            // The parent has closed its own writing end by now. If it had not, the loop below
            // would wait for ever, since the end of a pipe comes only when no writer is left.
            QByteArray text;
            char buffer[256];
            for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
                text.append(buffer, int(n));
            ::close(fds[0]);
            int status = 0;
            QVERIFY(::waitpid(child, &status, 0) == child);
            // Checked apart from the text, because a child that crashed would also send nothing
            // and look like a success.
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            problem = QString::fromUtf8(text);
        }
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void fifoIsWrittenInto()
    {
        const QString dir = freshFolder("fifo", false);
        const QString fifo = dir + QStringLiteral("/sheet.dxf");
        const QString link = dir + QStringLiteral("/link.dxf");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(QFile::link(fifo, link));
        // 10 bytes 20000 times make 200000, against the 65536 a Linux pipe holds by default. The
        // writer has to wait for the reader on the way.
        const QByteArray content = QByteArray("0\nSECTION\n").repeated(20000); // more than a pipe holds
        for (const QString &target : {fifo, link}) {
            // Made before the write, because opening a FIFO to write waits until someone opens it
            // to read. Each round has a reader of its own, as one reads to the end just once.
            FifoReader reader(fifo);
            WriteFailure failure;
            QVERIFY2(writeFileAtomically(target, content.constData(), content.size(), &failure),
                     qPrintable(failure.reason));
            QCOMPARE(reader.bytes(), content);
            // Still a FIFO, also when the writer was given the link to it: neither was replaced by
            // a regular file.
            QCOMPARE(fileType(fifo), mode_t(S_IFIFO));
        }
        QCOMPARE(fileType(link), mode_t(S_IFLNK));
        QCOMPARE(entries(dir), (QStringList{QStringLiteral("link.dxf"), QStringLiteral("sheet.dxf")}));
    }

    void devices_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("error");
        const QString dir = freshFolder("devices", false);
        // Nodes of our own where we may make them, so no test ever risks the system's.
        const QString full = dir + QStringLiteral("/full.dxf");
        const QString null = dir + QStringLiteral("/null.dxf");
        // Both nodes or neither: if one cannot be made, the rows below use the system's devices,
        // and those only for a user without the superuser's rights.
        if (makeDevice(full, 1, 7) && makeDevice(null, 1, 3)) {
            QTest::newRow("full device") << full << ENOSPC;
            QTest::newRow("null device") << null << 0;
        } else if (::geteuid() != 0 && QFileInfo::exists(QStringLiteral("/dev/full"))) {
            // Without the right to make nodes, none to replace the system's either.
            QTest::newRow("system full device") << QStringLiteral("/dev/full") << ENOSPC;
            QTest::newRow("system null device") << QStringLiteral("/dev/null") << 0;
        }
    }

    void devices()
    {
        QFETCH(QString, device);
        QFETCH(int, error);
        WriteFailure failure;
        const QByteArray content(10000, 'd');
        const bool ok = writeFileAtomically(device, content.constData(), content.size(), &failure);
        // An error of 0 in the row means that the write must succeed.
        QCOMPARE(ok, error == 0);
        if (!ok)
            QCOMPARE(failure.reason, qt_error_string(error));
        QCOMPARE(fileType(device), mode_t(S_IFCHR));
    }

    void specialFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("special");
        const QString dir = freshFolder("kinds", true);
        const QString fifo = dir + QStringLiteral("/fifo");
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        QFile::link(fifo, dir + QStringLiteral("/fifo-link"));
        QFile::link(dir + QStringLiteral("/target.gxml"), dir + QStringLiteral("/file-link"));
        // Nothing ever makes the file this points to, so the answer for a dangling link is tested,
        // too.
        QFile::link(dir + QStringLiteral("/nothing"), dir + QStringLiteral("/dangling"));
        QTest::newRow("regular file") << dir + QStringLiteral("/target.gxml") << false;
        QTest::newRow("folder") << dir << false;
        QTest::newRow("missing") << dir + QStringLiteral("/nothing") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("fifo") << fifo << true;
        // The target decides and not the link: the same kind of link gives true here and false for
        // a regular file.
        QTest::newRow("link to a fifo") << dir + QStringLiteral("/fifo-link") << true;
        QTest::newRow("link to a file") << dir + QStringLiteral("/file-link") << false;
        QTest::newRow("dangling link") << dir + QStringLiteral("/dangling") << false;
        QTest::newRow("null device") << QStringLiteral("/dev/null") << true;
    }

    void specialFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, special);
        QCOMPARE(isSpecialFile(file), special);
    }

    void everyWriterKeepsThePreviousFile_data()
    {
        // The file's name picks the writer in the save function of the test, so a new row needs a
        // branch there; a name without one goes to the drawing writer.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("step");
        QTest::newRow("section file, disk full") << QStringLiteral("road.gxml") << int(WriteStep);
        QTest::newRow("section file, flush fails") << QStringLiteral("road.txml") << int(FsyncStep);
        QTest::newRow("document save") << QStringLiteral("doc.gxml") << int(WriteStep);
        QTest::newRow("configuration") << QStringLiteral("vantrelograph.ini") << int(WriteStep);
        QTest::newRow("drawing") << QStringLiteral("sheet.dxf") << int(CloseStep);
    }

    void everyWriterKeepsThePreviousFile()
    {
        QFETCH(QString, name);
        QFETCH(int, step);
        const QString dir = freshFolder("writers", false);
        const QString target = dir + QLatin1Char('/') + name;
        QVERIFY(writeFile(target, m_previous));

        // Gives the error as text, empty when all went well. It is called twice, first with the
        // failing seam and then without, so that a refusal cannot come from a writer that never
        // works.
        const std::function<QString()> save = [&]() -> QString {
            QString error;
            if (name == QLatin1String("road.gxml") || name == QLatin1String("road.txml")) {
                WriteAppHeaderRec header = defaultWriteAppHeader();
                readWriteXMLFile().saveFile(target, header, vgtest::sampleMapTexts(), vgtest::sampleInfo(), {},
                                            vgtest::sampleOptions(), vgtest::sampleSections(3, 4), &error);
            } else if (name == QLatin1String("doc.gxml")) {
                SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
                doc.sections = vgtest::sampleSections(3, 4);
                error = saveSectionDocument(target, doc).message;
            } else if (name == QLatin1String("vantrelograph.ini")) {
                readWriteIniFile(target).writeConfiguration({}, {}, std::nullopt, {}, &error);
            } else {
                const DxfSaveResult r = writeDxfFile(target, std::string(30000, '0'));
                error = r.ok() ? QString() : r.title + QStringLiteral(": ") + r.message;
            }
            return error;
        };
        const int error = step == CloseStep ? EDQUOT : ENOSPC;
        QString message;
        {
            // The write step fails after 100 bytes, so each writer in a row with that step must
            // produce more than 100, or nothing would be refused. The other steps do not look at
            // this number.
            SeamGuard seam(step, step == FsyncStep ? EIO : error, 100);
            message = save();
        }
        // Looks for the system's reason within the message, as a writer may put words of its own
        // around it. The drawing branch, for one, sets a title before it.
        QVERIFY2(message.contains(qt_error_string(step == FsyncStep ? EIO : error)), qPrintable(message));
        QCOMPARE(readFile(target), m_previous);
        QCOMPARE(entries(dir), QStringList{name});
        // Without the failure the same writer replaces the file.
        QCOMPARE(save(), QString());
        // A writer that reported success without writing would pass the check above but not this
        // one.
        QVERIFY(readFile(target) != m_previous);
    }

    // Both kinds of temporary give the whole file, with the old file's
    // permissions, and leave nothing beside it.
    void namedTemporaryWhereNoUnnamedOne()
    {
        const QString dir = freshFolder("named", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        // An unusual mode, which no common umask would give, so it can only have come from the old
        // file.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0604) == 0);
        const QByteArray content(100000, 'q');
        {
            SeamGuard seam(-1, 0, 0, 1 << 30, true);
            QVERIFY(writeFileAtomically(target, content, nullptr));
        }
        QCOMPARE(readFile(target), content);
        QCOMPARE(permissions(target), mode_t(0604));
        QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});
    }

    // The memory running out while the content is made (here, while it is
    // handed to the file) replaces nothing and says so.
    void outOfMemoryWhileWritingASectionFile()
    {
        const QString dir = freshFolder("memory", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        WriteFailure failure;
        bool ok = true;
        {
            // With failAfter 0 the first write throws. The error is 0 because the throw comes
            // before errno is set.
            SeamGuard seam(WriteStep, 0, 0);
            // Set after the guard is made, since its constructor turns this off.
            FailingCalls::throwing = true;
            ok = readWriteXMLFile::writeFile(target, defaultWriteAppHeader(), vgtest::sampleMapTexts(),
                                             vgtest::sampleInfo(), {}, vgtest::sampleOptions(),
                                             vgtest::sampleSections(300, 50), &failure);
        }
        QVERIFY(!ok);
        QVERIFY(failure.outOfMemory);
        QCOMPARE(failure.reason, QStringLiteral("out of memory"));
        QCOMPARE(readFile(target), m_previous);
        QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});

        // The document layer says the same.
        SectionDocument doc = SectionDocument::makeNew(DocumentKind::Typical);
        doc.sections = vgtest::sampleSections(300, 50);
        DocumentStatus status;
        {
            // This time 1000 bytes go through before the throw, so the temporary already holds
            // part of the content when it has to be dropped.
            SeamGuard seam(WriteStep, 0, 1000);
            FailingCalls::throwing = true;
            status = saveSectionDocument(target, doc);
        }
        QVERIFY(status.outOfMemory);
        QCOMPARE(status.message, QStringLiteral("out of memory"));
        QCOMPARE(readFile(target), m_previous);
        QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});
    }

    // Files committed together: a failure before the renames replaces none.
    void filesCommittedTogether_data()
    {
        QTest::addColumn<int>("failingFsync"); // 0: none fails
        QTest::addColumn<bool>("named");
        QTest::newRow("all written") << 0 << false;
        QTest::newRow("the last cannot be flushed") << 3 << false;
        QTest::newRow("the first cannot be flushed") << 1 << false;
        QTest::newRow("all written, named temporaries") << 0 << true;
        QTest::newRow("the last cannot be flushed, named temporaries") << 3 << true;
    }

    void filesCommittedTogether()
    {
        QFETCH(int, failingFsync);
        QFETCH(bool, named);
        const QString dir = freshFolder("together", false);
        QStringList names;
        for (int k = 1; k <= 3; ++k) {
            names << QStringLiteral("sheet-%1.dxf").arg(k);
            QVERIFY(writeFile(dir + QLatin1Char('/') + names.last(), m_previous));
        }
        bool ok = false;
        int failedAt = -1;
        {
            // A row with 0 passes -1, so no step fails. Otherwise only the flush with the given
            // number does, and the others go through.
            SeamGuard seam(failingFsync ? int(FsyncStep) : -1, EIO, 0, 1 << 30, named);
            FailingCalls::failingFsync = failingFsync;
            // The files are owned here and lent to commitTogether through the second list. Each
            // sits behind its own pointer, so its address stays the same while the vector grows.
            // They are destroyed at the end of this scope, before the folder is listed.
            std::vector<std::unique_ptr<AtomicFile>> files;
            std::vector<AtomicFile *> all;
            for (const QString &name : names) {
                files.push_back(std::make_unique<AtomicFile>(dir + QLatin1Char('/') + name));
                // Each file gets its own name as content, so two files swapped by the renames
                // would be noticed.
                QVERIFY(files.back()->write(name.toUtf8()));
                all.push_back(files.back().get());
            }
            ok = commitTogether(all, &failedAt);
            if (!ok)
                QCOMPARE(all[size_t(failedAt)]->failure().reason, qt_error_string(EIO));
        }
        QCOMPARE(ok, failingFsync == 0);
        // Flushes are counted from 1 and files from 0: when the third flush fails, failedAt is 2.
        // This rests on each file being flushed once, in list order, before any other flush.
        if (!ok)
            QCOMPARE(failedAt, failingFsync - 1);
        // All new or all old: with the third flush failing, the first two files must keep their
        // previous content although they were flushed.
        for (const QString &name : names)
            QCOMPARE(readFile(dir + QLatin1Char('/') + name), ok ? name.toUtf8() : m_previous);
        QCOMPARE(entries(dir), names);
    }

    // A process ended by a signal while it writes leaves the previous file
    // and nothing beside it, whichever temporary it wrote to.
    void endingSignalsLeaveNothing_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("named");
        for (const bool named : {false, true}) {
            const QString kind = named ? QStringLiteral("named temporary") : QStringLiteral("unnamed temporary");
            QTest::newRow(qPrintable(QStringLiteral("SIGTERM, ") + kind)) << int(SIGTERM) << named;
            QTest::newRow(qPrintable(QStringLiteral("SIGINT, ") + kind)) << int(SIGINT) << named;
            QTest::newRow(qPrintable(QStringLiteral("SIGHUP, ") + kind)) << int(SIGHUP) << named;
        }
    }

    void endingSignalsLeaveNothing()
    {
        QFETCH(int, signal);
        QFETCH(bool, named);
        const QString dir = freshFolder("signals", true);
        const QString target = dir + QStringLiteral("/target.gxml");
        QProcess child;
        // The child writes at most 4096 bytes and then sleeps 2 ms, so 4000000 bytes take at least
        // 977 calls and about two seconds. That leaves time for the signal to arrive in the
        // middle; a much smaller size might be finished first.
        child.start(QStringLiteral(VG_SLOWWRITER),
                    {target, named ? QStringLiteral("named") : QStringLiteral("unnamed"), QStringLiteral("4000000")});
        QVERIFY(child.waitForStarted());
        // Once it has written its first piece, the temporary holds bytes.
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readAllStandardOutput(), QByteArray("writing\n"));
        if (named) {
            const QStringList during = entries(dir);
            QCOMPARE(during.size(), 2); // the target and the hidden temporary
        } else {
            // An unnamed temporary has no entry in the folder, so even during the write only the
            // target is seen.
            QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});
        }
        QVERIFY(::kill(pid_t(child.processId()), signal) == 0);
        QVERIFY(child.waitForFinished(20000));
        // Qt reports CrashExit for a child ended by a signal. A child that tidied up and then left
        // through exit would fail here, so the signal must still be what ends it.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(readFile(target), m_previous);
        QCOMPARE(entries(dir), QStringList{QStringLiteral("target.gxml")});
    }
};

// Makes a QCoreApplication without a display, which is enough for QProcess. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "tst_atomicwrite.moc"
