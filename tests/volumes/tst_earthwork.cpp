// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "document/sheetpipeline.h"
#include "document/sheetearthwork.h"
#include "sheet/sheetentities.h"
#include "model/numberformat.h"
#include "volumes/earthwork.h"
#include "volumes/earthworkcsv.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace vg;

// Checks the cut and fill volumes computed from a road's cross sections against figures that can
// be worked out by hand, and the CSV table made from them. The helpers build a Road from shapes of
// known area; sheetOf turns its ground and typical sections into a sheet through prepareSheet, and
// computeEarthwork turns the sheet into rows, totals and notes, or an error. The tests of single
// steps enter that path later, with a ready sheet or a hand-made report. The two enums are
// registered as metatypes so that they can be columns of the data-driven tests.
Q_DECLARE_METATYPE(vg::VolumeMethod)
Q_DECLARE_METATYPE(vg::CutFillKind)

namespace {

// Key and paper position are the same for each section built here, so the tests tell sections
// apart by their place in the list and their name. Points are given from left to right.
CrossSection section(const QString &name, const QVector<QPointF> &pts)
{
    SectionPoints points;
    for (const QPointF &p : pts)
        points.append(SectionPoint{p.x(), p.y(), 0.0});
    return CrossSection(0, name, PaperPos{40.0, 30.0, 10.0}, points);
}

// Ground at value 0 from offset -10 to 10. A design drawn with vee has to cross it inside that
// range to enclose its full area.
CrossSection flatGround(const QString &name)
{
    return section(name, {{-10, 0}, {10, 0}});
}

/// A design of slopes 1:1 whose apex lies `depth` below (a ditch, cut) or,
/// with a negative depth, above (an embankment, fill) level ground at offset
/// `centre`: it meets the ground 2 x |depth| wide and encloses depth^2 m2.
CrossSection vee(const QString &name, double depth, double centre = 0.0)
{
    // The sign mirrors the ditch into an embankment. Depth 2 gives ends at 8 and an apex at -2, so
    // each side rises 10 over 10 and crosses the ground 2 from the centre: width 4, area 4. Depth
    // -3 gives ends at -7, an apex at 3 and area 9. Keep |depth| below 10, or the ends no longer
    // lie on the other side of the ground from the apex.
    const double s = depth >= 0 ? 1.0 : -1.0;
    const double end = s * (10 - std::abs(depth));
    return section(name, {{centre - 10, end}, {centre, -depth}, {centre + 10, end}});
}

// Input of one computation. Ground and typical sections are paired by index, not by name, and the
// lists may differ in length, which brokenRuns and unusedTypicalSections rely on. A surveyType of
// 0 reads the values as heights, -1 as depths, which swaps cut and fill.
struct Road
{
    SectionList ground;
    SectionList typical;
    int surveyType = 0;
};

/// Level ground under a ditch or an embankment at each station.
Road veeRoad(const QStringList &names, const QVector<double> &depths)
{
    // The station comes from the ground section's name; the typical ones are all called T. There
    // must be at least as many depths as names, since at() does not allow an index out of range.
    Road r;
    for (int i = 0; i < names.size(); ++i) {
        r.ground << flatGround(names.at(i));
        r.typical << vee(QStringLiteral("T"), depths.at(i));
    }
    return r;
}

/// The sheet the documents give, and its volumes.
SheetData sheetOf(const Road &road)
{
    // The survey type is set on the ground document only; the typical document keeps its defaults.
    SectionDocument ground = SectionDocument::makeNew(DocumentKind::Ground);
    ground.sections = road.ground;
    ground.sectopts.SurveyType = road.surveyType;
    SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
    typical.sections = road.typical;
    return prepareSheet(ground, typical);
}

EarthworkReport volumesOf(const Road &road, const EarthworkOptions &options = {})
{
    return computeEarthwork(sheetOf(road), options);
}

// Leaves the spacing unset, so that stations are read from the section names. Tests of uniform
// spacing set it on the result.
EarthworkOptions method(VolumeMethod m, double cutFactor = 1.0)
{
    EarthworkOptions o;
    o.method = m;
    o.cutFactor = cutFactor;
    return o;
}

QStringList namesOf(const EarthworkReport &r)
{
    QStringList out;
    for (const EarthworkRow &row : r.rows)
        out << row.name;
    return out;
}

// Collects the area lines drawn for section k, counted from 0. They are picked out by the
// description of the text entity, and a section that cannot be composed gives an empty list, which
// then fails the comparison in the caller.
QStringList sheetAreaTexts(const SheetData &sheet, int k)
{
    const DCEntityList list = composeSectionEntities(sheet, k, DrawTarget::Sheet).value_or(DCEntityList{});
    QStringList out;
    for (const DCEntity &e : list) {
        if (const auto *t = std::get_if<TextDCEntity>(&e); t && t->description == QLatin1String("Cut/Fill Area"))
            out << t->text;
    }
    return out;
}

QList<QByteArray> csvLines(const EarthworkReport &r)
{
    // The text ends in a newline, so split leaves an empty last piece. Only that one is dropped; a
    // stray blank line elsewhere still shows in the line count.
    QList<QByteArray> lines = earthworkCsv(r).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus _data
// where there is one. The class has no fields, so each test builds its own input and their order
// does not matter.
class TestEarthwork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A section that does not change along the road gives its area times the
    // length, whatever the method and the spacing of the sections.
    void constantSection_data()
    {
        QTest::addColumn<VolumeMethod>("m");
        QTest::addColumn<double>("depth");
        QTest::addColumn<QStringList>("names");
        // Both station lists span 100 m, so one expected volume serves them all. With area 9 the
        // uneven list gives 9 x 40 + 9 x 60 = 900, the same as one step of 100 m.
        const QStringList two{"0+000", "0+100"};
        const QStringList three{"0+000", "0+040", "0+100"};
        QTest::newRow("average end, cut") << VolumeMethod::AverageEnd << 2.0 << two;
        QTest::newRow("prismoidal, cut") << VolumeMethod::Prismoidal << 2.0 << two;
        QTest::newRow("prismoidal, fill") << VolumeMethod::Prismoidal << -3.0 << two;
        QTest::newRow("average end, fill, uneven spacing") << VolumeMethod::AverageEnd << -3.0 << three;
        QTest::newRow("prismoidal, cut, uneven spacing") << VolumeMethod::Prismoidal << 2.0 << three;
    }
    void constantSection()
    {
        QFETCH(VolumeMethod, m);
        QFETCH(double, depth);
        QFETCH(QStringList, names);
        const EarthworkReport r = volumesOf(veeRoad(names, QVector<double>(names.size(), depth)), method(m));
        QVERIFY2(r.ok(), qPrintable(r.error));
        const double area = depth * depth;
        const double volume = area * 100.0;
        VG_FUZZY_COMPARE(depth > 0 ? r.totalCut : r.totalFill, volume, 1e-9);
        // QCOMPARE on doubles is relative, so against 0.0 it accepts nothing but zero: not even a
        // trace of the other kind may appear.
        QCOMPARE(depth > 0 ? r.totalFill : r.totalCut, 0.0);
        for (const EarthworkRow &row : r.rows)
            VG_FUZZY_COMPARE(depth > 0 ? row.cutArea : row.fillArea, area, 1e-12);
        // Cut raises the mass ordinate and fill lowers it, so a road all in fill ends below zero.
        VG_FUZZY_COMPARE(r.finalMassOrdinate, depth > 0 ? volume : -volume, 1e-9);
        QVERIFY(r.notes.isEmpty());
    }

    // Depth and width growing linearly (areas 1, 4, 9 m2 at 0, 50, 100 m): the
    // prismoidal method gives the exact 433.333 m3, average end area 450 m3.
    // The same for an embankment, and for a ditch dredged below a level bed
    // in a hydrographic survey, where the values are depths.
    void growingSection_data()
    {
        // The column first is the volume of the first 50 m. Average end: (1 + 4) / 2 x 50 = 125,
        // then (4 + 9) / 2 x 50 = 325, together 450. Prismoidal, with a middle area of 1.5^2 =
        // 2.25: (1 + 4 x 2.25 + 4) x 50 / 6 = 116.667, then 316.667, together 433.333.
        QTest::addColumn<VolumeMethod>("m");
        QTest::addColumn<double>("sign");
        QTest::addColumn<int>("surveyType");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("total");
        QTest::newRow("ditch, average end") << VolumeMethod::AverageEnd << 1.0 << 0 << true << 125.0 << 450.0;
        QTest::newRow("ditch, prismoidal") << VolumeMethod::Prismoidal << 1.0 << 0 << true << 350.0 / 3 << 1300.0 / 3;
        QTest::newRow("embankment, average end") << VolumeMethod::AverageEnd << -1.0 << 0 << false << 125.0 << 450.0;
        QTest::newRow("embankment, prismoidal") << VolumeMethod::Prismoidal << -1.0 << 0 << false << 350.0 / 3
                                                << 1300.0 / 3;
        // The negative sign puts the design's values above the bed's. Read as depths, larger
        // values lie deeper, so the shape that is an embankment in a height survey is cut here.
        QTest::newRow("dredged channel, prismoidal") << VolumeMethod::Prismoidal << -1.0 << -1 << true << 350.0 / 3
                                                     << 1300.0 / 3;
    }
    void growingSection()
    {
        QFETCH(VolumeMethod, m);
        QFETCH(double, sign);
        QFETCH(int, surveyType);
        QFETCH(bool, cut);
        QFETCH(double, first);
        QFETCH(double, total);
        Road road = veeRoad({"0+000", "0+050", "0+100"}, {sign * 1, sign * 2, sign * 3});
        road.surveyType = surveyType;
        const EarthworkReport r = volumesOf(road, method(m));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.rows.size(), 3);
        const QVector<double> areas{1, 4, 9};
        for (int i = 0; i < 3; ++i)
            VG_FUZZY_COMPARE(cut ? r.rows[i].cutArea : r.rows[i].fillArea, areas[i], 1e-12);
        // A row holds the volume between the previous row and itself, so the first 50 m are found
        // in row 1, not row 0.
        VG_FUZZY_COMPARE(cut ? r.rows[1].cutVolume : r.rows[1].fillVolume, first, 1e-9);
        VG_FUZZY_COMPARE(cut ? r.totalCut : r.totalFill, total, 1e-9);
        QCOMPARE(cut ? r.totalFill : r.totalCut, 0.0);
        // Compares the rounded text as well, since three decimals are what a reader of the table
        // sees.
        QCOMPARE(formatFixed(cut ? r.totalCut : r.totalFill, 3),
                 m == VolumeMethod::Prismoidal ? QStringLiteral("433.333") : QStringLiteral("450.000"));
    }

    void centreLine_data()
    {
        // The apex column is the offset of the ditch or embankment, while the centre line stays at
        // offset 0. Depth is measured at the centre line, width across the whole area that holds
        // it.
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("apex");
        QTest::addColumn<int>("surveyType");
        QTest::addColumn<CutFillKind>("kind");
        QTest::addColumn<double>("centreDepth");
        QTest::addColumn<double>("width");
        QTest::newRow("ditch on the centre line") << 2.0 << 0.0 << 0 << CutFillKind::Cut << 2.0 << 4.0;
        // With the apex at offset 1 and slopes of 1:1, the design is only 1 below ground at offset
        // 0, yet the ditch is still 4 wide, from -1 to 3.
        QTest::newRow("ditch off centre, still holding it") << 2.0 << 1.0 << 0 << CutFillKind::Cut << 1.0 << 4.0;
        QTest::newRow("embankment") << -1.5 << 0.0 << 0 << CutFillKind::Fill << 1.5 << 3.0;
        QTest::newRow("depths: the same ditch is fill") << 2.0 << 0.0 << -1 << CutFillKind::Fill << 2.0 << 4.0;
        // The ditch reaches from offset 3 to 7, so offset 0 lies in no area and both depth and
        // width are 0.
        QTest::newRow("ditch beside the centre line") << 2.0 << 5.0 << 0 << CutFillKind::Neither << 0.0 << 0.0;
        // The design meets the ground exactly at the centre line.
        QTest::newRow("ditch edge on the centre line") << 2.0 << 2.0 << 0 << CutFillKind::Neither << 0.0 << 0.0;
    }
    void centreLine()
    {
        QFETCH(double, depth);
        QFETCH(double, apex);
        QFETCH(int, surveyType);
        QFETCH(CutFillKind, kind);
        QFETCH(double, centreDepth);
        QFETCH(double, width);
        Road road;
        road.ground << flatGround("0+000");
        road.typical << vee("T", depth, apex);
        road.surveyType = surveyType;
        const SheetData sheet = sheetOf(road);
        // Calls the step under test directly with the first section pair and the fill areas that
        // prepareSheet made for it, so no volumes are involved.
        const CentreLine c = centreLineOf(sheet.gsections[0], sheet.tsections[0], sheet.gtints[0].polygonareas,
                                          surveyType);
        QCOMPARE(c.kind, kind);
        VG_FUZZY_COMPARE(c.depth, centreDepth, 1e-12);
        VG_FUZZY_COMPARE(c.width, width, 1e-12);
    }

    // The correction needs the centre line in cut (or in fill) at both ends;
    // otherwise the prismoidal volume is the average end volume.
    void prismoidalWithoutCorrection_data()
    {
        QTest::addColumn<double>("firstDepth");
        QTest::addColumn<double>("firstApex");
        QTest::addColumn<double>("secondDepth");
        // Areas are 1 m2 of cut and 4 m2 of fill over 60 m. Each kind runs out to nothing at the
        // other end, which gives 30 m3 of cut and 120 m3 of fill by either method.
        QTest::newRow("cut, then fill") << 1.0 << 0.0 << -2.0;
        // The first ditch spans offsets 4 to 6, beside the centre line. Its area still counts: (1
        // + 4) / 2 x 60 = 150 m3 of cut.
        QTest::newRow("centre line outside the cut at one end") << 1.0 << 5.0 << 2.0;
    }
    void prismoidalWithoutCorrection()
    {
        QFETCH(double, firstDepth);
        QFETCH(double, firstApex);
        QFETCH(double, secondDepth);
        Road road;
        road.ground << flatGround("0+000") << flatGround("0+060");
        road.typical << vee("T", firstDepth, firstApex) << vee("T", secondDepth);
        const EarthworkReport average = volumesOf(road, method(VolumeMethod::AverageEnd));
        const EarthworkReport prismoidal = volumesOf(road, method(VolumeMethod::Prismoidal));
        QVERIFY(average.ok() && prismoidal.ok());
        QCOMPARE(prismoidal.totalCut, average.totalCut);
        QCOMPARE(prismoidal.totalFill, average.totalFill);
        // Without this the two comparisons above would also pass if both methods gave nothing at
        // all.
        QVERIFY(average.totalCut + average.totalFill > 0.0);
    }

    // Cut 4 m2 at 0 and 100 m, fill 1 m2 at 200 and 300 m.
    void cutFactor_data()
    {
        // The mass column holds the ordinate at each station. For factor 0.9: 400 x 0.9 = 360,
        // then 200 x 0.9 - 50 brings it to 490, then 100 m3 of fill to 390. The factor never
        // touches the fill.
        QTest::addColumn<double>("factor");
        QTest::addColumn<QVector<double>>("mass");
        QTest::newRow("as dug") << 1.0 << QVector<double>{0, 400, 550, 450};
        QTest::newRow("shrinkage 0.9") << 0.9 << QVector<double>{0, 360, 490, 390};
        QTest::newRow("bulking 1.25") << 1.25 << QVector<double>{0, 500, 700, 600};
    }
    void cutFactor()
    {
        QFETCH(double, factor);
        QFETCH(QVector<double>, mass);
        const Road road = veeRoad({"0+000", "0+100", "0+200", "0+300"}, {2, 2, -1, -1});
        const EarthworkReport r = volumesOf(road, method(VolumeMethod::AverageEnd, factor));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.rows.size(), mass.size());
        for (int i = 0; i < mass.size(); ++i)
            VG_FUZZY_COMPARE(r.rows[i].massOrdinate, mass[i], 1e-9);
        // The cut columns stay as dug; only the mass ordinate counts the factor.
        VG_FUZZY_COMPARE(r.totalCut, 600.0, 1e-9);
        // The last 100 m are fill only, so the running cut has reached its total by the third row.
        VG_FUZZY_COMPARE(r.rows[2].cumulativeCut, 600.0, 1e-9);
        VG_FUZZY_COMPARE(r.totalFill, 150.0, 1e-9);
        VG_FUZZY_COMPARE(r.adjustedCut, factor * 600.0, 1e-9);
        VG_FUZZY_COMPARE(r.finalMassOrdinate, mass.last(), 1e-9);
    }

    // The depths follow the names, so sorting by station restores the ditch of growingSection and
    // its 433.333 m3; taking the table as entered would not.
    void tableOrder()
    {
        // 0+050 was entered after 0+100: the volumes run in station order.
        const Road road = veeRoad({"0+000", "0+100", "0+050"}, {1, 3, 2});
        const EarthworkReport r = volumesOf(road, method(VolumeMethod::Prismoidal));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(namesOf(r), (QStringList{"0+000", "0+050", "0+100"}));
        // sectionno keeps the place in the ground table, counted from 1, while the row index
        // follows the station order.
        QCOMPARE(r.rows[1].sectionno, 3);
        QCOMPARE(r.rows[1].station, 50.0);
        QCOMPARE(formatFixed(r.totalCut, 3), QStringLiteral("433.333"));
        QCOMPARE(r.notes.size(), 1);
        QVERIFY2(r.notes[0].contains("not in station order") && r.notes[0].contains("3 \"0+050\""),
                 qPrintable(r.notes[0]));
    }

    void uniformSpacing()
    {
        // With a spacing the names are labels only, and need not be stations.
        const Road road = veeRoad({"A", "Bridge", "0+900"}, {1, 2, 3});
        // Sections are placed at 0, 50 and 100 m in table order. The third name would read as
        // station 900, so the check for 100 shows that names are ignored; areas 1, 4 and 9 then
        // give 450 m3.
        EarthworkOptions o = method(VolumeMethod::AverageEnd);
        o.spacing = 50.0;
        const EarthworkReport r = volumesOf(road, o);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(namesOf(r), (QStringList{"A", "Bridge", "0+900"}));
        QCOMPARE(r.rows[2].station, 100.0);
        VG_FUZZY_COMPARE(r.totalCut, 450.0, 1e-9);
    }

    // Nothing is computed; the message names what to mend.
    void errors_data()
    {
        // Each entry of message must occur somewhere in the error text. Sections are named there
        // by their number in the table, from 1, followed by the quoted name.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QStringList>("message");
        // Marks rows that leave the spacing unset; it is not passed on as a spacing of 0.
        const double none = 0.0;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const QStringList fine{"0+000", "0+025", "0+050"};
        QTest::newRow("names without stations")
            << QStringList{"0+000", "Bridge", "0+050", "X"} << 1.0 << none
            << QStringList{"No station", "2 \"Bridge\"", "4 \"X\"", "uniform spacing"};
        // Sections 1 and 3 both read as station 50, with or without the STA prefix, and need not
        // be neighbours in the table to clash.
        QTest::newRow("two sections at one station")
            << QStringList{"0+050", "0+075", "STA 0+050"} << 1.0 << none
            << QStringList{"1 \"0+050\"", "3 \"STA 0+050\"", "50.000"};
        QTest::newRow("plain number at a k+mmm station")
            << QStringList{"0+025", "25"} << 1.0 << none << QStringList{"1 \"0+025\"", "2 \"25\""};
        QTest::newRow("cut factor zero") << fine << 0.0 << none << QStringList{"cut factor"};
        QTest::newRow("cut factor negative") << fine << -0.9 << none << QStringList{"cut factor"};
        QTest::newRow("cut factor not a number") << fine << nan << none << QStringList{"cut factor"};
        QTest::newRow("cut factor infinite") << fine << inf << none << QStringList{"cut factor"};
        QTest::newRow("spacing negative") << fine << 1.0 << -5.0 << QStringList{"spacing"};
        QTest::newRow("spacing not a number") << fine << 1.0 << nan << QStringList{"spacing"};
        // The value itself is finite, but the third section would stand at 2e308, beyond the
        // largest double of about 1.8e308.
        QTest::newRow("spacing too large") << fine << 1.0 << 1e308 << QStringList{"too large"};
        QTest::newRow("no sections") << QStringList{} << 1.0 << none << QStringList{"no ground sections"};
    }
    void errors()
    {
        QFETCH(QStringList, names);
        QFETCH(double, factor);
        QFETCH(double, spacing);
        QFETCH(QStringList, message);
        EarthworkOptions o = method(VolumeMethod::AverageEnd, factor);
        // NaN compares unequal to everything, so the row with a NaN spacing does get past this
        // test and reaches the options.
        if (spacing != 0.0)
            o.spacing = spacing;
        const EarthworkReport r = volumesOf(veeRoad(names, QVector<double>(names.size(), 1.0)), o);
        QVERIFY(!r.ok());
        for (const QString &part : message)
            QVERIFY2(r.error.contains(part), qPrintable(r.error));
        // A failed computation must not leave partial results that a caller could show or export.
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(r.totalCut, 0.0);
    }

    // None of the 5000 names is a station. The message lists the first 20 and counts the other
    // 4980, so it stays short enough to show however large the table is.
    void errorListIsBounded()
    {
        QStringList names;
        for (int i = 0; i < 5000; ++i)
            names << QStringLiteral("S%1").arg(i);
        const EarthworkReport r = volumesOf(veeRoad(names, QVector<double>(names.size(), 1.0)));
        QVERIFY(!r.ok());
        QVERIFY2(r.error.contains("1 \"S0\"") && r.error.contains("and 4980 more"), qPrintable(r.error));
        QVERIFY(r.error.size() < 2000);
    }

    // A pair that has no areas ends a run: the volumes on both sides of it are
    // not bridged, the mass ordinate carries on, and the notes name it.
    void brokenRuns()
    {
        Road road = veeRoad({"0+000", "0+020", "0+040", "0+060", "0+080"}, {2, 2, 2, 2, 2});
        // The name is kept so that the station can still be read; the single point is what leaves
        // the section without areas.
        road.ground[1] = section("0+020", {{0, 0}});
        road.typical.removeLast(); // 0+080 has no typical section
        const EarthworkReport r = volumesOf(road, method(VolumeMethod::Prismoidal));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.rows.size(), 5);
        QVERIFY(!r.rows[1].hasAreas());
        QVERIFY(!r.rows[4].hasAreas());
        // Only the stretch from 0+040 to 0+060 has areas at both ends: 4 m2 x 20 m = 80 m3. The
        // good sections at 0+000 and 0+040 are not joined across 0+020.
        const QVector<double> cut{0, 0, 0, 80, 0};
        for (int i = 0; i < 5; ++i)
            VG_FUZZY_COMPARE(r.rows[i].cutVolume, cut[i], 1e-9);
        VG_FUZZY_COMPARE(r.rows[4].massOrdinate, 80.0, 1e-9);
        // One note for each section without areas, in table order, then one for the unequal
        // lengths of the two lists.
        QCOMPARE(r.notes.size(), 3);
        QVERIFY2(r.notes[0].contains("2 \"0+020\"") && r.notes[0].contains("fewer than two ground points"),
                 qPrintable(r.notes[0]));
        QVERIFY2(r.notes[1].contains("5 \"0+080\"") && r.notes[1].contains("no typical section"),
                 qPrintable(r.notes[1]));
        QVERIFY2(r.notes[2].startsWith("There are 5 ground sections and 4 typical sections"), qPrintable(r.notes[2]));
    }

    // Surplus typical sections have no ground to pair with. They are reported in a note and are no
    // error, so the volumes are still computed.
    void unusedTypicalSections()
    {
        Road road = veeRoad({"0+000", "0+020"}, {1, 1});
        road.typical << vee("T", 1) << vee("T", 1);
        const EarthworkReport r = volumesOf(road);
        QVERIFY(r.ok());
        QCOMPARE(r.notes, QStringList{"2 typical sections after the last ground section are not used."});
    }

    // The areas are those the sheet prints for every section of the example.
    void areasMatchTheSheet()
    {
        const OpenedSectionFile g = openSectionFile(vgtest::sourcePath("examples/road-sections.gxml"));
        const OpenedSectionFile t = openSectionFile(vgtest::sourcePath("examples/road-sections.txml"));
        QVERIFY(g.ok() && t.ok());
        const SheetData sheet = prepareSheet(g.document, t.document);
        const EarthworkReport r = computeEarthwork(sheet, method(VolumeMethod::Prismoidal));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.rows.size(), sheet.numgsections());
        // Makes sure the example has both cut and fill, so that neither column below is compared
        // on zeros alone.
        QVERIFY(r.totalCut > 0.0 && r.totalFill > 0.0);
        for (const EarthworkRow &row : r.rows) {
            // Rounded to one decimal because the sheet prints its areas that way. Rows run in
            // station order, so the sheet's section is found through sectionno and not through the
            // row index.
            const QStringList expected{"Cut area = " + formatFixed(row.cutArea, 1) + " sq.m.",
                                       "Fill area = " + formatFixed(row.fillArea, 1) + " sq.m."};
            QCOMPARE(sheetAreaTexts(sheet, row.sectionno - 1), expected);
        }
    }

    void csvTable()
    {
        // The middle name holds a comma and quotes, the two characters that could break a CSV
        // field, and still reads as station 50.
        Road road = veeRoad({"0+000", "KM 0+050, \"left\"", "0+100"}, {1, 2, 3});
        road.typical.removeLast();
        const EarthworkReport r = volumesOf(road, method(VolumeMethod::AverageEnd));
        QVERIFY(r.ok());
        const QList<QByteArray> lines = csvLines(r);
        // A header, three sections and the total.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QByteArray("Station (m),Name,Cut area (m2),Fill area (m2),Cut volume (m3),"
                                      "Fill volume (m3),Cumulative cut (m3),Cumulative fill (m3),"
                                      "Mass ordinate (m3)"));
        QCOMPARE(lines[1], QByteArray("0.000,\"0+000\",1.000,0.000,0.000,0.000,0.000,0.000,0.000"));
        QCOMPARE(lines[2], QByteArray("50.000,\"KM 0+050, \"\"left\"\"\",4.000,0.000,125.000,0.000,125.000,0.000,"
                                      "125.000"));
        // No areas at the last section: empty cells, no volume.
        QCOMPARE(lines[3], QByteArray("100.000,\"0+100\",,,0.000,0.000,125.000,0.000,125.000"));
        // Areas and running sums have no total and stay empty; the last cell is the final mass
        // ordinate.
        QCOMPARE(lines[4], QByteArray("Total,\"\",,,125.000,0.000,,,125.000"));
    }

    // A spreadsheet would run or compute a name that looks like a formula.
    void csvNamesNeverReadAsFormulas_data()
    {
        // The field column is the complete CSV field. A name starting with -, =, + or @ gets an
        // apostrophe in front, inside the quotes, which makes a spreadsheet take it as text; the
        // same characters further in are left alone.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("station before the start") << "-0+050" << QByteArray("\"'-0+050\"");
        QTest::newRow("formula") << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << "+1+000" << QByteArray("\"'+1+000\"");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
        QTest::newRow("plain") << "KM 0+050" << QByteArray("\"KM 0+050\"");
        QTest::newRow("minus inside") << "0+050-A" << QByteArray("\"0+050-A\"");
    }
    void csvNamesNeverReadAsFormulas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        // The report is filled by hand, since a name such as a formula gives no station and
        // computeEarthwork would refuse it.
        EarthworkReport r;
        EarthworkRow row;
        row.name = name;
        r.rows << row;
        const QList<QByteArray> lines = earthworkCsv(r).split('\n');
        QVERIFY2(lines.at(1).contains("," + field + ","), lines.at(1).constData());
    }

    // Small negative values round to zero at three decimals, and plain number formatting would
    // keep their sign and print -0.000.
    void csvHasNoNegativeZero()
    {
        EarthworkReport r;
        EarthworkRow row;
        row.name = "0+000";
        row.massOrdinate = -1e-9;
        row.cutArea = -0.0;
        r.rows << row;
        r.finalMassOrdinate = -0.0004;
        QVERIFY(!earthworkCsv(r).contains("-0.000"));
    }

    void csvWrite()
    {
        QTemporaryDir dir;
        const EarthworkReport r = volumesOf(veeRoad({"0+000", "0+100"}, {1, 1}));
        const QString path = dir.filePath("volumes.csv");
        // An older file at the path has to be replaced completely, not appended to or refused.
        QVERIFY(vgtest::writeFile(path, "old"));
        QString error;
        QVERIFY2(writeEarthworkCsv(path, r, &error), qPrintable(error));
        QCOMPARE(vgtest::readFile(path), earthworkCsv(r));

        // The folder is missing, so the write has to fail, name the path in the error and create
        // nothing there. The listing at the end also shows that neither attempt left a second file
        // beside the table.
        const QString missing = dir.filePath("no/such/folder/volumes.csv");
        QVERIFY(!writeEarthworkCsv(missing, r, &error));
        QVERIFY2(error.contains(missing), qPrintable(error));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"volumes.csv"});
    }

    // Each token must lead back to its method. The spelling average-end is fixed here, and lookup
    // is case-sensitive: an unknown or empty token gives an empty optional, not a default method.
    void methodTokens()
    {
        for (VolumeMethod m : {VolumeMethod::AverageEnd, VolumeMethod::Prismoidal})
            QCOMPARE(volumeMethodFromToken(volumeMethodToken(m)), std::optional<VolumeMethod>(m));
        QCOMPARE(volumeMethodToken(VolumeMethod::AverageEnd), QStringLiteral("average-end"));
        QVERIFY(!volumeMethodFromToken("Prismoidal"));
        QVERIFY(!volumeMethodFromToken(""));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEarthwork)
#include "tst_earthwork.moc"
