// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a large project to try the program on: BASE.gxml (ground) and
// BASE.txml (typical), SECTIONS sections of POINTS points each.
//   bench_makeproject SECTIONS POINTS BASE [--ground-only]
#include "benchsections.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Builds synthetic section documents of the requested size and saves them one after the other, the
// ground one first and then, unless --ground-only is given, the typical one. A failed save ends
// the run at once, so nothing after it is written. The exit code is 1 for unusable arguments and 2
// for a failed save.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool okSections = false, okPoints = false;
    // value() gives an empty string for a missing argument and toInt() then reports failure, so
    // both numbers can be read before the argument count is checked.
    const int sections = args.value(0).toInt(&okSections);
    const int points = args.value(1).toInt(&okPoints);
    if (args.size() < 3 || !okSections || !okPoints || sections < 1 || points < 0) {
        std::fprintf(stderr, "usage: bench_makeproject SECTIONS POINTS BASE [--ground-only]\n");
        return 1;
    }
    const QString base = args.at(2);
    const bool groundOnly = args.contains(QStringLiteral("--ground-only"));
    for (const bool typical : {false, true}) {
        if (typical && groundOnly)
            break;
        const QString path = base + (typical ? QStringLiteral(".txml") : QStringLiteral(".gxml"));
        const vg::DocumentStatus status =
            vg::saveSectionDocument(path, vgbench::makeTableDocument(sections, points, typical));
        if (!status.ok()) {
            std::fprintf(stderr, "bench_makeproject: %s\n", qPrintable(status.lineFor(path)));
            return 2;
        }
        std::printf("%s: %d sections x %d points\n", qPrintable(path), sections, points);
    }
    return 0;
}
