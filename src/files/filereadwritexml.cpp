// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filereadwritexml.h"

#include "files/atomicwrite.h"
#include "files/contentdigest.h"
#include "files/xmlsectionreader.h"
#include "files/xmlsectionwriter.h"

#include <QFile>

#include <new>

namespace vg {

namespace {

/// The writer's bytes into memory.
class ByteArraySink : public XmlByteSink
{
public:
    // Writes section documents as XML and reads them back, with the layout left to writeSectionXml
    // and the parsing to readSectionXml. On the way out the writer feeds a sink, which either
    // gathers the bytes in memory or passes them to an atomic file and an optional digest; the
    // file must be committed after the last byte. On the way in, a file or a byte array is wrapped
    // in an XmlInput, and the section count is remembered only after a successful load.
    bool put(const char *data, size_t size) override
    {
        bytes.append(data, int(size));
        return true;
    }
    QByteArray bytes;
};

/// The writer's bytes into a file being replaced, and into a digest.
class FileSink : public XmlByteSink
{
public:
    // The sink owns neither object, so both must outlive it; a null digest means that none is
    // computed.
    FileSink(AtomicFile &file, ContentDigest *digest) : m_file(file), m_digest(digest) {}
    bool put(const char *data, size_t size) override
    {
        // The digest takes the bytes before the write is tried, so after a failure it may cover
        // bytes the file never received. It is meaningful only when writeFile returns true.
        if (m_digest)
            m_digest->addData(data, size);
        return m_file.write(data, qint64(size));
    }

private:
    AtomicFile &m_file;
    ContentDigest *m_digest;
};

// Starts from a fresh result, so nothing parsed before a read error reaches the caller. The file
// must still hold its error when this is called.
XmlLoadResult cannotRead(const QFile &file)
{
    XmlLoadResult r;
    r.cannotOpen = true;
    r.error = file.errorString();
    return r;
}

} // namespace

QByteArray readWriteXMLFile::toXml(const WriteAppHeaderRec &header, const MapTexts &maptexts,
                                   const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                                   const VantrelographSectionOptionsRec &sectops, const SectionList &sections)
{
    ByteArraySink sink;
    writeSectionXml(sink, header, maptexts, projinfo, papersize, sectops, sections);
    return sink.bytes;
}

bool readWriteXMLFile::writeFile(const QString &filename, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                                 const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                                 const VantrelographSectionOptionsRec &sectops, const SectionList &sections,
                                 WriteFailure *failure, ContentDigest *digest)
{
    AtomicFile file(filename);
    try {
        FileSink sink(file, digest);
        // When the file has already failed, nothing is generated and the cause is handed out
        // below.
        if (file.ok())
            writeSectionXml(sink, header, maptexts, projinfo, papersize, sectops, sections);
    } catch (const std::bad_alloc &) {
        // Running out of memory becomes a recorded failure, so the caller gets false and a cause
        // instead of an exception.
        file.fail(WriteFailure::noMemory());
    }
    if (file.ok() && file.commit())
        return true;
    if (failure)
        *failure = file.failure();
    return false;
}

bool readWriteXMLFile::saveFile(const QString &filename, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                                const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                                const VantrelographSectionOptionsRec &sectops, const SectionList &sections,
                                QString *error)
{
    WriteFailure failure;
    if (writeFile(filename, header, maptexts, projinfo, papersize, sectops, sections, &failure))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(filename, failure.reason);
    return false;
}

XmlLoadResult readWriteXMLFile::loadFile(const QString &fname, const VantrelographInformationRec &projinfo,
                                         const VantrelographSectionOptionsRec &sectopts)
{
    QFile file(fname);
    if (!file.open(QIODevice::ReadOnly))
        return cannotRead(file);
    XmlInput input;
    input.device = &file;
    input.fileName = fname;
    XmlLoadResult result = readSectionXml(&input, projinfo, sectopts);
    // A file that cannot be read to its end is reported as such, before
    // anything its content says, wherever the parser stopped.
    char rest[16384];
    // Reads on past the point where the parser stopped. With 40000 bytes left, the reads typically
    // give 16384, 16384 and 7232 bytes, and then 0 ends the loop.
    while (!input.failed) {
        const qint64 n = file.read(rest, sizeof rest);
        if (n < 0)
            input.failed = true;
        if (n <= 0)
            break;
    }
    // Tested before the result is used, so a read error overrides even a successful parse.
    if (input.failed || file.error() != QFileDevice::NoError)
        return cannotRead(file);
    // A failed load keeps the count of the last successful one.
    if (result.success)
        m_numSection = result.document.NumSection;
    return result;
}

XmlLoadResult readWriteXMLFile::loadBytes(const QByteArray &bytes, const VantrelographInformationRec &projinfo,
                                          const VantrelographSectionOptionsRec &sectopts)
{
    XmlInput input;
    // Only the address is stored, so the bytes must stay unchanged until readSectionXml returns.
    input.bytes = &bytes;
    XmlLoadResult result = readSectionXml(&input, projinfo, sectopts);
    if (result.success)
        m_numSection = result.document.NumSection;
    return result;
}

} // namespace vg
