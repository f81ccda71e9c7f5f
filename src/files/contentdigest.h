// SPDX-License-Identifier: GPL-3.0-or-later
// The SHA-256 of a file's content, as the stamps of opened files take it to
// tell later whether another program has changed the file. OpenSSL's, which
// uses the processor's SHA instructions where it has them: a 260 MB project
// in a fifth of a second instead of the two of QCryptographicHash. The
// digest is the same, so that it compares with the one QCryptographicHash
// takes of the bytes a save writes.
#pragma once

#include <QByteArray>

class QIODevice;

namespace vg {

/// The SHA-256 of everything the device gives from where it stands; empty
/// when it cannot be read to its end.
QByteArray sha256Of(QIODevice *device);

} // namespace vg
