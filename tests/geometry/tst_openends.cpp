// SPDX-License-Identifier: GPL-3.0-or-later
// Designs that leave an area open: which pairs are found, the polygon that
// closes them and its area, and the sheet that counts it only when asked.
#include "common/openendfixture.h"
#include "common/testutil.h"
#include "document/pairnotes.h"
#include "document/sheetpipeline.h"
#include "drawing/areatotals.h"
#include "geometry/openends.h"

#include <QtTest>

using namespace vg;

namespace {

// Key, name and paper position are the same for ground and typical, so the two sections of a test
// pair differ in their points alone.
CrossSection line(const SectionPoints &points)
{
    return CrossSection(0, QStringLiteral("0+025"), PaperPos{}, points);
}

// Runs the two stages in the order they depend on: the crossings are found first, then
// createSectionCutFillArea fills the areas into the same list in place. value(0) hands back a
// default-constructed entry if the list is empty, where at(0) would assert.
GroundTypicalIntersection crossingsOf(const CrossSection &g, const CrossSection &t)
{
    VantrelographSectionOptionsRec options;
    GroundTypicalIntersections found = findIntersectionGroundTypical(options, {g}, {t});
    createSectionCutFillArea(found, {g}, {t});
    return found.value(0);
}

} // namespace

// Lets OpenArea travel in a QVariant, which addColumn and QFETCH rely on. The macro specialises a
// template, so it stands at global scope with the qualified name, ahead of the first use.
Q_DECLARE_METATYPE(vg::OpenArea)

class TestOpenEnds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected area is that of the ring closing the open end, not of the whole design. Rows
    // with closable false carry 0.0 there, which the test does not read.
    void checkOpenArea_data()
    {
        QTest::addColumn<SectionPoints>("ground");
        QTest::addColumn<SectionPoints>("typical");
        QTest::addColumn<OpenArea>("kind");
        QTest::addColumn<int>("crossings");
        QTest::addColumn<bool>("closable");
        QTest::addColumn<double>("area"); // of the closing polygon; fill is negative

        const SectionPoints level = vgtest::levelGround();
        QTest::newRow("right slope stops short") << level << vgtest::shortEmbankment() << OpenArea::OddCrossings << 1
                                                 << true << -13.25;
        // Over ground at elevation 100 there is 0.75 under the short slope from -7 to -6, 12 under
        // the crest and 0.5 under the full slope: 13.25, negative for fill.
        QTest::newRow("left slope stops short")
            << level << SectionPoints{{-7.0, 100.5, 0.0}, {-6.0, 101.0, 0.0}, {6.0, 101.0, 0.0}, {7.0, 100.0, 0.0}}
            << OpenArea::OddCrossings << 1 << true << -13.25;
        // The short tail below the ground on the left is no open end: the
        // right one, stopping in the air, is.
        QTest::newRow("a tail under the ground, the other end short")
            << level << SectionPoints{{-8.0, 99.0, 0.0}, {-6.0, 101.0, 0.0}, {6.0, 101.0, 0.0}, {7.0, 100.5, 0.0}}
            << OpenArea::OddCrossings << 1 << true << -13.25;
        // The same kind of shape below the ground: 0.5 + 12 + 0.75 = 13.25, positive because it is
        // cut.
        QTest::newRow("a cut that stops short")
            << level << SectionPoints{{-7.0, 100.0, 0.0}, {-6.0, 99.0, 0.0}, {6.0, 99.0, 0.0}, {7.0, 99.5, 0.0}}
            << OpenArea::OddCrossings << 1 << true << 13.25;
        // Found on both ground segments at their shared vertex: one crossing.
        QTest::newRow("toe on a ground vertex")
            << level << SectionPoints{{0.0, 100.0, 0.0}, {2.0, 101.0, 0.0}, {4.0, 101.0, 0.0}}
            << OpenArea::OddCrossings << 1 << true << -3.0;
        // The design runs on to offset 25, past the end of the ground, so there is no ground at
        // its last point to close against. The open end is still reported, but without a polygon.
        QTest::newRow("end beyond the ground")
            << level << SectionPoints{{-7.0, 100.0, 0.0}, {-6.0, 101.0, 0.0}, {6.0, 101.0, 0.0}, {25.0, 100.5, 0.0}}
            << OpenArea::OddCrossings << 1 << false << 0.0;
        // The crossings are at -7, -3 and 3. What lies between them is closed already, so the ring
        // covers just the triangle from 3 to 6: 3 x 1 / 2 = 1.5 of fill.
        QTest::newRow("three crossings")
            << level
            << SectionPoints{{-8.0, 99.0, 0.0}, {-6.0, 101.0, 0.0}, {0.0, 99.0, 0.0}, {6.0, 101.0, 0.0}}
            << OpenArea::OddCrossings << 3 << true << -1.5;
        // Both ends are closed down to the ground, which gives a rectangle 10 wide and 1 high.
        QTest::newRow("above the ground, meeting it nowhere")
            << level << SectionPoints{{-5.0, 101.0, 0.0}, {5.0, 101.0, 0.0}} << OpenArea::NoCrossing << 0 << true
            << -10.0;
        // There is no crossing here either, but the design shares no offset with the ground, so
        // the kind is None and not NoCrossing.
        QTest::newRow("beside the ground") << level << SectionPoints{{30.0, 101.0, 0.0}, {40.0, 101.0, 0.0}}
                                           << OpenArea::None << 0 << false << 0.0;
        QTest::newRow("a whole embankment") << level << vgtest::wholeEmbankment() << OpenArea::None << 2 << false
                                            << 0.0;
        QTest::newRow("one typical point") << level << SectionPoints{{0.0, 101.0, 0.0}} << OpenArea::None << 0 << false
                                           << 0.0;
    }

    void checkOpenArea()
    {
        QFETCH(SectionPoints, ground);
        QFETCH(SectionPoints, typical);
        QFETCH(OpenArea, kind);
        QFETCH(int, crossings);
        QFETCH(bool, closable);
        QFETCH(double, area);
        const CrossSection g = line(ground);
        const CrossSection t = line(typical);
        // The vg:: is needed: inside this class the plain name finds the test method of the same
        // name.
        const OpenAreaCheck check = vg::checkOpenArea(crossingsOf(g, t), g, t);
        QCOMPARE(check.kind, kind);
        QCOMPARE(check.crossings, crossings);
        QCOMPARE(check.closable, closable);
        QCOMPARE(check.polygons.size(), closable ? 1 : 0);
        QCOMPARE(check.areas.size(), check.polygons.size());
        // For these rows the lists are empty, and at(0) below would assert.
        if (!closable)
            return;
        VG_NEAR(check.areas.at(0), area, 1e-9);
        const QVector<QPointF> &ring = check.polygons.at(0);
        // The ring repeats its first point at the end, so even a triangle, as in the
        // three-crossing row, takes four points.
        QVERIFY(ring.size() >= 4);
        QCOMPARE(ring.first(), ring.last());
    }

    // The worked example: 13.250 m2 of fill at 0+025 with the option, none
    // without it, and the other sections as they were either way.
    void sheetCountsTheClosedEndOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<double>("fill");
        QTest::newRow("option off") << false << 0.0;
        QTest::newRow("option on") << true << 13.25;
    }

    // The middle pair has the open end. Its neighbours must keep 13.0 of fill under both settings,
    // which shows that closing an end leaves the complete pairs alone.
    void sheetCountsTheClosedEndOnlyWhenAsked()
    {
        QFETCH(bool, close);
        QFETCH(double, fill);
        SectionDocument ground = vgtest::openEndGround();
        // The option travels with the ground document, so it has to be set before prepareSheet is
        // called.
        ground.sectopts.CloseOpenEnds = close ? FlagYes : FlagNo;
        const SheetData sheet = prepareSheet(ground, vgtest::openEndTypical());
        const double fills[] = {13.0, fill, 13.0};
        for (int k = 0; k < 3; ++k) {
            const CutFillTotals totals = cutFillTotals(sheet.gtints.at(k).polygonareas, sheet.sectopts.SurveyType);
            VG_NEAR(totals.fill, fills[k], 1e-9);
            VG_NEAR(totals.cut, 0.0, 1e-12);
            // The crossings themselves (and their labels) do not change.
            QCOMPARE(sheet.gtints.at(k).numintpoint, k == 1 ? 1 : 2);
        }
        const PairNotes notes = sheetPairNotes(sheet);
        QCOMPARE(notes.of(0), QStringList());
        // The note and the closed end exclude each other: it tells of an area left out, so it goes
        // away once that area is counted.
        QCOMPARE(notes.of(1).isEmpty(), close);
        if (!close)
            QCOMPARE(notes.of(1), QStringList{QStringLiteral(
                                      "the design meets the ground once, so the area at its open end is not counted")});
    }

    // Stations are compared by value, not by text: "KM 0+025" and "25" both mean 25, while "0+050"
    // means 50. A name that gives no station cannot contradict one, so it draws no note.
    void pairsAtAnotherStation_data()
    {
        QTest::addColumn<QString>("ground");
        QTest::addColumn<QString>("typical");
        QTest::addColumn<bool>("noted");
        QTest::newRow("same station") << "0+025" << "0+025" << false;
        QTest::newRow("same station, written otherwise") << "KM 0+025" << "25" << false;
        QTest::newRow("another station") << "0+025" << "0+050" << true;
        QTest::newRow("a name that is no station") << "0+025" << "TYPE A" << false;
    }

    void pairsAtAnotherStation()
    {
        QFETCH(QString, ground);
        QFETCH(QString, typical);
        QFETCH(bool, noted);
        SectionDocument g = vgtest::openEndGround();
        SectionDocument t = vgtest::openEndTypical();
        // Renamed before the sheet is prepared, because the notes are made from the prepared sheet
        // and not from the two documents.
        g.sections[0].setSectionName(ground);
        t.sections[0].setSectionName(typical);
        const PairNotes notes = sheetPairNotes(prepareSheet(g, t));
        const QStringList said = notes.of(0);
        QCOMPARE(said.size(), noted ? 1 : 0);
        if (noted)
            QCOMPARE(said.at(0),
                     QStringLiteral("paired by position with typical section \"%1\", which names another station")
                         .arg(typical));
        // Said for that pair alone.
        QCOMPARE(notes.of(2), QStringList());
        // notes.sheet holds remarks on the lists as a whole; with lists of equal length it stays
        // empty.
        QVERIFY(notes.sheet.isEmpty());
    }

    // Dropping the last typical section leaves a third ground section without a partner. That is
    // said once for the sheet, and asking for the notes of index 2 gives an empty list rather than
    // a second copy.
    void listsOfDifferentLengthsAreNamedOnce()
    {
        SectionDocument t = vgtest::openEndTypical();
        t.sections.removeLast();
        const PairNotes notes = sheetPairNotes(prepareSheet(vgtest::openEndGround(), t));
        QCOMPARE(notes.sheet,
                 QStringList{QStringLiteral("There are 3 ground sections and 2 typical sections; they are paired by "
                                            "their position in the tables, so the last ground section has no "
                                            "typical section.")});
        QCOMPARE(notes.of(2), QStringList());
    }
};

// Creates a GUI application when Qt Gui or Qt Widgets is linked in. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOpenEnds)
#include "tst_openends.moc"
