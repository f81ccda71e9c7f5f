// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importtext.h"

#include "import/importerrors.h"
#include "model/numberformat.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace vg {

QString readImportText(const QString &filename)
{
    QFileInfo info(filename);
    if (info.isDir())
        throw XSReadError(QStringLiteral("Cannot read file \"%1\": it is a folder.").arg(filename));
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw XSReadError(QStringLiteral("Cannot read file \"%1\": %2.").arg(filename, file.errorString()));

    // Read in pieces so that devices without a size (pipes, endless devices)
    // stop at the limit too.
    QByteArray bytes;
    if (!file.isSequential() && file.size() > MaxImportFileBytes)
        throw XSReadError(QStringLiteral("Cannot read file \"%1\": it is larger than %2 MB.")
                              .arg(filename)
                              .arg(MaxImportFileBytes / (1024 * 1024)));
    if (!file.isSequential())
        bytes.reserve(int(file.size()));
    constexpr qint64 Chunk = 4 * 1024 * 1024;
    for (;;) {
        const QByteArray piece = file.read(Chunk);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw XSReadError(
                    QStringLiteral("Cannot read file \"%1\": %2.").arg(filename, file.errorString()));
            break;
        }
        if (bytes.size() + qint64(piece.size()) > MaxImportFileBytes)
            throw XSReadError(QStringLiteral("Cannot read file \"%1\": it is larger than %2 MB.")
                                  .arg(filename)
                                  .arg(MaxImportFileBytes / (1024 * 1024)));
        bytes.append(piece);
    }
    int start = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    return QString::fromUtf8(bytes.constData() + start, bytes.size() - start);
}

static inline bool isLineEnd(char16_t u)
{
    if (u > 0x0d && u < 0x1c)
        return false;
    return u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || (u >= 0x1c && u <= 0x1e) || u == 0x85 || u == 0x2028
        || u == 0x2029;
}

bool ImportLineWalker::next(QStringView *line)
{
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    const QChar *data = m_text.data();
    qsizetype i = m_pos;
    while (i < n && !isLineEnd(data[i].unicode()))
        ++i;
    *line = m_text.mid(m_pos, i - m_pos);
    if (i < n && data[i].unicode() == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n')
        ++i;
    m_pos = i + 1;
    ++m_line;
    return true;
}

QVector<QStringView> splitImportLines(QStringView text)
{
    QVector<QStringView> lines;
    ImportLineWalker walker(text);
    QStringView line;
    while (walker.next(&line))
        lines.append(line);
    return lines;
}

int splitTokens(QStringView line, QVector<QStringView> *tokens, int maxStored)
{
    tokens->clear();
    const QChar *data = line.data();
    const qsizetype n = line.size();
    qsizetype i = 0;
    int count = 0;
    while (i < n) {
        while (i < n && isTokenSeparator(data[i]))
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        while (i < n && !isTokenSeparator(data[i]))
            ++i;
        if (count < maxStored)
            tokens->append(line.mid(begin, i - begin));
        ++count;
    }
    return count;
}

int countTokens(QStringView line)
{
    int count = 0;
    bool inToken = false;
    for (const QChar c : line) {
        const bool sep = isTokenSeparator(c);
        if (!sep && !inToken)
            ++count;
        inToken = !sep;
    }
    return count;
}

bool parseImportNumber(QStringView text, double *value)
{
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace vg
