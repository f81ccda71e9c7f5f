// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "files/filereadbin.h"
#include "legacywriter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace vg;
using namespace vgtest;

Q_DECLARE_METATYPE(vgtest::LegacyValues)

namespace {

// Two sections of different length, with three points and one. The points are given in file order,
// elevation before offset, so {10.5, -25.0, 0.0} must load as offset -25.0 at elevation 10.5. The
// blanks around the first name must be gone after loading.
QVector<LegacySection> twoSections()
{
    LegacySection a;
    a.name = QStringLiteral("  0+000 ").toLatin1();
    a.y = 120.0;
    a.x = 300.0;
    a.top = 15.0;
    a.points = {{10.5, -25.0, 0.0}, {11.0, 0.0, 7.5}, {10.25, 25.0, 0.0}};
    LegacySection b;
    b.name = thaiBytes(QStringLiteral("กม.0+025"));
    b.points = {{9.0, -1.0, 0.0}};
    return {a, b};
}

// A file with section type 1, which has the project information and the section settings between
// the header and the sections. Tests pass changed values to damage one field and leave the rest
// good.
QByteArray groundFile(const LegacyValues &options = legacyOptionValues(),
                      const LegacyValues &info = legacyInformationValues())
{
    return legacyFile(legacyHeaderValues(1), info, options, twoSections());
}

// Reads from memory, without a file on disk. A test passes its own reader when it wants to look at
// that object afterwards; an exception from loadFrom goes straight through to the caller.
LegacyLoadResult load(const QByteArray &bytes, OpenXSFile *reader = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The braces matter: with QString() this line would declare a function instead of an object.
    OpenXSFile local(QString{});
    return (reader ? reader : &local)->loadFrom(buffer);
}

} // namespace

// Builds files field by field with the legacy writer, reads them with OpenXSFile and compares the
// result. Three outcomes are told apart: a load that succeeds, a damaged file that gives success
// false and an error text, and a file of some other program, which throws WrongFormatXSError.
// Sections of type 0 follow the header directly, while type 1 has two more blocks before them and
// longer section records.
class TestLegacyFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typicalFileOfTwoSections()
    {
        // With type 0 the two empty value sets add no bytes. A point takes 24 bytes, so three
        // points make the 72 below, and the whole file comes to 312.
        const QByteArray bytes = legacyFile(legacyHeaderValues(0), {}, {}, twoSections());
        // header, int16 2, a 58-byte record plus 72 bytes of points, then the second record
        QCOMPARE(bytes.size(), 98 + 2 + 58 + 72 + 58 + 24);
        OpenXSFile reader(QString{});
        const LegacyLoadResult r = load(bytes, &reader);
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.header.SectionType, 0);
        QCOMPARE(r.NumSection, 2);
        QCOMPARE(reader.NumSection(), 2);
        QVERIFY(r.maptexts.isEmpty());
        QCOMPARE(r.sections.size(), 2);
        const CrossSection &s = r.sections[0];
        // Keys count from 0 in file order, while the error texts count sections and points from 1.
        QCOMPARE(s.key(), 0);
        QCOMPARE(s.sectionName(), QStringLiteral("0+000"));
        // stored as y, x, top
        QCOMPARE(s.paperPos(), (PaperPos{300.0, 120.0, 15.0}));
        // stored as elevation, offset, third
        QCOMPARE(s.sectionPoints().size(), 3);
        QCOMPARE(s.sectionPoints()[0], (SectionPoint{-25.0, 10.5, 0.0}));
        QCOMPARE(s.sectionPoints()[1], (SectionPoint{0.0, 11.0, 7.5}));
        // The highest of 10.5, 11.0 and 10.25; the third value of a point plays no part.
        QCOMPARE(*s.maxElevation(), 11.0);
        QCOMPARE(r.sections[1].key(), 1);
        QCOMPARE(r.sections[1].sectionName(), QStringLiteral("กม.0+025"));
    }

    void groundFileMapsEveryBlock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ROAD.XSG"));
        QVERIFY(writeFile(path, groundFile()));
        OpenXSFile reader(path);
        // Goes through loadFile() and the path given to the reader, where most other tests hand
        // over an open buffer.
        const LegacyLoadResult r = reader.loadFile();
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.header.FullAppName, QStringLiteral("Vantrelograph for Windows"));
        QCOMPARE(r.header.Developer, QStringLiteral("By Tomas Velkrandt"));
        QCOMPARE(r.header.MajorVersion, QStringLiteral("3"));
        QCOMPARE(r.header.MinorVersion, QStringLiteral("25"));
        QCOMPARE(r.header.Revision, QStringLiteral("118"));
        QCOMPARE(r.header.CurrentVersion, QStringLiteral("3.25.118"));
        QCOMPARE(r.header.SectionType, 1);

        const VantrelographInformationRec &i = r.projinfo;
        QCOMPARE(i.ProjectName, QStringLiteral("ถนนสายบ้านนา - บ้านไร่"));
        QCOMPARE(i.ContractorName, QStringLiteral("Road Builders"));
        QCOMPARE(i.ChannelName, QStringLiteral("Route 3"));
        QCOMPARE(i.SurveyorName, QStringLiteral("นายสำรวจ"));
        QCOMPARE(i.Revision, QStringLiteral("A"));
        QCOMPARE(i.Spheroid, QStringLiteral("Everest 1830"));
        QCOMPARE(i.A, 6377276.345);
        QCOMPARE(i.F, 300.8017);
        // Flags are stored as -1 for yes and 0 for no, as with CalcInt and TrimTypical further
        // down.
        QCOMPARE(i.LocaleLang, -1);
        QCOMPARE(i.NumMapText, 3);
        // The field has 49 slots of 32 characters, 1568 in all, and the project record keeps them
        // unsplit. The split labels are in maptexts, where NumMapText limits them to three pairs.
        QCOMPARE(i.MapEngTexts.size(), 49 * 32); // kept whole
        QCOMPARE(r.maptexts, (MapTexts{{QStringLiteral("Client"), QStringLiteral("เจ้าของโครงการ")},
                                       {QStringLiteral("Contractor"), QStringLiteral("ผู้รับเหมา")},
                                       {QStringLiteral("Drawn"), QStringLiteral("เขียน")}}));

        const VantrelographSectionOptionsRec &o = r.sectopts;
        QCOMPARE(o.PaperSizeName, QStringLiteral("A1"));
        QCOMPARE(o.PaperSize, 2);
        QCOMPARE(o.NumSection, 2);
        QCOMPARE(o.NorthMin, 1500.0);
        QCOMPARE(o.EastMin, 250.0);
        QCOMPARE(*o.UserPaperWidth, 84.1);
        QCOMPARE(*o.UserPaperHeight, 59.4);
        // The loader leaves these two unset. The paper size is worked out later by
        // paperSizeFromLegacyOptions().
        QVERIFY(!o.PaperWidth && !o.PaperHeight);
        QCOMPARE(o.HozScale, 500.0);
        QCOMPARE(o.NumLeftGrid, 4);
        QCOMPARE(o.NumRightGrid, 6);
        QCOMPARE(o.TopGridElev, 12.5);
        QCOMPARE(o.NumHozGrid, 8);
        QCOMPARE(o.GridLineType, 1);
        QCOMPARE(o.CalcInt, -1);
        QCOMPARE(o.TrimTypical, 0);
        QCOMPARE(o.NumDecimalElev, 8224); // the dialog turns it into 3
        QCOMPARE(effectiveDecimals(o.NumDecimalElev), 3);
        QCOMPARE(o.NumDecimalDist, 2);
        QCOMPARE(o.IntervalDist, 2.0);
        QVERIFY(o.AutocadFontFile.startsWith(QStringLiteral("C:\\ACAD\\FONTS\\TXT.SHX")));
        // The full width is kept, with whatever follows the path, so the check above looks only at
        // the start. PrefixText and PostfixText, in contrast, come back without padding.
        QCOMPARE(o.AutocadFontFile.size(), 360);
        QCOMPARE(o.PrefixText, QStringLiteral("+"));
        QCOMPARE(o.PostfixText, QStringLiteral("m"));
        QCOMPARE(o.UsePostPrefix, 1);
        QCOMPARE(o.UseOffsetElevFormat, 2);
        QCOMPARE(o.UseNoVoidArea, -1);
        QCOMPARE(o.CalcPlotAreaCut, -1);
        QCOMPARE(o.NumVertCLLeft, 6);
        QCOMPARE(o.NumVertCLRight, 7);
        QCOMPARE(o.NumHozTopBottom, 4);
        QCOMPARE(o.LeftSideText, QStringLiteral("ซ้าย"));
        QCOMPARE(o.RightSideText, QStringLiteral("ขวา"));
        QCOMPARE(o.StationText, QStringLiteral("STA."));
        QCOMPARE(o.SelectedTBlock, 4);
        QCOMPARE(o.NumSectionRows, 3);
        QCOMPARE(o.NumSectionColumns, 2);
        QCOMPARE(o.SurveyType, -1);
        QCOMPARE(o.PlotTBlock, -1);

        // Ground records carry spot step and centre line, which are skipped.
        QCOMPARE(r.sections.size(), 2);
        QCOMPARE(r.sections[0].paperPos(), (PaperPos{300.0, 120.0, 15.0}));
        QCOMPARE(r.sections[0].sectionPoints()[2], (SectionPoint{25.0, 10.25, 0.0}));
        QCOMPARE(r.sections[1].sectionPoints(), (SectionPoints{{-1.0, 9.0, 0.0}}));

        // For the paper named A1 the result is 817 by 570, and the user's own 84.1 by 59.4 in the
        // same record is not used.
        const PaperSizeRec paper = paperSizeFromLegacyOptions(o);
        QCOMPARE(paper.Size, 2);
        QCOMPARE(paper.Width, 817.0);
        QCOMPARE(paper.Height, 570.0);
    }

    void userDefinedPaperSize()
    {
        LegacyValues options = legacyOptionValues();
        // The loader renames this size to Custom, and only then do the user's width and height
        // count.
        options["PaperSizeName"] = QByteArray("USER DEFINED SIZE");
        options["PaperSize"] = 5;
        const LegacyLoadResult r = load(groundFile(options));
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.sectopts.PaperSizeName, QStringLiteral("Custom"));
        const PaperSizeRec paper = paperSizeFromLegacyOptions(r.sectopts);
        QCOMPARE(paper.Size, 5);
        // The stored 84.1 and 59.4 are multiplied by ten. Neither has an exact binary form, so the
        // products are compared with a tolerance.
        VG_FUZZY_COMPARE(paper.Width, 841.0, 1e-12);
        VG_FUZZY_COMPARE(paper.Height, 594.0, 1e-12);
    }

    // Blank English slots are skipped before the pairing, so later labels move up. Contractor gets
    // the first local label and Drawn the second, and the third local label is left without a
    // partner.
    void blankEnglishSlotShiftsThePairing()
    {
        LegacyValues info = legacyInformationValues();
        QByteArray english = std::get<QByteArray>(info["MapEngTexts"]);
        // Overwrites exactly one slot of 32 bytes, so the slots after it stay where they were.
        english.replace(0, 32, QByteArray(32, ' ')); // "Client" slot left blank
        info["MapEngTexts"] = english;
        const LegacyLoadResult r = load(groundFile(legacyOptionValues(), info));
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.maptexts, (MapTexts{{QStringLiteral("Contractor"), QStringLiteral("เจ้าของโครงการ")},
                                       {QStringLiteral("Drawn"), QStringLiteral("ผู้รับเหมา")}}));
    }

    // The program name and the developer must both match exactly, including case. Padding the
    // right name with NULs up to 48 bytes makes it a different name.
    void wrongProgramIsAWrongFormat_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("NUL padded name") << QByteArray("FullAppName")
                                         << QByteArray("Vantrelograph for Windows").leftJustified(48, '\0');
        QTest::newRow("other name") << QByteArray("FullAppName") << QByteArray("Vantrelograph for DOS");
        QTest::newRow("lower case") << QByteArray("FullAppName") << QByteArray("vantrelograph for windows");
        QTest::newRow("other developer") << QByteArray("Developer") << QByteArray("By Someone Else");
        QTest::newRow("xml file") << QByteArray("FullAppName") << QByteArray("<root version=\"1.0\">");
    }

    void wrongProgramIsAWrongFormat()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        LegacyValues header = legacyHeaderValues(1);
        header[field] = value;
        try {
            load(legacyFile(header, legacyInformationValues(), legacyOptionValues(), twoSections()));
            // Reached only if load() returns, since the expected exception jumps past it.
            QFAIL("no WrongFormatXSError");
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(), QStringLiteral("Open file is not Vantrelograph format."));
        }
    }

    // A row gives a damaged file and words that its error must contain. First come files cut short
    // at or inside each block, then wrong counts, then values that are refused.
    void brokenFilesLoadNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = groundFile();
        // Offsets into the good file. The header ends at 98 and the information block at 24554,
        // which leaves 639 bytes of settings before the section count at 25193.
        const int infoAt = 98, settings = 98 + 24456, sections = 25193;
        // Skips the count of 2 bytes and the first record of 90 bytes; a record of type 0 has only
        // 58. The points then start at 25285, and the second record at 25357.
        const int firstPoints = sections + 2 + 90;
        const int second = firstPoints + 3 * 24;
        // The size is the number of bytes kept from the start of the good file, so the message
        // names the first block that is no longer whole.
        const struct
        {
            const char *tag;
            int size;
            const char *message;
        } cuts[] = {
            {"empty", 0, "header"},
            {"inside header", 60, "header"},
            {"header only", infoAt, "project information"},
            {"inside information", infoAt + 5000, "project information"},
            {"information only", settings, "section settings"},
            {"inside settings", settings + 600, "section settings"},
            {"no section count", sections, "section count"},
            {"half a count", sections + 1, "section count"},
            {"inside first record", sections + 2 + 40, "section record 1 of 2"},
            {"before first points", firstPoints, "points of section record 1 of 2"},
            {"inside first points", firstPoints + 30, "points of section record 1 of 2"},
            {"before second record", second, "section record 2 of 2"},
            {"last byte missing", good.size() - 1, "points of section record 2 of 2"},
        };
        for (const auto &c : cuts)
            QTest::newRow(c.tag) << good.left(c.size) << QString::fromLatin1(c.message);

        // The last argument replaces the stored count, while the two sections are still written.
        QTest::newRow("negative section count")
            << legacyFile(legacyHeaderValues(1), legacyInformationValues(), legacyOptionValues(), twoSections(), -2)
            << QStringLiteral("negative");
        // The count is the largest that 16 bits with a sign can hold. Both real records are read,
        // and the load has to fail at the third.
        QTest::newRow("hostile section count")
            << legacyFile(legacyHeaderValues(1), legacyInformationValues(), legacyOptionValues(), twoSections(),
                          32767)
            << QStringLiteral("section record 3 of 32767");
        // Makes the stored point count disagree with the points that follow. For a negative count
        // the points are left out altogether.
        const auto withPointCount = [](int index, int count) {
            QVector<LegacySection> secs = twoSections();
            LegacySection changed = secs.at(index);
            changed.pointCount = count;
            if (count < 0)
                changed.points.clear();
            secs.replace(index, changed);
            return secs;
        };
        QTest::newRow("negative point count")
            << legacyFile(legacyHeaderValues(0), {}, {}, withPointCount(0, -1000)) << QStringLiteral("negative");
        // The last record claims 32767 points, or 786408 bytes, but only 24 bytes follow it.
        QTest::newRow("hostile point count")
            << legacyFile(legacyHeaderValues(0), {}, {}, withPointCount(1, 32767))
            << QStringLiteral("points of section record 2 of 2");

        // The other tests load types 0 and 1; any further type must be refused by name.
        LegacyValues header = legacyHeaderValues(1);
        header["SectionType"] = 2;
        QTest::newRow("unknown section type")
            << legacyFile(header, legacyInformationValues(), legacyOptionValues(), twoSections())
            << QStringLiteral("section type");
        header = legacyHeaderValues(1);
        header["CurrentVersion"] = QByteArray("3.25\xe0");
        QTest::newRow("non-ASCII version")
            << legacyFile(header, legacyInformationValues(), legacyOptionValues(), twoSections())
            << QStringLiteral("CurrentVersion");
        header = legacyHeaderValues(1);
        // A byte outside ASCII makes this a damaged file whose error names the field. It must not
        // count as another program's file, which would throw.
        header["FullAppName"] = QByteArray("Vantrelograph for Windows \xa1");
        QTest::newRow("non-ASCII name")
            << legacyFile(header, legacyInformationValues(), legacyOptionValues(), twoSections())
            << QStringLiteral("FullAppName");

        // Custom is refused here although the loader itself gives that name to USER DEFINED SIZE:
        // the file must hold the stored spelling. The name with a line break also tests that the
        // error stays on one line.
        for (const char *name : {"A4", "Custom", "a1", "USER DEFINED", "A1\r\nA2"}) {
            LegacyValues options = legacyOptionValues();
            options["PaperSizeName"] = QByteArray(name);
            QTest::newRow(qPrintable(QStringLiteral("paper name %1").arg(QLatin1String(name))))
                << groundFile(options) << QStringLiteral("paper size name");
        }
        LegacyValues options = legacyOptionValues();
        options["PaperSizeName"] = QByteArray("USER DEFINED SIZE");
        options["UserPaperWidth"] = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("custom width not a number") << groundFile(options) << QStringLiteral("custom paper width");

        LegacyValues info = legacyInformationValues();
        // The byte 0xFC has no character in the Thai code page; thaiCodePage() checks that on its
        // own.
        info["ProjectName"] = QByteArray("Road \xfc");
        QTest::newRow("undefined Thai byte") << groundFile(legacyOptionValues(), info)
                                             << QStringLiteral("ProjectName");
        info = legacyInformationValues();
        // Thai is accepted in other text fields, but the English labels must be plain ASCII.
        info["MapEngTexts"] = thaiBytes(QStringLiteral("ลูกค้า"));
        QTest::newRow("non-ASCII English labels") << groundFile(legacyOptionValues(), info)
                                                  << QStringLiteral("MapEngTexts");
        QVector<LegacySection> secs = twoSections();
        secs[1].points[0].offset = std::numeric_limits<double>::infinity();
        QTest::newRow("infinite offset") << legacyFile(legacyHeaderValues(0), {}, {}, secs)
                                         << QStringLiteral("section record 2 of 2");
        secs = twoSections();
        // A finite number, so a test for NaN and infinity alone would let it pass; the limit of
        // 10000000 m has to catch it. The second point of the first section is reported as section
        // 1, point 2.
        secs[0].points[1].elevation = 1e308;
        QTest::newRow("elevation beyond any survey")
            << legacyFile(legacyHeaderValues(0), {}, {}, secs)
            << QStringLiteral("section 1 \"0+000\", point 2: the elevation 1e+308 m is beyond the 10000000 m");
        secs = twoSections();
        // The limit applies to the size of the number, so a large negative offset is refused as
        // well.
        secs[1].points[0].offset = -1.5e7;
        QTest::newRow("offset beyond any survey")
            << legacyFile(legacyHeaderValues(0), {}, {}, secs)
            << QStringLiteral("section 2 \"กม.0+025\", point 1: the offset -15000000.0 m");
        secs = twoSections();
        secs[0].x = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("paper position not a number") << legacyFile(legacyHeaderValues(0), {}, {}, secs)
                                                      << QStringLiteral("paper position");
    }

    void brokenFilesLoadNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        OpenXSFile reader(QString{});
        // A good load comes first, so that the reader holds two sections when the damaged file
        // arrives.
        QVERIFY(load(groundFile(), &reader).success);
        QCOMPARE(reader.NumSection(), 2);
        LegacyLoadResult r;
        try {
            // Uses the same reader again. An exception is a failure in this test, because these
            // files count as damaged and not as foreign.
            r = load(bytes, &reader);
        } catch (const WrongFormatXSError &e) {
            QFAIL(qPrintable(QStringLiteral("unexpected wrong format: %1").arg(e.message())));
        }
        QVERIFY(!r.success);
        QVERIFY2(r.error.contains(message), qPrintable(r.error));
        // Names taken from the file can hold line breaks, which must not reach the message.
        QVERIFY2(!r.error.contains(QLatin1Char('\n')) && !r.error.contains(QLatin1Char('\r')), qPrintable(r.error));
        QVERIFY(r.sections.isEmpty());
        QVERIFY(r.maptexts.isEmpty());
        // A failed load hands out no sections and leaves the reader's earlier count as it was.
        QCOMPARE(reader.NumSection(), 2);
    }

    // A file that cannot be opened is reported in the result, like a damaged one, and not by an
    // exception.
    void missingFile()
    {
        QTemporaryDir dir;
        OpenXSFile reader(dir.filePath(QStringLiteral("none.xst")));
        const LegacyLoadResult r = reader.loadFile();
        QVERIFY(!r.success);
        QVERIFY(!r.error.isEmpty());
    }

    void thaiCodePage()
    {
        // The first four bytes are the ends of the two ranges with Thai characters. A byte there
        // maps to U+0E00 plus its distance from 0xA0, so 0xDA gives U+0E3A, while 0xA0 itself
        // stays a no-break space. The blank before the A also ends the hex escape, which would
        // otherwise take the A as a digit.
        QCOMPARE(*decodeIso885911(QByteArray("\xa1\xda\xdf\xfb\xa0 A")), QStringLiteral("\u0e01\u0e3a\u0e3f\u0e5b\u00a0 A"));
        // The first and last bytes of the two gaps, 0xDB to 0xDE and 0xFC to 0xFF. One such byte
        // leaves the whole text without a result; it is not replaced by another character.
        for (const char *bad : {"\xdb", "\xde", "\xfc", "\xff"})
            QVERIFY2(!decodeIso885911(QByteArray(bad)), bad);
    }
};

QTEST_GUILESS_MAIN(TestLegacyFile)
#include "tst_legacyfile.moc"
