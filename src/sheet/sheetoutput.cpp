// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheetoutput.h"

#include "model/numberformat.h"
#include "model/version.h"
#include "model/orderedwork.h"
#include "sheet/pdfoutline.h"
#include "sheet/pdfsheetcontent.h"
#include "sheet/pdfwriter.h"
#include "sheet/sheetoutline.h"
#include "sheet/sheetpainter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace vg {

namespace {

/// The largest page PDF viewers show: 200 inches a side.
constexpr double MaxPdfPageMm = 5080.0;
/// The largest image made: side in pixels (what the raster painter can
/// address) and pixels in all (a little over 1 GB of colour).
constexpr int MaxImageSide = 32000;
constexpr double MaxImagePixels = 270.0e6;
/// The compression of the PNG images, on Qt's scale of 0 to 100 (nine
/// hundredths of it give zlib's level): 12 is level 1, the fastest that
/// still compresses.
constexpr int PngCompression = 12;

QString millimetres(double v)
{
    return formatFixed(v, 1);
}

} // namespace

QString sheetPdfProblem(const std::vector<SheetEntities> &sheets)
{
    if (sheets.empty())
        return QStringLiteral("there is no sheet to write");
    for (const SheetEntities &s : sheets) {
        const QSizeF page = sheetPageSize(s.paperwidth, s.paperheight);
        if (!(page.width() > 0.0 && page.height() > 0.0 && std::isfinite(page.width())
              && std::isfinite(page.height())))
            return QStringLiteral("the sheet has no size");
        if (page.width() > MaxPdfPageMm || page.height() > MaxPdfPageMm)
            return QStringLiteral("a page of %1 x %2 mm is larger than a PDF page can be (%3 mm a side)")
                .arg(millimetres(page.width()), millimetres(page.height()), millimetres(MaxPdfPageMm));
    }
    return QString();
}

namespace {

/// The frame of a prepared sheet, for the checks of its page and image size.
SheetEntities frameOf(const SheetData &sheet)
{
    SheetEntities frame;
    frame.paperwidth = sheet.papersize.Width;
    frame.paperheight = sheet.papersize.Height;
    return frame;
}

/// A PDF of sheets as it is written: the pages one after another, each of
/// its parts (the title block, a section) one compressed content stream,
/// then the fonts, the resources every page shares, the page tree, the
/// outline, the document information and the catalog.
class SheetPdfDocument
{
public:
    explicit SheetPdfDocument(const PdfSink &sink) : m_file(sink)
    {
        m_catalog = m_file.reserve();
        m_pageTree = m_file.reserve();
        m_resources = m_file.reserve();
    }

    PdfFonts &fonts() { return m_fonts; }
    bool ok() const { return m_file.ok(); }

    void beginPage(double paperwidth, double paperheight)
    {
        m_size = pdfPageSizePoints(paperwidth, paperheight);
        m_contents.clear();
    }

    /// The first part of a page: the page's start and the content.
    bool addFirst(const std::string &content, std::vector<std::shared_ptr<const PdfShapedText>> texts)
    {
        const std::string all = pdfPageStart(m_size.height()) + content;
        return addPacked(pdfDeflate(all.data(), all.size()), texts);
    }

    /// A part of the page after the first, compressed.
    bool addPacked(const QByteArray &packed, const std::vector<std::shared_ptr<const PdfShapedText>> &texts)
    {
        if (packed.isEmpty())
            return m_file.ok() && false;
        for (const auto &text : texts)
            m_fonts.markUsed(*text);
        const int number = m_file.reserve();
        m_contents.push_back(number);
        return m_file.stream(number, " /Filter /FlateDecode", packed);
    }

    bool endPage()
    {
        const int page = m_file.reserve();
        std::string body = "<</Type /Page /Parent " + std::to_string(m_pageTree) + " 0 R /Resources "
                           + std::to_string(m_resources) + " 0 R /MediaBox [0 0 " + pdfNumber(m_size.width()) + " "
                           + pdfNumber(m_size.height()) + "] /Contents [";
        for (const int c : m_contents)
            body += std::to_string(c) + " 0 R ";
        body += "]>>";
        m_pages.push_back(page);
        return m_file.object(page, body);
    }

    bool finish(const SheetPdfOptions &options, const QVector<PdfOutlineItem> &outline, QString *error)
    {
        std::string fonts;
        if (!m_fonts.write(m_file, &fonts, error))
            return false;
        std::string resources = "<</ProcSet [/PDF /Text] /ExtGState <</GSa " + pdfPageGraphicsState()
                                + ">> /Font <<" + fonts + ">>>>";
        std::string tree = "<</Type /Pages /Kids [";
        for (const int p : m_pages)
            tree += std::to_string(p) + " 0 R ";
        tree += "] /Count " + std::to_string(m_pages.size()) + ">>";
        if (!m_file.object(m_resources, resources) || !m_file.object(m_pageTree, tree))
            return false;
        int outlineRoot = 0;
        if (!writePdfOutline(m_file, outline, m_pages, &outlineRoot)) {
            if (error && m_file.ok())
                *error = QStringLiteral("a bookmark names a page the PDF does not have");
            return false;
        }
        PdfDocumentInfo info;
        info.title = options.title;
        info.author = options.author;
        info.subject = options.subject;
        info.creator = QStringLiteral("Vantrelograph ") + AppVersion;
        const int infoNumber = m_file.reserve();
        const QByteArray date =
            "D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z";
        std::string catalog = "<</Type /Catalog /Pages " + std::to_string(m_pageTree) + " 0 R";
        if (outlineRoot)
            catalog += " /Outlines " + std::to_string(outlineRoot) + " 0 R /PageMode /UseOutlines";
        catalog += ">>";
        return m_file.object(infoNumber, pdfInfoDictionary(info, date)) && m_file.object(m_catalog, catalog)
               && m_file.finish(m_catalog, infoNumber);
    }

private:
    PdfFileWriter m_file;
    PdfFonts m_fonts;
    int m_catalog = 0;
    int m_pageTree = 0;
    int m_resources = 0;
    QSizeF m_size;
    std::vector<int> m_contents;
    std::vector<int> m_pages;
};

/// Why writing stopped: the sink refused (the file says why), or the
/// memory for a page ran out.
bool stopped(const SheetPdfDocument &document, QString *error)
{
    if (error && error->isEmpty())
        *error = document.ok() ? QStringLiteral("there is not enough memory for the page")
                               : QStringLiteral("the file cannot be written");
    return false;
}

} // namespace

bool writeSheetsPdf(const std::vector<SheetEntities> &sheets, const SheetPdfOptions &options, const PdfSink &sink,
                    QString *error)
{
    if (error)
        error->clear();
    const QString problem = sheetPdfProblem(sheets);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    const InkMapping ink = plotStyleMapping(options.style);
    SheetPdfDocument document(sink);
    for (const SheetEntities &sheet : sheets) {
        document.beginPage(sheet.paperwidth, sheet.paperheight);
        PdfSheetContent content(document.fonts(), sheet.paperwidth, sheet.paperheight, ink);
        drawEntities(sheet.titleblock, content);
        if (!document.addFirst(content.take(), content.takeTexts()))
            return stopped(document, error);
        for (const DCEntityList &section : sheet.sections) {
            drawEntities(section, content);
            const std::string part = content.take();
            if (!document.addPacked(pdfDeflate(part.data(), part.size()), content.takeTexts()))
                return stopped(document, error);
        }
        if (!document.endPage())
            return stopped(document, error);
    }
    if (!document.finish(options, options.outline ? sheetPdfOutline(sheets) : QVector<PdfOutlineItem>(), error))
        return stopped(document, error);
    return true;
}

bool renderSheetsPdf(const std::vector<SheetEntities> &sheets, const SheetPdfOptions &options, QByteArray *pdf,
                     QString *error)
{
    QByteArray bytes;
    const bool written = writeSheetsPdf(
        sheets, options,
        [&bytes](const char *data, size_t size) {
            bytes.append(data, int(size));
            return true;
        },
        error);
    if (written)
        *pdf = bytes;
    return written;
}

QString sheetPdfProblem(const QVector<SheetData> &pages)
{
    std::vector<SheetEntities> frames;
    for (const SheetData &page : pages)
        frames.push_back(frameOf(page));
    return sheetPdfProblem(frames);
}

bool writeSheetsPdf(const QVector<SheetData> &pages, const SheetPdfOptions &options, const PdfSink &sink,
                    QString *error, const SheetDrawingHooks &hooks)
{
    if (error)
        error->clear();
    const QString problem = sheetPdfProblem(pages);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    qint64 total = 0;
    for (const SheetData &page : pages)
        total += page.gsections.size();
    if (hooks.progress && !hooks.progress(0, total))
        return false;
    // Where each page's sections are drawn, as they are composed for it,
    // for the bookmarks.
    std::vector<std::vector<SheetOutlineSection>> outline(size_t(pages.size()));
    const InkMapping ink = plotStyleMapping(options.style);
    SheetPdfDocument document(sink);
    qint64 before = 0;
    struct Part
    {
        bool present = false;
        QByteArray packed;
        std::vector<std::shared_ptr<const PdfShapedText>> texts;
    };
    for (int k = 0; k < pages.size(); ++k) {
        const SheetData &page = pages[k];
        const double width = page.papersize.Width;
        const double height = page.papersize.Height;
        std::vector<SheetOutlineSection> &sections = outline[size_t(k)];
        sections.resize(size_t(page.gsections.size()));
        document.beginPage(width, height);
        {
            PdfSheetContent content(document.fonts(), width, height, ink);
            drawEntities(composeTitleBlockEntities(page), content);
            if (!document.addFirst(content.take(), content.takeTexts()))
                return stopped(document, error);
        }
        // Each section composed, written and compressed on all cores, a few
        // ahead of the one the file is at.
        bool failed = false;
        const bool drawn = forEachInOrder(
            page.gsections.size(), workAhead(),
            [&](int v) {
                Part part;
                const std::optional<DCEntityList> entities =
                    composeSectionEntities(page, v, DrawTarget::Sheet, hooks.counts);
                if (!entities)
                    return part;
                // Each index once, on any thread: each writes its own entry.
                sections[size_t(v)] =
                    SheetOutlineSection{true, page.gsections.at(v).sectionName(), sectionExtent(*entities)};
                if (hooks.measured)
                    hooks.measured(v, *entities);
                PdfSheetContent content(document.fonts(), width, height, ink);
                drawEntities(*entities, content);
                const std::string ops = content.take();
                part.present = true;
                part.packed = pdfDeflate(ops.data(), ops.size());
                part.texts = content.takeTexts();
                return part;
            },
            [&](int v, Part part) {
                if (part.present && !document.addPacked(part.packed, part.texts)) {
                    failed = true;
                    return false;
                }
                return !hooks.progress || hooks.progress(before + v + 1, total);
            });
        if (failed)
            return stopped(document, error);
        if (!drawn)
            return false;
        before += page.gsections.size();
        if (!document.endPage())
            return stopped(document, error);
    }
    if (!document.finish(options, options.outline ? sheetPdfOutline(outline) : QVector<PdfOutlineItem>(), error))
        return stopped(document, error);
    return true;
}

bool renderSheetsPdf(const QVector<SheetData> &pages, const SheetPdfOptions &options, QByteArray *pdf, QString *error,
                     const SheetDrawingHooks &hooks)
{
    QByteArray bytes;
    const bool written = writeSheetsPdf(
        pages, options,
        [&bytes](const char *data, size_t size) {
            bytes.append(data, int(size));
            return true;
        },
        error, hooks);
    if (written)
        *pdf = bytes;
    return written;
}

QSize sheetImageSize(const SheetEntities &sheet, double dpi)
{
    const QSizeF page = sheetPageSize(sheet.paperwidth, sheet.paperheight);
    const double w = std::round(page.width() / 25.4 * dpi);
    const double h = std::round(page.height() / 25.4 * dpi);
    if (!(w >= 1.0 && h >= 1.0 && w <= MaxImageSide && h <= MaxImageSide))
        return QSize();
    return QSize(int(w), int(h));
}

QString sheetImageProblem(const SheetEntities &sheet, double dpi)
{
    if (!(dpi >= MinSheetDpi && dpi <= MaxSheetDpi))
        return QStringLiteral("the resolution must be %1 to %2 dpi").arg(MinSheetDpi).arg(MaxSheetDpi);
    const QSizeF page = sheetPageSize(sheet.paperwidth, sheet.paperheight);
    const QSize size = sheetImageSize(sheet, dpi);
    if (size.isEmpty() || double(size.width()) * size.height() > MaxImagePixels)
        return QStringLiteral("a page of %1 x %2 mm at %3 dpi is too large an image; choose a lower resolution")
            .arg(millimetres(page.width()), millimetres(page.height()), QString::number(dpi));
    return QString();
}

namespace {

/// The image of a sheet of the frame's size, painted by paint in page
/// millimetres; a null image when paint says stop (error left empty).
QImage paintImage(const SheetEntities &frame, double dpi, QString *error, const std::function<bool(QPainter &)> &paint)
{
    const QString problem = sheetImageProblem(frame, dpi);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return QImage();
    }
    QImage image(sheetImageSize(frame, dpi), QImage::Format_RGB32);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("there is not enough memory for the image");
        return QImage();
    }
    image.fill(Qt::white);
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    const double pixelsPerMm = dpi / 25.4;
    painter.scale(pixelsPerMm, pixelsPerMm);
    const bool painted = paint(painter);
    painter.end();
    if (!painted) {
        if (error)
            error->clear();
        return QImage();
    }
    return image;
}

} // namespace

QImage renderSheetImage(const SheetEntities &sheet, double dpi, QString *error, PlotStyle style)
{
    return paintImage(sheet, dpi, error, [&](QPainter &painter) {
        paintSheet(painter, sheet, plotStyleMapping(style));
        return true;
    });
}

QImage renderSheetImage(const SheetData &sheet, double dpi, QString *error, const SheetDrawingHooks &hooks,
                        PlotStyle style)
{
    return paintImage(frameOf(sheet), dpi, error,
                      [&](QPainter &painter) { return paintSheet(painter, sheet, hooks, plotStyleMapping(style)); });
}

bool encodePng(const QImage &image, QByteArray *png, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // zlib's fastest level: a sheet is mostly white, and the default level
    // spends three times as long for a file a few hundredths smaller.
    QImageWriter writer(&buffer, "png");
    writer.setCompression(PngCompression);
    if (image.isNull() || !writer.write(image) || bytes.isEmpty()) {
        if (error)
            *error = image.isNull() ? QStringLiteral("there is no image to encode")
                                    : QStringLiteral("the image cannot be encoded as PNG");
        return false;
    }
    *png = bytes;
    return true;
}

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    encodePng(image, &bytes, nullptr);
    return bytes;
}

} // namespace vg
