// SPDX-License-Identifier: GPL-3.0-or-later
// The SHA-256 of a file's content, as the stamps of opened and saved files
// take it to tell later whether another program has changed the file.
// OpenSSL's, which uses the processor's SHA instructions where it has them:
// a 260 MB project in a fifth of a second instead of the two of
// QCryptographicHash.
#pragma once

#include <QByteArray>

#include <cstddef>

class QIODevice;

namespace vg {

/// A SHA-256 taken of bytes as they come (the bytes a save writes, on their
/// way to the file).
class ContentDigest
{
public:
    ContentDigest();
    ~ContentDigest();
    ContentDigest(const ContentDigest &) = delete;
    ContentDigest &operator=(const ContentDigest &) = delete;

    void addData(const char *data, size_t size);
    /// The digest of everything added; empty when the digest failed.
    QByteArray result();

private:
    struct Context;
    Context *m_context;
};

/// The SHA-256 of everything the device gives from where it stands; empty
/// when it cannot be read to its end.
QByteArray sha256Of(QIODevice *device);

/// The SHA-256 of the bytes.
QByteArray sha256Of(const QByteArray &bytes);

} // namespace vg
