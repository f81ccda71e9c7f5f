// SPDX-License-Identifier: GPL-3.0-or-later
// "vantrelograph-cli convert" of a 50 MB Station-Offset text to a .gxml
// file as a whole process, beside pandas reading the same file, measured in
// the same run: wall time (best of the runs) and peak memory of each.
//
//   bench_convert [--runs N] [--cli PATH] [--python PATH]
#include "benchprocess.h"
#include "benchtexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using vgbench::Run;
using vgbench::runProcess;

namespace {

// Writes one text file and then lets two commands read it in turn, each as a child process. Each
// call of measure makes one run, and Figures::add folds it into the running total of its side. A
// failed convert ends the program with code 1, while a failed pandas run still prints the convert
// figures and returns 0.
struct Figures
{
    // Starts far above any real time, so that the first run replaces it through min.
    double bestMs = 1e300;
    double peak = 0.0;
    bool ok = true;

    // Keeps the lower time and the higher peak, and lets one failure stick: ok never turns true
    // again.
    void add(const Figures &f)
    {
        bestMs = std::min(bestMs, f.bestMs);
        peak = std::max(peak, f.peak);
        ok = ok && f.ok;
    }
};

// Goes on after a failed run, and the time of that run enters bestMs too, so ok has to be checked
// before the figures are used.
Figures measure(const std::vector<std::string> &args, int runs)
{
    Figures f;
    for (int i = 0; i < runs; ++i) {
        const Run r = runProcess(args);
        f.ok = f.ok && r.ok;
        f.bestMs = std::min(f.bestMs, r.ms);
        f.peak = std::max(f.peak, r.peakMegabytes);
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 3;
    std::string cli = VG_BENCH_CLI_PATH;
    std::string python = "/usr/bin/python3";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // atoi gives 0 for text that is no number, which max raises to 1 run.
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--cli" && i + 1 < argc)
            cli = argv[++i];
        else if (a == "--python" && i + 1 < argc)
            python = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_convert [--runs N] [--cli PATH] [--python PATH]\n");
            return 1;
        }
    }

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const std::string in = dir.filePath(QStringLiteral("survey.txt")).toStdString();
    const std::string out = dir.filePath(QStringLiteral("survey.gxml")).toStdString();
    int lines = 0;
    {
        // The inner scope matters twice: the file is closed, and so flushed, before a child reads
        // it, and the 50 MB of text are released before the runs begin. The call also fills in
        // lines.
        const QByteArray text = vgbench::stationOffsetText(qint64(50) * 1000 * 1000, &lines);
        QFile f(QString::fromStdString(in));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", in.c_str());
            return 1;
        }
    }
    std::printf("convert of a %.1f MB Station-Offset text (%d points) to .gxml, best of %d runs each, taking turns\n",
                QFileInfo(QString::fromStdString(in)).size() / 1e6, lines, runs);

    // The two take turns, so that both meet the machine as it is at the time
    // (other work on it comes and goes).
    Figures convert, pandas;
    for (int i = 0; i < runs; ++i) {
        convert.add(measure({cli, "convert", in, out, "--format", std::to_string(vgbench::StationOffsetFormat)}, 1));
        // The script gets the path as sys.argv[1]. With header=None the first line is read as
        // data. Starting Python and importing pandas count in the time, as loading the program
        // does for convert.
        pandas.add(measure({python, "-c",
                            "import sys, pandas; pandas.read_csv(sys.argv[1], header=None, names=['sta', 'off', "
                            "'elev'])",
                            in},
                           1));
    }
    if (!convert.ok) {
        std::fprintf(stderr, "convert failed\n");
        return 1;
    }
    // Sizes here count 1,000,000 bytes to the megabyte.
    const double written = QFileInfo(QString::fromStdString(out)).size() / 1e6;
    std::printf("  vantrelograph-cli convert: %7.0f ms  peak %6.1f MB  (%.1f MB written)\n", convert.bestMs,
                convert.peak, written);
    if (!pandas.ok) {
        std::printf("  pandas: not run (%s has no pandas)\n", python.c_str());
        return 0;
    }
    std::printf("  pandas.read_csv:           %7.0f ms  peak %6.1f MB\n", pandas.bestMs, pandas.peak);
    // The other side is on top, so more is better: 900 ms for pandas against 300 ms prints 3.00x.
    std::printf("  convert against pandas: %.2fx as fast   (target: at least 2x)\n", pandas.bestMs / convert.bestMs);
    std::printf("  convert peak memory:    %.1f MB         (target: under 200 MB)\n", convert.peak);
    return 0;
}
