// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxffile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace vg {

static DxfSaveResult failure(bool permission, const QString &path, const QString &reason)
{
    DxfSaveResult r;
    r.status = permission ? DxfSaveResult::PermissionError : DxfSaveResult::IOError;
    r.title = permission ? QStringLiteral("Permission Error") : QStringLiteral("I/O Error");
    r.message = QStringLiteral("Cannot write to file %1:\n%2.").arg(path, reason);
    return r;
}

/// Whether a failure to create the file comes from missing permissions.
static bool lacksPermission(const QString &path)
{
    const QFileInfo target(path);
    if (target.exists())
        return !target.isWritable() && !target.isDir();
    const QFileInfo dir(target.absolutePath());
    return dir.isDir() && !dir.isWritable();
}

DxfSaveResult writeDxfFile(const QString &path, const std::string &content)
{
    QSaveFile file(path);
    if (path.isEmpty())
        return failure(false, path, qt_error_string(ENOENT));
    if (QFileInfo(path).isDir())
        return failure(false, path, qt_error_string(EISDIR));
    if (lacksPermission(path))
        return failure(true, path, qt_error_string(EACCES));
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.error() == QFileDevice::PermissionsError || lacksPermission(path), path,
                       file.errorString());
    const qint64 size = qint64(content.size());
    if (file.write(content.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(false, path, reason);
    }
    if (!file.commit())
        return failure(file.error() == QFileDevice::PermissionsError, path, file.errorString());

    DxfSaveResult r;
    r.status = DxfSaveResult::Saved;
    r.title = QStringLiteral("Save to Autocad DXF");
    r.message = QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(path);
    return r;
}

} // namespace vg
