// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filenames.h"

#include <QTextCodec>

namespace vg {

namespace {

/// UTF-8 where every byte that is no part of a valid sequence stands for
/// itself as U+DC00 + byte, and those characters turn back into their bytes.
class LosslessUtf8Codec : public QTextCodec
{
public:
    QByteArray name() const override { return QByteArrayLiteral("UTF-8-lossless-file-names"); }
    // Must differ from 106, the number of plain UTF-8: useLosslessFileNames compares against that,
    // so a second call finds this codec in place and returns at once.
    int mibEnum() const override { return -2424; }

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override
    {
        QByteArray bytes;
        // A sequence cut at the end of the last piece goes on here.
        if (state && state->remainingChars > 0) {
            bytes.append(reinterpret_cast<const char *>(state->state_data), state->remainingChars);
            state->remainingChars = 0;
        }
        bytes.append(in, length);
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
        const int n = bytes.size();
        QString out;
        out.reserve(n);
        for (int i = 0; i < n;) {
            const unsigned char b = p[i];
            if (b < 0x80) {
                out += QChar(b);
                ++i;
                continue;
            }
            int len = 0;
            char32_t code = 0;
            // The smallest code point that needs this many bytes. It exposes overlong forms: E0 80
            // 80 decodes to 0, below 0x800, and writing it back as U+0000 would give one byte
            // instead of the original three.
            char32_t least = 0;
            // C0 and C1 could only begin overlong forms and F5 and above lie past U+10FFFF, so
            // they leave len at 0 and count as invalid, as do continuation bytes without a lead.
            if (b >= 0xC2 && b <= 0xDF) {
                len = 2;
                code = b & 0x1F;
                least = 0x80;
            } else if (b >= 0xE0 && b <= 0xEF) {
                len = 3;
                code = b & 0x0F;
                least = 0x800;
            } else if (b >= 0xF0 && b <= 0xF4) {
                len = 4;
                code = b & 0x07;
                least = 0x10000;
            }
            bool valid = len > 0;
            int k = 1;
            for (; valid && k < len && i + k < n; ++k) {
                if ((p[i + k] & 0xC0) != 0x80)
                    valid = false;
                else
                    code = (code << 6) | (p[i + k] & 0x3F);
            }
            if (valid && i + k >= n && k < len && state) {
                // Cut short by the end of this piece: kept for the next.
                state->remainingChars = n - i;
                for (int j = 0; j < n - i; ++j)
                    state->state_data[j] = p[i + j];
                break;
            }
            valid = valid && k == len && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
            if (!valid) {
                // Only bytes from 0x80 up get here, so the result lies in U+DC80..U+DCFF; 0xA1
                // becomes U+DCA1.
                out += QChar(ushort(0xDC00 + b));
                ++i;
                continue;
            }
            if (code >= 0x10000) {
                out += QChar(QChar::highSurrogate(code));
                out += QChar(QChar::lowSurrogate(code));
            } else {
                out += QChar(ushort(code));
            }
            i += len;
        }
        return out;
    }

    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *) const override
    {
        QByteArray out;
        // Three bytes per UTF-16 unit is the upper limit, since a surrogate pair takes four bytes
        // for two units.
        out.reserve(length * 3);
        for (int i = 0; i < length; ++i) {
            const char16_t u = in[i].unicode();
            if (u < 0x80) {
                out += char(u);
                continue;
            }
            char32_t code = u;
            if (QChar::isHighSurrogate(u) && i + 1 < length && QChar::isLowSurrogate(in[i + 1].unicode())) {
                code = QChar::surrogateToUcs4(u, in[++i].unicode());
            } else if (u >= 0xDC80 && u <= 0xDCFF) {
                out += char(u - 0xDC00); // a byte that stood for itself
                continue;
            } else if (QChar::isSurrogate(u)) {
                out += '?';
                continue;
            }
            if (code < 0x800) {
                out += char(0xC0 | (code >> 6));
                out += char(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                out += char(0xE0 | (code >> 12));
                out += char(0x80 | ((code >> 6) & 0x3F));
                out += char(0x80 | (code & 0x3F));
            } else {
                out += char(0xF0 | (code >> 18));
                out += char(0x80 | ((code >> 12) & 0x3F));
                out += char(0x80 | ((code >> 6) & 0x3F));
                out += char(0x80 | (code & 0x3F));
            }
        }
        return out;
    }
};

} // namespace

void useLosslessFileNames()
{
    QTextCodec *locale = QTextCodec::codecForLocale();
    // Under any other locale the bytes of a name are not UTF-8, and that locale's own codec stays
    // in charge.
    if (!locale || locale->mibEnum() != 106) // UTF-8
        return;
    // Made once and kept by Qt's list of codecs for the life of the process.
    static LosslessUtf8Codec *codec = new LosslessUtf8Codec;
    QTextCodec::setCodecForLocale(codec);
}

} // namespace vg
