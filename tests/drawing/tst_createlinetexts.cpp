// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "drawing/createlinetexts.h"
#include "drawing/resources.h"
#include "geometry/utilities.h"

#include <QtTest>

using namespace vg;

namespace {

CrossSection section(const QString &name, const QVector<QPointF> &pts, const PaperPos &pos = {40.0, 30.0, 102.0})
{
    SectionPoints points;
    for (const QPointF &p : pts)
        points.append(SectionPoint{p.x(), p.y(), 0.0});
    return CrossSection(0, name, pos, points);
}

/// A generator for one ground/typical pair with the intersections computed.
CreateLinesTexts makeGenerator(const SectionList &g, const SectionList &t,
                               const VantrelographSectionOptionsRec &opts = {}, bool dxf = false)
{
    // Prepares the generator in the order its inputs depend on each other: the lists, then the
    // crossings found from them, then the areas. sectionno 0 selects the first pair, and tests
    // that want another one change it afterwards.
    CreateLinesTexts gen;
    gen.drawdxf = dxf;
    gen.sectionno = 0;
    gen.dxfinfo = opts;
    gen.numgsections = g.size();
    gen.numtsections = t.size();
    gen.groundsections = g;
    gen.typicalsections = t;
    gen.gtintersects = findIntersectionGroundTypical(opts, g, t);
    // Works on the crossings just found and stores the areas with them, so it has to follow
    // findIntersectionGroundTypical.
    createSectionCutFillArea(gen.gtintersects, g, t);
    // The interval points are computed only when the option asks for them. Otherwise the list
    // stays empty.
    if (opts.UseIntervalText == FlagYes)
        gen.intervalpoints = createIntervalOffsetElevations(opts, g);
    return gen;
}

// Gives one label for any kind of entity, so that lists can be compared as plain strings.
QString description(const DCEntity &e)
{
    return std::visit(
        [](const auto &x) -> QString {
            using T = std::decay_t<decltype(x)>;
            // The choice is made at compile time because the empty alternative and the title
            // block's entities have no description member, and a normal if would not compile for
            // them.
            if constexpr (std::is_same_v<T, std::monostate>)
                return QStringLiteral("<absent>");
            else if constexpr (std::is_same_v<T, ACadLineEntity> || std::is_same_v<T, ACadTextEntity>)
                return x.entityname; // the title block's, which a section never holds
            else
                return x.description;
        },
        e);
}

/// Descriptions with consecutive repeats folded into one.
QStringList runs(const DCEntityList &list)
{
    // Repeats fold only when adjacent: five vertical lines, the centre line and five more vertical
    // lines become three entries, not two. The order stays visible while the counts drop out.
    QStringList out;
    for (const DCEntity &e : list) {
        const QString d = description(e);
        if (out.isEmpty() || out.last() != d)
            out << d;
    }
    return out;
}

// Picks by type and by description, in list order. An entity with the right description but
// another type is passed over silently, so callers check the size or use at() before they rely on
// an element.
template <class T> QVector<T> ofDescription(const DCEntityList &list, const QString &desc)
{
    QVector<T> out;
    for (const DCEntity &e : list)
        if (const T *x = std::get_if<T>(&e); x && x->description == desc)
            out.append(*x);
    return out;
}

QStringList texts(const QVector<TextDCEntity> &list)
{
    QStringList out;
    for (const TextDCEntity &t : list)
        out << t.text;
    return out;
}

// A failed check returns from this helper only. The calling test is marked as failed but runs on.
void comparePoint(const std::optional<QPointF> &actual, const QPointF &expected)
{
    QVERIFY(actual.has_value());
    VG_FUZZY_COMPARE(actual->x(), expected.x(), 1e-9);
    VG_FUZZY_COMPARE(actual->y(), expected.y(), 1e-9);
}

// Level ground at 5 from -10 to 10, under a top grid line of 8.0.
const SectionList levelGround{section("0+100", {{-10, 5}, {10, 5}}, {40.0, 30.0, 8.0})};
// The design falls from 7 at -10 to 3 in the middle and rises again. It meets the ground of
// levelGround at -5 and 5 and lies 2 below it at the centre, so the enclosed triangle has 10 x 2 /
// 2 = 10 sq.m.
const SectionList vTypical{section("T", {{-10, 7}, {0, 3}, {10, 7}}, {0, 0, 0})};

} // namespace

// Each test builds a generator, lets it produce the entity list and picks entities from it by
// description. Most expected coordinates follow from one frame: position (40, 30) puts the centre
// line at x = 400 and the grid between y = 275 and 325, with y growing upward. One metre is 1 mm
// across and 10 mm up, so offset -12.5 at elevation 101.2 under a top of 102 lies at (387.5, 317).
class TestCreateLinesTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenFrame()
    {
        // The list of typical sections is empty here, so the frame, the grid and the ground line
        // must come out without one.
        const SectionList g{section("0+000", {{-12.5, 101.2}, {10, 100}})};
        CreateLinesTexts gen = makeGenerator(g, {});
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());

        // The border has to be the first entity of the list; other tests take it from the front as
        // well.
        const auto *border = std::get_if<PolylineDCEntity>(&list->front());
        QVERIFY(border);
        QCOMPARE(border->entityname, QStringLiteral("Polygon"));
        QCOMPARE(border->layername, QStringLiteral("BigBorder"));
        QCOMPARE(border->color, QColor(Qt::magenta));
        QCOMPARE(border->lineweight, 2.0);
        QVERIFY(border->closed && !border->canfill);
        // The border stands off the grid by 29 mm on the left, 15 on the right, 35 below and 23
        // above. The left edge is 400 - 50 - 29 = 321.
        QCOMPARE(border->vertexes,
                 (QVector<QPointF>{QPointF(321, 240), QPointF(465, 240), QPointF(465, 348), QPointF(321, 348)}));

        const auto hz = ofDescription<LineDCEntity>(*list, QStringLiteral("Horizontal Grid Line"));
        // Five rows need six lines, 10 mm apart from 325 down to 275.
        QCOMPARE(hz.size(), 6);
        comparePoint(hz.first().startinsert, QPointF(350, 325));
        comparePoint(hz.first().stopinsert, QPointF(450, 325));
        comparePoint(hz.last().startinsert, QPointF(350, 275));
        QCOMPARE(hz.first().data, QStringLiteral("Elev. = 102.0 m."));
        QCOMPARE(hz.first().acadltype, QStringLiteral("CONTINUOUS"));
        QCOMPARE(hz.first().layername, QStringLiteral("GridLine"));
        QCOMPARE(hz.first().color, GRID_FCOLOR);

        const auto labels = ofDescription<TextDCEntity>(*list, QStringLiteral("Elevation Grid Text"));
        QCOMPARE(texts(labels), (QStringList{"102.0", "101.0", "100.0", "99.0", "98.0", "97.0"}));
        for (const auto &t : labels) {
            // Labels end half a millimetre left of the grid, whose left edge is at 350.
            QCOMPARE(t.startinsert->x(), 349.5);
            QCOMPARE(t.acadhvalign, QStringLiteral("MIDDLE_RIGHT"));
            QCOMPARE(t.acadtextstyle, QStringLiteral("GridElevStyle"));
            QCOMPARE(t.acadtextheight, 1.75);
            QCOMPARE(t.hozalignment, Qt::Alignment(Qt::AlignRight));
        }

        const auto centre = ofDescription<LineDCEntity>(*list, QStringLiteral("Center Grid Line"));
        QCOMPARE(centre.size(), 1);
        comparePoint(centre[0].startinsert, QPointF(400, 325));
        comparePoint(centre[0].stopinsert, QPointF(400, 275));
        QCOMPARE(centre[0].acadltype, QStringLiteral("CENTER"));
        QCOMPARE(centre[0].linetype, Qt::CustomDashLine);
        QCOMPARE(centre[0].layername, QStringLiteral("CenterLine"));

        const auto vert = ofDescription<LineDCEntity>(*list, QStringLiteral("Vertical Grid Line"));
        // Five lines on each side. The centre line has a description of its own and is not counted
        // among them.
        QCOMPARE(vert.size(), 10);
        QCOMPARE(vert.first().data, QStringLiteral("Offset = -50.0 m."));
        QCOMPARE(vert.last().data, QStringLiteral("Offset = 50.0 m."));
        comparePoint(vert.last().startinsert, QPointF(450, 325));
        comparePoint(vert.last().stopinsert, QPointF(450, 275));

        const auto ground = ofDescription<PolylinePathDCEntity>(*list, QStringLiteral("Existing Ground Line"));
        QCOMPARE(ground.size(), 1);
        // 400 - 12.5 across, and 325 - (102 - 101.2) x 10 up.
        VG_FUZZY_COMPARE(ground[0].vertexes[0].x(), 387.5, 1e-9);
        VG_FUZZY_COMPARE(ground[0].vertexes[0].y(), 317.0, 1e-9);
        QCOMPARE(ground[0].layername, QStringLiteral("GroundLine"));
        QCOMPARE(ground[0].color, QColor(Qt::blue));

        const auto name = ofDescription<TextDCEntity>(*list, QStringLiteral("Station Name"));
        QCOMPARE(name.size(), 1);
        // The word STATION is added by the generator, the section holds only the name.
        QCOMPARE(name[0].text, QStringLiteral("STATION 0+000"));
        comparePoint(name[0].startinsert, QPointF(400, 325));
        QCOMPARE(name[0].acadhvalign, QStringLiteral("BOTTOM_CENTER"));
        const auto left = ofDescription<TextDCEntity>(*list, QStringLiteral("Left Side Text"));
        comparePoint(left.at(0).startinsert, QPointF(350, 325));
        QCOMPARE(left[0].text, QStringLiteral("LT."));
        const auto right = ofDescription<TextDCEntity>(*list, QStringLiteral("Right Side Text"));
        comparePoint(right.at(0).startinsert, QPointF(450, 325));
        QCOMPARE(right[0].acadhvalign, QStringLiteral("BOTTOM_RIGHT"));
    }

    // Both rows share the same tail, so format and output kind may change only the border and the
    // grid.
    void emissionOrder_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("dxf");
        QTest::addColumn<QStringList>("expected");
        const QStringList tail{"Existing Ground Line", "Typical Line", "Offset/Elevation Text", "Station Name",
                               "Left Side Text", "Right Side Text", "Cut and Fill area", "Cut/Fill Area",
                               "Intersection points"};
        // The vertical lines appear twice because they are made from left to right and the centre
        // line interrupts them.
        QTest::newRow("screen, format 0")
            << 0 << false
            << (QStringList{"Big Border", "Horizontal Grid Line", "Elevation Grid Text", "Vertical Grid Line",
                            "Center Grid Line", "Vertical Grid Line"} +
                tail);
        // The table's line and its two headings come between the elevation labels and the vertical
        // lines. The border changes its description for DXF.
        QTest::newRow("dxf, format 1")
            << 1 << true
            << (QStringList{"Paper Border", "Horizontal Grid Line", "Elevation Grid Text", "Grid Line Table",
                            "Elevation", "Offset", "Vertical Grid Line", "Center Grid Line", "Vertical Grid Line"} +
                tail);
    }
    void emissionOrder()
    {
        QFETCH(int, format);
        QFETCH(bool, dxf);
        QFETCH(QStringList, expected);
        // All switches are on, as a switch left off would drop its entry from the common tail.
        VantrelographSectionOptionsRec opts;
        opts.UseOffsetElevFormat = format;
        opts.CalcInt = FlagYes;
        opts.CalcPlotAreaCut = FlagYes;
        opts.CalcPlotAreaFill = FlagYes;
        CreateLinesTexts gen = makeGenerator(levelGround, vTypical, opts, dxf);
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());
        QCOMPARE(runs(*list), expected);
    }

    void dxfCentreLineShift()
    {
        VantrelographSectionOptionsRec opts;
        // Unequal sides make the shift visible. For DXF the centre line moves by half the
        // difference, (3 - 7) / 2 x 10 = -20 mm, to 380, so the grid still spans 350 to 450. On
        // screen the centre stays at 400 and the grid spans 370 to 470.
        opts.NumVertCLLeft = 3;
        opts.NumVertCLRight = 7;
        PaperSizeRec paper;
        paper.Width = 570;
        paper.Height = 396;
        for (bool dxf : {true, false}) {
            CreateLinesTexts gen = makeGenerator(levelGround, vTypical, opts, dxf);
            gen.papersize = paper;
            const auto list = gen.createDCLinesTexts();
            QVERIFY(list.has_value());
            const auto centre = ofDescription<LineDCEntity>(*list, QStringLiteral("Center Grid Line"));
            QCOMPARE(centre.at(0).startinsert->x(), dxf ? 380.0 : 400.0);
            const auto vert = ofDescription<LineDCEntity>(*list, QStringLiteral("Vertical Grid Line"));
            // Three lines on the left and seven on the right, without the centre line.
            QCOMPARE(vert.size(), 10);
            QCOMPARE(vert.first().startinsert->x(), dxf ? 350.0 : 370.0);
            QCOMPARE(vert.last().startinsert->x(), dxf ? 450.0 : 470.0);
            if (dxf) {
                const auto *border = std::get_if<PolylineDCEntity>(&list->front());
                QVERIFY(border);
                QCOMPARE(border->description, QStringLiteral("Paper Border"));
                QCOMPARE(border->layername, QStringLiteral("Titleblock"));
                // The paper border repeats its first corner as a fifth point, whereas the screen
                // border has four points and only the closed flag.
                QCOMPARE(border->vertexes, (QVector<QPointF>{QPointF(0, 0), QPointF(570, 0), QPointF(570, 396),
                                                              QPointF(0, 396), QPointF(0, 0)}));
            }
        }
    }

    void gridLabels_data()
    {
        // Columns are the text format, the choice of prefix or postfix at the datum, the elevation
        // of the top line, the survey type and the distance between lines. With five rows and a
        // top of 3.0 the lines stand at 3, 2, 1, 0, -1 and -2.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("prepost");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("survey");
        QTest::addColumn<double>("space");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("F0 plain") << 0 << 0 << 3.0 << 0
                                  << 1.0 << QStringList{"3.0", "2.0", "1.0", " 0.0 ", "-1.0", "-2.0"};
        QTest::newRow("F0 prefix") << 0 << 1 << 3.0 << 0
                                   << 1.0 << QStringList{"3.0", "2.0", "1.0", "MSL  0.0 ", "-1.0", "-2.0"};
        QTest::newRow("F0 postfix") << 0 << 2 << 3.0 << 0
                                    << 1.0 << QStringList{"3.0", "2.0", "1.0", " 0.0 DATUM", "-1.0", "-2.0"};
        // A choice other than 0, 1 or 2 leaves the datum's label in the list with no text in it.
        QTest::newRow("F0 other choice") << 0 << 7 << 3.0 << 0
                                         << 1.0 << QStringList{"3.0", "2.0", "1.0", "", "-1.0", "-2.0"};
        // In the table formats the top and bottom lines go without a label, so 3.0 and -2.0 are
        // missing.
        QTest::newRow("F1 plain") << 1 << 0 << 3.0 << 0 << 1.0 << QStringList{"2.0", "1.0", " 0.0 ", "-1.0"};
        // In a table format the prefix and the zero are two separate texts, which adds an entry to
        // the list.
        QTest::newRow("F1 prefix pair") << 1 << 1 << 3.0 << 0 << 1.0 << QStringList{"2.0", "1.0", "MSL ", " 0.0 ", "-1.0"};
        QTest::newRow("F2 postfix pair") << 2 << 2 << 3.0 << 0
                                         << 1.0 << QStringList{"2.0", "1.0", " 0.0", "DATUM", "-1.0"};
        // The datum falls on the top line, which has no label in this format, so the prefix is not
        // shown either.
        QTest::newRow("F1 datum on top line") << 1 << 1 << 0.0 << 0 << 1.0 << QStringList{"-1.0", "-2.0", "-3.0", "-4.0"};
        QTest::newRow("F1 datum on bottom line") << 1 << 0 << 5.0 << 0 << 1.0 << QStringList{"4.0", "3.0", "2.0", "1.0"};
        // Format 3 labels the outer lines like format 0 but skips the datum, leaving five labels
        // for six lines.
        QTest::newRow("F3 datum unlabelled") << 3 << 0 << 3.0 << 0 << 1.0 << QStringList{"3.0", "2.0", "1.0", "-1.0", "-2.0"};
        // With survey type -1 the values increase from the top line downward, from -2.0 to 3.0.
        QTest::newRow("hydrographic grows downward")
            << 0 << 0 << -2.0 << -1 << 1.0 << QStringList{"-2.0", "-1.0", " 0.0 ", "1.0", "2.0", "3.0"};
        // 0.3 - 3 x 0.1 is -5.6e-17 in binary; the line is the datum still.
        QTest::newRow("datum reached in tenths")
            << 0 << 1 << 0.3 << 0 << 0.1 << QStringList{"0.3", "0.2", "0.1", "MSL  0.0 ", "-0.1", "-0.2"};
        QTest::newRow("F1 datum in fifths, hydrographic")
            << 1 << 2 << -0.6 << -1 << 0.2 << QStringList{"-0.4", "-0.2", " 0.0", "DATUM", "0.2"};
    }
    // Ground at elevation 1 is only there so that a section exists; the grid depends on the
    // options and on the top elevation.
    void gridLabels()
    {
        QFETCH(int, format);
        QFETCH(int, prepost);
        QFETCH(double, top);
        QFETCH(int, survey);
        QFETCH(double, space);
        QFETCH(QStringList, expected);
        VantrelographSectionOptionsRec opts;
        opts.UseOffsetElevFormat = format;
        opts.UsePostPrefix = prepost;
        opts.VertGridSpace = space;
        opts.PrefixText = QStringLiteral("MSL");
        opts.PostfixText = QStringLiteral("DATUM");
        opts.SurveyType = survey;
        const SectionList g{section("A", {{-10, 1}, {10, 1}}, {40, 30, top})};
        CreateLinesTexts gen = makeGenerator(g, {}, opts);
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());
        const auto labels = ofDescription<TextDCEntity>(*list, QStringLiteral("Elevation Grid Text"));
        QCOMPARE(texts(labels), expected);
        // A value such as -5.6e-17 would print as -0.0 with one decimal, so a line's own text must
        // have the datum snapped to zero just like its label.
        for (const auto &line : ofDescription<LineDCEntity>(*list, QStringLiteral("Horizontal Grid Line")))
            QVERIFY2(line.data != QStringLiteral("Elev. = -0.0 m."), qPrintable(line.data));

        // Pairs stand 1.5 mm above and below the datum line, the second condensed.
        const bool table = format == 1 || format == 2;
        // Neighbours exactly 3 mm apart are taken as a pair at the datum. In rows without such a
        // pair the condition does not hold and nothing is checked.
        for (int i = 0; i + 1 < labels.size(); ++i) {
            if (labels[i].startinsert->y() - labels[i + 1].startinsert->y() == 3.0) {
                QCOMPARE(labels[i].stretch, 100);
                QCOMPARE(labels[i + 1].stretch, 75);
            }
        }
        for (const auto &t : labels)
            QCOMPARE(t.startinsert->x(), table ? 400.0 - 50 - 3 - 0.5 : 349.5);
    }

    // Format 0 joins offset and elevation in one upright text. Formats 1 and 2 split them,
    // elevation first, and format 3 writes none. Positions count from the bottom of the grid at
    // 275.
    void pointTexts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QVector<QPointF>>("anchors");
        QTest::addColumn<QVector<double>>("rotations");
        QTest::addColumn<QStringList>("justifications");
        // Screen frame at (40, 30): Yb = 275, the point at offset -12.5 is at x = 387.5.
        QTest::newRow("format 0") << 0 << QStringList{"-12.50/101.235"} << QVector<QPointF>{{387.5, 274.5}}
                                  << QVector<double>{270} << QStringList{"MIDDLE_RIGHT"};
        // Two upright texts, one for each table row. The second starts 10 mm below the first.
        QTest::newRow("format 1") << 1 << QStringList{"101.235", "-12.50"}
                                  << QVector<QPointF>{{387.5, 274.5}, {387.5, 264.5}} << QVector<double>{270, 270}
                                  << QStringList{"MIDDLE_RIGHT", "MIDDLE_RIGHT"};
        // The texts lie flat here: the elevation stands on 265 and the offset hangs from 264.5.
        QTest::newRow("format 2") << 2 << QStringList{"101.235", "-12.50"}
                                  << QVector<QPointF>{{387.5, 265}, {387.5, 264.5}} << QVector<double>{0, 0}
                                  << QStringList{"BOTTOM_CENTER", "TOP_CENTER"};
        QTest::newRow("format 3") << 3 << QStringList{} << QVector<QPointF>{} << QVector<double>{} << QStringList{};
    }
    void pointTexts()
    {
        QFETCH(int, format);
        QFETCH(QStringList, expected);
        QFETCH(QVector<QPointF>, anchors);
        QFETCH(QVector<double>, rotations);
        QFETCH(QStringList, justifications);
        VantrelographSectionOptionsRec opts;
        opts.UseOffsetElevFormat = format;
        // Two different numbers of decimals show that offset and elevation each use their own
        // setting.
        opts.NumDecimalDist = 2;
        opts.NumDecimalElev = 3;
        // 101.2345 itself is stored as 101.23449999..., which prints as 101.234.
        const SectionList g{section("A", {{-12.5, 101.23451}})};
        CreateLinesTexts gen = makeGenerator(g, {}, opts);
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());
        const auto pts = ofDescription<TextDCEntity>(*list, QStringLiteral("Offset/Elevation Text"));
        QCOMPARE(texts(pts), expected);
        // The indexing into the expected lists is covered by the comparison of the texts above,
        // which already fixed the count. For format 3 the loop has no turns.
        for (int i = 0; i < pts.size(); ++i) {
            comparePoint(pts[i].startinsert, anchors[i]);
            QCOMPARE(pts[i].rotationangle, rotations[i]);
            QCOMPARE(pts[i].acadhvalign, justifications[i]);
            QCOMPARE(pts[i].acadtextstyle, QStringLiteral("GroundPointsStyle"));
            QCOMPARE(pts[i].acadtextheight, 1.75);
            QCOMPARE(pts[i].acadtextwidth, 0.75);
            QCOMPARE(pts[i].layername, QStringLiteral("OffsetElevText"));
            QCOMPARE(pts[i].stretch, 87);
        }
        // The grid of format 3 is that of format 0.
        if (format == 3) {
            // The left ends of the horizontal lines tell the grids apart: 350 without a table, 336
            // for the outer lines with one.
            const auto hz = ofDescription<LineDCEntity>(*list, QStringLiteral("Horizontal Grid Line"));
            QCOMPARE(hz.first().startinsert->x(), 350.0);
            QVERIFY(ofDescription<LineDCEntity>(*list, QStringLiteral("Grid Line Table")).isEmpty());
        }
    }

    // Rows cover a normal value, the legacy value, values outside the range and the rounding of a
    // number that binary storage holds slightly too low.
    void decimals_data()
    {
        QTest::addColumn<int>("dist");
        QTest::addColumn<int>("elev");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << 1 << 1 << "-12.5/101.2";
        QTest::newRow("legacy blanks mean three") << 8224 << 8224 << "-12.500/101.234";
        // Both 0 and 5 lie outside the accepted range, and each falls back to one decimal, not to
        // the nearest limit.
        QTest::newRow("out of range means one") << 0 << 5 << "-12.5/101.2";
        QTest::newRow("binary value below the half") << 2 << 3 << "-12.50/101.234";
    }
    void decimals()
    {
        QFETCH(int, dist);
        QFETCH(int, elev);
        QFETCH(QString, expected);
        VantrelographSectionOptionsRec opts;
        opts.NumDecimalDist = dist;
        opts.NumDecimalElev = elev;
        // The elevation is 101.2345 on purpose. It is stored just below the half, so three
        // decimals give 101.234.
        CreateLinesTexts gen = makeGenerator({section("A", {{-12.5, 101.2345}})}, {}, opts);
        // The result is dereferenced without a check, as a valid section is known to give a list.
        // ofDescription copies the texts out before the temporary is gone.
        const auto pts = ofDescription<TextDCEntity>(*gen.createDCLinesTexts(), QStringLiteral("Offset/Elevation Text"));
        QCOMPARE(texts(pts), QStringList{expected});
    }

    // The ground rises 2 m over 20 m, so each step of 5 m adds 0.5 to the elevation.
    void intervalTexts_data()
    {
        QTest::addColumn<int>("swap");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("left to right")
            << int(FlagNo) << QStringList{"-10.0/100.0", "-5.0/100.5", "0.0/101.0", "5.0/101.5", "10.0/102.0"};
        // Drawn from the right end; the centre station reads 0.0, not -0.0.
        QTest::newRow("swapped")
            << int(FlagYes) << QStringList{"10.0/102.0", "5.0/101.5", "0.0/101.0", "-5.0/100.5", "-10.0/100.0"};
    }
    void intervalTexts()
    {
        QFETCH(int, swap);
        QFETCH(QStringList, expected);
        VantrelographSectionOptionsRec opts;
        // This option has to be set before makeGenerator runs, since that is where the interval
        // points are computed.
        opts.UseIntervalText = FlagYes;
        opts.IntervalDist = 5;
        opts.NumDecimalDist = 1;
        opts.NumDecimalElev = 1;
        opts.SwapLeftAndRight = swap;
        CreateLinesTexts gen = makeGenerator({section("A", {{-10, 100}, {10, 102}})}, {}, opts);
        const auto pts = ofDescription<TextDCEntity>(*gen.createDCLinesTexts(), QStringLiteral("Offset/Elevation Text"));
        QCOMPARE(texts(pts), expected);
        // Without the interval list nothing is labelled, and nothing breaks.
        gen.removeGraphicsEntities();
        // Clearing the points while the option stays on gives a generator that asks for interval
        // texts but has none. The entities were removed first, because a further call adds to the
        // list and the old texts would still be found.
        gen.intervalpoints.clear();
        const auto none = ofDescription<TextDCEntity>(*gen.createDCLinesTexts(), QStringLiteral("Offset/Elevation Text"));
        QVERIFY(none.isEmpty());
    }

    // The geometry is the same in all rows, 10 sq.m. between the crossings. The survey type alone
    // decides whether it counts as cut or as fill, and the single hatch must not change the
    // numbers.
    void cutFillAreas_data()
    {
        QTest::addColumn<int>("survey");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("cutTotal");
        QTest::addColumn<QString>("fillTotal");
        QTest::newRow("land, one hatch")
            << 0 << true << "Cut area = 10.0 sq.m." << "Cut area = 10.0 sq.m." << "Fill area = 0.0 sq.m.";
        QTest::newRow("hydrographic, one hatch")
            << -1 << true << "Fill area = 10.0 sq.m." << "Cut area = 0.0 sq.m." << "Fill area = 10.0 sq.m.";
        QTest::newRow("land") << 0 << false << "Cut area = 10.0 sq.m." << "Cut area = 10.0 sq.m."
                              << "Fill area = 0.0 sq.m.";
        QTest::newRow("hydrographic") << -1 << false << "Fill area = 10.0 sq.m." << "Cut area = 0.0 sq.m."
                                      << "Fill area = 10.0 sq.m.";
    }
    // Covers the area's polygon, the two totals and the crossing labels together, because the
    // place of a total depends on the other two.
    void cutFillAreas()
    {
        QFETCH(int, survey);
        QFETCH(bool, single);
        QFETCH(QString, tooltip);
        QFETCH(QString, cutTotal);
        QFETCH(QString, fillTotal);
        VantrelographSectionOptionsRec opts;
        opts.SurveyType = survey;
        opts.CalcPlotAreaCut = FlagYes;
        opts.CalcPlotAreaFill = FlagYes;
        opts.CalcInt = FlagYes;
        opts.SingleCutFillHatch = single ? FlagYes : FlagNo;
        CreateLinesTexts gen = makeGenerator(levelGround, vTypical, opts);
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());
        const auto polys = ofDescription<PolygonPathDCEntity>(*list, QStringLiteral("Cut and Fill area"));
        QCOMPARE(polys.size(), 1);
        QCOMPARE(polys[0].data, tooltip);
        // The sign is part of the area record, while the area itself stays positive in both cases.
        QCOMPARE(polys[0].area.surveysign, survey == -1 ? -1 : 1);
        VG_FUZZY_COMPARE(polys[0].area.area, 10.0, 1e-9);
        QCOMPARE(polys[0].layername, QStringLiteral("CutFillArea"));
        QCOMPARE(polys[0].forecolor.style(), Qt::NoPen);
        QVERIFY(polys[0].closed && polys[0].canfill);
        // A triangle with its first point repeated at the end: (-5, 5), (0, 3), (5, 5) and back.
        QCOMPARE(polys[0].vertexes.size(), 4);
        QCOMPARE(polys[0].vertexes.first(), polys[0].vertexes.last());
        // A fill told from cut is hatched across the cut's lines.
        const bool fill = survey == -1;
        // The hatch turns by 90 degrees only for a fill, and only if cut and fill have separate
        // hatches. With a single hatch the angle is 0 for both.
        QCOMPARE(polys[0].acadpatternangle, fill && !single ? 90.0 : 0.0);

        // Frame at (40, 30) with top 8.0: Yt = 325, 10 mm per metre vertically.
        const auto totals = ofDescription<TextDCEntity>(*list, QStringLiteral("Cut/Fill Area"));
        // The cut's total comes before the fill's whichever of them is zero, and the checks by
        // index below depend on that.
        QCOMPARE(texts(totals), (QStringList{cutTotal, fillTotal}));
        QCOMPARE(totals[0].acadtextwidth, 0.8);
        QCOMPARE(totals[1].acadtextwidth, 1.0);
        QCOMPARE(totals[0].layername, QStringLiteral("CutFillAreaText"));
        // The total of the kind the area is, beside it when told apart; the
        // other kind, without an area, at the top right.
        const int counted = fill ? 1 : 0;
        // k is 0 for cut and 1 for fill. Only the kind that has an area, drawn with its own hatch,
        // gets its total beside the area. The others go to the right edge, 10 mm below the top for
        // cut and 20 mm for fill.
        for (int k = 0; k < 2; ++k) {
            if (single || k != counted) {
                comparePoint(totals[k].startinsert, QPointF(450, k == 0 ? 315 : 305));
                QCOMPARE(totals[k].acadhvalign, QStringLiteral("BOTTOM_RIGHT"));
                continue;
            }
            QCOMPARE(totals[k].acadhvalign, QStringLiteral("BOTTOM_CENTER"));
            QCOMPARE(totals[k].hozalignment, Qt::AlignHCenter);
            QCOMPARE(totals[k].vertalignment, Qt::AlignBottom);
            // Centred on the area (x 395 to 405), inside the grid (y 275 to
            // 325), and over the tops of the crossings' labels, which read
            // upward 11.5 mm from 0.5 mm above (395, 295) and (405, 295).
            const QPointF at = *totals[k].startinsert;
            VG_FUZZY_COMPARE(at.x(), 400.0, 1e-9);
            // The second half adds the height of the capitals, about 3.3 mm for a text height of
            // 2.5, so the whole text must fit below the top line.
            QVERIFY2(at.y() >= 275.0 && at.y() + 2.5 * 4.0 / 3.0 <= 325.0, qPrintable(QString::number(at.y())));
            // The limit is 295.5 + 11.5 = 307, the upper end of the crossing labels. It is not
            // asked of the fill, whose labels lie elsewhere in the hydrographic frame.
            if (!fill)
                QVERIFY2(at.y() > 307.0, qPrintable(QString::number(at.y())));
        }

        const auto ints = ofDescription<TextDCEntity>(*list, QStringLiteral("Intersection points"));
        QCOMPARE(texts(ints), (QStringList{"-5.0/5.0", "5.0/5.0"}));
        // The point (-5, 5) maps to (395, 295); the label starts 0.5 mm above it.
        comparePoint(ints[0].startinsert, QPointF(395, survey == -1 ? 355.5 : 295.5));
        QCOMPARE(ints[0].rotationangle, 270.0);
        QCOMPARE(ints[0].acadhvalign, QStringLiteral("MIDDLE_LEFT"));
        QCOMPARE(ints[0].acadtextheight, 2.0);
        QCOMPARE(ints[0].layername, QStringLiteral("IntersectionPointText"));
    }

    void totalsBesideTheirAreas_data()
    {
        // Level ground at 5 and a design zigzagging from 7 down to 3 and up
        // again twice: crossings at -7.5, -2.5, 2.5 and 7.5, a cut of 5
        // sq.m. on either side of a fill of 5 sq.m. between the middle two.
        QTest::addColumn<bool>("swap");
        QTest::addColumn<bool>("labels");
        // The first row has the crossing labels as obstacles. The second drops them and mirrors
        // the section, so both totals must find a place without them and on the other side.
        QTest::newRow("crossings labelled") << false << true;
        QTest::newRow("no labels, swapped") << true << false;
    }
    // Checks the placing by geometry and not by fixed heights: the totals have to stay clear of
    // each other, of the section lines and of the labels, wherever they end up.
    void totalsBesideTheirAreas()
    {
        QFETCH(bool, swap);
        QFETCH(bool, labels);
        VantrelographSectionOptionsRec opts;
        opts.CalcPlotAreaCut = FlagYes;
        opts.CalcPlotAreaFill = FlagYes;
        opts.CalcInt = labels ? FlagYes : FlagNo;
        opts.SwapLeftAndRight = swap ? FlagYes : FlagNo;
        // Between two neighbouring crossings the design is 5 m wide and at most 2 m off the
        // ground, so each triangle has 5 x 2 / 2 = 5 sq.m.
        const SectionList zigzag{section("T", {{-10, 7}, {-5, 3}, {0, 7}, {5, 3}, {10, 7}}, {0, 0, 0})};
        CreateLinesTexts gen = makeGenerator(levelGround, zigzag, opts);
        const auto list = *gen.createDCLinesTexts();
        const auto polys = ofDescription<PolygonPathDCEntity>(list, QStringLiteral("Cut and Fill area"));
        QCOMPARE(polys.size(), 3);
        // Counts the polygons with a turned hatch. Only the fill in the middle may have one.
        int turned = 0;
        for (const PolygonPathDCEntity &p : polys)
            turned += p.acadpatternangle == 90.0;
        QCOMPARE(turned, 1);
        const auto totals = ofDescription<TextDCEntity>(list, QStringLiteral("Cut/Fill Area"));
        // The two cuts of 5 sq.m. are added into one total, while the fill stands alone.
        QCOMPARE(texts(totals), (QStringList{"Cut area = 10.0 sq.m.", "Fill area = 5.0 sq.m."}));

        // The paper a total takes: nine tenths of its height a letter, from
        // its bottom to the top of its capitals four thirds of its height up.
        auto box = [](const TextDCEntity &t) {
            const double w = 0.9 * t.text.size() * t.acadtextheight * t.acadtextwidth;
            // The text is centred on its insertion point and stands on it, so the box reaches half
            // a width to each side and only upward.
            return QRectF(t.startinsert->x() - w / 2.0, t.startinsert->y(), w, 4.0 / 3.0 * t.acadtextheight);
        };
        const QRectF cut = box(totals[0]);
        const QRectF fill = box(totals[1]);
        // The centres are 5 mm apart while each text is far wider. A cut text of 21 letters at
        // height 2.5 and width factor 0.8 takes 37.8 mm. The boxes can therefore be kept apart
        // only by their heights.
        QVERIFY2(!cut.intersects(fill), "the totals overlap");
        // Each centred on its area: the fill on the centre line, the cut on
        // the first of the two (-5 m, 5 mm left of it, or right when swapped).
        VG_FUZZY_COMPARE(fill.center().x(), 400.0, 1e-9);
        // The cut's total goes to the first of the two cut areas only, around offset -5. Swapping
        // mirrors it about the centre line, from 395 to 405.
        VG_FUZZY_COMPARE(cut.center().x(), swap ? 405.0 : 395.0, 1e-9);
        // Inside the grid (y 275 to 325), over no line of the section and no
        // label of a crossing (reading upward from 0.5 mm above it).
        std::vector<QLineF> lines;
        // Collects the ground and design lines piece by piece, as the intersection test below
        // needs single segments.
        for (const DCEntity &e : list)
            if (const auto *path = std::get_if<PolylinePathDCEntity>(&e))
                for (int i = 1; i < path->vertexes.size(); ++i)
                    lines.emplace_back(path->vertexes[i - 1], path->vertexes[i]);
        // One segment of ground and four of the design. Without this check an empty list would let
        // the loop below pass without testing anything.
        QVERIFY(lines.size() >= 5);
        const auto crossings = ofDescription<TextDCEntity>(list, QStringLiteral("Intersection points"));
        QCOMPARE(crossings.size(), labels ? 4 : 0);
        for (const QRectF &r : {cut, fill}) {
            // y grows upward on the paper, so top() of the rectangle, its smaller y, is the lower
            // edge of the text.
            QVERIFY(r.top() >= 275.0 && r.bottom() <= 325.0);
            for (const QLineF &l : lines) {
                // A segment lying wholly inside the box crosses none of its edges, so the end
                // points are tested besides the edges.
                QVERIFY(!r.contains(l.p1()) && !r.contains(l.p2()));
                for (const QLineF &edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.bottomLeft(), r.bottomRight()),
                                           QLineF(r.topLeft(), r.bottomLeft()), QLineF(r.topRight(), r.bottomRight())})
                    QVERIFY2(l.intersects(edge, nullptr) != QLineF::BoundedIntersection, "a total over a line");
            }
            for (const TextDCEntity &c : crossings) {
                // A crossing label reads upward, so its text length becomes the height of its box.
                // The box is 2 mm wide, 1 mm to each side of the crossing.
                const double length = 0.9 * c.text.size() * c.acadtextheight * c.acadtextwidth;
                const QRectF label(c.startinsert->x() - 1.0, c.startinsert->y(), 2.0, length);
                QVERIFY2(!label.intersects(r), "a total over a crossing's label");
            }
        }
    }

    // The columns cut, fill and calcInt hold raw option values: 0 is off and -1 is on.
    void areaSwitches_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("fill");
        QTest::addColumn<int>("calcInt");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<int>("labels");
        QTest::newRow("all off") << 0 << 0 << 0 << QStringList{} << 0;
        QTest::newRow("cut only") << -1 << 0 << 0 << QStringList{"Cut area = 10.0 sq.m."} << 0;
        // Asking for the fill alone still gives a total, of 0.0, although the only area is a cut.
        // The two labels belong to the crossings at -5 and 5.
        QTest::newRow("fill only, labels") << 0 << -1 << -1 << QStringList{"Fill area = 0.0 sq.m."} << 2;
    }
    // The three switches act independently of each other, and on texts only.
    void areaSwitches()
    {
        QFETCH(int, cut);
        QFETCH(int, fill);
        QFETCH(int, calcInt);
        QFETCH(QStringList, totals);
        QFETCH(int, labels);
        VantrelographSectionOptionsRec opts;
        opts.CalcPlotAreaCut = cut;
        opts.CalcPlotAreaFill = fill;
        opts.CalcInt = calcInt;
        CreateLinesTexts gen = makeGenerator(levelGround, vTypical, opts);
        const auto list = *gen.createDCLinesTexts();
        // The areas are drawn whatever the switches say.
        QCOMPARE(ofDescription<PolygonPathDCEntity>(list, QStringLiteral("Cut and Fill area")).size(), 1);
        QCOMPARE(texts(ofDescription<TextDCEntity>(list, QStringLiteral("Cut/Fill Area"))), totals);
        QCOMPARE(ofDescription<TextDCEntity>(list, QStringLiteral("Intersection points")).size(), labels);
    }

    void noCrossingShowsZeroTotals()
    {
        VantrelographSectionOptionsRec opts;
        opts.CalcPlotAreaCut = FlagYes;
        opts.CalcPlotAreaFill = FlagYes;
        // The design runs at 50, far above the ground at 5, so the lines never meet. Areas exist
        // only between crossings, which leaves no polygon and two zero totals.
        const SectionList high{section("T", {{-10, 50}, {10, 50}})};
        CreateLinesTexts gen = makeGenerator(levelGround, high, opts);
        const auto list = *gen.createDCLinesTexts();
        QVERIFY(ofDescription<PolygonPathDCEntity>(list, QStringLiteral("Cut and Fill area")).isEmpty());
        QCOMPARE(texts(ofDescription<TextDCEntity>(list, QStringLiteral("Cut/Fill Area"))),
                 (QStringList{"Cut area = 0.0 sq.m.", "Fill area = 0.0 sq.m."}));
    }

    // Separates a pair that is merely incomplete, which is still drawn, from a section number
    // without any ground, which gives no list at all.
    void sectionsBeyondTheLists()
    {
        VantrelographSectionOptionsRec opts;
        opts.CalcPlotAreaCut = FlagYes;
        opts.CalcPlotAreaFill = FlagYes;
        opts.CalcInt = FlagYes;
        const SectionList twoGrounds{levelGround[0], levelGround[0]};
        CreateLinesTexts gen = makeGenerator(twoGrounds, vTypical, opts);
        // Valid for the two grounds but one past the single typical section.
        gen.sectionno = 1; // no typical section and no intersection entry
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());
        const QStringList r = runs(*list);
        QVERIFY(r.contains(QStringLiteral("<absent>")));
        QVERIFY(r.contains(QStringLiteral("Existing Ground Line")));
        QVERIFY(r.contains(QStringLiteral("Station Name")));
        QVERIFY(!r.contains(QStringLiteral("Typical Line")));
        QVERIFY(!r.contains(QStringLiteral("Cut and Fill area")));
        QVERIFY(!r.contains(QStringLiteral("Cut/Fill Area")));
        QVERIFY(!r.contains(QStringLiteral("Intersection points")));
        // The placeholder sits exactly where the typical line would be, directly after the ground
        // line, so the positions in the list do not shift.
        QCOMPARE(r.indexOf(QStringLiteral("<absent>")), r.indexOf(QStringLiteral("Existing Ground Line")) + 1);

        // The values are the first number past the end, one further out and a negative one.
        for (int no : {2, 5, -1}) {
            CreateLinesTexts beyond = makeGenerator(twoGrounds, vTypical, opts);
            beyond.sectionno = no;
            QVERIFY(!beyond.createDCLinesTexts().has_value());
        }
        // A count larger than the list it describes yields nothing, too.
        CreateLinesTexts lying = makeGenerator(twoGrounds, vTypical, opts);
        // Number 4 is below the stated count of 10 but beyond both lists, so the sizes of the
        // lists must be checked and not just the counts.
        lying.numgsections = 10;
        lying.numtsections = 10;
        lying.sectionno = 4;
        QVERIFY(!lying.createDCLinesTexts().has_value());
        // Both grounds exist, so number 1 can be drawn. The missing typical section is handled as
        // absent even though the count claims it is there.
        lying.sectionno = 1; // typical count larger than the typical list
        QVERIFY(lying.createDCLinesTexts().has_value());
    }

    void gridCounts_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("verticals");
        QTest::addColumn<int>("horizontals");
        QTest::addColumn<double>("borderLeft");
        // The limits are 300 lines on each side and 100 rows. That gives 600 vertical lines beside
        // the centre line and 101 horizontal ones, and the border starts 300 x 10 + 29 mm left of
        // the centre.
        QTest::newRow("most the layout offers") << 300 << 300 << 100 << 600 << 101 << 400.0 - 3000 - 29;
        // Counts from a hostile file are taken as the layout takes them.
        QTest::newRow("hostile") << 1000000000 << -5 << 2147483647 << 300 << 101 << 400.0 - 3000 - 29;
        // Zero rows still leave one horizontal line, and the border keeps its margin of 29 mm.
        QTest::newRow("none") << 0 << 0 << 0 << 0 << 1 << 400.0 - 29;
    }
    // The number of entities and the border are checked together, as both must work with the same
    // limited counts. In the row with excessive values the left count becomes 300, the right one 0
    // and the rows 100.
    void gridCounts()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, rows);
        QFETCH(int, verticals);
        QFETCH(int, horizontals);
        QFETCH(double, borderLeft);
        VantrelographSectionOptionsRec opts;
        opts.NumVertCLLeft = left;
        opts.NumVertCLRight = right;
        opts.NumHozTopBottom = rows;
        CreateLinesTexts gen = makeGenerator(levelGround, vTypical, opts);
        const auto list = gen.createDCLinesTexts();
        QVERIFY(list.has_value());
        QCOMPARE(ofDescription<LineDCEntity>(*list, QStringLiteral("Vertical Grid Line")).size(), verticals);
        QCOMPARE(ofDescription<LineDCEntity>(*list, QStringLiteral("Horizontal Grid Line")).size(), horizontals);
        const auto *border = std::get_if<PolylineDCEntity>(&list->front());
        QVERIFY(border);
        QCOMPARE(border->vertexes.first().x(), borderLeft);
    }

    void swapLeftAndRight()
    {
        VantrelographSectionOptionsRec opts;
        opts.SwapLeftAndRight = FlagYes;
        // A single point at offset 5 shows the mirroring: it lands at 400 - 5 = 395 and not at
        // 405.
        CreateLinesTexts gen = makeGenerator({section("A", {{5, 101}})}, {}, opts);
        const auto list = *gen.createDCLinesTexts();
        const auto ground = ofDescription<PolylinePathDCEntity>(list, QStringLiteral("Existing Ground Line"));
        VG_FUZZY_COMPARE(ground[0].vertexes[0].x(), 395.0, 1e-9);
        const auto vert = ofDescription<LineDCEntity>(list, QStringLiteral("Vertical Grid Line"));
        // The lines are still made from the left edge of the paper, at 350. Only the offset they
        // stand for changes sign, so the first one reads 50.0.
        QCOMPARE(vert.first().data, QStringLiteral("Offset = 50.0 m."));
        QCOMPARE(vert.first().startinsert->x(), 350.0);
        // The side labels keep their sides.
        QCOMPARE(ofDescription<TextDCEntity>(list, QStringLiteral("Left Side Text"))[0].startinsert->x(), 350.0);
    }

    void tableVerticals()
    {
        VantrelographSectionOptionsRec opts;
        // Format 2 puts a table below the grid: 14 mm of heading columns to the left, from 336 to
        // 350, and two rows of 10 mm down to 255.
        opts.UseOffsetElevFormat = 2;
        opts.GridLineType = 1;
        CreateLinesTexts gen = makeGenerator({section("A", {{0, 101}})}, {}, opts);
        const auto list = *gen.createDCLinesTexts();
        const auto vert = ofDescription<LineDCEntity>(list, QStringLiteral("Vertical Grid Line"));
        // Ten grid lines and two more for the table, at 336 and 347.
        QCOMPARE(vert.size(), 12);
        comparePoint(vert[0].startinsert, QPointF(336, 325));
        comparePoint(vert[0].stopinsert, QPointF(336, 255));
        // The line at 347 ends at the bottom of the grid, so the headings below have the full
        // width from 336 to 350.
        comparePoint(vert[1].stopinsert, QPointF(347, 275));
        comparePoint(vert[2].stopinsert, QPointF(350, 255));
        // An inner grid line also stops at 275. Only the table's left edge and the two outer grid
        // lines run down to 255.
        comparePoint(vert[3].stopinsert, QPointF(360, 275));
        comparePoint(vert.last().stopinsert, QPointF(450, 255));
        QCOMPARE(vert[0].acadltype, QStringLiteral("DOT2"));
        const auto table = ofDescription<LineDCEntity>(list, QStringLiteral("Grid Line Table"));
        QCOMPARE(table.size(), 2);
        // The first table line is continuous even though the grid type is dotted. The closing line
        // at 255 follows the grid type.
        QCOMPARE(table[0].acadltype, QStringLiteral("CONTINUOUS"));
        QCOMPARE(table[1].acadltype, QStringLiteral("DOT2"));
        comparePoint(table[1].startinsert, QPointF(336, 255));
        const auto hz = ofDescription<LineDCEntity>(list, QStringLiteral("Horizontal Grid Line"));
        // The first and last horizontal lines reach out to the table's edge at 336. The one
        // between them checked here starts at 347 and leaves the column to its left open.
        QCOMPARE(hz[0].startinsert->x(), 336.0);
        QCOMPARE(hz[1].startinsert->x(), 347.0);
        QCOMPARE(hz[5].startinsert->x(), 336.0);
        const auto heads = ofDescription<TextDCEntity>(list, QStringLiteral("Elevation"));
        // The heading is centred between 336 and 350, and at 270 in the upper row. The other
        // heading stands 10 mm lower, in the second row.
        comparePoint(heads.at(0).startinsert, QPointF(343, 270));
        QCOMPARE(heads[0].acadhvalign, QStringLiteral("MIDDLE_CENTER"));
        comparePoint(ofDescription<TextDCEntity>(list, QStringLiteral("Offset")).at(0).startinsert, QPointF(343, 260));
    }

    // The generator keeps its entities between calls. Whoever draws again with the same generator
    // has to call removeGraphicsEntities first, or everything is in the list twice.
    void secondCallAppends()
    {
        CreateLinesTexts gen = makeGenerator(levelGround, vTypical);
        const size_t once = gen.createDCLinesTexts()->size();
        QCOMPARE(gen.createDCLinesTexts()->size(), 2 * once);
        gen.removeGraphicsEntities();
        QVERIFY(gen.entities().empty());
        // After the removal one call gives the original number again, so clearing leaves the
        // inputs in place.
        QCOMPARE(gen.createDCLinesTexts()->size(), once);
    }
};

QTEST_GUILESS_MAIN(TestCreateLinesTexts)
#include "tst_createlinetexts.moc"
