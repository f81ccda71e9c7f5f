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

QVector<QStringView> splitImportLines(QStringView text)
{
    QVector<QStringView> lines;
    const QChar *data = text.data();
    const qsizetype n = text.size();
    qsizetype begin = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        const bool lineEnd = u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || (u >= 0x1c && u <= 0x1e)
            || u == 0x85 || u == 0x2028 || u == 0x2029;
        if (!lineEnd)
            continue;
        lines.append(text.mid(begin, i - begin));
        if (u == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < n)
        lines.append(text.mid(begin));
    return lines;
}

void splitTokens(QStringView line, QVector<QStringView> *tokens)
{
    tokens->clear();
    const QChar *data = line.data();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isTokenSeparator(data[i]))
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        while (i < n && !isTokenSeparator(data[i]))
            ++i;
        tokens->append(line.mid(begin, i - begin));
    }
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
