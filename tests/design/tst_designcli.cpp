// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli design: a two-lane road under a crest curve over flat
// ground in fill and in cut, every design point and the volumes between the
// sections against the figures worked out by hand; the LandXML profile
// giving the same file; every refusal with nothing written.
#include "common/testutil.h"
#include "document/sectiondocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

/// The template of the issue's form: 3.5 m at -2 % and 1.5 m at -4 % each side, 1:2 slopes.
const QByteArray TwoLane = R"({"left": [{"width": 3.5, "slope": -2.0}, {"width": 1.5, "slope": -4.0}],
 "right": [{"width": 3.5, "slope": -2.0}, {"width": 1.5, "slope": -4.0}],
 "cut_slope": 2.0, "fill_slope": 2.0}
)";

/// +1 % to -2 % with a 100 m crest curve at PVI 0+200: BVC 0+150 at 101.500,
/// EVC 0+250 at 101.000, z = 101.5 + 0.01 x - 0.00015 x^2 inside.
const QByteArray Crest = "station,elevation,curve\n0,100.0,0\n200,102.0,100\n400,98.0,0\n";

// The same three PVIs as Crest. The end points are plain PVI elements where the CSV has curve 0,
// and the middle one is a ParaCurve whose length attribute is the CSV's third column.
const QByteArray CrestLandXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
    " <Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\"/></Units>\n"
    " <Alignments><Alignment name=\"Road\" length=\"400\" staStart=\"0\">\n"
    "  <Profile name=\"Road\"><ProfAlign name=\"Design\">\n"
    "   <PVI>0 100.0</PVI>\n"
    "   <ParaCurve length=\"100\">200 102.0</ParaCurve>\n"
    "   <PVI>400 98.0</PVI>\n"
    "  </ProfAlign></Profile>\n"
    " </Alignment></Alignments>\n"
    "</LandXML>\n";

struct Flat
{
    const char *name;
    double ground;
};

/// Flat ground from -30 to 30: fill at 0+100 and 0+175, cut from 0+200 on.
const Flat Road[] = {{"0+100", 98.0}, {"0+175", 99.0}, {"0+200", 103.0}, {"0+225", 103.0}, {"0+300", 101.0}};

// Numbers the sections from 0 in list order, while the program's messages count from 1, so the
// second entry here is the "Section 2" of the expected texts.
SectionDocument groundOf(const QVector<QPair<QString, SectionPoints>> &sections)
{
    SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
    for (const auto &s : sections)
        doc.sections.append(CrossSection(doc.sections.size(), s.first, {}, s.second));
    // The count is a field of its own beside the list, so it has to be set once the sections have
    // been appended.
    doc.numSection = doc.sections.size();
    return doc;
}

// Two points make a ground line. The default ends at 30 m lie well beyond the widest daylight of
// the Road table, 10.74, so a slope falls short only where a test narrows the ground.
SectionPoints flat(double z, double from = -30.0, double to = 30.0)
{
    return {{from, z, 0.0}, {to, z, 0.0}};
}

} // namespace

// Each test writes its inputs, runs the tool as a separate process and judges it by exit code,
// output streams and the files read back. The tests share one directory whose files stay from test
// to test, so a new test needs file names of its own or must rewrite what it reuses.
class TestDesignCli : public QObject
{
    Q_OBJECT
private:
    // Created with the test object and removed with it, including whatever the tool wrote there.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the path so that a file can be written right inside an argument list. A failed write
    // only warns, since QVERIFY cannot be used in a function that returns a value; the test then
    // fails on what the tool reports.
    QString write(const QString &name, const QByteArray &bytes)
    {
        if (!vgtest::writeFile(path(name), bytes))
            qWarning("cannot write %s", qPrintable(name));
        return path(name);
    }
    QString writeGround(const QString &name, const SectionDocument &doc)
    {
        if (!saveSectionDocument(path(name), doc).ok())
            qWarning("cannot write %s", qPrintable(name));
        return path(name);
    }
    // Writes road.gxml with the sections in the order of Road, which the hand-worked table in
    // twoLaneRoadByHand follows entry by entry.
    QString roadGround()
    {
        QVector<QPair<QString, SectionPoints>> sections;
        for (const Flat &f : Road)
            sections.append({QString::fromLatin1(f.name), flat(f.ground)});
        return writeGround("road.gxml", groundOf(sections));
    }

private Q_SLOTS:
    // When this fails, Qt Test skips the test functions, which would have nowhere to put their
    // files.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Centre z from the profile; the lane edges 0.07 and the shoulder edges
    // 0.13 below it; in fill h = z - 0.13 - ground and the daylight 5 + 2h
    // out, in cut d = ground - (z - 0.13) and the daylight 5 + 2d out.
    void twoLaneRoadByHand()
    {
        const QString out = path("road.txml");
        // The three inputs are written while the argument list is built, so they exist before the
        // tool starts. Later steps of this test use road.gxml and road.json again by path.
        const auto r = vgtest::runCli({"design", roadGround(), write("road.json", TwoLane), write("crest.csv", Crest),
                                       "-o", out});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.out, QByteArray("Saved ") + out.toUtf8() + " (5 sections)\n");

        const OpenedSectionFile opened = openSectionFile(out);
        QVERIFY2(opened.ok(), qPrintable(opened.status.message));
        QCOMPARE(opened.document.kind, DocumentKind::Typical);
        const SectionList &design = opened.document.sections;
        QCOMPARE(design.size(), 5);

        struct Hand
        {
            double z;        // profile at the station
            double daylight; // offset of the daylight point, each side
            double ground;
        };
        const Hand hand[] = {
            {101.0, 10.74, 98.0},       // 0+100 on the +1 % grade; fill h = 2.87
            {101.65625, 10.0525, 99.0}, // 0+175: 101.5 + 0.25 - 0.09375; fill h = 2.52625
            {101.625, 8.01, 103.0},     // 0+200: 101.5 + 0.5 - 0.375; cut d = 1.505
            {101.40625, 8.4475, 103.0}, // 0+225: 101.5 + 0.75 - 0.84375; cut d = 1.72375
            {100.0, 7.26, 101.0},       // 0+300 on the -2 % grade; cut d = 1.13
        };
        // hand[k] and Road[k] describe the same section, so both tables must keep the same order
        // and length as the design.
        for (int k = 0; k < 5; ++k) {
            const Hand &h = hand[k];
            QCOMPARE(design[k].sectionName(), QString::fromLatin1(Road[k].name));
            // Seven points from left to right, mirrored about the centre. The outermost ones lie
            // at ground elevation because the ground is flat. For 0+200: daylight (-8.01, 103),
            // shoulder edge 101.625 - 0.13 = 101.495, lane edge 101.555, centre 101.625.
            const SectionPoints expected = {{-h.daylight, h.ground, 0.0}, {-5.0, h.z - 0.13, 0.0},
                                            {-3.5, h.z - 0.07, 0.0},      {0.0, h.z, 0.0},
                                            {3.5, h.z - 0.07, 0.0},       {5.0, h.z - 0.13, 0.0},
                                            {h.daylight, h.ground, 0.0}};
            const SectionPoints &got = design[k].sectionPoints();
            QCOMPARE(got.size(), expected.size());
            for (int i = 0; i < got.size(); ++i) {
                VG_NEAR(got[i].offset, expected[i].offset, 0.0005);
                VG_NEAR(got[i].elevation, expected[i].elevation, 0.0005);
                // Exact, not just to the millimetre.
                VG_NEAR(got[i].offset, expected[i].offset, 1e-9);
                // The points come from the saved file, so this also requires the file to hold more
                // than three decimals: a shoulder edge at 101.52625 must not come back as 101.526.
                VG_NEAR(got[i].elevation, expected[i].elevation, 1e-9);
            }
        }

        // Areas: fill 10 H - 0.545 + 2 h^2 (H = z - ground), cut
        // 10 K + 0.545 + 2 d^2 (K = ground - z): 45.9288, 38.781378125,
        // 18.82505, 22.425128125, 13.0988. Average end volumes: fill
        // 75 x (45.9288 + 38.781378125) / 2 = 3176.6316796875 and
        // 25 x 38.781378125 / 2 = 484.7672265625; cut 25 x 18.82505 / 2 =
        // 235.313125, 25 x (18.82505 + 22.425128125) / 2 = 515.6272265625 and
        // 75 x (22.425128125 + 13.0988) / 2 = 1332.1473046875.
        const auto v = vgtest::runCli({"volumes", path("road.gxml"), out});
        QCOMPARE(v.exitCode, 0);
        QVERIFY2(v.err.isEmpty(), v.err.constData());
        // The mass ordinate is cumulative cut less cumulative fill: 235.313 - 3661.399 = -3426.086
        // at 0+200. Sums are taken before rounding: 750.9403515625 + 1332.1473046875 gives
        // 2083.088, where the printed 750.940 and 1332.147 would give 2083.087. From 0+175 to
        // 0+200 fill turns to cut, so both volumes are above zero, each averaging its area with 0.
        const QByteArray expectedCsv =
            "Station (m),Name,Cut area (m2),Fill area (m2),Cut volume (m3),Fill volume (m3),Cumulative cut (m3),"
            "Cumulative fill (m3),Mass ordinate (m3)\n"
            "100.000,\"0+100\",0.000,45.929,0.000,0.000,0.000,0.000,0.000\n"
            "175.000,\"0+175\",0.000,38.781,0.000,3176.632,0.000,3176.632,-3176.632\n"
            "200.000,\"0+200\",18.825,0.000,235.313,484.767,235.313,3661.399,-3426.086\n"
            "225.000,\"0+225\",22.425,0.000,515.627,0.000,750.940,3661.399,-2910.459\n"
            "300.000,\"0+300\",13.099,0.000,1332.147,0.000,2083.088,3661.399,-1578.311\n"
            "Total,\"\",,,2083.088,3661.399,,,-1578.311\n";
        QCOMPARE(v.out, expectedCsv);

        // The same profile from LandXML gives the same sections.
        const QString fromXml = path("road-landxml.txml");
        // Ground and template are the files of the first run; only the profile differs, so a
        // difference in the sections can come only from how the LandXML is read.
        const auto x = vgtest::runCli({"design", path("road.gxml"), path("road.json"),
                                       write("crest.xml", CrestLandXml), "-o", fromXml});
        QCOMPARE(x.exitCode, 0);
        QCOMPARE(openSectionFile(fromXml).document.sections, design);
    }

    // Sections named without stations are numbered by --spacing, in table order.
    void spacingNumbersTheSections()
    {
        // Neither name can be read as a station, which is what makes --spacing necessary; without
        // it such a name is refused, as the "section without a station" row shows.
        const QString ground = writeGround("named.gxml", groundOf({{"Culvert", flat(99.0)}, {"Bridge", flat(99.0)}}));
        const QString out = path("spaced.txml");
        // The first section takes station 0 and the second 50, where the profile gives 101 + 50 x
        // 0.01 = 101.5. This table has no heading line, unlike Crest, so both forms are covered.
        const auto r = vgtest::runCli({"design", ground, write("spaced.json", TwoLane),
                                       write("spaced.csv", "0,101,0\n100,102,0\n"), "-o", out, "--spacing", "50"});
        QCOMPARE(r.exitCode, 0);
        const SectionList design = openSectionFile(out).document.sections;
        QCOMPARE(design.size(), 2);
        QCOMPARE(design[1].sectionName(), QStringLiteral("Bridge"));
        // station 50: 101.5 at the centre
        VG_NEAR(design[1].sectionPoints()[3].elevation, 101.5, 1e-12);
        // Index 3 is the centre, the middle one of the seven points.
        VG_NEAR(design[0].sectionPoints()[3].elevation, 101.0, 1e-12);
    }

    // A slope that never meets the ground ends at the section's end; the
    // section is named on stderr and the design is still written.
    void notesNameTheSection()
    {
        // Only the left end of the second section is too near. Its right slope needs 10.0525 and
        // has 30, so exactly one warning is expected.
        const QString ground =
            writeGround("narrow.gxml", groundOf({{"0+100", flat(98.0)}, {"0+175", flat(99.0, -8.0, 30.0)}}));
        const QString out = path("narrow.txml");
        const auto r = vgtest::runCli({"design", ground, write("narrow.json", TwoLane), write("narrow.csv", Crest),
                                       "-o", out});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("vantrelograph-cli: design: warning: Section 2 \"0+175\" at station 175.000: the left "
                                "fill slope does not meet the ground: it ends at the section's end, offset -8.000.\n"));
        // Copied, not bound by reference: the opened file is a temporary that is gone after this
        // statement.
        const SectionPoints p = openSectionFile(out).document.sections[1].sectionPoints();
        VG_NEAR(p.first().offset, -8.0, 1e-12);
        // From the edge at -5 to the ground's end at -8 the 1:2 slope drops 3 / 2 = 1.5, to
        // 100.02625, still above the ground at 99.
        VG_NEAR(p.first().elevation, 101.52625 - 1.5, 1e-9);
    }

    // Refused with the file, the field and the value; nothing written, and
    // a file already at the output is left as it was.
    void refusals_data()
    {
        // The file column says which input is spoiled. The content replaces the template or the
        // profile; for the ground it is the name of the second section, or, when empty, means that
        // the file is removed. The message is what follows the directory in the error line.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The same segment also stands on the right side, so the pattern runs on to "right" to hit
        // the left one alone. The replacement works on a copy, as other tests need TwoLane
        // unchanged.
        const QByteArray zeroWidth = QByteArray(TwoLane).replace("{\"width\": 1.5, \"slope\": -4.0}],\n \"right\"",
                                                                 "{\"width\": 0, \"slope\": -4.0}],\n \"right\"");
        QTest::newRow("width not above 0") << "template" << zeroWidth
                                           << "t.json: left[1].width: must be above 0, not 0";
        QTest::newRow("fill slope not above 0") << "template" << QByteArray(TwoLane).replace("\"fill_slope\": 2.0",
                                                                                            "\"fill_slope\": -2")
                                                << "t.json: fill_slope: must be above 0, not -2";
        QTest::newRow("cut slope not above 0") << "template" << QByteArray(TwoLane).replace("\"cut_slope\": 2.0",
                                                                                           "\"cut_slope\": 0")
                                               << "t.json: cut_slope: must be above 0, not 0";
        QTest::newRow("missing side") << "template" << QByteArray(R"({"left": [{"width": 3.5, "slope": -2.0}],
            "cut_slope": 2.0, "fill_slope": 2.0})") << "t.json: right: missing";
        QTest::newRow("template not JSON") << "template" << QByteArray("left: 3.5\n")
                                           << "t.json: line 1, column 1: not valid JSON";
        // The size is given because the bytes include zeros, at which a plain literal would end.
        // The literal is split after \x7f because the E would otherwise be read as another hex
        // digit.
        QTest::newRow("template binary") << "template" << QByteArray("\x7f" "ELF\x02\x01\x00\x00", 8)
                                         << "t.json: line 1, column 1: not valid JSON";
        QTest::newRow("stations not increasing") << "profile" << QByteArray("0,100,0\n200,102,0\n200,98,0\n")
                                                 << "p.csv: line 3: station: 200 is not above 200, the station of "
                                                    "line 2";
        // A curve reaches half its length to each side of its PVI: 90 to 210 for the first and 200
        // to 300 for the second, so they share 200 to 210.
        QTest::newRow("curves overlap") << "profile" << QByteArray("0,100,0\n150,102,120\n250,100,100\n400,101,0\n")
                                        << "p.csv: line 3: curve: the 100 m curve at station 250 overlaps the 120 m "
                                           "curve at station 150 (line 2)";
        QTest::newRow("profile garbage") << "profile" << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10)
                                         << "p.csv: line 1: expected station,elevation,curve, found 1 field";
        QTest::newRow("profile XML without ProfAlign") << "profile" << QByteArray("<LandXML/>")
                                                       << "p.csv: line 1: LandXML: holds no design profile (ProfAlign)";
        QTest::newRow("section without a station") << "ground" << QByteArray("Culvert")
                                                   << "g.gxml: Section 2 \"Culvert\": its name gives no station "
                                                      "(name the sections like \"0+025\" or \"25\"). Give --spacing D";
        QTest::newRow("section before the profile") << "ground" << QByteArray("-0+010")
                                                    << "g.gxml: Section 2 \"-0+010\": station -10.000 is outside the "
                                                       "profile, which runs from 0.000 to 400.000.";
        QTest::newRow("section after the profile") << "ground" << QByteArray("0+400.5")
                                                   << "g.gxml: Section 2 \"0+400.5\": station 400.500 is outside the "
                                                      "profile, which runs from 0.000 to 400.000.";
        QTest::newRow("ground file missing") << "ground" << QByteArray() << "g.gxml:";
    }
    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QString templ = write("t.json", TwoLane);
        QString profile = write("p.csv", Crest);
        QString ground = writeGround("g.gxml", groundOf({{"0+100", flat(98.0)}, {"0+200", flat(98.0)}}));
        // The three inputs start out valid and just one is changed, so the refusal has a single
        // cause. The paths stay the same when a file is rewritten.
        if (file == QLatin1String("template")) {
            write("t.json", content);
        } else if (file == QLatin1String("profile")) {
            write("p.csv", content);
        } else if (content.isEmpty()) {
            QFile::remove(ground);
        } else {
            ground = writeGround("g.gxml", groundOf({{"0+100", flat(98.0)}, {QString::fromUtf8(content), flat(98.0)}}));
        }
        const QString out = path("kept.txml");
        // Written afresh for each row, so one row's outcome cannot hide or cause another's.
        write("kept.txml", "the user's own file");
        const auto r = vgtest::runCli({"design", ground, templ, profile, "-o", out});
        // Bad input files give 2, while wrong usage gives 1, as usageErrors checks.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        // One line break means one message, with no follow-up errors after the first.
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY2(err.startsWith(QStringLiteral("vantrelograph-cli: design: ") + m_dir.path() + "/" + message),
                 qPrintable(err));
        QCOMPARE(vgtest::readFile(out), QByteArray("the user's own file"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output") << QStringList{} << "usage: vantrelograph-cli design GROUND TEMPLATE PROFILE";
        QTest::newRow("not a typical file") << QStringList{"-o", "OUT.gxml"} << "the design is written to a .txml file";
        QTest::newRow("spacing zero") << QStringList{"-o", "OUT.txml", "--spacing", "0"}
                                      << "--spacing takes a number greater than 0, not '0'";
        QTest::newRow("spacing text") << QStringList{"-o", "OUT.txml", "--spacing", "ten"}
                                      << "--spacing takes a number greater than 0, not 'ten'";
        QTest::newRow("output is the ground") << QStringList{"-o", "GROUND"} << "is an input file";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString ground = roadGround();
        // GROUND and names beginning with OUT are placeholders for paths in the test directory.
        // OUT is matched as a prefix to keep the extension: OUT.gxml must reach the tool as a
        // .gxml path.
        for (QString &a : args) {
            if (a == QLatin1String("GROUND"))
                a = ground;
            else if (a.startsWith(QLatin1String("OUT")))
                a = path(a);
        }
        // The three inputs are valid, so what is refused lies in the options alone.
        const auto r = vgtest::runCli(QStringList{"design", ground, write("u.json", TwoLane), write("u.csv", Crest)}
                                      + args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
        // No other test uses these two names, so a file found here would come from a refused run.
        QVERIFY(!QFile::exists(path("OUT.gxml")) && !QFile::exists(path("OUT.txml")));
    }
};

// Needs no display: the tests only start processes and handle files.
QTEST_GUILESS_MAIN(TestDesignCli)
#include "tst_designcli.moc"
