// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxf/dxffile.h"

#include "files/atomicwrite.h"

namespace vg {

DxfSaveResult writeDxfFile(const QString &path, const std::string &content)
{
    DxfSaveResult r;
    WriteFailure failure;
    if (writeFileAtomically(path, content.data(), qint64(content.size()), &failure)) {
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

} // namespace vg
