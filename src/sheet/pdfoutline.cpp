// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pdfoutline.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace vg {

namespace {

/// A PDF object as far as the update needs to read it: dictionaries and
/// arrays with their parts, references, and every other value by its bytes.
struct PdfValue
{
    enum class Kind { Other, Name, Dictionary, Array, Reference };
    Kind kind = Kind::Other;
    /// The value's bytes in the file.
    int begin = 0;
    int end = 0;
    QByteArray name; // Name: without the slash
    int number = 0;  // Reference
    int generation = 0;
    std::vector<std::pair<QByteArray, PdfValue>> entries; // Dictionary, in file order
    std::vector<PdfValue> items;                          // Array

    const PdfValue *value(const char *key) const
    {
        for (const auto &e : entries)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
};

/// Reads PDF objects from the bytes of a file.
class PdfReader
{
public:
    explicit PdfReader(const QByteArray &bytes) : m_d(bytes) {}

    bool atEnd() const { return m_pos >= m_d.size(); }
    int pos() const { return m_pos; }
    void seek(int pos) { m_pos = pos; }

    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
    static bool isDelimiter(char c)
    {
        return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}'
               || c == '/' || c == '%';
    }

    void skipSpace()
    {
        while (m_pos < m_d.size()) {
            const char c = m_d[m_pos];
            if (isSpace(c)) {
                ++m_pos;
            } else if (c == '%') {
                while (m_pos < m_d.size() && m_d[m_pos] != '\n' && m_d[m_pos] != '\r')
                    ++m_pos;
            } else {
                return;
            }
        }
    }

    /// A run of regular characters (a number or a keyword); empty at a
    /// delimiter or the end.
    QByteArray word()
    {
        skipSpace();
        const int from = m_pos;
        while (m_pos < m_d.size() && !isSpace(m_d[m_pos]) && !isDelimiter(m_d[m_pos]))
            ++m_pos;
        return m_d.mid(from, m_pos - from);
    }

    bool number(qint64 *value)
    {
        const QByteArray w = word();
        bool ok = false;
        *value = w.toLongLong(&ok);
        return ok && !w.isEmpty();
    }

    bool keyword(const char *expected)
    {
        return word() == expected;
    }

    /// One value; references "N G R" are read as one.
    bool value(PdfValue *v, int depth = 0)
    {
        if (depth > 64)
            return false;
        skipSpace();
        if (atEnd())
            return false;
        v->begin = m_pos;
        const char c = m_d[m_pos];
        if (c == '/') {
            ++m_pos;
            v->kind = PdfValue::Kind::Name;
            v->name = word();
            // A name begun by a slash alone is empty: word() stops at once.
        } else if (c == '<' && m_pos + 1 < m_d.size() && m_d[m_pos + 1] == '<') {
            m_pos += 2;
            v->kind = PdfValue::Kind::Dictionary;
            for (;;) {
                skipSpace();
                if (atEnd())
                    return false;
                if (m_d[m_pos] == '>') {
                    if (m_pos + 1 >= m_d.size() || m_d[m_pos + 1] != '>')
                        return false;
                    m_pos += 2;
                    break;
                }
                PdfValue key;
                if (!value(&key, depth + 1) || key.kind != PdfValue::Kind::Name)
                    return false;
                PdfValue item;
                if (!value(&item, depth + 1))
                    return false;
                v->entries.emplace_back(key.name, std::move(item));
            }
        } else if (c == '<') {
            const int close = m_d.indexOf('>', m_pos);
            if (close < 0)
                return false;
            m_pos = close + 1;
        } else if (c == '(') {
            int nesting = 0;
            for (; m_pos < m_d.size(); ++m_pos) {
                const char s = m_d[m_pos];
                if (s == '\\') {
                    ++m_pos;
                } else if (s == '(') {
                    ++nesting;
                } else if (s == ')' && --nesting == 0) {
                    ++m_pos;
                    break;
                }
            }
            if (nesting != 0)
                return false;
        } else if (c == '[') {
            ++m_pos;
            v->kind = PdfValue::Kind::Array;
            for (;;) {
                skipSpace();
                if (atEnd())
                    return false;
                if (m_d[m_pos] == ']') {
                    ++m_pos;
                    break;
                }
                PdfValue item;
                if (!value(&item, depth + 1))
                    return false;
                v->items.push_back(std::move(item));
            }
        } else if (isDelimiter(c)) {
            return false;
        } else {
            const QByteArray w = word();
            bool isInteger = false;
            const int n = w.toInt(&isInteger);
            if (isInteger && n >= 0) {
                // "N G R"?
                const int after = m_pos;
                qint64 g = 0;
                if (number(&g) && g >= 0 && g <= 65535 && keyword("R")) {
                    v->kind = PdfValue::Kind::Reference;
                    v->number = n;
                    v->generation = int(g);
                } else {
                    m_pos = after;
                }
            }
        }
        v->end = m_pos;
        return true;
    }

private:
    const QByteArray &m_d;
    int m_pos = 0;
};

struct XrefTable
{
    QMap<int, qint64> offsets; // object number -> offset of its "N G obj"
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = QStringLiteral("the PDF cannot be completed: ") + why;
    return false;
}

/// The dictionary of object ref, read at its offset.
bool readObject(const QByteArray &pdf, const XrefTable &xref, const PdfValue &ref, PdfValue *out)
{
    if (ref.kind != PdfValue::Kind::Reference || !xref.offsets.contains(ref.number))
        return false;
    const qint64 offset = xref.offsets.value(ref.number);
    if (offset < 0 || offset >= pdf.size())
        return false;
    PdfReader r(pdf);
    r.seek(int(offset));
    qint64 n = 0, g = 0;
    if (!r.number(&n) || n != ref.number || !r.number(&g) || !r.keyword("obj"))
        return false;
    return r.value(out) && out->kind == PdfValue::Kind::Dictionary;
}

/// The pages in order under the page tree node ref.
bool collectPages(const QByteArray &pdf, const XrefTable &xref, const PdfValue &ref, QSet<int> *seen,
                  std::vector<PdfValue> *pages, int depth = 0)
{
    if (depth > 32 || ref.kind != PdfValue::Kind::Reference || seen->contains(ref.number))
        return false;
    seen->insert(ref.number);
    PdfValue node;
    if (!readObject(pdf, xref, ref, &node))
        return false;
    const PdfValue *type = node.value("Type");
    if (type && type->kind == PdfValue::Kind::Name && type->name == "Page") {
        pages->push_back(ref);
        return true;
    }
    const PdfValue *kids = node.value("Kids");
    if (!kids || kids->kind != PdfValue::Kind::Array)
        return false;
    for (const PdfValue &kid : kids->items)
        if (!collectPages(pdf, xref, kid, seen, pages, depth + 1))
            return false;
    return true;
}

QByteArray real(double v)
{
    char buf[40];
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
    int n = 0;
    for (const PdfOutlineItem &child : item.children)
        n += 1 + (child.open ? shownBelow(child) : 0);
    return n;
}

} // namespace

QByteArray pdfTextString(const QString &text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", unsigned(c.unicode()));
        out += buf;
    }
    out += '>';
    return out;
}

bool addPdfInfoAndOutline(QByteArray *pdf, const PdfDocumentInfo &info, const QVector<PdfOutlineItem> &outline,
                          QString *error)
{
    const QByteArray &d = *pdf;
    // The trailer Qt writes last: "startxref", the table's offset, "%%EOF".
    const int startxref = d.lastIndexOf("startxref");
    if (startxref < 0)
        return fail(error, QStringLiteral("it has no cross-reference offset"));
    PdfReader r(d);
    r.seek(startxref + 9);
    qint64 xrefOffset = 0;
    if (!r.number(&xrefOffset) || xrefOffset <= 0 || xrefOffset >= startxref)
        return fail(error, QStringLiteral("its cross-reference offset is not in the file"));
    r.seek(int(xrefOffset));
    if (!r.keyword("xref"))
        return fail(error, QStringLiteral("it has no cross-reference table"));

    XrefTable xref;
    for (;;) {
        r.skipSpace();
        const int at = r.pos();
        const QByteArray w = r.word();
        if (w == "trailer")
            break;
        r.seek(at);
        qint64 first = 0, count = 0;
        if (!r.number(&first) || !r.number(&count) || first < 0 || count < 0 || count > d.size() / 18)
            return fail(error, QStringLiteral("its cross-reference table cannot be read"));
        for (qint64 k = 0; k < count; ++k) {
            qint64 offset = 0, generation = 0;
            if (!r.number(&offset) || !r.number(&generation))
                return fail(error, QStringLiteral("its cross-reference table cannot be read"));
            const QByteArray type = r.word();
            if (type == "n")
                xref.offsets.insert(int(first + k), offset);
            else if (type != "f")
                return fail(error, QStringLiteral("its cross-reference table cannot be read"));
        }
    }
    PdfValue trailer;
    if (!r.value(&trailer) || trailer.kind != PdfValue::Kind::Dictionary)
        return fail(error, QStringLiteral("its trailer cannot be read"));
    const PdfValue *size = trailer.value("Size");
    const PdfValue *root = trailer.value("Root");
    if (!size || !root || root->kind != PdfValue::Kind::Reference || trailer.value("Prev")
        || trailer.value("Encrypt"))
        return fail(error, QStringLiteral("its trailer is not of one plain file"));
    bool sizeOk = false;
    const int objects = d.mid(size->begin, size->end - size->begin).trimmed().toInt(&sizeOk);
    if (!sizeOk || objects <= 0)
        return fail(error, QStringLiteral("its trailer gives no size"));

    PdfValue catalog;
    if (!readObject(d, xref, *root, &catalog))
        return fail(error, QStringLiteral("its catalog cannot be read"));
    const PdfValue *pagesRoot = catalog.value("Pages");
    std::vector<PdfValue> pages;
    QSet<int> seen;
    if (!pagesRoot || !collectPages(d, xref, *pagesRoot, &seen, &pages) || pages.empty())
        return fail(error, QStringLiteral("its pages cannot be read"));

    // What the old information dictionary gives that is kept: its dates and
    // its producer.
    QMap<QByteArray, QByteArray> kept;
    if (const PdfValue *oldInfo = trailer.value("Info")) {
        PdfValue old;
        if (readObject(d, xref, *oldInfo, &old))
            for (const char *key : {"CreationDate", "ModDate", "Producer"})
                if (const PdfValue *v = old.value(key))
                    kept.insert(key, d.mid(v->begin, v->end - v->begin));
    }

    // Object numbers of the update: the information, the outline's root and
    // its entries in the order they are listed, depth first.
    int next = objects;
    const int infoNumber = next++;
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
    std::vector<Entry> entries;
    const int outlineNumber = outline.isEmpty() ? 0 : next++;
    // Numbers in depth-first order, each entry linked to its neighbours.
    std::function<bool(const QVector<PdfOutlineItem> &, int, int)> number = [&](const QVector<PdfOutlineItem> &items,
                                                                                 int parent, int depth) {
        if (depth > 16)
            return false;
        int previous = -1;
        for (const PdfOutlineItem &item : items) {
            if (item.page < 0 || item.page >= int(pages.size()))
                return false;
            const size_t at = entries.size();
            entries.push_back({&item, next++, parent});
            if (previous >= 0) {
                entries[at].prev = entries[size_t(previous)].number;
                entries[size_t(previous)].next = entries[at].number;
            }
            previous = int(at);
            if (!item.children.isEmpty()) {
                const size_t firstChild = entries.size();
                if (!number(item.children, entries[at].number, depth + 1))
                    return false;
                entries[at].first = entries[firstChild].number;
                // The last child is the last entry whose parent is this one.
                for (size_t k = entries.size(); k-- > firstChild;)
                    if (entries[k].parent == entries[at].number) {
                        entries[at].last = entries[k].number;
                        break;
                    }
            }
        }
        return true;
    };
    if (!number(outline, outlineNumber, 0))
        return fail(error, QStringLiteral("a bookmark names a page it does not have"));

    QByteArray update;
    if (!d.endsWith('\n'))
        update += '\n';
    std::vector<std::pair<int, qint64>> written; // object number, offset
    auto object = [&](int n, int generation, const QByteArray &body) {
        written.emplace_back(n, qint64(d.size()) + update.size());
        update += QByteArray::number(n) + ' ' + QByteArray::number(generation) + " obj\n" + body + "\nendobj\n";
    };

    QByteArray infoBody("<<\n");
    auto text = [&infoBody](const char *key, const QString &value) {
        if (!value.isEmpty())
            infoBody += '/' + QByteArray(key) + ' ' + pdfTextString(value) + '\n';
    };
    text("Title", info.title);
    text("Author", info.author);
    text("Subject", info.subject);
    text("Creator", info.creator);
    if (!info.producer.isEmpty())
        text("Producer", info.producer);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        if (it.key() != "Producer" || info.producer.isEmpty())
            infoBody += '/' + it.key() + ' ' + it.value() + '\n';
    infoBody += ">>";

    // The catalog as it was, naming the outline and opening it.
    QByteArray catalogBody("<<\n");
    for (const auto &[key, value] : catalog.entries)
        if (!(outlineNumber && (key == "Outlines" || key == "PageMode")))
            catalogBody += '/' + key + ' ' + d.mid(value.begin, value.end - value.begin) + '\n';
    if (outlineNumber)
        catalogBody += "/Outlines " + ref(outlineNumber) + "\n/PageMode /UseOutlines\n";
    catalogBody += ">>";
    object(root->number, root->generation, catalogBody);
    object(infoNumber, 0, infoBody);

    if (outlineNumber) {
        int shown = 0;
        int firstTop = 0, lastTop = 0;
        for (const Entry &e : entries)
            if (e.parent == outlineNumber) {
                shown += 1 + (e.item->open ? shownBelow(*e.item) : 0);
                if (!firstTop)
                    firstTop = e.number;
                lastTop = e.number;
            }
        object(outlineNumber, 0,
               "<<\n/Type /Outlines\n/First " + ref(firstTop) + "\n/Last " + ref(lastTop) + "\n/Count "
                   + QByteArray::number(shown) + "\n>>");
        for (const Entry &e : entries) {
            const PdfOutlineItem &item = *e.item;
            const PdfValue &page = pages[size_t(item.page)];
            QByteArray body("<<\n/Title " + pdfTextString(item.title) + "\n/Parent " + ref(e.parent) + '\n');
            if (e.prev)
                body += "/Prev " + ref(e.prev) + '\n';
            if (e.next)
                body += "/Next " + ref(e.next) + '\n';
            if (e.first) {
                const int below = shownBelow(item);
                body += "/First " + ref(e.first) + "\n/Last " + ref(e.last) + "\n/Count "
                        + QByteArray::number(item.open ? below : -below) + '\n';
            }
            body += "/Dest [" + ref(page.number, page.generation);
            if (item.view && item.view->isValid())
                body += " /FitR " + real(item.view->left()) + ' ' + real(item.view->top()) + ' '
                        + real(item.view->right()) + ' ' + real(item.view->bottom());
            else
                body += " /Fit";
            body += "]\n>>";
            object(e.number, 0, body);
        }
    }

    // The cross-reference section of the update, in runs of consecutive
    // numbers; each entry 20 bytes.
    std::sort(written.begin(), written.end());
    const qint64 xrefAt = qint64(d.size()) + update.size();
    update += "xref\n";
    for (size_t k = 0; k < written.size();) {
        size_t end = k + 1;
        while (end < written.size() && written[end].first == written[end - 1].first + 1)
            ++end;
        update += QByteArray::number(written[k].first) + ' ' + QByteArray::number(qint64(end - k)) + '\n';
        for (size_t j = k; j < end; ++j) {
            char line[24];
            const int generation = written[j].first == root->number ? root->generation : 0;
            std::snprintf(line, sizeof line, "%010lld %05d n \n", static_cast<long long>(written[j].second),
                          generation);
            update += line;
        }
        k = end;
    }
    update += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + ref(root->number, root->generation)
              + "\n/Info " + ref(infoNumber) + "\n/Prev " + QByteArray::number(xrefOffset) + '\n';
    if (const PdfValue *id = trailer.value("ID"))
        update += "/ID " + d.mid(id->begin, id->end - id->begin) + '\n';
    update += ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    pdf->append(update);
    return true;
}

} // namespace vg
