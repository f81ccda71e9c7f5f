// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/sheetpaging.h"

#include "document/pairnotes.h"
#include "dxf/savetodxf.h"
#include "files/atomicwrite.h"
#include "files/protectedfiles.h"
#include "layout/sectionplacement.h"
#include "model/numberformat.h"
#include "model/orderedwork.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRectF>

#include <algorithm>
#include <memory>
#include <new>
#include <cmath>
#include <type_traits>
#include <utility>

namespace vg {

namespace {

// Splits a prepared sheet into pages, reports which sections do not fit their places, and exports
// the sheet as DXF, PDF or PNG. Paging and the fit report both take their cells from layoutFor, so
// they agree on how many sections a sheet holds. An export first looks for grounds to refuse, then
// lays out and pages the sheet, draws it into pending files, makes the fit report and finally
// commits the files together. While sections are composed, a drawing hook passes their entities to
// FitMeasure, which must outlive the drawing and holds the sizes the report needs.
SectionLayout layoutFor(const SheetData &sheet, int numsections)
{
    const SectionLayoutRequest request = SectionLayoutRequest::fromOptions(
        sheet.sectopts, sheet.papersize.Width, sheet.papersize.Height, numsections);
    return computeSectionLayout(request, sheet.sectopts, sheet.projinfo, sheet.mapdict);
}

// Both bounds are clamped to the list, so a list shorter than the ground sections gives a short or
// empty page instead of reading past its end. With 5 items, 4 to 8 gives one item and 8 to 12
// gives none.
template <typename T>
QVector<T> slice(const QVector<T> &list, int from, int to)
{
    from = std::min(from, int(list.size()));
    to = std::min(to, int(list.size()));
    return list.mid(from, std::max(0, to - from));
}

// Changes only x and y; the other fields of the paper position, such as the top grid elevation,
// stay as they were. Sections beyond the last place are not moved.
void placeSections(SectionList *sections, const QVector<QPointF> &places)
{
    for (int k = 0; k < sections->size() && k < places.size(); ++k) {
        CrossSection &s = (*sections)[k];
        PaperPos pos = s.paperPos();
        pos.x = places[k].x();
        pos.y = places[k].y();
        s.setPaperPos(pos);
    }
}

void extend(QRectF *box, const QPointF &p)
{
    // One infinite or undefined coordinate would spoil the whole box, so such a point is left out
    // of it.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return;
    box->setLeft(std::min(box->left(), p.x()));
    box->setRight(std::max(box->right(), p.x()));
    // For QRectF the top is the smaller y, whichever way the paper's y axis runs.
    box->setTop(std::min(box->top(), p.y()));
    box->setBottom(std::max(box->bottom(), p.y()));
}

/// The size a section needs around its grid centre: the grid with its bands,
/// and the lines and areas drawn where they reach beyond it, mirrored about
/// the centre of the grid and bands, as placing the section centres them in
/// its cell.
QSizeF sectionNeed(const DCEntityList &entities, const QRectF &frame)
{
    // Starting from the frame means the need is never smaller than the grid with its bands, even
    // for a section that draws nothing.
    QRectF box = frame;
    for (const DCEntity &entity : entities) {
        std::visit(
            [&box](const auto &e) {
                using T = std::decay_t<decltype(e)>;
                // Only polylines, polygons and lines widen the box; an entity of another type
                // leaves it as it is.
                if constexpr (std::is_same_v<T, PolylinePathDCEntity> || std::is_same_v<T, PolygonPathDCEntity>) {
                    for (const QPointF &p : e.vertexes)
                        extend(&box, p);
                } else if constexpr (std::is_same_v<T, LineDCEntity>) {
                    // Either end of a line may be unset, so each is tested before it is read.
                    if (e.startinsert)
                        extend(&box, *e.startinsert);
                    if (e.stopinsert)
                        extend(&box, *e.stopinsert);
                }
            },
            entity);
    }
    const QPointF c = frame.center();
    // Twice the larger reach from the centre, not the plain width of the box. For a frame from 0
    // to 100 and a line that runs out to 120, the reaches are 50 and 70, so the width needed is
    // 140 and not 120.
    return QSizeF(2.0 * std::max(c.x() - box.left(), box.right() - c.x()),
                  2.0 * std::max(c.y() - box.top(), box.bottom() - c.y()));
}

/// The top grid elevation of a section when the ground stays at or below it
/// (at or deeper in a hydrographic survey, where the values are depths);
/// nothing when the ground rises over it. A section without points is fine.
std::optional<double> topGridAboveGround(const CrossSection &g, int surveyType)
{
    const double top = g.paperPos().top;
    // Survey type -1 holds depths, so the highest ground is the smallest value there and the
    // largest value otherwise.
    const std::optional<double> reach = surveyType == -1 ? g.minElevation() : g.maxElevation();
    if (!reach)
        return top;
    // Absorbs rounding: ground that equals the top grid but for the last digits does not count as
    // rising over it.
    constexpr double tolerance = 1e-9;
    const bool over = surveyType == -1 ? *reach < top - tolerance : *reach > top + tolerance;
    if (over)
        return std::nullopt;
    return top;
}

// Rounds to one decimal for the report text only. The fit test uses the full values, so a need of
// 100.04 in a cell of 100.0 is reported although both print as 100.0.
QString mm(double v)
{
    return formatFixed(v, 1);
}

/// Marks the export failed at path, keeping the files written before it.
void fail(SheetExportResult *r, const QString &title, const QString &path, const QString &reason, bool permission)
{
    r->ok = false;
    // A permission failure replaces the caller's title, so the user sees the same heading
    // whichever format was being written.
    r->title = permission ? QStringLiteral("Permission Error") : title;
    r->message = QStringLiteral("Cannot write to file %1:\n%2.").arg(path, reason);
    r->reason = reason;
    r->failedfile = path;
}

QString pdfTitle(const SheetData &sheet)
{
    // A title of blanks only counts as empty and gives way to the project name.
    const QString drawing = sheet.projinfo.DrawingTitle.trimmed();
    return drawing.isEmpty() ? sheet.projinfo.ProjectName.trimmed() : drawing;
}

/// The PDF's inks and document information: the drawing title (or the
/// project name) as its title, the project name as its subject, and who drew
/// the sheet (or the contractor) as its author.
SheetPdfOptions pdfOptions(const SheetData &sheet, PlotStyle style)
{
    SheetPdfOptions pdf;
    pdf.style = style;
    pdf.title = pdfTitle(sheet);
    pdf.subject = sheet.projinfo.ProjectName.trimmed();
    const QString drawn = sheet.projinfo.DrawnName.trimmed();
    pdf.author = drawn.isEmpty() ? sheet.projinfo.ContractorName.trimmed() : drawn;
    return pdf;
}

// The list must hold at least one file, as its first entry is read without a test. One file is
// named alone; several are given as first and last name with their count and the unit.
QString savedMessage(const QString &kind, const QStringList &files, const QString &unit)
{
    if (files.size() == 1)
        return QStringLiteral("Save to %1 file to file %2 successfully.").arg(kind, files.first());
    return QStringLiteral("Save to %1 files %2 to %3 successfully (%4 %5).")
        .arg(kind, files.first(), files.last(), QString::number(files.size()), unit);
}

} // namespace

// Cuts the sheet into pages that each hold as many sections as the full layout has cells. Each
// page is a complete sheet with its own copies of the settings, so it can be drawn without the
// others. The result always has at least one page, even for a sheet without sections.
QVector<SheetData> pageSheets(const SheetData &sheet)
{
    const int total = sheet.gsections.size();
    const SectionLayout full = layoutFor(sheet, total);
    // At least one section per page, or a layout without rows or columns would make the next line
    // divide by zero.
    const int capacity = std::max(1, full.rows * full.cols);
    // Rounds up: 25 sections at 12 a page give (25 + 11) / 12 = 3 pages.
    const int count = std::max(1, (total + capacity - 1) / capacity);
    // The places are worked out once, for the fullest page. A last page with fewer sections takes
    // the first of them, so its sections stand in the same cells as on the pages before.
    const QVector<QPointF> places =
        sectionLayoutPositions(full.rows, full.cols, full.centres, std::min(total, capacity));

    QVector<SheetData> pages;
    pages.reserve(count);
    for (int k = 0; k < count; ++k) {
        const int from = k * capacity;
        const int to = from + capacity;
        SheetData page;
        page.papersize = sheet.papersize;
        page.sectopts = sheet.sectopts;
        page.projinfo = sheet.projinfo;
        // Replaces the project's own sheet number on the page, for example with "2/3" on the
        // second of three pages.
        page.projinfo.SheetNo = QStringLiteral("%1/%2").arg(k + 1).arg(count);
        page.mapdict = sheet.mapdict;
        page.problem = sheet.problem;
        // The four lists are cut at the same bounds, so an index still means the same section in
        // each of them on the page.
        page.gsections = slice(sheet.gsections, from, to);
        page.tsections = slice(sheet.tsections, from, to);
        page.gtints = slice(sheet.gtints, from, to);
        page.gintervals = slice(sheet.gintervals, from, to);
        // The ground, typical and interval sections of one index get the same place, so that they
        // are drawn over each other.
        placeSections(&page.gsections, places);
        placeSections(&page.tsections, places);
        placeSections(&page.gintervals, places);
        pages.append(page);
    }
    return pages;
}

// The index counts from 0 and the text from 1, so index 4 prints as "Section # 5".
QString FitProblem::line() const
{
    return QStringLiteral("Section # %1 \"%2\": %3").arg(index + 1).arg(name, reasons.join(QStringLiteral("; ")));
}

// Counts sections, not reasons: a section with three reasons counts once, as in "2 of 14 sections
// on 3 sheets need attention."
QString FitReport::summary() const
{
    const QString sheetWord = sheets == 1 ? QStringLiteral("sheet") : QStringLiteral("sheets");
    return QStringLiteral("%1 of %2 sections on %3 %4 need attention.")
        .arg(problems.size())
        .arg(sections)
        .arg(sheets)
        .arg(sheetWord);
}

QStringList FitReport::lines() const
{
    QStringList out;
    // An empty report gives no lines at all, not even the summary, so a caller can tell from the
    // text that there is nothing to say.
    if (isEmpty())
        return out;
    for (const FitProblem &p : problems)
        out << p.line();
    out << notes;
    out << summary();
    return out;
}

QString FitReport::text() const
{
    return lines().join(QLatin1Char('\n'));
}

namespace {

/// What the fit report measures of the composed sections: each section's
/// need around its grid centre, measured on any thread as it is composed.
class FitMeasure
{
public:
    // Keeps a reference to the sheet, which must outlive this object and keep its sections
    // unchanged. The list of needs gets its full size here and never grows, which lets threads
    // fill it without a lock.
    explicit FitMeasure(const SheetData &sheet)
        : m_sheet(sheet), m_layout(layoutFor(sheet, sheet.gsections.size())),
          m_needs(size_t(sheet.gsections.size()))
    {
    }

    // Each index has a slot of its own, so calls for different sections may run at the same time;
    // two calls for one index at once may not.
    void measure(int index, const DCEntityList &entities)
    {
        if (index < 0 || index >= int(m_needs.size()))
            return;
        const SectionBands bands;
        const PaperPos pos = m_sheet.gsections.at(index).paperPos();
        // Paper positions are multiplied by ten to match the layout's millimetres: 12.5 becomes
        // 125.
        const QPointF centre(10.0 * pos.x, 10.0 * pos.y);
        // The frame is not centred on the grid. It reaches further by the elevation band at the
        // left and by two bands at the top, and what the height adds beyond those, vertstagap,
        // lies past the opposite edge. sectionNeed mirrors about the centre of this frame.
        const QRectF frame(centre.x() - m_layout.gridwidth / 2.0 - bands.hozelevgap,
                           centre.y() - m_layout.gridheight / 2.0 - bands.vertdistgap - bands.vertelevgap,
                           m_layout.gridwidth + bands.hozelevgap,
                           m_layout.gridheight + bands.vertdistgap + bands.vertelevgap + bands.vertstagap);
        m_needs[size_t(index)] = sectionNeed(entities, frame);
    }

    // The returned function holds a pointer to this object, so the object must neither move nor be
    // destroyed while a drawing can still call it.
    std::function<void(int, const DCEntityList &)> callback()
    {
        return [this](int index, const DCEntityList &entities) { measure(index, entities); };
    }

    /// The needs by section; all of them only when every section was composed.
    /// Every section was measured.
    bool complete() const { return !m_needs.empty() && needs().size() == m_needs.size(); }

    // All or nothing: a single unmeasured section gives an empty list. A caller that finds an
    // entry in the list can therefore read it without testing it.
    std::vector<std::optional<QSizeF>> needs() const
    {
        for (const std::optional<QSizeF> &need : m_needs)
            if (!need)
                return {};
        return m_needs;
    }

    const SectionLayout &layout() const { return m_layout; }

private:
    const SheetData &m_sheet;
    SectionLayout m_layout;
    std::vector<std::optional<QSizeF>> m_needs;
};

// Makes one problem for each section that has at least one reason, in section order, with all of
// its reasons joined. It draws nothing itself: the cell sizes come from the measurements, and the
// other tests read the sheet.
FitReport fitReportOf(const SheetData &sheet, bool paged, const FitMeasure &measured)
{
    FitReport report;
    const int total = sheet.gsections.size();
    report.sections = total;
    const SectionLayout &layout = measured.layout();
    const int capacity = std::max(1, layout.rows * layout.cols);
    // An unpaged export is one sheet however many sections there are; those beyond its capacity
    // are reported below as having no place.
    report.sheets = paged ? std::max(1, (total + capacity - 1) / capacity) : 1;
    // The cells are only measured when every section was drawn.
    const std::vector<std::optional<QSizeF>> needs = measured.needs();

    const PairNotes sectionNotes = sheetPairNotes(sheet);
    report.notes = sectionNotes.sheet;
    const bool anyDesign = std::any_of(sheet.tsections.begin(), sheet.tsections.end(),
                                       [](const CrossSection &t) { return !t.sectionPoints().isEmpty(); });

    for (int i = 0; i < total; ++i) {
        const CrossSection &g = sheet.gsections.at(i);
        FitProblem p;
        p.index = i;
        p.name = g.sectionName();
        // On an unpaged sheet with 12 cells, indexes 0 to 11 are placed and index 12 is the first
        // without a place. Paging makes a place for every section.
        const bool placed = paged || i < capacity;
        if (!placed)
            p.reasons << QStringLiteral("no place on the sheet (its %1 x %2 cells hold %3 sections)")
                             .arg(layout.rows)
                             .arg(layout.cols)
                             .arg(capacity);
        // Without complete measurements the list is empty and the cell test is passed over, while
        // the other tests still run.
        if (placed && i < int(needs.size())) {
            const QSizeF need = *needs[size_t(i)];
            // As the page layout tests it: the cell must be strictly larger.
            if (!(layout.cellwidth > need.width() + 1e-9 && layout.cellheight > need.height() + 1e-9))
                p.reasons << QStringLiteral("does not fit its cell: needs %1 x %2 mm, the cell is %3 x %4 mm")
                                 .arg(mm(need.width()), mm(need.height()), mm(layout.cellwidth),
                                      mm(layout.cellheight));
        }
        // A typical section without points draws nothing, as one that is not
        // there; a sheet without any design is drawn that way on purpose.
        const int typicalPoints = i < sheet.tsections.size() ? sheet.tsections.at(i).sectionPoints().size() : 0;
        if (anyDesign && typicalPoints == 0)
            p.reasons << QStringLiteral("no typical section");
        // It takes two points to draw a ground line, so none and one are reported alike.
        if (g.sectionPoints().size() < 2)
            p.reasons << QStringLiteral("fewer than two ground points");
        // No points at all was dealt with above, so a section never gets both reasons about its
        // typical points.
        if (typicalPoints == 1)
            p.reasons << QStringLiteral("fewer than two typical points");
        // Never placed: drawn over the corner of the sheet.
        if (!paged && placed && g.paperPos().x == 0.0 && g.paperPos().y == 0.0)
            p.reasons << QStringLiteral("no place on the sheet: run Section Layout");
        // The grid starts below the highest ground (above the shallowest
        // depth): the line runs out over the top of it.
        if (const std::optional<double> top = topGridAboveGround(g, sheet.sectopts.SurveyType); !top)
            p.reasons << QStringLiteral("top grid elevation %1 below the ground").arg(formatFixed(g.paperPos().top, 1));
        p.reasons << sectionNotes.of(i);
        // Only sections with a reason are listed, which is what lets the summary count problems as
        // sections.
        if (!p.reasons.isEmpty())
            report.problems.append(p);
    }
    return report;
}

} // namespace

// Composes every section just to measure it and writes no file. Use the overload that takes
// entities when the sheet has been composed already.
FitReport sheetFitReport(const SheetData &sheet, bool paged)
{
    // The footprint does not depend on where the section stands: the same
    // entities at the stored positions serve for both kinds of export.
    FitMeasure measure(sheet);
    SheetDrawingHooks hooks;
    hooks.measured = measure.callback();
    measureSheetSections(sheet, hooks);
    return fitReportOf(sheet, paged, measure);
}

// Measures entities the caller has already composed, which saves drawing the sheet again.
FitReport sheetFitReport(const SheetData &sheet, bool paged, const SheetEntities &entities)
{
    FitMeasure measure(sheet);
    const int total = sheet.gsections.size();
    // Entities that do not match the sections one to one are not measured at all, as a need could
    // land on the wrong section. The report then leaves out the cell test.
    if (total == int(entities.sections.size()))
        for (int i = 0; i < total; ++i)
            measure.measure(i, entities.sections[size_t(i)]);
    return fitReportOf(sheet, paged, measure);
}

std::optional<SheetFileFormat> sheetFileFormat(const QString &path)
{
    // Only the part after the last dot counts, in any case: "plan.v2.PDF" is a PDF. A name without
    // an extension, or with another one, has no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("dxf"))
        return SheetFileFormat::Dxf;
    if (suffix == QLatin1String("pdf"))
        return SheetFileFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return SheetFileFormat::Png;
    return std::nullopt;
}

// Puts the sheet number before the extension. The index k counts from 0 and the name from 1, so
// "plan.dxf" with k = 2 of 12 becomes "plan-03.dxf".
QString sheetFileName(const QString &path, int k, int count)
{
    // At least two digits, and as many as the highest number has, so the names of one export sort
    // in sheet order: 7 sheets give 2 digits and 120 sheets give 3.
    const int width = std::max(2, int(QString::number(std::max(count, 1)).size()));
    const QString number = QStringLiteral("%1").arg(k + 1, width, 10, QLatin1Char('0'));
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return path + QLatin1Char('-') + number;
    // The extra 1 takes off the dot before the extension.
    const QString stem = path.left(path.size() - suffix.size() - 1);
    return stem + QLatin1Char('-') + number + QLatin1Char('.') + suffix;
}

// Looks for numbered files of the same name and extension that this export did not write, and
// names them in one line. It only reports them and deletes nothing; the line is empty when there
// are none.
QString leftoverSheetFiles(const QString &path, const QStringList &written)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString name = info.fileName();
    const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    // The name is escaped so that a dot or bracket in it stands for itself, and the pattern is
    // anchored at both ends so that "plan-03-old.dxf" does not match "plan.dxf".
    const QRegularExpression pattern(
        QStringLiteral("^%1-(\\d+)%2$")
            .arg(QRegularExpression::escape(stem),
                 suffix.isEmpty() ? QString() : QStringLiteral("\\.") + QRegularExpression::escape(suffix)));
    QStringList writtenNames;
    // Bare names are enough to compare, as numbered sheets lie in the same folder as the path they
    // are made from.
    for (const QString &w : written)
        writtenNames << QFileInfo(w).fileName();
    struct Found
    {
        qint64 number;
        int width;
        QString name;
    };
    std::vector<Found> found;
    const QDir dir = info.absoluteDir();
    for (const QString &entry : dir.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = pattern.match(entry);
        if (!m.hasMatch() || writtenNames.contains(entry))
            continue;
        const QString digits = m.captured(1);
        // Eighteen digits always fit a 64-bit number, while a longer run could overflow and fail
        // to convert. The width still counts all the digits.
        found.push_back({digits.left(18).toLongLong(), int(digits.size()), entry});
    }
    if (found.empty())
        return QString();
    // Sorting by width first keeps the files of exports with different numbering apart, so
    // "plan-004" does not join a run of "plan-03".
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.width != b.width ? a.width < b.width : a.number < b.number;
    });
    // Runs of consecutive numbers as "first .. last".
    QStringList runs;
    // Numbers 04, 05, 06 and 09 give "plan-04.dxf .. plan-06.dxf" and then "plan-09.dxf" by
    // itself, because the gap after 06 ends the run.
    for (size_t k = 0; k < found.size();) {
        size_t end = k;
        while (end + 1 < found.size() && found[end + 1].width == found[k].width
               && found[end + 1].number == found[end].number + 1)
            ++end;
        runs << (end == k ? found[k].name : found[k].name + QStringLiteral(" .. ") + found[end].name);
        k = end + 1;
    }
    return QStringLiteral("left from an earlier export: ") + runs.join(QStringLiteral(", "));
}

QStringList sheetExportFiles(const SheetData &sheet, const QString &path, SheetFileFormat format, bool paged,
                             bool layouts)
{
    // Only a paged PNG export, or a paged DXF export without layouts, makes a file per sheet. This
    // condition must match filePerSheet in exportSheets, or the test for protected files would
    // look at other names than those written.
    if (!paged || format == SheetFileFormat::Pdf || (layouts && format == SheetFileFormat::Dxf))
        return {path};
    const int count = pageSheets(sheet).size();
    QStringList files;
    for (int k = 0; k < count; ++k)
        files << sheetFileName(path, k, count);
    return files;
}

// No target changes until commitTogether near the end, so every earlier return leaves the existing
// files alone. The refusals come before any drawing. Failures after them go through the lambdas
// below, which fill in the result and, unless memory ran out, add the fit report.
SheetExportResult exportSheets(const SheetData &given, const QString &path, const SheetExportOptions &options)
{
    SheetExportResult result;
    // A scale or spacing of zero would put every entity at infinity: nothing
    // is drawn, nor paged or laid out.
    if (!given.problem.isEmpty()) {
        result.refusal = SheetExportResult::Refusal::CannotDraw;
        result.reason = given.problem;
        result.failedfile = path;
        result.message = QStringLiteral("Cannot write to file %1:\n%2.").arg(path, given.problem);
        return result;
    }
    // The sheet must never replace the project it is drawn from.
    for (const QString &file : sheetExportFiles(given, path, options.format, options.paged, options.layouts)) {
        // The names really written are tested, not just the one given: a paged export to
        // "plan.png" writes "plan-01.png" and so on.
        if (writesOver(file, options.protectedFiles)) {
            result.refusal = SheetExportResult::Refusal::WritesOverInput;
            result.failedfile = file;
            result.reason = QStringLiteral("it is a section file of this drawing");
            result.message = QStringLiteral("Cannot write to file %1:\nit is a section file of this drawing; "
                                            "choose another file.")
                                 .arg(file);
            return result;
        }
    }
    // Declared outside the condition because the reference to the sheet below may point to it
    // until the function ends. The layout is applied to this copy, as the caller's sheet is not to
    // change.
    SheetData laidOut;
    if (options.layout) {
        laidOut = given;
        result.layoutwarning = applyLayoutFromOptions(&laidOut);
    }
    const SheetData &sheet = options.layout ? laidOut : given;

    // An unpaged export is treated as a list of one page, so the PDF and layout branches need no
    // case of their own for it.
    const QVector<SheetData> pages = options.paged ? pageSheets(sheet) : QVector<SheetData>{sheet};
    const bool layouts = options.layouts && options.format == SheetFileFormat::Dxf;
    const bool filePerSheet = options.paged && options.format != SheetFileFormat::Pdf && !layouts;
    auto fileOf = [&](int k) { return filePerSheet ? sheetFileName(path, k, pages.size()) : path; };

    // Every file is written whole before any replaces what was at its path:
    // a failure at any sheet, or a cancel, replaces none of them.
    std::vector<std::unique_ptr<AtomicFile>> files;
    // The fit report measures each section as it is composed for the file;
    // a paged export composes the sheet as it stands for it first. A
    // failure that came before the drawing still reports on the sheet.
    FitMeasure measure(sheet);
    auto reportOnSheet = [&] {
        // True after a drawing that stopped halfway, and for a sheet without sections. Measuring
        // again overwrites what is already there with the same sections' needs.
        if (!measure.complete()) {
            SheetDrawingHooks measuring;
            measuring.measured = measure.callback();
            measureSheetSections(sheet, measuring);
        }
        result.report = fitReportOf(sheet, options.paged, measure);
    };
    auto failed = [&](const QString &title, const QString &file, const WriteFailure &why) {
        fail(&result, title, file, why.reason, why.permission);
        result.outOfMemory = why.outOfMemory;
        // The report may have to compose the whole sheet again, which needs memory that has just
        // run out. A second exception here would leave the function from inside its own handler.
        if (!why.outOfMemory)
            reportOnSheet();
        return result;
    };
    auto failedDrawing = [&](const QString &file, const QString &error) {
        // Uses the title already in the result, so the switch that sets it has to run before any
        // drawing starts.
        fail(&result, result.title, file, error, false);
        reportOnSheet();
        return result;
    };
    auto cancelled = [&] {
        for (const auto &f : files)
            f->abandon();
        result.ok = false;
        result.cancelled = true;
        result.message = QStringLiteral("The export was cancelled; no file was written.");
        return result;
    };
    // The sink refers to the file, which must live until the drawing ends. Files are held through
    // pointers, so a growing list does not move them.
    auto sinkOf = [](AtomicFile &f) {
        return [&f](const char *data, size_t size) { return f.write(data, qint64(size)); };
    };
    const QString ioTitle = QStringLiteral("I/O Error");
    const ProgressCallback &progress = options.progress;
    SheetDrawingHooks hooks;
    hooks.progress = progress;
    // Only an unpaged drawing may measure as it goes. Section indexes start again at 0 on each
    // page, so the first section of page 2 would otherwise be recorded as the first of the whole
    // sheet.
    if (!options.paged)
        hooks.measured = measure.callback();
    switch (options.format) {
    case SheetFileFormat::Dxf:
        result.title = QStringLiteral("Save to Autocad DXF");
        break;
    case SheetFileFormat::Pdf:
        result.title = QStringLiteral("Save to PDF");
        break;
    case SheetFileFormat::Png:
        result.title = QStringLiteral("Save to PNG");
        break;
    }
    try {
        if (options.paged) {
            // Gives the caller the total and a chance to cancel before the sheet is composed for
            // measuring. The total counts sections for a PDF and sheets for the other formats.
            if (progress && !progress(0, options.format == SheetFileFormat::Pdf ? sheet.gsections.size() : pages.size()))
                return cancelled();
            SheetDrawingHooks measuring;
            measuring.measured = measure.callback();
            measureSheetSections(sheet, measuring);
        }
        if (options.format == SheetFileFormat::Pdf) {
            QByteArray pdf;
            QString error;
            if (!renderSheetsPdf(pages, pdfOptions(sheet, options.plotStyle), &pdf, &error, hooks)) {
                // A failure without an error text means that the progress callback asked to stop.
                if (error.isEmpty())
                    return cancelled();
                return failedDrawing(path, error);
            }
            files.push_back(std::make_unique<AtomicFile>(path));
            if (!files.back()->write(pdf))
                return failed(ioTitle, path, files.back()->failure());
        } else if (layouts) {
            // One file, a paper-space layout per sheet, made whole in memory.
            const std::optional<std::string> dxf = sheetLayoutsDrawing(pages, progress);
            if (!dxf)
                return cancelled();
            files.push_back(std::make_unique<AtomicFile>(path));
            if (!files.back()->write(dxf->data(), qint64(dxf->size())))
                return failed(ioTitle, path, files.back()->failure());
        } else if (!options.paged) {
            files.push_back(std::make_unique<AtomicFile>(path));
            AtomicFile &file = *files.back();
            // Tested before the drawing starts, so a target that cannot be written fails at once
            // and not after a long drawing.
            if (!file.ok())
                return failed(ioTitle, path, file.failure());
            if (options.format == SheetFileFormat::Dxf) {
                const SheetDrawingStatus status = drawSheetDxf(sheet, sinkOf(file), hooks);
                if (status == SheetDrawingStatus::Cancelled)
                    return cancelled();
                // A failed write also stops the drawing, so the file is asked first: its own
                // reason is more exact than the general text, which is kept for a drawing that
                // failed while the file was fine.
                if (status != SheetDrawingStatus::Written || !file.ok())
                    return failed(ioTitle, path,
                                  file.ok() ? WriteFailure{false, false, QStringLiteral("the drawing could not be made")}
                                            : file.failure());
            } else {
                QString error;
                const QImage image = renderSheetImage(sheet, options.dpi, &error, hooks, options.plotStyle);
                // A null image without an error text is a cancel; with a text it is a failure and
                // is handled below.
                if (image.isNull() && error.isEmpty())
                    return cancelled();
                QByteArray png;
                if (image.isNull() || !encodePng(image, &png, &error))
                    return failedDrawing(path, error);
                if (!file.write(png))
                    return failed(ioTitle, path, file.failure());
            }
        } else {
            // One file per sheet, the sheets drawn on all cores and their
            // files taken in order. Images are held while they are painted
            // and encoded: as many at once as a gigabyte of pixels allows.
            struct PageFile
            {
                std::unique_ptr<AtomicFile> file;
                QString error; // the sheet could not be drawn or encoded
            };
            int ahead = workAhead();
            if (options.format == SheetFileFormat::Png) {
                // Carries only the paper size, so the image size can be worked out without
                // composing a sheet.
                SheetEntities frame;
                frame.paperwidth = sheet.papersize.Width;
                frame.paperheight = sheet.papersize.Height;
                const QSize size = sheetImageSize(frame, options.dpi);
                const double pixels = std::max(1.0, double(size.width()) * size.height());
                // 250 million pixels at 4 bytes each make the gigabyte. A sheet of 10000 by 7000
                // pixels gives 250 / 70 = 3 images at once; a sheet larger than the whole
                // allowance is still drawn, one at a time.
                ahead = std::max(1, std::min(ahead, int(250.0e6 / pixels)));
            }
            QString pageError;
            int errorAt = -1;
            bool stopped = false;
            forEachInOrder(
                pages.size(), ahead,
                [&](int k) {
                    // This step can run on several threads, so it changes only its own PageFile
                    // and reads the constant list of pages. Failures travel in the PageFile to the
                    // next step, which takes the sheets in order.
                    PageFile out;
                    out.file = std::make_unique<AtomicFile>(fileOf(k));
                    AtomicFile &file = *out.file;
                    if (!file.ok())
                        return out;
                    if (options.format == SheetFileFormat::Dxf) {
                        if (drawSheetDxf(pages[k], sinkOf(file)) != SheetDrawingStatus::Written && file.ok())
                            file.fail(WriteFailure{false, false, QStringLiteral("the drawing could not be made")});
                        return out;
                    }
                    const QImage image =
                        renderSheetImage(composeSheetEntities(pages[k]), options.dpi, &out.error, options.plotStyle);
                    QByteArray png;
                    if (image.isNull() || !encodePng(image, &png, &out.error))
                        return out;
                    // The next step takes a text here to mean failure, so nothing may be left in
                    // it once the image is encoded.
                    out.error.clear();
                    // The outcome is not tested here: a failed write stays recorded in the file,
                    // and the next step finds it with ok().
                    file.write(png);
                    return out;
                },
                [&](int k, PageFile out) {
                    // Stored before the tests, so that after a stop the last entry is the file
                    // that failed, and a cancel abandons this one too.
                    files.push_back(std::move(out.file));
                    AtomicFile &file = *files.back();
                    if (!out.error.isEmpty()) {
                        pageError = out.error;
                        errorAt = k;
                        return false;
                    }
                    // A long run of sheets would hold a descriptor for each:
                    // from the 200th on, each is put on the disk beside its
                    // target at once.
                    if (!file.ok() || (files.size() >= 200 && !file.stage())) {
                        // With no page error set, an index here tells the code after the loop to
                        // take the reason from the file itself.
                        errorAt = k;
                        return false;
                    }
                    if (progress && !progress(k + 1, pages.size())) {
                        stopped = true;
                        return false;
                    }
                    return true;
                });
            // The order matters: a cancel is no failure, and a drawing error explains more than
            // the state of its file, which may be fine.
            if (stopped)
                return cancelled();
            if (!pageError.isEmpty())
                return failedDrawing(fileOf(errorAt), pageError);
            if (errorAt >= 0)
                return failed(ioTitle, fileOf(errorAt), files.back()->failure());
        }
    } catch (const std::bad_alloc &) {
        // Names the last file taken so far, or the first one due when there is none yet.
        return failed(ioTitle, files.empty() ? fileOf(0) : files.back()->path(), WriteFailure::noMemory());
    }
    reportOnSheet();

    std::vector<AtomicFile *> all;
    for (const auto &f : files)
        all.push_back(f.get());
    int failedAt = 0;
    // The first step that touches the targets. On failure failedAt is the index in the list of the
    // file to blame.
    if (!commitTogether(all, &failedAt))
        return failed(ioTitle, all[size_t(failedAt)]->path(), all[size_t(failedAt)]->failure());

    result.ok = true;
    // The names are recorded only after the commit, so a failed or cancelled export lists no files
    // here.
    for (const auto &f : files)
        result.files << f->path();
    switch (options.format) {
    case SheetFileFormat::Dxf:
        // A single layout gets the ordinary message for one file, without a count.
        result.message = layouts && pages.size() > 1
                             ? QStringLiteral("Save to Autocad DXF file to file %1 successfully (%2 layouts).")
                                   .arg(path, QString::number(pages.size()))
                             : savedMessage(QStringLiteral("Autocad DXF"), result.files, QStringLiteral("sheets"));
        break;
    case SheetFileFormat::Pdf:
        // A PDF is one file however many sheets it holds, so its message counts pages where the
        // others count files.
        result.message = pages.size() == 1
                             ? QStringLiteral("Save to PDF file to file %1 successfully.").arg(path)
                             : QStringLiteral("Save to PDF file to file %1 successfully (%2 pages).")
                                   .arg(path, QString::number(pages.size()));
        break;
    case SheetFileFormat::Png:
        result.message = savedMessage(QStringLiteral("PNG"), result.files, QStringLiteral("sheets"));
        break;
    }
    // Only numbered files can be left over: when 5 sheets were exported before and 3 now, numbers
    // 04 and 05 still lie in the folder and are named to the user.
    if (filePerSheet)
        result.leftover = leftoverSheetFiles(path, result.files);
    return result;
}

} // namespace vg
