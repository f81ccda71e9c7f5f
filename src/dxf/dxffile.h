// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a finished DXF file to disk, whole or not at all.
#pragma once

#include "dxf/dxfwriter.h"

#include <QString>

#include <functional>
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
    /// For a failure: the system's reason alone ("No space left on device").
    QString reason;

    bool ok() const { return status == Saved; }
};

/// Writes the content to path through the program's one file writer
/// (files/atomicwrite): a file at path is replaced only once the whole
/// drawing is on the disk, so a failure leaves it untouched and no partial
/// file behind; a device or FIFO is written directly. The path is used
/// exactly as given (no ending is added).
DxfSaveResult writeDxfFile(const QString &path, const std::string &content);

/// The same for a file streamed as it is made: write hands the file's bytes
/// to the sink it gets, in order, and returns whether it made the whole
/// file. Nothing replaces what was at path unless it did and every byte
/// reached the disk.
DxfSaveResult writeDxfFile(const QString &path, const std::function<bool(const DxfSink &sink)> &write);

} // namespace vg
