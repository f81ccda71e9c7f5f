// SPDX-License-Identifier: GPL-3.0-or-later
// DXF export of a large document: 200 ground and 200 typical sections of 100
// points each, with intersections, areas and every annotation switched on.
// Prints the time of each step and the peak memory of the process.
#include "dxf/savetodxf.h"
#include "geometry/utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

using namespace vg;

static SectionList makeSections(int count, int points, bool typical)
{
    SectionList list;
    for (int s = 0; s < count; ++s) {
        SectionPoints pts;
        for (int i = 0; i < points; ++i) {
            const double offset = -50.0 + 100.0 * i / (points - 1);
            double value = 100.0 + 0.8 * std::sin(offset * 0.21 + s) + 0.3 * std::cos(offset * 0.9 - s * 0.3);
            if (typical)
                value = 100.2 + 0.6 * std::sin(offset * 0.05 + s * 0.1) - 0.002 * offset * offset;
            pts.append({offset, value, 0.0});
        }
        const PaperPos pos{10.0 + (s % 20) * 4.0, 8.0 + (s / 20) * 5.0, 102.0};
        list.append(CrossSection(s, QStringLiteral("0+%1").arg(s * 25, 3, 10, QLatin1Char('0')), pos, pts));
    }
    return list;
}

static double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sections = 200, points = 100;

    SaveToDXF exporter;
    exporter.sectopts.UseOffsetElevFormat = 1;
    exporter.sectopts.CalcInt = FlagYes;
    exporter.sectopts.CalcPlotAreaCut = FlagYes;
    exporter.sectopts.CalcPlotAreaFill = FlagYes;
    exporter.gsections = makeSections(sections, points, false);
    exporter.tsections = makeSections(sections, points, true);
    exporter.numgsections = sections;
    exporter.numtsections = sections;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dxf"));

    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    exporter.gtints = findIntersectionGroundTypical(exporter.sectopts, exporter.gsections, exporter.tsections);
    createSectionCutFillArea(exporter.gtints, exporter.gsections, exporter.tsections);
    const qint64 geometryMs = step.restart();
    const DxfSaveResult result = exporter.writeDXF(path);
    const qint64 exportMs = step.elapsed();
    const qint64 totalMs = total.elapsed();

    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("export of %d ground + %d typical sections, %d points each\n", sections, sections, points);
    std::printf("  intersections and areas: %lld ms\n", static_cast<long long>(geometryMs));
    std::printf("  drawing and file:        %lld ms (%.1f MB written)\n", static_cast<long long>(exportMs),
                QFileInfo(path).size() / 1048576.0);
    std::printf("  total:                   %lld ms\n", static_cast<long long>(totalMs));
    std::printf("  peak memory:             %.1f MB\n", peakMegabytes());
    return 0;
}
