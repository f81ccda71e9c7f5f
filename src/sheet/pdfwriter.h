// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a PDF file as they are written: numbered objects streamed to
// a sink one after another, their offsets kept for the cross-reference
// table that ends the file, content compressed with zlib at a level chosen
// for speed. Nothing of the file is held once it is written.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vg {

/// Takes the next bytes of a file; false when they cannot be written, which
/// ends the file.
using PdfSink = std::function<bool(const char *data, size_t size)>;

/// Appends a number as the pages give it: at most nine digits in all, the
/// digits past them cut off (not rounded), no fraction for a whole number,
/// nothing for a value that is not finite but 0.
void appendPdfNumber(std::string &out, double v);

/// The same as a string.
std::string pdfNumber(double v);

/// Appends a name's bytes after its slash: letters and digits as they are,
/// every other byte as #xx.
void appendPdfName(std::string &out, const QByteArray &name);

/// Bytes compressed as a zlib stream (FlateDecode) at the level used for
/// every stream of the file; empty when the memory runs out.
QByteArray pdfDeflate(const char *data, size_t size);

/// Writes the objects of one PDF file to a sink in the order they come.
class PdfFileWriter
{
public:
    explicit PdfFileWriter(PdfSink sink);

    /// A new object number, for an object written later (or never: an
    /// object number never written is listed as free).
    int reserve();

    /// Writes object number with the body (a dictionary, an array, a value).
    bool object(int number, const std::string &body);
    /// Writes a stream object: the dictionary's entries (without the
    /// brackets and the length) and the stream's bytes, already encoded.
    bool stream(int number, const std::string &entries, const char *data, size_t size);
    bool stream(int number, const std::string &entries, const QByteArray &data)
    {
        return stream(number, entries, data.constData(), size_t(data.size()));
    }

    /// Writes the cross-reference table and the trailer naming root and
    /// info (0: none); the file is complete once it returns true.
    bool finish(int root, int info);

    /// Whether every write so far went through.
    bool ok() const { return m_ok; }

private:
    bool put(const char *data, size_t size);
    bool put(const std::string &s) { return put(s.data(), s.size()); }
    bool begin(int number);

    PdfSink m_sink;
    bool m_ok = true;
    qint64 m_offset = 0;
    /// Offset of each object by number, -1 while not written; [0] unused.
    std::vector<qint64> m_offsets{-1};
};

} // namespace vg
