// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/savetodxf.h"

#include "dxf/dxfsheet.h"
#include "model/orderedwork.h"
#include "sheet/sheetpainter.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace vg {

namespace {

/// Entities of the sections composed for counting that are kept for
/// writing, at most: a sheet of ordinary size is composed once, a very
/// large one a second time where it goes beyond this.
constexpr long KeptEntities = 100000;

/// A section as the counting pass leaves it.
struct CountedSection
{
    // Stays false when composeSectionEntities returns nothing. Such a section takes no handles and
    // gets no beginSection/endSection pair, but still counts as a progress step in both passes.
    bool present = false;
    unsigned long handles = 0;
    /// Its entities, when the budget let them be kept.
    std::shared_ptr<DCEntityList> kept;
};

/// A section's entities as the file gets them.
struct WrittenSection
{
    std::string bytes;
    unsigned long handles = 0;
};

} // namespace

// Works in two passes because streamTo needs the file's total handle count before the first entity
// is written. The counting pass runs drawEntities on a DxfEntityCounter and the writing pass runs
// it on a real writer, so both must see the same entities for the handles to agree.
SheetDrawingStatus drawSheetDxf(const SheetData &sheet, const DxfSink &sink, const SheetDrawingHooks &hooks)
{
    const int count = sheet.gsections.size();
    const qint64 steps = 2 * qint64(count);
    auto report = [&](qint64 done) { return !hooks.progress || hooks.progress(done, steps); };
    if (!report(0))
        return SheetDrawingStatus::Cancelled;

    // First the handles: each section composed, measured and counted.
    std::atomic<long> budget{KeptEntities};
    std::vector<CountedSection> sections(static_cast<size_t>(count));
    unsigned long handles = 0;
    const bool counted = forEachInOrder(
        count, workAhead(),
        [&](int v) {
            CountedSection s;
            std::optional<DCEntityList> list = composeSectionEntities(sheet, v, DrawTarget::Sheet, hooks.counts);
            if (!list)
                return s;
            s.present = true;
            // Must come before the list may be moved into s.kept below.
            if (hooks.measured)
                hooks.measured(v, *list);
            DxfEntityCounter counter;
            drawEntities(*list, counter);
            s.handles = counter.count();
            const long size = long(list->size());
            // fetch_sub returns the budget before the subtraction, and a refused section's size is
            // not given back. With 100000 left, a section of 60000 is kept; the next, of 50000,
            // finds 40000 and is dropped, leaving -10000, so no later section is kept either.
            if (budget.fetch_sub(size) >= size)
                s.kept = std::make_shared<DCEntityList>(std::move(*list));
            return s;
        },
        [&](int v, CountedSection s) {
            handles += s.handles;
            sections[size_t(v)] = std::move(s);
            return report(v + 1);
        });
    // A stop during counting leaves the sink untouched, since streaming has not begun.
    if (!counted)
        return SheetDrawingStatus::Cancelled;

    const DCEntityList titleblock = composeTitleBlockEntities(sheet);
    DxfEntityCounter titleCount;
    drawEntities(titleblock, titleCount);

    DxfSheet dxf(sheet.papersize.Width, sheet.papersize.Height);
    dxf.beginSheet(SheetFrame{sheet.papersize.Width, sheet.papersize.Height});
    if (!dxf.streamTo(sink, titleCount.count() + handles))
        return SheetDrawingStatus::SinkFailed;
    drawEntities(titleblock, dxf);

    // Then the entities, each section on a writer of its own from the
    // handle the sections before it leave.
    std::vector<unsigned long> firstHandle(static_cast<size_t>(count));
    // Read only after the title block is drawn, so the sections are numbered after its entities.
    // If next is 50 and the sections use 10, 0 and 5 handles, they start at 50, 60 and 60.
    unsigned long next = dxf.nextHandle();
    for (int v = 0; v < count; ++v) {
        firstHandle[size_t(v)] = next;
        next += sections[size_t(v)].handles;
    }
    const bool written = forEachInOrder(
        count, workAhead(),
        [&](int v) {
            WrittenSection out;
            CountedSection &s = sections[size_t(v)];
            if (!s.present)
                return out;
            // Moving the list out of the section lets list.reset() below free it as soon as it is
            // drawn.
            std::shared_ptr<DCEntityList> list = std::move(s.kept);
            // Composed again with the same arguments as in the counting pass: a different number
            // of handles would run into the next section's range or leave a gap.
            if (!list)
                list = std::make_shared<DCEntityList>(
                    composeSectionEntities(sheet, v, DrawTarget::Sheet, hooks.counts).value_or(DCEntityList()));
            DxfBufferWriter writer(list->size() * 160);
            writer.setNextHandle(firstHandle[size_t(v)]);
            DxfEntityWriter entities(writer);
            drawEntities(*list, entities);
            list.reset();
            out.handles = writer.getNextHandle() - firstHandle[size_t(v)];
            out.bytes = writer.take();
            return out;
        },
        [&](int v, WrittenSection out) {
            if (sections[size_t(v)].present) {
                dxf.beginSection(v);
                dxf.appendEntities(out.bytes, out.handles);
                dxf.endSection();
            }
            // Continues from the first pass: with 3 sections, counting reports 1 to 3 and writing
            // 4 to 6.
            return report(count + v + 1);
        });
    if (!written)
        return SheetDrawingStatus::Cancelled;
    dxf.endSheet();
    dxf.finish();
    // A sink failure after streamTo succeeded is reported here, once finish() has run.
    return dxf.ok() ? SheetDrawingStatus::Written : SheetDrawingStatus::SinkFailed;
}

std::string sheetDrawing(const SheetEntities &entities)
{
    DxfSheet dxf(entities.paperwidth, entities.paperheight);
    drawSheet(entities, dxf);
    return dxf.finish();
}

// Collects the streamed bytes in a string. The sink accepts everything and no progress hook is
// set, so neither can stop the drawing.
std::string sheetDrawing(const SheetData &sheet, const SectionCounts &counts)
{
    std::string file;
    SheetDrawingHooks hooks;
    hooks.counts = counts;
    drawSheetDxf(
        sheet,
        [&file](const char *data, size_t size) {
            file.append(data, size);
            return true;
        },
        hooks);
    return file;
}

QString sheetLayoutName(int k, int count)
{
    // A count of 9 still gives two digits, "Sheet 01"; a count of 120 gives three, so k = 4
    // becomes "Sheet 005".
    const int width = std::max(2, int(QString::number(std::max(count, 1)).size()));
    return QStringLiteral("Sheet %1").arg(k + 1, width, 10, QLatin1Char('0'));
}

std::optional<std::string> sheetLayoutsDrawing(const QVector<SheetData> &sheets, const ProgressCallback &progress)
{
    const int count = sheets.size();
    if (progress && !progress(0, count))
        return std::nullopt;
    std::vector<DxfLayoutSheet> layouts;
    for (int k = 0; k < count; ++k) {
        const PaperSizeRec &paper = sheets[k].papersize;
        const QSizeF page = sheetPageSize(paper.Width, paper.Height);
        layouts.push_back(DxfLayoutSheet{sheetLayoutName(k, count), paper.Width, paper.Height, page.width(),
                                         page.height(), SheetPageMargin});
    }
    // Takes the complete layout list, so every sheet's name and size is settled before any is
    // drawn.
    DxfSheet dxf(layouts);
    // The first sheet's entities come last in the file.
    for (int k = 1; k <= count; ++k) {
        // For 3 sheets k runs 1, 2, 3 and draws sheets 1, 2, 0. With no sheets the loop is
        // skipped, so the remainder never divides by zero.
        const int sheet = k % count;
        dxf.beginLayout(sheet);
        drawSheet(sheets[sheet], dxf);
        if (progress && !progress(k, count))
            return std::nullopt;
    }
    return dxf.finish();
}

std::string SaveToDXF::createDrawing() const
{
    // Negative counts are raised to zero, here and in writeDXF().
    return sheetDrawing(sheet, SectionCounts{std::max(numgsections, 0), std::max(numtsections, 0)});
}

DxfSaveResult SaveToDXF::writeDXF(const QString &path)
{
    filename = path;
    SheetDrawingHooks hooks;
    hooks.counts = SectionCounts{std::max(numgsections, 0), std::max(numtsections, 0)};
    // Any status but Written reaches writeDxfFile as false.
    return writeDxfFile(path, [&](const DxfSink &sink) { return drawSheetDxf(sheet, sink, hooks) == SheetDrawingStatus::Written; });
}

} // namespace vg
