// SPDX-License-Identifier: GPL-3.0-or-later
// The section file as the program wrote it before its writer was streamed:
// a libxml2 tree built whole and saved formatted. The streamed writer must
// give the same bytes.
#include "xmlreferencewriter.h"

#include "geometry/papersizes.h"
#include "model/numberformat.h"

#include <QDateTime>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <memory>

namespace vgtest {

using namespace vg;

namespace {

// Decides which alternative of a FieldValue writeOptions reads and how it turns into text: Real
// takes the double, Text the QString, and Integer, Flag and Choice the int. A kind that does not
// match the type of the field makes std::get throw.
enum class XmlKind { Real, Integer, Flag, Choice, Text };

struct OptionElement
{
    // The element name written to the file and the field name looked up in the options record are
    // kept apart because some differ: VerticalScale is read from VertScale, CalcIntersection from
    // CalcInt.
    const char *element;
    const char *field;
    XmlKind kind;
};

// The order of the rows is the order of the children of SectionOptions. The output is compared
// byte for byte, so moving a row changes the result as much as renaming one.
const OptionElement kOptionElements[] = {
    {"VerticalScale", "VertScale", XmlKind::Real},
    {"HorizontalScale", "HozScale", XmlKind::Real},
    {"HozGridSpace", "HozGridSpace", XmlKind::Real},
    {"VertGridSpace", "VertGridSpace", XmlKind::Real},
    {"GridLineType", "GridLineType", XmlKind::Integer},
    {"CalcIntersection", "CalcInt", XmlKind::Flag},
    {"CalcArea", "CalcArea", XmlKind::Flag},
    {"TrimTypical", "TrimTypical", XmlKind::Flag},
    {"NumDecimalElev", "NumDecimalElev", XmlKind::Integer},
    {"NumDecimalDist", "NumDecimalDist", XmlKind::Integer},
    {"UseIntervalText", "UseIntervalText", XmlKind::Flag},
    {"IntervalDist", "IntervalDist", XmlKind::Real},
    {"PrefixText", "PrefixText", XmlKind::Text},
    {"PostfixText", "PostfixText", XmlKind::Text},
    {"UsePostPrefix", "UsePostPrefix", XmlKind::Choice},
    {"UseOffsetElevFormat", "UseOffsetElevFormat", XmlKind::Choice},
    {"CalcPlotAreaCut", "CalcPlotAreaCut", XmlKind::Flag},
    {"CalcPlotAreaFill", "CalcPlotAreaFill", XmlKind::Flag},
    {"NumVertCLLeft", "NumVertCLLeft", XmlKind::Integer},
    {"NumVertCLRight", "NumVertCLRight", XmlKind::Integer},
    {"NumHozTopBottom", "NumHozTopBottom", XmlKind::Integer},
    {"LeftSideText", "LeftSideText", XmlKind::Text},
    {"RightSideText", "RightSideText", XmlKind::Text},
    {"StationText", "StationText", XmlKind::Text},
    {"SelectedTBlock", "SelectedTBlock", XmlKind::Integer},
    {"NumSectionRows", "NumSectionRows", XmlKind::Integer},
    {"NumSectionColumns", "NumSectionColumns", XmlKind::Integer},
    {"SurveyType", "SurveyType", XmlKind::Integer},
    {"PlotTBlock", "PlotTBlock", XmlKind::Flag},
    {"SwapLeftAndRight", "SwapLeftAndRight", XmlKind::Flag},
    {"CloseOpenEnds", "CloseOpenEnds", XmlKind::Flag},
    {"SingleCutFillHatch", "SingleCutFillHatch", XmlKind::Flag},
};

// The text children of ProjectInfo, element and field share the name.
const char *const kInfoTextElements[] = {
    "ProjectName", "ClientName",   "ContractorName", "DrawingTitle", "DrawnName",
    "ApprovedName", "ClientApprovedName", "CheckedName", "SurveyorName", "SurveyedDate",
    "DrawingNo",   "SheetNo",      "DrawingDate",    "Revision",
};

// Changes only the pointer type, since libxml2 takes unsigned characters. The bytes must already
// be UTF-8 and end with a zero.
const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

/// UTF-8 of a text without the characters XML 1.0 cannot carry (control
/// characters other than tab and line breaks, unpaired surrogates, U+FFFE and
/// U+FFFF): written as they are, they would make the file unreadable.
QByteArray utf8(const QString &s)
{
    // A first pass looks for anything that might have to go, so that ordinary text is converted
    // without building a second string.
    bool clean = true;
    for (QChar c : s) {
        const ushort u = c.unicode();
        // From 0xD800 up the test is deliberately coarse: it also stops at characters that are
        // allowed, such as a full-width letter at U+FF21 or a proper surrogate pair. That costs
        // only the slower pass below, which decides exactly and keeps them.
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u >= 0xD800) {
            clean = false;
            break;
        }
    }
    if (clean)
        return s.toUtf8();
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const ushort u = c.unicode();
        // A high surrogate followed by a low one is a single character beyond U+FFFF. Both halves
        // are copied and the index moves past the second, which would otherwise be judged alone
        // and dropped.
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
            continue;
        }
        // Below 0x20 only tab, line feed and carriage return stay; above it, lone surrogates and
        // the two noncharacters go. "A", U+0001, "B" thus comes out as "AB".
        if (u < 0x20 ? (u == 0x9 || u == 0xA || u == 0xD) : !(c.isSurrogate() || u == 0xFFFE || u == 0xFFFF))
            out += c;
    }
    return out.toUtf8();
}

// xmlFreeDoc releases the document with every node linked into it, so the raw node pointers used
// below own nothing and must not outlive the DocPtr.
struct DocDeleter
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

/// Adds <name>text</name>; an empty text gives an element with no content.
xmlNodePtr addText(xmlNodePtr parent, const char *name, const QString &text)
{
    if (text.isEmpty())
        return xmlNewChild(parent, nullptr, X(name), nullptr);
    // The byte array needs a name of its own: the pointer handed to libxml2 is valid only while it
    // lives.
    const QByteArray bytes = utf8(text);
    // xmlNewTextChild takes the content as plain text and has & and < escaped on output.
    // xmlNewChild would read an & in a project name as the start of an entity reference.
    return xmlNewTextChild(parent, nullptr, X(name), X(bytes.constData()));
}

// xmlNewProp appends without looking for an attribute of the same name, so call this once for each
// name on a node. The order of the calls is the order in the file.
void setAttr(xmlNodePtr node, const char *name, const QString &value)
{
    const QByteArray bytes = utf8(value);
    xmlNewProp(node, X(name), X(bytes.constData()));
}

// Any value but 0 counts as set, so 1 and -1 both give "True".
QString flagText(int value)
{
    return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateCreatedText()
{
    // The clock is read once, so that the seconds and the fraction below belong to the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    QString text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Milliseconds are written as six digits of microseconds: 7 ms becomes 7000 and then
    // ".007000". On a whole second the fraction is left out altogether.
    const int micro = now.time().msec() * 1000;
    if (micro != 0)
        text += QStringLiteral(".%1").arg(micro, 6, 10, QLatin1Char('0'));
    return text;
}

void writeOptions(xmlNodePtr parent, const VantrelographSectionOptionsRec &opts)
{
    using R = VantrelographSectionOptionsRec;
    for (const OptionElement &e : kOptionElements) {
        // The field is found by its name at run time, so a name in the table that the record does
        // not have is not caught by the compiler.
        const FieldValue v = fieldValue(opts, fieldIndex<R>(QLatin1String(e.field)));
        QString text;
        switch (e.kind) {
        case XmlKind::Real:
            text = shortestReal(std::get<double>(v));
            break;
        // A choice is written as its bare number, just like an integer.
        case XmlKind::Integer:
        case XmlKind::Choice:
            text = QString::number(std::get<int>(v));
            break;
        case XmlKind::Flag:
            text = flagText(std::get<int>(v));
            break;
        case XmlKind::Text:
            text = std::get<QString>(v);
            break;
        }
        addText(parent, e.element, text);
    }
}

} // namespace

// Builds the whole tree in file order and then saves it to memory. DateCreated comes from the
// clock, so two calls with the same arguments can differ in that element.
QByteArray referenceSectionXml(const WriteAppHeaderRec &header, const MapTexts &maptexts,
                                   const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                                   const VantrelographSectionOptionsRec &sectops, const SectionList &sections)
{
    // Only 1 means ground; every other value is written as a typical section file.
    const bool ground = header.SectionType == 1;
    DocPtr doc(xmlNewDoc(X("1.0")));
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, X("root"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNewProp(root, X("version"), X("1.0"));
    xmlAddChild(root, xmlNewDocComment(doc.get(), X("Generated by Vantrelograph")));
    xmlAddChild(root, xmlNewDocComment(doc.get(), ground ? X("This data file is Existing ground section")
                                                         : X("This data file is Typical section")));

    xmlNodePtr h = xmlNewChild(root, nullptr, X("Header"), nullptr);
    addText(h, "AppName", header.FullAppName);
    addText(h, "Developer", header.Developer);
    addText(h, "Version", header.MajorVersion + QLatin1Char('.') + header.MinorVersion + QLatin1Char('.') +
                              header.Revision);
    addText(h, "SectionType", ground ? QStringLiteral("Ground") : QStringLiteral("Typical"));
    addText(h, "DateCreated", dateCreatedText());

    // A typical file goes straight from Header to Sections; project data, options and page setup
    // are written for ground files alone.
    if (ground) {
        using I = VantrelographInformationRec;
        xmlNodePtr p = xmlNewChild(root, nullptr, X("ProjectInfo"), nullptr);
        for (const char *name : kInfoTextElements)
            addText(p, name, std::get<QString>(fieldValue(projinfo, fieldIndex<I>(QLatin1String(name)))));
        // Unlike flagText, only 0 and -1 have a text here. Any other value, 1 included, leaves the
        // string empty and gives an element without content.
        QString locale;
        if (projinfo.LocaleLang == 0)
            locale = QStringLiteral("False");
        else if (projinfo.LocaleLang == -1)
            locale = QStringLiteral("True");
        addText(p, "UseLocaleLanguage", locale);
        // Created before the loop, so the element is there even when there are no pairs.
        xmlNodePtr texts = xmlNewChild(p, nullptr, X("MapTexts"), nullptr);
        for (const MapTextPair &pair : maptexts) {
            xmlNodePtr t = xmlNewChild(texts, nullptr, X("MapText"), nullptr);
            setAttr(t, "Label", pair.english);
            setAttr(t, "Locale", pair.locale);
        }

        writeOptions(xmlNewChild(root, nullptr, X("SectionOptions"), nullptr), sectops);

        xmlNodePtr page = xmlNewChild(root, nullptr, X("PageSetup"), nullptr);
        // A size index without a name gives an empty Size element; Width and Height are written
        // regardless.
        addText(page, "Size", mapPaperSizeIndexToName(papersize.Size).value_or(QString()));
        addText(page, "Width", shortestReal(papersize.Width));
        addText(page, "Height", shortestReal(papersize.Height));
    }

    xmlNodePtr secs = xmlNewChild(root, nullptr, X("Sections"), nullptr);
    addText(secs, "NumSections", QString::number(sections.size()));
    for (const CrossSection &cs : sections) {
        xmlNodePtr s = xmlNewChild(secs, nullptr, X("Section"), nullptr);
        setAttr(s, "Name", cs.sectionName());
        addText(s, "XPositionOnPaper", shortestReal(cs.paperPos().x));
        addText(s, "YPositionOnPaper", shortestReal(cs.paperPos().y));
        addText(s, "TopGridElev", shortestReal(cs.paperPos().top));
        addText(s, "NumPoints", QString::number(cs.sectionPoints().size()));
        xmlNodePtr pts = xmlNewChild(s, nullptr, X("Points"), nullptr);
        for (const SectionPoint &pt : cs.sectionPoints()) {
            xmlNodePtr p = xmlNewChild(pts, nullptr, X("Point"), nullptr);
            // The temporary byte array lasts until the end of the statement, and xmlNewProp makes
            // its own copy of the value.
            xmlNewProp(p, X("Offset"), X(shortestReal(pt.offset).toLatin1().constData()));
            xmlNewProp(p, X("Elevation"), X(shortestReal(pt.elevation).toLatin1().constData()));
        }
    }

    xmlBufferPtr buf = xmlBufferCreate();
    // Indentation is on and the XML declaration is off, so the output begins with the root
    // element.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_FORMAT | XML_SAVE_NO_DECL);
    xmlSaveDoc(save, doc.get());
    // Closing flushes what the save context still holds; the buffer is complete only after this.
    xmlSaveClose(save);
    // The bytes are copied out with their length before the buffer that owns them is freed.
    QByteArray out(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return out;
}

} // namespace vgtest
