// SPDX-License-Identifier: GPL-3.0-or-later
// The design profile of a LandXML file: PVIs and ParaCurves read into the
// profile the design runs on, in metres whatever the file's unit, and every
// file that cannot be used, hostile ones included, refused with one line.
#include "common/testutil.h"
#include "landxml/landxmlprofile.h"

#include <QtTest>

using namespace vg;

namespace {

/// A LandXML file of one alignment whose ProfAlign holds the given elements
/// ("<PVI>0 100</PVI>", ...), written the way road-design programs write them.
QByteArray landXml(const QByteArray &profAlign, const QByteArray &units = R"(<Metric linearUnit="meter"/>)",
                   const QByteArray &prefix = QByteArray())
{
    // Goes into opening and closing tags alike: "lx" gives <lx:Units> and </lx:Units>, while an
    // empty prefix leaves plain names under the default namespace declared below.
    const QByteArray p = prefix.isEmpty() ? QByteArray() : prefix + ":";
    const QByteArray ns = prefix.isEmpty() ? QByteArray(" xmlns=\"http://www.landxml.org/schema/LandXML-1.2\"")
                                           : " xmlns:" + prefix + "=\"http://www.landxml.org/schema/LandXML-1.2\"";
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<" + p + "LandXML" + ns + " version=\"1.2\">\n";
    // The units go in verbatim, so a caller that passes a prefix must write it into this element
    // as well. An empty value leaves a Units element with nothing in it.
    out += "  <" + p + "Units>" + units + "</" + p + "Units>\n";
    out += "  <" + p + "Alignments>\n    <" + p + "Alignment name=\"Main\" length=\"400\" staStart=\"0\">\n";
    out += "      <" + p + "Profile name=\"Main\">\n";
    // A ground profile stands ahead of the design one, so a reader that took the first profile of
    // either sort would return elevations 95 to 97 and fail the tests.
    out += "        <" + p + "ProfSurf name=\"Existing\"><" + p + "PntList2D>0 95 400 97</" + p + "PntList2D></" + p
           + "ProfSurf>\n";
    out += "        <" + p + "ProfAlign name=\"Design\">\n";
    out += profAlign;
    out += "\n        </" + p + "ProfAlign>\n      </" + p + "Profile>\n    </" + p + "Alignment>\n  </" + p
           + "Alignments>\n</" + p + "LandXML>\n";
    return out;
}

/// Crest: +1 % to -2 % through PVI 200 with a 100 m curve.
const QByteArray Crest = "<PVI>0 100</PVI>\n<ParaCurve length=\"100\">200 102</ParaCurve>\n<PVI>400 98</PVI>";

} // namespace

// Each case is built in memory and handed to parseLandXmlProfile as bytes, so no file on disk is
// involved. Qt Test runs a slot once per row of the _data slot that shares its name.
class TestLandXmlProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // All rows describe the same crest, whose curve runs from station 150 to 250 and starts at
    // elevation 101.5. Only the notation and the station looked up differ.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("station");
        QTest::addColumn<double>("elevation");
        // 101.5 + 0.25 - 0.03 * 625 / 200 at x = 25 from the curve's start.
        QTest::newRow("metres") << landXml(Crest) << 175.0 << 101.65625;
        // With no unit given the numbers count as metres. At the PVI x = 50, so 101.5 + 0.5 - 0.03
        // * 2500 / 200 = 101.625, which is 0.375 below the PVI itself.
        QTest::newRow("no units") << landXml(Crest, QByteArray()) << 200.0 << 101.625;
        // Crest keeps its unprefixed PVI and ParaCurve inside prefixed parents, so elements have
        // to be found by local name. At x = 75 the curve gives 101.5 + 0.75 - 0.84375 = 101.40625.
        QTest::newRow("prefixed elements") << landXml(Crest, R"(<lx:Metric linearUnit="meter"/>)", "lx") << 225.0
                                           << 101.40625;
        // Stations, elevations and the curve length are all 1000 times larger here, so a length
        // left unconverted would change the elevation even with the points right.
        QTest::newRow("millimetres") << landXml("<PVI>0 100000</PVI><ParaCurve length=\"100000\">200000 102000"
                                                "</ParaCurve><PVI>400000 98000</PVI>",
                                                R"(<Metric linearUnit="millimeter"/>)")
                                     << 175.0 << 101.65625;
        // Tabs, line breaks and padding may surround the numbers, in the length attribute too.
        // Station 250 is the end of the curve, where the outgoing grade gives 102 - 0.02 * 50 =
        // 101.
        QTest::newRow("blanks and line breaks") << landXml("<PVI>\n  0\t100 </PVI><ParaCurve length=\" 100 \">200\n"
                                                           "102</ParaCurve><PVI>400 98</PVI>")
                                                << 250.0 << 101.0;
    }
    void reads()
    {
        QFETCH(QByteArray, file);
        QFETCH(double, station);
        QFETCH(double, elevation);
        const ProfileReadResult r = parseLandXmlProfile(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        // A ParaCurve counts as one point that carries a curve; its start and end add no points of
        // their own.
        QCOMPARE(r.value->points().size(), 3);
        VG_NEAR(r.value->endStation(), 400.0, 1e-9);
        VG_NEAR(r.value->elevationAt(station), elevation, 1e-9);
        // The note must stay empty for metric files, and for those that name no unit.
        QVERIFY(r.note.isEmpty());
    }

    // Imperial numbers stay as they are, as the file's cross sections are
    // read, so that the stations of both agree; the note says so.
    void imperialKeepsItsNumbers()
    {
        const ProfileReadResult r = parseLandXmlProfile(landXml(Crest, R"(<Imperial linearUnit="USSurveyFoot"/>)"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        // Conversion to metres would give about 121.92 here.
        QCOMPARE(r.value->endStation(), 400.0);
        VG_NEAR(r.value->elevationAt(175.0), 101.65625, 1e-9);
        QVERIFY2(r.note.startsWith(QStringLiteral("the file is in imperial")), qPrintable(r.note));
    }

    void firstOfSeveralProfiles()
    {
        QByteArray file = landXml(Crest);
        // The second profile goes into the same Profile element, after the first. It ends at
        // station 10, so an end station of 400 proves which one was taken.
        file.replace("</Profile>", "<ProfAlign name=\"Option B\"><PVI>0 1</PVI><PVI>10 2</PVI></ProfAlign></Profile>");
        const ProfileReadResult r = parseLandXmlProfile(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.value->endStation(), 400.0);
        QCOMPARE(r.note, QStringLiteral("the file holds 2 design profiles; the first (ProfAlign \"Design\", line 8) "
                                        "was taken"));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("stations not increasing") << landXml("<PVI>0 100</PVI>\n<PVI>200 102</PVI>\n<PVI>150 98</PVI>")
                                                 << "line 11: station: 150 is not above 200, the station of line 10";
        // The first curve covers stations 50 to 150 and the second 140 to 220, so they share 10 m
        // although their PVIs are in order.
        QTest::newRow("curves overlap")
            << landXml("<PVI>0 0</PVI>\n<ParaCurve length=\"100\">100 2</ParaCurve>\n<ParaCurve length=\"80\">180 "
                       "0</ParaCurve>\n<PVI>300 1</PVI>")
            << "line 11: curve: the 80 m curve at station 180 overlaps the 100 m curve at station 100 (line 10)";
        // The replacement renames the opening and closing tags together, so the XML stays well
        // formed and only the ground profile is left.
        QTest::newRow("no profile") << landXml(Crest).replace("ProfAlign", "ProfDesign")
                                    << "line 2: LandXML: holds no design profile (ProfAlign)";
        QTest::newRow("unsymmetric curve")
            << landXml("<PVI>0 100</PVI>\n<UnsymParaCurve lengthIn=\"40\" lengthOut=\"60\">200 102</UnsymParaCurve>"
                       "<PVI>400 98</PVI>")
            << "line 10: UnsymParaCurve: only symmetric parabolic vertical curves (ParaCurve) can be used";
        QTest::newRow("circular curve") << landXml("<PVI>0 100</PVI>\n<CircCurve length=\"40\" radius=\"3000\">200 "
                                                   "102</CircCurve><PVI>400 98</PVI>")
                                        << "line 10: CircCurve: only symmetric parabolic";
        // A missing length is refused, not read as a plain PVI without a curve.
        QTest::newRow("curve without length") << landXml("<PVI>0 100</PVI>\n<ParaCurve>200 102</ParaCurve><PVI>400 "
                                                         "98</PVI>")
                                              << "line 10: ParaCurve: has no length attribute";
        QTest::newRow("length not a number")
            << landXml("<PVI>0 100</PVI>\n<ParaCurve length=\"long\">200 102</ParaCurve><PVI>400 98</PVI>")
            << "line 10: ParaCurve: length holds \"long\", which is not a number";
        QTest::newRow("one number") << landXml("<PVI>0 100</PVI>\n<PVI>200</PVI>")
                                    << "line 10: PVI: holds 1 numbers, which is not a whole number of station/elevation pairs";
        // Four numbers do form whole pairs, so the check behind the previous row lets them through
        // and a separate one must hold a PVI to a single point.
        QTest::newRow("two points in one") << landXml("<PVI>0 100</PVI>\n<PVI>200 102 300 101</PVI>")
                                           << "line 10: PVI: expected \"station elevation\", not \"200 102 300 101\"";
        QTest::newRow("station not a number") << landXml("<PVI>0 100</PVI>\n<PVI>0+200 4</PVI>")
                                              << "line 10: PVI: value 1, \"0+200\", is not a number";
        QTest::newRow("one point") << landXml("<PVI>0 100</PVI>") << "a profile needs at least two points, found 1";
        QTest::newRow("unknown unit") << landXml(Crest, R"(<Imperial linearUnit="cubit"/>)")
                                      << "line 3: Imperial: linearUnit \"cubit\" is not a length unit of the imperial system";
        // The root element's name decides, even though a ProfAlign is present below it.
        QTest::newRow("not LandXML") << QByteArray("<?xml version=\"1.0\"?><root><ProfAlign/></root>")
                                     << "line 1: root: not a LandXML file";
        QTest::newRow("not XML") << QByteArray("station,elevation,curve\n0,1,0\n") << "line 1: not well-formed XML";
        // The first 300 bytes end within the ProfSurf line, before the design profile, yet the
        // error must be about broken XML and not about a missing profile.
        QTest::newRow("truncated") << landXml(Crest).left(300) << "not well-formed XML";
        QTest::newRow("empty") << QByteArray() << "not well-formed XML";
        // Entities are neither expanded nor fetched: the declaration alone refuses the file.
        QTest::newRow("entity bomb")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                          "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
                          "<LandXML><Alignments><Alignment><Profile><ProfAlign><PVI>0 &c;</PVI><PVI>1 2</PVI>"
                          "</ProfAlign></Profile></Alignment></Alignments></LandXML>")
            << "XML";
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>\n"
                          "<LandXML><ProfAlign><PVI>0 &x;</PVI><PVI>1 2</PVI></ProfAlign></LandXML>")
            << "DOCTYPE: declares entities, which are not read from LandXML files";
    }
    void refusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const ProfileReadResult r = parseLandXmlProfile(file);
        QVERIFY(!r.ok());
        // An expected text that begins with "line" must open the message, so that a wrong line
        // number fails. Other texts may stand anywhere in it, since a line number can precede
        // them.
        QVERIFY2(r.error.startsWith(error) || (!error.startsWith(QLatin1String("line")) && r.error.contains(error)),
                 qPrintable(r.error));
        QVERIFY(!r.error.contains(QLatin1Char('\n')));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLandXmlProfile)
#include "tst_landxmlprofile.moc"
