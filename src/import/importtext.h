// SPDX-License-Identifier: GPL-3.0-or-later
// Reading import files as text and cutting them into lines and tokens.
#pragma once

#include "import/importerrors.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

#include <climits>
#include <memory>

class QFile;

namespace vg {

/// Largest import file read, in bytes.
constexpr qint64 MaxImportFileBytes = qint64(256) * 1024 * 1024;

/// Reads a whole file as UTF-8 text; invalid bytes become U+FFFD and a leading
/// byte-order mark is dropped. Throws XSReadError when the file cannot be read
/// or is larger than MaxImportFileBytes.
QString readImportText(const QString &filename);

/// The bytes of a whole file, read with the checks and errors of readImportText.
QByteArray readImportBytes(const QString &filename);

/// The text readImportText makes of a file's bytes.
QString decodeImportText(const QByteArray &bytes);

/// The lines of a text; any line end (LF, CR LF, CR and the other Unicode line
/// breaks) ends a line. A final line end adds no empty line.
QVector<QStringView> splitImportLines(QStringView text);

/// Walks the lines of a text one by one, as splitImportLines cuts them.
class ImportLineWalker
{
public:
    explicit ImportLineWalker(QStringView text) : m_text(text) {}
    /// The next line; false after the last one.
    bool next(QStringView *line);
    /// 0-based number of the line next() returned last.
    int lineNumber() const { return m_line; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = -1;
};

/// An import file opened for reading a piece at a time, with the checks and
/// errors of readImportText: the constructor throws XSReadError for a folder,
/// a file that cannot be opened or one larger than MaxImportFileBytes.
class ImportFileReader
{
public:
    explicit ImportFileReader(const QString &filename);
    ~ImportFileReader();
    ImportFileReader(const ImportFileReader &) = delete;
    ImportFileReader &operator=(const ImportFileReader &) = delete;

    /// Reads at most max bytes into data; 0 at the end of the file. Throws
    /// XSReadError on a read error or when the file turns out larger than
    /// MaxImportFileBytes.
    qsizetype read(char *data, qsizetype max);
    /// Reads the rest and drops it, so that its errors come out as they would
    /// have, had the whole file been read first.
    void skipRest();
    /// The size of the file when it is known (a file, not a pipe); -1 otherwise.
    qint64 knownSize() const;

private:
    XSReadError readError() const;
    XSReadError tooLarge() const;

    QString m_filename;
    std::unique_ptr<QFile> m_file;
    qint64 m_total = 0;
};

/// Walks the lines of a file exactly as ImportLineWalker walks the lines of
/// readImportText(file), but reads and decodes a piece at a time, so that
/// neither the file nor its text stands in memory as a whole. Each piece ends
/// after a line end, where the UTF-8 decoder starts afresh, so each decodes to
/// its own part of the whole text. Also walks bytes or text at hand. A line
/// stays valid until the next call.
class ImportLineSource
{
public:
    explicit ImportLineSource(QStringView text);
    /// file must outlive the source. pieceBytes is the size the pieces aim at.
    explicit ImportLineSource(ImportFileReader *file, qsizetype pieceBytes = qsizetype(1) << 20);
    /// bytes must outlive the source.
    explicit ImportLineSource(const QByteArray &bytes, qsizetype pieceBytes = qsizetype(1) << 20);

    /// The next line; false after the last one. May throw what the file's
    /// read() throws.
    bool next(QStringView *line);
    /// 0-based number of the line next() returned last.
    int lineNumber() const { return m_lineBase + m_walker.lineNumber(); }

private:
    bool decodeNextPiece();
    /// Reads more of the file after the bytes not yet decoded; false at its end.
    bool readMore();

    ImportFileReader *m_file = nullptr;
    QByteArray m_buffer;        // bytes read and not yet decoded, from m_pos on
    const char *m_bytes = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    qsizetype m_pieceBytes = 0;
    bool m_atEnd = true;        // every byte of the input is in m_bytes
    bool m_started = false;     // the leading byte-order mark is behind us
    QString m_piece;
    ImportLineWalker m_walker;
    int m_lineBase = 0;
};

/// Whether c separates tokens: a comma or white space.
inline bool isTokenSeparator(QChar c)
{
    // Tab to carriage return, blank and comma, as bits of one word.
    constexpr quint64 AsciiSeparators = (quint64(0x1f) << 9) | (quint64(1) << ' ') | (quint64(1) << ',');
    const char16_t u = c.unicode();
    if (u < 64)
        return (AsciiSeparators >> u) & 1;
    return u >= 0x80 && c.isSpace();
}

/// The tokens of a line: the maximal runs of characters that are neither
/// commas nor white space. Fills tokens (cleared first) with at most
/// maxStored of them and returns how many the line has.
int splitTokens(QStringView line, QVector<QStringView> *tokens, int maxStored = INT_MAX);

/// As above, into tokens[0..maxStored): the first maxStored tokens of the line.
int splitTokens(QStringView line, QStringView *tokens, int maxStored);

/// Number of tokens of a line.
int countTokens(QStringView line);

/// An offset a reader computes (a distance along a line, a station less its
/// origin) to a millionth, so that the noise of the arithmetic does not show
/// ("5" rather than "4.999999999997"); never minus zero.
double roundComputedOffset(double value);

/// Reads a token or fixed-width text as a finite decimal number (surrounding
/// blanks allowed). Infinities and NaN are not numbers here.
bool parseImportNumber(QStringView text, double *value);

} // namespace vg
