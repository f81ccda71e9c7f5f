// SPDX-License-Identifier: GPL-3.0-or-later
// The title block script language on small hand-written scripts: reading
// rules, box geometry, what is drawn, the value table, and malformed scripts.
#include "common/testutil.h"
#include "drawing/resources.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/settitles.h"
#include "titleblock/templates.h"

#include <QtTest>

using namespace vg;

namespace {

// A main box of two columns (weights 1 and 3) at (10, 5), 20 mm high; child A a
// 2 x 3 ruled table (mask 5), child B an unruled box (mask 7).
const QStringList smallScript = {
    QStringLiteral("BEGIN"),
    QStringLiteral("// a small block"),
    QStringLiteral("BOX,MAIN,NONE,10,5,?,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOM"),
    QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,1,1,2,1,T,GREEN,LA,5"),
    QStringLiteral("BOX,B,MAIN,        %,%,%,%,2,1,1,1,1,1,F,CYAN,LB,7"),
    QStringLiteral("TEXT,T1,A,LIT,2,3,HAR,VTP,?,YELLOW,L,S,12.5"),
    QStringLiteral("END"),
};

// Gives a compiler the state each test starts from: sheet and title size alike, plus the default
// captions. A "?" for the main box's width then yields the full 300 mm. The project record stays
// at its defaults unless a test fills it.
void setUp(ProcessTBScript &tb, double paperw = 300.0, double paperh = 200.0)
{
    tb.paperwidthmm = tb.titlewidthmm = paperw;
    tb.paperheightmm = tb.titleheightmm = paperh;
    tb.mapdict = defaultTitleBlockMapDictionary();
}

// Takes the list by value, so the shared smallScript is never altered. The index counts from 0: 2
// is the main box, 3 is child A, 4 is child B and 5 is the text.
QStringList replaced(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

// Puts the line before the given index and moves the rest down; index 0 therefore places a record
// ahead of BEGIN. It works on a copy, as replaced() does.
QStringList inserted(QStringList lines, int index, const QString &line)
{
    lines.insert(index, line);
    return lines;
}

} // namespace

// Works through the script language with one small script and variations of it. The first two
// tests fix the exact geometry and segments of smallScript; later ones change a single record and
// check the counts, codes or error text that follow. The closing tests cover reuse of one compiler
// object and the choice among the built-in templates.
class TestTitleBlockScript : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void smallBlockGeometry()
    {
        ProcessTBScript tb;
        setUp(tb);
        QVERIFY2(tb.readTitleBlock(smallScript), qPrintable(tb.errorString()));
        // The "?" width keeps the 300 mm given by setUp(), while the height field of 20 replaces
        // the sheet's 200.
        QCOMPARE(tb.titlewidthmm, 300.0);
        QCOMPARE(tb.titleheightmm, 20.0);
        QCOMPARE(tb.titlealignment, STD_TB_ALIGNBOTTOM);

        // Box order: main, children in script order, then each child's outline and its cells.
        const QVector<TitleBlockScript> &boxes = tb.boxes();
        // Twelve boxes in all: the main box, two children, the outline and 2 x 3 cells of A, and
        // the outline and single cell of B.
        QCOMPARE(boxes.size(), 1 + 2 + (1 + 6) + (1 + 1));
        // boxents and boxes() are parallel, so an index found by name in one can be used in the
        // other, as the checks below do.
        QCOMPARE(tb.boxents.size(), boxes.size());
        QCOMPARE(boxes.at(1).name, QStringLiteral("A"));
        QCOMPARE(boxes.at(2).name, QStringLiteral("B"));
        QCOMPARE(boxes.at(3).name, QStringLiteral("A"));
        // Cell names count from 0 as column,row and run through the rows of a column first. TEXT
        // records count from 1, so the record's cell 2,3 is the one named A1,2.
        const QStringList cellNames = {QStringLiteral("A0,0"), QStringLiteral("A0,1"), QStringLiteral("A0,2"),
                                       QStringLiteral("A1,0"), QStringLiteral("A1,1"), QStringLiteral("A1,2")};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(boxes.at(4 + i).name, cellNames.at(i));
        QCOMPARE(boxes.at(11).name, QStringLiteral("B0,0"));

        // Child B fills main column 2: x = 10 + 1/4 of 300, width 3/4 of 300.
        QCOMPARE(tb.boxents.at(2).bottomleft, QPointF(85, 5));
        QCOMPARE(tb.boxents.at(2).topright, QPointF(310, 25));
        // Cell A1,1: columns first, then rows (weights 1, 2, 1 of 20 mm).
        QCOMPARE(tb.boxents.at(8).bottomleft, QPointF(47.5, 10));
        // Child A is 75 mm wide with two equal columns of 37.5, so column 1 spans 47.5 to 85. Rows
        // stack upwards from y = 5 with heights of 5, 10 and 5, which puts the middle row at 10 to
        // 20.
        QCOMPARE(tb.boxents.at(8).topright, QPointF(85, 20));
        // The child outline keeps the child's colour; the child and its cells take the main box's.
        QCOMPARE(tb.boxents.at(3).linecolor, int(acGreen));
        // The same child appears twice in the list, at 1 as a plain child and at 3 as its outline,
        // and only the colour tells which source was used.
        QCOMPARE(tb.boxents.at(1).linecolor, int(acRed));
        QCOMPARE(tb.boxents.at(8).linecolor, int(acRed));
        QCOMPARE(tb.boxents.at(11).drawborder, STD_LINE_NO); // B's cells are not ruled

        // The text in cell A1,2: right-justified 1 mm in from the right, 2 mm below the top.
        QCOMPARE(tb.textents.size(), 1);
        const ACadTextEntity &t = tb.textents.at(0);
        QCOMPARE(t.primarytext, QStringLiteral(" LIT"));
        // The cell's right edge is at 85, and 85 - 1 = 84. Its top is at 25, and 25 - 2 = 23.
        VG_FUZZY_COMPARE(t.startinsert.x(), 84.0, 1e-12);
        VG_FUZZY_COMPARE(t.startinsert.y(), 23.0, 1e-12);
        // A height of "?" gives 0.3 of the cell height: the top row is 5 mm high, so 1.5.
        VG_FUZZY_COMPARE(t.entityheight, 1.5, 1e-12);
        QCOMPARE(t.obliqueangle, 12.5);
        QCOMPARE(t.entitycolor, int(acYellow));
        QCOMPARE(t.texthozjust, int(acHorizontalAlignmentRight));
        QCOMPARE(t.textvertjust, int(acVerticalAlignmentTop));
        QCOMPARE(t.layername, QStringLiteral("L"));
        QCOMPARE(t.textstylename, QStringLiteral("S"));
        // The position is carried by startinsert alone; the alignment point stays at the origin
        // even for right-justified text.
        QCOMPARE(t.alignmentpt, QPointF(0, 0));
    }

    void smallBlockLines()
    {
        ProcessTBScript tb;
        setUp(tb);
        QVERIFY(tb.readTitleBlock(smallScript));
        // main 4; A mask 5: 2; B mask 7: 3; A outline 4; A's six cells 2 each; B outline 4; B's cell none.
        QCOMPARE(tb.lineents.size(), 4 + 2 + 3 + 4 + 12 + 4);
        struct Expect
        {
            QPointF from, to;
            int color;
            const char *layer;
        };
        // The first ten of the 29 segments, in output order. They show that a child's sides take
        // the main box's colour but the child's own layer, whereas its outline, seen in the last
        // entry, uses the child's own colour.
        const Expect expected[] = {
            {{10, 5}, {10, 25}, acRed, "TB"},   // main left
            {{10, 25}, {310, 25}, acRed, "TB"}, // main top
            {{310, 25}, {310, 5}, acRed, "TB"}, // main right
            {{310, 5}, {10, 5}, acRed, "TB"},   // main bottom
            {{10, 25}, {85, 25}, acRed, "LA"},  // A top
            {{85, 5}, {10, 5}, acRed, "LA"},    // A bottom
            {{85, 25}, {310, 25}, acRed, "LB"}, // B top
            {{310, 25}, {310, 5}, acRed, "LB"}, // B right
            {{310, 5}, {85, 5}, acRed, "LB"},   // B bottom
            {{10, 5}, {10, 25}, acGreen, "LA"}, // A outline left
        };
        for (int i = 0; i < int(std::size(expected)); ++i) {
            const ACadLineEntity &l = tb.lineents.at(i);
            QCOMPARE(l.startinsert, expected[i].from);
            QCOMPARE(l.endinsert, expected[i].to);
            QCOMPARE(l.entitycolor, expected[i].color);
            QCOMPARE(l.layername, QLatin1String(expected[i].layer));
        }
        // The last four are B's outline in cyan.
        for (int i = tb.lineents.size() - 4; i < tb.lineents.size(); ++i)
            QCOMPARE(tb.lineents.at(i).entitycolor, int(acCyan));
    }

    void readingRules_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("texts");
        QTest::addColumn<int>("alignment");

        // The segment count of the unchanged smallScript. The rows below state their expectation
        // as a difference from it, so a change to the script means recounting here.
        const int base = 29;
        QTest::newRow("as written") << smallScript << base << 1 << STD_TB_ALIGNBOTTOM;
        // Reading starts at BEGIN. Were this record read, its sides and ruled cell would raise the
        // segment count.
        QTest::newRow("box before BEGIN is no record")
            << inserted(smallScript, 0, QStringLiteral("BOX,B2,MAIN,%,%,%,%,2,1,1,1,1,1,T,BLUE,TB,15")) << base << 1
            << STD_TB_ALIGNBOTTOM;
        // B2 claims the same main-grid cell as B and comes later, so B drops out. Its three sides
        // go, B2 adds four sides and four cell lines, and the four outline segments are the same
        // number for both: 29 - 3 + 4 + 4 = 34.
        QTest::newRow("later box replaces the one in its cell")
            << inserted(smallScript, 5, QStringLiteral("BOX,B2,MAIN,%,%,%,%,2,1,1,1,1,1,T,BLUE,TB,15"))
            << base - 3 + 4 + 4 << 1 << STD_TB_ALIGNBOTTOM;
        // "BOX,broken" would be refused for too few fields if it were read, so success shows that
        // reading ended at END.
        QTest::newRow("lines after END are never read")
            << (QStringList(smallScript) << QStringLiteral("BOX,broken") << QStringLiteral("TEXT,T2,A,X,9,9"))
            << base << 1 << STD_TB_ALIGNBOTTOM;
        // Two slashes turn the whole record into a comment even in the middle of a field, so the
        // text count drops to 0 while the boxes stay as they are.
        QTest::newRow("record with // is a comment")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,see //note,2,3,HAR,VTP,?,YELLOW,L,S,12.5")) << base
            << 0 << STD_TB_ALIGNBOTTOM;
        // The inner call inserts first and the outer one at the same index, so "HELLO" ends up
        // ahead of the LINE record.
        QTest::newRow("other record kinds and single fields are ignored")
            << inserted(inserted(smallScript, 3, QStringLiteral("LINE,1,2,3,4")), 3, QStringLiteral("HELLO")) << base
            << 1 << STD_TB_ALIGNBOTTOM;
        // Children may come before their parent, so their positions cannot be worked out until the
        // main box has been read.
        QTest::newRow("main box after its children")
            << QStringList{smallScript.at(0), smallScript.at(3), smallScript.at(4), smallScript.at(2),
                           smallScript.at(5), smallScript.at(6)}
            << base << 1 << STD_TB_ALIGNBOTTOM;
        // The field count is a minimum. It follows from the grid counts, and anything after the
        // side mask is skipped.
        QTest::newRow("fields beyond the last are ignored")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,1,1,2,1,T,GREEN,LA,5,extra,more"))
            << base << 1 << STD_TB_ALIGNBOTTOM;
        // END is optional: without it the script is read to its last line.
        QTest::newRow("no END")
            << QStringList(smallScript.mid(0, smallScript.size() - 1)) << base << 1 << STD_TB_ALIGNBOTTOM;
        // An alignment word outside the known set is no error. The block compiles as before and
        // only titlealignment tells the difference.
        QTest::newRow("TITLEALIGN BOTTOMLEFT leaves it unset")
            << replaced(smallScript, 2, QStringLiteral("BOX,MAIN,NONE,10,5,?,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOMLEFT"))
            << base << 1 << STD_TB_ALIGNNONE;
        QTest::newRow("TITLEALIGN RIGHT")
            << replaced(smallScript, 2, QStringLiteral("BOX,MAIN,NONE,10,5,?,20,#,#,2,1,1,3,1,T,RED,TB,RIGHT")) << base
            << 1 << STD_TB_ALIGNRIGHT;
        // With F on the main box the sides and outlines of both children go, leaving the main
        // outline of 4 and the 12 lines of A's cells. Those depend on A's own flag.
        QTest::newRow("main DRAWCHILDLINE F: no child sides, no outlines")
            << replaced(smallScript, 2, QStringLiteral("BOX,MAIN,NONE,10,5,?,20,#,#,2,1,1,3,1,F,RED,TB,BOTTOM"))
            << 4 + 12 << 1 << STD_TB_ALIGNBOTTOM;
        // The flag is compared with a capital T exactly. With "t" child A loses the two lines in
        // each of its six cells, 12 in all, but keeps its sides and outline.
        QTest::newRow("DRAWCHILDLINE other than T draws nothing")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,1,1,2,1,t,GREEN,LA,5")) << base - 12
            << 1 << STD_TB_ALIGNBOTTOM;
        // The mask governs A's sides and its cells, so 2 and 12 segments go. The outline does not
        // depend on it and keeps its four.
        QTest::newRow("mask 0 draws no sides")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,1,1,2,1,T,GREEN,LA,0")) << base - 2 - 12
            << 1 << STD_TB_ALIGNBOTTOM;
    }

    void readingRules()
    {
        QFETCH(QStringList, script);
        // Both line endings must give the same result. A carriage return left on the last field
        // would spoil words such as BOTTOM, which the alignment check would show.
        for (const QString &sep : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
            ProcessTBScript tb;
            setUp(tb);
            QVERIFY2(tb.readTitleBlock(script.join(sep)), qPrintable(tb.errorString()));
            QTEST(int(tb.lineents.size()), "segments");
            QTEST(int(tb.textents.size()), "texts");
            QTEST(tb.titlealignment, "alignment");
        }
    }

    void blockPosition_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<double>("width");
        QTest::newRow("BOTTOM stays at X, Y") << QStringLiteral("BOX,MAIN,NONE,10,5,100,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOM")
                                              << QPointF(10, 5) << 100.0;
        QTest::newRow("RIGHT stays at X, Y") << QStringLiteral("BOX,MAIN,NONE,10,5,100,20,#,#,2,1,1,3,1,T,RED,TB,RIGHT")
                                             << QPointF(10, 5) << 100.0;
        // The X field of 10 gives way to sheet width minus block width, 300 - 100 = 200, while Y
        // is kept.
        QTest::newRow("BOTTOMRIGHT moves to the right edge")
            << QStringLiteral("BOX,MAIN,NONE,10,5,100,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOMRIGHT") << QPointF(200, 5) << 100.0;
        // A "?" width fills the sheet, so 300 - 300 = 0 leaves the block at the left edge.
        QTest::newRow("BOTTOMRIGHT with ? width")
            << QStringLiteral("BOX,MAIN,NONE,10,5,?,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOMRIGHT") << QPointF(0, 5) << 300.0;
    }

    void blockPosition()
    {
        QFETCH(QString, main);
        QFETCH(QPointF, origin);
        QFETCH(double, width);
        ProcessTBScript tb;
        setUp(tb);
        // Only the main record is swapped; the children carry "%" for position and size and must
        // follow the block wherever it lands.
        QVERIFY2(tb.readTitleBlock(replaced(smallScript, 2, main)), qPrintable(tb.errorString()));
        QCOMPARE(tb.titlewidthmm, width);
        QCOMPARE(tb.boxents.at(0).bottomleft, origin);
        QCOMPARE(tb.boxents.at(1).bottomleft, origin); // child A in main column 1
        // The main columns have weights 1 and 3, so B starts a quarter of the width to the right:
        // 200 + 25 = 225 for the block moved to the right edge.
        QCOMPARE(tb.boxents.at(2).bottomleft, origin + QPointF(width / 4, 0));
    }

    void colourWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("aci");
        QTest::newRow("RED") << QStringLiteral("RED") << 1;
        QTest::newRow("YELLOW") << QStringLiteral("YELLOW") << 2;
        QTest::newRow("GREEN") << QStringLiteral("GREEN") << 3;
        QTest::newRow("CYAN") << QStringLiteral("CYAN") << 4;
        QTest::newRow("BLUE") << QStringLiteral("BLUE") << 5;
        QTest::newRow("MAGENTA") << QStringLiteral("MAGENTA") << 6;
        QTest::newRow("WHITE") << QStringLiteral("WHITE") << 7;
        // Words are matched in capitals only. Anything else, an empty field included, becomes 7
        // like WHITE instead of an error.
        QTest::newRow("lower case") << QStringLiteral("blue") << 7;
        QTest::newRow("unknown") << QStringLiteral("ORANGE") << 7;
        QTest::newRow("empty") << QString() << 7;
    }

    void colourWords()
    {
        QFETCH(QString, word);
        QTEST(ProcessTBScript::mapAcadTextAndLineColor(word), "aci");
        // The same word on a text reaches the output text.
        ProcessTBScript tb;
        setUp(tb);
        // An empty word still leaves its comma-separated place, so the record keeps the 13 fields
        // it needs.
        QVERIFY(tb.readTitleBlock(
            replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,2,3,HAR,VTP,?,%1,L,S,12.5").arg(word))));
        QTEST(tb.textents.at(0).entitycolor, "aci");
    }

    void alignmentCodes_data()
    {
        QTest::addColumn<QString>("hoz");
        QTest::addColumn<QString>("ver");
        QTest::addColumn<int>("hjust");
        QTest::addColumn<int>("vjust");
        QTest::addColumn<QPointF>("insert");
        // Cell A1,2 spans x 47.5..85 and y 20..25.
        QTest::newRow("HAL VBT") << "HAL" << "VBT" << 0 << 0 << QPointF(48.5, 22);
        // Centre and middle are the plain midpoints: (47.5 + 85) / 2 = 66.25 and (20 + 25) / 2 =
        // 22.5.
        QTest::newRow("HAC VMD") << "HAC" << "VMD" << 1 << 1 << QPointF(66.25, 22.5);
        QTest::newRow("HAR VTP") << "HAR" << "VTP" << 2 << 2 << QPointF(84, 23);
        QTest::newRow("HAM is left") << "HAM" << "VMD" << 0 << 1 << QPointF(48.5, 22.5);
        // The fallbacks differ by direction: an unknown horizontal code means left, an unknown
        // vertical one means middle. Lower-case "hac" counts as unknown.
        QTest::newRow("unknown codes") << "hac" << "VXX" << 0 << 1 << QPointF(48.5, 22.5);
    }

    void alignmentCodes()
    {
        QFETCH(QString, hoz);
        QFETCH(QString, ver);
        QTEST(ProcessTBScript::mapAcadTextHozJustify(hoz), "hjust");
        QTEST(ProcessTBScript::mapAcadTextVertJustify(ver), "vjust");
        ProcessTBScript tb;
        setUp(tb);
        // The two-argument form of arg() fills both places in one pass. The height is given as a
        // number and the angle as "?", the reverse of smallScript, so the checks below also cover
        // those two readings.
        QVERIFY(tb.readTitleBlock(
            replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,2,3,%1,%2,2.0,RED,L,S,?").arg(hoz, ver))));
        const ACadTextEntity &t = tb.textents.at(0);
        QTEST(t.texthozjust, "hjust");
        QTEST(t.textvertjust, "vjust");
        QFETCH(QPointF, insert);
        VG_FUZZY_COMPARE(t.startinsert.x(), insert.x(), 1e-12);
        VG_FUZZY_COMPARE(t.startinsert.y(), insert.y(), 1e-12);
        // "?" for the obliquing angle means upright text.
        QCOMPARE(t.obliqueangle, 0.0);
        QCOMPARE(t.entityheight, 2.0);
    }

    void titleAlignWords()
    {
        QCOMPARE(ProcessTBScript::mapTitleBlockAlignment(QStringLiteral("RIGHT")), STD_TB_ALIGNRIGHT);
        QCOMPARE(ProcessTBScript::mapTitleBlockAlignment(QStringLiteral("BOTTOM")), STD_TB_ALIGNBOTTOM);
        QCOMPARE(ProcessTBScript::mapTitleBlockAlignment(QStringLiteral("BOTTOMRIGHT")), STD_TB_ALIGNBOTTOMRIGHT);
        // Whole words in capitals are required: neither a longer word that begins with BOTTOM nor
        // the lower-case form is taken for BOTTOM.
        QCOMPARE(ProcessTBScript::mapTitleBlockAlignment(QStringLiteral("BOTTOMLEFT")), STD_TB_ALIGNNONE);
        QCOMPARE(ProcessTBScript::mapTitleBlockAlignment(QStringLiteral("bottom")), STD_TB_ALIGNNONE);
    }

    void valueTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<int>("locale");
        QTest::addColumn<QString>("printed");
        const int en = FlagNo, th = FlagYes;
        // A group caption gets a leading blank under either marker.
        QTest::newRow("group caption ?") << "PROJECT TITLE" << "?" << en << " Project";
        QTest::newRow("group caption @") << "PROJECT TITLE" << "@" << en << " Project";
        QTest::newRow("group caption locale") << "SHEET NO TITLE" << "?" << th << " แบบเลขที่";
        QTest::newRow("column caption ?") << "DATE" << "?" << en << " Date";
        // For a column caption the marker matters: "?" puts a blank in front and "@" prints the
        // bare word.
        QTest::newRow("column caption @") << "DATE" << "@" << en << "Date";
        QTest::newRow("column caption @ locale") << "BY" << "@" << th << "โดย";
        // Padded values have a blank on each side under both markers.
        QTest::newRow("padded value ?") << "CLIENT NAME" << "?" << en << " Owner Co. ";
        QTest::newRow("padded value @") << "CLIENT NAME" << "@" << en << " Owner Co. ";
        QTest::newRow("drawing name") << "DRAWING NAME" << "@" << en << " Long Section ";
        // For a person "?" prints the caption, a colon and the name, and "@" the name alone. An
        // empty name therefore leaves the caption in the first case and an empty string in the
        // second.
        QTest::newRow("person ?") << "SURVEYOR" << "?" << en << "Surveyor : ";
        QTest::newRow("person @ empty") << "SURVEYOR" << "@" << en << "";
        QTest::newRow("person ? locale") << "DRAWN" << "?" << th << "เขียน : Anan";
        QTest::newRow("person ? English") << "DRAWN" << "?" << en << "Drawn : Anan";
        QTest::newRow("plotted date @") << "PLOTTED DATE" << "@" << en << "1/2/2026";
        QTest::newRow("drawing no ?") << "DRAWING NO" << "?" << en << "Drawing No. : D-7";
        // Scales keep their caption even with "@", unlike persons, dates and the drawing number.
        QTest::newRow("scale @") << "HORIZONTAL SCALE" << "@" << en << "Horizontal Scale 1 : 1000 ";
        // Having a caption is not enough: a name that has no value behind it prints the
        // placeholder, the same as an unknown name.
        QTest::newRow("caption key without value") << "DESIGN" << "?" << en << "XXXXX";
        QTest::newRow("unknown name") << "FILE NAME" << "@" << en << "XXXXX";
        QTest::newRow("literal") << "ANY" << "M." << en << " M.";
        // The marker has to be exactly "?". With a blank before it the field is literal text,
        // which keeps its own blank and gains another.
        QTest::newRow("literal with blank") << "ANY" << " ?" << en << "  ?";
    }

    void valueTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, marker);
        QFETCH(int, locale);
        ProcessTBScript tb;
        setUp(tb);
        tb.projinfo.ClientName = QStringLiteral("Owner Co.");
        tb.projinfo.DrawingTitle = QStringLiteral("Long Section");
        tb.projinfo.DrawnName = QStringLiteral("Anan");
        tb.projinfo.DrawingDate = QStringLiteral("1/2/2026");
        tb.projinfo.DrawingNo = QStringLiteral("D-7");
        tb.projinfo.LocaleLang = locale;
        // The smallest script that can carry a text: one main box with one cell, one child with
        // one cell. The name and marker are the only parts that vary.
        const QStringList script = {QStringLiteral("BEGIN"),
                                    QStringLiteral("BOX,MAIN,NONE,0,0,?,10,#,#,1,1,1,1,T,BLUE,TB,BOTTOM"),
                                    QStringLiteral("BOX,C,MAIN,%,%,%,%,1,1,1,1,1,1,T,BLUE,TB,5"),
                                    QStringLiteral("TEXT,%1,C,%2,1,1,HAL,VMD,2.0,GREEN,TB,S,?").arg(name, marker),
                                    QStringLiteral("END")};
        QVERIFY2(tb.readTitleBlock(script), qPrintable(tb.errorString()));
        QTEST(tb.textents.at(0).primarytext, "printed");
    }

    void malformedScripts_data()
    {
        // A piece of the expected message. It makes sure that the script is refused for the
        // intended reason and not for another fault in the same record.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("hint");

        QTest::newRow("empty") << QStringList() << "no main box";
        QTest::newRow("no BEGIN") << QStringList(smallScript.mid(1)) << "no main box";
        QTest::newRow("no main box") << QStringList{smallScript.at(0), smallScript.at(3), smallScript.at(6)}
                                     << "no main box";
        QTest::newRow("second main box") << inserted(smallScript, 3, smallScript.at(2)) << "second main box";
        QTest::newRow("too few BOX fields") << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%"))
                                            << "needs at least";
        // A box needs 15 fields plus one weight for each column and row, here 15 + 2 + 3 = 20. One
        // row weight has been left out, so 19 are present.
        QTest::newRow("BOX shorter than its counts")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,1,1,2,T,GREEN,LA,5")) << "needs 20 fields";
        QTest::newRow("count not a number")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,two,3,1,1,1,2,1,T,GREEN,LA,5"))
            << "not whole numbers";
        // The extra "x" keeps the record long enough for its counts, so the zero itself has to
        // cause the refusal.
        QTest::newRow("zero columns")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,0,3,1,2,1,T,GREEN,LA,5,x"))
            << "not a usable grid";
        // Each number fits in a 32-bit int, but their sum and product do not. The grid must be
        // refused before weights are counted or cells created.
        QTest::newRow("hostile grid size")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2000000000,2000000000,1,1,T,G,L,5"))
            << "not a usable grid";
        // This count is too large for a 32-bit int, so it already fails as a number, before any
        // check of the grid size.
        QTest::newRow("count overflows")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,99999999999,3,1,1,1,2,1,T,GREEN,LA,5"))
            << "not whole numbers";
        // Column widths are shares of the weight sum, so a sum of 0 would mean dividing by zero.
        QTest::newRow("weight sum 0")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,0,0,1,2,1,T,GREEN,LA,5"))
            << "add up to 0";
        QTest::newRow("main weight sum 0")
            << replaced(smallScript, 2, QStringLiteral("BOX,MAIN,NONE,10,5,?,20,#,#,2,1,1,3,0,T,RED,TB,BOTTOM"))
            << "add up to 0";
        // 1 and -1 also add up to 0, but the message has to name the weight, so each weight is
        // checked before the sum.
        QTest::newRow("negative weight")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,-1,1,2,1,T,GREEN,LA,5"))
            << "weight \"-1\"";
        QTest::newRow("weight not a number")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,wide,1,2,1,T,GREEN,LA,5"))
            << "weight \"wide\"";
        // Qt's number parsing accepts "nan", so a check for a successful conversion alone would
        // let it through.
        QTest::newRow("weight nan")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,nan,1,2,1,T,GREEN,LA,5"))
            << "weight \"nan\"";
        QTest::newRow("main width not a number")
            << replaced(smallScript, 2, QStringLiteral("BOX,MAIN,NONE,10,5,wide,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOM"))
            << "width";
        // "%" is fine for a child, whose place comes from the grid, but the main box has no grid
        // to take its origin from.
        QTest::newRow("main origin not a number")
            << replaced(smallScript, 2, QStringLiteral("BOX,MAIN,NONE,%,5,?,20,#,#,2,1,1,3,1,T,RED,TB,BOTTOM"))
            << "origin";
        // Column 3 is asked for, but the main grid has two columns and one row.
        QTest::newRow("child outside the main grid")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,3,1,2,3,1,1,1,2,1,T,GREEN,LA,5"))
            << "outside the 2 by 1 grid";
        // Cells are numbered from 1, so 0 lies outside just as a number past the end does.
        QTest::newRow("child cell 0")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,0,2,3,1,1,1,2,1,T,GREEN,LA,5"))
            << "outside";
        QTest::newRow("child cell not a number")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,#,1,2,3,1,1,1,2,1,T,GREEN,LA,5"))
            << "main-grid cell";
        QTest::newRow("side mask not a number")
            << replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,2,3,1,1,1,2,1,T,GREEN,LA,top"))
            << "side mask";
        // Boxes nest one level deep: a child must name the main box as its parent, not another
        // child.
        QTest::newRow("deeper nesting")
            << replaced(smallScript, 4, QStringLiteral("BOX,B,A,%,%,%,%,2,1,1,1,1,1,F,CYAN,LB,7")) << "parent";
        // TEXT records refer to their box by name, so two boxes called A would leave the target
        // open, even though they sit in different cells.
        QTest::newRow("duplicate child names")
            << replaced(smallScript, 4, QStringLiteral("BOX,A,MAIN,%,%,%,%,2,1,1,1,1,1,F,CYAN,LB,7")) << "two boxes";
        QTest::newRow("too few TEXT fields")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,2,3,HAR,VTP,?,YELLOW,L,S")) << "13 fields";
        // Child A has two columns, so column 3 does not exist even though row 1 does.
        QTest::newRow("TEXT cell does not exist")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,3,1,HAR,VTP,?,YELLOW,L,S,?")) << "cell 3, 1";
        QTest::newRow("TEXT row 0")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,1,0,HAR,VTP,?,YELLOW,L,S,?")) << "cell 1, 0";
        QTest::newRow("TEXT box does not exist")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,Z,LIT,1,1,HAR,VTP,?,YELLOW,L,S,?")) << "\"Z\"";
        // The main box exists but cannot hold text; a TEXT record has to name a child.
        QTest::newRow("TEXT in the main box")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,MAIN,LIT,1,1,HAR,VTP,?,YELLOW,L,S,?")) << "\"MAIN\"";
        QTest::newRow("TEXT cell not a number")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,x,1,HAR,VTP,?,YELLOW,L,S,?")) << "whole numbers";
        // The height is either "?" or a number. Nothing else is replaced by a default, unlike the
        // colour and alignment words.
        QTest::newRow("TEXT height not a number")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,1,1,HAR,VTP,big,YELLOW,L,S,?")) << "text height";
        QTest::newRow("TEXT oblique not a number")
            << replaced(smallScript, 5, QStringLiteral("TEXT,T1,A,LIT,1,1,HAR,VTP,2,YELLOW,L,S,steep"))
            << "obliquing angle";
    }

    void malformedScripts()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, hint);
        // A good compilation first: a refused script must leave its results alone.
        ProcessTBScript tb;
        setUp(tb);
        QVERIFY(tb.readTitleBlock(smallScript));
        // Copies, not references: the second call works on the same object, and a reference would
        // show the new state on both sides of the comparison.
        const ACadLineList lines = tb.lineents;
        const ACadTextList texts = tb.textents;
        const int boxes = tb.boxents.size();
        QVERIFY(!tb.readTitleBlock(script));
        QVERIFY2(tb.errorString().contains(hint), qPrintable(tb.errorString()));
        QVERIFY(tb.errorString().startsWith(QLatin1String("Title block script")));
        QCOMPARE(tb.lineents.size(), lines.size());
        QCOMPARE(tb.textents.size(), texts.size());
        QCOMPARE(tb.boxents.size(), boxes);
        QCOMPARE(tb.boxes().size(), boxes);
        // The block size from the good compilation also survives, so a refused script must not
        // write the size before all its checks have passed.
        QCOMPARE(tb.titlewidthmm, 300.0);
        QCOMPARE(tb.titleheightmm, 20.0);
        // A fresh compiler refusing the script produces nothing.
        ProcessTBScript fresh;
        setUp(fresh);
        QVERIFY(!fresh.readTitleBlock(script));
        QVERIFY(fresh.lineents.isEmpty());
        QVERIFY(fresh.textents.isEmpty());
        QVERIFY(fresh.boxents.isEmpty());
        // With no earlier success to fall back on, the sheet size from setUp() stays in place.
        QCOMPARE(fresh.titlewidthmm, 300.0);
        QCOMPARE(fresh.titleheightmm, 200.0);
    }

    void errorNamesTheLine()
    {
        ProcessTBScript tb;
        setUp(tb);
        QVERIFY(!tb.readTitleBlock(
            replaced(smallScript, 3, QStringLiteral("BOX,A,MAIN,%,%,%,%,1,1,two,3,1,1,1,2,1,T,GREEN,LA,5"))));
        QVERIFY2(tb.errorString().startsWith(QLatin1String("Title block script line 4:")), qPrintable(tb.errorString()));
        // A later success clears the error.
        QVERIFY(tb.readTitleBlock(smallScript));
        QVERIFY(tb.errorString().isEmpty());
    }

    void secondCompilationDoesNotMix()
    {
        ProcessTBScript tb;
        setUp(tb, 817.0, 570.0);
        QVERIFY(tb.readTitleBlock(findIndexOfTitleBlock(0)));
        QCOMPARE(tb.lineents.size(), 72);
        // The first compilation replaced these with its block size, 817 by 22, so the sheet size
        // is put back as setUp() had it.
        tb.titlewidthmm = 817.0;
        tb.titleheightmm = 570.0;
        QVERIFY(tb.readTitleBlock(findIndexOfTitleBlock(1)));
        // The lists are rebuilt rather than extended: appending to the first result would give 72
        // + 170 = 242 segments and 20 + 24 = 44 texts.
        QCOMPARE(tb.lineents.size(), 170);
        QCOMPARE(tb.textents.size(), 24);
    }

    void templateSelection()
    {
        QCOMPARE(titleBlockTemplateNames(),
                 (QStringList{"Type No.1", "Type No.2", "Type No.3", "Type No.4"}));
        // The number in the constant's name is the index plus 2, and the list is joined with line
        // feeds into one string.
        QCOMPARE(findIndexOfTitleBlock(0), Standard_TitleBlock_NO_02.join(QLatin1Char('\n')));
        QCOMPARE(findIndexOfTitleBlock(1), Standard_TitleBlock_NO_03.join(QLatin1Char('\n')));
        QCOMPARE(findIndexOfTitleBlock(2), Standard_TitleBlock_NO_04.join(QLatin1Char('\n')));
        QCOMPARE(findIndexOfTitleBlock(3), Standard_TitleBlock_NO_05.join(QLatin1Char('\n')));
        // Indexes past the end and below zero both select the first template instead of failing.
        QCOMPARE(findIndexOfTitleBlock(4), findIndexOfTitleBlock(0));
        QCOMPARE(findIndexOfTitleBlock(-2), findIndexOfTitleBlock(0));
        // The templates keep their line counts and Thai comment lines.
        QCOMPARE(Standard_TitleBlock_NO_02.size(), 40);
        // The counts include BEGIN, END and the comment lines, so adding even a comment to a
        // template means changing the figure here.
        QCOMPARE(Standard_TitleBlock_NO_03.size(), 48);
        QCOMPARE(Standard_TitleBlock_NO_04.size(), 49);
        QCOMPARE(Standard_TitleBlock_NO_05.size(), 50);
        for (const QStringList *t : {&Standard_TitleBlock_NO_02, &Standard_TitleBlock_NO_03, &Standard_TitleBlock_NO_04,
                                     &Standard_TitleBlock_NO_05}) {
            QCOMPARE(t->first(), QStringLiteral("BEGIN"));
            QCOMPARE(t->last(), QStringLiteral("END"));
            QVERIFY(t->contains(QStringLiteral("// กล่องนับจากล่างไปบน")));
            QVERIFY(t->contains(QStringLiteral("// TITLEALIGN สำหรับ Main Box เท่านั้น")));
        }
    }

    void typeNo4NamesMayRepeat()
    {
        ProcessTBScript tb;
        setUp(tb, 817.0, 570.0);
        QVERIFY(tb.readTitleBlock(findIndexOfTitleBlock(3)));
        // Text names may repeat within one template, unlike box names. Each comparison in the loop
        // adds 0 or 1.
        int revisionTitles = 0, drawingNames = 0, contractorTexts = 0;
        for (const TextEntity &t : tb.texts()) {
            revisionTitles += t.name == QLatin1String("REVISION TITLE");
            drawingNames += t.name == QLatin1String("DRAWING NAME");
            contractorTexts += t.name == QLatin1String("CONTRACTOR");
        }
        QCOMPARE(revisionTitles, 6);
        QCOMPARE(drawingNames, 2);
        QCOMPARE(contractorTexts, 1);
        QCOMPARE(tb.boxes().at(5).name, QStringLiteral("CONTRACTOR"));
        QCOMPARE(tb.textents.size(), 31);
        // The padded "%" fields read like "%": the first child sits at the block's corner.
        QCOMPARE(tb.boxents.at(1).bottomleft, QPointF(667, 0));
        // 817 - 667 = 150 mm, so this child takes the full width of the block in its lowest 10 mm.
        QCOMPARE(tb.boxents.at(1).topright, QPointF(817, 10));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included after
// it because a class with Q_OBJECT is declared in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestTitleBlockScript)
#include "tst_titleblockscript.moc"
