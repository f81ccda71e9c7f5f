// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheetoutput.h"

#include "model/numberformat.h"
#include "model/version.h"
#include "sheet/pdfoutline.h"
#include "sheet/sheetoutline.h"
#include "sheet/sheetpainter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace vg {

namespace {

/// Device units of the PDF per inch; the PDF itself is vector.
constexpr int PdfResolution = 1200;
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

/// The Thai characters whose positional variants (tone marks lowered or
/// moved left, vowels moved left, consonants without their descender) the
/// Thai fonts keep at U+F700..U+F71A of the private use area.
constexpr ushort ThaiVariantBase[] = {
    0x0E10, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B,
    0x0E4C, 0x0E0D, 0x0E31, 0x0E4D, 0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E38, 0x0E39, 0x0E3A,
};

/// The text layer of the Thai texts: the shaper draws positional variants
/// of tone marks and vowels, and the PDF's character maps would name them by
/// their private-use code points, so that copying or searching the text
/// finds "\uF70B" where "\u0E49" was written. The maps name the characters
/// themselves instead; every replacement has the length of what it
/// replaces, so no offset in the file changes.
void nameThaiVariants(QByteArray *pdf)
{
    static const QByteArray begin("begincmap"), end("endcmap");
    int from = 0;
    while ((from = pdf->indexOf(begin, from)) >= 0) {
        const int to = pdf->indexOf(end, from);
        if (to < 0)
            return;
        char *data = pdf->data();
        for (int i = from; i + 6 <= to; ++i) {
            if (data[i] != '<' || data[i + 5] != '>')
                continue;
            bool ok = false;
            const uint code = QByteArray(data + i + 1, 4).toUInt(&ok, 16);
            if (!ok || code < 0xF700 || code >= 0xF700 + std::size(ThaiVariantBase))
                continue;
            const QByteArray base = QByteArray::number(ThaiVariantBase[code - 0xF700], 16).toUpper().rightJustified(4, '0');
            std::copy(base.begin(), base.end(), data + i + 1);
            i += 5;
        }
        from = to;
    }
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

/// The PDF of pages pages of the given frames, each painted by paint(k,
/// painter) in page millimetres, with the document information of the
/// options and, when they ask for it, the outline outline() gives once every
/// page is painted; false when paint says stop (error left empty) or the
/// information cannot be added (error says why).
bool writePdf(const std::vector<SheetEntities> &frames, const SheetPdfOptions &options, QByteArray *pdf,
              QString *error, const std::function<bool(size_t, QPainter &)> &paint,
              const std::function<QVector<PdfOutlineItem>()> &outline)
{
    const QString creator = QStringLiteral("Vantrelograph ") + AppVersion;
    QByteArray bytes;
    bool painted = true;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(options.title);
        writer.setCreator(creator);
        auto pageLayout = [](const SheetEntities &s) {
            const QSizeF size = sheetPageSize(s.paperwidth, s.paperheight);
            return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        };
        writer.setPageLayout(pageLayout(frames.front()));
        QPainter painter(&writer);
        const double unitsPerMm = PdfResolution / 25.4;
        for (size_t i = 0; i < frames.size() && painted; ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(frames[i]));
                writer.newPage();
            }
            painter.save();
            painter.scale(unitsPerMm, unitsPerMm);
            painted = paint(i, painter);
            painter.restore();
        }
        painter.end();
    }
    if (!painted) {
        if (error)
            error->clear();
        return false;
    }
    nameThaiVariants(&bytes);
    // What Qt's writer cannot say: the author and subject, and the bookmarks.
    PdfDocumentInfo info;
    info.title = options.title;
    info.author = options.author;
    info.subject = options.subject;
    info.creator = creator;
    if (!addPdfInfoAndOutline(&bytes, info, options.outline ? outline() : QVector<PdfOutlineItem>(), error))
        return false;
    *pdf = bytes;
    return true;
}

} // namespace

bool renderSheetsPdf(const std::vector<SheetEntities> &sheets, const SheetPdfOptions &options, QByteArray *pdf,
                     QString *error)
{
    const QString problem = sheetPdfProblem(sheets);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    const InkMapping ink = plotStyleMapping(options.style);
    return writePdf(
        sheets, options, pdf, error,
        [&](size_t i, QPainter &painter) {
            paintSheet(painter, sheets[i], ink);
            return true;
        },
        [&] { return sheetPdfOutline(sheets); });
}

QString sheetPdfProblem(const QVector<SheetData> &pages)
{
    std::vector<SheetEntities> frames;
    for (const SheetData &page : pages)
        frames.push_back(frameOf(page));
    return sheetPdfProblem(frames);
}

bool renderSheetsPdf(const QVector<SheetData> &pages, const SheetPdfOptions &options, QByteArray *pdf, QString *error,
                     const SheetDrawingHooks &hooks)
{
    const QString problem = sheetPdfProblem(pages);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    std::vector<SheetEntities> frames;
    qint64 total = 0;
    for (const SheetData &page : pages) {
        frames.push_back(frameOf(page));
        total += page.gsections.size();
    }
    // Where each page's sections are drawn, as they are composed for it,
    // for the bookmarks.
    std::vector<std::vector<SheetOutlineSection>> outline(size_t(pages.size()));
    const InkMapping ink = plotStyleMapping(options.style);
    qint64 before = 0;
    const bool written = writePdf(
        frames, options, pdf, error,
        [&](size_t i, QPainter &painter) {
            const SheetData &page = pages[int(i)];
            std::vector<SheetOutlineSection> &sections = outline[i];
            sections.resize(size_t(page.gsections.size()));
            SheetDrawingHooks pageHooks = hooks;
            if (hooks.progress)
                pageHooks.progress = [&](qint64 done, qint64) { return hooks.progress(before + done, total); };
            // Each index once, on any thread: each writes its own entry.
            pageHooks.measured = [&](int index, const DCEntityList &entities) {
                if (index >= 0 && index < int(sections.size()))
                    sections[size_t(index)] =
                        SheetOutlineSection{true, page.gsections.at(index).sectionName(), sectionExtent(entities)};
                if (hooks.measured)
                    hooks.measured(index, entities);
            };
            const bool painted = paintSheet(painter, page, pageHooks, ink);
            before += page.gsections.size();
            return painted;
        },
        [&] { return sheetPdfOutline(outline); });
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
