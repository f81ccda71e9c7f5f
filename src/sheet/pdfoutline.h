// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF's document information and its outline (bookmarks), written as
// objects of the PDF the sheet writer makes.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>
#include <string>
#include <vector>

namespace vg {

class PdfFileWriter;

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

/// Writes the outline's objects to a file whose pages are the objects
/// pageObjects (in page order), and returns the number of the outline's
/// root in root; false (nothing written) when an entry names a page the
/// file does not have or the entries nest too deep, or when the file
/// cannot take them.
bool writePdfOutline(PdfFileWriter &file, const QVector<PdfOutlineItem> &outline,
                     const std::vector<int> &pageObjects, int *root);

/// The document information dictionary of info, with the creation date
/// (PDF's "D:YYYYMMDDHHmmSSZ") when given.
std::string pdfInfoDictionary(const PdfDocumentInfo &info, const QByteArray &creationDate);

/// A text as a PDF string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray pdfTextString(const QString &text);

} // namespace vg
