// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"

#include "layout/sectionplacement.h"
#include "sheet/sheetfixture.h"
#include "titleblock/settitles.h"
#include "titleblock/templates.h"

#include <QtTest>

using namespace vg;

namespace {

/// A1 sheet, "Type No.2", 2 rows by 3 columns, 5 + 5 and 5 grid spaces of
/// 10 m and 1 m at 1:1000 and 1:100, six sections.
struct Fixture
{
    VantrelographSectionOptionsRec opts;
    VantrelographInformationRec info;
    MapDictionary dict = defaultTitleBlockMapDictionary();

    // A test changes opts after construction and before compute(), because compute() builds its
    // request from opts at the moment of the call.
    Fixture() { vgtest::setWorkedExampleLayout(opts); }
    // The defaults are the A1 drawable area and a full 2 by 3 grid. A smaller numsections leaves
    // cells empty but does not change the cell size, which comes from the row and column counts.
    SectionLayout compute(int numsections = 6, double width = 817.0, double height = 570.0) const
    {
        return computeSectionLayout(SectionLayoutRequest::fromOptions(opts, width, height, numsections), opts, info,
                                    dict);
    }
};

} // namespace

// Compares the computed layout with numbers worked out by hand, first for the regular case and
// then for crowded, partly filled and out-of-range grids. Paper coordinates are in millimetres
// with y upwards, so row 0 is the upper row. Grids are indexed column first, as in
// centres[column][row], and sections fill them in that order.
class TestSectionPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void a1TypeNo2TwoByThree()
    {
        const SectionLayout l = Fixture().compute();
        QCOMPARE(l.warning, QString());
        QVERIFY(!l.hozoverlap && !l.vertoverlap);
        QCOMPARE(l.titleheight, 40.0);
        QCOMPARE(l.titlealignment, STD_TB_ALIGNBOTTOM);
        // The three columns share the whole width, 817 / 3. The expected value is written to seven
        // decimals, so the tolerance has to be wider than the 1e-9 used for exact values.
        VG_FUZZY_COMPARE(l.cellwidth, 272.3333333, 1e-6);
        // The title strip comes off the height before it is divided: (570 - 40) / 2 = 265.
        VG_FUZZY_COMPARE(l.cellheight, 265.0, 1e-9);
        // The need is the grid plus room around it: 100 + 14 across and 50 + 28 up.
        VG_FUZZY_COMPARE(l.needwidth, 114.0, 1e-9);
        VG_FUZZY_COMPARE(l.needheight, 78.0, 1e-9);
        // 5 + 5 spaces of 10 m at 1:1000 are 10 mm each, giving 100; 5 spaces of 1 m at 1:100 are
        // also 10 mm each, giving 50.
        VG_FUZZY_COMPARE(l.gridwidth, 100.0, 1e-9);
        VG_FUZZY_COMPARE(l.gridheight, 50.0, 1e-9);
        QCOMPARE(l.centres.size(), 3);
        // Half a cell plus an offset of 7: 136.1667 + 7.
        VG_FUZZY_COMPARE(l.centres[0][0].x(), 143.1666667, 1e-6);
        // Title strip, the lower cell, half the upper cell and an offset of 6: 40 + 265 + 132.5 +
        // 6.
        VG_FUZZY_COMPARE(l.centres[0][0].y(), 443.5, 1e-9);
        // The grid corners lie half the grid size, 50 across and 25 up, from the centre.
        VG_FUZZY_COMPARE(l.lowerleft[0][0].x(), 93.1666667, 1e-6);
        VG_FUZZY_COMPARE(l.lowerleft[0][0].y(), 418.5, 1e-9);
        VG_FUZZY_COMPARE(l.upperright[0][0].x(), 193.1666667, 1e-6);
        VG_FUZZY_COMPARE(l.upperright[0][0].y(), 468.5, 1e-9);
        VG_FUZZY_COMPARE(l.centres[0][1].y(), 178.5, 1e-9); // same column, lower row
        VG_FUZZY_COMPARE(l.centres[1][0].x(), 415.5, 1e-9); // next column
        VG_FUZZY_COMPARE(l.steph, 10.0, 1e-12);
        VG_FUZZY_COMPARE(l.stepv, 10.0, 1e-12);
        QVERIFY(!l.titlelines.isEmpty());
        // Per section: 6 horizontal and 11 vertical grid lines, 1 + 4 + 3 frame lines.
        QCOMPARE(l.sectionlines.size(), 6 * (6 + 11 + 8));

        const QVector<QPointF> places = sectionLayoutPositions(l.rows, l.cols, l.centres, 6);
        QCOMPARE(places.size(), 6);
        // Positions are a tenth of the centres, rounded to two decimals: 143.1667 becomes 14.32.
        // The list runs down each column first, so entry 1 is the lower row and entry 2 starts the
        // next column.
        QCOMPARE(places[0], QPointF(14.32, 44.35));
        QCOMPARE(places[1], QPointF(14.32, 17.85));
        QCOMPARE(places[2], QPointF(41.55, 44.35));
    }

    void overlapWarnings_data()
    {
        QTest::addColumn<double>("paperwidth");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("hozspace");
        QTest::addColumn<double>("cellwidth");
        QTest::addColumn<double>("needwidth");
        QTest::addColumn<QString>("warning");
        QTest::newRow("four columns of 25 m") << 817.0 << 4 << 2 << 25.0 << 204.25 << 264.0
                                              << "There are overlap in sections on horizontal direction!";
        // 342 / 3 equals the need of 100 + 14, so a cell with nothing to spare already counts as
        // overlapping.
        QTest::newRow("cell exactly as wide as the need") << 342.0 << 3 << 2 << 10.0 << 114.0 << 114.0
                                                          << "There are overlap in sections on horizontal direction!";
        // (570 - 40) / 7 is about 75.7, less than the 78 needed, while the width still fits.
        QTest::newRow("seven rows") << 817.0 << 3 << 7 << 10.0 << 817.0 / 3.0 << 114.0
                                    << "There are overlap in sections on vertical direction!";
        QTest::newRow("both") << 817.0 << 4 << 7 << 25.0 << 204.25 << 264.0
                              << "There are overlap in sections on vertical and horizontal direction!";
    }
    void overlapWarnings()
    {
        QFETCH(double, paperwidth);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(double, hozspace);
        QFETCH(double, cellwidth);
        QFETCH(double, needwidth);
        QFETCH(QString, warning);
        Fixture f;
        f.opts.NumSectionColumns = cols;
        f.opts.NumSectionRows = rows;
        f.opts.HozGridSpace = hozspace;
        const SectionLayout l = f.compute(6, paperwidth);
        VG_FUZZY_COMPARE(l.cellwidth, cellwidth, 1e-9);
        VG_FUZZY_COMPARE(l.needwidth, needwidth, 1e-9);
        QCOMPARE(l.warning, warning);
        // The layout is computed all the same.
        QVERIFY(l.centres[0][0] != QPointF());
    }

    // With two rows, four sections fill columns 0 and 1. The unused column keeps its entries, with
    // null points as centres, so indexing it stays valid.
    void fourSectionsLeaveTheThirdColumnEmpty()
    {
        const SectionLayout l = Fixture().compute(4);
        QVERIFY(l.centres[0][0] != QPointF());
        QVERIFY(l.centres[0][1] != QPointF());
        QVERIFY(l.centres[1][0] != QPointF());
        QVERIFY(l.centres[1][1] != QPointF());
        QCOMPARE(l.centres[2][0], QPointF());
        QCOMPARE(l.centres[2][1], QPointF());
    }

    // The block is only 150 wide, yet its height of 70 is taken from every column: (570 - 70) / 2
    // = 250.
    void typeNo4KeepsTheBottomStrip()
    {
        Fixture f;
        f.opts.SelectedTBlock = 5;
        const SectionLayout l = f.compute();
        QCOMPARE(l.titlealignment, STD_TB_ALIGNBOTTOMRIGHT);
        QCOMPARE(l.titlewidth, 150.0);
        QCOMPARE(l.titleheight, 70.0);
        VG_FUZZY_COMPARE(l.cellwidth, 817.0 / 3.0, 1e-9); // the whole width stays usable
        VG_FUZZY_COMPARE(l.cellheight, 250.0, 1e-9);
        VG_FUZZY_COMPARE(l.centres[0][1].y(), 125.0 + 6.0 + 70.0, 1e-9);
    }

    void tablesTakePositionsColumnByColumn()
    {
        const SectionLayout l = Fixture().compute();
        SectionList sections;
        // Each section gets a different third value, so the checks below also show that placing
        // changes only the first two.
        for (int k = 0; k < 8; ++k)
            sections.append(CrossSection(k, QStringLiteral("S%1").arg(k), PaperPos{1.0, 2.0, 100.0 + k}, {}));
        applySectionLayout(&sections, l.rows, l.cols, l.centres);
        QCOMPARE(sections[0].paperPos(), (PaperPos{14.32, 44.35, 100.0}));
        // Index 3 is column 1, row 1, since 3 = 1 * 2 + 1.
        QCOMPARE(sections[3].paperPos(), (PaperPos{41.55, 17.85, 103.0}));
        // Only rows x columns sections get a place.
        QCOMPARE(sections[6].paperPos(), (PaperPos{1.0, 2.0, 106.0}));
        QCOMPARE(sections[7].paperPos(), (PaperPos{1.0, 2.0, 107.0}));

        // Fewer sections than cells: the list must not grow to fill the grid.
        SectionList few = sections.mid(0, 2);
        applySectionLayout(&few, l.rows, l.cols, l.centres);
        QCOMPARE(few.size(), 2);
    }

    // Row and column counts are held between 1 and 50. In these rows a left count above 300 acts
    // as 300, a right count of -5 as 0 and a huge vertical count as 100. Left and right are
    // limited separately, so 1000 and 5 give 305 spaces, 3050 mm and 306 vertical lines.
    void countsOutsideTheSelectors_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("vert");
        QTest::addColumn<int>("placedRows");
        QTest::addColumn<int>("placedCols");
        QTest::addColumn<double>("gridwidth");
        QTest::addColumn<int>("linesPerSection");
        QTest::newRow("no rows or columns") << 0 << 0 << 5 << 5 << 5 << 1 << 1 << 100.0 << 6 + 11 + 8;
        // Counts from a hostile file: the layout neither overflows nor runs out of memory.
        QTest::newRow("hostile sizes") << 100000 << 2147483647 << 2147483647 << -5 << 2147483647 << 50 << 50
                                       << 3000.0 << 101 + 301 + 8;
        // Finer than the selectors go (a spacing change from 10 m to 0.5 m): placed
        // as the section drawing draws it.
        QTest::newRow("beyond the selectors") << 2 << 3 << 1000 << 5 << 5 << 2 << 3 << 3050.0 << 6 + 306 + 8;
    }
    void countsOutsideTheSelectors()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, vert);
        QFETCH(int, placedRows);
        QFETCH(int, placedCols);
        QFETCH(double, gridwidth);
        QFETCH(int, linesPerSection);
        Fixture f;
        f.opts.NumSectionRows = rows;
        f.opts.NumSectionColumns = cols;
        f.opts.NumVertCLLeft = left;
        f.opts.NumVertCLRight = right;
        f.opts.NumHozTopBottom = vert;
        // One section only, so the size of sectionlines is the line count per section.
        const SectionLayout l = f.compute(1);
        QCOMPARE(l.rows, placedRows);
        QCOMPARE(l.cols, placedCols);
        QCOMPARE(l.centres.size(), placedCols);
        QCOMPARE(l.centres[0].size(), placedRows);
        VG_FUZZY_COMPARE(l.gridwidth, gridwidth, 1e-9);
        QCOMPARE(l.sectionlines.size(), linesPerSection);
        // The centre depends on the limited column count and not on the grid width: 50 columns
        // give 8.17 + 7 = 15.17, even for a grid 3000 wide.
        VG_FUZZY_COMPARE(l.centres[0][0].x(), 817.0 / placedCols / 2.0 + 7.0, 1e-9);
    }
};

// The layout is plain computation, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestSectionPlacement)
#include "tst_sectionplacement.moc"
