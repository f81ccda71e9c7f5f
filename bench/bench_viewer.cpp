// SPDX-License-Identifier: GPL-3.0-or-later
// Section viewer on a large document: 200 ground and 200 typical sections of
// 100 points each, with crossings, areas and every annotation switched on.
// Prints the time to open the viewer, the time until every section's scene
// has been drawn and shown once, and the peak memory of the process.
#include "app/startup.h"
#include "document/sheetpipeline.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionviewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace vg;

// Offsets run evenly from -50 to 50, so points must be at least 2 because the step divides by
// points - 1; 100 points lie about 1.01 apart. The section number shifts the waves, so
// neighbouring sections differ.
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
        // Twenty sections to a row: the integer division s / 20 gives the row, so section 199
        // lands at 10 + 19 * 4 = 86 and 8 + 9 * 5 = 53.
        const PaperPos pos{10.0 + (s % 20) * 4.0, 8.0 + (s / 20) * 5.0, 102.0};
        list.append(CrossSection(s, QStringLiteral("0+%1").arg(s * 25, 3, 10, QLatin1Char('0')), pos, pts));
    }
    return list;
}

// The system keeps this as a high-water mark that does not fall when memory is freed, so a
// baseline has to be read before the work it is compared with.
static double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

static const char *verdict(bool ok)
{
    return ok ? "ok" : "OVER";
}

int main(int argc, char **argv)
{
    // QApplication picks its platform while it is constructed, so this has to come first. A
    // platform the caller has set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initResources();
    const int sections = 200, points = 100;

    SectionDocument ground = SectionDocument::makeNew(DocumentKind::Ground);
    ground.sectopts.UseOffsetElevFormat = 1;
    ground.sectopts.CalcInt = FlagYes;
    ground.sectopts.CalcPlotAreaCut = FlagYes;
    ground.sectopts.CalcPlotAreaFill = FlagYes;
    ground.sectopts.NumVertCLLeft = 6;
    ground.sectopts.NumVertCLRight = 6;
    ground.sections = makeSections(sections, points, false);
    SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
    typical.sections = makeSections(sections, points, true);

    // Built before the baseline is read, so the empty dialog and the input sections count as
    // memory before the viewer.
    SectionViewerDialog viewer(1.0);
    const double baseMb = peakMegabytes();

    // total spans all the steps, while step is restarted at each boundary and so times them one
    // after another without gaps.
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    const SheetData sheet = prepareSheet(ground, typical);
    const qint64 prepareMs = step.restart();

    viewer.setSheet(sheet);
    viewer.show(); // draws and fits the first section
    const qint64 openMs = step.restart();

    long long items = 0;
    for (int i = 0; i < viewer.sceneCount(); ++i) {
        // Showing the dialog has already brought up section 0, so 200 sections need 199 moves.
        if (i > 0)
            viewer.nextSection();
        items += viewer.sceneAt(i)->items().size();
    }
    const qint64 browseMs = step.elapsed();
    const qint64 totalMs = total.elapsed();
    const double peakMb = peakMegabytes();

    // After the last move the current section must be the last one, 199. Otherwise the times would
    // cover less work than the report claims, and nothing is printed as a result.
    if (viewer.sceneCount() != sections || viewer.secno() != sections - 1) {
        std::fprintf(stderr, "viewer drew %d sections and stopped at %d\n", viewer.sceneCount(), viewer.secno());
        return 1;
    }
    viewer.close();

    std::printf("section viewer on %d ground + %d typical sections, %d points each\n", sections, sections, points);
    std::printf("  crossings and areas:           %5lld ms\n", static_cast<long long>(prepareMs));
    std::printf("  opening (first section shown): %5lld ms\n", static_cast<long long>(openMs));
    std::printf("  every section drawn and shown: %5lld ms (%lld items)\n", static_cast<long long>(browseMs), items);
    // A missed target only prints OVER; the exit code stays 0.
    std::printf("  all scenes built, total:       %5lld ms   target < 1000 ms  %s\n",
                static_cast<long long>(totalMs), verdict(totalMs < 1000));
    std::printf("  peak memory:                   %5.1f MB   target < 300 MB   %s (%.1f MB before the viewer)\n",
                peakMb, verdict(peakMb < 300.0), baseMb);
    return 0;
}
