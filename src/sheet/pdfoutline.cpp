// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pdfoutline.h"

#include "sheet/pdfwriter.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace vg {

namespace {

// Writes a PDF's bookmarks and its document information. writePdfOutline() checks the whole tree
// first, then gives each item an object number and links it to its parent, neighbours and children
// in a flat list, and last writes one object for each entry. The numbers must all be known before
// the first object goes out, since items point forwards as well as back. Titles and information
// texts both pass through pdfTextString().
QByteArray real(double v)
{
    char buf[40];
    // Infinity and NaN have no form in PDF, so they are written as 0.00.
    std::snprintf(buf, sizeof buf, "%.2f", std::isfinite(v) ? v : 0.0);
    return QByteArray(buf);
}

QByteArray ref(int number, int generation = 0)
{
    return QByteArray::number(number) + ' ' + QByteArray::number(generation) + " R";
}

/// Entries an item shows below it once opened: its children and, of those
/// that are open, theirs.
int shownBelow(const PdfOutlineItem &item)
{
    // The item's own open state is not looked at; callers decide on it. Two children, one of them
    // open with three closed children, give 1 + 3 + 1 = 5.
    int n = 0;
    for (const PdfOutlineItem &child : item.children)
        n += 1 + (child.open ? shownBelow(child) : 0);
    return n;
}

} // namespace

QByteArray pdfTextString(const QString &text)
{
    // A hex string of UTF-16 with its byte order mark: "A" gives <FEFF0041>. Brackets and
    // backslashes in the text need no escaping this way.
    QByteArray out("<FEFF");
    for (const QChar c : text) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", unsigned(c.unicode()));
        out += buf;
    }
    out += '>';
    return out;
}

std::string pdfInfoDictionary(const PdfDocumentInfo &info, const QByteArray &creationDate)
{
    std::string body = "<<";
    auto text = [&body](const char *key, const QString &value) {
        // An empty value leaves its key out altogether.
        if (!value.isEmpty())
            body += std::string("/") + key + ' ' + pdfTextString(value).toStdString() + '\n';
    };
    text("Title", info.title);
    text("Author", info.author);
    text("Subject", info.subject);
    text("Creator", info.creator);
    text("Producer", info.producer.isEmpty() ? info.creator : info.producer);
    if (!creationDate.isEmpty())
        body += "/CreationDate (" + creationDate.toStdString() + ")\n";
    body += ">>";
    return body;
}

bool writePdfOutline(PdfFileWriter &file, const QVector<PdfOutlineItem> &outline, const std::vector<int> &pageObjects,
                     int *root)
{
    *root = 0;
    // No outline is a success, with the root left at 0.
    if (outline.isEmpty())
        return true;
    struct Entry
    {
        const PdfOutlineItem *item;
        int number;
        int parent;
        int prev = 0;
        int next = 0;
        int first = 0;
        int last = 0;
    };
    // Every page named must be one of the file's; checked before a number
    // is taken, so that nothing is written for an outline that fails.
    std::function<bool(const QVector<PdfOutlineItem> &, int)> valid = [&](const QVector<PdfOutlineItem> &items,
                                                                         int depth) {
        // Limits the recursion here and in the numbering below; the top level counts as 0.
        if (depth > 16)
            return false;
        for (const PdfOutlineItem &item : items)
            if (item.page < 0 || item.page >= int(pageObjects.size()) || !valid(item.children, depth + 1))
                return false;
        return true;
    };
    if (!valid(outline, 0))
        return false;
    const int outlineNumber = file.reserve();
    std::vector<Entry> entries;
    // Appends each item directly followed by everything below it, so parents stand before their
    // children.
    std::function<void(const QVector<PdfOutlineItem> &, int)> number = [&](const QVector<PdfOutlineItem> &items,
                                                                          int parent) {
        int previous = -1;
        for (const PdfOutlineItem &item : items) {
            const size_t at = entries.size();
            entries.push_back({&item, file.reserve(), parent});
            if (previous >= 0) {
                // Entries are reached by index, because a push_back, here or in the recursion, may
                // move the vector and leave references dangling.
                entries[at].prev = entries[size_t(previous)].number;
                entries[size_t(previous)].next = entries[at].number;
            }
            previous = int(at);
            if (!item.children.isEmpty()) {
                const size_t firstChild = entries.size();
                number(item.children, entries[at].number);
                entries[at].first = entries[firstChild].number;
                // The last entry added may be a grandchild, so the search runs backwards to the
                // nearest one whose parent is this item.
                for (size_t k = entries.size(); k-- > firstChild;)
                    if (entries[k].parent == entries[at].number) {
                        entries[at].last = entries[k].number;
                        break;
                    }
            }
        }
    };
    number(outline, outlineNumber);
    auto ref = [](int n) { return std::to_string(n) + " 0 R"; };
    int shown = 0;
    int firstTop = 0, lastTop = 0;
    for (const Entry &e : entries)
        if (e.parent == outlineNumber) {
            // The root counts the lines visible at first: each top item and, if it is open, what
            // shows below it.
            shown += 1 + (e.item->open ? shownBelow(*e.item) : 0);
            if (!firstTop)
                firstTop = e.number;
            lastTop = e.number;
        }
    if (!file.object(outlineNumber, "<</Type /Outlines /First " + ref(firstTop) + " /Last " + ref(lastTop)
                                        + " /Count " + std::to_string(shown) + ">>"))
        return false;
    for (const Entry &e : entries) {
        const PdfOutlineItem &item = *e.item;
        std::string body = "<</Title " + pdfTextString(item.title).toStdString() + " /Parent " + ref(e.parent);
        if (e.prev)
            body += " /Prev " + ref(e.prev);
        if (e.next)
            body += " /Next " + ref(e.next);
        if (e.first) {
            const int below = shownBelow(item);
            // A negative count marks a closed item: with five entries below, 5 when open and -5
            // when closed.
            body += " /First " + ref(e.first) + " /Last " + ref(e.last) + " /Count "
                    + std::to_string(item.open ? below : -below);
        }
        body += " /Dest [" + ref(pageObjects[size_t(item.page)]);
        // A valid view makes the viewer zoom to that rectangle; otherwise the whole page is
        // fitted.
        if (item.view && item.view->isValid())
            body += " /FitR " + real(item.view->left()).toStdString() + ' ' + real(item.view->top()).toStdString()
                    + ' ' + real(item.view->right()).toStdString() + ' ' + real(item.view->bottom()).toStdString();
        else
            body += " /Fit";
        body += "]>>";
        if (!file.object(e.number, body))
            return false;
    }
    *root = outlineNumber;
    return true;
}

} // namespace vg
