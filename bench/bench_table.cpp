// SPDX-License-Identifier: GPL-3.0-or-later
// Section table figures, printed beside their targets:
//   fill   200 sections of 100 points filled the way a file load does (empty
//          the table, add the blocks, write the sections), read back, and
//          one section added at 199;
//   large  a table of 5,000 sections of 1,000 points: the fill, reading it
//          back, and at that size typing into a cell, pastes of 10,000
//          values, their undo and scrolling;
//   open   files opened in the main window, its documents and tables: 5,000
//          sections of 1,000 points (ground), and a 200 x 1,000 project
//          (ground and typical), time and memory of the whole process.
//   document  5,000 sections of 1,000 points handed to the main window's
//          document and table without a file (as an import does);
//   read   the file reader's share of opening a file.
// Without arguments every part runs, each in a process of its own so that
// each peak of memory is its own.
#include "benchsections.h"

#include "app/startup.h"
#include "app/vantrelograph.h"
#include "dialogs/prompts.h"
#include "table/inputtable.h"
#include "table/tableclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vg;

namespace {

/// A line of /proc/self/status in MiB: VmRSS now, VmHWM the peak (of this
/// program: a started process does not inherit its parent's).
long statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

long peakRssMiB()
{
    return statusMiB("VmHWM");
}

long rssMiB()
{
    return statusMiB("VmRSS");
}

/// Answers Yes to every question, as a user going on would.
class YesPrompts : public QtPrompts
{
public:
    bool question(QWidget *, const QString &, const QString &) override { return true; }
};

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

void fill(InputTableWidget &table, QLineEdit &field, const SectionList &sections)
{
    table.setRowCount(0);
    field.setText(QStringLiteral("0"));
    table.addRows(&field, sections.size());
    table.setAllSections(sections);
}

int fillPart()
{
    constexpr int Sections = 200;
    constexpr int Points = 100;
    const SectionList sections = vgbench::makeTableSections(Sections, Points, false);

    QUndoStack stack;
    QLineEdit field(QStringLiteral("6"));
    InputTableWidget table(&stack, 1.0);
    table.resize(1200, 800);
    table.show();
    QCoreApplication::processEvents();

    // The first fill as after start-up, then two more into the same table
    // (as the next file opened).
    QElapsedTimer t;
    double first = 0, firstAdd = 0, best = 1e30;
    long firstPeak = 0;
    for (int run = 0; run < 3; ++run) {
        t.start();
        table.setRowCount(0);
        field.setText(QStringLiteral("0"));
        table.addRows(&field, Sections);
        const double add = ms(t);
        table.setAllSections(sections);
        const double all = ms(t);
        QCoreApplication::processEvents();
        stack.clear();
        if (run == 0) {
            first = all;
            firstAdd = add;
            firstPeak = peakRssMiB();
        }
        best = std::min(best, all);
    }
    std::printf("fill %d sections x %d points: %.0f ms (add rows %.0f ms, setAllSections %.0f ms), best of 3 %.0f ms"
                "   (target: under 400 ms)\n",
                Sections, Points, first, firstAdd, first - firstAdd, best);
    std::printf("  peak RSS after the first fill %ld MiB   (target: under 300 MiB)\n", firstPeak);

    t.restart();
    const SectionList back = table.getAllSections(Sections);
    const double read = ms(t);
    const bool same = back.size() == Sections && back.last().sectionPoints() == sections.last().sectionPoints();
    std::printf("getAllSections %d: %.1f ms (%s)\n", Sections, read, same ? "matches" : "MISMATCH");

    stack.clear();
    table.removeRows(&field, 1);
    stack.clear();
    t.restart();
    table.addRows(&field, 1);
    std::printf("Add Section at %d sections: %.1f ms, rows %d, peak RSS %ld MiB\n", Sections - 1, ms(t),
                table.rowCount(), peakRssMiB());
    t.restart();
    stack.undo();
    std::printf("undo Add Section: %.1f ms\n", ms(t));
    return same ? 0 : 1;
}

int largePart()
{
    constexpr int Sections = 5000;
    constexpr int Points = 1000;
    const SectionList sections = vgbench::makeTableSections(Sections, Points, false);
    std::printf("5,000 sections x 1,000 points made: RSS %ld MiB\n", rssMiB());

    QUndoStack stack;
    QLineEdit field(QStringLiteral("6"));
    InputTableWidget table(&stack, 1.0);
    table.resize(1200, 800);
    table.show();
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    fill(table, field, sections);
    QCoreApplication::processEvents();
    stack.clear();
    std::printf("fill %d x %d: %.0f ms, RSS %ld MiB (the sections themselves included)   (target: part of "
                "opening in under 2 s)\n",
                Sections, Points, ms(t), rssMiB());

    t.restart();
    const SectionList back = table.getAllSections(Sections);
    const bool same = back.size() == Sections && back.last().sectionPoints() == sections.last().sectionPoints();
    std::printf("getAllSections %d: %.0f ms (%s)\n", Sections, ms(t), same ? "matches" : "MISMATCH");

    const auto report = [](const char *what, double time) {
        std::printf("  %s: %.1f ms   (target: under 50 ms)\n", what, time);
    };
    // Times an edit and then its undo, each with the events it leaves.
    const auto editAndUndo = [&](const char *what, const std::function<void()> &edit) {
        QElapsedTimer clock;
        clock.start();
        edit();
        QCoreApplication::processEvents();
        report(what, ms(clock));
        clock.restart();
        stack.undo();
        QCoreApplication::processEvents();
        report("its undo", ms(clock));
    };
    std::printf("at %d sections:\n", Sections);

    const int middle = Sections / 2 * InputTableWidget::BlockRows;
    editAndUndo("typing into a cell (an undo step)", [&] {
        table.model()->setData(table.model()->index(middle + InputTableWidget::ElevationRow, 10),
                               QStringLiteral("99.125"));
    });

    // 5,000 offset and elevation pairs after the points of a section.
    QString pairs;
    for (int i = 0; i < 5000; ++i)
        pairs += QStringLiteral("%1\t%2\n").arg(600.0 + i * 0.5, 0, 'f', 3).arg(99.0 + (i % 100) * 0.01, 0, 'f', 3);
    QApplication::clipboard()->setText(pairs);
    const int offsets = middle + InputTableWidget::OffsetRow;
    table.selectCells(CellRange{offsets, Points, offsets, Points});
    editAndUndo("paste of 10,000 values (5,000 points into a section)", [&] { table.pasteSelection(); });

    // 100 lines of 100 fields copied from a table, over points and blocks.
    QVector<QStringList> block(100);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            block[i] << QStringLiteral("%1.%2").arg(i).arg(j, 3, 10, QLatin1Char('0'));
    putTableCellsOnClipboard(clipboardText(block));
    table.selectCells(CellRange{offsets, 20, offsets, 20});
    editAndUndo("paste of 10,000 values (100 x 100 cells over 17 blocks)", [&] { table.pasteSelection(); });

    QScrollBar *bar = table.verticalScrollBar();
    double worst = 0;
    for (const int value : {bar->maximum() / 2, bar->maximum(), bar->maximum() / 3, 0}) {
        t.restart();
        bar->setValue(value);
        table.viewport()->repaint();
        worst = std::max(worst, ms(t));
    }
    report("scroll and repaint (worst of 4)", worst);
    t.restart();
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    table.viewport()->repaint();
    report("scroll to the last column and repaint", ms(t));
    std::printf("peak RSS %ld MiB\n", peakRssMiB());
    return same ? 0 : 1;
}

/// The sections of a ground document handed to the main window's document and
/// table as an import hands them over: the document and tables alone, without
/// a file's reading.
int documentPart(int sections, int points)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QStandardPaths::setTestModeEnabled(true);
    auto window = std::make_unique<MainApp>();
    window->show();
    QCoreApplication::processEvents();
    const long windowMiB = rssMiB();
    QElapsedTimer t;
    t.start();
    SectionList list = vgbench::makeTableSections(sections, points, false);
    const double made = ms(t);
    const long madeMiB = rssMiB();
    t.restart();
    const bool ok = window->replaceSections(DocumentKind::Ground, list);
    list.clear();
    QCoreApplication::processEvents();
    const double handed = ms(t);
    t.restart();
    const SectionDocument gathered = window->gatherGround();
    const double gather = ms(t);
    const bool counted = ok && gathered.sections.size() == sections
        && gathered.sections.last().sectionPoints().size() == points;
    std::printf("%d sections x %d points into the main window's document and table: %.0f ms (made in %.0f ms), "
                "gathered back in %.0f ms; RSS %ld MiB, peak %ld MiB (the window alone %ld MiB, with the sections "
                "made %ld MiB) (%s)\n",
                sections, points, handed, made, gather, rssMiB(), peakRssMiB(), windowMiB, madeMiB,
                counted ? "all there" : "MISSING");
    return counted ? 0 : 1;
}

/// The target beside the figures of opening sections x points.
const char *openTarget(int sections, int points, bool both)
{
    if (sections == 5000 && points == 1000)
        return "   (target: under 2 s, under 1536 MiB)";
    if (sections == 200 && points == 1000 && both)
        return "   (target: under 286 MiB in all)";
    if (sections == 2000 && points == 100)
        return "   (target: under 572 MiB)";
    return "";
}

/// A file read by the section file reader alone, for its share of opening:
/// the stamp of the file (its size, time and digest) and the reading of it
/// into a document.
int readPart(const QString &file)
{
    QElapsedTimer t;
    t.start();
    const OpenedSectionFile opened = openSectionFile(file);
    const double all = ms(t);
    t.restart();
    FileStamp::of(file);
    const double stamp = ms(t);
    const bool large = opened.ok() && opened.document.sections.size() == 5000;
    std::printf("  of it the file reader alone: %.0f ms (of that the file's stamp %.0f ms), peak %ld MiB (%s)%s\n",
                all, stamp, peakRssMiB(), opened.ok() ? "read" : "FAILED",
                large ? "   (target: well under 1.5 s)" : "");
    return opened.ok() ? 0 : 1;
}

/// Opens the files in a fresh main window, ground first.
int openPart(const QStringList &files, int sections, int points)
{
    // The configuration and the recent files stay away from the user's.
    QDir::setCurrent(QFileInfo(files.first()).absolutePath());
    QStandardPaths::setTestModeEnabled(true);
    const long before = rssMiB();
    auto window = std::make_unique<MainApp>();
    window->show();
    QCoreApplication::processEvents();
    const long windowMiB = rssMiB();

    QElapsedTimer t;
    t.start();
    bool ok = true;
    for (const QString &file : files)
        ok = ok && window->loadFile(file, ReaderChoice::ByExtension);
    QCoreApplication::processEvents();
    const double open = ms(t);
    const bool both = files.size() > 1;
    const bool counted = window->groundCount() == sections && (!both || window->typicalCount() == sections);
    std::printf("open %s of %d sections x %d points in the main window: %.0f ms; RSS %ld MiB, peak %ld MiB "
                "(the window alone %ld MiB, before it %ld MiB) (%s)%s\n",
                both ? "a project (ground and typical)" : "a ground file", sections, points, open, rssMiB(),
                peakRssMiB(), windowMiB, before, ok && counted ? "all there" : "MISSING",
                openTarget(sections, points, both));
    return ok && counted ? 0 : 1;
}

/// Writes a project's files for the open part; the file names, ground first.
QStringList writeProject(const QString &base, int sections, int points, bool both)
{
    QStringList files;
    for (const bool typical : {false, true}) {
        if (typical && !both)
            break;
        const QString path = base + (typical ? QStringLiteral(".txml") : QStringLiteral(".gxml"));
        if (!saveSectionDocument(path, vgbench::makeTableDocument(sections, points, typical)).ok())
            return {};
        files << path;
    }
    return files;
}

int runChild(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(-1))
        return 1;
    return child.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initResources();
    installPrompts(std::make_unique<YesPrompts>());
    const QStringList args = app.arguments().mid(1);
    const QString part = args.value(0);
    if (part == QLatin1String("fill"))
        return fillPart();
    if (part == QLatin1String("large"))
        return largePart();
    if (part == QLatin1String("document"))
        return documentPart(args.value(1).toInt(), args.value(2).toInt());
    if (part == QLatin1String("read"))
        return readPart(args.value(1));
    if (part == QLatin1String("open")) {
        // bench_table open SECTIONS POINTS GROUND [TYPICAL]
        const int status = openPart(args.mid(3), args.value(1).toInt(), args.value(2).toInt());
        std::fflush(stdout);
        // The window's teardown is no part of the figures.
        std::_Exit(status);
    }

    int status = runChild({QStringLiteral("fill")});
    status |= runChild({QStringLiteral("large")});
    std::printf("targets: 5,000 x 1,000 under 2 s and under 1.5 GB (1536 MiB); the 200 x 1,000 project under "
                "300 MB (286 MiB) in all; 2,000 x 100 under 600 MB (572 MiB)\n");
    std::fflush(stdout);
    status |= runChild({QStringLiteral("document"), QStringLiteral("5000"), QStringLiteral("1000")});
    QTemporaryDir dir;
    const struct
    {
        int sections, points;
        bool both;
    } opens[] = {{5000, 1000, false}, {200, 1000, true}, {2000, 100, false}};
    for (const auto &o : opens) {
        const QStringList files =
            writeProject(dir.filePath(QStringLiteral("p%1x%2").arg(o.sections).arg(o.points)), o.sections, o.points,
                         o.both);
        if (files.isEmpty())
            return 2;
        // The large file three times, each in a fresh process: the machine
        // may be shared, and the best run tells what the program does.
        const int runs = o.sections == 5000 ? 3 : 1;
        for (int run = 0; run < runs; ++run) {
            status |= runChild(
                QStringList{QStringLiteral("open"), QString::number(o.sections), QString::number(o.points)} + files);
            for (const QString &f : files)
                status |= runChild({QStringLiteral("read"), f});
        }
        for (const QString &f : files)
            QFile::remove(f);
    }
    return status;
}
