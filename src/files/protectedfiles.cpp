// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/protectedfiles.h"

#include <QFileInfo>

namespace vg {

// Compares canonical paths, which resolve links and relative parts; a target that does not exist
// has an empty one and so matches nothing.
QString overwrittenFile(const QString &path, const QStringList &protectedFiles)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return QString();
    for (const QString &file : protectedFiles)
        if (!file.isEmpty() && QFileInfo(file).canonicalFilePath() == target)
            return file;
    return QString();
}

} // namespace vg
