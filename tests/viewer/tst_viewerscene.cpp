// SPDX-License-Identifier: GPL-3.0-or-later
// A section scene: one item per drawable entity, texts sized and placed by
// their alignment, pens of lines, cut/fill brushes, hover looks and shapes.
#include "common/testutil.h"
#include "drawing/createlinetexts.h"
#include "drawing/resources.h"
#include "geometry/transforms.h"
#include "viewer/graphicsitems.h"
#include "viewer/sceneplotxs.h"
#include "viewerfixtures.h"

#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsSceneHoverEvent>
#include <QtTest>

#include <cmath>

using namespace vg;

Q_DECLARE_METATYPE(Qt::Alignment)
Q_DECLARE_METATYPE(vg::CutFillKind)

namespace {

/// The screen entity list of section index of a sheet, as the viewer asks for it.
DCEntityList screenEntities(const SheetData &sheet, int index)
{
    CreateLinesTexts gen;
    gen.drawdxf = false;
    gen.groundsections = sheet.gsections;
    gen.typicalsections = sheet.tsections;
    gen.numgsections = sheet.numgsections();
    gen.numtsections = sheet.numtsections();
    gen.dxfinfo = sheet.sectopts;
    gen.papersize = sheet.papersize;
    gen.gtintersects = sheet.gtints;
    gen.sectionno = index;
    if (sheet.sectopts.UseIntervalText == FlagYes)
        gen.intervalpoints = sheet.gintervals;
    return gen.createDCLinesTexts().value_or(DCEntityList{});
}

template <typename T>
QList<T *> itemsOf(const QGraphicsScene &scene)
{
    QList<T *> out;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder))
        if (auto *t = dynamic_cast<T *>(item))
            out << t;
    return out;
}

TextDCEntity textAt(const QPointF &anchor, double height, Qt::Alignment hoz, Qt::Alignment vert, double rotation)
{
    TextDCEntity t;
    t.text = QStringLiteral("102.345");
    t.startinsert = anchor;
    t.color = Qt::black;
    t.height = height;
    t.hozalignment = hoz;
    t.vertalignment = vert;
    t.rotationangle = rotation;
    t.weight = 50;
    return t;
}

void hover(QGraphicsScene &scene, QGraphicsItem *item, QEvent::Type type)
{
    QGraphicsSceneHoverEvent event(type);
    scene.sendEvent(item, &event);
}

} // namespace

class TestViewerScene : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textPointSize_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("point texts") << 1.8 << 5;
        QTest::newRow("grid values") << 2.5 << 7;
        QTest::newRow("side labels") << 2.75 << 8;
        QTest::newRow("station name") << 3.5 << 10;
        QTest::newRow("tiny text stays readable") << 0.1 << 1;
        QTest::newRow("no height") << 0.0 << 1;
    }
    void textPointSize()
    {
        QFETCH(double, height);
        QFETCH(int, points);
        QCOMPARE(viewerTextPointSize(height), points);

        scenePlotXS scene(1.0);
        QCOMPARE(scene.addEntities({textAt({100.0, 100.0}, height, Qt::AlignLeft, Qt::AlignTop, 0.0)}), 1);
        const QList<SectionTextItem *> texts = itemsOf<SectionTextItem>(scene);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->font().pointSize(), points);
        QCOMPARE(texts.first()->font().family(), QStringLiteral("Arial"));
    }

    void textPosition_data()
    {
        QTest::addColumn<Qt::Alignment>("hoz");
        QTest::addColumn<Qt::Alignment>("vert");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPointF>("expected");
        // Anchor (100, 200); the text box is 40 x 10 pixels.
        const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
        const Qt::Alignment top = Qt::AlignTop, bottom = Qt::AlignBottom, middle = Qt::AlignVCenter;
        QTest::newRow("grid value: right, middle") << right << middle << 0.0 << QPointF(63.0, 195.0);
        QTest::newRow("station: centre, bottom") << centre << bottom << 0.0 << QPointF(83.0, 190.0);
        QTest::newRow("left, top") << left << top << 0.0 << QPointF(103.0, 200.0);
        QTest::newRow("no vertical flag acts as top") << left << left << 0.0 << QPointF(103.0, 200.0);
        QTest::newRow("point text upward: right, middle") << right << middle << 270.0 << QPointF(95.0, 237.0);
        QTest::newRow("crossing label upward: left, middle") << left << middle << 270.0 << QPointF(95.0, 197.0);
        QTest::newRow("downward: right, middle") << right << middle << 90.0 << QPointF(105.0, 163.0);
    }
    void textPosition()
    {
        QFETCH(Qt::Alignment, hoz);
        QFETCH(Qt::Alignment, vert);
        QFETCH(double, rotation);
        QFETCH(QPointF, expected);
        const QPointF pos = viewerTextPosition({100.0, 200.0}, 40.0, 10.0, hoz, vert, rotation);
        VG_FUZZY_COMPARE(pos.x(), expected.x(), 1e-9);
        VG_FUZZY_COMPARE(pos.y(), expected.y(), 1e-9);
    }

    void textGlyphsEndShortOfRightAnchor()
    {
        // Grid values stand right-aligned half a millimetre left of their
        // line; their glyphs must not run onto the line.
        scenePlotXS scene(1.0);
        const QPointF anchorMm(300.0, 250.0);
        scene.addEntities({textAt(anchorMm, 2.5, Qt::AlignRight, Qt::AlignVCenter, 0.0),
                           textAt(anchorMm, 1.8, Qt::AlignRight, Qt::AlignVCenter, 270.0)});
        const QPointF anchor = scene.toPicture(anchorMm);
        const QList<SectionTextItem *> texts = itemsOf<SectionTextItem>(scene);
        QCOMPARE(texts.size(), 2);
        const double m = SectionTextItem::TextMargin;
        const QRectF upright = texts[0]->boundingRect().adjusted(m, m, -m, -m);
        const QPointF uprightEnd = texts[0]->mapToScene(QPointF(upright.right(), upright.center().y()));
        QVERIFY2(uprightEnd.x() < anchor.x() && uprightEnd.x() > anchor.x() - 3.0, qPrintable(QString::number(uprightEnd.x())));
        QVERIFY(std::abs(uprightEnd.y() - anchor.y()) <= 1.0);
        // Reading upward, the text ends just under the anchor.
        const QRectF up = texts[1]->boundingRect().adjusted(m, m, -m, -m);
        const QPointF upEnd = texts[1]->mapToScene(QPointF(up.right(), up.center().y()));
        QVERIFY2(upEnd.y() > anchor.y() && upEnd.y() < anchor.y() + 3.0, qPrintable(QString::number(upEnd.y())));
        QVERIFY(std::abs(upEnd.x() - anchor.x()) <= 1.0);
    }

    void textAttributes()
    {
        scenePlotXS scene(1.0);
        TextDCEntity t = textAt({100.0, 100.0}, 2.5, Qt::AlignLeft, Qt::AlignTop, 270.0);
        t.weight = 63;
        t.stretch = 87;
        t.color = Qt::darkYellow;
        t.text = QStringLiteral("STA. 0+025");
        scene.addEntities({t});
        SectionTextItem *item = itemsOf<SectionTextItem>(scene).value(0);
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("STA. 0+025"));
        QCOMPARE(item->font().weight(), 63);
        QCOMPARE(item->font().stretch(), 87);
        QCOMPARE(item->font().style(), QFont::StyleNormal);
        QCOMPARE(item->brush().color(), QColor(Qt::darkYellow));
        QCOMPARE(item->rotation(), 270.0);
    }

    void itemCountFollowsEntityList_data()
    {
        QTest::addColumn<int>("typicals");
        QTest::addColumn<int>("format");
        QTest::newRow("with typical, format 0") << 2 << 0;
        QTest::newRow("typical list shorter: absent line") << 1 << 1;
        QTest::newRow("no typical at all, table format 2") << 0 << 2;
    }
    void itemCountFollowsEntityList()
    {
        QFETCH(int, typicals);
        QFETCH(int, format);
        VantrelographSectionOptionsRec options;
        options.UseOffsetElevFormat = format;
        options.CalcInt = FlagYes;
        options.CalcPlotAreaCut = FlagYes;
        options.CalcPlotAreaFill = FlagYes;
        const SheetData sheet = vgtest::viewerSheet(2, typicals, options);
        const DCEntityList entities = screenEntities(sheet, 1);
        int absent = 0;
        for (const DCEntity &e : entities)
            absent += std::holds_alternative<std::monostate>(e) ? 1 : 0;
        QCOMPARE(absent, typicals > 1 ? 0 : 1);

        scenePlotXS scene(1.0);
        QCOMPARE(scene.addEntities(entities), int(entities.size()) - absent);
        QCOMPARE(scene.items().size(), int(entities.size()) - absent);
        QCOMPARE(itemsOf<PolylinePathGraphicsItem>(scene).size(), typicals > 1 ? 2 : 1);
    }

    void unknownOrIncompleteEntitiesAreSkipped()
    {
        PolylineDCEntity untagged; // left at "Polyline"
        untagged.vertexes = {{0, 0}, {10, 0}, {10, 10}};
        TextDCEntity noAnchor;
        noAnchor.text = QStringLiteral("lost");
        LineDCEntity halfLine;
        halfLine.startinsert = QPointF(1, 1);
        LineDCEntity renamed;
        renamed.entityname = QStringLiteral("Text");
        renamed.startinsert = QPointF(1, 1);
        renamed.stopinsert = QPointF(2, 2);
        scenePlotXS scene(1.0);
        QCOMPARE(scene.addEntities({std::monostate{}, untagged, noAnchor, halfLine, renamed}), 0);
        QVERIFY(scene.items().isEmpty());
    }

    void linePens()
    {
        LineDCEntity centre;
        centre.startinsert = QPointF(400.2, 325.0);
        centre.stopinsert = QPointF(400.2, 275.0);
        centre.color = Qt::red;
        centre.linetype = Qt::CustomDashLine;
        centre.lineweight = 3;
        centre.data = QStringLiteral("Center Line");
        LineDCEntity grid;
        grid.startinsert = QPointF(350.0, 300.0);
        grid.stopinsert = QPointF(450.0, 300.0);
        grid.color = GRID_FCOLOR;
        grid.linetype = Qt::SolidLine;
        grid.lineweight = 0;
        scenePlotXS scene(1.0);
        scene.addEntities({centre, grid});
        const QList<QGraphicsLineItem *> lines = itemsOf<QGraphicsLineItem>(scene);
        QCOMPARE(lines.size(), 2);
        const QPen dash = lines[0]->pen();
        QCOMPARE(dash.style(), Qt::CustomDashLine);
        QCOMPARE(dash.dashPattern(), (QVector<qreal>{1.0, 4.0, 5.0, 4.0}));
        QVERIFY(dash.isCosmetic());
        QCOMPARE(dash.widthF(), 3.0);
        QCOMPARE(dash.color(), QColor(Qt::red));
        QCOMPARE(lines[0]->toolTip(), QStringLiteral("Center Line"));
        const QPointF p1 = lines[0]->line().p1();
        QCOMPARE(p1, QPointF(std::trunc(scene.toPicture(*centre.startinsert).x()),
                             std::trunc(scene.toPicture(*centre.startinsert).y())));
        QCOMPARE(lines[1]->pen().style(), Qt::SolidLine);
        QVERIFY(lines[1]->pen().isCosmetic());
        QCOMPARE(lines[1]->pen().color(), GRID_FCOLOR);
        QVERIFY(lines[1]->toolTip().isEmpty());
    }

    void borderIsClosedOutline()
    {
        PolylineDCEntity border;
        border.entityname = QStringLiteral("Polygon");
        border.vertexes = {{321, 240}, {465, 240}, {465, 348}, {321, 348}};
        border.color = Qt::magenta;
        border.linetype = Qt::SolidLine;
        border.lineweight = 2;
        scenePlotXS scene(1.0);
        scene.addEntities({border});
        QGraphicsPolygonItem *item = itemsOf<QGraphicsPolygonItem>(scene).value(0);
        QVERIFY(item);
        QCOMPARE(item->polygon().size(), 4);
        QCOMPARE(item->brush().style(), Qt::NoBrush);
        QVERIFY(item->pen().isCosmetic());
        QCOMPARE(item->pen().color(), QColor(Qt::magenta));
        QCOMPARE(item->pen().widthF(), 2.0);
    }

    void cutFillBrushes_data()
    {
        QTest::addColumn<int>("sign");
        QTest::addColumn<double>("area");
        QTest::addColumn<CutFillKind>("kind");
        QTest::addColumn<QColor>("normal");
        QTest::addColumn<QColor>("lit");
        const QColor cut(207, 205, 58, 100), cutLit(255, 255, 0, 100);
        const QColor fillLit = FILL_BCOLOR.lighter(150);
        QTest::newRow("land, positive: cut") << 1 << 10.0 << CutFillKind::Cut << cut << cutLit;
        QTest::newRow("land, negative: fill") << 1 << -10.0 << CutFillKind::Fill << FILL_BCOLOR << fillLit;
        QTest::newRow("hydrographic, positive: fill") << -1 << 10.0 << CutFillKind::Fill << FILL_BCOLOR << fillLit;
        QTest::newRow("hydrographic, negative: cut") << -1 << -10.0 << CutFillKind::Cut << cut << cutLit;
        QTest::newRow("zero area looks like cut") << 1 << 0.0 << CutFillKind::Neither << cut << cutLit;
    }
    void cutFillBrushes()
    {
        QFETCH(int, sign);
        QFETCH(double, area);
        QFETCH(CutFillKind, kind);
        QFETCH(QColor, normal);
        QFETCH(QColor, lit);
        PolygonPathDCEntity polygon;
        polygon.vertexes = {{100, 100}, {120, 100}, {110, 90}, {100, 100}};
        polygon.area = EntityArea{sign, area};
        polygon.data = QStringLiteral("tip");
        scenePlotXS scene(1.0);
        scene.addEntities({polygon});
        CutFillAreaPathGraphicsItem *item = itemsOf<CutFillAreaPathGraphicsItem>(scene).value(0);
        QVERIFY(item);
        QCOMPARE(item->areaKind(), kind);
        QCOMPARE(item->pen().style(), Qt::NoPen);
        QCOMPARE(item->brush().color(), normal);
        QCOMPARE(item->toolTip(), QStringLiteral("tip"));
        const double z = item->zValue();
        hover(scene, item, QEvent::GraphicsSceneHoverEnter);
        QCOMPARE(item->brush().color(), lit);
        QCOMPARE(item->zValue(), z + 1.0);
        hover(scene, item, QEvent::GraphicsSceneHoverLeave);
        QCOMPARE(item->brush().color(), normal);
        QCOMPARE(item->zValue(), z);
        QCOMPARE(item->shape(), item->path());
    }

    void zeroAreaHasCutColourAndNoTooltip()
    {
        // A typical through a ground vertex is found on both ground segments;
        // the ring between the two copies has no area.
        SectionList ground{vgtest::viewerSection(0, QStringLiteral("A"), {{-10, 101}, {0, 101}, {10, 101}})};
        SectionList typical{vgtest::viewerSection(0, QStringLiteral("A"), {{0, 96}, {0, 106}})};
        SectionDocument g = SectionDocument::makeNew(DocumentKind::Ground);
        g.sections = ground;
        SectionDocument t = SectionDocument::makeNew(DocumentKind::Typical);
        t.sections = typical;
        const SheetData sheet = prepareSheet(g, t);
        QCOMPARE(sheet.gtints.value(0).polygonareas.areas, QVector<double>{0.0});

        scenePlotXS scene(1.0);
        scene.addEntities(screenEntities(sheet, 0));
        const QList<CutFillAreaPathGraphicsItem *> areas = itemsOf<CutFillAreaPathGraphicsItem>(scene);
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas[0]->areaKind(), CutFillKind::Neither);
        QCOMPARE(areas[0]->brush().color(), QColor(207, 205, 58, 100));
        QVERIFY(areas[0]->toolTip().isEmpty());
    }

    void groundLineHoverAndShape()
    {
        PolylinePathDCEntity line;
        line.vertexes = {{300, 300}, {400, 300}};
        line.color = Qt::blue;
        line.linetype = Qt::SolidLine;
        line.lineweight = 3;
        scenePlotXS scene(1.0);
        scene.addEntities({line});
        PolylinePathGraphicsItem *item = itemsOf<PolylinePathGraphicsItem>(scene).value(0);
        QVERIFY(item);
        QVERIFY(!item->pen().isCosmetic());
        QCOMPARE(item->pen().widthF(), 3.0);
        QCOMPARE(item->pen().color(), QColor(Qt::blue));

        const double z = item->zValue();
        hover(scene, item, QEvent::GraphicsSceneHoverEnter);
        QCOMPARE(item->pen().color(), QColor(Qt::blue).lighter(150));
        QCOMPARE(item->pen().widthF(), 3.0);
        QCOMPARE(item->zValue(), z + 1.0);
        hover(scene, item, QEvent::GraphicsSceneHoverLeave);
        QCOMPARE(item->pen(), item->normalPen());
        QCOMPARE(item->zValue(), z);

        // Hit within 3.5 pixels of the line, wider than its 3-pixel pen.
        const QPointF mid = (scene.toPicture({300, 300}) + scene.toPicture({400, 300})) / 2.0;
        QVERIFY(item->shape().contains(mid + QPointF(0, 3.0)));
        QVERIFY(!item->shape().contains(mid + QPointF(0, 4.5)));
    }

    void sceneFrame()
    {
        scenePlotXS scene(1.5);
        QCOMPARE(scene.sceneRect(), QRectF(0, 0, 1800, 900));
        QCOMPARE(scene.backgroundBrush().color(), QColor(192, 255, 192, 100));
        scene.addEntities({});
        QCOMPARE(scene.picture_size, QSizeF(7200, 3600));
        // Paper millimetres reach the picture through the shared transform.
        const QPointF p(400, 300);
        QCOMPARE(scene.toPicture(p),
                 transformCoorsPaperToPicture(QSizeF(7200, 3600), QSizeF(24, 24), QSizeF(817, 570), p));
    }
};

QTEST_MAIN(TestViewerScene)
#include "tst_viewerscene.moc"
