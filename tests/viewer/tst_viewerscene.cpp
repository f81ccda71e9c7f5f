// SPDX-License-Identifier: GPL-3.0-or-later
// A section scene: one item per drawable entity, texts sized and placed by
// their alignment, pens of lines, cut/fill brushes, hover looks and shapes.
#include "common/testutil.h"
#include "drawing/resources.h"
#include "geometry/transforms.h"
#include "sheet/sheetentities.h"
#include "viewer/graphicsitems.h"
#include "viewer/sceneplotxs.h"
#include "viewerfixtures.h"

#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsSceneHoverEvent>
#include <QtTest>

#include <cmath>

using namespace vg;

// QtTest stores column values in QVariant, so the types used as test columns below have to be
// declared to the meta-type system, at global scope and before their first use.
Q_DECLARE_METATYPE(Qt::Alignment)
Q_DECLARE_METATYPE(vg::CutFillKind)
Q_DECLARE_METATYPE(vg::SheetData)

namespace {

/// The screen entity list of section index of a sheet, as the viewer asks for it.
DCEntityList screenEntities(const SheetData &sheet, int index)
{
    // A section that yields no list becomes an empty one. The tests that use it then fail on their
    // counts or on an empty scene rather than on reading an absent value.
    return composeSectionEntities(sheet, index, DrawTarget::Screen).value_or(DCEntityList{});
}


/// A mark as outputs can be held against each other: its kind, its points
/// in paper millimetres, its text and rotation.
struct DrawnMark
{
    // Both readers, MarkRecorder and sceneMarks, must use the same words here, since marks are
    // compared by this string.
    QString kind;
    // Stays empty for texts: they are compared by text and rotation, while textPosition checks how
    // they are placed.
    QVector<QPointF> points;
    QString text;
    double rotation = 0.0;
};

/// What an output of the sheet is handed, in order.
class MarkRecorder : public DrawingOutput
{
public:
    QVector<DrawnMark> marks;

    DrawTarget target() const override { return DrawTarget::Sheet; }
    void line(const LineMark &l) override { marks.append({QStringLiteral("line"), {l.from, l.to}, {}, 0.0}); }
    void polyline(const PolylineMark &p) override
    {
        marks.append({p.kind == PolylineKind::Path ? QStringLiteral("path") : QStringLiteral("outline"), p.points,
                      {}, 0.0});
    }
    void text(const TextMark &t) override { marks.append({QStringLiteral("text"), {}, t.text, t.rotation}); }
    void hatch(const HatchMark &h) override { marks.append({QStringLiteral("area"), h.ring, {}, 0.0}); }
};

QVector<QPointF> pathPoints(const QPainterPath &path, const scenePlotXS &scene)
{
    QVector<QPointF> out;
    // Each path element gives one point, which fits paths built of moves and straight lines; a
    // curve would add its control points as well.
    for (int i = 0; i < path.elementCount(); ++i)
        out << transformCoorsPictureToPaper(scene.picture_size, scene.margin, scene.paper_size,
                                            QPointF(path.elementAt(i).x, path.elementAt(i).y));
    return out;
}

/// The scene's items read back as marks, in stacking order, their points
/// taken back from picture pixels to paper millimetres.
QVector<DrawnMark> sceneMarks(const scenePlotXS &scene)
{
    auto paper = [&scene](const QPointF &p) {
        return transformCoorsPictureToPaper(scene.picture_size, scene.margin, scene.paper_size, p);
    };
    QVector<DrawnMark> marks;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        if (auto *t = dynamic_cast<SectionTextItem *>(item)) {
            marks.append({QStringLiteral("text"), {}, t->text(), t->rotation()});
        } else if (auto *p = dynamic_cast<PolylinePathGraphicsItem *>(item)) {
            marks.append({QStringLiteral("path"), pathPoints(p->path(), scene), {}, 0.0});
        } else if (auto *a = dynamic_cast<CutFillAreaPathGraphicsItem *>(item)) {
            // The item closes the ring on its first point, which the ring
            // repeats already: a path keeps no second line to where it is.
            marks.append({QStringLiteral("area"), pathPoints(a->path(), scene), {}, 0.0});
        } else if (auto *l = dynamic_cast<QGraphicsLineItem *>(item)) {
            marks.append({QStringLiteral("line"), {paper(l->line().p1()), paper(l->line().p2())}, {}, 0.0});
        } else if (auto *g = dynamic_cast<QGraphicsPolygonItem *>(item)) {
            QVector<QPointF> corners;
            for (const QPointF &c : g->polygon())
                corners << paper(c);
            marks.append({QStringLiteral("outline"), corners, {}, 0.0});
        } else {
            // This kind has no counterpart in MarkRecorder, so an unexpected item fails the
            // comparison of kinds instead of being dropped from the list.
            marks.append({QStringLiteral("unknown item"), {}, {}, 0.0});
        }
    }
    return marks;
}

// The result keeps stacking order, which for items of equal z value is the order of insertion.
// Tests rely on it when they take lines[0] or texts[0] for the entity added first. An item of a
// class derived from T counts as well.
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
    // The scene delivers the event to the item directly and before returning, so the looks can be
    // checked right after the call, with no view, mouse or event loop.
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
        // The expected sizes equal the height in millimetres times 72 / 25.4, rounded, and at
        // least 1: 1.8 mm is 5.10 points and gives 5, 2.75 mm is 7.80 and gives 8. The lower bound
        // matters because QFont takes no point size of zero or less.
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
        // Unrotated, the position is the top left corner of the aligned box plus 3 pixels to the
        // right. Right and middle: x = 100 - 40 + 3 = 63, y = 200 - 10 / 2 = 195. Centre and
        // bottom: x = 100 - 20 + 3 = 83, y = 200 - 10 = 190.
        QTest::newRow("grid value: right, middle") << right << middle << 0.0 << QPointF(63.0, 195.0);
        QTest::newRow("station: centre, bottom") << centre << bottom << 0.0 << QPointF(83.0, 190.0);
        QTest::newRow("left, top") << left << top << 0.0 << QPointF(103.0, 200.0);
        // The vertical value holds a horizontal flag here, so neither bottom nor middle applies
        // and y stays on the anchor.
        QTest::newRow("no vertical flag acts as top") << left << left << 0.0 << QPointF(103.0, 200.0);
        // The offset from the anchor turns with the text. Right and middle give (-37, -5)
        // unrotated; at 270 degrees text x points up and text y points right, so the offset
        // becomes (-5, 37) and the position (95, 237). At 90 degrees the offset becomes (5, -37)
        // and the position (105, 163).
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
        // TextMargin is taken off the four sides of the item's rectangle to get the box of the
        // glyphs; the margin itself is not held against the anchor.
        const double m = SectionTextItem::TextMargin;
        const QRectF upright = texts[0]->boundingRect().adjusted(m, m, -m, -m);
        // mapToScene applies the item's position and rotation, so the same steps serve both texts:
        // the middle of the box's right edge is where the last glyph ends.
        const QPointF uprightEnd = texts[0]->mapToScene(QPointF(upright.right(), upright.center().y()));
        // The end must be strictly left of the anchor yet less than 3 pixels away, so a text
        // pushed too far from its line fails too.
        QVERIFY2(uprightEnd.x() < anchor.x() && uprightEnd.x() > anchor.x() - 3.0, qPrintable(QString::number(uprightEnd.x())));
        QVERIFY(std::abs(uprightEnd.y() - anchor.y()) <= 1.0);
        // Reading upward, the text ends just under the anchor.
        const QRectF up = texts[1]->boundingRect().adjusted(m, m, -m, -m);
        // Turned by 270 degrees, the right edge of the text is its upper end. Scene y grows
        // downward, so a larger y than the anchor's means below it.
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
        // value(0) gives a null pointer for an empty list, so a missing item fails the next check
        // instead of crashing the test.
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
    // The sheet has two ground sections, and section 1, the second, is drawn. With fewer than two
    // typicals it has none of its own, and the list then holds one empty entry for the typical
    // line, which must not become an item.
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
        // With its own typical the section shows two path items, ground and typical; without it,
        // the ground alone.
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
        // Complete in its points but named as a text: type and name have to agree before an item
        // is made.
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
        // Dash lengths count in pen widths: a dash of 1, a gap of 4, a dash of 5, a gap of 4. At a
        // width of 3 that is 3, 12, 15 and 12 pixels.
        QCOMPARE(dash.dashPattern(), (QVector<qreal>{1.0, 4.0, 5.0, 4.0}));
        QVERIFY(dash.isCosmetic());
        QCOMPARE(dash.widthF(), 3.0);
        QCOMPARE(dash.color(), QColor(Qt::red));
        QCOMPARE(lines[0]->toolTip(), QStringLiteral("Center Line"));
        const QPointF p1 = lines[0]->line().p1();
        // End points are cut to whole pixels, not rounded: 12.7 becomes 12. viewerAndSheetAgree
        // allows lines a tolerance of one pixel for this.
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
        // The name selects the polygon item; a polyline left at the default name "Polyline" is
        // skipped.
        border.entityname = QStringLiteral("Polygon");
        border.vertexes = {{321, 240}, {465, 240}, {465, 348}, {321, 348}};
        border.color = Qt::magenta;
        border.linetype = Qt::SolidLine;
        border.lineweight = 2;
        scenePlotXS scene(1.0);
        scene.addEntities({border});
        QGraphicsPolygonItem *item = itemsOf<QGraphicsPolygonItem>(scene).value(0);
        QVERIFY(item);
        // The four corners stay as given: the polygon item draws the closing side itself, so the
        // first corner is not repeated.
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
        // The product of sign and area decides: 1 * 10 is positive and cut, 1 * -10 and -1 * 10
        // are negative and fill, -1 * -10 is cut again. Zero is neither, yet it is painted with
        // the cut colours.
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
        // Hovering lifts the item by 1 so that it shows above neighbours of equal z, and leaving
        // has to restore the exact value, or repeated hovering would shift the stacking order.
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
        // The ground is level at 101 with a vertex at x = 0, where this vertical typical from 96
        // to 106 crosses it. The crossing (0, 101) thus belongs to both the segment ending there
        // and the one starting there.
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
        // The kind is Neither although the brush is the cut one, so code that asks for cut must
        // look at areaKind(), not at the colour.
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
        // Unlike the grid and centre lines, this pen is not cosmetic, so its width grows and
        // shrinks with the zoom of the view.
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
        // The line is level, so the y offset is the distance from it. 3.0 pixels are outside the
        // drawn stroke, which reaches 1.5, but still hit; 4.5 are past the limit. Scene points are
        // put to shape() directly, which works while the item stands at the scene's origin.
        QVERIFY(item->shape().contains(mid + QPointF(0, 3.0)));
        QVERIFY(!item->shape().contains(mid + QPointF(0, 4.5)));
    }

    void viewerAndSheetAgree_data()
    {
        QTest::addColumn<SheetData>("sheet");
        VantrelographSectionOptionsRec plain;
        plain.CalcInt = FlagYes;
        plain.CalcPlotAreaCut = FlagYes;
        plain.CalcPlotAreaFill = FlagYes;
        // Three sections with two typicals leave the last without one, so an absent entity is
        // covered on both targets.
        QTest::newRow("format 0, crossings and totals") << vgtest::viewerSheet(3, 2, plain);
        VantrelographSectionOptionsRec table = plain;
        table.UseOffsetElevFormat = 1;
        table.UsePostPrefix = 1;
        table.PrefixText = QStringLiteral("MSL");
        table.UseIntervalText = FlagYes;
        table.IntervalDist = 5.0;
        table.GridLineType = 1;
        QTest::newRow("format 1 table, interval texts, dotted grid") << vgtest::viewerSheet(2, 2, table);
        VantrelographSectionOptionsRec uneven = plain;
        uneven.UseOffsetElevFormat = 2;
        // Unequal sides make the shift dx in the test nonzero: (7 - 3) / 2 = 2 grid spaces to the
        // left.
        uneven.NumVertCLLeft = 3;
        uneven.NumVertCLRight = 7;
        uneven.SwapLeftAndRight = FlagYes;
        QTest::newRow("format 2, three left and seven right, swapped") << vgtest::viewerSheet(2, 1, uneven);
    }
    void viewerAndSheetAgree()
    {
        // The screen and the sheet draw each section from the same entities:
        // apart from the frame each has of its own (the section border on
        // the screen, the paper border on the sheet), every mark of the
        // viewer's scene is a mark of the sheet, in the same order, of the
        // same kind and text, at the same place; only the sheet moves the
        // section by half the difference of its grid sides, so that there
        // its paper position marks the middle of the grid.
        QFETCH(SheetData, sheet);
        const VantrelographSectionOptionsRec &o = sheet.sectopts;
        // Width of one grid space in paper millimetres: a space of 10 at scale 200 is 10 * 10 / 2
        // = 50. With three spaces left and seven right, dx = -(4 / 2) * 50 = -100; with equal
        // sides it is 0.
        const double gw = 10.0 * o.HozGridSpace / (o.HozScale / 100.0);
        const double dx = -(double(o.NumVertCLRight - o.NumVertCLLeft) / 2.0) * gw;
        for (int k = 0; k < sheet.numgsections(); ++k) {
            scenePlotXS scene(1.0);
            scene.addEntities(screenEntities(sheet, k));
            QVector<DrawnMark> screen = sceneMarks(scene);
            MarkRecorder recorder;
            drawEntities(composeSectionEntities(sheet, k, DrawTarget::Sheet).value_or(DCEntityList{}), recorder);
            QVector<DrawnMark> paper = recorder.marks;
            QVERIFY(!screen.isEmpty() && !paper.isEmpty());
            QCOMPARE(screen.first().kind, QStringLiteral("outline"));
            QCOMPARE(paper.first().kind, QStringLiteral("outline"));
            // The frames are taken off once their kind is checked; from here on index i has to
            // mean the same mark in both lists.
            screen.removeFirst();
            paper.removeFirst();
            QCOMPARE(screen.size(), paper.size());

            // Lines stand on whole pixels of the picture.
            const double pixel = transformCoorsPictureToPaper(scene.picture_size, scene.margin, scene.paper_size,
                                                              QPointF(1.0, 0.0)).x()
                                 - transformCoorsPictureToPaper(scene.picture_size, scene.margin, scene.paper_size,
                                                                QPointF(0.0, 0.0)).x();
            for (int i = 0; i < screen.size(); ++i) {
                const DrawnMark &s = screen[i];
                const DrawnMark &p = paper[i];
                const QString where = QStringLiteral("section %1, mark %2 (%3)").arg(k).arg(i).arg(p.kind);
                QVERIFY2(s.kind == p.kind, qPrintable(where + QStringLiteral(": the screen has ") + s.kind));
                QVERIFY2(s.text == p.text, qPrintable(where + QStringLiteral(": ") + s.text + " / " + p.text));
                QVERIFY2(s.rotation == p.rotation, qPrintable(where));
                // Must hold before the loop below, which indexes p.points by the screen's count.
                QVERIFY2(s.points.size() == p.points.size(), qPrintable(where));
                // pixel is the width of one picture pixel in millimetres, found as a difference of
                // two points so that a constant offset cancels out. Lines need it because the
                // scene cuts their ends to whole pixels; the other marks keep fractions and get
                // just 1e-6 for rounding.
                const double tolerance = s.kind == QLatin1String("line") ? pixel : 1e-6;
                for (int j = 0; j < s.points.size(); ++j) {
                    const QPointF moved = s.points[j] + QPointF(dx, 0.0);
                    QVERIFY2(std::abs(moved.x() - p.points[j].x()) <= tolerance
                                 && std::abs(moved.y() - p.points[j].y()) <= tolerance,
                             qPrintable(QStringLiteral("%1, point %2: screen (%3, %4), sheet (%5, %6)")
                                            .arg(where)
                                            .arg(j)
                                            .arg(moved.x())
                                            .arg(moved.y())
                                            .arg(p.points[j].x())
                                            .arg(p.points[j].y())));
                }
            }
        }
    }

    void sceneFrame()
    {
        scenePlotXS scene(1.5);
        QCOMPARE(scene.sceneRect(), QRectF(0, 0, 1800, 900));
        QCOMPARE(scene.backgroundBrush().color(), QColor(192, 255, 192, 100));
        // An empty list must be accepted, and the picture size must be right even then.
        scene.addEntities({});
        QCOMPARE(scene.picture_size, QSizeF(7200, 3600));
        // Paper millimetres reach the picture through the shared transform.
        const QPointF p(400, 300);
        // Pins down margin and paper size along with the formula: the scene has to work with 24 by
        // 24 and 817 by 570 for the two sides to agree.
        QCOMPARE(scene.toPicture(p),
                 transformCoorsPaperToPicture(QSizeF(7200, 3600), QSizeF(24, 24), QSizeF(817, 570), p));
    }
};

QTEST_MAIN(TestViewerScene)
#include "tst_viewerscene.moc"
