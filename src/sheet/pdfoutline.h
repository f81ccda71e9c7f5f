// SPDX-License-Identifier: GPL-3.0-or-later
// What QPdfWriter cannot put in a PDF: the document information beyond the
// title and the creator, and the outline (bookmarks). Both are added as an
// incremental update, appended after the bytes Qt wrote, which stay as they
// are: a new information dictionary, the outline's objects, a new version of
// the catalog that names the outline, and a cross-reference section and
// trailer for them that lead back to Qt's own.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// One entry of a PDF's outline: its title, the page it opens (0-based)
/// and, when given, the part of the page it shows (otherwise the whole
/// page), in PDF points from the page's lower-left corner with y up, so that
/// the rectangle's top() is its lower edge; its entries below it, shown at
/// first when open.
struct PdfOutlineItem
{
    QString title;
    int page = 0;
    std::optional<QRectF> view;
    bool open = false;
    QVector<PdfOutlineItem> children;
};

/// The texts of the document information dictionary; empty ones are left out.
struct PdfDocumentInfo
{
    QString title;
    QString author;
    QString subject;
    QString creator;
    /// Empty: the producer the PDF names already.
    QString producer;
};

/// Adds info (with the creation date the PDF gives) and, when it has entries,
/// the outline to a PDF as QPdfWriter writes it: one cross-reference table
/// and one trailer, pages under a page tree. The outline opens with the
/// document. Returns false, changing nothing, with the reason in error, when
/// the PDF is not of that form or an entry names a page it does not have.
bool addPdfInfoAndOutline(QByteArray *pdf, const PdfDocumentInfo &info, const QVector<PdfOutlineItem> &outline,
                          QString *error);

/// A text as a PDF string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray pdfTextString(const QString &text);

} // namespace vg
