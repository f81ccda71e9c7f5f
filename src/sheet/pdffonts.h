// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a PDF as glyphs of embedded fonts: each distinct label shaped
// once by Qt's text layout (Thai clusters, the fallback fonts, the sheet's
// letter spacing) and kept, the glyphs it uses marked, and at the end each
// TrueType font written as a CID font (Identity-H, glyph numbers as the
// font has them) with a subset of its outlines and a ToUnicode map.
#pragma once

#include "sheet/pdfwriter.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vg {

/// The resolution (dots per inch) the texts of a page are laid out for.
constexpr int PdfLayoutResolution = 1200;

/// Glyphs of one font in a label, each at its place on the baseline (font
/// pixels from the label's origin, y down), as Qt's layout puts them.
struct PdfGlyphRun
{
    int font = -1;
    /// The font's name in the pages' resources; empty for a font that
    /// cannot be embedded.
    QByteArray resource;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    /// For each glyph, the characters it stands for (for copying the text).
    std::vector<QString> texts;
    /// For a font that cannot be embedded: each glyph's outline, drawn as a path.
    std::vector<QPainterPath> outlines;
};

/// A label as it is drawn: its advance (font pixels) and its glyphs.
struct PdfShapedText
{
    double advance = 0.0;
    std::vector<PdfGlyphRun> runs;
    /// Its glyphs are marked as used (PdfFonts::markUsed, on one thread).
    mutable bool marked = false;
};

/// A TrueType font's tables as a subset needs them.
struct TrueTypeTables
{
    QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep;
};

/// The font program holding only the glyphs marked in used (and the parts
/// of composite glyphs), every glyph keeping its number; empty, with the
/// reason in error, when the tables do not hold a TrueType font.
QByteArray trueTypeSubset(const TrueTypeTables &tables, const std::vector<bool> &used, QString *error);

/// The fonts of one PDF: shaping (on any thread) and embedding (at the end).
class PdfFonts
{
public:
    PdfFonts();
    PdfFonts(const PdfFonts &) = delete;
    PdfFonts &operator=(const PdfFonts &) = delete;

    /// The label laid out in font (the sheet's font) with metrics of the same
    /// font, once per distinct label; safe to call from several threads, each
    /// with its own font and metrics.
    std::shared_ptr<const PdfShapedText> shape(const QString &text, const QFont &font, const QFontMetricsF &metrics);

    /// The name a font goes by in the pages' resources (without the slash).
    QByteArray resourceName(int font) const;
    /// Whether the font's glyphs are drawn as text (else as outlines).
    bool embedded(int font) const;

    /// Marks the glyphs of a label as used by the file (on one thread, in
    /// the order of the file, so that the same file comes out every time).
    void markUsed(const PdfShapedText &text);

    /// Writes every font used and returns the entries of the resources'
    /// font dictionary; false when the file cannot take them.
    bool write(PdfFileWriter &file, std::string *fontEntries, QString *error);

private:
    struct Font
    {
        QString key;
        QByteArray name;
        QString postscriptName;
        bool embedded = false;
        TrueTypeTables tables;
        int unitsPerEm = 1000;
        int numGlyphs = 0;
        std::vector<bool> used;
        QHash<quint32, QString> unicode;
        bool anyUsed = false;
    };

    int fontOf(const QRawFont &raw);

    mutable std::mutex m_fontsLock;
    std::deque<Font> m_fonts;

    /// The labels shaped, in parts by their hash so that the threads
    /// seldom wait for each other.
    static constexpr int CacheParts = 64;
    struct CachePart
    {
        std::mutex lock;
        QHash<QString, std::shared_ptr<const PdfShapedText>> labels;
    };
    CachePart m_cache[CacheParts];
};

} // namespace vg
