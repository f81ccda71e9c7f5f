// SPDX-License-Identifier: GPL-3.0-or-later
// SaveToDXF with hand-made documents, read back by ezdxf.
#include "common/testutil.h"
#include "dxftestutil.h"

#include "dxf/savetodxf.h"
#include "titleblock/settitles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

// Builds V-shaped sections: with base 100 the ground is at 101 at offsets -10 and 10 and at 99 in
// the middle. Names advance by 20: 0+000, 0+020, 0+040.
SectionList sections(int count, double base)
{
    SectionList list;
    for (int s = 0; s < count; ++s) {
        SectionPoints pts = {{-10.0, base + 1.0, 0.0}, {0.0, base - 1.0, 0.0}, {10.0, base + 1.0, 0.0}};
        list.append(CrossSection(s, QStringLiteral("0+%1").arg(s * 20, 3, 10, QLatin1Char('0')),
                                 PaperPos{14.32 + 27.23 * s, 44.35, 103.0}, pts));
    }
    return list;
}

/// Three ground sections on an A1 sheet; typical sections as asked.
SaveToDXF document(int typicals)
{
    SaveToDXF d;
    d.sheet.papersize = PaperSizeRec{2, 817.0, 570.0};
    d.sheet.gsections = sections(3, 100.0);
    d.sheet.tsections = sections(typicals, 100.5);
    // Replaces the V shape that sections() gave. The ground falls from 101 to 99 over 10 units, so
    // it crosses the level 100.5 at offsets -7.5 and 7.5, which leaves ground on both sides of the
    // design line for the areas.
    for (CrossSection &t : d.sheet.tsections) // level design line through the ground
        t.setSectionPoints({{-10.0, 100.5, 0.0}, {10.0, 100.5, 0.0}});
    // The counts are fields of their own beside the lists and have to be set as well; a smaller
    // count leaves sections out of the drawing.
    d.numgsections = d.sheet.gsections.size();
    d.numtsections = d.sheet.tsections.size();
    d.sheet.mapdict = defaultTitleBlockMapDictionary();
    // Must follow the change of the typical points above, since the crossings are worked out from
    // them, and come before the areas, which take the crossings as input.
    d.sheet.gtints = findIntersectionGroundTypical(d.sheet.sectopts, d.sheet.gsections, d.sheet.tsections);
    createSectionCutFillArea(d.sheet.gtints, d.sheet.gsections, d.sheet.tsections);
    return d;
}

// Counts entities of one type on one layer. With the default -1 any number of vertices will do;
// otherwise only entities with exactly that many count, which is how the tests tell the segments
// of a title block (2) from a paper border (5) on the same layer.
int count(const QJsonObject &doc, const QString &type, const QString &layer, int points = -1)
{
    int n = 0;
    for (const QJsonValue &v : vgtest::entitiesOf(doc, type, layer))
        n += points < 0 || v.toObject().value("points").toArray().size() == points;
    return n;
}

} // namespace

// Each test builds a document, changes what it is about, writes it to the temporary directory and
// inspects the file through the JSON that inspectDxf returns. Nothing is checked on the internal
// state except the stored file name, so the expected figures are counts and texts of drawn
// entities.
class TestSaveToDxf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Without a usable directory no file can be written, and a failure here makes Qt Test skip the
    // other tests.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void oneBorderPerSection()
    {
        // Two typical sections against three ground sections leave the last ground section without
        // a partner.
        SaveToDXF d = document(2);
        const QString path = m_dir.filePath(QStringLiteral("three.dxf"));
        const DxfSaveResult r = d.writeDXF(path);
        QVERIFY(r.ok());
        QCOMPARE(d.filename, path);
        const QJsonObject doc = vgtest::inspectDxf(path);
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        // The border returns to its first corner, so it has five vertices. The whole list is
        // compared, so a polyline with another start or direction does not count.
        const QJsonArray paper = {QJsonArray{0.0, 0.0}, QJsonArray{817.0, 0.0}, QJsonArray{817.0, 570.0},
                                  QJsonArray{0.0, 570.0}, QJsonArray{0.0, 0.0}};
        int borders = 0;
        for (const QJsonValue &v : vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock")))
            borders += v.toObject().value("points").toArray() == paper;
        QCOMPARE(borders, 3);
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("GroundLine")), 3);
        // The third ground section has no typical section: no typical line, no areas.
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("TypicalLine")), 2);
        QCOMPARE(count(doc, QStringLiteral("HATCH"), QStringLiteral("CutFillArea")), 2);
        // Default "Type No.2": 170 segments, 24 texts.
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock"), 2), 170);
        QCOMPARE(count(doc, QStringLiteral("TEXT"), QStringLiteral("Titleblock")), 24);
    }

    void titleBlockChoice_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("plot");
        QTest::addColumn<int>("locale");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QString>("caption");
        // The selected value is one more than the number in the type's name: 2 gives Type No.1 and
        // 4 gives Type No.3. The captions begin with a space, which belongs to the expected text.
        QTest::newRow("Type No.1, Thai") << 2 << FlagYes << FlagYes << 72 << " เจ้าของโครงการ";
        QTest::newRow("Type No.3, English") << 4 << FlagYes << FlagNo << 164 << " Client";
        // 9 matches no type and must give the same 72 segments as the value 2 in the first row.
        QTest::newRow("out of range is Type No.1") << 9 << FlagYes << FlagNo << 72 << " Client";
        // PlotTBlock is off here, yet all 136 segments are still expected.
        QTest::newRow("written though not plotted") << 5 << FlagNo << FlagNo << 136 << " Rev.No.";
    }
    void titleBlockChoice()
    {
        QFETCH(int, selected);
        QFETCH(int, plot);
        QFETCH(int, locale);
        QFETCH(int, segments);
        QFETCH(QString, caption);
        SaveToDXF d = document(3);
        d.sheet.sectopts.SelectedTBlock = selected;
        d.sheet.sectopts.PlotTBlock = plot;
        d.sheet.projinfo.LocaleLang = locale;
        // The selected value differs in every row, so no row overwrites the file of another.
        const QString path = m_dir.filePath(QStringLiteral("tb%1.dxf").arg(selected));
        QVERIFY(d.writeDXF(path).ok());
        const QJsonObject doc = vgtest::inspectDxf(path);
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock"), 2), segments);
        QStringList texts;
        for (const QJsonValue &v : vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("Titleblock")))
            texts << v.toObject().value("text").toString();
        // On failure the message lists the texts that were found, separated by bars.
        QVERIFY2(texts.contains(caption), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void intervalPointsReplaceGroundPoints()
    {
        SaveToDXF d = document(3);
        d.sheet.sectopts.UseIntervalText = FlagYes;
        d.sheet.sectopts.IntervalDist = 5.0;
        // Has to follow the two option settings, because the interval points are worked out from
        // them.
        d.sheet.gintervals = createIntervalOffsetElevations(d.sheet.sectopts, d.sheet.gsections);
        const QString path = m_dir.filePath(QStringLiteral("interval.dxf"));
        QVERIFY(d.writeDXF(path).ok());
        const QJsonObject doc = vgtest::inspectDxf(path);
        QStringList texts;
        for (const QJsonValue &v : vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("OffsetElevText")))
            texts << v.toObject().value("text").toString();
        // Stations every 5 m from -10 to 10, the middle one found by both segments.
        QCOMPARE(texts.size(), 3 * 6);
        // Halfway between 101 at offset -10 and 99 at 0 the ground is at 100.
        QVERIFY(texts.contains(QStringLiteral("-5.000/100.000")));
    }

    void countsNeverReachPastTheLists()
    {
        SaveToDXF d = document(1);
        // Both counts exceed their lists, 7 against 3 and 5 against 1. The drawing must hold what
        // the lists hold.
        d.numgsections = 7;
        d.numtsections = 5;
        const QString path = m_dir.filePath(QStringLiteral("counts.dxf"));
        QVERIFY(d.writeDXF(path).ok());
        const QJsonObject doc = vgtest::inspectDxf(path);
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("GroundLine")), 3);
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("TypicalLine")), 1);

        d.numgsections = 2; // the sections beyond the count are left out
        // Written to the same path, so a result of 2 also shows that the earlier file with three
        // ground lines was replaced.
        QVERIFY(d.writeDXF(path).ok());
        QCOMPARE(count(vgtest::inspectDxf(path), QStringLiteral("LWPOLYLINE"), QStringLiteral("GroundLine")), 2);
    }

    void emptyDocument()
    {
        // No sections, no paper size and no label texts are set. The default title block must
        // still be drawn, but no paper border, since borders come one per section.
        SaveToDXF d;
        const QString path = m_dir.filePath(QStringLiteral("empty.dxf"));
        QVERIFY(d.writeDXF(path).ok());
        const QJsonObject doc = vgtest::inspectDxf(path);
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock"), 2), 170);
        QCOMPARE(count(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock"), 5), 0);
    }

private:
    // Shared by all the tests and deleted with its contents when the test object goes, so each
    // test uses a file name of its own.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSaveToDxf)
#include "tst_savetodxf.moc"
