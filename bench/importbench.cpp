// SPDX-License-Identifier: GPL-3.0-or-later
// Import benchmark: a generated 50 MB "Station-Offset(Sta,Offset,Elev)" file
// through the pattern compiler, and a generated HEC-RAS export of 2,000 cross
// sections through the HEC-RAS reader. Prints times, rates and peak memory.
#include "import/compilexsfile.h"
#include "import/importhecras.h"
#include "import/knownformats.h"

#include "benchtexts.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace vg;

/// Processor time of this process so far (user and system), in seconds.
static double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Whole seconds and microseconds are summed apart: 1 s 600,000 us of user time and 0 s 700,000
    // us of system time give 1 + 1.3 = 2.3 s.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// In kilobytes on Linux; the callers divide by 1024 for printing.
static long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Starts the peak memory count afresh; false where the system cannot.
static bool resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Builds the whole export in memory: a header, a stream centreline running north, then the
// sections across it, each with a cut line of 3 points and a surface line of 25.
static QByteArray hecRasFile(int sections)
{
    QByteArray out;
    out += "BEGIN HEADER:\nUNITS: METRIC\nEND HEADER:\n\n"
           "BEGIN STREAM NETWORK:\nENDPOINT: 500000.00, 1000000.00, -9.95, 1\n"
           "ENDPOINT: 500000.00, 1100000.00, -5.00, 2\n\nREACH:\nCENTERLINE:\n"
           "500000.0, 1000000.0\n500000.0, 1100000.0\nEND:\n\nEND STREAM NETWORK:\n\n"
           "BEGIN CROSS-SECTIONS:\n\n";
    char buf[160];
    for (int s = 0; s < sections; ++s) {
        // Sections lie 50 m apart along the centreline. The last of 2,000 is at 1099950.123456789,
        // still short of the centreline's end at 1100000.
        const double y = 1000000.0 + 50.0 * s + 0.123456789;
        out += "CROSS-SECTION:\nSTREAM ID: Bench\nREACH ID: Reach\n";
        out += QByteArray("STATION: ") + QByteArray::number(50 * s) + "\n";
        out += "CUT LINE:\n";
        for (double x : {-60.0, 0.0, 60.0}) {
            std::snprintf(buf, sizeof buf, "%.9f, %.9f\n", 500000.0 + x + 0.987654321, y);
            out += buf;
        }
        out += "\nSURFACE LINE:\n";
        // The same y and the same range of x as the cut line, so the surface points lie on it. The
        // bed is a parabola: in section 0 it is -9 at x = 0 and -5.4 at either end.
        for (int k = 0; k <= 24; ++k) {
            const double x = -60.0 + 5.0 * k;
            std::snprintf(buf, sizeof buf, "%.9f, %.9f, %.6f\n", 500000.0 + x + 0.987654321, y,
                          -9.0 + 0.001 * x * x + 0.0001 * s);
            out += buf;
        }
        out += "\nEND:\n\n";
    }
    out += "END CROSS-SECTIONS:\n";
    return out;
}

int main(int argc, char **argv)
{
    // --keep DIR leaves the generated files in DIR (to compare what two
    // builds read from them).
    QString keep;
    // Only the exact form --keep DIR or no argument at all is accepted.
    if (argc == 3 && QByteArray(argv[1]) == "--keep")
        keep = QString::fromLocal8Bit(argv[2]);
    else if (argc != 1) {
        std::fprintf(stderr, "usage: bench_import [--keep DIR]\n");
        return 1;
    }
    QTemporaryDir temporary;
    // A folder given with --keep must already exist, as nothing here creates it; otherwise the
    // first write fails and ends the run.
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    if (keep.isEmpty() && !temporary.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }

    // 1. Station-Offset, 50 MB.
    int lineCount = 0;
    const QString soPath = dir.filePath(QStringLiteral("bench-station-offset.txt"));
    double megabytes = 0.0;
    {
        // Only the file is read: the generated text goes before the reading starts.
        const QByteArray so = vgbench::stationOffsetText(qint64(50) * 1000 * 1000, &lineCount);
        // The file is closed at the end of this block, which flushes it before the reader opens it
        // by name.
        QFile f(soPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(so) != so.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(soPath));
            return 1;
        }
        // Decimal megabytes, so the rates are in millions of bytes a second, while the memory
        // figures divide by 1024.
        megabytes = so.size() / 1.0e6;
    }
    // Has to be read before the reset, which would wipe out the peak reached while generating the
    // text. It is printed only if the reset fails.
    const long rssBefore = peakRssKb();
    // From here the peak counts the reading only (Linux: resets the high-water mark).
    const bool peakReset = resetPeakRss();
    // The best times start far above any real one, so the first run always replaces them.
    int sections = 0, points = 0;
    double firstSeconds = 0.0, bestSeconds = 1e300, bestCpu = 1e300;
    long firstPeakKb = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Processor time adds up all threads of the process, so it can exceed the wall time if the
        // reader uses several. Its best may come from another run than the best wall time.
        const double cpuStart = cpuSeconds();
        // A new reader for each run, its construction included in the time. The format number must
        // be that of the generated text, the same value as vgbench::StationOffsetFormat.
        ProcessXSTextFile reader(soPath, 19);
        const auto result = reader.mainProcess();
        const double seconds = timer.nsecsElapsed() / 1e9;
        bestCpu = std::min(bestCpu, cpuSeconds() - cpuStart);
        if (!result) {
            std::fprintf(stderr, "Station-Offset file gave no sections\n");
            return 1;
        }
        sections = result->size();
        // Counted afresh in each run; otherwise the total printed would be that of three readings.
        points = 0;
        for (const SectionLine &l : *result)
            points += l.sectionPoints().size();
        // The peak is taken while the first result is still held and before later runs can raise
        // it.
        if (run == 0) {
            firstSeconds = seconds;
            firstPeakKb = peakRssKb();
        }
        bestSeconds = std::min(bestSeconds, seconds);
    }
    std::printf("Station-Offset(Sta,Offset,Elev): %.1f MB, %d lines -> %d sections, %d points\n", megabytes,
                lineCount, sections, points);
    std::printf("  first read %.3f s = %.1f MB/s, best of 3 %.3f s = %.1f MB/s (processor %.3f s)   "
                "(target: at least 300 MB/s)\n",
                firstSeconds, megabytes / firstSeconds, bestSeconds, megabytes / bestSeconds, bestCpu);
    // Without the reset the peak also covers the 50 MB of generated text, so the earlier peak is
    // printed beside it.
    if (peakReset)
        std::printf("  peak memory while reading %.1f MB   (target: under 150 MB)\n", firstPeakKb / 1024.0);
    else
        std::printf("  peak memory %.1f MB, %.1f MB of it before reading   (target: under 150 MB)\n",
                    firstPeakKb / 1024.0, rssBefore / 1024.0);

    // 2. HEC-RAS, 2,000 cross sections.
    const QByteArray hec = hecRasFile(2000);
    const QString hecPath = dir.filePath(QStringLiteral("bench-hecras.geo"));
    {
        QFile f(hecPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(hec) != hec.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(hecPath));
            return 1;
        }
    }
    QElapsedTimer timer;
    timer.start();
    // The timer is read right after construction, so the checks below are not part of the time.
    ParseHecRasFile parser(hecPath);
    const double hecSeconds = timer.nsecsElapsed() / 1e9;
    // An incomplete import also counts as a failure, because the rates below assume all 2,000
    // sections.
    if (!parser.success() || parser.sectionLines().size() != 2000) {
        std::fprintf(stderr, "HEC-RAS file did not import: %d sections\n", int(parser.sectionLines().size()));
        return 1;
    }
    std::printf("HEC-RAS: %.1f MB, 2000 cross sections of 25 points\n", hec.size() / 1.0e6);
    // The peak is not reset before this part, so it covers the Station-Offset readings as well,
    // and the generated HEC-RAS text, which is still in memory.
    std::printf("  time %.3f s, %.1f MB/s, %.0f sections/s, peak memory %.1f MB\n", hecSeconds,
                hec.size() / 1.0e6 / hecSeconds, 2000 / hecSeconds, peakRssKb() / 1024.0);
    return 0;
}
