// SPDX-License-Identifier: GPL-3.0-or-later
// Reading import files as text and cutting them into lines and tokens.
#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include <climits>

namespace vg {

/// Largest import file read, in bytes.
constexpr qint64 MaxImportFileBytes = qint64(256) * 1024 * 1024;

/// Reads a whole file as UTF-8 text; invalid bytes become U+FFFD and a leading
/// byte-order mark is dropped. Throws XSReadError when the file cannot be read
/// or is larger than MaxImportFileBytes.
QString readImportText(const QString &filename);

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

/// Whether c separates tokens: a comma or white space.
inline bool isTokenSeparator(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u',' || u == u' ' || (u >= 0x09 && u <= 0x0d))
        return true;
    return u >= 0x80 && c.isSpace();
}

/// The tokens of a line: the maximal runs of characters that are neither
/// commas nor white space. Fills tokens (cleared first) with at most
/// maxStored of them and returns how many the line has.
int splitTokens(QStringView line, QVector<QStringView> *tokens, int maxStored = INT_MAX);

/// Number of tokens of a line.
int countTokens(QStringView line);

/// Reads a token or fixed-width text as a finite decimal number (surrounding
/// blanks allowed). Infinities and NaN are not numbers here.
bool parseImportNumber(QStringView text, double *value);

} // namespace vg
