// SPDX-License-Identifier: GPL-3.0-or-later
// The XML section files: ".gxml" (ground sections with every drawing setting)
// and ".txml" (typical sections only).
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QByteArray>
#include <QString>

namespace vg {

class ContentDigest;

/// Everything a section file holds. For a typical file only header, sections
/// and NumSection carry anything; the settings keep the values they started with.
struct XmlSectionDocument
{
    ReadAppHeaderXMLRec header;
    VantrelographInformationRec projinfo;
    MapTexts maptexts;
    PaperSizeRec papersize;
    VantrelographSectionOptionsRec sectopts;
    SectionList sections;
    int NumSection = 0; ///< the count from NumSections, which may differ from sections.size()

    bool isGround() const { return header.SectionType == 1; }
};

/// The outcome of loadFile. On failure document is untouched defaults and the
/// caller must keep everything it had.
struct XmlLoadResult
{
    bool success = false;
    /// Why the file could not be read. Empty when the file is well formed but
    /// names another application or developer (the caller shows nothing then).
    QString error;
    /// True when the file itself could not be opened or read.
    bool cannotOpen = false;
    /// True when the memory for the file's content ran out.
    bool outOfMemory = false;
    XmlSectionDocument document;
};

struct WriteFailure;

/// Reads the XML section files with libxml2's push parser (no network
/// access, no entity expansion, no document type declarations) and writes
/// them with a streamed writer of their own layout.
class readWriteXMLFile
{
public:
    /// Writes a ground file (header.SectionType 1) or a typical file (any other
    /// value; the settings are then not written). The file is replaced
    /// atomically: a failed save leaves the previous file as it was. Returns
    /// false with a one-line reason in error.
    bool saveFile(const QString &filename, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                  const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                  const VantrelographSectionOptionsRec &sectops, const SectionList &sections,
                  QString *error = nullptr);

    /// As saveFile, with the cause of a failure as the writer gives it (the
    /// user may not write there, the memory ran out); every byte written is
    /// also added to digest when one is given.
    static bool writeFile(const QString &filename, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                          const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                          const VantrelographSectionOptionsRec &sectops, const SectionList &sections,
                          WriteFailure *failure, ContentDigest *digest = nullptr);

    /// The bytes saveFile writes (DateCreated is the current local time).
    static QByteArray toXml(const WriteAppHeaderRec &header, const MapTexts &maptexts,
                            const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                            const VantrelographSectionOptionsRec &sectops, const SectionList &sections);

    /// Reads a section file. The information and options records of a ground
    /// file start as copies of projinfo and sectopts, so the fields the file
    /// does not store keep those values. Nothing of the caller's changes here:
    /// it adopts result.document only when result.success is true.
    XmlLoadResult loadFile(const QString &fname, const VantrelographInformationRec &projinfo = {},
                           const VantrelographSectionOptionsRec &sectopts = {});

    /// As loadFile, from bytes already in memory.
    XmlLoadResult loadBytes(const QByteArray &bytes, const VantrelographInformationRec &projinfo = {},
                            const VantrelographSectionOptionsRec &sectopts = {});

    /// The section count read by the last successful load.
    int NumSection() const { return m_numSection; }

private:
    int m_numSection = 0;
};

} // namespace vg
