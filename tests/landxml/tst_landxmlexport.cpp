// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's sections written as LandXML through the document layer: what
// is written reads back as the same documents (names, points, sheet places),
// the areas and volumes are those of the volumes table, and an export that
// cannot be made or written leaves every file as it was.
#include "common/testutil.h"
#include "document/landxmlfiles.h"
#include "document/sheetearthwork.h"
#include "document/sheetpipeline.h"
#include "files/atomicwrite.h"
#include "landxml/landxmltree.h"
#include "volumes/earthwork.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace vg;

namespace {

CrossSection section(int key, const QString &name, const PaperPos &pos, std::initializer_list<std::pair<double, double>> p)
{
    SectionPoints points;
    for (const auto &q : p)
        points.append(SectionPoint{q.first, q.second, 0.0});
    return CrossSection(key, name, pos, points);
}

/// Ground and typical documents whose names, numbers and places test the
/// writer: markup characters and Thai in names, values that print long,
/// tiny and negative ones, and one ground section with no typical section.
void awkwardDocuments(SectionDocument *ground, SectionDocument *typical)
{
    *ground = SectionDocument::makeNew(DocumentKind::Ground);
    *typical = SectionDocument::makeNew(DocumentKind::Typical);
    ground->projinfo.ProjectName = QStringLiteral("ถนน <Bypass> & \"Link\"");
    ground->sections = {
        section(0, QStringLiteral("0+000"), {14.32, 50.98, 104.0}, {{-10, 100.1}, {0.1 + 0.2, 100.0}, {10, 99.9}}),
        section(1, QStringLiteral("กม.0+025 <&>"), {40.5, 50.98, 105.25},
                {{-12.345678901234, 101.0}, {-1e-05, 100.75}, {12.0, 100.5}}),
        section(2, QStringLiteral("0+050"), {66.0, 12.5, 103.0}, {{-10, 100.0}, {10, 100.0}}),
    };
    typical->sections = {
        section(0, QStringLiteral("0+000"), {14.32, 50.98, 103.5}, {{-6, 101.0}, {0, 101.2}, {6, 101.0}}),
        section(1, QStringLiteral("T1"), {40.5, 50.98, 104.0}, {{-7, 100.0}, {-0.0, 99.5}, {7, 100.0}}),
    };
}

struct ReadBack
{
    SectionList ground;
    SectionList typical;
    QStringList typicalNotes;
};

ReadBack readBack(const QString &path)
{
    ReadBack r;
    const OpenedLandXmlFile g = openLandXmlFile(path, DocumentKind::Ground);
    const OpenedLandXmlFile t = openLandXmlFile(path, DocumentKind::Typical);
    if (!g.ok() || !t.ok())
        qWarning("%s %s", qPrintable(g.status.message), qPrintable(t.status.message));
    r.ground = g.document.sections;
    r.typical = t.document.sections;
    r.typicalNotes = t.notes;
    return r;
}

/// A write(2) that fails as a full disk does.
qint64 fullDisk(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

} // namespace

class TestLandXmlExport : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Reading what is written gives the same sections, to the last bit of
    // every number, with each document's own sheet places.
    void roundTrip()
    {
        SectionDocument ground, typical;
        awkwardDocuments(&ground, &typical);
        const SheetData sheet = prepareSheet(ground, typical);
        const QString out = path("awkward.xml");
        const LandXmlExportResult result = exportLandXml(sheet, out, EarthworkOptions());
        QVERIFY2(result.ok(), qPrintable(result.status.message));
        QCOMPARE(result.crossSects, 3);
        QCOMPARE(result.message,
                 QStringLiteral("Save to LandXML file to file %1 successfully (3 cross sections).").arg(out));

        const ReadBack back = readBack(out);
        QCOMPARE(back.ground, ground.sections);
        // The ground section without a typical one has no design surface.
        QCOMPARE(back.typical.size(), 2);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(back.typical[k].sectionPoints(), typical.sections[k].sectionPoints());
            QCOMPARE(back.typical[k].paperPos(), typical.sections[k].paperPos());
            // A CrossSect is named once, after the ground section.
            QCOMPARE(back.typical[k].sectionName(), ground.sections[k].sectionName());
        }
        QVERIFY2(back.typicalNotes.size() == 1 && back.typicalNotes[0].contains("no surface \"Design\"")
                     && back.typicalNotes[0].contains("0+050"),
                 qPrintable(back.typicalNotes.join('\n')));
        const OpenedLandXmlFile g = openLandXmlFile(out, DocumentKind::Ground);
        QCOMPARE(g.document.projinfo.ProjectName, ground.projinfo.ProjectName);
    }

    // The CrossSect attributes carry the volumes table's stations, areas and
    // volumes, the CrossSects element its method.
    void areasAndVolumes_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("spacing"); // 0: stations from the names
        QTest::addColumn<QString>("calcMethod");
        QTest::newRow("average end area") << int(VolumeMethod::AverageEnd) << 0.0 << "AverageEndArea";
        QTest::newRow("prismoidal") << int(VolumeMethod::Prismoidal) << 0.0 << "Prismoidal";
        QTest::newRow("uniform spacing") << int(VolumeMethod::AverageEnd) << 20.0 << "AverageEndArea";
    }
    void areasAndVolumes()
    {
        QFETCH(int, method);
        QFETCH(double, spacing);
        QFETCH(QString, calcMethod);
        const SectionDocument ground = openSectionFile(vgtest::exampleFile("gxml")).document;
        const SectionDocument typical = openSectionFile(vgtest::exampleFile("txml")).document;
        const SheetData sheet = prepareSheet(ground, typical);
        EarthworkOptions options;
        options.method = VolumeMethod(method);
        if (spacing > 0)
            options.spacing = spacing;
        const QString out = path("road.xml");
        QVERIFY(exportLandXml(sheet, out, options).ok());
        const EarthworkReport report = computeEarthwork(sheet, options);

        LandXmlError error;
        const auto tree = LandXmlTree::readFile(out, &error);
        QVERIFY2(tree, qPrintable(error.message()));
        const LandXmlElement group =
            tree->root().firstChild("Alignments").firstChild("Alignment").firstChild("CrossSects");
        QCOMPARE(group.attribute("calcMethod").value_or(QString()), calcMethod);
        const QVector<LandXmlElement> cs = group.children("CrossSect");
        QCOMPARE(cs.size(), 10);
        for (int k = 0; k < cs.size(); ++k) {
            const EarthworkRow &row = report.rows[k];
            QCOMPARE(row.sectionno, k + 1);
            QCOMPARE(cs[k].number("sta"), spacing > 0 ? k * spacing : k * 25.0);
            QCOMPARE(cs[k].number("areaCut"), row.cutArea);
            QCOMPARE(cs[k].number("areaFill"), row.fillArea);
            QCOMPARE(cs[k].number("volumeCut"), row.cutVolume);
            QCOMPARE(cs[k].number("volumeFill"), row.fillVolume);
        }
    }

    // Sections whose names are no stations cannot be given a sta: nothing
    // is written and the file there stays as it was.
    void refusedWithoutStations()
    {
        SectionDocument ground, typical;
        awkwardDocuments(&ground, &typical);
        ground.sections[2].setSectionName(QStringLiteral("Bridge deck"));
        const QString out = path("keep.xml");
        QVERIFY(vgtest::writeFile(out, "before"));
        const LandXmlExportResult result = exportLandXml(prepareSheet(ground, typical), out, EarthworkOptions());
        QVERIFY(!result.ok());
        QCOMPARE(result.status.code, DocumentStatus::InvalidContent);
        QVERIFY2(result.status.message.contains("No station can be read from these section names: 3 \"Bridge deck\""),
                 qPrintable(result.status.message));
        QCOMPARE(vgtest::readFile(out), QByteArray("before"));
    }

    // A failed write is reported as such and leaves the previous file.
    void failedWrite()
    {
        SectionDocument ground, typical;
        awkwardDocuments(&ground, &typical);
        const SheetData sheet = prepareSheet(ground, typical);
        const QString out = path("full.xml");
        QVERIFY(vgtest::writeFile(out, "previous"));
        WriteSystemCalls calls = *setWriteSystemCalls(nullptr);
        calls.write = &fullDisk;
        setWriteSystemCalls(&calls);
        const LandXmlExportResult result = exportLandXml(sheet, out, EarthworkOptions());
        setWriteSystemCalls(nullptr);
        QVERIFY(!result.ok());
        QCOMPARE(result.status.code, DocumentStatus::CannotRead);
        QVERIFY2(result.status.message.contains("No space left on device"), qPrintable(result.status.message));
        QCOMPARE(vgtest::readFile(out), QByteArray("previous"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("full").size(), 1);

        const LandXmlExportResult noFolder = exportLandXml(sheet, path("missing/road.xml"), EarthworkOptions());
        QCOMPARE(noFolder.status.code, DocumentStatus::CannotRead);
    }
};

QTEST_GUILESS_MAIN(TestLandXmlExport)
#include "tst_landxmlexport.moc"
