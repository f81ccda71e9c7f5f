// SPDX-License-Identifier: GPL-3.0-or-later
// HEC-RAS geometry files: cross sections of every river and reach, their
// station/elevation blocks of 8-character fields, the origin of the offsets,
// the structures passed over, and refusals of broken files.
#include "common/testutil.h"
#include "import/hecrasgeometry.h"
#include "import/importerrors.h"
#include "import/importtestutil.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

// Two reaches of one river. Upper: a cross section, a bridge, a cross section
// whose station/elevation fields fill all 8 characters and so run together.
// Lower: a cross section written four values to a line, an inline structure,
// and a cross section without bank stations. Written after the published
// description of the geometry file: "Type RM Length L Ch R = type ,RS ,..."
// nodes, "#Sta/Elev= n" followed by n station/elevation pairs in fields of
// 8 characters, "Bank Sta=left,right".
const char *const TwoReaches =
    "Geom Title=Mill Creek two reaches\n"
    "Program Version=6.30\n"
    "Viewing Rectangle= 990 , 1030 , 5010 , 3990 \n"
    "\n"
    "River Reach=Mill Creek      ,Upper           \n"
    "Reach XY= 2 \n"
    "            1000            5000            1000            4500\n"
    "Rch Text X Y=1000,4750\n"
    "Reverse River Text= 0 \n"
    "\n"
    "Type RM Length L Ch R = 1 ,2.5     ,100,100,100\n"
    "Node Last Edited Time=Mar/02/2024 10:00:00\n"
    "#Sta/Elev= 5 \n"
    "       0    12.5      20    10.2      35     8.1      40    10.4      70    12.9\n"
    "#Mann= 3 , 0 , 0 \n"
    "       0     .05       0      20     .03       0      40     .05       0\n"
    "Bank Sta=20,40\n"
    "Exp/Cntr=0.3,0.1\n"
    "\n"
    "Type RM Length L Ch R = 3 ,2.45    ,50,50,50\n"
    "BEGIN DESCRIPTION:\n"
    "Mill Road bridge\n"
    "#Sta/Elev= 1 \n"
    "END DESCRIPTION:\n"
    "Node Last Edited Time=Mar/02/2024 10:05:00\n"
    "Bridge Culvert-1,0,-1,-1, 0 \n"
    "\n"
    "Type RM Length L Ch R = 1 ,2.4*    ,100,100,100\n"
    "#Sta/Elev= 3 \n"
    "1000.125-12.34561010.500-14.06251021.750-12.5000\n"
    "#Mann= 3 , 0 , 0 \n"
    "1000.125     .05       01010.500     .03       01021.750     .05       0\n"
    "Bank Sta=1010.5,1021.75\n"
    "\n"
    "River Reach=Mill Creek      ,Lower           \n"
    "Reach XY= 2 \n"
    "            1000            4500            1000            4000\n"
    "Reverse River Text= 0 \n"
    "\n"
    "Type RM Length L Ch R = 1 ,1.2     ,100,100,100\n"
    "#Sta/Elev= 5 \n"
    "       0       9      10     7.5\n"
    "      15       6      25       7\n"
    "      40     9.5\n"
    "#Mann= 3 , 0 , 0 \n"
    "       0     .05       0      10     .03       0      25     .05       0\n"
    "Bank Sta=10,25\n"
    "\n"
    "Type RM Length L Ch R = 5 ,1.1     ,20,20,20\n"
    "Node Last Edited Time=Mar/02/2024 10:10:00\n"
    "IW Dist,WD,Coef,Skew,MaxSub,Min El,Is Ogee,SpillHt,DesHd\n"
    "10,20,2.6,0,0.95,,0,0,0\n"
    "\n"
    "Type RM Length L Ch R = 1 ,1.0     ,0,0,0\n"
    "#Sta/Elev= 3 \n"
    "       0       5       5       4      10     5.5\n";

QString twoReaches()
{
    return QString::fromLatin1(TwoReaches);
}

// The note is expected from several tests and compared word for word, so a change of wording in
// the reader has to be made here too.
const QString NotDeclared = QStringLiteral("units: not declared (neither the geometry file nor a project file beside "
                                           "it says \"SI Units\" or \"English Units\"); offsets and elevations are "
                                           "kept as the file has them");
// Both structures are collected into one note, in file order, each named like a cross section by
// river, reach and station. They are the nodes of type 3 and type 5; the cross sections are the
// nodes of type 1.
const QString Skipped = QStringLiteral("skipped 2 structures (not cross sections): bridge \"Mill Creek Upper 2.45\", "
                                       "inline structure \"Mill Creek Lower 1.1\"");
// Expected with the origin Banks alone: Left and Thalweg can place the section without bank
// stations, so their rows do not list this note.
const QString NoBanks = QStringLiteral("cross section \"Mill Creek Lower 1.0\" has no bank stations (\"Bank Sta=\"); "
                                       "its offsets are measured from its lowest point");

} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name ending in "_data"
// exists, calls that first to fill a table. The test then runs once per row and takes the columns
// with QFETCH, so column names and types must agree in both slots. Most tests read the same
// two-reach text, whole or with one piece altered, and compare a plain text form of the sections,
// the notes or the refusal.
class TestHecRasGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every cross section of both reaches in file order, named "River Reach
    // RS"; the structures are passed over. Expected offsets worked out by hand.
    void everyCrossSection_data()
    {
        // The enum travels through the table as an int, which needs no metatype declaration, and
        // is cast back in the test.
        QTest::addColumn<int>("origin");
        // One line per section, each point written as offset/elevation/station of the river. The
        // asterisk of "2.4*" stays in the name but not in the number, which is 2.4. For the first
        // point of 2.5 with Banks: station 0 minus the midpoint 30 gives -30.0, hence
        // "-30.0/12.5/2.5".
        QTest::addColumn<QString>("sections");
        // The order counts: units first, then the structures passed over, then remarks on single
        // sections. Other tests rely on it when they pick note 0 or note 1.
        QTest::addColumn<QStringList>("notes");
        // Bank midpoints 30, 1016.125 and 17.5; the last section has no banks
        // and is measured from its lowest point, station 5.
        QTest::newRow("banks") << int(HecRasOrigin::Banks)
                               << "Mill Creek Upper 2.5: -30.0/12.5/2.5;-10.0/10.2/2.5;5.0/8.1/2.5;10.0/10.4/2.5;40.0/12.9/2.5\n"
                                  "Mill Creek Upper 2.4*: -16.0/-12.3456/2.4;-5.625/-14.0625/2.4;5.625/-12.5/2.4\n"
                                  "Mill Creek Lower 1.2: -17.5/9.0/1.2;-7.5/7.5/1.2;-2.5/6.0/1.2;7.5/7.0/1.2;22.5/9.5/1.2\n"
                                  "Mill Creek Lower 1.0: -5.0/5.0/1.0;0.0/4.0/1.0;5.0/5.5/1.0"
                               << QStringList{NotDeclared, Skipped, NoBanks};
        // With Left the stations are kept as they stand and are not shifted to start at zero:
        // section 2.4* still begins at 1000.125.
        QTest::newRow("left") << int(HecRasOrigin::Left)
                              << "Mill Creek Upper 2.5: 0.0/12.5/2.5;20.0/10.2/2.5;35.0/8.1/2.5;40.0/10.4/2.5;70.0/12.9/2.5\n"
                                 "Mill Creek Upper 2.4*: 1000.125/-12.3456/2.4;1010.5/-14.0625/2.4;1021.75/-12.5/2.4\n"
                                 "Mill Creek Lower 1.2: 0.0/9.0/1.2;10.0/7.5/1.2;15.0/6.0/1.2;25.0/7.0/1.2;40.0/9.5/1.2\n"
                                 "Mill Creek Lower 1.0: 0.0/5.0/1.0;5.0/4.0/1.0;10.0/5.5/1.0"
                              << QStringList{NotDeclared, Skipped};
        // Here zero lies at the lowest point of each section. In 2.4* the lowest elevation is
        // -14.0625 at station 1010.5, so 1000.125 becomes -10.375 and 1021.75 becomes 11.25.
        QTest::newRow("thalweg") << int(HecRasOrigin::Thalweg)
                                 << "Mill Creek Upper 2.5: -35.0/12.5/2.5;-15.0/10.2/2.5;0.0/8.1/2.5;5.0/10.4/2.5;35.0/12.9/2.5\n"
                                    "Mill Creek Upper 2.4*: -10.375/-12.3456/2.4;0.0/-14.0625/2.4;11.25/-12.5/2.4\n"
                                    "Mill Creek Lower 1.2: -15.0/9.0/1.2;-5.0/7.5/1.2;0.0/6.0/1.2;10.0/7.0/1.2;25.0/9.5/1.2\n"
                                    "Mill Creek Lower 1.0: -5.0/5.0/1.0;0.0/4.0/1.0;5.0/5.5/1.0"
                                 << QStringList{NotDeclared, Skipped};
    }
    void everyCrossSection()
    {
        QFETCH(int, origin);
        QFETCH(QString, sections);
        QFETCH(QStringList, notes);
        // The file name is only a label here, as the text is passed in directly. No project is
        // given, which is why every row expects the note on undeclared units.
        const HecRasGeometry g = readHecRasGeometry(QStringLiteral("mill.g01"), twoReaches(), HecRasOrigin(origin));
        QCOMPARE(vgtest::sectionsText(g.sections), sections);
        QCOMPARE(g.notes, notes);
    }

    void originNames_data()
    {
        QTest::addColumn<QString>("name");
        // When this is false the origin column is a filler 0 that the test does not compare.
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("origin");
        QTest::newRow("left") << "left" << true << int(HecRasOrigin::Left);
        QTest::newRow("banks") << "banks" << true << int(HecRasOrigin::Banks);
        QTest::newRow("thalweg") << "thalweg" << true << int(HecRasOrigin::Thalweg);
        // Names are matched with regard to case, so a capitalised spelling is unknown, just like a
        // foreign word or an empty name.
        QTest::newRow("upper case") << "LEFT" << false << 0;
        QTest::newRow("other") << "centre" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    void originNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QFETCH(int, origin);
        HecRasOrigin o = HecRasOrigin::Banks;
        QCOMPARE(hecRasOriginFromName(name, &o), known);
        // A known name has to survive the round trip: name to enum, and the enum back to the very
        // same name. For an unknown name the content of the output argument is left unchecked.
        if (known) {
            QCOMPARE(int(o), origin);
            QCOMPARE(hecRasOriginName(o), name);
        }
    }

    // The units are the project's: its file beside the geometry file says them.
    void units_data()
    {
        QTest::addColumn<QString>("geometryLine");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("note");
        QTest::newRow("SI in the project")
            << "" << "Proj Title=Mill Creek\nCurrent Plan=p01\nSI Units\nGeom File=g01\n"
            << "units: SI (metres), as the project file \"mill.prj\" declares; offsets and elevations are kept in "
               "metres";
        QTest::newRow("English in the project")
            << "" << "Proj Title=Mill Creek\nEnglish Units\n"
            << "units: English (feet), as the project file \"mill.prj\" declares; offsets and elevations are kept in "
               "feet, not converted to metres";
        // Both files declare units and they disagree: the geometry file has the last word, so the
        // note says feet although the project says SI.
        QTest::newRow("in the geometry file")
            << "English Units\n" << "SI Units\n"
            << "units: English (feet), as the geometry file declares; offsets and elevations are kept in feet, not "
               "converted to metres";
        // A project that is silent about units leads to the same note as no project at all;
        // neither case is an error, and the sections are still read.
        QTest::newRow("project without units") << "" << "Proj Title=Mill Creek\n" << NotDeclared;
        QTest::newRow("no project") << "" << "" << NotDeclared;
    }
    void units()
    {
        QFETCH(QString, geometryLine);
        QFETCH(QString, project);
        QFETCH(QString, note);
        QString text = twoReaches();
        // The line goes in before "Viewing Rectangle=", among the header lines and ahead of the
        // first reach. An empty geometryLine leaves the text as it was.
        text.insert(text.indexOf(QLatin1String("Viewing")), geometryLine);
        // An empty project text is passed with an empty name too, which stands for "no project".
        // Name and text come in as arguments here; finding the project on disk is the matter of
        // projectFileBeside().
        const HecRasGeometry g = readHecRasGeometry(QStringLiteral("mill.g01"), text, HecRasOrigin::Banks,
                                                    project.isEmpty() ? QString() : QStringLiteral("mill.prj"), project);
        // value(0) yields an empty string when there are no notes, so the comparison fails in the
        // ordinary way where an index would run out of range.
        QCOMPARE(g.notes.value(0), note);
        QCOMPARE(g.sections.size(), 4);
    }

    // Reads from disk: given nothing but the path of the geometry file, the reader has to find the
    // project of the same base name in that directory by itself. The upper case extension and the
    // Windows line ends of the project are part of the trial.
    void projectFileBeside()
    {
        QTemporaryDir dir;
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("Mill.G02")), QByteArray(TwoReaches)));
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("Mill.prj")), "Proj Title=Mill\r\nSI Units\r\n"));
        const HecRasGeometry g = readHecRasGeometryFile(dir.filePath(QStringLiteral("Mill.G02")), HecRasOrigin::Left);
        QCOMPARE(g.notes.value(0), QStringLiteral("units: SI (metres), as the project file \"Mill.prj\" declares; "
                                                  "offsets and elevations are kept in metres"));
        QCOMPARE(g.sections.size(), 4);
        // A geometry file that cannot be opened raises XSReadError, which sets it apart from a
        // file that opens but holds something else or is broken.
        QVERIFY_EXCEPTION_THROWN(readHecRasGeometryFile(dir.filePath(QStringLiteral("none.g01")), HecRasOrigin::Left),
                                 XSReadError);
    }

    // Compares with the result for plain line ends and not with a fixed text, so it keeps holding
    // when the two-reach text is changed. The text has no "\r" of its own, so the replacement
    // gives clean "\r\n" pairs, also on the blank lines.
    void windowsLineEnds()
    {
        QString text = twoReaches();
        text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        const HecRasGeometry g = readHecRasGeometry(QStringLiteral("mill.g01"), text, HecRasOrigin::Banks);
        QCOMPARE(vgtest::sectionsText(g.sections),
                 vgtest::sectionsText(readHecRasGeometry(QStringLiteral("mill.g01"), twoReaches(), HecRasOrigin::Banks).sections));
    }

    // Keeps the built-in example readable by the program's own reader.
    void sample()
    {
        const HecRasGeometry g = readHecRasGeometry(QStringLiteral("canal.g01"), hecRasGeometryExample(),
                                                    HecRasOrigin::Banks);
        // Comparing the names first also settles that there are three sections, so the loop below
        // cannot pass by running over an empty list.
        QCOMPARE(vgtest::namesText(g.sections), QStringLiteral("Canal Lower 750|Canal Lower 700|Canal Lower 650"));
        for (const SectionLine &s : g.sections) {
            // The count comes before first() and last(), which need a list that is not empty; a
            // failed comparison leaves the test here.
            QCOMPARE(s.sectionPoints().size(), 13);
            QCOMPARE(s.sectionPoints().first().offset, -50.0);
            QCOMPARE(s.sectionPoints().last().offset, 50.0);
        }
        // Note 0 is about the units, so the structures are in note 1. A single one is worded "1
        // structure", while the two-reach text gives "2 structures".
        QCOMPARE(g.notes.value(1), QStringLiteral("skipped 1 structure (not cross sections): bridge \"Canal Lower 725\""));
    }

    // A description is free text, even where it reads like a block; one
    // left open takes the rest of its node, and ends at the next.
    void descriptions_data()
    {
        QTest::addColumn<QString>("to");
        // Tells whether section 2.5 keeps its points. In the closed row its real block follows
        // "END DESCRIPTION:" and is read; in the open row that block still counts as description
        // and is lost.
        QTest::addColumn<bool>("firstKept");
        QTest::newRow("closed") << "BEGIN DESCRIPTION:\n#Sta/Elev= 1 \nBank Sta=1,2\nEND DESCRIPTION:\n" << true;
        QTest::newRow("left open") << "BEGIN DESCRIPTION:\n#Sta/Elev= 1 \nBank Sta=1,2\n" << false;
    }
    void descriptions()
    {
        QFETCH(QString, to);
        QFETCH(bool, firstKept);
        const QString from = QStringLiteral("Node Last Edited Time=Mar/02/2024 10:00:00\n");
        QString text = twoReaches();
        // Without this check a changed date in the two-reach text would make indexOf() return -1,
        // and the row would no longer try what it names.
        QVERIFY(text.contains(from));
        // Replaces by position and so touches one place. The description lands inside node 2.5,
        // just before its real "#Sta/Elev=" block; read as data, the lines within it would give a
        // second block and other bank stations.
        text.replace(text.indexOf(from), from.size(), to);
        const HecRasGeometry g = readHecRasGeometry(QStringLiteral("mill.g01"), text, HecRasOrigin::Banks);
        QVector<SectionLine> expected =
            readHecRasGeometry(QStringLiteral("mill.g01"), twoReaches(), HecRasOrigin::Banks).sections;
        // The open description ends at the bridge node, so only the first section suffers: it
        // stays in the list, without points, and the other three are expected unchanged.
        if (!firstKept)
            expected[0].addPoints({});
        QCOMPARE(vgtest::sectionsText(g.sections), vgtest::sectionsText(expected));
    }

    // A file whose title is there but holds no cross sections gives none.
    void noCrossSections()
    {
        // The title alone makes the text a geometry file. The result is an empty list and not an
        // exception, so callers have to reckon with a geometry without sections.
        const HecRasGeometry g = readHecRasGeometry(QStringLiteral("empty.g01"),
                                                    QStringLiteral("Geom Title=Nothing yet\nProgram Version=6.30\n"),
                                                    HecRasOrigin::Banks);
        QVERIFY(g.sections.isEmpty());
    }

    // Text without the title is refused as the wrong format, an exception type of its own, apart
    // from XSConversionError for a geometry file with a broken block.
    void notGeometry()
    {
        try {
            readHecRasGeometry(QStringLiteral("road.txt"), QStringLiteral("550.0,-5.0,1.0\n550.0,5.0,1.2\n"),
                               HecRasOrigin::Banks);
            // Reached only if the reader returned without throwing; otherwise a missing exception
            // would let the test pass unnoticed.
            QFAIL("no error raised");
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot open file \"road.txt\" it doesn't appear to be a valid "
                                                 "format of HEC-RAS geometry."));
        }
    }

    // Broken blocks are refused with the line and what is wrong there.
    void refusals_data()
    {
        // The "from" text must pick out the right block by its first occurrence. Several sections
        // announce 5 or 3 points, so the rows add the start of the values: "#Sta/Elev= 5" followed
        // by 0 and 12.5 is section 2.5, followed by 0 and 9 it would be section 1.2.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("detail");
        // Too few points show only where the values stop, so the line reported is 15, the "#Mann="
        // line after the values, and not the line of the count.
        QTest::newRow("fewer points than announced")
            << "#Sta/Elev= 5 \n       0    12.5" << "#Sta/Elev= 6 \n       0    12.5"
            << "line 15: cross section \"Mill Creek Upper 2.5\": \"#Sta/Elev=\" announces 6 points, 5 are given";
        QTest::newRow("more values than announced")
            << "#Sta/Elev= 5 \n       0    12.5" << "#Sta/Elev= 4 \n       0    12.5"
            << "line 14: cross section \"Mill Creek Upper 2.5\": more values than the 4 points \"#Sta/Elev=\" "
               "announces";
        // The 1O is written with a letter O. It is the third field of its line, and two fields of
        // 8 characters before it put it at characters 17 to 24, counted from 1.
        QTest::newRow("letter in a field") << "      10     7.5" << "      1O     7.5"
                                           << "line 42: cross section \"Mill Creek Lower 1.2\": \"      1O\" "
                                              "(characters 17 to 24) is not a number";
        // A blank field is refused and not taken as zero or skipped, since skipping it would pair
        // the later stations and elevations wrongly.
        QTest::newRow("field of blanks") << "      15       6" << "              6"
                                         << "line 43: cross section \"Mill Creek Lower 1.2\": \"        \" "
                                            "(characters 1 to 8) is not a number";
        QTest::newRow("blank line in the values") << "      10     7.5\n" << "      10     7.5\n\n"
                                                  << "line 43: cross section \"Mill Creek Lower 1.2\": \"#Sta/Elev=\" "
                                                     "announces 5 points, 2 are given";
        QTest::newRow("count not a number") << "#Sta/Elev= 5 \n       0    12.5" << "#Sta/Elev= five\n       0    12.5"
                                            << "line 13: \"#Sta/Elev=\" of cross section \"Mill Creek Upper 2.5\" does "
                                               "not give a number of points";
        QTest::newRow("negative count") << "#Sta/Elev= 5 \n       0    12.5" << "#Sta/Elev= -5\n       0    12.5"
                                        << "line 13: \"#Sta/Elev=\" of cross section \"Mill Creek Upper 2.5\" does not "
                                           "give a number of points";
        // Twenty digits are more than a 64-bit integer can hold, so the conversion itself fails,
        // and the message is the same as for a word or a negative count.
        QTest::newRow("count beyond any number") << "#Sta/Elev= 5 \n       0    12.5"
                                                 << "#Sta/Elev= 99999999999999999999\n       0    12.5"
                                                 << "line 13: \"#Sta/Elev=\" of cross section \"Mill Creek Upper 2.5\" "
                                                    "does not give a number of points";
        // A count no file could hold ends with the values there are.
        QTest::newRow("hostile count") << "#Sta/Elev= 3 \n       0       5" << "#Sta/Elev= 4611686018427387903 \n       0       5"
                                       << "line 55: cross section \"Mill Creek Lower 1.0\": \"#Sta/Elev=\" announces "
                                          "4611686018427387903 points, the file ends after 3";
        // Each point has two values, so the doubled count has to fit as well. 9223372036854775807
        // is the largest signed 64-bit number and overflows when doubled, so it is refused at its
        // own line. The 4611686018427387903 of the row above doubles to 9223372036854775806, which
        // just fits; that row gets as far as reading the values and reports the end of the file.
        QTest::newRow("count of twice too many values") << "#Sta/Elev= 5 \n       0    12.5"
                                                        << "#Sta/Elev= 9223372036854775807\n       0    12.5"
                                                        << "line 13: \"#Sta/Elev=\" of cross section \"Mill Creek "
                                                           "Upper 2.5\" does not give a number of points";
        // The commas are all there but the station between them is blank. The message cannot name
        // a cross section, because the name is built from that station.
        QTest::newRow("node without a station") << "Type RM Length L Ch R = 1 ,2.5     ,100"
                                                << "Type RM Length L Ch R = 1 ,        ,100"
                                                << "line 11: \"Type RM Length L Ch R\" without a node type and a river "
                                                   "station";
        QTest::newRow("node type not a number") << "Type RM Length L Ch R = 1 ,2.5     ,100"
                                                << "Type RM Length L Ch R = X ,2.5     ,100"
                                                << "line 11: \"Type RM Length L Ch R\" without a node type and a river "
                                                   "station";
        QTest::newRow("one bank station") << "Bank Sta=20,40" << "Bank Sta=20"
                                          << "line 17: cross section \"Mill Creek Upper 2.5\": \"Bank Sta=\" does not "
                                             "hold two stations";
        // The number has to fill the whole field: "2S" is not read as 2.
        QTest::newRow("bank station not a number") << "Bank Sta=10,25" << "Bank Sta=10,2S"
                                                   << "line 47: cross section \"Mill Creek Lower 1.2\": \"Bank Sta=\" "
                                                      "does not hold two stations";
        QTest::newRow("second block") << "Bank Sta=20,40\n" << "Bank Sta=20,40\n#Sta/Elev= 1 \n       0       1\n"
                                      << "line 18: a second \"#Sta/Elev=\" in cross section \"Mill Creek Upper 2.5\"";
    }
    void refusals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, detail);
        QString text = twoReaches();
        // Shows the text that was looked for when a change to the two-reach text has made a row
        // stale.
        QVERIFY2(text.contains(from), qPrintable(from));
        text.replace(text.indexOf(from), from.size(), to);
        try {
            // The result is dropped, since only the refusal matters. The catch takes
            // XSConversionError alone; any other exception escapes and fails the row.
            readHecRasGeometry(QStringLiteral("mill.g01"), text, HecRasOrigin::Banks);
            QFAIL("no error raised");
        } catch (const XSConversionError &e) {
            QCOMPARE(e.detail(), detail);
        }
    }

    // Cut anywhere, a file gives sections or a refusal, never a crash.
    void truncatedNeverCrashes()
    {
        const QString full = twoReaches();
        // Steps of 7 against fields of 8 characters make the cuts fall at changing places within a
        // field along a line of values, besides cutting through keywords, counts and bank
        // stations.
        for (int cut = 0; cut <= full.size(); cut += 7) {
            try {
                const HecRasGeometry g = readHecRasGeometry(QStringLiteral("x.g01"), full.left(cut), HecRasOrigin::Banks);
                // A cut text may lose sections but must not invent any: the whole text has four.
                QVERIFY(g.sections.size() <= 4);
            } catch (const XSConversionError &e) {
                QVERIFY(!e.detail().isEmpty());
            } catch (const WrongFormatXSError &) {
                // "Geom Title=" is 11 characters long, so only the cuts at 0 and 7 leave it
                // incomplete. From 14 on the text has its title, and the wrong format is no longer
                // an acceptable answer.
                QVERIFY(cut < 12);
            }
        }
    }

    void recognised_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Name and text are judged apart: byName expects the answer from the extension, byText the
        // one from the content.
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("byText");
        QTest::newRow("g01") << "river.g01" << "" << true << false;
        QTest::newRow("g99 upper case") << "RIVER.G99" << "" << true << false;
        // The extension is a "g" in either case and two digits, with 00 left out. This file is
        // still recognised, by its title.
        QTest::newRow("g00 is none") << "river.g00" << "Geom Title=x\n" << false << true;
        QTest::newRow("g100 is none") << "river.g100" << "" << false << false;
        QTest::newRow("g1 is none") << "river.g1" << "" << false << false;
        // Blank lines and lines of spaces before the title are passed over. In the next row
        // another entry comes first, and then the title no longer counts.
        QTest::newRow("title after blank lines") << "river.txt" << "\n  \nGeom Title=Creek\n" << false << true;
        QTest::newRow("title on a later line") << "river.txt" << "Program Version=6\nGeom Title=Creek\n" << false
                                               << false;
        QTest::newRow("other text") << "river.txt" << "BEGIN HEADER:\n" << false << false;
    }
    void recognised()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, byName);
        QFETCH(bool, byText);
        QCOMPARE(hasHecRasGeometryExtension(name), byName);
        QCOMPARE(isHecRasGeometryText(text), byText);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(vgtest::writeFile(path, text.toUtf8()));
        // Either sign is enough: river.g01 is an empty file and is accepted for its name, while
        // river.g00 is accepted for its text.
        QCOMPARE(isHecRasGeometryFile(path), byName || byText);
        // A path that does not exist and a path that is a directory both give a plain false, so
        // the question can be asked of any path without checking it first.
        QVERIFY(!isHecRasGeometryFile(dir.filePath(QStringLiteral("absent.txt"))));
        QVERIFY(!isHecRasGeometryFile(dir.path()));
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and must be
// known before the generated code.
QTEST_GUILESS_MAIN(TestHecRasGeometry)
#include "tst_hecrasgeometry.moc"
