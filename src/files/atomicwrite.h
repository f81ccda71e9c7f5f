// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that a failed write never destroys the previous one.
#pragma once

#include <QByteArray>
#include <QString>

namespace vg {

/// Writes bytes to a temporary file beside path and then replaces path with it.
/// Returns false with a one-line reason in error; path is then unchanged.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

} // namespace vg
