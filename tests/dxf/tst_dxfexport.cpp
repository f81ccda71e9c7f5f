// SPDX-License-Identifier: GPL-3.0-or-later
// The export of the example project through vantrelograph-cli, read back by
// an independent DXF reader (ezdxf).
#include "common/testutil.h"
#include "dxftestutil.h"

#include "files/filereadwritexml.h"
#include "legacywriter.h"
#include "geometry/utilities.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

// Runs the export command of the command line program on whole files and checks the exit code,
// both output streams and the drawing. Good drawings are read back through inspectDxf and compared
// with fixed counts and with values computed from the same project loaded in process. Bad runs
// must name the problem in the error stream and leave no output or changed file behind. The loaded
// documents and the temporary folder are shared by the tests, so a test that needs other options
// edits a copy.
const QString kGround = QStringLiteral("examples/road-sections.gxml");
const QString kTypical = QStringLiteral("examples/road-sections.txml");

// Takes just the document out of the load result; the section counts in initTestCase show whether
// the load worked.
vg::XmlSectionDocument load(const QString &relative)
{
    vg::readWriteXMLFile reader;
    return reader.loadFile(vgtest::sourcePath(relative)).document;
}

} // namespace

// QtTest runs the slots in the order of declaration and pairs badCommands with badCommands_data by
// name. Files stay in m_dir for the whole run, so each test needs file names of its own.
class TestDxfExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failure here makes QtTest skip the other tests, so they may use sections[0] and count on
    // ten sections unchecked.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ground = load(kGround);
        m_typical = load(kTypical);
        QCOMPARE(m_ground.sections.size(), 10);
        QCOMPARE(m_typical.sections.size(), 10);
    }

    void exampleSheet()
    {
        const QString out = m_dir.filePath(QStringLiteral("road.dxf"));
        const auto r = vgtest::runCli(
            {QStringLiteral("export"), vgtest::sourcePath(kGround), vgtest::sourcePath(kTypical), QStringLiteral("-o"), out});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(QString::fromUtf8(r.out).trimmed(),
                 QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(out));

        QString error;
        const QJsonObject doc = vgtest::inspectDxf(out, &error);
        QVERIFY2(!doc.isEmpty(), qPrintable(error));
        QCOMPARE(doc.value("version").toString(), QStringLiteral("AC1015"));
        QCOMPARE(doc.value("codepage").toString(), QStringLiteral("ANSI_874"));
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        // The ezdxf audit repairs some faults itself and lists them as fixes, so an empty error
        // list alone is not enough.
        QCOMPARE(doc.value("audit_fixes").toArray(), QJsonArray());
        // The 14 layers, both linetypes and the four styles as CAD sees them.
        vgtest::verifySheetTables(doc);
        // A failed comparison inside verifySheetTables returns only from that helper, so the test
        // must ask for itself whether to go on.
        if (QTest::currentTestFailed())
            return;
        // Three layers exist in every file and stay empty.
        for (const char *empty : {"AreaText", "DistanceText", "IntersectionText"})
            QVERIFY(vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QLatin1String(empty)).isEmpty());

        // One paper border per section and the 170 segments of "Type No.2".
        int borders = 0, titleLines = 0;
        const QJsonArray polylines = vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock"));
        // The border is known by its exact points, five with the first repeated at the end. A
        // polyline that is neither this ring nor a two-point line is left out of both counts.
        const QJsonArray paper = {QJsonArray{0.0, 0.0}, QJsonArray{817.0, 0.0}, QJsonArray{817.0, 570.0},
                                  QJsonArray{0.0, 570.0}, QJsonArray{0.0, 0.0}};
        for (const QJsonValue &v : polylines) {
            const QJsonArray points = v.toObject().value("points").toArray();
            if (points == paper)
                ++borders;
            else if (points.size() == 2)
                ++titleLines;
        }
        QCOMPARE(borders, 10);
        QCOMPARE(titleLines, 170);
        QCOMPARE(vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("GroundLine")).size(), 10);
        QCOMPARE(vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("TypicalLine")).size(), 10);

        // Thai captions and project texts come back as written.
        QStringList titleTexts;
        for (const QJsonValue &v : vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("Titleblock")))
            titleTexts << v.toObject().value("text").toString();
        QCOMPARE(titleTexts.size(), 24);
        QVERIFY(titleTexts.contains(QStringLiteral(" เจ้าของโครงการ")));
        QVERIFY(titleTexts.contains(QLatin1Char(' ') + m_ground.projinfo.ProjectName + QLatin1Char(' ')));
        QVERIFY(titleTexts.contains(QStringLiteral("เขียน : ") + m_ground.projinfo.DrawnName));
        QVERIFY(titleTexts.contains(QStringLiteral("มาตราส่วนทางราบ 1 : 200 ")));

        // A point text reads upward, middle right; the station name stands
        // centred on the top grid line of its section.
        const QJsonArray points = vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("OffsetElevText"));
        QVERIFY(!points.isEmpty());
        const QJsonObject point = points.first().toObject();
        // DXF codes: halign 2 is right and valign 2 is middle, while the station name below has 1
        // and 1, centre and bottom.
        QCOMPARE(point.value("rotation").toDouble(), 90.0);
        QCOMPARE(point.value("halign").toInt(), 2);
        QCOMPARE(point.value("valign").toInt(), 2);
        QCOMPARE(point.value("style").toString(), QStringLiteral("GroundPointsStyle"));
        QJsonObject station;
        for (const QJsonValue &v : vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("SectionNameText")))
            if (v.toObject().value("text").toString() == QLatin1String("STA. 0+000"))
                station = v.toObject();
        QVERIFY(!station.isEmpty());
        QCOMPARE(station.value("rotation").toDouble(), 0.0);
        QCOMPARE(station.value("halign").toInt(), 1);
        QCOMPARE(station.value("valign").toInt(), 1);
        const vg::PaperPos pos = m_ground.sections[0].paperPos();
        const auto &o = m_ground.sectopts;
        // Height of a grid row on paper in millimetres. With the spacing 1.0 and scale 100.0 that
        // badCommands_data finds in the same file, gh is 10 * 1.0 / (100 / 100) = 10.
        const double gh = 10.0 * o.VertGridSpace / (o.VertScale / 100.0);
        const QJsonArray anchor = station.value("insert").toArray();
        VG_FUZZY_COMPARE(anchor[0].toDouble(), 10.0 * pos.x, 1e-6);
        // The section's position is its middle in centimetres, and the top grid line lies half the
        // rows above it: six rows of 10 mm would put it 0.5 * 6 * 10 = 30 mm higher.
        VG_FUZZY_COMPARE(anchor[1].toDouble(), 10.0 * pos.y + 0.5 * o.NumHozTopBottom * gh, 1e-6);

        // Every cut and fill area is an ANSI31 pattern hatch; fill's is
        // turned a quarter, its lines at 135 degrees across the cut's 45.
        auto gtints = vg::findIntersectionGroundTypical(o, m_ground.sections, m_typical.sections);
        // Must follow the search for crossings, because it works on gtints and fills the
        // polygonareas read below. The counts from it are what the exported hatches are held
        // against.
        vg::createSectionCutFillArea(gtints, m_ground.sections, m_typical.sections);
        int areas = 0;
        int fills = 0;
        for (const auto &g : gtints)
            for (double a : g.polygonareas.areas) {
                areas += a != 0.0;
                fills += vg::classifyCutFill(a, o.SurveyType) == vg::CutFillKind::Fill;
            }
        const QJsonArray hatches = vgtest::entitiesOf(doc, QStringLiteral("HATCH"));
        QVERIFY(areas > 0);
        // Both cut and fill must occur, or the angle checks could pass without a single turned
        // hatch.
        QVERIFY(fills > 0 && fills < areas);
        QCOMPARE(hatches.size(), areas);
        int turned = 0;
        for (const QJsonValue &v : hatches) {
            QCOMPARE(v.toObject().value("pattern").toString(), QStringLiteral("ANSI31"));
            QCOMPARE(v.toObject().value("solid").toInt(), 0);
            QCOMPARE(v.toObject().value("layer").toString(), QStringLiteral("CutFillArea"));
            const double angle = v.toObject().value("pattern_angle").toDouble();
            QVERIFY2(angle == 0.0 || angle == 90.0, qPrintable(QString::number(angle)));
            turned += angle == 90.0;
            const QJsonArray lines = v.toObject().value("pattern_lines").toArray();
            QCOMPARE(lines.size(), 1);
            // A pattern line holds its angle, then the x and y step to the next line. Unturned it
            // is 45 + 0 = 45 degrees, and steps of about 2.245 both ways give hypot 3.175.
            QCOMPARE(lines[0].toArray()[0].toDouble(), 45.0 + angle);
            // The step between the lines stays 3.175 mm, square to them.
            VG_FUZZY_COMPARE(std::hypot(lines[0].toArray()[1].toDouble(), lines[0].toArray()[2].toDouble()), 3.175,
                             1e-6);
        }
        // Compares how many hatches are turned with how many areas are fill, not which hatch
        // belongs to which area.
        QCOMPARE(turned, fills);
    }

    void groundAlone()
    {
        const QString out = m_dir.filePath(QStringLiteral("ground.dxf"));
        const auto r = vgtest::runCli({QStringLiteral("export"), vgtest::sourcePath(kGround), QStringLiteral("-o"), out});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject doc = vgtest::inspectDxf(out);
        // An empty object would pass both isEmpty checks below, so the ten ground lines are
        // counted first.
        QCOMPARE(vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("GroundLine")).size(), 10);
        QVERIFY(vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("TypicalLine")).isEmpty());
        QVERIFY(vgtest::entitiesOf(doc, QStringLiteral("HATCH")).isEmpty());
    }

    // Crowding is a warning and not a failure: the exit code stays 0 and the drawing is written,
    // while the details go to the error stream.
    void layoutWarnsAboutOverlaps()
    {
        // The same project with four columns of 25 m grids no longer fits.
        vg::XmlSectionDocument d = m_ground;
        d.sectopts.NumSectionColumns = 4;
        d.sectopts.HozGridSpace = 25.0;
        const QString crowded = m_dir.filePath(QStringLiteral("crowded.gxml"));
        vg::WriteAppHeaderRec header = vg::defaultWriteAppHeader();
        // The export refuses a first input that is not a ground file, so the header marks this one
        // as ground with type 1.
        header.SectionType = 1;
        vg::readWriteXMLFile writer;
        QVERIFY(writer.saveFile(crowded, header, d.maptexts, d.projinfo, d.papersize, d.sectopts, d.sections));

        const QString out = m_dir.filePath(QStringLiteral("crowded.dxf"));
        auto r = vgtest::runCli({QStringLiteral("export"), crowded, vgtest::sourcePath(kTypical),
                                 QStringLiteral("-o"), out, QStringLiteral("--layout")});
        QCOMPARE(r.exitCode, 0);
        // The layout's warning, then each section that overlaps its neighbours.
        const QStringList lines = QString::fromUtf8(r.err).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + 10 + 1);
        QCOMPARE(lines.first(),
                 QStringLiteral("vantrelograph-cli: export: warning: There are overlap in sections on horizontal direction!"));
        // Item 0 is the general warning, so item i belongs to section i. The blank after the
        // number keeps section 1 from matching section 10.
        for (int i = 1; i <= 10; ++i)
            QVERIFY2(lines[i].startsWith(QStringLiteral("vantrelograph-cli: export: warning: Section # %1 ").arg(i))
                         && lines[i].contains(QLatin1String(": does not fit its cell: needs 1264.0 x 78.0 mm")),
                     qPrintable(lines[i]));
        QCOMPARE(lines.last(), QStringLiteral("vantrelograph-cli: export: warning: 10 of 10 sections on 1 sheet need attention."));
        QVERIFY(QFile::exists(out));

        // The example itself fits its layout: no warning.
        r = vgtest::runCli({QStringLiteral("export"), vgtest::sourcePath(kGround), QStringLiteral("-o"),
                            m_dir.filePath(QStringLiteral("placed.dxf")), QStringLiteral("--layout")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
    }

    void legacyFiles()
    {
        // An earlier-generation project: decimals stored as 8224 count as 3,
        // Thai side labels, "Type No.3", offset/elevation format 2.
        using namespace vgtest;
        // Two sections of three points each, which return below as 2 * 3 elevations and two left
        // labels.
        const QVector<LegacySection> sections = legacySampleSections(2, 3);
        // One name is in capitals and the other in small letters; the export must know the kind of
        // both.
        const QString xsg = m_dir.filePath(QStringLiteral("OLD.XSG"));
        const QString xst = m_dir.filePath(QStringLiteral("old.xst"));
        QVERIFY(writeFile(xsg, legacyFile(legacyHeaderValues(1), legacyInformationValues(), legacyOptionValues(),
                                          sections)));
        QVERIFY(writeFile(xst, legacyFile(legacyHeaderValues(0), {}, {}, sections)));
        const QString out = m_dir.filePath(QStringLiteral("old.dxf"));
        const auto r = runCli({QStringLiteral("export"), xsg, xst, QStringLiteral("-o"), out});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject doc = inspectDxf(out);
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());

        int elevations = 0;
        // The anchors ask for exactly three decimals: -0.125 matches, while 1.25 and 1.2500 do
        // not.
        const QRegularExpression threeDecimals(QStringLiteral("^-?\\d+\\.\\d{3}$"));
        for (const QJsonValue &v : entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("OffsetElevText"))) {
            const QJsonObject t = v.toObject();
            if (t.value("valign").toInt() != 1) // the offsets hang below the line
                continue;
            ++elevations;
            QVERIFY2(threeDecimals.match(t.value("text").toString()).hasMatch(), qPrintable(t.value("text").toString()));
            QCOMPARE(t.value("halign").toInt(), 1);
            QCOMPARE(t.value("rotation").toDouble(), 0.0);
        }
        QCOMPARE(elevations, 2 * 3);
        QStringList names;
        for (const QJsonValue &v : entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("SectionNameText")))
            names << v.toObject().value("text").toString();
        QCOMPARE(names.count(QStringLiteral("ซ้าย")), 2);
        int titleLines = 0;
        for (const QJsonValue &v : entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("Titleblock")))
            titleLines += v.toObject().value("points").toArray().size() == 2;
        QCOMPARE(titleLines, 164);
    }

    // Exit code 1 stands for a command line that cannot be used, 2 for a file that cannot be read,
    // accepted or written. The message need only be part of the error line.
    void badCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString g = vgtest::sourcePath(kGround);
        const QString t = vgtest::sourcePath(kTypical);
        // badCommands checks after each row that nothing exists here, so no other test may write
        // this path.
        const QString out = QDir::tempPath() + QStringLiteral("/vg-never-written.dxf");
        QTest::newRow("no output") << QStringList{g} << 1 << "usage:";
        QTest::newRow("no input") << QStringList{"-o", out} << 1 << "usage:";
        QTest::newRow("three inputs") << QStringList{g, t, t, "-o", out} << 1 << "usage:";
        QTest::newRow("unknown option") << QStringList{g, "-o", out, "--fast"} << 1 << "unknown option";
        QTest::newRow("missing file") << QStringList{g + "x.gxml", "-o", out} << 2 << "x.gxml: " + qt_error_string(ENOENT);
        QTest::newRow("typical as ground") << QStringList{t, "-o", out} << 2 << "not a ground file";
        QTest::newRow("ground as typical") << QStringList{g, g, "-o", out} << 2 << "not a typical file";
        QTest::newRow("unknown kind") << QStringList{vgtest::sourcePath("examples/README.md"), "-o", out} << 2
                                      << "README.md: unknown kind of file";
        // Input and output at once; a copy is used so that a run accepted by mistake cannot
        // overwrite the example.
        const QString copy = m_dir.filePath(QStringLiteral("copy.txml"));
        QFile::copy(t, copy);
        QTest::newRow("output over an input") << QStringList{g, copy, "-o", copy} << 1 << "is an input file";
        // Options no sheet can be drawn with: refused, not written as an empty drawing.
        const QByteArray good = vgtest::readFile(g);
        // Each entry changes one option in the example's XML. The bracket after the number pins
        // the whole value, so 200.0 cannot match the start of 200.05. The message shows the number
        // as read, so a 0 in the file is reported as 0.0.
        const struct
        {
            const char *name;
            const char *from;
            const char *to;
            const char *message;
        } unusable[] = {
            {"zero horizontal scale", "<HorizontalScale>200.0<", "<HorizontalScale>0.0<",
             "the horizontal scale 0.0 cannot be drawn"},
            {"negative vertical scale", "<VerticalScale>100.0<", "<VerticalScale>-100.0<",
             "the vertical scale -100.0 cannot be drawn"},
            {"zero grid spacing", "<VertGridSpace>1.0<", "<VertGridSpace>0<", "the vertical grid spacing 0.0 cannot"},
        };
        for (const auto &u : unusable) {
            const QString path = m_dir.filePath(QString::fromLatin1(u.name).replace(' ', '-') + ".gxml");
            QByteArray bytes = good;
            // If the text were not found, replace would leave a usable file and the row would fail
            // for the wrong reason.
            QVERIFY(bytes.contains(u.from));
            vgtest::writeFile(path, bytes.replace(u.from, u.to));
            QTest::newRow(u.name) << QStringList{path, t, "-o", out} << 2 << QString::fromLatin1(u.message);
        }
        QTest::newRow("output folder missing")
            << QStringList{g, "-o", QDir::tempPath() + "/vg-no-such-folder/x.dxf"} << 2
            << QDir::tempPath() + "/vg-no-such-folder/x.dxf: cannot write: " + qt_error_string(ENOENT);
    }
    void badCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const auto r = vgtest::runCli(QStringList{QStringLiteral("export")} + args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1); // one line naming the problem
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/vg-never-written.dxf")));
        const QString copy = m_dir.filePath(QStringLiteral("copy.txml"));
        // The copy is compared after every row that finds it, which covers the row that names it
        // as output.
        if (QFile::exists(copy))
            QCOMPARE(vgtest::readFile(copy), vgtest::readFile(vgtest::sourcePath(kTypical)));
    }

    void badInputChangesNothing()
    {
        // A truncated ground file is refused and the previous output stays.
        const QByteArray good = vgtest::readFile(vgtest::sourcePath(kGround));
        const QString broken = m_dir.filePath(QStringLiteral("broken.gxml"));
        QVERIFY(vgtest::writeFile(broken, good.left(good.size() / 2)));
        const QString out = m_dir.filePath(QStringLiteral("kept.dxf"));
        QVERIFY(vgtest::writeFile(out, "previous drawing"));
        // The old output must not be truncated before the input has been accepted, or its contents
        // would already be gone when the error is found.
        const auto r = vgtest::runCli({QStringLiteral("export"), broken, QStringLiteral("-o"), out});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("broken.gxml: "));
        QCOMPARE(vgtest::readFile(out), QByteArray("previous drawing"));
    }

private:
    QTemporaryDir m_dir;
    // Loaded once in initTestCase and then the source of expected values, so tests must leave both
    // documents as they are.
    vg::XmlSectionDocument m_ground;
    vg::XmlSectionDocument m_typical;
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDxfExport)
#include "tst_dxfexport.moc"
