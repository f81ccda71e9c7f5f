// SPDX-License-Identifier: GPL-3.0-or-later
// Section table figures: filling 200 sections of 100 points the way a file
// load does (empty the table, add the blocks, write the sections), reading
// them back, and adding one section at 199. Prints times and peak memory.
#include "table/inputtable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QUndoStack>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace vg;

namespace {

long peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

SectionList makeSections(int count, int points)
{
    SectionList list;
    for (int k = 0; k < count; ++k) {
        SectionPoints pts;
        for (int i = 0; i < points; ++i)
            pts.append(SectionPoint{-50.0 + i * 1.25, 100.0 + 0.01 * ((i * 37 + k) % 300), 0.0});
        list.append(CrossSection(k, QStringLiteral("KM %1+%2").arg(k / 40).arg((k % 40) * 25, 3, 10, QLatin1Char('0')),
                                 PaperPos{10.0 + k, 20.0, 0.0}, pts));
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int Sections = 200;
    constexpr int Points = 100;
    const SectionList sections = makeSections(Sections, Points);

    QUndoStack stack;
    QLineEdit field(QStringLiteral("6"));
    InputTableWidget table(&stack, 1.0);
    table.resize(1200, 800);
    table.show();
    QCoreApplication::processEvents();
    std::printf("start: peak RSS %ld MiB\n", peakRssMiB());

    // The first fill as after start-up, then two more into the same table
    // (as the next file opened).
    QElapsedTimer t;
    qint64 firstMs = 0, firstAddMs = 0, bestMs = 1 << 30;
    long firstPeak = 0;
    for (int run = 0; run < 3; ++run) {
        t.start();
        table.setRowCount(0);
        field.setText(QStringLiteral("0"));
        table.addRows(&field, Sections);
        const qint64 addMs = t.elapsed();
        table.setAllSections(sections);
        const qint64 fillMs = t.elapsed();
        QCoreApplication::processEvents();
        stack.clear();
        if (run == 0) {
            firstMs = fillMs;
            firstAddMs = addMs;
            firstPeak = peakRssMiB();
        }
        bestMs = std::min(bestMs, fillMs);
    }
    std::printf("fill %d sections x %d points: %lld ms (add rows %lld ms, setAllSections %lld ms), "
                "best of 3 %lld ms   (target: under 400 ms)\n",
                Sections, Points, static_cast<long long>(firstMs), static_cast<long long>(firstAddMs),
                static_cast<long long>(firstMs - firstAddMs), static_cast<long long>(bestMs));
    std::printf("  peak RSS after the first fill %ld MiB   (target: under 300 MiB)\n", firstPeak);

    t.restart();
    const SectionList back = table.getAllSections(Sections);
    const qint64 readMs = t.elapsed();
    const bool same = back.size() == Sections && back.last().sectionPoints().size() == Points
        && back.last().sectionPoints().last().offset == sections.last().sectionPoints().last().offset;
    std::printf("getAllSections %d: %lld ms (%s)\n", Sections, static_cast<long long>(readMs),
                same ? "matches" : "MISMATCH");

    stack.clear();
    table.removeRows(&field, 1);
    stack.clear();
    t.restart();
    table.addRows(&field, 1);
    const qint64 oneMs = t.elapsed();
    std::printf("Add Section at %d sections: %lld ms, rows %d, peak RSS %ld MiB\n", Sections - 1,
                static_cast<long long>(oneMs), table.rowCount(), peakRssMiB());

    t.restart();
    stack.undo();
    std::printf("undo Add Section: %lld ms\n", static_cast<long long>(t.elapsed()));
    return same ? 0 : 1;
}
