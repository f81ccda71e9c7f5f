// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/contentdigest.h"

#include <QIODevice>

#include <openssl/evp.h>

namespace vg {

// Computes SHA-256 through OpenSSL's EVP interface, either piece by piece or in one call. A
// ContentDigest is constructed, fed through addData and closed by result; the ok flag in its
// context links these steps, since the first OpenSSL failure clears it and later steps then do no
// hashing. Both sha256Of functions drive such an object, so a failed digest reaches their callers
// as an empty array.
struct ContentDigest::Context
{
    EVP_MD_CTX *md = nullptr;
    bool ok = false;
};

ContentDigest::ContentDigest() : m_context(new Context)
{
    m_context->md = EVP_MD_CTX_new();
    m_context->ok = m_context->md && EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) == 1;
}

ContentDigest::~ContentDigest()
{
    EVP_MD_CTX_free(m_context->md);
    delete m_context;
}

void ContentDigest::addData(const char *data, size_t size)
{
    if (m_context->ok && size > 0)
        m_context->ok = EVP_DigestUpdate(m_context->md, data, size) == 1;
}

// EVP_DigestFinal_ex ends the digest, so call this once and add nothing afterwards.
QByteArray ContentDigest::result()
{
    if (!m_context->ok)
        return QByteArray();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    m_context->ok = EVP_DigestFinal_ex(m_context->md, digest, &size) == 1;
    if (!m_context->ok)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(digest), int(size));
}

QByteArray sha256Of(QIODevice *device)
{
    ContentDigest digest;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device->read(buffer.data(), buffer.size());
        // The digest of a partly read file would look like that of a whole one, so it is dropped.
        if (n < 0)
            return QByteArray();
        if (n == 0)
            break;
        digest.addData(buffer.constData(), size_t(n));
    }
    return digest.result();
}

QByteArray sha256Of(const QByteArray &bytes)
{
    ContentDigest digest;
    digest.addData(bytes.constData(), size_t(bytes.size()));
    return digest.result();
}

} // namespace vg
