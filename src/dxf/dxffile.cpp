// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxffile.h"

#include "files/atomicwrite.h"

namespace vg {

namespace {

// Puts a drawing on disk, either from a finished buffer or streamed piece by piece, and turns the
// outcome into the status and texts of the message box. Both writers end in the same function,
// which reads the failure only when nothing was saved.
DxfSaveResult resultOf(const QString &path, bool saved, const WriteFailure &failure)
{
    DxfSaveResult r;
    if (saved) {
        r.status = DxfSaveResult::Saved;
        r.title = QStringLiteral("Save to Autocad DXF");
        r.message = QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(path);
        return r;
    }
    r.status = failure.permission ? DxfSaveResult::PermissionError : DxfSaveResult::IOError;
    r.title = failure.permission ? QStringLiteral("Permission Error") : QStringLiteral("I/O Error");
    r.reason = failure.reason;
    r.message = QStringLiteral("Cannot write to file %1:\n%2.").arg(path, failure.reason);
    return r;
}

} // namespace

DxfSaveResult writeDxfFile(const QString &path, const std::string &content)
{
    WriteFailure failure;
    const bool saved = writeFileAtomically(path, content.data(), qint64(content.size()), &failure);
    return resultOf(path, saved, failure);
}

DxfSaveResult writeDxfFile(const QString &path, const std::function<bool(const DxfSink &sink)> &write)
{
    AtomicFile file(path);
    const DxfSink sink = [&file](const char *data, size_t size) { return file.write(data, qint64(size)); };
    // The callback runs only while the file is ok. If it returns false and the file still is, no
    // write error explains the stop, so a reason is set here; an earlier write error keeps its
    // own.
    if (file.ok() && !write(sink) && file.ok())
        file.fail(WriteFailure{false, false, QStringLiteral("the drawing could not be made")});
    const bool saved = file.ok() && file.commit();
    return resultOf(path, saved, file.failure());
}

} // namespace vg
