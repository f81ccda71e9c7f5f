// SPDX-License-Identifier: GPL-3.0-or-later
// The paged form of a sheet (the sections in table order into the cells of
// the page layout, sheet after sheet), the fit report of an export, and the
// output of sheets as DXF, PDF and PNG files.
#pragma once

#include "document/sheetpipeline.h"
#include "model/progress.h"
#include "sheet/sheetentities.h"
#include "sheet/sheetoutput.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vg {

/// Pages the sheet: its ground sections, in table order, go into the cells
/// of the page layout the options describe (the cells counted column by
/// column, each from the top), rows x columns to a sheet, on as many sheets
/// as they need and at least one. Each page holds the typical sections,
/// intersections and interval points of its ground sections, placed as the
/// tables would place the first rows x columns sections, and prints "k/N"
/// as its sheet number. The sheet itself is not changed.
QVector<SheetData> pageSheets(const SheetData &sheet);

/// One section a fit report names, with what is wrong with it.
struct FitProblem
{
    int index = 0; // 0-based position in the ground list
    QString name;
    QStringList reasons;

    /// "Section # 3 "STA. 0+050": no typical section; ..."
    QString line() const;
};

/// The sections of an export that will not show as they should.
struct FitReport
{
    QVector<FitProblem> problems;
    /// About the sheet as a whole (the lists of sections of different lengths).
    QStringList notes;
    int sections = 0; // ground sections exported
    int sheets = 1;   // sheets written

    bool isEmpty() const { return problems.isEmpty() && notes.isEmpty(); }
    /// One line per section, the notes, then the summary; nothing when empty.
    QStringList lines() const;
    QString summary() const;
    /// The lines joined by line feeds.
    QString text() const;
};

/// The fit report of exporting the sheet on one sheet or paged: every
/// section without a place (one sheet only: beyond rows x columns), every
/// section whose footprint (its grid with the bands around it, and its
/// lines where they reach beyond the grid) does not fit its layout cell,
/// every ground section without a typical section or with an empty one
/// (when the sheet has any typical points at all), every section with
/// fewer than two points, every section never placed ((0, 0), one sheet
/// only) or whose top grid elevation lies below its ground, and every pair
/// the pairing notes name (an open area, another station; the lists'
/// lengths as a note of the sheet).
FitReport sheetFitReport(const SheetData &sheet, bool paged);

/// As above, measuring entities already composed from the sheet as it
/// stands (composeSheetEntities(sheet)).
FitReport sheetFitReport(const SheetData &sheet, bool paged, const SheetEntities &entities);

/// The kinds of sheet files.
enum class SheetFileFormat { Dxf, Pdf, Png };

/// The format a path's ending names (".dxf", ".pdf", ".png", in any case),
/// or nothing.
std::optional<SheetFileFormat> sheetFileFormat(const QString &path);

/// The file of sheet k (0-based) of count sheets written one file per
/// sheet: "NAME-01.dxf" ... for "NAME.dxf", numbered as wide as count needs
/// and at least two digits.
QString sheetFileName(const QString &path, int k, int count);

/// The files an export writes to path: path itself, or one per sheet
/// (sheetFileName) for a paged DXF or PNG export; a DXF of layouts is one
/// file.
QStringList sheetExportFiles(const SheetData &sheet, const QString &path, SheetFileFormat format, bool paged,
                             bool layouts = false);

/// How to export.
struct SheetExportOptions
{
    SheetFileFormat format = SheetFileFormat::Dxf;
    /// Page the sections over as many sheets as they need; otherwise one
    /// sheet with every section at its stored position.
    bool paged = false;
    /// Place the sections in the rows and columns the options ask for first
    /// (applyLayoutFromOptions), as the page layout does.
    bool layout = false;
    /// Resolution of PNG images.
    double dpi = DefaultSheetDpi;
    /// The inks of PDF pages and PNG images; the DXF keeps its colours.
    PlotStyle plotStyle = DefaultPlotStyle;
    /// DXF: one file whose paper-space layouts are the sheets ("Sheet 01"
    /// ...), instead of a file per sheet (paged) or the sheet in model space.
    bool layouts = false;
    /// The files the sheet was read from: no file of the export may be one
    /// of them.
    QStringList protectedFiles;
    /// How far the export has come; returning false cancels it, and no file
    /// is then replaced. Done and total count the sheet's ground sections
    /// on one sheet (a DXF counts each twice: when it is measured and when
    /// it is written) and in a paged PDF, and the sheets of a paged DXF or
    /// PNG export. Called on the thread that called exportSheets().
    ProgressCallback progress;
};

/// Outcome of an export with the message box that reports it.
struct SheetExportResult
{
    /// Why nothing was written at all, before any file was touched.
    enum class Refusal {
        None,
        /// The sheet cannot be drawn: reason holds SheetData::problem.
        CannotDraw,
        /// failedfile is one of the protected files.
        WritesOverInput,
    };

    bool ok = false;
    Refusal refusal = Refusal::None;
    QString title;
    QString message;
    /// The files written, in sheet order.
    QStringList files;
    /// For a failure: the file that could not be written and why, alone
    /// ("No space left on device"). No file was replaced then.
    QString failedfile;
    QString reason;
    /// The layout's overlap warning, when the options asked for the layout.
    QString layoutwarning;
    /// The failure is that the memory ran out (reason "out of memory").
    bool outOfMemory = false;
    /// The progress callback cancelled the export; no file was touched.
    bool cancelled = false;
    FitReport report;
    /// One file per sheet: the numbered files of an earlier export beside
    /// them that this one did not write, "left from an earlier export:
    /// road-03.dxf .. road-34.dxf"; empty when there are none.
    QString leftover;
};

/// The numbered sheet files beside path ("NAME-03.dxf" ...) that are not
/// among written, as SheetExportResult::leftover names them.
QString leftoverSheetFiles(const QString &path, const QStringList &written);

/// Writes the sheet as the options say: DXF one file (or, paged, one file
/// per sheet), PDF one file with a page per sheet, PNG one image per sheet
/// (paged: one file per sheet). Refuses, writing nothing, a sheet that
/// cannot be drawn and then any file that is one of the protected files.
/// All files are written whole before any replaces what was at its path, so
/// that a failure replaces none of them.
SheetExportResult exportSheets(const SheetData &sheet, const QString &path, const SheetExportOptions &options);

} // namespace vg
