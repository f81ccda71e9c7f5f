// SPDX-License-Identifier: GPL-3.0-or-later
// What the import gives, kept as it was before the reading was made fast:
// for sample texts of every format and for generated large files (line
// ends of every kind, blanks beyond ASCII, numbers of every shape, faults
// deep in a file), the sections with every bit of their points, the notes,
// and each message with its line are digested and compared with the digests
// the reader gave before. A change of any byte of any of them fails here.
#include "import/importsections.h"
#include "import/knownformats.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

using namespace vg;

namespace {

/// A generator of the same bytes on every platform: the engine is fixed by
/// the standard, and only its raw numbers are used.
class Random
{
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    unsigned below(unsigned n) { return unsigned(m_engine() % n); }
    bool oneIn(unsigned n) { return below(n) == 0; }

private:
    std::mt19937 m_engine;
};

std::string fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

/// A line end of a kind the random picks now and then; LF mostly.
const char *lineEnd(Random &r)
{
    static const char *const ends[] = {"\r\n", "\r", "\x0b", "\x0c", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xa9"};
    return r.oneIn(40) ? ends[r.below(7)] : "\n";
}

/// A separator of tokens: a comma mostly, blanks, tabs and blanks beyond ASCII around it.
std::string separator(Random &r)
{
    switch (r.below(30)) {
    case 0: return " , ";
    case 1: return ",\t";
    case 2: return "\xc2\xa0,"; // no-break space
    case 3: return ",\xe3\x80\x80"; // ideographic space
    case 4: return ", ";
    default: return ",";
    }
}

/// A number text as survey programs write them, and now and then as few do.
std::string numberText(Random &r, double v, int decimals)
{
    switch (r.below(60)) {
    case 0: return fixed(v, 0);
    case 1: return (v < 0 ? "" : "+") + fixed(v, decimals);
    case 2: return fixed(v, 12) + "000";
    case 3: {
        char text[64];
        std::snprintf(text, sizeof text, "%.6e", v);
        return text;
    }
    case 4: return fixed(v, 17);
    case 5: return (v < 0 ? "-00" : "00") + fixed(std::fabs(v), decimals);
    default: return fixed(v, decimals);
    }
}

/// A Station-Offset file of about the given size: 21 points a station,
/// lines of every ending, blanks around separators, lines of a wrong count,
/// blank lines; with fault > 0 that many lines down the file holds a
/// number that does not parse (1), a value beyond any survey (2), or a
/// station written as "12+50.0" (3).
QByteArray stationOffsetFile(unsigned seed, int bytes, int fault, int faultLine)
{
    Random r(seed);
    std::string out;
    if (seed % 2 == 0)
        out += "\xef\xbb\xbf"; // a byte-order mark
    int line = 0;
    for (int station = 0; int(out.size()) < bytes; ++station) {
        const double sta = 12.5 * station + (r.oneIn(10) ? 0.001 * r.below(1000) : 0.0);
        for (int k = 0; k <= 20; ++k, ++line) {
            const double offset = -50.0 + 5.0 * k + 0.01 * r.below(100);
            const double elev = 100.0 + 0.001 * r.below(100000) - 50.0 * (r.oneIn(500) ? 1 : 0);
            if (fault && line == faultLine) {
                if (fault == 1)
                    out += fixed(sta, 3) + ",-1.5x," + fixed(elev, 3);
                else if (fault == 2)
                    out += fixed(sta, 3) + "," + fixed(offset, 3) + ",12345678.9";
                else
                    out += "12+50.0," + fixed(offset, 3) + "," + fixed(elev, 3);
                out += "\n";
                continue;
            }
            if (r.oneIn(300))
                out += "  \t "; // a blank line
            else if (r.oneIn(300))
                out += fixed(sta, 2) + "," + fixed(offset, 2); // two tokens: skipped
            else if (r.oneIn(300))
                out += fixed(sta, 2) + "," + fixed(offset, 2) + "," + fixed(elev, 2) + ",9"; // four
            else
                out += (r.oneIn(50) ? " " : "") + numberText(r, sta, 8) + separator(r) + numberText(r, offset, 4)
                    + separator(r) + numberText(r, elev, 5) + (r.oneIn(50) ? "\t" : "");
            out += lineEnd(r);
        }
    }
    if (seed % 3 == 0)
        out.resize(out.size() - 1); // no line end after the last line
    return QByteArray(out.data(), int(out.size()));
}

/// "Illinois D.O.T." lines: a station and up to ten points in fixed columns.
QByteArray illinoisFile(unsigned seed, int lines)
{
    Random r(seed);
    std::string out;
    char text[32];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(text, sizeof text, "%-9s", fixed(25.0 * (i / 3), 2).c_str());
        out += text;
        const int points = 1 + int(r.below(10));
        for (int p = 0; p < points; ++p) {
            std::snprintf(text, sizeof text, "%6d%6d", int(r.below(2000)) - 1000, int(r.below(400)) - 200);
            out += text;
        }
        out += "\n";
    }
    return QByteArray(out.data(), int(out.size()));
}

/// "Cooper Eng" groups: a station and its count, then a line a point.
QByteArray cooperFile(unsigned seed, int stations)
{
    Random r(seed);
    std::string out;
    for (int s = 0; s < stations; ++s) {
        const int points = int(r.below(14));
        out += fixed(50.0 * s, 2) + ", " + std::to_string(points) + "\n";
        for (int p = 0; p < points; ++p)
            out += fixed(-50.0 + 7.5 * p, 2) + ",     " + fixed(0.01 * r.below(10000) - 50.0, 2) + "\n";
        if (r.oneIn(20))
            out += "\n";
    }
    return QByteArray(out.data(), int(out.size()));
}

/// Everything the import says of a file, in one text, with the file's
/// name made "FILE" (the folder differs from run to run).
QByteArray importText(const QString &path, int format)
{
    const SectionImportResult result = importSectionLines(path, format);
    auto named = [&path](QString text) { return text.replace(path, QStringLiteral("FILE")).toUtf8(); };
    QByteArray out;
    out += "status " + QByteArray::number(int(result.status)) + "\n";
    out += "message " + named(result.message) + "\n";
    out += "reason " + named(result.reason) + "\n";
    out += "detail " + named(result.detail) + "\n";
    out += "sample " + QCryptographicHash::hash(result.detailedText.toUtf8(), QCryptographicHash::Sha1).toHex() + "\n";
    for (const QString &note : result.notes)
        out += "note " + note.toUtf8() + "\n";
    for (const SectionLine &line : result.sectionLines) {
        out += "section " + line.sectionName().toUtf8() + "\n";
        for (const SectionPoint &p : line.sectionPoints()) {
            for (double v : {p.offset, p.elevation, p.third}) {
                quint64 bits;
                std::memcpy(&bits, &v, sizeof bits);
                out += QByteArray::number(bits, 16) + ' ';
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace

class TestImportResults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sampleOfEveryFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("digest");
        // Formats of the same decimals give the same sections of the samples' survey.
        const char *const digests[NumKnownFormats] = {
            "f1389b47ae134a30bd077cf7bccafd46d4310ac0", "7be09c43c731e4bd966dbb3968109a3dcbde0b11", "f1389b47ae134a30bd077cf7bccafd46d4310ac0",
            "7be09c43c731e4bd966dbb3968109a3dcbde0b11", "7be09c43c731e4bd966dbb3968109a3dcbde0b11", "fc5bd26e67b76e08f36b00e36f3ffd65494ad027",
            "fc5bd26e67b76e08f36b00e36f3ffd65494ad027", "a9b820bf6af8d223f7e6ab37bb441b6a71474b74", "fc5bd26e67b76e08f36b00e36f3ffd65494ad027",
            "7be09c43c731e4bd966dbb3968109a3dcbde0b11", "fc5bd26e67b76e08f36b00e36f3ffd65494ad027", "fc5bd26e67b76e08f36b00e36f3ffd65494ad027",
            "7be09c43c731e4bd966dbb3968109a3dcbde0b11", "f1389b47ae134a30bd077cf7bccafd46d4310ac0", "fc5bd26e67b76e08f36b00e36f3ffd65494ad027",
            "e1c436666520271a3798fdb6e5f9fc51330365d7", "a9b820bf6af8d223f7e6ab37bb441b6a71474b74", "7be09c43c731e4bd966dbb3968109a3dcbde0b11",
            "7be09c43c731e4bd966dbb3968109a3dcbde0b11", "f1389b47ae134a30bd077cf7bccafd46d4310ac0", "f1389b47ae134a30bd077cf7bccafd46d4310ac0",
            "fc5bd26e67b76e08f36b00e36f3ffd65494ad027", "e1c436666520271a3798fdb6e5f9fc51330365d7", "fc5bd26e67b76e08f36b00e36f3ffd65494ad027",
            "e1c436666520271a3798fdb6e5f9fc51330365d7", "164ea9193dc2bb60efd2aa6ed01bb679f2cbe35e", "4f64c3742447417e6823ce9045915b2398716426",
        };
        for (int i = 0; i < NumKnownFormats; ++i)
            QTest::newRow(qPrintable(knownFormatName(i))) << i << QByteArray(digests[i]);
    }

    // Each format's sample, read with its own format.
    void sampleOfEveryFormat()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, digest);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(format == HecRasFormatIndex ? QStringLiteral("sample.geo")
                                                                      : QStringLiteral("sample.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(knownFormatExample(format).toUtf8());
        f.close();
        const QByteArray text = importText(path, format);
        QCOMPARE(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex(), digest);
    }

    void generatedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("digest");
        const QString so = QStringLiteral("Station-Offset(Sta,Offset,Elev)");
        // Larger than a piece the reader decodes at a time (1 MB).
        QTest::newRow("station-offset 3 MB") << stationOffsetFile(1, 3000000, 0, 0) << so << QByteArray("8169dc46a97625af3587c3b72fb8e752396b4b74");
        QTest::newRow("station-offset with a mark, no end") << stationOffsetFile(6, 1200000, 0, 0) << so
                                                            << QByteArray("d69c83aacf4cbc4874614a7045fe1d0896703c43");
        QTest::newRow("a number that does not parse deep down") << stationOffsetFile(3, 2500000, 1, 61234) << so
                                                                << QByteArray("3e6258f4d4ed1992ac00e62712b46ed2e0854ada");
        QTest::newRow("a value beyond any survey") << stationOffsetFile(5, 1500000, 2, 40321) << so << QByteArray("7c8fe27d9ea802f018e39d2e17f8151c216433eb");
        QTest::newRow("a station with a plus") << stationOffsetFile(7, 300000, 3, 777) << so << QByteArray("947dd110070806fa0d0faabb89cd0d4d700f0720");
        QTest::newRow("illinois fixed columns") << illinoisFile(11, 20000) << QStringLiteral("Illinois D.O.T.")
                                                << QByteArray("04f6f01324ec1839d89cc05991a827231ab0afd3");
        QTest::newRow("cooper groups") << cooperFile(13, 20000) << QStringLiteral("Cooper Eng") << QByteArray("f27dc20af8db1b69c06f574430d3158925058751");
        QTest::newRow("station-offset text read as intra") << stationOffsetFile(9, 200000, 0, 0)
                                                           << QStringLiteral("Intra") << QByteArray("894495a1ba0132c914ecfcc9403ca7c787db54ee");
    }

    void generatedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, format);
        QFETCH(QByteArray, digest);
        int index = -1;
        for (int i = 0; i < NumKnownFormats; ++i)
            if (knownFormatName(i) == format)
                index = i;
        QVERIFY(index >= 0);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("survey.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(file), qint64(file.size()));
        f.close();
        const QByteArray text = importText(path, index);
        QCOMPARE(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex(), digest);
    }
};

QTEST_GUILESS_MAIN(TestImportResults)
#include "tst_importresults.moc"
