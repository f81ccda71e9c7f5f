// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a finished DXF file to disk, whole or not at all.
#pragma once

#include <QString>

#include <string>

namespace vg {

/// Outcome of an export with the title and text of the message box that
/// reports it.
struct DxfSaveResult
{
    enum Status { Saved, PermissionError, IOError };
    Status status = IOError;
    QString title;
    QString message;

    bool ok() const { return status == Saved; }
};

/// Writes the content to a temporary file beside path and renames it over
/// path only when everything was written, so a failure leaves whatever was
/// at path untouched and no partial file behind. The path is used exactly as
/// given (no ending is added).
DxfSaveResult writeDxfFile(const QString &path, const std::string &content);

} // namespace vg
