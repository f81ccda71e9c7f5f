// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's export as a user runs it: the benchmark sheet of
// bench_export saved as .gxml/.txml files, then "vantrelograph-cli export"
// started as a process of its own, several times. Prints the wall time of the
// whole process (best and median) and its peak memory beside the targets.
//
//   bench_cli [--runs N] [--cli PATH] [--dir DIR] [--keep FILE.dxf]
//
// --dir writes the section files and the drawing into DIR and leaves them
// there (for a profiler); --keep copies the drawing to FILE.dxf.
#include "benchprocess.h"
#include "benchsheet.h"

#include "document/sectiondocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vg;

using vgbench::Run;
using vgbench::runProcess;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString cli = QStringLiteral(VG_BENCH_CLI_PATH);
    QString keep;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--runs") && i + 1 < argc)
            runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--cli") && i + 1 < argc)
            cli = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--keep") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--dir") && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_cli [--runs N] [--cli PATH] [--dir DIR] [--keep FILE.dxf]\n");
            return 1;
        }
    }

    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    const QDir dir(folder);
    const QString groundPath = dir.filePath(QStringLiteral("bench.gxml"));
    const QString typicalPath = dir.filePath(QStringLiteral("bench.txml"));
    const QString outPath = dir.filePath(QStringLiteral("bench.dxf"));
    {
        SectionDocument ground = SectionDocument::makeNew(DocumentKind::Ground);
        ground.sectopts = vgbench::sheetOptions();
        ground.sections = vgbench::makeSheetSections(vgbench::SheetSections, vgbench::SheetPoints, false);
        ground.numSection = ground.sections.size();
        SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
        typical.sections = vgbench::makeSheetSections(vgbench::SheetSections, vgbench::SheetPoints, true);
        typical.numSection = typical.sections.size();
        const DocumentStatus g = saveSectionDocument(groundPath, ground);
        const DocumentStatus t = saveSectionDocument(typicalPath, typical);
        if (!g.ok() || !t.ok()) {
            std::fprintf(stderr, "cannot write the section files: %s%s\n", qPrintable(g.message),
                         qPrintable(t.message));
            return 1;
        }
    }

    const std::vector<std::string> args = {cli.toStdString(),         "export",
                                           groundPath.toStdString(),  typicalPath.toStdString(),
                                           "-o",                      outPath.toStdString()};
    std::vector<double> times;
    double peak = 0.0;
    for (int i = 0; i < runs; ++i) {
        const Run run = runProcess(args);
        if (!run.ok) {
            std::fprintf(stderr, "%s export failed\n", qPrintable(cli));
            return 1;
        }
        times.push_back(run.ms);
        peak = std::max(peak, run.peakMegabytes);
    }
    std::sort(times.begin(), times.end());

    std::printf("vantrelograph-cli export of %d + %d sections of %d points from .gxml/.txml (%d runs)\n",
                vgbench::SheetSections, vgbench::SheetSections, vgbench::SheetPoints, runs);
    std::printf("  input %.1f MB + %.1f MB, output %.1f MB\n", QFileInfo(groundPath).size() / 1048576.0,
                QFileInfo(typicalPath).size() / 1048576.0, QFileInfo(outPath).size() / 1048576.0);
    std::printf("  whole process:  best %6.1f ms, median %6.1f ms   (target: under 150 ms)\n", times.front(),
                times[times.size() / 2]);
    std::printf("  peak memory:    %.1f MB   (target: under 60 MB)\n", peak);

    if (!keep.isEmpty()) {
        QFile::remove(keep);
        if (!QFile::copy(outPath, keep)) {
            std::fprintf(stderr, "cannot copy the drawing to %s\n", qPrintable(keep));
            return 1;
        }
    }
    return 0;
}
