// SPDX-License-Identifier: GPL-3.0-or-later
// Saves and loads a ground file of 200 sections x 100 points as XML, and
// loads the same document as a legacy binary file; prints time and peak memory.
#include "files/filereadbin.h"
#include "files/filereadwritexml.h"
#include "fixtures.h"
#include "legacywriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace vg;

namespace {

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sections = 200;
    const int points = 100;
    const int runs = 5;
    QTemporaryDir dir;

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
        if (!r.success || r.document.sections.size() != sections)
            qFatal("load failed: %s", qPrintable(r.error));
    });
    report("XML load (.gxml)", load, QFileInfo(xmlPath).size());

    const QString binPath = dir.filePath(QStringLiteral("bench.xsg"));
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
    return 0;
}
