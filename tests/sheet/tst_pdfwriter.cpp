// SPDX-License-Identifier: GPL-3.0-or-later
// Our own PDF page writer: the numbers of the page operators, the TrueType
// subsets of the embedded fonts, a sink that refuses, and files that come
// out the same from run to run although their parts are made on all cores.
#include "goldensheets.h"

#include "common/testutil.h"
#include "sheet/pdffonts.h"
#include "sheet/pdfwriter.h"
#include "sheet/sheetoutput.h"
#include "sheet/sheetpainter.h"

#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace vg;

namespace {

// Tests the PDF writer from its smallest parts up to whole files. The font helpers load an
// installed family and pass its raw tables to the subsetter, whose result is loaded again as a
// font and compared glyph by glyph with the original. The file tests take sheets by name from
// goldenSheet, write them to a buffer or to a sink that counts its calls, and then compare bytes
// or let command-line readers judge the file. The tests share no state.
QRawFont rawFontOf(const QString &family)
{
    // A subset is later loaded at the same 100 pixels, so the outlines of both fonts have one
    // scale and can be compared number by number. When the family is missing Qt picks another
    // font, which familyName() reveals.
    QFont font(family);
    font.setPixelSize(100);
    return QRawFont::fromFont(font);
}

TrueTypeTables tablesOf(const QRawFont &raw)
{
    TrueTypeTables t;
    t.head = raw.fontTable("head");
    t.hhea = raw.fontTable("hhea");
    t.maxp = raw.fontTable("maxp");
    t.hmtx = raw.fontTable("hmtx");
    t.loca = raw.fontTable("loca");
    t.glyf = raw.fontTable("glyf");
    // Table tags are four characters long, so the blank after cvt belongs to the tag; without it
    // the table is not found.
    t.cvt = raw.fontTable("cvt ");
    t.fpgm = raw.fontTable("fpgm");
    t.prep = raw.fontTable("prep");
    return t;
}

/// The PDF without its creation date, the one part that changes between runs.
QByteArray withoutDate(QByteArray pdf)
{
    const int at = pdf.indexOf("/CreationDate (D:");
    // The closing bracket stays, and a file without a date comes back unchanged. Both sides of a
    // comparison must pass through here.
    if (at >= 0)
        pdf.remove(at, pdf.indexOf(')', at) - at);
    return pdf;
}

} // namespace

class TestPdfWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        // Whole digits and decimals share nine digits: 25700.7874 has five and four, -143.234375
        // three and six, and a number below one gives all nine to the fraction. What cannot be
        // shown this way becomes 0, since PDF has no notation for NaN, infinity or an exponent.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("nine digits of a fraction") << 0.06 << "0.060000000";
        // The double nearest to 16.2 lies just below it, so cutting after seven decimals leaves
        // 16.1999999.
        QTest::newRow("cut, not rounded") << 16.2 << "16.1999999";
        QTest::newRow("digits in all nine") << 1200.0 / 25.4 << "47.2440944";
        QTest::newRow("negative") << -143.234375 << "-143.234375";
        QTest::newRow("large") << 25700.787401574803 << "25700.7874";
        QTest::newRow("nine whole digits") << 123456789.5 << "123456789";
        QTest::newRow("too large for a page") << 1.0e12 << "0";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "0";
        QTest::newRow("below the last digit") << 1.0e-12 << "0";
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(pdfNumber(value)), text);
    }

    void subsetKeepsTheOutlines_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("dropped");
        QTest::newRow("Latin") << "DejaVu Sans" << "Ag0+." << "Zq";
        // Composite glyphs: the accented letters are made of their parts.
        QTest::newRow("accented") << "DejaVu Sans" << QString::fromUtf8("éÅ") << "xyz";
        QTest::newRow("Thai") << "Loma" << QString::fromUtf8("บ้านนา") << QString::fromUtf8("ฮฬ");
    }

    void subsetKeepsTheOutlines()
    {
        QFETCH(QString, family);
        QFETCH(QString, kept);
        QFETCH(QString, dropped);
        const QRawFont raw = rawFontOf(family);
        QVERIFY(raw.isValid());
        if (raw.familyName() != family)
            QSKIP(qPrintable(QStringLiteral("the font %1 is not installed").arg(family)));
        const TrueTypeTables tables = tablesOf(raw);
        // The glyph count is the big-endian 16-bit number at bytes 4 and 5 of maxp: 0x01 and 0x2C
        // give 256 + 44 = 300. The casts to quint8 matter where char is signed, because a byte
        // from 0x80 up would turn negative.
        const int numGlyphs = (quint8(tables.maxp[4]) << 8) | quint8(tables.maxp[5]);
        // One flag for each glyph index of the full font. Only the glyphs of the text itself are
        // flagged, so the parts of a composite glyph have to be found by the subsetter.
        std::vector<bool> used(size_t(numGlyphs), false);
        const QVector<quint32> keptGlyphs = raw.glyphIndexesForString(kept);
        for (const quint32 g : keptGlyphs)
            used[g] = true;
        QString error;
        const QByteArray subset = trueTypeSubset(tables, used, &error);
        QVERIFY2(!subset.isEmpty(), qPrintable(error));
        QVERIFY(subset.size() < tables.glyf.size());

        const QRawFont loaded(subset, 100);
        QVERIFY(loaded.isValid());
        for (const quint32 g : keptGlyphs) {
            const QPainterPath original = raw.pathForGlyph(g);
            // Glyphs keep their index in the subset, so the same g is looked up in both fonts.
            const QPainterPath copy = loaded.pathForGlyph(g);
            // Two empty outlines would compare equal and prove nothing.
            QVERIFY(!original.isEmpty());
            QCOMPARE(copy.elementCount(), original.elementCount());
            for (int e = 0; e < original.elementCount(); ++e) {
                QCOMPARE(copy.elementAt(e).x, original.elementAt(e).x);
                QCOMPARE(copy.elementAt(e).y, original.elementAt(e).y);
            }
        }
        for (const quint32 g : raw.glyphIndexesForString(dropped)) {
            // Different characters can share a glyph, and one that the kept text needs is not
            // expected to be gone.
            if (used[g])
                continue;
            QVERIFY(!raw.pathForGlyph(g).isEmpty());
            QVERIFY(loaded.pathForGlyph(g).isEmpty());
        }
    }

    void subsetRefusesBrokenTables_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("no outlines") << 0;
        QTest::newRow("header cut short") << 1;
        QTest::newRow("glyph index cut short") << 2;
        QTest::newRow("glyph index beyond the outlines") << 3;
        QTest::newRow("no glyphs") << 4;
    }

    void subsetRefusesBrokenTables()
    {
        QFETCH(int, fault);
        const QRawFont raw = rawFontOf(QStringLiteral("DejaVu Sans"));
        TrueTypeTables tables = tablesOf(raw);
        QVERIFY(!tables.glyf.isEmpty());
        switch (fault) {
        case 0: tables.glyf.clear(); break;
        // A whole head table has 54 bytes, and the field that tells how to read loca stands at
        // byte 50, so it is among those cut off.
        case 1: tables.head.truncate(40); break;
        case 2: tables.loca.truncate(tables.loca.size() / 2); break;
        // The glyph index stays whole here, so its later offsets point past the end of the halved
        // outlines.
        case 3: tables.glyf.truncate(tables.glyf.size() / 2); break;
        case 4: tables.maxp[4] = 0; tables.maxp[5] = 0; break;
        }
        // Every glyph asked for, so that a broken index is read wherever it is.
        const std::vector<bool> used(100000, true);
        QString error;
        QVERIFY(trueTypeSubset(tables, used, &error).isEmpty());
        QVERIFY2(error.startsWith(QStringLiteral("the font cannot be embedded: ")), qPrintable(error));
    }

    void refusingSinkEndsTheFile_data()
    {
        // The number of calls the sink takes before it says no: with 5, the sixth call is the
        // first to be refused.
        QTest::addColumn<int>("acceptedCalls");
        QTest::newRow("at once") << 0;
        QTest::newRow("after the head") << 1;
        QTest::newRow("within the pages") << 5;
        QTest::newRow("at the fonts") << 40;
    }

    void refusingSinkEndsTheFile()
    {
        QFETCH(int, acceptedCalls);
        const SheetData sheet = vgtest::goldenSheet(QStringLiteral("example"));
        QByteArray whole;
        QString error;
        // A full run first shows that the sheet itself can be written, so the failure further down
        // comes from the sink.
        QVERIFY2(renderSheetsPdf(QVector<SheetData>{sheet}, SheetPdfOptions(), &whole, &error), qPrintable(error));
        int calls = 0;
        bool calledAfterRefusal = false;
        bool refused = false;
        const PdfSink sink = [&](const char *, size_t) {
            if (refused)
                calledAfterRefusal = true;
            if (calls++ >= acceptedCalls) {
                refused = true;
                return false;
            }
            return true;
        };
        QVERIFY(!writeSheetsPdf(QVector<SheetData>{sheet}, SheetPdfOptions(), sink, &error));
        QVERIFY(!error.isEmpty());
        // Shows that the row did reach its refusal: with 40 calls accepted, the file must need at
        // least 41.
        QVERIFY(refused);
        // Once the sink has returned false the writer must leave it alone, so a sink may give up
        // its target as soon as it refuses.
        QVERIFY(!calledAfterRefusal);
    }

    void sameFileEveryRun()
    {
        // Sections and their labels are written on all cores; fonts, their
        // names and the order of every object still come out the same.
        const SheetData sheet = vgtest::goldenSheet(QStringLiteral("format 1, prefix, intervals"));
        QVERIFY(sheet.problem.isEmpty());
        QByteArray first;
        QString error;
        QVERIFY2(renderSheetsPdf(QVector<SheetData>{sheet, sheet}, SheetPdfOptions(), &first, &error),
                 qPrintable(error));
        for (int run = 0; run < 3; ++run) {
            QByteArray again;
            QVERIFY(renderSheetsPdf(QVector<SheetData>{sheet, sheet}, SheetPdfOptions(), &again, &error));
            QCOMPARE(withoutDate(again), withoutDate(first));
        }
    }

    void fontsEmbeddedAsSubsets()
    {
        const SheetData sheet = vgtest::goldenSheet(QStringLiteral("example"));
        QByteArray pdf;
        QString error;
        QVERIFY2(renderSheetsPdf(QVector<SheetData>{sheet}, SheetPdfOptions(), &pdf, &error), qPrintable(error));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        QVERIFY(vgtest::writeFile(path, pdf));
        const vgtest::ProcessResult check = vgtest::runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        QVERIFY2(check.exitCode == 0, check.out.constData());
        const vgtest::ProcessResult fonts = vgtest::runProgram(QStringLiteral("pdffonts"), {path});
        QCOMPARE(fonts.exitCode, 0);
        // Each font line: NAME+TAG, CID TrueType, Identity-H, emb sub uni all "yes".
        const QStringList lines = QString::fromUtf8(fonts.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(lines.size() >= 2); // the Latin letters and the Thai ones
        bool thai = false;
        for (const QString &line : lines) {
            // The six capitals and the plus sign are the tag that PDF puts before the name of a
            // subset font.
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+\\s+CID TrueType\\s+Identity-H\\s+yes yes yes"))
                         .match(line)
                         .hasMatch(),
                     qPrintable(line));
            thai = thai || line.contains(QLatin1String("Loma")) || line.contains(QLatin1String("Garuda"));
        }
        QVERIFY(thai);
        // This searches the raw bytes, so a word inside a compressed stream would not be noticed.
        QVERIFY(!pdf.contains("QPdf") && !pdf.contains("Qt "));
    }
};

QTEST_MAIN(TestPdfWriter)
#include "tst_pdfwriter.moc"
