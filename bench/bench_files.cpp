// SPDX-License-Identifier: GPL-3.0-or-later
// Saves and loads a ground file of 200 sections x 100 points as XML, and
// loads the same document as a legacy binary file; then reads a ground file
// of 5,000 sections x 1,000 points (260 MB) with the XML reader alone, in a
// process of its own; prints time and peak memory.
#include "benchsections.h"
#include "files/filereadbin.h"
#include "files/filereadwritexml.h"
#include "fixtures.h"
#include "legacywriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace vg;

namespace {

// Measures file loading and saving in two processes that run the same program. The first times XML
// and legacy files of a modest size through bestOf and report, where each load depends on the file
// that the step before it left in the temporary folder. It then writes the large file and starts
// itself again with "read", which leads to readLarge. Peak memory comes from the system's
// high-water mark for the process, which does not fall, so each reported peak also covers the
// steps before it.
long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Returns the shortest time of f in seconds. All that f does is timed, including its checks and
// the release of its local results. runs must be at least 1, or the start value 1e300 comes back.
template <class F>
double bestOf(int runs, F &&f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

void report(const char *what, double seconds, qint64 bytes)
{
    std::printf("%-28s %8.4f s  %9lld bytes  peak %7.1f MiB\n", what, seconds, static_cast<long long>(bytes),
                peakKiB() / 1024.0);
}

/// Reads a large file with the XML reader alone, as often as asked.
int readLarge(const QString &path, int runs)
{
    double best = 1e300, first = 0;
    qint64 points = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        // The result lives for one pass, so a document is released before the next load and two
        // are not held at once. The clock is read right after the load, which keeps the count of
        // points and the release out of the time.
        const XmlLoadResult r = readWriteXMLFile().loadFile(path);
        const double seconds = t.nsecsElapsed() / 1e9;
        if (i == 0)
            first = seconds;
        best = std::min(best, seconds);
        if (!r.success)
            qFatal("load failed: %s", qPrintable(r.error));
        // Set back in each run, so that the total is that of one load and not of all of them.
        points = 0;
        for (const CrossSection &s : r.document.sections)
            points += s.sectionPoints().size();
    }
    // The first run also takes the memory of the points from the system.
    std::printf("XML load of %lld MB, %lld points: first %.3f s, best of %d %.3f s = %.0f MB/s, peak %.0f MiB   "
                "(target: well under 1.5 s, so that the whole open is under 2 s)\n",
                static_cast<long long>(QFileInfo(path).size() / 1000000), static_cast<long long>(points), first, runs,
                best, QFileInfo(path).size() / best / 1e6, peakKiB() / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program's name. value() gives an empty string for an index that is not there, so a
    // start without arguments falls through to the full benchmark.
    const QStringList args = app.arguments().mid(1);
    // bench_files read FILE RUNS: the large read, in a process of its own.
    if (args.value(0) == QLatin1String("read"))
        return readLarge(args.value(1), std::max(1, args.value(2).toInt()));
    const int sections = 200;
    const int points = 100;
    const int runs = 5;
    QTemporaryDir dir;

    // Made once, outside the timed code, so that the save figure does not include building the
    // sections.
    const SectionList list = vgtest::sampleSections(sections, points);
    const WriteAppHeaderRec header = defaultWriteAppHeader();
    const QString xmlPath = dir.filePath(QStringLiteral("bench.gxml"));
    std::printf("%d sections x %d points, best of %d runs\n", sections, points, runs);

    readWriteXMLFile rw;
    const double save = bestOf(runs, [&] {
        QString error;
        if (!rw.saveFile(xmlPath, header, vgtest::sampleMapTexts(), vgtest::sampleInfo(), PaperSizeRec(),
                         vgtest::sampleOptions(), list, &error))
            qFatal("save failed: %s", qPrintable(error));
    });
    report("XML save (.gxml)", save, QFileInfo(xmlPath).size());

    const double load = bestOf(runs, [&] {
        const XmlLoadResult r = rw.loadFile(xmlPath);
        // The number of sections is checked as well, so a load that reports success but returns
        // too few does not pass as a fast one.
        if (!r.success || r.document.sections.size() != sections)
            qFatal("load failed: %s", qPrintable(r.error));
    });
    report("XML load (.gxml)", load, QFileInfo(xmlPath).size());

    const QString binPath = dir.filePath(QStringLiteral("bench.xsg"));
    // Times making the bytes and writing them together. The file is closed at the end of each run,
    // so it is complete when the legacy load opens it.
    const double build = bestOf(runs, [&] {
        QFile f(binPath);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write legacy file");
        f.write(vgtest::legacyFile(vgtest::legacyHeaderValues(1), vgtest::legacyInformationValues(),
                                   vgtest::legacyOptionValues(), vgtest::legacySampleSections(sections, points)));
    });
    report("legacy write (test writer)", build, QFileInfo(binPath).size());

    const double legacy = bestOf(runs, [&] {
        OpenXSFile reader(binPath);
        const LegacyLoadResult r = reader.loadFile();
        if (!r.success || r.sections.size() != sections)
            qFatal("legacy load failed: %s", qPrintable(r.error));
    });
    report("legacy load (.xsg)", legacy, QFileInfo(binPath).size());

    const QString large = dir.filePath(QStringLiteral("large.gxml"));
    {
        // Holds 5,000 x 1,000 = 5,000,000 points. The scope releases the document before the child
        // starts, so that the two processes do not hold it at the same time.
        vg::SectionDocument doc = vgbench::makeTableDocument(5000, 1000, false);
        if (!saveSectionDocument(large, doc).ok())
            qFatal("cannot write the large file");
    }
    // The child writes to the same output. Without this flush, lines still buffered here could
    // appear after the child's when the output goes to a file or pipe.
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("read"), large, QStringLiteral("3")});
    // -1 waits without a time limit. The result is also false when the child could not be started.
    if (!child.waitForFinished(-1))
        return 1;
    return child.exitCode();
}
