// SPDX-License-Identifier: GPL-3.0-or-later
// The two documents of a project and their files: the existing-ground
// document (sections with every drawing setting) and the typical document
// (sections only); opening either kind of file in either format, and saving.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vg {

/// Which document a file or a command belongs to; the values are the
/// header's section type.
enum class DocumentKind { Typical = 0, Ground = 1 };

/// The outcome of opening or saving a document file.
struct DocumentStatus
{
    enum Code {
        Ok,
        /// The file is recognisably not a section file of this application
        /// (another application's header, a legacy header naming another program).
        WrongFormat,
        /// The file cannot be opened, read or written (missing, no permission,
        /// disk full, a read error).
        CannotRead,
        /// The file is of the right kind but its content cannot be used (a
        /// missing element, a number that does not parse, a truncated block).
        InvalidContent,
    };
    Code code = Ok;
    /// One line, without the path: why the file could not be used.
    QString message;
    /// For a failed write: the user may not write there.
    bool permission = false;
    /// The memory for the file's content ran out (message "out of memory").
    bool outOfMemory = false;

    bool ok() const { return code == Ok; }
    /// "PATH: MESSAGE", the form the batch tool prints.
    QString lineFor(const QString &path) const;

    static DocumentStatus failure(Code code, const QString &message, bool permission = false);
};

/// A header whose version parts are texts (the one the program writes, or a
/// legacy file's) with the version parts as numbers, as an XML file's reads.
template <class TextHeader>
ReadAppHeaderXMLRec numericHeader(const TextHeader &h)
{
    ReadAppHeaderXMLRec out;
    out.FullAppName = h.FullAppName;
    out.Developer = h.Developer;
    out.MajorVersion = h.MajorVersion.toInt();
    out.MinorVersion = h.MinorVersion.toInt();
    out.Revision = h.Revision.toInt();
    out.CurrentVersion = h.CurrentVersion;
    out.SectionType = h.SectionType;
    return out;
}

/// The formats of section files: the program's own two, and HEC-RAS geometry
/// files (.g01 to .g99), which it reads but never writes.
enum class SectionFileFormat { Xml, Legacy, HecRasGeometry };

/// What a file was when the program last read or wrote it: its size, time
/// and a hash of its content. Another program that writes the file in
/// between changes at least one of them.
struct FileStamp
{
    bool valid = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    /// The file as it is on disk now; not valid when it cannot be read.
    static FileStamp of(const QString &path);
    /// The stamp of bytes just written to path.
    static FileStamp ofWritten(const QString &path, const QByteArray &bytes);
};

/// Whether the file at path is no longer what the stamp recorded: another
/// size or another content (a new time with the same content is no change).
/// False when there is nothing to compare: no stamp, or the file is gone.
bool fileChangedSince(const QString &path, const FileStamp &stamp);

/// One document. A typical document uses the sections only; a ground document
/// also carries the drawing settings of the project.
struct SectionDocument
{
    DocumentKind kind = DocumentKind::Ground;
    /// The file the document was last opened from or saved to; empty when none.
    QString fileName;
    /// The format fileName was read in; a legacy file is never written over.
    SectionFileFormat fileFormat = SectionFileFormat::Xml;
    /// fileName as it was read or last written, to tell whether another
    /// program has changed it since.
    FileStamp stamp;
    /// Unsaved changes.
    bool dirty = false;
    SectionList sections;
    /// The section count the file gave (NumSections), which sizes the table;
    /// it may exceed sections.size().
    int numSection = 0;

    // Ground documents only.
    VantrelographSectionOptionsRec sectopts;
    VantrelographInformationRec projinfo;
    PaperSizeRec papersize;
    /// The (English, locale) caption pairs as stored; may be empty or not 27.
    MapTexts maptexts;

    bool isGround() const { return kind == DocumentKind::Ground; }
    /// The number of sections the document shows: numSection, at least as
    /// many as it holds.
    int sectionCount() const;

    /// A fresh document of the kind with the built-in default settings.
    static SectionDocument makeNew(DocumentKind kind);
};

/// Which reader opens a file.
enum class ReaderChoice {
    /// By the extension: gxml and txml the XML reader, xsg and xst the legacy
    /// one, whatever the case; any other extension is refused.
    ByExtension,
    /// By the extension where it is one of the four; the legacy reader otherwise
    /// (the open dialog's "All fils" and its legacy filter).
    ByExtensionElseLegacy,
    /// By the extension where it is one of the four; the XML reader otherwise
    /// (the open dialog's XML filter).
    ByExtensionElseXml,
    /// By what the file holds, whatever its name: an XML document for the
    /// XML reader, anything else for the legacy reader, whose header check
    /// refuses what is not a section file.
    ByContent,
    Xml,
    Legacy,
};

/// The reader an extension names (without the dot, any case), if any.
std::optional<SectionFileFormat> formatForExtension(const QString &suffix);

/// What opening a section file gave. On failure document holds nothing of
/// the file and the caller keeps everything it had.
struct OpenedSectionFile
{
    DocumentStatus status;
    SectionFileFormat format = SectionFileFormat::Xml;
    /// The document the header names, with fileName set to the path. After
    /// an XML file it is clean; after a legacy file it is dirty, because it
    /// can only be saved in the XML format under a new name.
    SectionDocument document;
    /// The header as the file gave it, field by field (the XML header, or the
    /// legacy header with its numbers converted; for a HEC-RAS geometry file
    /// the header this program writes).
    ReadAppHeaderXMLRec header;
    /// What the user should know about the sections of a HEC-RAS geometry
    /// file (units, skipped structures, doubtful points), one line each.
    QStringList notes;

    bool ok() const { return status.ok(); }
};

/// Opens a section file of either kind. The settings of a ground XML file
/// start from base (the fields the file does not store keep base's values);
/// pass the current ground document, or nothing for the defaults.
/// A HEC-RAS geometry file (by its extension .g01 to .g99, or, for a name
/// without one of the four extensions, by its first line "Geom Title=")
/// opens as an existing-ground document with base's settings, its cross
/// sections with offsets from their bank stations' midpoint; it is dirty,
/// as it can only be saved in the XML format under a new name.
OpenedSectionFile openSectionFile(const QString &path, ReaderChoice choice = ReaderChoice::ByExtension,
                                  const SectionDocument *base = nullptr);

/// Writes the document as an XML section file at path (its kind decides
/// ground or typical), atomically: a failed save leaves the previous file as
/// it was. The document itself is not changed; the caller records the new
/// file name and clears the dirty flag only on success.
DocumentStatus saveSectionDocument(const QString &path, const SectionDocument &document,
                                   FileStamp *written = nullptr);

/// Makes the options' own record of the sheet agree with the paper size:
/// PaperSizeName and PaperSize name it and, for a custom sheet,
/// UserPaperWidth and UserPaperHeight give its size in centimetres. A
/// document never holds (and a file never stores) two sheets at once.
void matchOptionsToPaperSize(VantrelographSectionOptionsRec *sectopts, const PaperSizeRec &papersize);

/// The XML extension of a kind ("gxml" or "txml") and the legacy one ("xsg", "xst").
QString xmlExtension(DocumentKind kind);
QString legacyExtension(DocumentKind kind);

/// The open dialog's filters for a tab, in order: legacy, XML, "All fils",
/// HEC-RAS geometry files.
QStringList openFileFilters(DocumentKind kind);
/// The filter the open dialog starts on: the XML one of the tab.
QString openXmlFilter(DocumentKind kind);

/// The name a document of a kind is saved under, from the name the user gave.
struct SaveName
{
    /// The name to write: as given when it ends in the kind's XML extension,
    /// otherwise with that extension added (or, for otherKind, put in place
    /// of the other one).
    QString path;
    /// The name given ends in an extension of the other kind of file, or of
    /// a legacy file: saving it as given would make a file that opens as
    /// something it is not.
    bool otherKind = false;
    /// The extension given, without the dot.
    QString givenExtension;
};
SaveName saveNameFor(DocumentKind kind, const QString &given);
/// The save dialog's one filter for a kind.
QString saveFileFilter(DocumentKind kind);
/// The reader a picked open filter calls for. A file whose extension is one
/// of the four always goes to its own reader, whatever the tab and filter;
/// any other name goes to the XML reader under the XML filter and to the
/// legacy reader under the others, but for a HEC-RAS geometry file, which
/// goes to its own reader under any filter.
ReaderChoice readerForOpenFilter(DocumentKind tab, const QString &filter);

} // namespace vg
