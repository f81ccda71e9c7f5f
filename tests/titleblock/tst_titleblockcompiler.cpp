// SPDX-License-Identifier: GPL-3.0-or-later
// The four built-in title blocks compiled for real sheets: sizes, segment and
// text counts, placement of texts and what they print.
#include "common/testutil.h"
#include "drawing/resources.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/settitles.h"
#include "titleblock/templates.h"

#include <QtTest>

using namespace vg;

namespace {

// Results copied out of a ProcessTBScript, so that tests can use them after the compiler object is
// gone. names and texts run in parallel: entry i of both belongs to the same TEXT record, which
// textNamed() relies on.
struct Compiled
{
    bool ok = false;
    QString error;
    double width = 0.0;
    double height = 0.0;
    int alignment = -99;
    ACadLineList lines;
    ACadTextList texts;
    BoxEntityList boxes;
    QStringList names; // TEXT NAME of each output text
};

// Project values whose exact strings come back in the expected texts below, so a change here must
// be matched there. The client name is Thai while the rest is in Latin letters, and FlagNo or
// FlagYes changes captions, not these values.
VantrelographInformationRec sampleInfo()
{
    VantrelographInformationRec info;
    info.ProjectName = QStringLiteral("Huai Saeng Canal Lining");
    info.ClientName = QStringLiteral("กรมชลประทาน");
    info.ContractorName = QStringLiteral("Korvaldene Public Co.");
    info.DrawingTitle = QStringLiteral("Cross Sections KM 0+000 - 1+000");
    info.DrawnName = QStringLiteral("S. Prasert");
    info.CheckedName = QStringLiteral("N. Wongsa");
    info.ApprovedName = QStringLiteral("T. Velkrandt");
    info.ClientApprovedName = QStringLiteral("P. Chaiyo");
    info.SurveyorName = QStringLiteral("K. Boonmee");
    info.SurveyedDate = QStringLiteral("12/03/2026");
    info.DrawingNo = QStringLiteral("HS-XS-014");
    info.SheetNo = QStringLiteral("3/12");
    info.DrawingDate = QStringLiteral("30/12/2026");
    return info;
}

// Runs one built-in template through a fresh compiler and returns a copy of what it produced. A
// failed run is reported through ok and error rather than asserted here, so callers check ok
// before they use the lists.
Compiled compile(int index, double paperw, double paperh, int localelang = FlagNo,
                 const VantrelographInformationRec &info = sampleInfo(),
                 const VantrelographSectionOptionsRec &opts = VantrelographSectionOptionsRec())
{
    ProcessTBScript tb;
    tb.paperwidthmm = paperw;
    tb.paperheightmm = paperh;
    // The title size goes in as the sheet size and comes out as the block size. Type No.4 on an
    // 817 by 570 sheet, for example, comes back as 150 by 70.
    tb.titlewidthmm = paperw;
    tb.titleheightmm = paperh;
    tb.projinfo = info;
    // Must follow the projinfo assignment, which would otherwise overwrite the language with the
    // one in info.
    tb.projinfo.LocaleLang = localelang;
    tb.sectopts = opts;
    tb.mapdict = defaultTitleBlockMapDictionary();
    Compiled c;
    c.ok = tb.readTitleBlock(findIndexOfTitleBlock(index));
    c.error = tb.errorString();
    // Read after readTitleBlock(), since that call replaces the sheet size set above with the size
    // of the block.
    c.width = tb.titlewidthmm;
    c.height = tb.titleheightmm;
    c.alignment = tb.titlealignment;
    c.lines = tb.lineents;
    c.texts = tb.textents;
    c.boxes = tb.boxents;
    for (const TextEntity &t : tb.texts())
        c.names.append(t.name);
    return c;
}

// The output text of the n-th TEXT record with this NAME.
ACadTextEntity textNamed(const Compiled &c, const QString &name, int n = 0)
{
    // n counts down on matching names only, because && skips the decrement when the name differs.
    // With n = 2 the first two matches are passed over and the third is returned.
    for (int i = 0; i < c.names.size(); ++i)
        if (c.names.at(i) == name && n-- == 0)
            return c.texts.at(i);
    // With no match the caller gets a warning and a default-built entity, so its comparisons can
    // still run without indexing outside the list.
    qWarning("no text named %s", qPrintable(name));
    return ACadTextEntity();
}

} // namespace

// Compiles the built-in templates and checks them from coarse to fine: overall figures for several
// sheet sizes, then positions and strings for each type, then scales, empty values and replaced
// captions. Nearly all cases go through compile() and find their texts by record name.
class TestTitleBlockCompiler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void templateFigures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("paperw");
        QTest::addColumn<double>("paperh");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("texts");
        // Expected x of the block's left edge: 0 for blocks as wide as the sheet, and sheet width
        // minus block width for Type No.4, such as 817 - 150 = 667 or 396 - 150 = 246.
        QTest::addColumn<double>("mainx");

        QTest::newRow("Type No.1 on A1") << 0 << 817.0 << 570.0 << 817.0 << 22.0 << STD_TB_ALIGNBOTTOM << 72 << 20 << 0.0;
        QTest::newRow("Type No.2 on A1") << 1 << 817.0 << 570.0 << 817.0 << 40.0 << STD_TB_ALIGNBOTTOM << 170 << 24 << 0.0;
        QTest::newRow("Type No.3 on A1") << 2 << 817.0 << 570.0 << 817.0 << 40.0 << STD_TB_ALIGNBOTTOM << 164 << 24 << 0.0;
        QTest::newRow("Type No.4 on A1") << 3 << 817.0 << 570.0 << 150.0 << 70.0 << STD_TB_ALIGNBOTTOMRIGHT << 136 << 31
                                         << 667.0;
        QTest::newRow("Type No.1 on A0") << 0 << 1165.0 << 817.0 << 1165.0 << 22.0 << STD_TB_ALIGNBOTTOM << 72 << 20 << 0.0;
        QTest::newRow("Type No.2 on A3") << 1 << 396.0 << 273.0 << 396.0 << 40.0 << STD_TB_ALIGNBOTTOM << 170 << 24 << 0.0;
        QTest::newRow("Type No.4 on A3") << 3 << 396.0 << 273.0 << 150.0 << 70.0 << STD_TB_ALIGNBOTTOMRIGHT << 136 << 31
                                         << 246.0;
        // A width that is no whole number passes through unrounded, and the segment and text
        // counts stay those of the A1 sheet.
        QTest::newRow("Type No.3 custom") << 2 << 1500.5 << 420.0 << 1500.5 << 40.0 << STD_TB_ALIGNBOTTOM << 164 << 24
                                          << 0.0;
        // An index outside 0 to 3 falls back to the first template, hence the same 22 mm, 72
        // segments and 20 texts as Type No.1. The next two rows rely on this as well; 9 - 2 gives
        // 7 again.
        QTest::newRow("unknown index 7") << 7 << 817.0 << 570.0 << 817.0 << 22.0 << STD_TB_ALIGNBOTTOM << 72 << 20 << 0.0;
        QTest::newRow("SelectedTBlock 9") << 9 - 2 << 817.0 << 570.0 << 817.0 << 22.0 << STD_TB_ALIGNBOTTOM << 72 << 20
                                          << 0.0;
        QTest::newRow("index -1") << -1 << 817.0 << 570.0 << 817.0 << 22.0 << STD_TB_ALIGNBOTTOM << 72 << 20 << 0.0;
    }

    void templateFigures()
    {
        QFETCH(int, index);
        QFETCH(double, paperw);
        QFETCH(double, paperh);
        // The expected figures hold for both languages: switching captions may change strings but
        // not sizes, counts or the block's position.
        for (int locale : {FlagNo, FlagYes}) {
            const Compiled c = compile(index, paperw, paperh, locale);
            QVERIFY2(c.ok, qPrintable(c.error));
            QVERIFY(c.error.isEmpty());
            QTEST(c.width, "width");
            QTEST(c.height, "height");
            QTEST(c.alignment, "alignment");
            QTEST(int(c.lines.size()), "segments");
            QTEST(int(c.texts.size()), "texts");
            // The main box is the first box; its outline the first four segments.
            QFETCH(double, mainx);
            VG_FUZZY_COMPARE(c.boxes.at(0).bottomleft.x(), mainx, 1e-9);
            VG_FUZZY_COMPARE(c.boxes.at(0).bottomleft.y(), 0.0, 1e-9);
            VG_FUZZY_COMPARE(c.boxes.at(0).topright.x(), mainx + c.width, 1e-9);
            QCOMPARE(c.boxes.at(0).drawborder, STD_LINE_ALL);
            // Every segment lies inside the block and carries the block's layer, linetype and colour.
            for (const ACadLineEntity &l : c.lines) {
                // The small slack is needed because outer edges lie exactly on the limits, where
                // rounding could put a computed coordinate just outside.
                for (const QPointF &p : {l.startinsert, l.endinsert}) {
                    QVERIFY(p.x() >= mainx - 1e-9 && p.x() <= mainx + c.width + 1e-9);
                    QVERIFY(p.y() >= -1e-9 && p.y() <= c.height + 1e-9);
                }
                QCOMPARE(l.layername, QStringLiteral("TITLEBLOCK"));
                QCOMPARE(l.linetypename, QStringLiteral("CONTINUOUS"));
                QCOMPARE(l.entitycolor, int(acBlue));
                QCOMPARE(l.entitythickness, 0.0);
                QCOMPARE(l.entityelevation, 0.0);
            }
            for (const ACadTextEntity &t : c.texts) {
                QCOMPARE(t.layername, QStringLiteral("TITLEBLOCK"));
                QCOMPARE(t.textstylename, QStringLiteral("TITLEBLOCKSTYLE"));
                QVERIFY(t.entityheight > 0.0);
                QVERIFY(!t.primarytext.isEmpty());
                const QPointF p = t.startinsert;
                // Strict limits without slack, unlike the segments: an insert point has to lie
                // inside the block, not on its border.
                QVERIFY(p.x() > mainx && p.x() < mainx + c.width);
                QVERIFY(p.y() > 0.0 && p.y() < c.height);
            }
        }
    }

    void typeNo1Placement()
    {
        const Compiled c = compile(0, 817.0, 570.0, FlagNo);
        QVERIFY2(c.ok, qPrintable(c.error));
        // Main outline first: left, top, right, bottom.
        QCOMPARE(c.lines.at(0).startinsert, QPointF(0, 0));
        // The outline runs up the left side, along the top, down the right side and back along the
        // bottom, so each end point is the start of the next segment.
        QCOMPARE(c.lines.at(0).endinsert, QPointF(0, 22));
        QCOMPARE(c.lines.at(1).endinsert, QPointF(817, 22));
        QCOMPARE(c.lines.at(2).endinsert, QPointF(817, 0));
        QCOMPARE(c.lines.at(3).endinsert, QPointF(0, 0));
        // First child CLIENT (mask 5: top and bottom) spans 12 / 71.7 of the width.
        const BoxEntity &client = c.boxes.at(1);
        // 817 / 71.7 is about 11.3947 mm per unit of weight, and 12 units give 136.7364.
        VG_FUZZY_COMPARE(client.topright.x(), 136.7364, 1e-4);
        QCOMPARE(client.drawborder, STD_LINE_HT | STD_LINE_HB);
        // Box 0 is the main box and the children follow in script order, so index 7 is the seventh
        // child. Its 23.9289 mm are 2.1 of the 71.7 units.
        const BoxEntity &sheet = c.boxes.at(7);
        VG_FUZZY_COMPARE(sheet.topright.x() - sheet.topleft.x(), 23.9289, 1e-4);

        const ACadTextEntity clientTitle = textNamed(c, QStringLiteral("CLIENT TITLE"));
        // Left-justified text starts 1 mm in from the cell's left edge, which for the first child
        // is x = 0.
        VG_FUZZY_COMPARE(clientTitle.startinsert.x(), 1.0, 1e-9);
        // Bottom-aligned text sits 2 mm above the cell's lower edge, so 18.5 means a cell that
        // begins at 16.5.
        VG_FUZZY_COMPARE(clientTitle.startinsert.y(), 18.5, 1e-9);
        QCOMPARE(clientTitle.entityheight, 2.0);
        QCOMPARE(clientTitle.primarytext, QStringLiteral(" Client"));
        QCOMPARE(clientTitle.entitycolor, int(acRed));
        QCOMPARE(clientTitle.texthozjust, int(acHorizontalAlignmentLeft));
        QCOMPARE(clientTitle.textvertjust, int(acVerticalAlignmentBottom));
        QCOMPARE(clientTitle.obliqueangle, 0.0);

        const ACadTextEntity sheetNo = textNamed(c, QStringLiteral("SHEET NO"));
        // Centre and middle codes put the insert point at the midpoint of the cell, without the 1
        // mm and 2 mm margins of the edge codes.
        VG_FUZZY_COMPARE(sheetNo.startinsert.x(), 746.9226, 1e-4);
        VG_FUZZY_COMPARE(sheetNo.startinsert.y(), 8.25, 1e-9);
        QCOMPARE(sheetNo.texthozjust, int(acHorizontalAlignmentCenter));
        QCOMPARE(sheetNo.textvertjust, int(acVerticalAlignmentMiddle));
        QCOMPARE(sheetNo.primarytext, QStringLiteral(" 3/12 "));

        const Compiled thai = compile(0, 817.0, 570.0, FlagYes);
        // Only the language flag differs from the first compilation. The leading blank is added to
        // the locale caption just as to the English one.
        QCOMPARE(textNamed(thai, QStringLiteral("CLIENT TITLE")).primarytext, QStringLiteral(" เจ้าของโครงการ"));
    }

    void typeNo2And3Details()
    {
        const Compiled c2 = compile(1, 817.0, 570.0, FlagNo);
        QVERIFY2(c2.ok, qPrintable(c2.error));
        // SURVEYOR has height "?" in a 10 mm cell.
        const ACadTextEntity surveyor = textNamed(c2, QStringLiteral("SURVEYOR"));
        QCOMPARE(surveyor.primarytext, QStringLiteral("Surveyor : K. Boonmee"));
        // A height of "?" works out to three tenths of the cell height, here 0.3 x 10 = 3.0.
        VG_FUZZY_COMPARE(surveyor.entityheight, 3.0, 1e-12);
        VG_FUZZY_COMPARE(surveyor.startinsert.y(), 35.0, 1e-9);
        // CLIENT TITLE at the top of its 4 mm top row: top - 2.
        VG_FUZZY_COMPARE(textNamed(c2, QStringLiteral("CLIENT TITLE")).startinsert.y(), 38.0, 1e-9);
        QCOMPARE(textNamed(c2, QStringLiteral("NO.")).primarytext, QStringLiteral(" No."));
        QCOMPARE(textNamed(c2, QStringLiteral("AMENDMENTS")).primarytext, QStringLiteral(" Amendments"));

        const Compiled c3 = compile(2, 817.0, 570.0, FlagNo);
        QVERIFY2(c3.ok, qPrintable(c3.error));
        // The obliquing angle belongs to the single TEXT record: the caption leans by 15 degrees
        // while the name in the same block stays upright.
        QCOMPARE(textNamed(c3, QStringLiteral("CLIENT TITLE")).obliqueangle, 15.0);
        QCOMPARE(textNamed(c3, QStringLiteral("CLIENT NAME")).obliqueangle, 0.0);
        QCOMPARE(textNamed(c3, QStringLiteral("REVISION")).primarytext, QStringLiteral(" Revision"));
    }

    void typeNo4Details()
    {
        const Compiled c = compile(3, 817.0, 570.0, FlagNo);
        QVERIFY2(c.ok, qPrintable(c.error));
        // "DRAWING NO" with "@" and the unknown code "HAM" (left).
        const ACadTextEntity dwgNo = textNamed(c, QStringLiteral("DRAWING NO"));
        // 768 is the 1 mm left margin added to a cell edge at 767, which is 100 mm into a block
        // that starts at 667. An unknown horizontal code is thus placed like left-justified text.
        VG_FUZZY_COMPARE(dwgNo.startinsert.x(), 768.0, 1e-9);
        VG_FUZZY_COMPARE(dwgNo.startinsert.y(), 3.1818, 1e-4);
        QCOMPARE(dwgNo.texthozjust, int(acHorizontalAlignmentLeft));
        QCOMPARE(dwgNo.primarytext, QStringLiteral("HS-XS-014"));
        // The six revision column titles in the bottom row of the revision table.
        const QStringList titles = {QStringLiteral(" Rev.No."), QStringLiteral(" DESCRIPTION"), QStringLiteral(" CHKD"),
                                    QStringLiteral(" DATE"), QStringLiteral(" APPD"), QStringLiteral(" DATE")};
        // All six records share one name, so i picks them by their order in the script. Looking
        // for the printed text would not do, as " DATE" occurs twice.
        for (int i = 0; i < 6; ++i) {
            const ACadTextEntity t = textNamed(c, QStringLiteral("REVISION TITLE"), i);
            QCOMPARE(t.primarytext, titles.at(i));
            VG_FUZZY_COMPARE(t.startinsert.y(), 52.5, 1e-9);
            QCOMPARE(t.entityheight, 1.5);
        }
        // Names outside the value table print "XXXXX", "@" or "?" alike.
        QCOMPARE(textNamed(c, QStringLiteral("TECHNICAL SECTION NAME")).primarytext, QStringLiteral("XXXXX")); // TECHNICAL SECTION NAME
        QCOMPARE(textNamed(c, QStringLiteral("DESIGN")).primarytext, QStringLiteral("XXXXX")); // DESIGN (@)
        // Both "DRAWING NAME" texts print the drawing title; the literal "M." gets a blank.
        QCOMPARE(textNamed(c, QStringLiteral("DRAWING NAME"), 0).primarytext, QStringLiteral(" Cross Sections KM 0+000 - 1+000 "));
        QCOMPARE(textNamed(c, QStringLiteral("DRAWING NAME"), 1).primarytext, QStringLiteral(" Cross Sections KM 0+000 - 1+000 "));
        // Text that is neither "?" nor "@" is printed as written with one blank in front.
        QCOMPARE(textNamed(c, QStringLiteral("DIMENSION UNIT")).primarytext, QStringLiteral(" M."));
        QCOMPARE(textNamed(c, QStringLiteral("DRAWN TITLE")).primarytext, QStringLiteral(" DRAWN"));
        QCOMPARE(textNamed(c, QStringLiteral("DRAWN")).primarytext, QStringLiteral("S. Prasert")); // DRAWN (@)
        // This differs from the ContractorName that sampleInfo() supplies: the string does not
        // come from the project record.
        QCOMPARE(textNamed(c, QStringLiteral("CONTRACTOR")).primarytext, QStringLiteral(" KORVALDENE PUBLIC COMPANY LTD."));
        // No section options are passed to compile() here, so both scales are the defaults of the
        // options record, 1000 and 100.
        QCOMPARE(textNamed(c, QStringLiteral("HORIZONTAL SCALE")).primarytext, QStringLiteral("Horizontal Scale 1 : 1000 "));
        QCOMPARE(textNamed(c, QStringLiteral("VERTICAL SCALE")).primarytext, QStringLiteral("Vertical Scale 1 : 100 "));
    }

    void scaleTexts_data()
    {
        QTest::addColumn<double>("hoz");
        QTest::addColumn<double>("vert");
        QTest::addColumn<int>("locale");
        QTest::addColumn<QString>("hoztext");
        QTest::addColumn<QString>("verttext");
        QTest::newRow("defaults English") << 1000.0 << 100.0 << FlagNo << QStringLiteral("Horizontal Scale 1 : 1000 ")
                                          << QStringLiteral("Vertical Scale 1 : 100 ");
        // Scales are rounded to the nearest whole number, not cut off: 499.6 goes up to 500 and
        // 50.4 goes down to 50.
        QTest::newRow("rounded") << 499.6 << 50.4 << FlagNo << QStringLiteral("Horizontal Scale 1 : 500 ")
                                 << QStringLiteral("Vertical Scale 1 : 50 ");
        QTest::newRow("locale") << 2000.0 << 200.0 << FlagYes << QStringLiteral("มาตราส่วนทางราบ 1 : 2000 ")
                                << QStringLiteral("มาตราส่วนทางดิ่ง 1 : 200 ");
    }

    void scaleTexts()
    {
        QFETCH(double, hoz);
        QFETCH(double, vert);
        QFETCH(int, locale);
        VantrelographSectionOptionsRec opts;
        opts.HozScale = hoz;
        opts.VertScale = vert;
        // The scales travel in the section options, not in the project record, so sampleInfo() has
        // no influence on these two texts.
        const Compiled c = compile(0, 817.0, 570.0, locale, sampleInfo(), opts);
        QVERIFY2(c.ok, qPrintable(c.error));
        QTEST(textNamed(c, QStringLiteral("HORIZONTAL SCALE")).primarytext, "hoztext");
        QTEST(textNamed(c, QStringLiteral("VERTICAL SCALE")).primarytext, "verttext");
    }

    void emptyProjectValues()
    {
        // An empty project record is valid input. Compilation succeeds and the texts are still
        // produced around the empty values.
        const Compiled c = compile(0, 817.0, 570.0, FlagNo, VantrelographInformationRec());
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(textNamed(c, QStringLiteral("SURVEYOR")).primarytext, QStringLiteral("Surveyor : "));
        QCOMPARE(textNamed(c, QStringLiteral("DRAWN")).primarytext, QStringLiteral("Drawn : "));
        // The client name is padded with a blank on both sides, so an empty one leaves two blanks.
        QCOMPARE(textNamed(c, QStringLiteral("CLIENT NAME")).primarytext, QStringLiteral("  ")); // CLIENT NAME
        const Compiled thai = compile(0, 817.0, 570.0, FlagYes, sampleInfo());
        // The language flag picks the caption before the colon, while the person's name is printed
        // as entered.
        QCOMPARE(textNamed(thai, QStringLiteral("DRAWN")).primarytext, QStringLiteral("เขียน : S. Prasert"));
    }

    void captionsFromTable()
    {
        // Captions come from the caller's table; a key missing from it falls back to the default.
        ProcessTBScript tb;
        // Set up by hand because compile() fills in the default caption table and leaves no chance
        // to edit it before the script is read.
        tb.paperwidthmm = tb.titlewidthmm = 817.0;
        tb.paperheightmm = tb.titleheightmm = 570.0;
        tb.projinfo = sampleInfo();
        tb.projinfo.LocaleLang = FlagNo;
        tb.mapdict = defaultTitleBlockMapDictionary();
        // Replaces both languages of the entry, but with FlagNo only "Drafted" can appear in the
        // output.
        tb.mapdict[QStringLiteral("DRAWN")] = {QStringLiteral("Drafted"), QStringLiteral("ผู้เขียนแบบ")};
        tb.mapdict.remove(QStringLiteral("CHECKED"));
        QVERIFY(tb.readTitleBlock(findIndexOfTitleBlock(0)));
        // Output texts keep the order of the TEXT records, so 6 and 7 address the drawn and
        // checked lines directly.
        QCOMPARE(tb.textents.at(6).primarytext, QStringLiteral("Drafted : S. Prasert"));
        QCOMPARE(tb.textents.at(7).primarytext, QStringLiteral("Checked : N. Wongsa"));
    }

    void noMergingOfSharedEdges()
    {
        // The top edge of the Type No.1 block is drawn by the main box, and again by
        // every child box (mask 5) and every child outline: none is merged away.
        const Compiled c = compile(0, 817.0, 570.0);
        // Counts horizontal segments along the top edge. The test for 22.0 is exact, so a top edge
        // that came out a rounding error lower would not be counted and the total would fall short
        // of 20.
        int atTop = 0;
        for (const ACadLineEntity &l : c.lines)
            if (l.startinsert.y() == 22.0 && l.endinsert.y() == 22.0)
                ++atTop;
        // main 1 + 8 children + 8 outlines + the top cells of PEOPLE1, PEOPLE2 and SCALE.
        QCOMPARE(atTop, 1 + 8 + 8 + 3);
    }
};

QTEST_GUILESS_MAIN(TestTitleBlockCompiler)
#include "tst_titleblockcompiler.moc"
