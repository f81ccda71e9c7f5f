// SPDX-License-Identifier: GPL-3.0-or-later
// The section file reader against the streaming-reader one it replaced: over
// the example project, documents of every kind of text, large files, files of
// more than 65535 lines and many broken copies of them, both give the same
// records and the same message (with its line) for every file.
#include "common/testutil.h"
#include "files/filereadwritexml.h"
#include "files/xmlsectionreader.h"
#include "model/numberformat.h"
#include "model/records.h"
#include "fixtures.h"
#include "xmlreferencereader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace vg;

namespace {

WriteAppHeaderRec header(int type)
{
    WriteAppHeaderRec h = defaultWriteAppHeader();
    h.SectionType = type;
    return h;
}

// A ground file has section type 1 and fills every part that toXml takes, so all the record
// readers have something to read.
QByteArray sampleGround(const SectionList &sections)
{
    PaperSizeRec paper;
    paper.Size = 5;
    paper.Width = 841.0;
    paper.Height = 594.5;
    return readWriteXMLFile::toXml(header(1), vgtest::sampleMapTexts(), vgtest::sampleInfo(), paper,
                                   vgtest::sampleOptions(), sections);
}

// A typical file has section type 0 and default records for all but the sections, which also
// exercises sparse input.
QByteArray sampleTypical(const SectionList &sections)
{
    return readWriteXMLFile::toXml(header(0), {}, {}, {}, {}, sections);
}

// The records the reads start from: a value in every field, so that one
// reader keeping what the other replaces shows.
VantrelographInformationRec startInfo()
{
    VantrelographInformationRec i = vgtest::sampleInfo();
    i.LocaleLang = 5;
    return i;
}

VantrelographSectionOptionsRec startOptions()
{
    VantrelographSectionOptionsRec o = vgtest::sampleOptions();
    o.NumSection = 77;
    o.PaperWidth = 123.5;
    o.AutocadFontFile = QStringLiteral("kept.shx");
    return o;
}

// Tries each type the value can hold and falls back to "none". Strings are quoted, so an empty
// string shows as "" and cannot be taken for a missing value, nor the text 5 for the number 5.
QString valueText(const FieldValue &v)
{
    if (const int *i = std::get_if<int>(&v))
        return QString::number(*i);
    if (const double *d = std::get_if<double>(&v))
        return shortestReal(*d);
    if (const QString *s = std::get_if<QString>(&v))
        return QLatin1Char('"') + *s + QLatin1Char('"');
    return QStringLiteral("none");
}

// Adds one line per field, named by record and field, so that a difference between two readers
// points at the field that caused it.
template <class Rec>
void describeRecord(QStringList &out, const char *what, const Rec &rec)
{
    forEachField(rec, [&](int, const FieldDef<Rec> &def, const FieldValue &v) {
        // The three texts go in with one call of arg, so a percent sign and digit inside a value
        // are kept as they are and not taken for a place to fill.
        out << QStringLiteral("%1.%2 = %3").arg(QLatin1String(what), QLatin1String(def.name), valueText(v));
    });
}

/// Replaces the first occurrence of from by to, failing loudly when absent.
QByteArray edited(const QByteArray &xml, const QByteArray &from, const QByteArray &to)
{
    const int at = xml.indexOf(from);
    // Without this stop a changed fixture would leave the text unedited, and the row would pass
    // while testing nothing new.
    if (at < 0)
        qFatal("fixture text not found: %s", from.constData());
    // The edit is made on a copy, so one base document can serve many rows.
    return QByteArray(xml).replace(at, from.size(), to);
}

/// Everything a load gives, a line each.
QStringList describe(const XmlLoadResult &r)
{
    QStringList out;
    out << QStringLiteral("success %1, cannot open %2, out of memory %3")
               .arg(r.success)
               .arg(r.cannotOpen)
               .arg(r.outOfMemory);
    // The message has to stay the second line: firstDifference makes its exception for index 1 and
    // for no other.
    out << QStringLiteral("error: ") + r.error;
    const XmlSectionDocument &d = r.document;
    describeRecord(out, "header", d.header);
    describeRecord(out, "info", d.projinfo);
    describeRecord(out, "paper", d.papersize);
    describeRecord(out, "options", d.sectopts);
    for (const MapTextPair &p : d.maptexts)
        out << QStringLiteral("map text \"%1\" \"%2\"").arg(p.english, p.locale);
    out << QStringLiteral("NumSection %1, %2 sections").arg(d.NumSection).arg(d.sections.size());
    for (const CrossSection &s : d.sections) {
        const PaperPos &pos = s.paperPos();
        out << QStringLiteral("section %1 \"%2\" at %3 %4 %5, %6 points")
                   .arg(s.key())
                   .arg(s.sectionName(), shortestReal(pos.x), shortestReal(pos.y), shortestReal(pos.top))
                   .arg(s.sectionPoints().size());
        // All points of a section share one line, each as offset/elevation/third, so a lost, extra
        // or reordered point makes that line differ.
        QString points;
        for (const SectionPoint &p : s.sectionPoints())
            points += shortestReal(p.offset) + QLatin1Char('/') + shortestReal(p.elevation) + QLatin1Char('/')
                      + shortestReal(p.third) + QLatin1Char(' ');
        out << points;
    }
    return out;
}

/// The reference read of bytes, as readWriteXMLFile::loadBytes reads them.
XmlLoadResult referenceLoadBytes(const QByteArray &bytes)
{
    // The input holds only the address of bytes, which therefore has to outlive the read.
    XmlInput input;
    input.bytes = &bytes;
    return vgtest::referenceReadSectionXml(&input, startInfo(), startOptions());
}

/// The reference read of a file, as readWriteXMLFile::loadFile reads it.
XmlLoadResult referenceLoadFile(const QString &path)
{
    QFile file(path);
    // One result serves both kinds of failure, a file that does not open and one that fails while
    // being read. It carries no document, only cannotOpen and the device's message.
    XmlLoadResult unreadable;
    unreadable.cannotOpen = true;
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable.error = file.errorString();
        return unreadable;
    }
    XmlInput input;
    input.device = &file;
    input.fileName = path;
    XmlLoadResult result = vgtest::referenceReadSectionXml(&input, startInfo(), startOptions());
    char rest[16384];
    // The parser may stop early at an error, so the rest of the file is read and thrown away here.
    // A read failure beyond the parser's stop is then still found. The loop is skipped when the
    // parser's own reads have already failed.
    while (!input.failed) {
        const qint64 n = file.read(rest, sizeof rest);
        if (n < 0)
            input.failed = true;
        // Zero is the end of the file and a negative count is a failure, noted just above; both
        // end the loop.
        if (n <= 0)
            break;
    }
    // A failed read outranks whatever the parser made of the part it got: its records and message
    // are dropped for the device's error.
    if (input.failed || file.error() != QFileDevice::NoError) {
        unreadable.error = file.errorString();
        return unreadable;
    }
    return result;
}

/// The kind of libxml2's messages whose text or line depends on how the
/// input was cut into pieces for the parser, or nothing for any other:
/// bytes that do not convert from the encoding a file declares (libxml2
/// says "encoder error" or names the bytes, and an XML error shortly before
/// them may come first), and more than 10 MB of input held at once (a CDATA
/// section that long, told where the parser stands when it counts).
QString cutDependent(const QString &error)
{
    // Only messages with the XML error prefix count, so a file's own text or another kind of error
    // is not excused. The two kinds have different names because firstDifference lets a pair pass
    // only when both messages are of the same kind.
    if (error.contains(QLatin1String("not well-formed XML: encoder error"))
        || error.contains(QLatin1String("not well-formed XML: input conversion failed")))
        return QStringLiteral("conversion");
    if (error.contains(QLatin1String("not well-formed XML: internal error: Huge input lookup")))
        return QStringLiteral("lookup");
    return QString();
}

/// The first line where two descriptions part, with both lines; empty when
/// they agree.
QString firstDifference(const QStringList &reader, const QStringList &reference)
{
    // Runs to the end of the longer list. A line that only one side has is compared with
    // "(nothing)" and so reported, not overlooked.
    for (int i = 0; i < std::max(reader.size(), reference.size()); ++i) {
        const QString a = reader.value(i, QStringLiteral("(nothing)"));
        const QString b = reference.value(i, QStringLiteral("(nothing)"));
        // Index 1 is the error message. Two cut-dependent messages of one kind count as equal
        // whatever their wording or line number; the success flags and records on the other lines
        // must still agree.
        if (i == 1 && !cutDependent(a).isEmpty() && cutDependent(a) == cutDependent(b))
            continue;
        if (a != b)
            return QStringLiteral("line %1 of the descriptions:\n  reader:    %2\n  reference: %3")
                .arg(i + 1)
                .arg(a.left(300), b.left(300));
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Broken copies of a file

/// An element of a file: where its start tag begins and ends, where the
/// element ends and its name.
struct Element
{
    // Offsets are bytes from the start of the file, and both ends lie one past the last byte. For
    // <a>7</a> alone, start is 0, tagEnd is 3 and end is 8.
    int start = 0;
    int tagEnd = 0; // after the start tag's '>'
    int end = 0;    // after the end tag (or the empty tag)
    QByteArray name;
    // True for a tag closed in itself, such as <b/>, where tagEnd and end are the same.
    bool empty = false;
};

/// The elements of a well-formed file as the writer lays it out.
std::vector<Element> elementsOf(const QByteArray &xml)
{
    std::vector<Element> all;
    // Holds the elements still waiting for their end tag, innermost last. They are kept as
    // indexes, since growing the vector may move its elements and would leave pointers dangling.
    std::vector<size_t> open;
    for (int i = 0; i < xml.size(); ++i) {
        if (xml[i] != '<')
            continue;
        const char next = i + 1 < xml.size() ? xml[i + 1] : '\0';
        if (next == '!' || next == '?') {
            i = xml.indexOf('>', i);
            continue;
        }
        // Holds the quote character that opened the current attribute value, or 0 outside one. A
        // '>' inside quotes does not end the tag, and the other kind of quote is plain text there:
        // in <a b="x>y"> the scan stops at the last '>'.
        char quote = 0;
        int j = i + 1;
        for (; j < xml.size(); ++j) {
            if (quote)
                quote = xml[j] == quote ? 0 : quote;
            else if (xml[j] == '"' || xml[j] == '\'')
                quote = xml[j];
            else if (xml[j] == '>')
                break;
        }
        if (next == '/') {
            // An end tag closes the innermost open element without comparing names, which is
            // enough for well-formed text. A stray end tag with nothing open is passed over.
            if (!open.empty()) {
                all[open.back()].end = j + 1;
                open.pop_back();
            }
        } else {
            Element e;
            e.start = i;
            e.tagEnd = j + 1;
            int n = i + 1;
            // The name ends at a blank, a slash or the '>'. A zero byte ends it as well, because
            // strchr also finds the terminator of its list.
            while (n < j && !strchr(" \t\r\n/>", xml[n]))
                ++n;
            e.name = xml.mid(i + 1, n - i - 1);
            // In <b/> the '>' is at index 3 and the slash at index 2, so the byte before the '>'
            // tells an empty tag.
            e.empty = xml[j - 1] == '/';
            if (e.empty)
                e.end = j + 1;
            all.push_back(e);
            if (!e.empty)
                open.push_back(all.size() - 1);
        }
        // Goes on after this tag, so quoted text within it is not searched for further tags.
        i = j;
    }
    return all;
}

// Replacement texts for element content and attribute values: numbers at and past the limits of
// int and double, odd signs and exponents, references, markup and broken bytes. Where a hex escape
// is followed by a digit the literal is split, as the escape would otherwise take the digit in.
// Entries are drawn by index from fixed seeds, so adding or removing one changes which copies
// later runs test.
const char *const JunkValues[] = {
    "", " ", "x", "1e308", "-1e308", "1e7", "-10000000", "10000000.0001", "-0", "0.000", "nan", "inf", "-inf",
    "1e999", "1e-400", "0x1p3", " 12 ", "\t5\n", "1,5", "+5", "++5", "-+5", ".5", "5.", "1e", "1e+2", "-2.5E-1",
    "&#49;&#50;", "&#x35;", "&amp;", "1&amp;5", "&lt;", "&#160;7", "\xc2\xa0" "7", "7\xc2\xa0", "\xe0\xb9\x91",
    "True", "False", "true", "3", "-3", "2147483647", "2147483648", "-2147483649", "99999999999", "4.1", "4.1.512",
    "a.b.c", "4.1.512.1", " 4.1.512", "Ground", "Typical", "ground", "A1", "A4", "Custom", "", "0", "1", "2",
    "<![CDATA[7]]>", "7<!--c-->8", "<x/>", "<x>1</x>", "7<?pi?>", "\xff", "&undefined;", "12345678901234567890",
    "-48.98989898989899", "100.00000000000000000000001", "0.1e1", "1_000", "\"", "'", "<", "&", "]]>",
    "\xe0\xb8\x96\xe0\xb8\x99\xe0\xb8\x99", "&#0;", "&#xD800;", "&#65535;", "a\rb", "a\r\nb",
};

// Pieces put in beside a tag. Some keep the file well-formed, such as a comment, an unknown
// element or a second Points; others break it, such as a lone <X>, an undeclared prefix or the
// same attribute twice.
const char *const Insertions[] = {
    "<!--c-->", "<?pi data?>", "<![CDATA[x]]>", "text", "&#65;", "&amp;", "<Other/>", "<Other>1</Other>",
    "<Point Offset=\"1\" Elevation=\"2\"/>", "<p:Point xmlns:p=\"urn:x\" Offset=\"5\" Elevation=\"6\"/>",
    "<q:Point Offset=\"5\" Elevation=\"6\"/>", "<Section Name=\"extra\"/>", "<Points/>", "<NumSections>2</NumSections>",
    "<MapText Label=\"a\" Locale=\"b\"/>", "<Header/>", "<Sections/>", "<X>", "</X>", "<", ">", "&", "&undefined;",
    "<!DOCTYPE root>", "<?xml version=\"1.0\"?>", "\xff\xfe", "]]>", "<a b='1' b='2'/>", "<a xmlns:p=''/>",
    "<Point Offset=\"1\" Offset=\"2\" Elevation=\"3\"/>", "\n\n\n", "\r", "<Section Name=\"s\"><Points/></Section>",
};

// Put in front of the whole file. Among them are an external identifier, an entity made of ten
// others of ten letters (100 in all), a default Offset for points that have none, and a subset
// that is never closed.
const char *const DocumentTypes[] = {
    "<!DOCTYPE root>\n",
    "<!DOCTYPE root [<!ENTITY big \"Vantrelograph\">]>\n",
    "<!DOCTYPE root [<!ELEMENT root ANY>]>\n",
    "<!DOCTYPE root SYSTEM \"file:///etc/passwd\">\n",
    "<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n",
    "<!DOCTYPE root [<!ATTLIST Point Offset CDATA \"7\">]>\n",
    "<!DOCTYPE root [",
};

// Also put in front of the whole file. XML allows a declaration only at the very start, so the one
// after a blank is an error, as is the one without a version.
const char *const Declarations[] = {
    "<?xml version=\"1.0\"?>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n",
    "<?xml version=\"1.0\" encoding=\"TIS-620\"?>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n",
    "<?xml version=\"1.1\"?>\n",
    "<?xml version=\"2.0\"?>\n",
    "<?xml version=\"1.0\" standalone=\"yes\"?>\n",
    "\xef\xbb\xbf",
    " <?xml version=\"1.0\"?>\n",
    "<?xml encoding=\"UTF-8\"?>\n",
};

// Three kinds of entry are special in the rename step. A name ending in a colon becomes a prefix
// to the element's own name, "-" stands for that name in lower case, and the empty one leaves a
// tag without a name.
const char *const NewNames[] = {"x", "Point", "Points", "Section", "Sections", "Header", "Value", "MapTexts",
                                "NumPoints", "p:", "q:", "", "-"};

// Makes one broken copy of a file for a seed and a kind of damage. Every choice draws from the
// same random stream, so adding, removing or reordering a draw changes all the choices after it.
class Mutator
{
public:
    explicit Mutator(quint32 seed) : m_random(seed) {}

    // Gives 0 to n - 1, and 0 without drawing when n is not positive. Used as a condition, pick(2)
    // is an even chance and pick(3) is true two times in three.
    int pick(int n) { return n > 0 ? int(m_random.bounded(n)) : 0; }
    // Needs at least one element in m_elements; mutate returns before drawing when there are none.
    const Element &element() { return m_elements[size_t(pick(int(m_elements.size())))]; }
    template <size_t N>
    QByteArray from(const char *const (&list)[N])
    {
        // Built from a C string, so a table entry cannot carry a zero byte.
        return QByteArray(list[pick(int(N))]);
    }

    /// Where markup may go: just after a tag.
    int boundary()
    {
        const Element &e = element();
        // Just after a start tag is inside the element, and just after its end is beside it. Both
        // are offsets into the text last scanned, so the text must not change before they are
        // used.
        return pick(2) ? e.tagEnd : e.end;
    }

    QByteArray mutate(const QByteArray &kind, QByteArray xml)
    {
        // Scans afresh on every call, including the nested ones, because any edit shifts the
        // offsets found before.
        m_elements = elementsOf(xml);
        if (m_elements.empty())
            return xml;
        if (kind == "delete") {
            const Element e = element();
            return xml.remove(e.start, e.end - e.start);
        }
        if (kind == "rename") {
            const Element e = element();
            QByteArray name = from(NewNames);
            if (name.endsWith(':'))
                name += e.name;
            else if (name == "-")
                name = e.name.toLower();
            // The end tag is renamed first: it lies further on, so the start tag's offset still
            // holds afterwards. In <a>7</a> the end is 8 and the name has 1 byte, which puts the
            // name in the end tag at 8 - 1 - 1 = 6.
            if (!e.empty)
                xml.replace(e.end - 1 - e.name.size(), e.name.size(), name);
            return xml.replace(e.start + 1, e.name.size(), name);
        }
        if (kind == "duplicate") {
            const Element e = element();
            // The copy goes straight after the original. For the root element that makes a second
            // root, which is not well-formed.
            return xml.insert(e.end, xml.mid(e.start, e.end - e.start));
        }
        if (kind == "move") {
            const Element e = element();
            const QByteArray piece = xml.mid(e.start, e.end - e.start);
            xml.remove(e.start, e.end - e.start);
            // Taking the piece out shifted the offsets, so the target is chosen from a new scan.
            // Nothing is left when the piece was the root, and then the piece alone is the result.
            const std::vector<Element> rest = elementsOf(xml);
            if (rest.empty())
                return piece;
            const Element &to = rest[size_t(pick(int(rest.size())))];
            return xml.insert(pick(2) ? to.start : to.end, piece);
        }
        if (kind == "text") {
            // An element holding text, or none.
            std::vector<Element> leaves;
            // An element counts as a leaf when the first '<' after its start tag opens its own end
            // tag. In <a>7</a> that is index 8 - 3 - 1 = 4, the 3 being the bytes of "</" and ">".
            // A child, comment or CDATA section puts a '<' earlier and rules the element out.
            for (const Element &e : m_elements)
                if (e.empty || xml.indexOf('<', e.tagEnd) == e.end - 3 - e.name.size())
                    leaves.push_back(e);
            if (leaves.empty())
                return xml;
            const Element e = leaves[size_t(pick(int(leaves.size())))];
            const QByteArray junk = from(JunkValues);
            // An empty tag has no room for text, so it is written out as a start and an end tag
            // with the junk between them.
            if (e.empty)
                return xml.replace(e.start, e.end - e.start, "<" + e.name + ">" + junk + "</" + e.name + ">");
            const int textEnd = e.end - 3 - e.name.size();
            // Two times in three the junk replaces the old text; otherwise it follows it, so that
            // a good value gets a bad tail.
            return xml.replace(e.tagEnd, textEnd - e.tagEnd, pick(3) ? junk : xml.mid(e.tagEnd, textEnd - e.tagEnd) + junk);
        }
        if (kind == "attribute") {
            std::vector<Element> withAttributes;
            for (const Element &e : m_elements)
                if (xml.mid(e.start, e.tagEnd - e.start).contains('='))
                    withAttributes.push_back(e);
            if (withAttributes.empty())
                return xml;
            const Element e = withAttributes[size_t(pick(int(withAttributes.size())))];
            QByteArray tag = xml.mid(e.start, e.tagEnd - e.start);
            // Starting the search at a random place varies which attribute is hit. When no '='
            // follows that place, the first one in the tag is taken.
            const int eq = tag.indexOf('=', pick(tag.size()));
            const int at = eq < 0 ? tag.indexOf('=') : eq;
            int nameStart = at;
            while (nameStart > 0 && tag[nameStart - 1] != ' ')
                --nameStart;
            // In <Point Offset="5"/> the name starts at 7, '=' is at 13, the value at 15 and the
            // closing quote at 16. The search starts at at + 2 to step over the opening quote. A
            // tag that does not fit this form is left as it was.
            const int valueEnd = tag.indexOf('"', at + 2);
            if (at < 0 || valueEnd < 0 || nameStart < 1)
                return xml;
            switch (pick(6)) {
            case 0: // removed
                // Takes the blank before the name along: in the example 11 bytes go, from 6 to 16,
                // and <Point/> remains.
                tag.remove(nameStart - 1, valueEnd + 1 - (nameStart - 1));
                break;
            case 1: // a prefix
                tag.insert(nameStart, pick(2) ? "p:" : "xml:");
                // The prefix p needs a declaration to be well-formed. It is put in right after the
                // element's name and last, because it shifts everything behind it, nameStart
                // included.
                if (!tag.contains("xmlns:p"))
                    tag.insert(e.name.size() + 1, " xmlns:p=\"urn:p\"");
                break;
            case 2: // another attribute as well
                // On a tag that already has an Offset, the second one breaks the rule that an
                // attribute may appear only once.
                tag.insert(e.name.size() + 1, pick(2) ? " Note=\"x\"" : " Offset=\"9\"");
                break;
            case 3: // in single quotes
                tag[at + 1] = '\'';
                tag[valueEnd] = '\'';
                break;
            // Takes both 4 and 5, so junk values come up twice as often as each of the other
            // changes.
            default: // junk
                tag.replace(at + 2, valueEnd - at - 2, from(JunkValues));
                break;
            }
            return xml.replace(e.start, e.tagEnd - e.start, tag);
        }
        if (kind == "insert")
            return xml.insert(boundary(), from(Insertions));
        // The length kept is 0 to size - 1, so at least one byte is always lost and the result may
        // be empty.
        if (kind == "truncate")
            return xml.left(pick(xml.size()));
        if (kind == "byte") {
            static const char bytes[] = {'<', '>', '&', '"', '\'', '/', '=', ' ', '\n', '\0', '\x01', '\x7f', 'x'};
            // Three times in four the byte comes from the list, which can break markup or is not
            // allowed in XML; otherwise it is one from 0x80 to 0xff, which usually spoils the
            // UTF-8.
            const char b = pick(4) ? bytes[pick(int(sizeof bytes))] : char(0x80 + pick(0x80));
            xml[pick(xml.size())] = b;
            return xml;
        }
        if (kind == "doctype")
            return from(DocumentTypes) + xml;
        if (kind == "declaration")
            return from(Declarations) + xml;
        // XML reads both CR LF and a lone CR as one line feed, so values and the line numbers in
        // messages are put to the test here.
        if (kind == "line ends") {
            if (pick(2))
                return xml.replace("\n", "\r\n");
            return xml.replace("\n", "\r");
        }
        if (kind == "far down") {
            // More than 65535 lines before a broken value or a broken tag.
            xml.insert(boundary(), QByteArray(70000 + pick(20000), '\n'));
            // The nested call scans the lengthened text again, so its offsets take in the 70,000
            // to 89,999 line feeds just added.
            return mutate(pick(2) ? "text" : "attribute", xml);
        }
        if (kind == "two") {
            // The number given to pick below has to match the length of this list. The second
            // change works on the result of the first, which may already be malformed.
            static const char *const kinds[] = {"delete", "rename", "duplicate", "move", "text", "attribute", "insert"};
            xml = mutate(kinds[pick(7)], xml);
            return mutate(kinds[pick(7)], xml);
        }
        // A misspelled kind in the test's list stops the run instead of adding unchanged copies.
        qFatal("unknown mutation %s", kind.constData());
        return xml;
    }

private:
    QRandomGenerator m_random;
    // The elements of the text mutate scanned last; the offsets are stale as soon as that text is
    // edited.
    std::vector<Element> m_elements;
};

} // namespace

// Runs the section reader and the reference reader on the same input with the same starting
// records and compares their descriptions line by line. The data function builds whole documents,
// edited ones and seeded broken copies; the test then reads each row twice, from memory and from a
// file.
class TestXmlReaderCompare : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameAsTheStreamingReader_data()
    {
        QTest::addColumn<QByteArray>("xml");

        // Each base is tested as it is and is also the source of the broken copies made at the
        // end.
        const QList<QPair<QString, QByteArray>> bases = {
            {QStringLiteral("road-sections.gxml"), vgtest::readFile(vgtest::exampleFile("gxml"))},
            {QStringLiteral("road-sections.txml"), vgtest::readFile(vgtest::exampleFile("txml"))},
            {QStringLiteral("sample ground"), sampleGround(vgtest::sampleSections(3, 4))},
            {QStringLiteral("sample typical"), sampleTypical(vgtest::sampleSections(2, 3))},
        };
        for (const auto &base : bases) {
            // An empty base would give rows on which both readers agree without reading anything.
            QVERIFY(!base.second.isEmpty());
            QTest::newRow(qPrintable(base.first)) << base.second;
        }
        QTest::newRow("empty ground") << sampleGround({});
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks") << QByteArray(" \n\t");

        // Large files, and one whose points go on past line 65535 to a broken one.
        const QByteArray large = sampleGround(vgtest::sampleSections(60, 1000));
        QTest::newRow("60 x 1,000") << large;
        QTest::newRow("60 x 1,000 typical") << sampleTypical(vgtest::sampleSections(60, 1000));
        // The 11 is the length of Elevation=" and leads to the first byte of the value; lastEnd is
        // the quote that closes it.
        const int last = large.lastIndexOf("Elevation=\"") + 11;
        const int lastEnd = large.indexOf('"', last);
        QTest::newRow("60 x 1,000, the last elevation broken") << QByteArray(large).replace(last, lastEnd - last, "x");
        QTest::newRow("60 x 1,000, the last point beyond any survey")
            << QByteArray(large).replace(last, lastEnd - last, "1e9");
        QByteArray spread = large;
        spread.replace("/>\n", "/>\n\n");
        QTest::newRow("60 x 1,000 over 120,000 lines") << spread;
        QTest::newRow("60 x 1,000 over 120,000 lines, a point broken far down")
            << QByteArray(spread).insert(spread.lastIndexOf("Offset=\"") + 8, "+-");
        QTest::newRow("60 x 1,000 over 120,000 lines, cut short") << spread.left(spread.size() - 5000);

        // Values of every length the writer writes, up to the seventeen
        // digits of the shortest text of any double, and as other programs
        // write them (fixed decimals, trailing zeros, signs, exponents).
        {
            QRandomGenerator random(2025);
            SectionPoints points;
            QByteArray texts;
            for (int i = 0; i < 4000; ++i) {
                // The upper bound is exclusive, so the exponents run from -6 to 7 and the offsets
                // stay within ten million either way. The elevation below is a fraction halved up
                // to 39 times, which gives long and very small numbers.
                const double magnitude = std::pow(10.0, random.bounded(-6, 8));
                const double v = (random.generateDouble() * 2 - 1) * magnitude;
                points.append({v, std::ldexp(random.generateDouble(), -random.bounded(40)), 0.0});
                const int decimals = random.bounded(16);
                // The offset gets 0 to 15 fixed decimals. The elevation attribute repeats the same
                // number with 1 to 17 digits, in exponent form for every third point.
                texts += "<Point Offset=\"" + QByteArray::number(v, 'f', decimals) + "\" Elevation=\""
                         + QByteArray::number(v, i % 3 ? 'g' : 'e', 1 + random.bounded(17)) + "\"/>\n";
            }
            const QByteArray written = sampleGround({CrossSection(0, QStringLiteral("values"), {1, 2, 3}, points)});
            QTest::newRow("values of every length") << written;
            // The 8 is the length of <Points>. Everything up to </Points> is exchanged, so the two
            // rows differ only in how their points are written.
            const int from = written.indexOf("<Points>") + 8;
            QTest::newRow("values as other programs write them")
                << QByteArray(written).replace(from, written.indexOf("</Points>") - from, texts);
        }

        // Text as long as libxml2 holds in one text node of a tree, and one
        // byte more: in a value, between points, in an element not read; a
        // comment or a processing instruction ends a run, and text and CDATA
        // sections make nodes of their own (CDATA after CDATA makes one).
        {
            const QByteArray base = sampleGround(vgtest::sampleSections(2, 3));
            const QByteArray limit(10000000, 'x');
            const QByteArray blanks(10000001, ' ');
            QTest::newRow("a value of 10,000,000 bytes") << edited(base, "<DrawingNo>", "<DrawingNo>" + limit);
            QTest::newRow("a value of 10,000,001 bytes") << edited(base, "<DrawingNo>", "<DrawingNo>x" + limit);
            QTest::newRow("a value of 10,000,001 bytes with a reference")
                << edited(base, "<DrawingNo>", "<DrawingNo>&amp;" + limit);
            QTest::newRow("10,000,001 blanks between points") << edited(base, "<Point ", blanks + "<Point ");
            QTest::newRow("10,000,001 bytes in an element not read")
                << edited(base, "<Points>", "<Note>x" + limit + "</Note><Points>");
            QTest::newRow("10,000,001 bytes broken by a comment")
                << edited(base, "<DrawingNo>", "<DrawingNo>x<!---->" + limit);
            QTest::newRow("10,000,001 bytes broken by a processing instruction")
                << edited(base, "<DrawingNo>", "<DrawingNo>x<?pi?>" + limit);
            QTest::newRow("10,000,001 bytes in CDATA sections")
                << edited(base, "<DrawingNo>", "<DrawingNo><![CDATA[x]]><![CDATA[" + limit + "]]>");
            QTest::newRow("10,000,001 bytes in a CDATA section")
                << edited(base, "<DrawingNo>", "<DrawingNo><![CDATA[x" + limit + "]]>");
            QTest::newRow("10,000,001 bytes in CDATA sections broken by text")
                << edited(base, "<DrawingNo>", "<DrawingNo><![CDATA[x]]>y<![CDATA[" + limit + "]]>");
            QTest::newRow("9,999,999 blanks between points") << edited(base, "<Point ", blanks.left(9999999) + "<Point ");
            QTest::newRow("a CDATA section of 9,999,999 bytes")
                << edited(base, "<DrawingNo>", "<DrawingNo><![CDATA[" + limit.left(9999999) + "]]>");
            // Comments and attribute values are not text nodes, so these two rows try the same
            // length outside the text rule.
            QTest::newRow("a comment of 10,000,001 bytes") << edited(base, "<Points>", "<!--x" + limit + "--><Points>");
            QTest::newRow("an attribute of 10,000,001 bytes")
                << edited(base, "<Points>", "<Note a=\"x" + limit + "\"/><Points>");
            QTest::newRow("10,000,001 bytes after a CDATA section")
                << edited(base, "<DrawingNo>", "<DrawingNo><![CDATA[x]]>x" + limit);
        }

        // Encodings other than UTF-8: declared and right, and declared for
        // bytes that are not of that encoding (early, and far into a file
        // read in many pieces).
        const QByteArray latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                 + sampleTypical(vgtest::sampleSections(2, 3)).replace("0+000", "0+000 \xe9\xe8");
        // The bytes put in at 0+000 are not valid UTF-8, so they can be read only through the
        // declared encoding.
        QTest::newRow("ISO-8859-1") << latin;
        QTest::newRow("TIS-620") << "<?xml version=\"1.0\" encoding=\"TIS-620\"?>\n"
                                        + sampleTypical(vgtest::sampleSections(2, 3)).replace("0+000", "\xb6\xb9\xb9");
        QTest::newRow("TIS-620 declared for UTF-8 text")
            << "<?xml version=\"1.0\" encoding=\"TIS-620\"?>\n" + sampleGround(vgtest::sampleSections(2, 3));
        // Three sections of 1,000 points: more than one piece of the input.
        QByteArray farBytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              + sampleGround(vgtest::sampleSections(3, 1000));
        QTest::newRow("ISO-8859-1, 3 x 1,000") << farBytes;
        // The row above keeps its own copy, so farBytes can be changed here for the next one.
        farBytes.replace("ISO-8859-1", "US-ASCII");
        QTest::newRow("US-ASCII, 3 x 1,000, a byte beyond it far down")
            << farBytes.insert(farBytes.lastIndexOf("Offset=\"") + 8, "\xe9");
        QTest::newRow("UTF-16 declared, UTF-8 given") << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + large;
        {
            const QString text = QString::fromUtf8(sampleTypical(vgtest::sampleSections(2, 3)));
            QByteArray utf16("\xff\xfe");
            // Appends the text's 16-bit units in the machine's own byte order, two bytes each. The
            // mark in front says little-endian, so the two agree on little-endian machines.
            utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            QTest::newRow("UTF-16 with a byte order mark") << utf16;
            // The whole has an even number of bytes, so taking 7 off also ends the file in the
            // middle of a 16-bit unit.
            QTest::newRow("UTF-16 cut short") << utf16.left(utf16.size() - 7);
        }

        // Broken copies, the same ones every run.
        const char *const kinds[] = {"delete", "rename",   "duplicate", "move",        "text",
                                     "attribute", "insert", "truncate", "byte",        "doctype",
                                     "declaration", "line ends", "far down", "two"};
        // Goes up by one for each copy across all bases and kinds, so the first copy has seed 26.
        // A new kind or base put in before others gives those others new seeds and so new copies.
        quint32 seed = 25;
        for (const auto &base : bases) {
            for (const char *kind : kinds) {
                // Changing the line ends has only two outcomes, so two copies are made. With 4 for
                // far down and 12 for each of the other twelve kinds, a base gives 150 copies.
                const int copies = QByteArray(kind) == "far down" ? 4 : QByteArray(kind) == "line ends" ? 2 : 12;
                for (int i = 0; i < copies; ++i) {
                    Mutator m(++seed);
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3").arg(base.first, QLatin1String(kind)).arg(i)))
                        << m.mutate(kind, base.second);
                }
            }
        }
    }

    void sameAsTheStreamingReader()
    {
        QFETCH(QByteArray, xml);
        // Both sides start from the same filled records, so a field that only one reader resets
        // shows up as a difference.
        const QStringList reference = describe(referenceLoadBytes(xml));
        const QString bytes = firstDifference(
            describe(readWriteXMLFile().loadBytes(xml, startInfo(), startOptions())), reference);
        QVERIFY2(bytes.isEmpty(), qPrintable(QStringLiteral("from bytes, ") + bytes));

        // Read from a file, a piece at a time, the same again.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("copy.gxml"));
        QVERIFY(vgtest::writeFile(path, xml));
        // The file read is compared with a reference read of the same file, not with the result
        // from bytes, because the input reaches the parser in other pieces and some messages
        // depend on that.
        const QString file = firstDifference(describe(readWriteXMLFile().loadFile(path, startInfo(), startOptions())),
                                             describe(referenceLoadFile(path)));
        QVERIFY2(file.isEmpty(), qPrintable(QStringLiteral("from a file, ") + file));
    }
};

QTEST_GUILESS_MAIN(TestXmlReaderCompare)
#include "tst_xmlreadercompare.moc"
