// SPDX-License-Identifier: GPL-3.0-or-later
// The outline (bookmarks) of the PDF of a run of sheets: an entry per sheet
// opening its page and, under it, an entry per section showing its place.
#pragma once

#include "sheet/pdfoutline.h"
#include "sheet/sheetentities.h"

#include <QRectF>
#include <QVector>

#include <optional>
#include <vector>

namespace vg {

/// The part of the sheet (paper mm, y up: top() is the lower edge) that a
/// section's entities draw on, the paper border each list begins with
/// aside; texts by the box their height and letters take. Nothing when they
/// draw nothing.
std::optional<QRectF> sectionExtent(const DCEntityList &entities);

/// "Sheet 2/34: 0+150 - 0+275": sheet k (1-based) of count with the names of
/// its first and last sections (one name for one section, none for none).
QString sheetBookmarkTitle(int k, int count, const QStringList &names);

/// A section of a sheet as its bookmark names and shows it.
struct SheetOutlineSection
{
    /// The section was drawn (a ground section with an entity list).
    bool present = false;
    QString name;
    /// Where it was drawn (sectionExtent).
    std::optional<QRectF> extent;
};

/// The outline of the PDF that has a page for each sheet, of the sections
/// of each in order: for each sheet its title (sheetBookmarkTitle, of the
/// sections present) opening the page, and under it an entry for each
/// section present, its name, showing its extent with a margin around it.
/// A single sheet shows its sections at once.
QVector<PdfOutlineItem> sheetPdfOutline(const std::vector<std::vector<SheetOutlineSection>> &sheets);

/// The outline of the PDF that has a page for each of the sheets, in order:
/// for each sheet its title (sheetBookmarkTitle) opening the page, and under
/// it an entry for each of its sections, its name, showing the section's
/// place with a margin around it. A single sheet shows its sections at once.
QVector<PdfOutlineItem> sheetPdfOutline(const std::vector<SheetEntities> &sheets);

} // namespace vg
