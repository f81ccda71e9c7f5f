// SPDX-License-Identifier: GPL-3.0-or-later
// DXF export of a large document: 200 ground and 200 typical sections of 100
// points each, with intersections, areas and every annotation switched on.
// Prints the time of each step (best and median of several runs), the peak
// memory of the process and the targets beside them.
//
//   bench_export [--runs N] [--keep FILE.dxf]
//
// --keep copies the drawing of the last run to FILE.dxf, so that two builds
// can be compared byte for byte.
#include "benchsheet.h"

#include "dxf/dxffile.h"
#include "dxf/savetodxf.h"
#include "geometry/utilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vg;

namespace {

// Both values are in milliseconds.
struct Figures
{
    double best = 0.0;
    double median = 0.0;
};

// Takes its own copy, so sorting leaves the caller's run order alone. The list must not be empty.
// With 5 runs the median is the third value; with an even number it is the upper of the middle
// two, so 4 runs also give the third.
Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// A mark for the whole process that only rises, so a later reading includes everything before it.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// The first character of target decides whether the bracket is printed, so the pointer must not be
// null.
void printRow(const char *what, const Figures &f, const char *target)
{
    std::printf("  %-24s best %6.1f ms, median %6.1f ms", what, f.best, f.median);
    if (*target)
        std::printf("   (target: %s)", target);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // An option given last without its value falls through to the usage message. Text that is
        // not a number converts to 0 and is raised to 1, which keeps the lists for figuresOf from
        // being empty.
        if (a == QLatin1String("--runs") && i + 1 < argc)
            runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--keep") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_export [--runs N] [--keep FILE.dxf]\n");
            return 1;
        }
    }

    const int sections = vgbench::SheetSections, points = vgbench::SheetPoints;
    // One exporter serves all the runs: the sections and options are set once, and the loop finds
    // the intersections and areas again each time.
    SaveToDXF exporter;
    exporter.sheet.sectopts = vgbench::sheetOptions();
    exporter.sheet.gsections = vgbench::makeSheetSections(sections, points, false);
    exporter.sheet.tsections = vgbench::makeSheetSections(sections, points, true);
    // The counts are fields apart from the lists and must be set to agree with them.
    exporter.numgsections = sections;
    exporter.numtsections = sections;

    // The folder and the drawing in it are deleted when main returns, so --keep has to copy the
    // file before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dxf"));

    // Each list gets one value per run. The sums are stored per run because the best sum is not
    // the sum of the bests: drawings of 40 and 50 ms with files of 20 and 15 ms give a best of 60,
    // not 55.
    std::vector<double> geometry, drawing, file, drawingAndFile, total;
    double firstPeak = 0.0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer step;
        step.start();
        // The intersections come first, since the area step is handed the list found here.
        exporter.sheet.gtints = findIntersectionGroundTypical(exporter.sheet.sectopts, exporter.sheet.gsections, exporter.sheet.tsections);
        createSectionCutFillArea(exporter.sheet.gtints, exporter.sheet.gsections, exporter.sheet.tsections);
        const double geometryMs = step.nsecsElapsed() / 1e6;
        // What writeDXF does, in its two steps.
        step.restart();
        exporter.filename = path;
        const std::string content = exporter.createDrawing();
        const double drawingMs = step.nsecsElapsed() / 1e6;
        step.restart();
        // Every run writes to the same path, so the size printed and the copy kept are those of
        // the last run.
        const DxfSaveResult result = writeDxfFile(path, content);
        const double fileMs = step.nsecsElapsed() / 1e6;
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.message));
            return 1;
        }
        geometry.push_back(geometryMs);
        drawing.push_back(drawingMs);
        file.push_back(fileMs);
        drawingAndFile.push_back(drawingMs + fileMs);
        total.push_back(geometryMs + drawingMs + fileMs);
        // Read after one export, so that comparing it with the final peak shows what repeated runs
        // add.
        if (run == 0)
            firstPeak = peakMegabytes();
    }

    std::printf("export of %d ground + %d typical sections, %d points each (%d runs)\n", sections, sections, points,
                runs);
    printRow("intersections and areas:", figuresOf(geometry), "under 30 ms");
    printRow("drawing and file:", figuresOf(drawingAndFile), "under 70 ms");
    printRow("  of which drawing:", figuresOf(drawing), "");
    printRow("  of which file:", figuresOf(file), "");
    printRow("total:", figuresOf(total), "under 100 ms");
    std::printf("  %-24s %.1f MB written; peak memory %.1f MB after one run, %.1f MB after all   "
                "(target: under 50 MB)\n",
                "file, memory:", QFileInfo(path).size() / 1048576.0, firstPeak, peakMegabytes());

    if (!keep.isEmpty()) {
        // QFile::copy refuses to overwrite an existing file, so an earlier copy has to go first.
        QFile::remove(keep);
        if (!QFile::copy(path, keep)) {
            std::fprintf(stderr, "cannot copy the drawing to %s\n", qPrintable(keep));
            return 1;
        }
    }
    return 0;
}
