// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "import/importerrors.h"
#include "import/importhecras.h"
#include "import/knownformats.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

// A small export of two cross sections with a north-south cut line each.
QString smallExport()
{
    return QStringLiteral(
        "BEGIN HEADER:\n"
        "UNITS: METRIC\n"
        "END HEADER:\n"
        "\n"
        "BEGIN STREAM NETWORK:\n"
        "Endpoint: 1000.00, 2000.00, -9.95, 1\n"
        "Endpoint: 1000.00, 2100.00, -9.00, 2\n"
        "\n"
        "REACH:\n"
        "CENTERLINE:\n"
        "1000.0, 2000.0\n"
        "1000.0, 2100.0\n"
        "END:\n"
        "END STREAM NETWORK:\n"
        "\n"
        "BEGIN CROSS-SECTIONS:\n"
        "CROSS-SECTION:\n"
        "STREAM ID: Canal\n"
        "STATION: 10.5\n"
        "CUT LINE:\n"
        "990.000, 2010.000\n"
        "1000.000, 2010.000\n"
        "1010.000, 2010.000\n"
        "\n"
        "SURFACE LINE:\n"
        "990.000, 2010.000, -1.0\n"
        "994.000, 2010.000, -2.0\n"
        "1000.000, 2010.000, -3.0\n"
        "1003.000, 2014.000, -2.5\n"
        "1010.000, 2010.000, -1.5\n"
        "\n"
        "END:\n"
        "CROSS-SECTION:\n"
        "STATION: 20\n"
        "CUT LINE:\n"
        "990.000, 2020.000\n"
        "1000.000, 2020.000\n"
        "1010.000, 2020.000\n"
        "\n"
        "SURFACE LINE:\n"
        "990.000, 2020.000, -1.0\n"
        "1000.000, 2020.000, -3.0\n"
        "1010.000, 2020.000, -1.5\n"
        "\n"
        "END:\n"
        "END CROSS-SECTIONS:\n");
}

QString points(const SectionLine &line)
{
    QStringList parts;
    for (const SectionPoint &p : line.sectionPoints())
        parts << QStringLiteral("%1/%2/%3").arg(p.offset).arg(p.elevation).arg(p.third);
    return parts.join(';');
}

} // namespace

class TestImportHecRas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sampleStationZero()
    {
        ParseHecRasFile parser(QStringLiteral("sample.geo"), knownFormatExample(HecRasFormatIndex));
        QVERIFY(parser.success());
        const SectionLine *zero = nullptr;
        for (const SectionLine &l : parser.sectionLines())
            if (l.sectionName() == QLatin1String("0"))
                zero = &l;
        QVERIFY(zero);
        const SectionPoints &pts = zero->sectionPoints();
        int centre = -1;
        for (int i = 0; i < pts.size(); ++i)
            if (pts[i].elevation == -9.9498836035373)
                centre = i;
        QVERIFY(centre > 0 && centre < pts.size() - 1);
        QCOMPARE(pts[centre].offset, 0.0);
        for (int i = 0; i < pts.size(); ++i) {
            QCOMPARE(pts[i].third, 0.0);
            if (i < centre)
                QVERIFY(pts[i].offset < 0.0);
            else if (i > centre)
                QVERIFY(pts[i].offset > 0.0);
        }
        VG_FUZZY_COMPARE(pts.first().offset, -50.0, 1e-6);
        VG_FUZZY_COMPARE(pts.last().offset, 50.0, 1e-6);
        QCOMPARE(parser.streamEndpoints().size(), 2);
        QCOMPARE(parser.streamEndpoints().first(),
                 (QStringList{"308645.41", "8037666.89", "-9.95", "1"}));
        QCOMPARE(parser.centerlinePointCount(), 3);
    }

    // Offsets are distances along the cut line from the centre point; a
    // surface point off the line counts where it falls along it (the point
    // at 1003, 2014 is 3 along, though 5 from the centre in plan).
    void offsetsAlongTheCutLine()
    {
        ParseHecRasFile parser(QStringLiteral("x.geo"), smallExport());
        QVERIFY(parser.success());
        QCOMPARE(parser.sectionLines().size(), 2);
        QCOMPARE(parser.sectionLines()[0].sectionName(), QStringLiteral("10.5"));
        QCOMPARE(points(parser.sectionLines()[0]), QStringLiteral("-10/-1/10.5;-6/-2/10.5;0/-3/10.5;3/-2.5/10.5;10/-1.5/10.5"));
        QCOMPARE(points(parser.sectionLines()[1]), QStringLiteral("-10/-1/20;0/-3/20;10/-1.5/20"));
        QCOMPARE(parser.notes(), QStringList{QStringLiteral("units: METRIC, as the header declares; offsets and "
                                                            "elevations are kept as the file has them")});
    }

    void missingMarkerIsWrongFormat_data()
    {
        QTest::addColumn<QString>("marker");
        for (const char *m : {"BEGIN HEADER:", "END HEADER:", "BEGIN STREAM NETWORK:", "CENTERLINE:",
                              "END STREAM NETWORK:", "BEGIN CROSS-SECTIONS:", "CROSS-SECTION:", "CUT LINE:",
                              "END CROSS-SECTIONS:"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void missingMarkerIsWrongFormat()
    {
        QFETCH(QString, marker);
        QString text = smallExport();
        text.replace(marker + QLatin1Char('\n'), QStringLiteral("\n"));
        try {
            ParseHecRasFile parser(QStringLiteral("river.geo"), text);
            QFAIL("no error raised");
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Cannot open file \"river.geo\" it doesn't appear to be a valid format of HEC-RAS."));
        }
    }

    void conversionFailures_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("cut point of three values") << "1000.000, 2010.000\n" << "1000.000, 2010.000, 5\n";
        QTest::newRow("surface value not a number") << "994.000, 2010.000, -2.0" << "994.000, 20l0.000, -2.0";
        QTest::newRow("cut line of one point") << "990.000, 2020.000\n1000.000, 2020.000\n" << "";
        QTest::newRow("cut line without length") << "990.000, 2020.000\n1000.000, 2020.000\n1010.000, 2020.000\n"
                                                 << "990.000, 2020.000\n990.000, 2020.000\n";
        QTest::newRow("centre line point not a number") << "1000.0, 2100.0\n" << "1000.0, 21OO.0\n";
        QTest::newRow("station not a number") << "STATION: 20\n" << "STATION: 20*\n";
        QTest::newRow("stream endpoint of three values") << "Endpoint: 1000.00, 2100.00, -9.00, 2"
                                                         << "Endpoint: 1000.00, 2100.00, 2";
    }
    void conversionFailures()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QString text = smallExport();
        QVERIFY(text.contains(from));
        text.replace(text.indexOf(from), from.size(), to);
        QVERIFY_EXCEPTION_THROWN(ParseHecRasFile(QStringLiteral("x.geo"), text), XSConversionError);
    }

    void extraStationShiftsPairing()
    {
        QString text = smallExport();
        text.replace(QStringLiteral("UNITS: METRIC\n"), QStringLiteral("UNITS: METRIC\nSTATION: 99\n"));
        ParseHecRasFile parser(QStringLiteral("x.geo"), text);
        QVERIFY(parser.success());
        QCOMPARE(parser.sectionLines().size(), 2);
        QCOMPARE(parser.sectionLines()[0].sectionName(), QStringLiteral("99"));
        QCOMPARE(parser.sectionLines()[1].sectionName(), QStringLiteral("10.5"));
        QCOMPARE(parser.sectionLines()[1].sectionPoints().size(), 3);
    }

    void fileInput()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.geo"));
        QByteArray bytes = smallExport().toUtf8();
        bytes.replace("STREAM ID: Canal", "STREAM ID: Can\xFF\xFE" "al");
        QVERIFY(vgtest::writeFile(path, bytes));
        ParseHecRasFile parser(path);
        QVERIFY(parser.success());
        QCOMPARE(parser.sectionLines().size(), 2);
        QVERIFY_EXCEPTION_THROWN(ParseHecRasFile(dir.filePath(QStringLiteral("none.geo"))), XSReadError);
    }

    void truncatedExportsNeverCrash()
    {
        const QString full = knownFormatExample(HecRasFormatIndex);
        for (int cut = 0; cut < full.size(); cut += 97) {
            try {
                ParseHecRasFile parser(QStringLiteral("x.geo"), full.left(cut));
                QVERIFY(parser.sectionLines().size() <= 3);
            } catch (const WrongFormatXSError &) {
            } catch (const XSConversionError &) {
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestImportHecRas)
#include "tst_importhecras.moc"
