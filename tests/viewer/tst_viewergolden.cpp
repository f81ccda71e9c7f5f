// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's scenes of the example and of generated roads, held against
// the fingerprints recorded from them: every item with its kind, geometry,
// pen, brush, font, text, tool tip and stacking, and each scene rendered to
// an image, pixel for pixel.
//
// After a change that is meant to alter the screen drawing, record the new
// fingerprints with VG_UPDATE_GOLDEN=1.
#include "../sheet/goldensheets.h"

#include "viewer/graphicsitems.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionviewer.h"

#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace vg;

namespace {

const QString GoldenPath = QStringLiteral("tests/viewer/golden/scenes.txt");

QString num(double v)
{
    // Twelve significant digits keep a coordinate precise far below a pixel while dropping the
    // last bits of a double, where rounding noise sits: 0.1 + 0.2 prints as 0.3, not as
    // 0.30000000000000004.
    return QString::number(v, 'g', 12);
}

QString point(const QPointF &p)
{
    return num(p.x()) + QLatin1Char(',') + num(p.y());
}

QString penText(const QPen &pen)
{
    QStringList dashes;
    if (pen.style() == Qt::CustomDashLine)
        for (qreal d : pen.dashPattern())
            dashes << num(d);
    return QStringLiteral("pen(%1 w%2 s%3 c%4 [%5])")
        .arg(pen.color().name(QColor::HexArgb), num(pen.widthF()), QString::number(int(pen.style())),
             QString::number(int(pen.isCosmetic())), dashes.join(QLatin1Char(' ')));
}

QString brushText(const QBrush &brush)
{
    return QStringLiteral("brush(%1 %2)").arg(brush.color().name(QColor::HexArgb)).arg(int(brush.style()));
}

QString pathText(const QPainterPath &path)
{
    QStringList out;
    for (int i = 0; i < path.elementCount(); ++i) {
        // The element type goes in front of the point, so a move and a drawn line to the same
        // place differ: a path from (0, 0) to (10, 5) reads "0:0,0 1:10,5".
        const QPainterPath::Element e = path.elementAt(i);
        out << QString::number(int(e.type)) + QLatin1Char(':') + point(QPointF(e.x, e.y));
    }
    return out.join(QLatin1Char(' '));
}

/// One line per item, in stacking order.
QString sceneDump(QGraphicsScene &scene)
{
    QStringList lines;
    lines << QStringLiteral("rect %1 %2 %3 %4")
                 .arg(num(scene.sceneRect().x()), num(scene.sceneRect().y()), num(scene.sceneRect().width()),
                      num(scene.sceneRect().height()));
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        // The strings go into one arg call, which fills the places in a single pass. Chained calls
        // would search the inserted tool tip as well, and a "%1" in it would be taken for a place
        // to fill.
        QString line = QStringLiteral("z%1 pos %2 rot %3 tip \"%4\" ")
                           .arg(num(item->zValue()), point(item->pos()), num(item->rotation()), item->toolTip());
        if (auto *t = dynamic_cast<SectionTextItem *>(item)) {
            const QFont f = t->font();
            line += QStringLiteral("text \"%1\" font %2 %3 w%4 st%5 %6 box %7")
                        .arg(t->text(), f.family(), QString::number(f.pointSize()), QString::number(f.weight()),
                             QString::number(f.stretch()), brushText(t->brush()),
                             point(t->boundingRect().bottomRight()));
        } else if (auto *p = dynamic_cast<PolylinePathGraphicsItem *>(item)) {
            line += QStringLiteral("line %1 %2 normal %3").arg(pathText(p->path()), penText(p->pen()),
                                                              penText(p->normalPen()));
        } else if (auto *a = dynamic_cast<CutFillAreaPathGraphicsItem *>(item)) {
            line += QStringLiteral("area %1 kind %2 %3 %4")
                        .arg(pathText(a->path()), QString::number(int(a->areaKind())), penText(a->pen()),
                             brushText(a->brush()));
        } else if (auto *l = dynamic_cast<QGraphicsLineItem *>(item)) {
            line += QStringLiteral("segment %1 %2 %3").arg(point(l->line().p1()), point(l->line().p2()),
                                                           penText(l->pen()));
        } else if (auto *g = dynamic_cast<QGraphicsPolygonItem *>(item)) {
            QStringList corners;
            for (const QPointF &c : g->polygon())
                corners << point(c);
            line += QStringLiteral("polygon %1 %2 %3").arg(corners.join(QLatin1Char(' ')), penText(g->pen()),
                                                           brushText(g->brush()));
        } else {
            // An item of another class still gets its line, with its type number, so that a new
            // kind of item changes the fingerprint instead of going unnoticed.
            line += QStringLiteral("item %1").arg(item->type());
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString pixelsOf(QGraphicsScene &scene)
{
    const QRectF rect = scene.sceneRect();
    // A quarter of the scene's size per side, rounded up so that a fraction still gets a pixel:
    // 1800 by 900 becomes 450 by 225, and a width of 1801 becomes 451.
    QImage image(QSize(int(std::ceil(rect.width() / 4.0)), int(std::ceil(rect.height() / 4.0))),
                 QImage::Format_RGB32);
    // A new QImage holds undefined memory. Without the fill, pixels the scene leaves uncovered or
    // covers with translucent colours could differ from run to run.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), rect);
    }
    // The size leads the bytes, so that images of equal content but different shape, such as 2 by
    // 8 and 4 by 4 white pixels, give the fingerprint different input.
    QByteArray bytes = QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '\n';
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return vgtest::fingerprint(bytes);
}

} // namespace

class TestViewerGolden : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after the last data row. The rows have by then put their records into
    // m_golden, which one save writes out; in a comparing run nothing is written.
    void cleanupTestCase()
    {
        if (vgtest::GoldenFile::updating())
            QVERIFY(m_golden.save(QStringLiteral("# Fingerprints of the viewer's scenes (tst_viewergolden); "
                                                 "VG_UPDATE_GOLDEN=1 records them anew.\n")));
    }

    void scenes_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("apart");
        for (const QString &name : vgtest::goldenSheetNames())
            QTest::newRow(qPrintable(name)) << name << false;
        // The same sections with cut and fill told apart: the totals beside
        // the areas they count.
        for (const QString &name : vgtest::goldenSheetNames())
            QTest::addRow("%s, cut and fill apart", qPrintable(name)) << name << true;
    }

    // Shows the sheet in a real dialog and reduces each of its scenes to two fingerprints, which
    // are either recorded or compared. A failed check leaves the method at once, so later scenes
    // of the row are then not compared.
    void scenes()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, apart);
        SectionViewerDialog dialog(1.0);
        dialog.setSheet(vgtest::goldenSheet(sheet, apart ? vgtest::CutFill::Apart : vgtest::CutFill::OneHatch));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Without a scene the loop would compare nothing and the row would pass.
        QVERIFY(dialog.sceneCount() > 0);
        for (int k = 0; k < dialog.sceneCount(); ++k) {
            scenePlotXS *scene = dialog.sceneAt(k);
            QVERIFY(scene);
            // The key is the same for recording and comparing and counts scenes from 1: the second
            // scene of a sheet told apart ends in ", cut and fill apart #2".
            const QString key =
                QStringLiteral("%1%2 #%3").arg(sheet, apart ? QStringLiteral(", cut and fill apart") : QString()).arg(k + 1);
            const QString dump = sceneDump(*scene);
            // Two fingerprints side by side show where a difference lies: if the first agrees and
            // the second does not, the items are described alike but painted differently.
            const QString actual = vgtest::fingerprint(dump.toUtf8()) + QLatin1Char(' ') + pixelsOf(*scene);
            // With VG_GOLDEN_OUT set to a folder, the readable dump is written before the
            // comparison, so it is there for a scene that then fails. The file name uses the
            // sheet's index: the first sheet's first scene is scene-0-1.txt, or
            // scene-0-apart-1.txt with cut and fill apart.
            const QString keep = qEnvironmentVariable("VG_GOLDEN_OUT");
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                vgtest::writeFile(QDir(keep).filePath(QStringLiteral("scene-%1%2-%3.txt")
                                                          .arg(vgtest::goldenSheetNames().indexOf(sheet))
                                                          .arg(apart ? QStringLiteral("-apart") : QString())
                                                          .arg(k + 1)),
                                  dump.toUtf8());
            }
            if (vgtest::GoldenFile::updating()) {
                m_golden.record(key, actual);
                continue;
            }
            const QString recorded = m_golden.recorded(key);
            QVERIFY2(!recorded.isEmpty(), qPrintable(QStringLiteral("no fingerprint recorded for \"%1\"").arg(key)));
            QCOMPARE(actual, recorded);
        }
        dialog.close();
    }

private:
    vgtest::GoldenFile m_golden{GoldenPath};
};

QTEST_MAIN(TestViewerGolden)
#include "tst_viewergolden.moc"
