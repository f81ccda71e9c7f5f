// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "import/importerrors.h"
#include "import/importhecras.h"
#include "import/importtestutil.h"
#include "import/knownformats.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

// A small export of two cross sections with a north-south cut line each.
QString smallExport()
{
    // Tests edit this text by exact match, and a QString replace that finds nothing leaves the
    // string as it was, so changing spacing or digits here can quietly turn those edits into
    // no-ops. The reach and the second section carry no stream or reach name, and the surface
    // point at 1003, 2014 lies 4 off its cut line on purpose.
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

// An export as HEC-RAS writes it: indented, and no blank line after the point
// lists. Two reaches side by side, one centre line each; cross sections with
// cut lines of 2 points (50), of 5 points bent at a right angle (40), of 3
// points whose middle one is not where the stream crosses (20), one beyond
// the end of the centre lines (300), and one whose cut line crosses both
// centre lines (250).
QString realExport(const QString &reachOf250 = QStringLiteral("Lower"))
{
    // The %1 near the end is the reach name of section 250, filled in by arg(), so no other %1 to
    // %99 sequence may appear in this text. Stations run 50, 40, 20, 300, 250, not sorted, and the
    // tests index the parsed sections in that file order. The centre lines stand at x 1000 (Upper)
    // and x 1100 (Lower), both from y 1900 to 2100, which is why the cut line at y 2300 meets
    // neither.
    return QStringLiteral(
               "#Exported from HEC-RAS\n"
               "BEGIN HEADER:\n"
               "  UNITS: ENGLISH\n"
               "  NUMBER OF REACHES: 2\n"
               "  NUMBER OF CROSS-SECTIONS: 5\n"
               "END HEADER:\n"
               "BEGIN STREAM NETWORK:\n"
               "  ENDPOINT: 1000, 1900, 0, 1\n"
               "  ENDPOINT: 1000, 2100, 0, 2\n"
               "  ENDPOINT: 1100, 1900, 0, 3\n"
               "  ENDPOINT: 1100, 2100, 0, 4\n"
               "  REACH:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: Upper\n"
               "    FROM POINT: 1\n"
               "    TO POINT: 2\n"
               "    CENTERLINE:\n"
               "      1000, 1900, 0, 0\n"
               "      1000, 2100, 0, 200\n"
               "  END:\n"
               "  REACH:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: Lower\n"
               "    CENTERLINE:\n"
               "      1100, 1900\n"
               "      1100, 2100\n"
               "  END:\n"
               "END STREAM NETWORK:\n"
               "BEGIN CROSS-SECTIONS:\n"
               "  CROSS-SECTION:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: Upper\n"
               "    STATION: 50\n"
               "    BANK POSITIONS: 0.4, 0.6\n"
               "    CUT LINE:\n"
               "      990, 2000\n"
               "      1012, 2000\n"
               "    SURFACE LINE:\n"
               "      990, 2000, 5.0\n"
               "      996, 2000, 3.0\n"
               "      1000.4, 2000, 1.0\n"
               "      1004, 2000, 2.0\n"
               "      1012, 2000, 4.5\n"
               "  END:\n"
               "  CROSS-SECTION:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: Upper\n"
               "    STATION: 40\n"
               "    CUT LINE:\n"
               "      985, 1960\n"
               "      995, 1960\n"
               "      1005, 1960\n"
               "      1005, 1970\n"
               "      1005, 1980\n"
               "    SURFACE LINE:\n"
               "      985, 1960, 3.0\n"
               "      993, 1960, 2.0\n"
               "      1000, 1960, 0.5\n"
               "      1005, 1960, 1.0\n"
               "      1005, 1966, 2.5\n"
               "      1005, 1980, 4.0\n"
               "  END:\n"
               "  CROSS-SECTION:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: Upper\n"
               "    STATION: 20\n"
               "    CUT LINE:\n"
               "      990.125, 2020.125\n"
               "      1003.125, 2020.125\n"
               "      1010.125, 2020.125\n"
               "    SURFACE LINE:\n"
               "      990.125, 2020.125, 4.0\n"
               "      995.5, 2020.125, 2.0\n"
               "      1000.25, 2020.125, 1.0\n"
               "      1003.5, 2020.125, 1.5\n"
               "      1010.125, 2020.125, 4.0\n"
               "  END:\n"
               "  CROSS-SECTION:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: Upper\n"
               "    STATION: 300\n"
               "    BANK POSITIONS: 0.25, 0.75\n"
               "    CUT LINE:\n"
               "      990, 2300\n"
               "      1010, 2300\n"
               "    SURFACE LINE:\n"
               "      990, 2300, 5.0\n"
               "      999, 2300, 2.0\n"
               "      1002, 2300, 1.0\n"
               "      1010, 2300, 5.0\n"
               "  END:\n"
               "  CROSS-SECTION:\n"
               "    STREAM ID: Mill\n"
               "    REACH ID: %1\n"
               "    STATION: 250\n"
               "    CUT LINE:\n"
               "      990, 2050\n"
               "      1110, 2050\n"
               "    SURFACE LINE:\n"
               "      990, 2050, 6.0\n"
               "      1000, 2050, 3.0\n"
               "      1050, 2050, 5.0\n"
               "      1099, 2050, 2.0\n"
               "      1110, 2050, 6.0\n"
               "  END:\n"
               "END CROSS-SECTIONS:\n")
        .arg(reachOf250);
}

// Joins the points as offset/elevation/third, separated by semicolons. arg() prints doubles with
// six significant digits and no trailing zeros, so -10.0 reads "-10" and tiny rounding errors
// vanish from the comparison.
QString points(const SectionLine &line)
{
    QStringList parts;
    for (const SectionPoint &p : line.sectionPoints())
        parts << QStringLiteral("%1/%2/%3").arg(p.offset).arg(p.elevation).arg(p.third);
    return parts.join(';');
}

} // namespace

// Checks how HEC-RAS geometry text becomes section lines of offset, elevation and station, along
// with the notes, stream endpoints and errors the parser reports. Each slot builds its own text
// and parser and shares no state with the others, so slots can run alone or in another order. Most
// tests pass a name and the text directly, where the name is just a label; fileInput goes through
// the constructor that reads from disk. A slot ending in _data fills the rows for the slot of the
// same name without that ending.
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
        // The centre is looked up by its elevation, so the check that its offset is zero does not
        // depend on the value under test. The exact comparison holds because the literal and the
        // parsed text give the same double.
        for (int i = 0; i < pts.size(); ++i)
            if (pts[i].elevation == -9.9498836035373)
                centre = i;
        // This rejects the -1 of a failed search before pts[centre] is read, and it demands at
        // least one point on each side of the centre.
        QVERIFY(centre > 0 && centre < pts.size() - 1);
        QCOMPARE(pts[centre].offset, 0.0);
        for (int i = 0; i < pts.size(); ++i) {
            // The third value of a point is its station, here 0 as in the section's name.
            QCOMPARE(pts[i].third, 0.0);
            if (i < centre)
                QVERIFY(pts[i].offset < 0.0);
            else if (i > centre)
                QVERIFY(pts[i].offset > 0.0);
        }
        // The end offsets come from distance calculations, so they are compared with a tolerance,
        // unlike the centre, which must be zero.
        VG_FUZZY_COMPARE(pts.first().offset, -50.0, 1e-6);
        VG_FUZZY_COMPARE(pts.last().offset, 50.0, 1e-6);
        QCOMPARE(parser.streamEndpoints().size(), 2);
        // Endpoint values are kept as text, so "-9.95" and the trailing "1" are compared as
        // strings with the spaces after the commas gone.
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
        // The cut line starts at x 990 and the centre line crosses it 10 along, at x 1000. The
        // point at x 994 is 4 along, so its offset is 4 - 10 = -6, and the last one is 20 - 10 =
        // 10.
        QCOMPARE(points(parser.sectionLines()[0]), QStringLiteral("-10/-1/10.5;-6/-2/10.5;0/-3/10.5;3/-2.5/10.5;10/-1.5/10.5"));
        QCOMPARE(points(parser.sectionLines()[1]), QStringLiteral("-10/-1/20;0/-3/20;10/-1.5/20"));
        // The whole list is compared, so an extra note fails the test. Both sections are crossed
        // by the centre line at x 1000 and therefore add no note, even though the reach has no
        // name to match.
        QCOMPARE(parser.notes(), QStringList{QStringLiteral("units: METRIC, as the header declares; offsets and "
                                                            "elevations are kept as the file has them")});
    }

    // Offsets along cut lines of any number of points, from the surface point
    // nearest to where the centre line of the section's reach crosses the cut
    // line. Worked out by hand.
    void realExportSections_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        // Expected points are offset/elevation/station, where an offset is the point's distance
        // along the cut line minus that of the centre point. For section 20 the crossing is at x
        // 1000, 9.875 along; the surface point at 1000.25, 10.125 along, is nearest and becomes
        // zero. The point at 995.5 is 5.375 along, giving 5.375 - 10.125 = -4.75.
        QTest::addColumn<QString>("points");
        // Crossing at x 1000 (10 along); the nearest surface point is 0.4 beyond.
        QTest::newRow("cut line of 2 points") << 0 << "50"
                                              << "-10.4/5.0/50.0;-4.4/3.0/50.0;0.0/1.0/50.0;3.6/2.0/50.0;11.6/4.5/50.0";
        // Along the bend: the point at 1005, 1966 is 26 along, 7.8 from the centre in plan.
        QTest::newRow("cut line of 5 points")
            << 1 << "40" << "-15.0/3.0/40.0;-7.0/2.0/40.0;0.0/0.5/40.0;5.0/1.0/40.0;11.0/2.5/40.0;25.0/4.0/40.0";
        // Matching the middle cut point's text would take the point at 1003.5.
        QTest::newRow("middle cut point off the stream")
            << 2 << "20" << "-10.125/4.0/20.0;-4.75/2.0/20.0;0.0/1.0/20.0;3.25/1.5/20.0;9.875/4.0/20.0";
        // No centre line comes near: the middle of the bank positions, x 1000.
        QTest::newRow("beyond the centre lines") << 3 << "300"
                                                 << "-9.0/5.0/300.0;0.0/2.0/300.0;3.0/1.0/300.0;11.0/5.0/300.0";
        // The section's own reach crosses at x 1100.
        QTest::newRow("the section's reach")
            << 4 << "250" << "-109.0/6.0/250.0;-99.0/3.0/250.0;-49.0/5.0/250.0;0.0/2.0/250.0;11.0/6.0/250.0";
    }
    void realExportSections()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        // This local hides the points() helper above, so the actual values are formatted with
        // vgtest::pointsText, whose output keeps a decimal as in "-9.0".
        QFETCH(QString, points);
        ParseHecRasFile parser(QStringLiteral("mill.geo"), realExport());
        QVERIFY(parser.success());
        QCOMPARE(parser.sectionLines().size(), 5);
        const SectionLine &line = parser.sectionLines()[index];
        QCOMPARE(line.sectionName(), name);
        QCOMPARE(vgtest::pointsText(line.sectionPoints()), points);
    }

    void realExportNotes()
    {
        ParseHecRasFile parser(QStringLiteral("mill.geo"), realExport());
        // The units note comes first, then one for section 300 only; crossing two centre lines, as
        // section 250 does, is not noted. The middle of the banks 0.25 and 0.75 is half of the 20
        // long cut line, x 1000, and the surface point at 999 is nearer to it than the one at
        // 1002.
        QCOMPARE(parser.notes(),
                 (QStringList{QStringLiteral("units: ENGLISH, as the header declares; offsets and elevations are kept "
                                             "as the file has them"),
                              QStringLiteral("cross section \"300\": the stream centre line does not cross its cut "
                                             "line; its offsets are measured from the surface point nearest the "
                                             "middle of its bank positions")}));
        QCOMPARE(parser.streamEndpoints().size(), 4);
        // Points are counted over both reaches, two each. The first reach lists four values per
        // point and the second only two, and both forms are accepted.
        QCOMPARE(parser.centerlinePointCount(), 4);
    }

    // A section of no reach of the network takes the first crossing along its cut line.
    void reachOfAnotherName()
    {
        ParseHecRasFile parser(QStringLiteral("mill.geo"), realExport(QStringLiteral("Middle")));
        // No reach is called Middle, so both centre lines are candidates. From x 990 the cut line
        // meets x 1000 first, 10 along, before x 1100 at 110 along, so zero moves to the surface
        // point at x 1000. With the name Lower it sits at x 1099 instead.
        QCOMPARE(vgtest::pointsText(parser.sectionLines()[4].sectionPoints()),
                 QStringLiteral("-10.0/6.0/250.0;0.0/3.0/250.0;50.0/5.0/250.0;99.0/2.0/250.0;110.0/6.0/250.0"));
    }

    // Without bank positions the middle of the cut line stands in.
    void middleOfTheCutLine()
    {
        QString text = realExport();
        text.replace(QStringLiteral("    BANK POSITIONS: 0.25, 0.75\n"), QString());
        // Moving this point to 1000.5 puts it 0.5 from the middle at x 1000, closer than the point
        // at 999, so it becomes the centre and the first offset is 990 - 1000.5 = -10.5.
        text.replace(QStringLiteral("      1002, 2300, 1.0\n"), QStringLiteral("      1000.5, 2300, 1.0\n"));
        ParseHecRasFile parser(QStringLiteral("mill.geo"), text);
        QCOMPARE(vgtest::pointsText(parser.sectionLines()[3].sectionPoints()),
                 QStringLiteral("-10.5/5.0/300.0;-1.5/2.0/300.0;0.0/1.0/300.0;9.5/5.0/300.0"));
        // The middle of the banks and the middle of the cut line are both x 1000 here, so the
        // offsets cannot tell which one was used. Only the end of the note does.
        QVERIFY(parser.notes().last().endsWith(QStringLiteral("the middle of its cut line")));
    }

    // The layout with blank lines after each list reads as the one without.
    void blankLinesOrNone()
    {
        QString spaced = realExport();
        spaced.replace(QStringLiteral("\n    SURFACE LINE:"), QStringLiteral("\n\n    SURFACE LINE:"));
        // This matches the END of a section that is followed by another section. The last section
        // and the reaches keep their END directly after the list, so both layouts are mixed in one
        // text.
        spaced.replace(QStringLiteral("\n  END:\n  CROSS"), QStringLiteral("\n\n  END:\n  CROSS"));
        spaced.replace(QStringLiteral("  ENDPOINT: 1100, 2100, 0, 4\n"),
                       QStringLiteral("  ENDPOINT: 1100, 2100, 0, 4\n\n"));
        // Guards against the case where none of the replacements matched, in which the test would
        // compare the export with itself.
        QVERIFY(spaced != realExport());
        ParseHecRasFile a(QStringLiteral("a.geo"), realExport());
        ParseHecRasFile b(QStringLiteral("b.geo"), spaced);
        QCOMPARE(b.sectionLines().size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(b.sectionLines()[i].sectionPoints(), a.sectionLines()[i].sectionPoints());
        QCOMPARE(b.streamEndpoints().size(), 4);
    }

    // The centre point is the surface point nearest to the crossing, whether
    // or not its text agrees with a cut point's.
    void centrePointNearestTheCrossing()
    {
        QString text = smallExport();
        // Dropping the point off the line leaves four surface points, so index 2 is the centre and
        // index 3 the last one.
        text.replace(QStringLiteral("1003.000, 2014.000, -2.5\n"), QString());
        // The elevation in the search text keeps the cut point at the same coordinates unchanged,
        // so afterwards the two no longer agree as text. The moved point is 10.0004 along, which
        // gives -10.0004 for the first point and 20 - 10.0004 = 9.9996 for the last; its 0.0007
        // sideways does not count.
        text.replace(QStringLiteral("1000.000, 2010.000, -3.0"), QStringLiteral("1000.0004, 2010.0007, -3.0"));
        ParseHecRasFile parser(QStringLiteral("x.geo"), text);
        QVERIFY(parser.success());
        const SectionPoints &pts = parser.sectionLines()[0].sectionPoints();
        // QCOMPARE on doubles uses a relative tolerance, which shrinks to nothing at zero, so the
        // centre's offset has to be exactly 0.
        QCOMPARE(pts[2].offset, 0.0);
        QCOMPARE(pts[0].offset, -10.0004);
        QCOMPARE(pts[3].offset, 9.9996);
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
        // Each occurrence is blanked, so a marker that belongs to a section, such as CUT LINE:,
        // disappears from both sections and not just from the first. The newline stays, which
        // leaves an empty line in its place.
        text.replace(marker + QLatin1Char('\n'), QStringLiteral("\n"));
        // A try block is used because the message is checked as well as the type. It must quote
        // the name passed to the constructor. QFAIL returns from the slot rather than throwing, so
        // the handler below does not swallow it.
        try {
            ParseHecRasFile parser(QStringLiteral("river.geo"), text);
            QFAIL("no error raised");
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Cannot open file \"river.geo\" it doesn't appear to be a valid format of HEC-RAS."));
        }
    }

    // Each row swaps one fragment of the small export for a broken one while all section markers
    // stay in place, so the failure has to be a conversion error and not a wrong format. An empty
    // replacement deletes the fragment, which leaves the second cut line with a single point, and
    // the row without length repeats one point so that the line measures 0.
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
        // A fragment that is not in the text would make indexOf return -1 below, so a stale row
        // fails here with a clear cause.
        QVERIFY(text.contains(from));
        // Replacing by position changes the first occurrence only, so each row breaks one place in
        // the text.
        text.replace(text.indexOf(from), from.size(), to);
        // Parsing happens inside the constructor, so building a temporary is enough to raise the
        // error.
        QVERIFY_EXCEPTION_THROWN(ParseHecRasFile(QStringLiteral("x.geo"), text), XSConversionError);
    }

    // Stations are paired with sections by their order in the text, not by the block they stand
    // in. The 99 in the header therefore names the first section, 10.5 moves on to the second, and
    // 20 is left without a section.
    void extraStationShiftsPairing()
    {
        QString text = smallExport();
        text.replace(QStringLiteral("UNITS: METRIC\n"), QStringLiteral("UNITS: METRIC\nSTATION: 99\n"));
        ParseHecRasFile parser(QStringLiteral("x.geo"), text);
        QVERIFY(parser.success());
        QCOMPARE(parser.sectionLines().size(), 2);
        QCOMPARE(parser.sectionLines()[0].sectionName(), QStringLiteral("99"));
        QCOMPARE(parser.sectionLines()[1].sectionName(), QStringLiteral("10.5"));
        // Three points show that the second section kept its own surface line, since the first one
        // has five; only the names have shifted.
        QCOMPARE(parser.sectionLines()[1].sectionPoints().size(), 3);
    }

    void fileInput()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.geo"));
        QByteArray bytes = smallExport().toUtf8();
        // The two bytes are not valid UTF-8, and reading must still succeed with both sections.
        // The literal is split because a hex escape takes in all hex digits that follow, so the
        // "a" of "al" would otherwise become part of \xFE.
        bytes.replace("STREAM ID: Canal", "STREAM ID: Can\xFF\xFE" "al");
        QVERIFY(vgtest::writeFile(path, bytes));
        ParseHecRasFile parser(path);
        QVERIFY(parser.success());
        QCOMPARE(parser.sectionLines().size(), 2);
        // A file that cannot be opened raises a read error, distinct from the wrong format and
        // conversion errors raised for bad content.
        QVERIFY_EXCEPTION_THROWN(ParseHecRasFile(dir.filePath(QStringLiteral("none.geo"))), XSReadError);
    }

    void truncatedExportsNeverCrash()
    {
        const QString full = knownFormatExample(HecRasFormatIndex);
        // Cuts start at 0, the empty text, and advance by 97 characters, so they fall inside
        // numbers and markers as well as between lines.
        for (int cut = 0; cut < full.size(); cut += 97) {
            try {
                ParseHecRasFile parser(QStringLiteral("x.geo"), full.left(cut));
                // A shortened text may parse, raise a wrong format or raise a conversion error.
                // Other exception types are not caught here and so count as a failure.
                QVERIFY(parser.sectionLines().size() <= 3);
            } catch (const WrongFormatXSError &) {
            } catch (const XSConversionError &) {
            }
        }
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImportHecRas)
#include "tst_importhecras.moc"
