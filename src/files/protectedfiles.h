// SPDX-License-Identifier: GPL-3.0-or-later
// The one test of "never write over an input file": whether an output path
// names one of the files a project or a command was read from.
#pragma once

#include <QString>
#include <QStringList>

namespace vg {

/// The file of protectedFiles that writing path would replace: the same file
/// however either is spelled (links, "..", a relative path). Empty when
/// there is none, and when path names no file yet; empty entries are passed
/// over.
QString overwrittenFile(const QString &path, const QStringList &protectedFiles);

/// Whether writing path would replace one of protectedFiles.
inline bool writesOver(const QString &path, const QStringList &protectedFiles)
{
    return !overwrittenFile(path, protectedFiles).isEmpty();
}

} // namespace vg
