// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli sample: sections from a plane raster along a two-leg
// centre line hold the plane at every point's map position, worked out here
// from the station and offset alone; sections that lose points are named;
// every input that cannot be used is refused and nothing is written.
#include "document/sectiondocument.h"
#include "volumes/stations.h"

#include "common/testutil.h"
#include "terrainfixtures.h"

#include <cpl_error.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace vg;
using namespace vgtest;

namespace {

/// The two-leg centre line of the tests: A to B heading north-east, B to C
/// heading south-east.
const QPointF A(1010.0, 2020.0), B(1050.0, 2050.0), C(1090.0, 2020.0);

/// Where the point of a section lies, from the geometry of the two legs alone.
QPointF mapPosition(double distance, double offset)
{
    // Both legs are 50 m long: hypot(40, 30). That gives the unit vectors u1 = (0.8, 0.6) and u2 =
    // (0.8, -0.6).
    const double l1 = std::hypot(B.x() - A.x(), B.y() - A.y());
    const QPointF u1 = (B - A) / l1;
    const double l2 = std::hypot(C.x() - B.x(), C.y() - B.y());
    const QPointF u2 = (C - B) / l2;
    QPointF centre, along;
    // The bend is tried before the legs, with a small tolerance, because rounding could put a
    // station at 50 m just under l1 and give it the first leg's direction.
    if (std::abs(distance - l1) < 1e-6) {
        centre = B;
        // At the bend the section stands square to the bisector of the two legs. u1 + u2 = (1.6,
        // 0) scales to (1, 0), so offset 12 lies due south of B at (1050, 2038).
        along = (u1 + u2) / std::hypot((u1 + u2).x(), (u1 + u2).y());
    } else if (distance < l1) {
        // For example, distance 25 gives the centre (1030, 2035), and offset 10 moves it by 10 *
        // (0.6, -0.8) to (1036, 2027).
        centre = A + distance * u1;
        along = u1;
    } else {
        // Past the bend the distance is counted from B, so 75 means 25 m along the second leg, at
        // (1070, 2035).
        centre = B + (distance - l1) * u2;
        along = u2;
    }
    // Offsets grow to the right of the direction of travel.
    return centre + offset * QPointF(along.y(), -along.x());
}

} // namespace

// initTestCase writes the shared rasters and lines once; the tests then run the sample command on
// them and judge it by exit code, messages and the section file read back. Positions and
// elevations are checked against mapPosition and planeZ, so the expected values do not come from
// the program's own section geometry.
class TestSampleCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls a _data slot first and then runs the slot of the same name once for each row,
    // so the column names and types here must match the QFETCH lines there.
    void planeAtEveryPoint_data();
    void planeAtEveryPoint();
    void sectionsThatLosePointsAreNamed();
    void centreLineCarriedIntoTheTerrainsSystem();
    void refused_data();
    void refused();

private:
    // This only joins the name to the folder. It neither creates nor checks the file, so it also
    // serves for outputs and for files meant to be missing.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The folder is shared by all tests of the class and removed with the object, so a file left
    // by one row is still there for the next.
    QTemporaryDir m_dir;
};

void TestSampleCli::initTestCase()
{
    // A failure here stops the whole run, as no test can do without its input files.
    QVERIFY(m_dir.isValid());
    RasterSpec plane;
    plane.z = planeZ;
    plane.crs = QStringLiteral("EPSG:32647");
    QString error;
    QVERIFY2(writeRaster(path("plane.tif"), plane, &error), qPrintable(error));
    // The same spec is written a second time as an ASCII grid, now without a coordinate system. It
    // is sampled along noname.geojson, which is written without one as well.
    plane.driver = QStringLiteral("AAIGrid");
    plane.crs.clear();
    QVERIFY2(writeRaster(path("plane.asc"), plane, &error), qPrintable(error));
    RasterSpec holed;
    holed.z = planeZ;
    holed.crs = QStringLiteral("EPSG:32647");
    // Cells 24..27 x 15..18: x 1048..1056, y 2042..2050, below the bend.
    holed.hole = [](int c, int r) { return c >= 24 && c <= 27 && r >= 15 && r <= 18; };
    QVERIFY2(writeRaster(path("hole.tif"), holed, &error), qPrintable(error));
    QVERIFY(writeLineGeoJson(path("line.geojson"), {A, B, C}, QStringLiteral("CL"), QStringLiteral("EPSG:32647")));
    QVERIFY(writeLineGeoJson(path("noname.geojson"), {A, B, C}));
}

void TestSampleCli::planeAtEveryPoint_data()
{
    QTest::addColumn<QString>("terrain");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("GeoTIFF, defaults but the widths")
        << "plane.tif" << QStringList{"--left", "12", "--right", "12"} << 0.0 << 12.0 << 12.0;
    // The widths 9 and 6.5 are not multiples of the step 2.5, so the outermost points must be
    // placed at the widths themselves. The station list mixes both spellings, 1+033.3 and 1050,
    // and the second lies at the bend, 50 m from the start.
    QTest::newRow("ASCII grid, every option")
        << "plane.asc"
        << QStringList{"--interval", "10", "--left", "9", "--right", "6.5", "--step", "2.5", "--start", "1+000",
                       "--stations", "1+033.3,1050"}
        << 1000.0 << 9.0 << 6.5;
}

void TestSampleCli::planeAtEveryPoint()
{
    QFETCH(QString, terrain);
    QFETCH(QStringList, options);
    QFETCH(double, start);
    QFETCH(double, left);
    QFETCH(double, right);
    // The character is turned into its code, so the rows write plane-71.gxml (G) and plane-65.gxml
    // (A). A new row whose tag begins with the same letter would write to the same file.
    const QString out = path("plane-" + QString::number(QTest::currentDataTag()[0]) + ".gxml");
    const QString lineFile = terrain.endsWith(".asc") ? path("noname.geojson") : path("line.geojson");
    const ProcessResult r = runCli(QStringList{"sample", path(terrain), lineFile, "-o", out} + options);
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // Only the start of the line is compared, so whatever follows the path may change freely.
    QVERIFY2(r.out.startsWith("Saved " + out.toUtf8()), r.out.constData());

    const OpenedSectionFile opened = openSectionFile(out);
    QVERIFY2(opened.ok(), qPrintable(opened.status.message));
    const SectionList &sections = opened.document.sections;
    const double length = std::hypot(B.x() - A.x(), B.y() - A.y()) + std::hypot(C.x() - B.x(), C.y() - B.y());
    QVERIFY(sections.size() >= 4);
    int checked = 0;
    bool bendSeen = false;
    for (const CrossSection &s : sections) {
        // The section's place along the line is known here only through its name, so a wrong or
        // unreadable name fails the test as surely as a wrong elevation.
        const std::optional<double> station = stationFromName(s.sectionName());
        QVERIFY2(station, qPrintable(s.sectionName()));
        // Stations count from the start option and mapPosition from the first vertex: 1+033.3 with
        // a start of 1000 is 33.3 m along the line.
        const double distance = *station - start;
        QVERIFY(distance >= -1e-9 && distance <= length + 1e-3);
        bendSeen = bendSeen || std::abs(distance - 50.0) < 1e-9;
        const SectionPoints &pts = s.sectionPoints();
        QVERIFY(!pts.isEmpty());
        // Left offsets are negative, so a section runs from -left to right, and its two outermost
        // points must sit on the widths exactly.
        VG_NEAR(pts.first().offset, -left, 1e-9);
        VG_NEAR(pts.last().offset, right, 1e-9);
        // Starting from minus infinity lets the first point win whatever its elevation, even below
        // zero.
        double highest = -HUGE_VAL;
        for (int i = 0; i < pts.size(); ++i) {
            if (i > 0)
                QVERIFY(pts[i].offset > pts[i - 1].offset);
            // The position comes from station and offset alone, so a point sampled at a wrong
            // place shows up as a wrong elevation on the sloping plane.
            const QPointF p = mapPosition(distance, pts[i].offset);
            // Within a millimetre of the plane at the point's own position.
            VG_NEAR(pts[i].elevation, planeZ(p.x(), p.y()), 0.001);
            // The highest elevation decides the top grid checked after the loop, which is the next
            // whole number up: 104.2 would call for 105.
            highest = std::max(highest, pts[i].elevation);
            ++checked;
        }
        // Plots as it is: the top grid over the highest point, the section in its layout cell.
        QCOMPARE(s.paperPos().top, std::ceil(highest));
    }
    // This guards the loops above: a file with hardly any points would otherwise pass without
    // having proved much.
    QVERIFY(checked > 100);
    QCOMPARE(sections.first().paperPos().x, 14.32);
    QCOMPARE(sections.first().paperPos().y, 44.35);
    // The bend at 50 m is a section only when a station falls on it.
    if (start > 0.0)
        QVERIFY(bendSeen);
    // The end of the 100 m line must be a section too, named from the start station: 0+100, or
    // 1+100 with a start of 1000.
    QCOMPARE(sections.last().sectionName(), QStringLiteral("%1").arg(start > 0 ? "1+100" : "0+100"));
}

void TestSampleCli::sectionsThatLosePointsAreNamed()
{
    const QString out = path("hole.gxml");
    // With an interval of 5 a station falls on the bend at 50 m. Its section runs from (1050,
    // 2065) to (1050, 2035) and so passes through the hole.
    const ProcessResult r = runCli({"sample", path("hole.tif"), path("line.geojson"), "-o", out, "--interval", "5",
                                    "--left", "15", "--right", "15"});
    // Lost points are worth a warning only: the command still succeeds and writes the file.
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString err = QString::fromUtf8(r.err);
    // The section at the bend (0+050) runs through the hole.
    QVERIFY2(err.contains(QRegularExpression("sample: warning: section 0\\+050: [0-9]+ of its [0-9]+ points have no "
                                             "terrain")),
             qPrintable(err));
    const OpenedSectionFile opened = openSectionFile(out);
    QVERIFY(opened.ok());
    for (const CrossSection &s : opened.document.sections) {
        const bool named = err.contains(QStringLiteral("section %1:").arg(s.sectionName()));
        // A section is named exactly when it lost points: none of its points stand in the hole.
        const std::optional<double> station = stationFromName(s.sectionName());
        // Counts the whole-metre offsets from -15 to 15 at which the terrain can have no value. No
        // start station was given, so the station is itself the distance along the line.
        int expected = 0;
        for (double o = -15; o <= 15; o += 1.0) {
            const QPointF p = mapPosition(*station, o);
            // The limits are the hole widened by 1 m. Its outermost cell centres are at x 1049 and
            // 1055, and a point less than one 2 m cell from such a centre has it among its four
            // neighbours. At the bend y is 2050 - o, so the offsets 0 to 8 count, nine in all.
            if (p.x() > 1047.0 && p.x() < 1057.0 && p.y() > 2041.0 && p.y() < 2051.0)
                ++expected;
        }
        if (expected > 0)
            QVERIFY2(named, qPrintable(s.sectionName()));
        // The points that remain must still lie on the plane, so a gap may not be filled with a
        // made-up elevation such as 0.
        for (const SectionPoint &p : s.sectionPoints()) {
            const QPointF m = mapPosition(*station, p.offset);
            VG_NEAR(p.elevation, planeZ(m.x(), m.y()), 0.001);
        }
    }

    // A line that runs off the raster: the sections beyond it are empty and said to be.
    QVERIFY(writeLineGeoJson(path("long.geojson"), {A, QPointF(1400, 2020)}, QString(), QStringLiteral("EPSG:32647")));
    // The raster ends at x = 1100 while this line runs on to 1400, so station 0+300, at x = 1310,
    // is far outside it.
    const ProcessResult off = runCli({"sample", path("hole.tif"), path("long.geojson"), "-o", path("long.gxml"),
                                      "--interval", "100"});
    QVERIFY2(off.exitCode == 0, off.err.constData());
    QVERIFY2(off.err.contains("section 0+300 lies wholly outside the terrain's data"), off.err.constData());
}

void TestSampleCli::centreLineCarriedIntoTheTerrainsSystem()
{
    // The same two legs in latitude and longitude.
    OGRSpatialReferenceH utm = OSRNewSpatialReference(nullptr);
    OGRSpatialReferenceH geo = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(utm, 32647);
    OSRImportFromEPSG(geo, 4326);
    // The traditional order puts longitude first for EPSG:4326. Without it the x array would
    // receive latitudes, and the GeoJSON file needs longitude first.
    OSRSetAxisMappingStrategy(utm, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(geo, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH ct = OCTNewCoordinateTransformation(utm, geo);
    QVERIFY(ct);
    // The small test coordinates are moved to a plausible place in UTM zone 47N, so A becomes
    // (601010, 1502020). The raster below is moved by the same amounts.
    double x[3] = {A.x() + 600000, B.x() + 600000, C.x() + 600000};
    double y[3] = {A.y() + 1500000, B.y() + 1500000, C.y() + 1500000};
    // The arrays are converted in place: from here on x holds longitudes and y latitudes, in
    // degrees.
    QVERIFY(OCTTransform(ct, 3, x, y, nullptr));
    OCTDestroyCoordinateTransformation(ct);
    OSRDestroySpatialReference(utm);
    OSRDestroySpatialReference(geo);
    QVERIFY(writeLineGeoJson(path("lonlat.geojson"), {{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}}, QStringLiteral("CL"),
                             QStringLiteral("EPSG:4326")));
    RasterSpec far;
    // The shift is taken off again before planeZ is called, so the moved raster has the same
    // elevations as the unmoved one, and A still has planeZ(1010, 2020).
    far.z = [](double x, double y) { return planeZ(x - 600000, y - 1500000); };
    far.x0 += 600000;
    far.y0 += 1500000;
    far.crs = QStringLiteral("EPSG:32647");
    QVERIFY(writeRaster(path("far.tif"), far));
    const ProcessResult r = runCli({"sample", path("far.tif"), path("lonlat.geojson"), "-o", path("far.gxml")});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // The change of coordinate system is reported on the error stream although the run succeeds,
    // and the text must name both systems.
    QVERIFY2(r.err.contains("the centre line (WGS 84) is carried into the terrain's coordinate system (WGS 84 / UTM "
                            "zone 47N)"),
             r.err.constData());
    const OpenedSectionFile opened = openSectionFile(path("far.gxml"));
    QVERIFY(opened.ok());
    // The centre point of the first section is the line's first vertex.
    for (const SectionPoint &p : opened.document.sections.first().sectionPoints())
        if (p.offset == 0.0)
            VG_NEAR(p.elevation, planeZ(A.x(), A.y()), 0.001);
}

// Exit code 2 goes with input files that cannot be used and with a station beyond the line; code 1
// goes with options and arguments that are wrong in themselves.
void TestSampleCli::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // These are only names at this point. refused() writes points.geojson, garbage.tif and geo.tif
    // before it runs the command, and none.geojson is left missing on purpose.
    const QString t = path("plane.tif"), l = path("line.geojson"), o = path("refused.gxml");
    QTest::newRow("no line in the file") << QStringList{t, path("points.geojson"), "-o", o} << 2
                                         << path("points.geojson") + ": the file has no line";
    QTest::newRow("no line of that name") << QStringList{t, l, "-o", o, "--layer", "Other"} << 2
                                          << "no layer and no line named \"Other\"";
    QTest::newRow("geographic terrain") << QStringList{path("geo.tif"), l, "-o", o} << 2
                                        << path("geo.tif") + ": the terrain is in a geographic coordinate system";
    // Only the path and the colon are expected, because the reason after them comes from whatever
    // tried to read the file.
    QTest::newRow("unreadable terrain") << QStringList{path("garbage.tif"), l, "-o", o} << 2
                                        << path("garbage.tif") + ": ";
    QTest::newRow("missing centre line") << QStringList{t, path("none.geojson"), "-o", o} << 2
                                         << path("none.geojson") + ": No such file or directory";
    QTest::newRow("unreadable centre line") << QStringList{t, path("garbage.tif"), "-o", o} << 2
                                            << path("garbage.tif") + ": ";
    // Station 5+000 is 5000 m along a line that is 100 m long.
    QTest::newRow("a station off the line") << QStringList{t, l, "-o", o, "--stations", "5+000"} << 2
                                            << "station 5+000 lies off the centre line";
    QTest::newRow("interval of 0") << QStringList{t, l, "-o", o, "--interval", "0"} << 1
                                   << "the interval must be a number greater than 0";
    QTest::newRow("step not a number") << QStringList{t, l, "-o", o, "--step", "abc"} << 1
                                       << "--step takes a number, not 'abc'";
    QTest::newRow("no width") << QStringList{t, l, "-o", o, "--left", "0", "--right", "0"} << 1
                              << "left and right are both 0";
    // At this step a single metre of width would already take a thousand million points, so the
    // command must refuse by count before it samples.
    QTest::newRow("a hostile step") << QStringList{t, l, "-o", o, "--step", "1e-9"} << 1 << "more than 100000 points";
    QTest::newRow("bad station list") << QStringList{t, l, "-o", o, "--stations", "0+1x0"} << 1
                                      << "--stations: '0+1x0' is not a station";
    QTest::newRow("not a ground file") << QStringList{t, l, "-o", path("out.txt")} << 1
                                       << "written to a .gxml file";
    // The output path is the terrain itself, which a careless run would overwrite.
    QTest::newRow("over an input") << QStringList{t, l, "-o", t} << 1 << "is an input file";
    QTest::newRow("no output") << QStringList{t, l} << 1 << "usage: vantrelograph-cli sample TERRAIN CENTRELINE";
}

void TestSampleCli::refused()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    // These files are written again for each row, so a row also works when it is run alone.
    QVERIFY(writePointsGeoJson(path("points.geojson"), {A, B, C}));
    QVERIFY(writeFile(path("garbage.tif"), QByteArray(300, 'x')));
    RasterSpec geo;
    geo.z = planeZ;
    geo.crs = QStringLiteral("EPSG:4326");
    // The origin and cell size are in degrees here, to suit the geographic system.
    geo.x0 = 100;
    geo.y0 = 14;
    geo.cell = 0.001;
    QVERIFY(writeRaster(path("geo.tif"), geo));
    const ProcessResult r = runCli(QStringList{"sample"} + args);
    QCOMPARE(r.exitCode, code);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.startsWith("vantrelograph-cli: sample: "), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    // One newline means one line of error text: no usage block or library message may come with
    // it.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    // The rows share this folder, so once any of them left the file behind, the rows after it
    // would fail here too.
    QVERIFY(!QFile::exists(path("refused.gxml")));
}

// The tests need no window or display, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestSampleCli)
#include "tst_samplecli.moc"
