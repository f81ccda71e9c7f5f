// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's export as a user runs it: benchmark sheets saved as
// .gxml/.txml files, then "vantrelograph-cli export" started as a process of
// its own, several times. Prints the wall time of the whole process (best and
// median) and its peak memory beside the targets, and the ratios the targets
// ask for, each measured in the same run:
//
//   dxf    200 x 100 sheet to DXF, beside ezdxf writing the same entities
//   pdf    200 x 1,000 sheet to PDF, beside our DXF of the same sheet
//   png    the 200 x 100 sheet paged (34 sheets) to PNG at 150 dpi, beside
//          one of its sheets alone
//   large  200 x 5,000 sheet to DXF: peak memory
//
//   bench_cli [--runs N] [--cli PATH] [--python PATH] [--only dxf|pdf|png|large]...
//             [--dir DIR] [--keep FILE.dxf]
//
// --dir writes the section files and the outputs into DIR and leaves them
// there (for a profiler); --keep copies the 200 x 100 drawing to FILE.dxf.
#include "benchprocess.h"
#include "benchsheet.h"
#include "markdump.h"

#include "document/sectiondocument.h"
#include "document/sheetpipeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vg;

using vgbench::Run;
using vgbench::runProcess;

namespace {

// Each block of main goes the same way: writePair saves a ground and a typical document,
// exportArgs turns their paths into a command line, measure runs that command and reduces the runs
// to one Figures, and printFigures prints it. The dxf and png blocks share one pair of files,
// while pdf and large write their own. The files being measured lie in one folder under fixed
// names, so repeated runs of an export name the same output. A failed export ends the program with
// code 1, but a failed ezdxf run only leads to a printed note, and the rest goes on.
struct Figures
{
    // When this is false the times must not be printed or divided by: measure returns at a failure
    // with best and median still 0.0.
    bool ok = true;
    double best = 0.0;
    double median = 0.0;
    double peak = 0.0;
};

// Runs the command one process after the other and gives up at the first failure. runs must be at
// least 1, since front() of an empty list is undefined; main keeps to this by raising its counts
// to 1 or more.
Figures measure(const std::vector<std::string> &args, int runs)
{
    Figures f;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Run run = runProcess(args);
        if (!run.ok) {
            f.ok = false;
            return f;
        }
        times.push_back(run.ms);
        // The peak is the largest over the runs, so it need not come from the run with the best
        // time.
        f.peak = std::max(f.peak, run.peakMegabytes);
    }
    std::sort(times.begin(), times.end());
    f.best = times.front();
    // With 5 sorted times this takes index 2, the middle one. With an even count it takes the
    // upper of the two middle ones (index 1 of 2) and does not average.
    f.median = times[times.size() / 2];
    return f;
}

// An empty target leaves the bracketed part out. It must not be null, since its first character is
// read.
void printFigures(const char *what, const Figures &f, const char *target)
{
    std::printf("  %-34s best %8.1f ms, median %8.1f ms, peak %7.1f MB", what, f.best, f.median, f.peak);
    if (*target)
        std::printf("   (target: %s)", target);
    std::printf("\n");
}

// Counts 1,048,576 bytes to the megabyte, so a file of 5,242,880 bytes gives 5.0.
double megabytes(const QString &path)
{
    return QFileInfo(path).size() / 1048576.0;
}

/// A ground and a typical file of sections of points each.
struct Pair
{
    QString ground;
    QString typical;
};

// Builds both documents in memory and saves them in dir under the same stem. The paths go into
// pair before anything is saved, so pair is filled in even when the result is false and only the
// result tells whether the files can be used.
bool writePair(const QDir &dir, const QString &stem, int sections, int points, Pair *pair)
{
    pair->ground = dir.filePath(stem + QStringLiteral(".gxml"));
    pair->typical = dir.filePath(stem + QStringLiteral(".txml"));
    SectionDocument ground = SectionDocument::makeNew(DocumentKind::Ground);
    // Only the ground document is given the sheet options; the typical one keeps what makeNew set.
    ground.sectopts = vgbench::sheetOptions();
    ground.sections = vgbench::makeSheetSections(sections, points, false);
    // The count is a field of its own beside the list, so it has to be set again once the list is
    // replaced.
    ground.numSection = ground.sections.size();
    SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
    typical.sections = vgbench::makeSheetSections(sections, points, true);
    typical.numSection = typical.sections.size();
    // Both saves are tried before either is checked, so that one error line can carry the messages
    // of both.
    const DocumentStatus g = saveSectionDocument(pair->ground, ground);
    const DocumentStatus t = saveSectionDocument(pair->typical, typical);
    if (!g.ok() || !t.ok()) {
        std::fprintf(stderr, "cannot write the section files: %s%s\n", qPrintable(g.message), qPrintable(t.message));
        return false;
    }
    return true;
}

std::vector<std::string> exportArgs(const QString &cli, const Pair &pair, const QString &out, bool paged = false)
{
    // No argument names the output format: the DXF and PDF commands differ only in the extension
    // of out.
    std::vector<std::string> args = {cli.toStdString(), "export", pair.ground.toStdString(),
                                      pair.typical.toStdString(), "-o", out.toStdString()};
    if (paged)
        args.push_back("--sheets");
    return args;
}

/// The seconds ezdxf's script reports for a step ("build", "save").
double scriptSeconds(const QString &times, const char *step)
{
    QFile f(times);
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    while (!f.atEnd()) {
        // Only a line of exactly two words counts: "build 1.25" gives 1.25 for the step "build".
        // The first match wins, and a step that is not found gives 0.0, just like a file that
        // cannot be opened.
        const QList<QByteArray> parts = f.readLine().trimmed().split(' ');
        if (parts.size() == 2 && parts[0] == step)
            return parts[1].toDouble();
    }
    return 0.0;
}

/// The marks of the sheet of a pair, as the export draws them.
bool dumpMarks(const Pair &pair, const QString &path)
{
    // Reads the saved files back instead of taking the documents from writePair, so the marks come
    // from the same input as the timed export. This work is done in the benchmark's own process
    // and enters no figure.
    const OpenedSectionFile g = openSectionFile(pair.ground);
    const OpenedSectionFile t = openSectionFile(pair.typical);
    if (!g.ok() || !t.ok())
        return false;
    const SheetData sheet = prepareSheet(g.document, t.document);
    vgbench::MarkDump dump;
    drawSheet(sheet, dump);
    QFile f(path);
    // A short write counts as a failure too, so that ezdxf is not timed on part of the marks.
    return f.open(QIODevice::WriteOnly) && f.write(dump.bytes()) == dump.bytes().size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString cli = QStringLiteral(VG_BENCH_CLI_PATH);
    QString python = QStringLiteral("/usr/bin/python3");
    QString keep;
    QString folder;
    QSet<QString> only;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // An option given last without its value fails the i + 1 test and ends up at the usage
        // message. Text that is no number makes toInt return 0, which max raises to 1 run.
        if (a == QLatin1String("--runs") && i + 1 < argc)
            runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--cli") && i + 1 < argc)
            cli = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--python") && i + 1 < argc)
            python = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--keep") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--dir") && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--only") && i + 1 < argc)
            only.insert(QString::fromLocal8Bit(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_cli [--runs N] [--cli PATH] [--python PATH] "
                                 "[--only dxf|pdf|png|large]... [--dir DIR] [--keep FILE.dxf]\n");
            return 1;
        }
    }
    // With no --only at all, each block is wanted; --only can be given several times and the names
    // add up.
    auto wanted = [&](const char *name) { return only.isEmpty() || only.contains(QLatin1String(name)); };

    // The folder is deleted when this object goes out of scope at the end of main, so it has to
    // live as long as the measurements. A folder given by --dir is not tied to it and stays.
    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    const QDir dir(folder);
    const int sections = vgbench::SheetSections;

    // The PNG block exports the same pair as the DXF block, so the files are written when either
    // is wanted.
    if (wanted("dxf") || wanted("png")) {
        Pair pair;
        if (!writePair(dir, QStringLiteral("bench"), sections, vgbench::SheetPoints, &pair))
            return 1;
        if (wanted("dxf")) {
            const QString out = dir.filePath(QStringLiteral("bench.dxf"));
            const Figures ours = measure(exportArgs(cli, pair, out), runs);
            if (!ours.ok) {
                std::fprintf(stderr, "%s export failed\n", qPrintable(cli));
                return 1;
            }
            std::printf("vantrelograph-cli export of %d + %d sections of %d points from .gxml/.txml (%d runs)\n",
                        sections, sections, vgbench::SheetPoints, runs);
            std::printf("  input %.1f MB + %.1f MB, output %.1f MB\n", megabytes(pair.ground), megabytes(pair.typical),
                        megabytes(out));
            printFigures("DXF, whole process:", ours, "under 100 ms, under 60 MB");

            const QString marks = dir.filePath(QStringLiteral("bench.marks"));
            const QString ezOut = dir.filePath(QStringLiteral("bench-ezdxf.dxf"));
            const QString times = dir.filePath(QStringLiteral("bench-ezdxf.times"));
            const QString script = QStringLiteral(VG_BENCH_SOURCE_DIR "/ezdxf_sheet.py");
            // ezdxf's runs one by one, each with the time its script gives
            // its making and saving of the drawing.
            Figures ez{dumpMarks(pair, marks)};
            double writeMs = 1e300;
            std::vector<double> ezTimes;
            // ez.ok starts as the result of dumpMarks, so without marks the loop does not run at
            // all, and a failed run ends it. The count is held between 1 and 3: the default of 5
            // runs gives 3 here.
            for (int i = 0; ez.ok && i < std::max(1, std::min(runs, 3)); ++i) {
                const Run run = runProcess({python.toStdString(), script.toStdString(), marks.toStdString(),
                                            ezOut.toStdString(), times.toStdString()});
                ez.ok = run.ok;
                ezTimes.push_back(run.ms);
                ez.peak = std::max(ez.peak, run.peakMegabytes);
                // The times file has the same path in each run, so it is read before the next run
                // starts. The two steps are added within one run and the smallest sum is kept: 1.5
                // s and 0.5 s give 2000 ms.
                writeMs = std::min(writeMs, 1000.0 * (scriptSeconds(times, "build") + scriptSeconds(times, "save")));
            }
            // ezTimes is empty when the marks could not be written, and front() must not be called
            // then.
            if (ez.ok) {
                std::sort(ezTimes.begin(), ezTimes.end());
                ez.best = ezTimes.front();
                ez.median = ezTimes[ezTimes.size() / 2];
            }
            if (!ez.ok) {
                std::printf("  ezdxf: not run (%s has no ezdxf, or the marks could not be written)\n",
                            qPrintable(python));
            } else {
                printFigures("ezdxf, same entities, whole process:", ez, "");
                std::printf("  %-34s %8.1f ms (making the drawing and saving it, best run; %.1f MB)\n",
                            "  of which ezdxf writing:", writeMs, megabytes(ezOut));
                // Both ratios divide by our best whole process. With ezdxf at 4000 ms, its writing
                // at 3200 ms and ours at 80 ms they read 50.0x and 40.0x. The second is the
                // stricter one, as our side still includes starting up and reading the files.
                std::printf("  DXF against ezdxf: %.1fx as fast (whole processes), %.1fx (against ezdxf's writing "
                            "alone)   (target: at least 40x)\n",
                            ez.best / ours.best, writeMs / ours.best);
            }
            if (!keep.isEmpty()) {
                // QFile::copy does not overwrite an existing file, so an earlier copy has to go
                // first.
                QFile::remove(keep);
                if (!QFile::copy(out, keep)) {
                    std::fprintf(stderr, "cannot copy the drawing to %s\n", qPrintable(keep));
                    return 1;
                }
            }
        }
        if (wanted("png")) {
            // One sheet of the paged export alone: the sections of its first sheet.
            Pair first;
            // The stem differs from "bench", so that the files of this small sheet neither replace
            // the big pair nor match the pattern counted below.
            if (!writePair(dir, QStringLiteral("page"), 6, vgbench::SheetPoints, &first))
                return 1;
            const QString one = dir.filePath(QStringLiteral("page.png"));
            const QString all = dir.filePath(QStringLiteral("bench.png"));
            const int pngRuns = std::max(1, std::min(runs, 3));
            const Figures f1 = measure(exportArgs(cli, first, one, true), pngRuns);
            const Figures f34 = measure(exportArgs(cli, pair, all, true), pngRuns);
            if (!f1.ok || !f34.ok) {
                std::fprintf(stderr, "%s export to PNG failed\n", qPrintable(cli));
                return 1;
            }
            // The number of sheets is taken from the files in the folder whose names begin with
            // "bench-", not worked out from the sections.
            const int count = QDir(folder).entryList({QStringLiteral("bench-*.png")}, QDir::Files).size();
            std::printf("PNG sheets at 150 dpi, paged (--sheets), whole process (%d runs)\n", pngRuns);
            printFigures("one sheet (6 sections):", f1, "");
            printFigures(qPrintable(QStringLiteral("%1 sheets (%2 sections):").arg(count).arg(sections)), f34, "");
            // Divides the best times: 1200 ms for the full set against 300 ms for one sheet prints
            // 4.0x. The cost of starting the process is in both.
            std::printf("  %d sheets against one: %.1fx   (target: at most 6x)\n", count, f34.best / f1.best);
        }
    }

    if (wanted("pdf")) {
        const int points = 1000;
        Pair pair;
        if (!writePair(dir, QStringLiteral("pdf"), sections, points, &pair))
            return 1;
        const QString dxf = dir.filePath(QStringLiteral("pdf.dxf"));
        const QString pdf = dir.filePath(QStringLiteral("pdf.pdf"));
        const int pdfRuns = std::max(1, std::min(runs, 3));
        // Both exports read the same pair with the same number of runs, so the ratio below
        // compares the output formats and not the input.
        const Figures d = measure(exportArgs(cli, pair, dxf), pdfRuns);
        const Figures p = measure(exportArgs(cli, pair, pdf), pdfRuns);
        if (!d.ok || !p.ok) {
            std::fprintf(stderr, "%s export of %d x %d failed\n", qPrintable(cli), sections, points);
            return 1;
        }
        std::printf("%d + %d sections of %d points, whole process (%d runs)\n", sections, sections, points, pdfRuns);
        printFigures(qPrintable(QStringLiteral("DXF (%1 MB):").arg(megabytes(dxf), 0, 'f', 1)), d, "");
        printFigures(qPrintable(QStringLiteral("PDF (%1 MB):").arg(megabytes(pdf), 0, 'f', 1)), p, "");
        // A value under 1 means that the PDF was the faster one; 300 ms against 200 ms prints
        // 1.50x.
        std::printf("  PDF against our DXF: %.2fx   (target: at most 1.5x)\n", p.best / d.best);
    }

    if (wanted("large")) {
        const int points = 5000;
        Pair pair;
        if (!writePair(dir, QStringLiteral("large"), sections, points, &pair))
            return 1;
        const QString dxf = dir.filePath(QStringLiteral("large.dxf"));
        // One run is enough here, as the target is about memory. Best and median are then the same
        // time.
        const Figures d = measure(exportArgs(cli, pair, dxf), 1);
        if (!d.ok) {
            std::fprintf(stderr, "%s export of %d x %d failed\n", qPrintable(cli), sections, points);
            return 1;
        }
        std::printf("%d + %d sections of %d points to DXF, whole process (1 run)\n", sections, sections, points);
        std::printf("  input %.1f MB + %.1f MB, output %.1f MB\n", megabytes(pair.ground), megabytes(pair.typical),
                    megabytes(dxf));
        printFigures("DXF, whole process:", d, "");
        std::printf("  peak memory: %.1f MB   (target: under 300 MB)\n", d.peak);
        // The drawing can go only now, since its size was read for the figures above. The section
        // files stay in the folder.
        QFile::remove(dxf);
    }
    return 0;
}
