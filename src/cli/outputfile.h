// SPDX-License-Identifier: GPL-3.0-or-later
// The outputs the commands write: which names they take, and whether an
// output is the tool's own standard output.
#pragma once

#include <QString>
#include <QStringList>

namespace vg::cli {

/// Whether path may take output of one of the extensions (without dots, any
/// case), by its name or the name of the file its links lead to. An existing
/// device or FIFO (after following links) takes any output.
bool hasOutputExtension(const QString &path, const QStringList &extensions);

/// ".dxf", ".dxf or .pdf", ".dxf, .pdf or .png".
QString extensionListText(const QStringList &extensions);

/// Whether path is the file or pipe the tool's standard output goes to, so
/// that a confirmation printed there would run into the written data.
bool isStandardOutput(const QString &path);

} // namespace vg::cli
