// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>

namespace vgtest {

// Helpers shared by the tests: comparing numbers, finding files in the source tree, running
// programs and reading or writing whole files. Failures come back in the return value, so the
// calling test has to check it.
bool fuzzyEqual(double a, double b, double tolerance)
{
    const double diff = std::abs(a - b);
    // Absolute near zero, relative for large values: with tolerance 0.001, 1000.5 and 1000 differ
    // by 0.5 but may differ by 1.0005. NaN equals nothing.
    return diff <= tolerance || diff <= tolerance * std::max(std::abs(a), std::abs(b));
}

QString sourcePath(const QString &relative)
{
    return QStringLiteral(VG_SOURCE_DIR "/") + relative;
}

QString exampleFile(const char *extension)
{
    return sourcePath(QStringLiteral("examples/road-sections.") + QLatin1String(extension));
}

ProcessResult runProgram(const QString &program, const QStringList &args, int timeoutMs)
{
    ProcessResult r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return r;
    // Ends the program's standard input, so one that reads it does not wait.
    p.closeWriteChannel();
    p.waitForFinished(timeoutMs);
    // A crash has no exit code of its own and becomes -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

ProcessResult runCli(const QStringList &args, int timeoutMs)
{
    // Without VG_CLI in the environment the name is empty and nothing starts.
    const QString cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_CLI"));
    return runProgram(cli, args, timeoutMs);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace vgtest
