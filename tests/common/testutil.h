// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>

namespace vgtest {

/// |a - b| within an absolute or relative tolerance.
bool fuzzyEqual(double a, double b, double tolerance = 1e-9);

/// Path of a file under the source tree (tests/data/..., examples/...).
QString sourcePath(const QString &relative);
/// Path of the example project's file with that extension ("gxml", "txml").
QString exampleFile(const char *extension);

/// Result of running a program to completion.
struct ProcessResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the command-line tool with the arguments (no shell involved).
ProcessResult runCli(const QStringList &args, int timeoutMs = 120000);

/// Runs any program with arguments.
ProcessResult runProgram(const QString &program, const QStringList &args, int timeoutMs = 120000);

/// Reads a whole file; empty on failure.
QByteArray readFile(const QString &path);
/// Writes a whole file; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace vgtest

#define VG_FUZZY_COMPARE(actual, expected, tol)                                                         \
    do {                                                                                               \
        const double vg_a_ = (actual), vg_e_ = (expected);                                             \
        if (!vgtest::fuzzyEqual(vg_a_, vg_e_, (tol)))                                                  \
            QFAIL(qPrintable(QStringLiteral("%1 = %2, expected %3")                                    \
                                 .arg(QStringLiteral(#actual))                                         \
                                 .arg(vg_a_, 0, 'g', 17)                                               \
                                 .arg(vg_e_, 0, 'g', 17)));                                            \
    } while (0)

/// |actual - expected| within an absolute tolerance.
#define VG_NEAR(actual, expected, tol)                                                                  \
    do {                                                                                               \
        const double vg_a_ = (actual), vg_e_ = (expected);                                             \
        if (!(std::abs(vg_a_ - vg_e_) <= (tol)))                                                       \
            QFAIL(qPrintable(QStringLiteral("%1 = %2, expected %3 within %4")                          \
                                 .arg(QStringLiteral(#actual))                                         \
                                 .arg(vg_a_, 0, 'g', 10)                                               \
                                 .arg(vg_e_, 0, 'g', 10)                                               \
                                 .arg(tol)));                                                          \
    } while (0)
