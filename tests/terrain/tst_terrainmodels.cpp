// SPDX-License-Identifier: GPL-3.0-or-later
// Terrain models: bilinear sampling of rasters and its no-data rules, the
// cell and triangle edges a section line crosses, and every file refused.
#include "terrain/rasterterrain.h"
#include "document/terrainfile.h"
#include "terrain/tinterrain.h"

#include "common/testutil.h"
#include "terrainfixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace vg;
using namespace vgtest;

// The tests reach the models through openTerrain, which chooses the reader for the file, and use
// only the TerrainModel interface: extent, elevationAt, edgeCrossings and readError. Raster files
// are shared from initTestCase; the TIN and the broken files are written by the tests that use
// them.
class TestTerrainModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void planeIsExact_data();
    void planeIsExact();
    void noDataRules_data();
    void noDataRules();
    void cellEdges_data();
    void cellEdges();
    void tin_data();
    void tin();
    void refused_data();
    void refused();
    void damagedBlocks();

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestTerrainModels::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // 50 x 40 cells of 2 m from (1000, 2000) to (1100, 2080); a hole of
    // cells 20..22 x 10..11.
    RasterSpec plane;
    plane.z = planeZ;
    QString error;
    QVERIFY2(writeRaster(path("plane.tif"), plane, &error), qPrintable(error));
    // Only the driver changes, so both files hold the same plane and any difference in the samples
    // comes from the format.
    plane.driver = QStringLiteral("AAIGrid");
    QVERIFY2(writeRaster(path("plane.asc"), plane, &error), qPrintable(error));
    RasterSpec holed;
    holed.z = planeZ;
    // Columns count from the west and rows from the north: column 20 has its centre at x = 1041,
    // and row 10 at y = 2080 - 21 = 2059.
    holed.hole = [](int c, int r) { return c >= 20 && c <= 22 && r >= 10 && r <= 11; };
    QVERIFY2(writeRaster(path("hole.tif"), holed, &error), qPrintable(error));
}

void TestTerrainModels::planeIsExact_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("GeoTIFF") << "plane.tif" << 1e-9;
    // The tolerance is wider because an ASCII grid keeps its elevations as decimal text, which can
    // round them.
    QTest::newRow("ASCII grid") << "plane.asc" << 1e-6;
}

void TestTerrainModels::planeIsExact()
{
    QFETCH(QString, file);
    QFETCH(double, tolerance);
    QString error;
    std::unique_ptr<TerrainModel> t = openTerrain(path(file), &error);
    QVERIFY2(t, qPrintable(error));
    // In this rectangle top() is the smallest y, the southern edge at 2000, and the height is
    // positive towards the north.
    const QRectF e = t->extent();
    VG_NEAR(e.left(), 1000.0, 1e-9);
    VG_NEAR(e.top(), 2000.0, 1e-9);
    VG_NEAR(e.width(), 100.0, 1e-9);
    VG_NEAR(e.height(), 80.0, 1e-9);
    // Bilinear sampling of a plane gives the plane, anywhere between the
    // outermost cell centres (1 m in from the edges).
    for (double x = 1001.0; x <= 1099.0; x += 3.7) {
        // The steps 3.7 and 2.9 do not divide evenly into the 2 m cells, so the samples fall at
        // many different places between the centres.
        for (double y = 2001.0; y <= 2079.0; y += 2.9) {
            const std::optional<double> z = t->elevationAt(x, y);
            QVERIFY2(z, qPrintable(QStringLiteral("no value at %1 %2").arg(x).arg(y)));
            VG_NEAR(*z, planeZ(x, y), tolerance);
        }
    }
    // On the last centre lines themselves.
    VG_NEAR(*t->elevationAt(1099.0, 2079.0), planeZ(1099.0, 2079.0), tolerance);
    // The outermost centres belong to the area with values. No further centre lies beyond them to
    // interpolate with, so a strict comparison or an index one too far would lose these points.
    VG_NEAR(*t->elevationAt(1001.0, 2001.0), planeZ(1001.0, 2001.0), tolerance);
}

void TestTerrainModels::noDataRules_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("hasValue");
    // The hole holds cells 20..22 (centres x 1041..1045) and rows 10..11
    // (centres y 2059 and 2057).
    QTest::newRow("inside the hole") << 1043.0 << 2058.0 << false;
    // The neighbours are the centres x 1039 and 1041 by y 2059 and 2061. One of them, (1041,
    // 2059), is in the hole, and a single missing neighbour is enough to leave no value.
    QTest::newRow("one neighbour in the hole") << 1040.5 << 2059.5 << false;
    // This point is north of the hole's edge at y = 2060, inside a cell that holds data, yet it
    // still has (1041, 2059) among its four neighbours.
    QTest::newRow("just clear of the hole") << 1040.9 << 2060.1 << false;
    // Here the rows used are y 2061 and 2063, both north of the hole, so the value must be there
    // and exact.
    QTest::newRow("clear: all four neighbours hold data") << 1039.5 << 2061.5 << true;
    // The raster reaches to x = 1100, but its last centre is at 1099, and values are not carried
    // on beyond it.
    QTest::newRow("between the last centre and the edge") << 1099.5 << 2040.0 << false;
    QTest::newRow("left of the first centre") << 1000.5 << 2040.0 << false;
    QTest::newRow("outside the raster") << 1200.0 << 2040.0 << false;
    // Cell numbers worked out from such coordinates do not fit an integer, so the range has to be
    // checked before any conversion.
    QTest::newRow("far away") << -1e300 << 1e300 << false;
}

void TestTerrainModels::noDataRules()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, hasValue);
    QString error;
    std::unique_ptr<TerrainModel> t = openTerrain(path("hole.tif"), &error);
    QVERIFY2(t, qPrintable(error));
    const std::optional<double> z = t->elevationAt(x, y);
    QCOMPARE(bool(z), hasValue);
    if (z)
        VG_NEAR(*z, planeZ(x, y), 1e-9);
    // A point without data is an ordinary answer and must leave no read error; damagedBlocks
    // covers the other case.
    QVERIFY(t->readError().isEmpty());
}

void TestTerrainModels::cellEdges_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QVector<double>>("expected");
    // Centre lines at x = 1001, 1003, ... and y = 2079, 2077, ...
    QTest::newRow("east, three columns") << QPointF(1000.0, 2040.5) << QPointF(1006.0, 2040.5)
                                         << QVector<double>{1.0 / 6, 3.0 / 6, 5.0 / 6};
    QTest::newRow("north, two rows") << QPointF(1010.5, 2040.0) << QPointF(1010.5, 2044.0)
                                     << QVector<double>{0.25, 0.75};
    // The lines x = 1001 and y = 2001 are met at the same spot, and both are reported: equal
    // fractions are not merged.
    QTest::newRow("diagonal, both") << QPointF(1000.0, 2000.0) << QPointF(1002.0, 2002.0)
                                    << QVector<double>{0.5, 0.5};
    QTest::newRow("beyond the raster, none") << QPointF(1200.0, 2040.0) << QPointF(1300.0, 2040.0)
                                             << QVector<double>{};
}

void TestTerrainModels::cellEdges()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(QVector<double>, expected);
    QString error;
    std::unique_ptr<TerrainModel> t = openTerrain(path("plane.tif"), &error);
    QVERIFY2(t, qPrintable(error));
    std::vector<double> got;
    t->edgeCrossings(a, b, &got);
    // The test does not rely on any order of the crossings, so they are sorted before being
    // compared with the ascending lists.
    std::sort(got.begin(), got.end());
    // The count is compared first, which also keeps the indexing below within the vector.
    QCOMPARE(int(got.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        VG_NEAR(got[i], expected[i], 1e-12);
}

void TestTerrainModels::tin_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("hasValue");
    QTest::newRow("inside the first triangle") << QPointF(3, 1) << true;
    // The point lies on an edge of two triangles. Rounding must not push it out of both and leave
    // a gap in the surface.
    QTest::newRow("on the shared edge") << QPointF(5, 5) << true;
    QTest::newRow("on a corner") << QPointF(10, 10) << true;
    QTest::newRow("inside the other triangle") << QPointF(1, 8) << true;
    // The third triangle is bounded below by the edge from (10, 0) to (20, 10), which is at y = 5
    // where x = 15. The point at y = 2 is therefore outside, although within the surface's
    // bounding box.
    QTest::newRow("in the notch no triangle covers") << QPointF(15, 2) << false;
    QTest::newRow("outside") << QPointF(-1, 5) << false;
}

void TestTerrainModels::tin()
{
    QFETCH(QPointF, at);
    QFETCH(bool, hasValue);
    // A square of two triangles and a third one beside it, all on one plane,
    // through the LandXML reader (northing first in the file).
    auto z = [](double x, double y) { return 50.0 + 0.5 * x - 0.25 * y; };
    const QVector<std::array<double, 3>> pts = {{0, 0, z(0, 0)},   {10, 0, z(10, 0)}, {10, 10, z(10, 10)},
                                                {0, 10, z(0, 10)}, {20, 10, z(20, 10)}};
    const QString file = path("tin.xml");
    // Faces name their points counting from 1, so {2, 5, 3} is the triangle (10, 0), (20, 10),
    // (10, 10).
    QVERIFY(writeLandXmlSurface(file, QStringLiteral("Ground"), pts, {{1, 2, 3}, {1, 3, 4}, {2, 5, 3}}));
    QString error;
    std::unique_ptr<TerrainModel> t = openTerrain(file, &error);
    QVERIFY2(t, qPrintable(error));
    const std::optional<double> e = t->elevationAt(at.x(), at.y());
    QCOMPARE(bool(e), hasValue);
    if (e)
        VG_NEAR(*e, z(at.x(), at.y()), 1e-9);
    // A line across the square at y = 4 crosses the left side, the diagonal
    // (0,0)-(10,10) at x = 4 and the right side.
    std::vector<double> t4;
    // The segment is 10 m long and starts at x = -2, so x = 0 is at 0.2 and x = 4 at 0.6. It ends
    // at x = 8, short of the side at x = 10, which leaves two crossings.
    t->edgeCrossings(QPointF(-2, 4), QPointF(8, 4), &t4);
    std::sort(t4.begin(), t4.end());
    QCOMPARE(int(t4.size()), 2);
    VG_NEAR(t4[0], 0.2, 1e-12); // x = 0
    VG_NEAR(t4[1], 0.6, 1e-12); // x = 4, the diagonal
}

void TestTerrainModels::refused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.tif" << "No such file";
    // The dot stands for the temporary folder itself; refused() puts the folder's path in its
    // place.
    QTest::newRow("a folder") << "." << "is a folder";
    QTest::newRow("empty") << "empty.tif" << "raster";
    QTest::newRow("garbage") << "garbage.tif" << "raster";
    QTest::newRow("geographic") << "geographic.tif" << "geographic coordinate system";
    QTest::newRow("no georeference") << "nogeo.tif" << "no georeference";
    QTest::newRow("one cell") << "onecell.tif" << "at least 2 x 2";
    QTest::newRow("LandXML without a surface") << "nosurface.xml" << "no Surface";
    // The file has three points, and its only face is {1, 2, 9}.
    QTest::newRow("LandXML face naming no point") << "badface.xml" << "names point 9";
    QTest::newRow("LandXML point of two numbers") << "badpoint.xml" << "northing, easting and elevation";
    QTest::newRow("LandXML cut short") << "cut.xml" << "line";
}

void TestTerrainModels::refused()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    writeFile(path("empty.tif"), QByteArray());
    // The length is given because the text contains a zero byte, at which a plain string would end
    // after three characters. The start looks like a TIFF file, so the refusal has to come from
    // what follows it.
    writeFile(path("garbage.tif"), QByteArray("II*\0garbage garbage garbage", 27));
    RasterSpec s;
    s.z = planeZ;
    QVERIFY(writeRaster(path("whole.tif"), s));
    writeFile(path("truncated.tif"), readFile(path("whole.tif")).left(300));
    // The spec that made a good raster is reused, now in degrees, so the coordinate system is the
    // reason for refusal and not the cells.
    s.crs = QStringLiteral("EPSG:4326");
    s.x0 = 100.0;
    s.y0 = 14.0;
    s.cell = 0.001;
    QVERIFY(writeRaster(path("geographic.tif"), s));
    RasterSpec n;
    n.z = planeZ;
    n.noGeoreference = true;
    QVERIFY(writeRaster(path("nogeo.tif"), n));
    RasterSpec one;
    one.z = planeZ;
    // Bilinear sampling needs two centres in each direction, which a single cell cannot give.
    one.columns = one.rows = 1;
    QVERIFY(writeRaster(path("onecell.tif"), one));
    writeFile(path("nosurface.xml"), "<?xml version=\"1.0\"?>\n<LandXML><Surfaces/></LandXML>\n");
    QVERIFY(writeLandXmlSurface(path("badface.xml"), QStringLiteral("S"), {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {{1, 2, 9}}));
    writeFile(path("badpoint.xml"), "<LandXML><Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"1\">1 2</P>"
                                    "</Pnts></Definition></Surface></Surfaces></LandXML>");
    writeFile(path("cut.xml"), "<LandXML><Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"1\">1 2 3</P><P id");
    QString error;
    std::unique_ptr<TerrainModel> t = openTerrain(file == QLatin1String(".") ? m_dir.path() : path(file), &error);
    QVERIFY(!t);
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The reason must fit on one line, even when it comes from an XML or raster reader.
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

void TestTerrainModels::damagedBlocks()
{
    // The header is whole, the cells are cut off: the file opens, and reading
    // its cells says why it failed instead of giving no data.
    RasterSpec s;
    s.z = planeZ;
    QVERIFY(writeRaster(path("whole.tif"), s));
    writeFile(path("truncated.tif"), readFile(path("whole.tif")).left(400));
    QString error;
    std::unique_ptr<TerrainModel> t = openTerrain(path("truncated.tif"), &error);
    // Either outcome is accepted: the cut file may be refused at once, provided a reason is given,
    // or it may open and fail when its cells are read.
    if (!t) {
        QVERIFY(!error.isEmpty());
        return;
    }
    // This call has to come first, since it is what makes the model read cells and record the
    // error checked next.
    QVERIFY(!t->elevationAt(1050.0, 2040.0));
    QVERIFY2(t->readError().contains("cannot read"), qPrintable(t->readError()));
}

QTEST_GUILESS_MAIN(TestTerrainModels)
#include "tst_terrainmodels.moc"
