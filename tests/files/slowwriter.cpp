// SPDX-License-Identifier: GPL-3.0-or-later
// A child for the signal tests: writes a file through the program's writer
// slowly enough to be interrupted, then waits to be ended.
//
//   slowwriter TARGET named|unnamed BYTES
//
// Prints "writing" once the first bytes are in the temporary file.
#include "files/atomicwrite.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

bool g_told = false;

qint64 slowWrite(int fd, const void *data, size_t size)
{
    const qint64 n = ::write(fd, data, std::min<size_t>(size, 4096));
    if (!g_told && n > 0) {
        std::puts("writing");
        std::fflush(stdout);
        g_told = true;
    }
    ::usleep(2000);
    return n;
}

int refuseUnnamed(const char *, int, unsigned)
{
    errno = EOPNOTSUPP;
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    static vg::WriteSystemCalls calls{slowWrite, ::fsync, ::close, ::rename};
    if (std::strcmp(argv[2], "named") == 0)
        calls.openUnnamed = refuseUnnamed;
    vg::setWriteSystemCalls(&calls);
    const QByteArray content(std::atoi(argv[3]), 'w');
    vg::WriteFailure failure;
    const bool ok = vg::writeFileAtomically(QString::fromLocal8Bit(argv[1]), content.constData(), content.size(),
                                            &failure);
    return ok ? 0 : 1;
}
