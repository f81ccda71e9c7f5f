// SPDX-License-Identifier: GPL-3.0-or-later
// Print-ready output of composed sheets: a vector PDF with one page per sheet
// and raster images, both at true scale (one drawing millimetre is one
// millimetre on paper) with the page margin around the drawing area.
#pragma once

#include "sheet/plotstyle.h"
#include "sheet/sheetentities.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include <vector>

namespace vg {

/// Resolution of an image when none is chosen, dots per inch.
constexpr int DefaultSheetDpi = 150;
/// The resolutions an image may be made at, dots per inch.
constexpr int MinSheetDpi = 10;
constexpr int MaxSheetDpi = 2400;

/// Why the sheets cannot become a PDF (a page larger than PDF viewers show,
/// no sheet at all); empty when they can.
QString sheetPdfProblem(const std::vector<SheetEntities> &sheets);

/// How the PDF of the sheets is made: the plot style of its inks, the texts
/// of its document information (the creator is this program and its
/// version), and whether it carries the sheets' outline (sheetPdfOutline).
struct SheetPdfOptions
{
    PlotStyle style = DefaultPlotStyle;
    QString title;
    QString author;
    QString subject;
    bool outline = true;
};

/// The PDF document: one page per sheet, vector, fonts embedded, the page
/// the drawing area plus the margin, with its document information and
/// outline. Returns false with the reason in error when sheetPdfProblem()
/// names one.
bool renderSheetsPdf(const std::vector<SheetEntities> &sheets, const SheetPdfOptions &options, QByteArray *pdf,
                     QString *error);

/// The same, each page drawn from its prepared sheet with the sections
/// composed on all cores a few ahead of the one painted (see
/// drawSheetComposedAhead); hooks.measured sees every page's sections.
/// Progress: the ground sections painted of those of all pages. Returns
/// false with an empty error when cancelled. The bookmarks show the
/// sections where they were drawn.
bool renderSheetsPdf(const QVector<SheetData> &pages, const SheetPdfOptions &options, QByteArray *pdf, QString *error,
                     const SheetDrawingHooks &hooks = {});

/// Why the prepared sheets cannot become a PDF, as sheetPdfProblem() of
/// their entities says.
QString sheetPdfProblem(const QVector<SheetData> &pages);

/// Pixel size of the image of a sheet at dpi: the page size at that
/// resolution, rounded to whole pixels.
QSize sheetImageSize(const SheetEntities &sheet, double dpi);

/// Why a sheet cannot become an image at dpi (a resolution outside
/// MinSheetDpi..MaxSheetDpi, an image too large to hold); empty when it can.
QString sheetImageProblem(const SheetEntities &sheet, double dpi);

/// The image of a sheet on a white background in the plot style, its
/// resolution recorded in the image; a null image with the reason in error
/// when sheetImageProblem() names one.
QImage renderSheetImage(const SheetEntities &sheet, double dpi, QString *error, PlotStyle style = DefaultPlotStyle);

/// The same drawn from the prepared sheet, its sections composed on all
/// cores a few ahead of the one painted. Progress: the ground sections
/// painted. A null image with an empty error when cancelled.
QImage renderSheetImage(const SheetData &sheet, double dpi, QString *error, const SheetDrawingHooks &hooks = {},
                        PlotStyle style = DefaultPlotStyle);

/// The image encoded as PNG, at a compression level chosen for speed (the
/// pixels are the same at every level); false with the reason in error when
/// it cannot be (a null image, a failure of the encoder).
bool encodePng(const QImage &image, QByteArray *png, QString *error);

/// The same; empty when the image cannot be encoded.
QByteArray encodePng(const QImage &image);

} // namespace vg
