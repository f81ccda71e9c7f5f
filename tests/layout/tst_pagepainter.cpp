// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet preview painter on an image: background, sheet, margins, border
// and lines in their CAD colours, placed by the paper-to-picture transform.
#include "drawing/resources.h"
#include "layout/pagepainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace vg;

namespace {

/// Paints into an image of the painter's picture size, without antialiasing
/// so that a line on a pixel row shows its exact colour.
QImage paintImage(const PagePainter &p)
{
    QImage img(p.pictureSize().toSize(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter painter(&img);
    p.paint(&painter, img.rect());
    return img;
}

ACadLineEntity line(QPointF a, QPointF b, int aci)
{
    ACadLineEntity l;
    l.startinsert = a;
    l.endinsert = b;
    l.entitycolor = aci;
    return l;
}

} // namespace

class TestPagePainter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheSheetOfA1()
    {
        const PagePainter p;
        QCOMPARE(p.margin(), QSizeF(24, 24));
        QCOMPARE(p.paperSize(), QSizeF(817, 570));
        QCOMPARE(p.pictureSize(), QSizeF(700, 400));
        QVERIFY(p.tblineents().isEmpty() && p.seclineents().isEmpty());
    }

    void sheetMarginsAndBorder()
    {
        // 865 x 618 pixels hold the A1 sheet and its margins at one pixel per
        // millimetre: paper (x, y) is pixel (x + 24, 594 - y).
        PagePainter p;
        p.setPictureSize(QSizeF(1065, 618)); // 100 pixels of background each side
        const QImage img = paintImage(p);
        QCOMPARE(p.toPicture(QPointF(0, 0)), QPointF(124, 594));
        QCOMPARE(img.pixel(50, 300), PREVIEW_BCOLOR.rgb());
        QCOMPARE(img.pixel(1014, 300), PREVIEW_BCOLOR.rgb());
        QCOMPARE(img.pixel(112, 300), qRgb(255, 255, 255)); // margin
        QCOMPARE(img.pixel(500, 300), qRgb(255, 255, 255)); // drawable area
        QCOMPARE(img.pixel(124, 300), qRgb(0, 0, 255));     // left border
        QCOMPARE(img.pixel(500, 24), qRgb(0, 0, 255));      // top border
    }

    void linesInTheirColours_data()
    {
        QTest::addColumn<int>("aci");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << int(acRed) << QColor(255, 0, 0);
        QTest::newRow("green") << int(acGreen) << QColor(0, 255, 0);
        QTest::newRow("blue") << int(acBlue) << QColor(0, 0, 255);
        QTest::newRow("dark grey") << int(acDarkGray) << QColor(128, 128, 128);
        QTest::newRow("grey") << int(acGray) << QColor(160, 160, 164);
        QTest::newRow("no such index") << 0 << QColor(0, 0, 0);
    }
    void linesInTheirColours()
    {
        QFETCH(int, aci);
        QFETCH(QColor, colour);
        PagePainter p;
        p.setPictureSize(QSizeF(865, 618));
        // A title block line at paper y 300.5 fills pixel row 293; a section
        // line at x 600.5 fills pixel column 624.
        p.setLines({line(QPointF(10, 300.5), QPointF(500, 300.5), aci)},
                   {line(QPointF(600.5, 100), QPointF(600.5, 400), aci)});
        const QImage img = paintImage(p);
        QCOMPARE(QColor(img.pixel(200, 293)), colour);
        QCOMPARE(QColor(img.pixel(624, 300)), colour);
        QCOMPARE(QColor(img.pixel(200, 295)), QColor(Qt::white));
    }

    void nothingToFitShowsTheBackground_data()
    {
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("sheet of no width") << QSizeF(0, 570);
        QTest::newRow("sheet of no height") << QSizeF(817, 0);
    }
    void nothingToFitShowsTheBackground()
    {
        QFETCH(QSizeF, paper);
        PagePainter p;
        p.setPaperSize(paper);
        p.setMargin(QSizeF(0, 0));
        p.setLines({line(QPointF(0, 0), QPointF(100, 100), acRed)}, {});
        const QImage img = paintImage(p);
        for (const QPoint &q : {QPoint(0, 0), QPoint(350, 200), QPoint(699, 399)})
            QCOMPARE(img.pixel(q), PREVIEW_BCOLOR.rgb());
    }
};

QTEST_MAIN(TestPagePainter)
#include "tst_pagepainter.moc"
