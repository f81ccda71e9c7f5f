// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/outputfile.h"

#include "files/atomicwrite.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace vg::cli {

bool hasOutputExtension(const QString &path, const QStringList &extensions)
{
    if (isSpecialFile(path))
        return true;
    // The name given, or the file a link names (-o /dev/stdout with the
    // output sent to sheet.dxf).
    const QFileInfo info(path);
    // Only the suffix is lowered, so the entries of extensions must be in lower case. A path that
    // does not exist yet has an empty canonical path, so for a new file the name given decides
    // alone.
    return extensions.contains(info.suffix().toLower()) ||
           extensions.contains(QFileInfo(info.canonicalFilePath()).suffix().toLower());
}

QString extensionListText(const QStringList &extensions)
{
    QStringList dotted;
    for (const QString &e : extensions)
        dotted << QLatin1Char('.') + e;
    // An empty list gives an empty text; takeLast below needs at least one entry.
    if (dotted.size() < 2)
        return dotted.join(QString());
    const QString last = dotted.takeLast();
    return dotted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

bool isStandardOutput(const QString &path)
{
    struct stat target;
    struct stat out;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0 || ::fstat(STDOUT_FILENO, &out) != 0)
        return false;
    // An inode number is unique only within its device, so both must match.
    return target.st_dev == out.st_dev && target.st_ino == out.st_ino;
}

} // namespace vg::cli
