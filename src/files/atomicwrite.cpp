// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomicwrite.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace vg {

namespace {

bool fail(WriteFailure *failure, bool permission, const QString &reason)
{
    if (failure)
        *failure = WriteFailure{permission, reason};
    return false;
}

/// Whether a failure to create the file comes from missing permissions.
bool lacksPermission(const QFileInfo &target)
{
    if (target.exists())
        return !target.isWritable() && !target.isDir();
    const QFileInfo dir(target.absolutePath());
    return dir.isDir() && !dir.isWritable();
}

} // namespace

bool writeFileAtomically(const QString &path, const char *data, qint64 size, WriteFailure *failure)
{
    // QSaveFile words these refusals in its own terms; say them as the system does.
    if (path.isEmpty())
        return fail(failure, false, qt_error_string(ENOENT));
    const QFileInfo target(path);
    if (target.isDir())
        return fail(failure, false, qt_error_string(EISDIR));
    if (lacksPermission(target))
        return fail(failure, true, qt_error_string(EACCES));

    QSaveFile file(path);
    // Write into the temporary file even where the directory does not allow
    // renaming over the target; QSaveFile then fails instead of writing in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(failure, file.error() == QFileDevice::PermissionsError || lacksPermission(target),
                    file.errorString());
    if (file.write(data, size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(failure, false, reason);
    }
    if (!file.commit())
        return fail(failure, file.error() == QFileDevice::PermissionsError, file.errorString());
    return true;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    WriteFailure failure;
    if (writeFileAtomically(path, bytes.constData(), bytes.size(), &failure))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(path, failure.reason);
    return false;
}

} // namespace vg
