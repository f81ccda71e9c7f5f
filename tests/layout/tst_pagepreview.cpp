// SPDX-License-Identifier: GPL-3.0-or-later
// The layout preview on a real OpenGL surface: what the user sees is the
// sheet, its background and the title block lines, scaled to the widget.
#include "common/gldriver.h"

#include "drawing/resources.h"
#include "layout/glwidget.h"
#include "layout/pagepainter.h"
#include "layout/sectionplacement.h"
#include "titleblock/settitles.h"

#include <QOpenGLContext>
#include <QtTest>

#include <cmath>

using namespace vg;

namespace {

/// A1 sheet, "Type No.2", the default 2 x 3 grid of six sections.
SectionLayout defaultLayout()
{
    VantrelographSectionOptionsRec opts;
    VantrelographInformationRec info;
    return computeSectionLayout(SectionLayoutRequest::fromOptions(opts, 817.0, 570.0, 6), opts, info,
                                defaultTitleBlockMapDictionary());
}

/// A blue title block line well inside the sheet, away from its border.
const ACadLineEntity *innerBlueLine(const ACadLineList &lines)
{
    const ACadLineEntity *best = nullptr;
    for (const ACadLineEntity &l : lines) {
        const QPointF mid = (l.startinsert + l.endinsert) / 2.0;
        if (l.entitycolor != acBlue || mid.x() < 5.0 || mid.x() > 812.0 || mid.y() < 5.0 || mid.y() > 565.0)
            continue;
        if (!best || QLineF(l.startinsert, l.endinsert).length() > QLineF(best->startinsert, best->endinsert).length())
            best = &l;
    }
    return best;
}

bool isBlue(QRgb c)
{
    return qBlue(c) - std::max(qRed(c), qGreen(c)) >= 100;
}

/// Whether some pixel within two of p is blue.
bool blueNear(const QImage &img, const QPointF &p)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q(qFloor(p.x()) + dx, qFloor(p.y()) + dy);
            if (img.rect().contains(q) && isBlue(img.pixel(q)))
                return true;
        }
    }
    return false;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

class TestPagePreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { vgtest::keepOpenGLDriverLoaded(); }

    void sheetBackgroundAndTitleBlockPixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide widget: height limits") << QSize(1000, 500);
        QTest::newRow("tall widget: width limits") << QSize(500, 700);
    }
    void sheetBackgroundAndTitleBlockPixels()
    {
        QFETCH(QSize, size);
        const SectionLayout layout = defaultLayout();
        const ACadLineEntity *line = innerBlueLine(layout.titlelines);
        QVERIFY(line);

        PagePainter painter;
        painter.setLines(layout.titlelines, layout.sectionlines);
        GLWidget widget(&painter);
        QCOMPARE(widget.format().samples(), GLWidget::Samples);
        widget.resize(size);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY2(widget.context() && widget.context()->isValid(), "no OpenGL context for the preview");
        QCOMPARE(painter.pictureSize(), QSizeF(size));

        const QImage img = widget.grabFramebuffer();
        QCOMPARE(img.size(), size);

        // Background: the corner beyond the sheet's margin.
        const QRgb corner = img.pixel(1, 1);
        QVERIFY2(corner == PREVIEW_BCOLOR.rgb(), qPrintable(describe(corner)));
        // Sheet: a drawable point left of the first section's frame.
        const QPointF sheet = painter.toPicture(QPointF(30.0, 300.0));
        const QRgb white = img.pixel(sheet.toPoint());
        QVERIFY2(white == qRgb(255, 255, 255), qPrintable(describe(white)));
        // Margin: white too, between the sheet's edge and the drawable area.
        const QPointF margin = painter.toPicture(QPointF(-12.0, 300.0));
        QCOMPARE(img.pixel(margin.toPoint()), qRgb(255, 255, 255));
        // A title block line.
        const QPointF mid = painter.toPicture((line->startinsert + line->endinsert) / 2.0);
        QVERIFY2(blueNear(img, mid), qPrintable(describe(img.pixel(mid.toPoint()))));

        // The same point is plain sheet without the title block lines.
        painter.setLines({}, layout.sectionlines);
        const QImage bare = widget.grabFramebuffer();
        QVERIFY(!blueNear(bare, mid));
    }

    void resizingRescalesTheSameLines()
    {
        const SectionLayout layout = defaultLayout();
        const ACadLineEntity *line = innerBlueLine(layout.titlelines);
        QVERIFY(line);
        PagePainter painter;
        painter.setLines(layout.titlelines, layout.sectionlines);
        GLWidget widget(&painter);
        widget.resize(900, 650);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QPointF paper = (line->startinsert + line->endinsert) / 2.0;
        const QPointF before = painter.toPicture(paper);
        QVERIFY(blueNear(widget.grabFramebuffer(), before));

        widget.resize(450, 325);
        QTRY_COMPARE(painter.pictureSize(), QSizeF(450, 325));
        const QPointF after = painter.toPicture(paper);
        QVERIFY(std::abs(after.x() - before.x() / 2.0) < 1.0 && std::abs(after.y() - before.y() / 2.0) < 1.0);
        QVERIFY(blueNear(widget.grabFramebuffer(), after));
        QCOMPARE(painter.tblineents().size(), layout.titlelines.size());
    }
};

QTEST_MAIN(TestPagePreview)
#include "tst_pagepreview.moc"
