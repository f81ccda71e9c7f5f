// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "geometry/displayratio.h"
#include "geometry/papersizes.h"
#include "geometry/transforms.h"
#include "model/settings.h"

#include <QtTest>

using namespace vg;

class TestPaperGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workedExampleHeightLimits()
    {
        // 1000 x 500 picture, 24 x 24 margins, A1 817 x 570: the height limits.
        const QSizeF pic(1000, 500), margin(24, 24), paper(817, 570);
        // The smaller of two scales applies, so that the paper and its margins fit both ways: 500
        // / (570 + 2 x 24) = 0.809 against 1000 / (817 + 2 x 24) = 1.156.
        const double sc = 500.0 / 618.0;
        const QPointF origin = transformCoorsPaperToPicture(pic, margin, paper, QPointF(0, 0));
        // Across, the paper is centred: half its width, 408.5, lies left of the picture's centre
        // at 500. Picture y grows downwards, so the paper's y = 0 lies a margin plus the full
        // paper height below the top.
        VG_FUZZY_COMPARE(origin.x(), 500.0 - sc * 408.5, 1e-9);
        VG_FUZZY_COMPARE(origin.y(), sc * 24 + sc * 570, 1e-9);
        QVERIFY(std::abs(origin.x() - 169.5) < 0.1);
        QVERIFY(std::abs(origin.y() - 480.6) < 0.1);
    }

    void widthLimits()
    {
        // A tall picture: the width limits, the paper starts one margin from the left.
        const QSizeF pic(400, 1000), margin(10, 10), paper(817, 570);
        // 400 / (817 + 2 x 10) = 0.478 is below 1000 / (570 + 2 x 10) = 1.695. The spare room is
        // now above and below, so y is centred instead: 500 + 0.478 x 285 = 636.2.
        const double sc = 400.0 / 837.0;
        const QPointF p = transformCoorsPaperToPicture(pic, margin, paper, QPointF(0, 0));
        VG_FUZZY_COMPARE(p.x(), sc * 10, 1e-12);
        VG_FUZZY_COMPARE(p.y(), 500.0 - sc * 285 + sc * 570, 1e-9);
    }

    // The rows cover the height limiting, the width limiting, and both scales equal to 1 (865 /
    // 865 and 618 / 618). The point (-5, 600) lies off the paper, so that row also shows that
    // neither direction clamps.
    void roundTrip_data()
    {
        QTest::addColumn<QSizeF>("pic");
        QTest::addColumn<QPointF>("paperXY");
        QTest::newRow("wide picture") << QSizeF(1000, 500) << QPointF(123.4, 56.7);
        QTest::newRow("tall picture") << QSizeF(300, 900) << QPointF(817, 570);
        QTest::newRow("equal scales") << QSizeF(865, 618) << QPointF(-5, 600);
    }

    void roundTrip()
    {
        QFETCH(QSizeF, pic);
        QFETCH(QPointF, paperXY);
        const QSizeF margin(24, 24), paper(817, 570);
        const QPointF picXY = transformCoorsPaperToPicture(pic, margin, paper, paperXY);
        // This undoes the first mapping because picture, margin and paper are the same in both
        // calls; together they fix the scale and the origin.
        const QPointF back = transformCoorsPictureToPaper(pic, margin, paper, picXY);
        VG_FUZZY_COMPARE(back.x(), paperXY.x(), 1e-9);
        VG_FUZZY_COMPARE(back.y(), paperXY.y(), 1e-9);
    }

    void paperToWorld()
    {
        VantrelographSectionOptionsRec o; // 1:1000 across, 1:100 up, 5 intervals of 1 m
        // 10 mm at 1:1000 is 10 m across. 50 mm at 1:100 is 5 m up, from which 0.25 m is taken
        // off.
        QPointF w = transformCoorsPaperToRealWorld(o, {}, {}, {}, QPointF(10, 50));
        VG_FUZZY_COMPARE(w.x(), 10.0, 1e-12);
        VG_FUZZY_COMPARE(w.y(), 5.0 - 0.5 * 0.5 * 1.0, 1e-12);
        o.SwapLeftAndRight = -1;
        o.SurveyType = -1;
        // With both options at -1 the signs turn and the sizes stay. The 0.25 m comes off before
        // the sign is applied, which gives -4.75 and not -5.25.
        w = transformCoorsPaperToRealWorld(o, {}, {}, {}, QPointF(10, 50));
        VG_FUZZY_COMPARE(w.x(), -10.0, 1e-12);
        VG_FUZZY_COMPARE(w.y(), -4.75, 1e-12);
    }

    // Indices run from 1 to 5, so 0 and 6 find nothing. The lookups return optionals, which are
    // dereferenced here for entries that must exist.
    void paperSizeTables()
    {
        QCOMPARE(*mapPaperSizeIndexToName(2), QStringLiteral("A1"));
        QCOMPARE(*mapPaperSizeIndexToPaperWidthHeight(2), QSizeF(817, 570));
        QCOMPARE(*mapNameToPaperSize(QStringLiteral("A1")), QSizeF(817, 570));
        QCOMPARE(*mapNameToPaperSize(QStringLiteral("A0")), QSizeF(1165, 817));
        QCOMPARE(*mapNameToPaperSize(QStringLiteral("A3")), QSizeF(396, 273));
        QCOMPARE(*mapNameToPaperSizeIndex(QStringLiteral("A1")), 2);
        QCOMPARE(*mapNameToPaperSizeIndex(QStringLiteral("Custom")), 5);
        QCOMPARE(*mapPaperSizeIndexToName(5), QStringLiteral("Custom"));
        // Custom has a name and an index but no fixed size, so a caller must be ready for an empty
        // result from both size lookups.
        QVERIFY(!mapNameToPaperSize(QStringLiteral("Custom")));
        QVERIFY(!mapPaperSizeIndexToPaperWidthHeight(5));
        QVERIFY(!mapPaperSizeIndexToName(0));
        QVERIFY(!mapPaperSizeIndexToName(6));
        // Names are matched with their case.
        QVERIFY(!mapNameToPaperSizeIndex(QStringLiteral("a1")));
        QCOMPARE(paperSizeNames(), QStringList({"A0", "A1", "A2", "A3", "Custom"}));
    }

    // A tier includes its upper bound: 1.0 is still tier 1, while 1.0001 is tier 2. Ratios above
    // 3.0 stay at tier 3.
    void tiers_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("tier");
        QTest::addColumn<QString>("icon");
        QTest::newRow("low density") << 0.5 << 1 << ":zoom-in-32.png";
        QTest::newRow("exactly 1.0") << 1.0 << 1 << ":zoom-in-32.png";
        QTest::newRow("1.0001") << 1.0001 << 2 << ":zoom-in-48.png";
        QTest::newRow("exactly 2.0") << 2.0 << 2 << ":zoom-in-48.png";
        QTest::newRow("3.0") << 3.0 << 3 << ":zoom-in-64.png";
        QTest::newRow("above 3.0 takes the largest") << 4.5 << 3 << ":zoom-in-64.png";
    }

    void tiers()
    {
        QFETCH(double, ratio);
        QFETCH(int, tier);
        QFETCH(QString, icon);
        QCOMPARE(displayTier(ratio), tier);
        QCOMPARE(tierIconName(QStringLiteral("zoom-in"), ratio), icon);
    }

    void strokeHasArea()
    {
        QPainterPath line;
        line.moveTo(0, 0);
        line.lineTo(10, 0);
        QPen pen(Qt::black, 0); // cosmetic pen: width 0 becomes 1e-9
        const QPainterPath thin = strokePath(line, pen);
        QVERIFY(!thin.isEmpty());
        pen.setWidthF(2.0);
        // A pen of width 2 reaches 1 to either side of the line, so the point at 0.9 is inside the
        // stroke and the one at 1.5 is outside.
        const QPainterPath wide = strokePath(line, pen);
        QVERIFY(wide.contains(QPointF(5, 0.9)));
        QVERIFY(!wide.contains(QPointF(5, 1.5)));
    }

    void ratioWithoutScreen()
    {
        QCOMPARE(computeRatio(), 1.0);
    }
};

// No GUI application is created, so there is no screen to ask. ratioWithoutScreen depends on this
// to get the ratio 1.0.
QTEST_GUILESS_MAIN(TestPaperGeometry)
#include "tst_papergeometry.moc"
