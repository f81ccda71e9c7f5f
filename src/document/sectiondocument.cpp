// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/sectiondocument.h"

#include "files/atomicwrite.h"
#include "files/contentdigest.h"
#include "files/filereadbin.h"
#include "files/filereadwritexml.h"
#include "geometry/papersizes.h"
#include "import/hecrasgeometry.h"
#include "import/importsections.h"
#include "import/knownformats.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vg {

namespace {

// Opens section files into documents, saves documents as XML and tells whether a file has changed
// in between. openSectionFile picks a format from the caller's choice, the extension or the first
// bytes, and one of three readers returns either a filled document or a failure status. A
// successful open leaves a FileStamp of size, time and content hash in the document;
// saveSectionDocument can hand back a new one, and fileChangedSince compares a stamp with the file
// on disk. Saving knows only the XML format, so documents read from the other two formats start
// out as changed. The helpers at the end supply the extensions, dialog filters and save names that
// fit a document's kind.
const QString AllFilesFilter = QStringLiteral("All fils [*.*] (*.*)");
const QString HecRasGeometryFilter =
    QStringLiteral("HEC-RAS geometry file, opened as existing ground [*.g01 - *.g99] (*.g[0-9][0-9] *.G[0-9][0-9])");

OpenedSectionFile openXml(const QString &path, const SectionDocument *base)
{
    OpenedSectionFile opened;
    opened.format = SectionFileFormat::Xml;
    const SectionDocument defaults = SectionDocument::makeNew(DocumentKind::Ground);
    // The reader is given the project data and options of base, or those of a new ground document
    // when there is none. This is a reference, so defaults has to live until the load is done.
    const SectionDocument &start = base ? *base : defaults;
    readWriteXMLFile reader;
    const XmlLoadResult r = reader.loadFile(path, start.projinfo, start.sectopts);
    if (!r.success) {
        // Lack of memory is tested first and shares its code with unreadable files; the separate
        // flag keeps the two apart for the caller.
        if (r.outOfMemory) {
            opened.status = DocumentStatus::failure(DocumentStatus::CannotRead, r.error);
            opened.status.outOfMemory = true;
        } else if (r.cannotOpen)
            opened.status = DocumentStatus::failure(DocumentStatus::CannotRead, r.error);
        else if (r.error.isEmpty())
            opened.status = DocumentStatus::failure(
                DocumentStatus::WrongFormat,
                QStringLiteral("not a Vantrelograph section file (the header names another application or developer)"));
        else
            opened.status = DocumentStatus::failure(DocumentStatus::InvalidContent, r.error);
        return opened;
    }
    const XmlSectionDocument &d = r.document;
    SectionDocument &doc = opened.document;
    // The kind comes from the content, not from the name: a .gxml file that holds typical sections
    // opens as a typical document.
    doc.kind = d.isGround() ? DocumentKind::Ground : DocumentKind::Typical;
    doc.fileName = path;
    doc.fileFormat = SectionFileFormat::Xml;
    doc.dirty = false;
    doc.sections = d.sections;
    // This is the count the file states, which may differ from the sections actually read;
    // sectionCount() reconciles the two.
    doc.numSection = d.NumSection;
    // A typical document keeps the default project data, options, paper size and map texts.
    if (doc.isGround()) {
        doc.projinfo = d.projinfo;
        doc.sectopts = d.sectopts;
        doc.papersize = d.papersize;
        doc.maptexts = d.maptexts;
        // The file stores the sheet once, in its page setup.
        matchOptionsToPaperSize(&doc.sectopts, doc.papersize);
    }
    opened.header = d.header;
    return opened;
}

OpenedSectionFile openLegacy(const QString &path)
{
    OpenedSectionFile opened;
    opened.format = SectionFileFormat::Legacy;
    // The file is opened here and not by the reader, so that its error state can still be asked
    // after a failed load.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.status = DocumentStatus::failure(DocumentStatus::CannotRead, file.errorString());
        return opened;
    }
    OpenXSFile reader(path);
    LegacyLoadResult r;
    // The reader reports a foreign format by throwing; the exception is turned into a status here,
    // so that it does not reach the callers of openSectionFile.
    try {
        r = reader.loadFrom(file);
    } catch (const WrongFormatXSError &e) {
        opened.status = DocumentStatus::failure(DocumentStatus::WrongFormat, e.message());
        return opened;
    }
    if (!r.success) {
        if (r.outOfMemory) {
            opened.status = DocumentStatus::failure(DocumentStatus::CannotRead, r.error);
            // A device error goes before the reader's own message, since data cut short by a
            // failed read may also look like bad content.
            opened.status.outOfMemory = true;
        } else if (file.error() != QFileDevice::NoError)
            opened.status = DocumentStatus::failure(DocumentStatus::CannotRead, file.errorString());
        else
            opened.status = DocumentStatus::failure(DocumentStatus::InvalidContent, r.error);
        return opened;
    }
    SectionDocument &doc = opened.document;
    doc.kind = r.isGround() ? DocumentKind::Ground : DocumentKind::Typical;
    doc.fileName = path;
    doc.fileFormat = SectionFileFormat::Legacy;
    // A legacy file is read only: the document must be saved under a new
    // name in the XML format before its edits are safe.
    doc.dirty = true;
    doc.sections = r.sections;
    doc.numSection = r.NumSection;
    if (doc.isGround()) {
        doc.projinfo = r.projinfo;
        doc.sectopts = r.sectopts;
        // The paper size is derived from the options, the reverse of openXml, where the options
        // follow the page setup.
        doc.papersize = paperSizeFromLegacyOptions(r.sectopts);
        doc.maptexts = r.maptexts;
    }
    opened.header = numericHeader(r.header);
    return opened;
}

OpenedSectionFile openHecRasGeometry(const QString &path, const SectionDocument *base)
{
    OpenedSectionFile opened;
    opened.format = SectionFileFormat::HecRasGeometry;
    // Taken before the import reads the file, and set here because openSectionFile returns this
    // result without stamping it.
    const FileStamp stamp = FileStamp::of(path);
    const SectionImportResult r = importSectionLines(path, HecRasFormatIndex);
    using Status = SectionImportResult::Status;
    switch (r.status) {
    case Status::Sections:
        break;
    case Status::ReadFailed:
    case Status::UnknownFormat:
        opened.status = DocumentStatus::failure(DocumentStatus::CannotRead, r.message);
        return opened;
    case Status::WrongFormat:
        opened.status = DocumentStatus::failure(DocumentStatus::WrongFormat, r.message);
        return opened;
    case Status::ParseFailed:
    case Status::NoSections:
        // The detail, where there is one, follows the message in parentheses.
        opened.status = DocumentStatus::failure(DocumentStatus::InvalidContent,
                                                r.detail.isEmpty() ? r.message
                                                                   : r.message + QStringLiteral(" (") + r.detail
                                                        + QLatin1Char(')'));
        return opened;
    }
    SectionDocument &doc = opened.document;
    // A ground base is copied whole, so the imported sections take over its project data, options,
    // paper and map texts; what belongs to the file itself is overwritten below. A typical base is
    // ignored.
    if (base && base->isGround()) {
        doc = *base;
    } else {
        doc = SectionDocument::makeNew(DocumentKind::Ground);
        doc.maptexts = defaultMapTexts();
    }
    doc.kind = DocumentKind::Ground;
    doc.fileName = path;
    doc.fileFormat = SectionFileFormat::HecRasGeometry;
    doc.stamp = stamp;
    // Never written over: the document must be saved under a new name first.
    doc.dirty = true;
    doc.sections = crossSectionsFromSectionLines(r.sectionLines, false);
    doc.numSection = doc.sections.size();
    // The options carry a section count of their own, which after the copy would still be that of
    // the base.
    doc.sectopts.NumSection = doc.numSection;
    // This header is made from defaults and the ground kind; nothing in it is read from the file.
    WriteAppHeaderRec header = defaultWriteAppHeader();
    header.SectionType = int(DocumentKind::Ground);
    opened.header = numericHeader(header);
    opened.notes = r.notes;
    return opened;
}

} // namespace

QString DocumentStatus::lineFor(const QString &path) const
{
    return path + QStringLiteral(": ") + message;
}

// A carriage return and a line feed each become one blank, so a Windows line end leaves two. The
// outOfMemory flag is not set here; callers add it afterwards.
DocumentStatus DocumentStatus::failure(Code code, const QString &message, bool permission)
{
    DocumentStatus s;
    s.code = code;
    // Messages stay on one line, whatever the file said.
    s.message = QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.permission = permission;
    return s;
}

int SectionDocument::sectionCount() const
{
    // A stated count of 5 with 3 sections in the list gives 5, and a count of 0 with 3 sections
    // gives 3.
    return std::max(numSection, int(sections.size()));
}

SectionDocument SectionDocument::makeNew(DocumentKind kind)
{
    SectionDocument doc;
    doc.kind = kind;
    return doc;
}

// Takes the suffix without its dot and in any letter case. An unknown suffix gives nothing, which
// leaves the fallback to the caller.
std::optional<SectionFileFormat> formatForExtension(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("gxml") || s == QLatin1String("txml"))
        return SectionFileFormat::Xml;
    if (s == QLatin1String("xsg") || s == QLatin1String("xst"))
        return SectionFileFormat::Legacy;
    return std::nullopt;
}

/// What the first bytes of a file say it is: XML when its first character,
/// past a byte order mark and blanks, opens a tag; legacy otherwise (also
/// when it cannot be read, so the reader reports why).
static SectionFileFormat formatByContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SectionFileFormat::Legacy;
    // Only this much is looked at, so a file that starts with 512 or more blanks counts as legacy.
    QByteArray head = file.read(512);
    // The mark has to go first: its bytes are neither blanks nor a tag, so the loop would take the
    // file for legacy.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    for (const char c : head) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // The first byte that is no blank decides, and the loop ends there.
        return c == '<' ? SectionFileFormat::Xml : SectionFileFormat::Legacy;
    }
    return SectionFileFormat::Legacy;
}

OpenedSectionFile openSectionFile(const QString &path, ReaderChoice choice, const SectionDocument *base)
{
    // HEC-RAS geometry files go by their extension, or by their first line
    // where the name has none of the four.
    const std::optional<SectionFileFormat> named = formatForExtension(QFileInfo(path).suffix());
    // An explicit choice of reader and the four known extensions both rule this out before the
    // file is looked at, so a .xsg file does not end up as HEC-RAS geometry whatever its first
    // line says.
    if (choice != ReaderChoice::Xml && choice != ReaderChoice::Legacy && !named && isHecRasGeometryFile(path))
        return openHecRasGeometry(path, base);
    std::optional<SectionFileFormat> format;
    switch (choice) {
    case ReaderChoice::ByContent:
        format = formatByContent(path);
        break;
    case ReaderChoice::Xml:
        format = SectionFileFormat::Xml;
        break;
    case ReaderChoice::Legacy:
        format = SectionFileFormat::Legacy;
        break;
    case ReaderChoice::ByExtension:
        // This is the one choice that can leave the format empty, which the check after the switch
        // turns into a failure.
        format = formatForExtension(QFileInfo(path).suffix());
        break;
    case ReaderChoice::ByExtensionElseLegacy:
        // The fallback matters for unknown suffixes only: "survey.dat" goes to the legacy reader
        // here and to the XML reader in the next case, while "survey.gxml" is read as XML in both.
        format = formatForExtension(QFileInfo(path).suffix()).value_or(SectionFileFormat::Legacy);
        break;
    case ReaderChoice::ByExtensionElseXml:
        format = formatForExtension(QFileInfo(path).suffix()).value_or(SectionFileFormat::Xml);
        break;
    }
    if (!format) {
        OpenedSectionFile opened;
        opened.status = DocumentStatus::failure(
            DocumentStatus::WrongFormat,
            QStringLiteral("unknown kind of file (expected .gxml, .txml, .xsg, .xst or a HEC-RAS geometry file .g01 "
                           "to .g99)"));
        return opened;
    }
    // The stamp is taken before reading: a change made while the file is
    // read shows as a change at the next save.
    const FileStamp stamp = FileStamp::of(path);
    // Only the XML reader takes base; a legacy ground file brings its own project data and
    // options.
    OpenedSectionFile opened = *format == SectionFileFormat::Xml ? openXml(path, base) : openLegacy(path);
    if (opened.ok())
        opened.document.stamp = stamp;
    return opened;
}

DocumentStatus saveSectionDocument(const QString &path, const SectionDocument &document, FileStamp *written)
{
    WriteAppHeaderRec header = defaultWriteAppHeader();
    header.SectionType = int(document.kind);
    WriteFailure failure;
    // The file is streamed as it is written: its stamp is taken from the
    // bytes on their way.
    ContentDigest digest;
    // A null pointer here means that no digest is wanted, as no stamp was asked for.
    ContentDigest *hash = written ? &digest : nullptr;
    bool saved = false;
    if (document.isGround()) {
        // The document is const, so a copy of the options is corrected: its count and paper fields
        // must agree with the sections and the page setup written beside them.
        VantrelographSectionOptionsRec sectopts = document.sectopts;
        sectopts.NumSection = document.sections.size();
        matchOptionsToPaperSize(&sectopts, document.papersize);
        saved = readWriteXMLFile::writeFile(path, header, document.maptexts, document.projinfo, document.papersize,
                                            sectopts, document.sections, &failure, hash);
    } else {
        // A typical file has only its header and sections to store; the ground settings are passed
        // empty.
        saved = readWriteXMLFile::writeFile(path, header, {}, {}, {}, {}, document.sections, &failure, hash);
    }
    if (!saved) {
        // A failed write also goes out under this code; the permission and memory flags give the
        // closer cause.
        DocumentStatus status = DocumentStatus::failure(DocumentStatus::CannotRead, failure.reason, failure.permission);
        status.outOfMemory = failure.outOfMemory;
        return status;
    }
    // The caller's stamp is replaced only after a successful save, so a failed one leaves the old
    // stamp to compare with.
    if (written) {
        const QFileInfo info(path);
        FileStamp stamp;
        // Size and time are asked of the finished file, while the hash comes from the bytes that
        // were streamed.
        stamp.size = info.size();
        stamp.modified = info.lastModified();
        stamp.hash = digest.result();
        stamp.valid = true;
        *written = stamp;
    }
    return {};
}

namespace {

QByteArray contentHash(QIODevice *device)
{
    return sha256Of(device);
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    // A pipe has no content to compare with later, and reading it here would
    // leave nothing for the reader.
    const QFileInfo info(path);
    if (!info.isFile())
        return stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    stamp.hash = contentHash(&file);
    // A read that breaks off gives the hash of only part of the file, which would later look like
    // a change, so a device error makes the stamp invalid.
    stamp.valid = !stamp.hash.isEmpty() && file.error() == QFileDevice::NoError;
    return stamp;
}

// For a caller that still holds the bytes it wrote: size and hash come from memory without reading
// the file again. The time is asked of the path, so this has to be called after the write.
FileStamp FileStamp::ofWritten(const QString &path, const QByteArray &bytes)
{
    FileStamp stamp;
    const QFileInfo info(path);
    stamp.size = bytes.size();
    stamp.modified = info.lastModified();
    stamp.hash = sha256Of(bytes);
    stamp.valid = true;
    return stamp;
}

bool fileChangedSince(const QString &path, const FileStamp &stamp)
{
    // Without a valid stamp there is nothing to compare with, and the file counts as unchanged.
    if (!stamp.valid)
        return false;
    // Gone, or no file any more: there is no other program's work to keep,
    // and a write that cannot take place says so itself.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    // Another size proves a change without the cost of hashing the file.
    if (info.size() != stamp.size)
        return true;
    // The same size: only the content tells, whatever the time says.
    const FileStamp now = FileStamp::of(path);
    // A file that was only touched, with the same bytes and a newer time, is unchanged. So is one
    // that cannot be read at this moment, because its new stamp is not valid.
    return now.valid && now.hash != stamp.hash;
}

void matchOptionsToPaperSize(VantrelographSectionOptionsRec *sectopts, const PaperSizeRec &papersize)
{
    // A paper index without a name leaves the options as they were.
    const std::optional<QString> name = mapPaperSizeIndexToName(papersize.Size);
    if (!name)
        return;
    sectopts->PaperSizeName = *name;
    sectopts->PaperSize = papersize.Size;
    // Only a custom size has its measures copied, as a tenth of the page setup's: a width of 2975
    // is stored as 297.5. For other sizes the user measures keep their old values.
    if (*name == QLatin1String("Custom")) {
        sectopts->UserPaperWidth = papersize.Width / 10.0;
        sectopts->UserPaperHeight = papersize.Height / 10.0;
    }
}

QString xmlExtension(DocumentKind kind)
{
    return kind == DocumentKind::Ground ? QStringLiteral("gxml") : QStringLiteral("txml");
}

QString legacyExtension(DocumentKind kind)
{
    return kind == DocumentKind::Ground ? QStringLiteral("xsg") : QStringLiteral("xst");
}

// The order is relied on elsewhere: openXmlFilter and readerForOpenFilter both take the entry at
// index 1 as the XML filter, so a new entry must not move it.
QStringList openFileFilters(DocumentKind kind)
{
    if (kind == DocumentKind::Typical)
        return {QStringLiteral("Vantrelograph - version < 3.25 : Typical section file [*.xst] (*.XST)"),
                QStringLiteral("Vantrelograph - version > 4.10 : Typical section file [*.txml] (*.txml)"),
                AllFilesFilter, HecRasGeometryFilter};
    return {QStringLiteral("Vantrelograph - version < 3.25 : Existing ground section file [*.xsg] (*.XSG)"),
            QStringLiteral("Vantrelograph - version > 4.10 : Existing ground section file [*.gxml] (*.gxml)"),
            AllFilesFilter, HecRasGeometryFilter};
}

QString openXmlFilter(DocumentKind kind)
{
    return openFileFilters(kind).at(1);
}

// For a ground document "canal.GXML" stays as typed, "canal.xst" becomes "canal.gxml", "canal.v2"
// becomes "canal.v2.gxml" and "canal." becomes "canal.gxml".
SaveName saveNameFor(DocumentKind kind, const QString &given)
{
    SaveName name;
    name.path = given;
    const QFileInfo info(given);
    const QString suffix = info.suffix();
    name.givenExtension = suffix;
    const QString own = xmlExtension(kind);
    const QString lower = suffix.toLower();
    if (lower == own)
        return name;
    const DocumentKind other = kind == DocumentKind::Ground ? DocumentKind::Typical : DocumentKind::Ground;
    // The kind's own legacy extension is treated like those of the other kind, flag included,
    // because saving writes XML only.
    if (lower == xmlExtension(other) || lower == legacyExtension(other) || lower == legacyExtension(kind)) {
        name.otherKind = true;
        // Only the suffix is cut off, so the dot before it stays and serves the new extension.
        name.path = given.left(given.size() - suffix.size()) + own;
        return name;
    }
    // No extension, or one no section file has (a date, a version): the
    // kind's is added, so that the file opens and pairs as what it is.
    name.path = (given.endsWith(QLatin1Char('.')) ? given : given + QLatin1Char('.')) + own;
    return name;
}

// The wording differs from the XML entry of openFileFilters, so readerForOpenFilter would not
// recognise this text as the XML filter.
QString saveFileFilter(DocumentKind kind)
{
    if (kind == DocumentKind::Typical)
        return QStringLiteral("Vantrelograph - version >= 4.10 : Typical section file [*.txml] (*.txml)");
    return QStringLiteral("Vantrelograph - version >= 4.10 : Existing ground section file [*.gxml] (*.gxml)");
}

// The filter, compared by its exact text, settles only what happens to names without a known
// extension; a .xsg file picked under the XML filter still goes to the legacy reader.
ReaderChoice readerForOpenFilter(DocumentKind tab, const QString &filter)
{
    const QStringList filters = openFileFilters(tab);
    if (filter == filters.at(1))
        return ReaderChoice::ByExtensionElseXml;
    return ReaderChoice::ByExtensionElseLegacy;
}

} // namespace vg
