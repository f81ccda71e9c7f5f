// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrainfixtures.h"

#include "common/testutil.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QByteArray>

#include <vector>

namespace vgtest {

// Writes the terrain and centre line inputs the tests read back: rasters through GDAL, and GeoJSON
// and LandXML as text assembled by hand and passed to writeFile. The raster writer samples the
// spec's z at the cell centres into one array, then takes one of two ways: a GTiff is created at
// the path itself, while another driver gets a copy of a dataset held in memory. GDAL's own error
// output is silenced meanwhile, and its last message goes to the caller's error string. The text
// writers return what writeFile returns.
bool writeRaster(const QString &path, const RasterSpec &s, QString *error)
{
    GDALAllRegister();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Reads GDAL's message before popping the handler. Every return after the push pops exactly
    // once, here or at the end; a missed pop would leave GDAL silent for the tests that follow.
    // The caller may pass a null error.
    auto fail = [&](const char *what) {
        if (error)
            *error = QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(CPLGetLastErrorMsg());
        CPLPopErrorHandler();
        return false;
    };
    // ASCII grids are made by copying a raster held in memory.
    const bool direct = s.driver == QLatin1String("GTiff");
    GDALDriverH driver = GDALGetDriverByName(direct ? "GTiff" : "MEM");
    if (!driver)
        return fail("no driver");
    GDALDatasetH ds = GDALCreate(driver, direct ? path.toUtf8().constData() : "", s.columns, s.rows, 1, GDT_Float64,
                                 nullptr);
    if (!ds)
        return fail("cannot create");
    if (!s.noGeoreference) {
        // North-up transform: the origin is the upper-left corner and the row step is negative.
        // With the defaults the top edge is y = 2080 and the bottom edge 2080 - 40 * 2 = 2000.
        double gt[6] = {s.x0, s.cell, 0.0, s.y0, 0.0, -s.cell};
        GDALSetGeoTransform(ds, gt);
    }
    if (!s.crs.isEmpty()) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        OSRSetFromUserInput(srs, s.crs.toUtf8().constData());
        // The dataset keeps its own copy of the reference, so this one still has to be destroyed
        // here.
        GDALSetSpatialRef(ds, srs);
        OSRDestroySpatialReference(srs);
    }
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    if (s.writeNoData)
        GDALSetRasterNoDataValue(band, s.noData);
    // The cast comes first so that the product is formed in size_t and not in int.
    std::vector<double> values(size_t(s.columns) * s.rows);
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            // Half a cell is added to reach the centre: with the defaults, cell (0, 0) is sampled
            // at (1001, 2079). This holds with noGeoreference too, where the values still follow
            // x0 and y0 though the file does not state them.
            const double x = s.x0 + (c + 0.5) * s.cell, y = s.y0 - (r + 0.5) * s.cell;
            // An empty hole function means no holes. z must be set unless every cell is a hole,
            // since calling an empty std::function throws. Holes get noData even when writeNoData
            // is false, and are then ordinary values to a reader.
            values[size_t(r) * s.columns + c] = (s.hole && s.hole(c, r)) ? s.noData : s.z(x, y);
        }
    }
    if (GDALRasterIO(band, GF_Write, 0, 0, s.columns, s.rows, values.data(), s.columns, s.rows, GDT_Float64, 0, 0)
        != CE_None) {
        GDALClose(ds);
        return fail("cannot write");
    }
    if (!direct) {
        GDALDriverH out = GDALGetDriverByName(s.driver.toUtf8().constData());
        // Twelve decimals keep the text grid close to the Float64 values, so that tests can
        // compare heights tightly. The list must end with a null pointer.
        const char *options[] = {"DECIMAL_PRECISION=12", nullptr};
        GDALDatasetH copy = out ? GDALCreateCopy(out, path.toUtf8().constData(), ds, FALSE, const_cast<char **>(options),
                                                 nullptr, nullptr)
                                : nullptr;
        // The source is closed before the copy is checked, so that it is released whether or not
        // the copy succeeded.
        GDALClose(ds);
        if (!copy)
            return fail("cannot copy");
        GDALClose(copy);
    } else {
        // Closing is what flushes the GeoTIFF to disk; a test opening the path earlier could find
        // it incomplete.
        GDALClose(ds);
    }
    CPLPopErrorHandler();
    return true;
}

static QByteArray crsMember(const QString &crs)
{
    if (crs.isEmpty())
        return QByteArray();
    // Takes what follows the first colon, so "EPSG:32647" gives "32647". The member returned ends
    // in a comma because it is placed directly before "features".
    const QString code = crs.section(QLatin1Char(':'), 1);
    return QByteArray("\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::") + code.toUtf8()
           + "\"}},";
}

bool writeLineGeoJson(const QString &path, const QVector<QPointF> &vertices, const QString &name, const QString &crs)
{
    QByteArray coords;
    for (const QPointF &p : vertices) {
        if (!coords.isEmpty())
            coords += ',';
        // Seventeen significant digits bring a double back unchanged from text, so a reader gets
        // the very coordinates the test gave.
        coords += '[' + QByteArray::number(p.x(), 'g', 17) + ',' + QByteArray::number(p.y(), 'g', 17) + ']';
    }
    const QByteArray text = "{\"type\":\"FeatureCollection\"," + crsMember(crs)
                            + "\"features\":[{\"type\":\"Feature\",\"properties\":{\"name\":\"" + name.toUtf8()
                            + "\"},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[" + coords + "]}}]}\n";
    return writeFile(path, text);
}

bool writePointsGeoJson(const QString &path, const QVector<QPointF> &points)
{
    QByteArray features;
    for (const QPointF &p : points) {
        if (!features.isEmpty())
            features += ',';
        features += "{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Point\",\"coordinates\":["
                    + QByteArray::number(p.x(), 'g', 17) + ',' + QByteArray::number(p.y(), 'g', 17) + "]}}";
    }
    return writeFile(path, "{\"type\":\"FeatureCollection\",\"features\":[" + features + "]}\n");
}

bool writeLandXmlSurface(const QString &path, const QString &name, const QVector<std::array<double, 3>> &points,
                         const QVector<std::array<int, 3>> &faces, const QString &epsg)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n";
    if (!epsg.isEmpty())
        x += "  <CoordinateSystem epsgCode=\"" + epsg.toUtf8() + "\"/>\n";
    x += "  <Surfaces>\n    <Surface name=\"" + name.toUtf8() + "\">\n      <Definition surfType=\"TIN\">\n        <Pnts>\n";
    // The points come as x, y, z but LandXML lists northing first, so index 1 is written before
    // index 0: (1000, 2000, 5) becomes "2000 1000 5". Ids start at 1.
    for (int i = 0; i < points.size(); ++i)
        x += "          <P id=\"" + QByteArray::number(i + 1) + "\">" + QByteArray::number(points[i][1], 'g', 17) + ' '
             + QByteArray::number(points[i][0], 'g', 17) + ' ' + QByteArray::number(points[i][2], 'g', 17) + "</P>\n";
    x += "        </Pnts>\n        <Faces>\n";
    // The ids are written as given, so faces must already count from 1 to match the points above.
    for (const auto &f : faces)
        x += "          <F>" + QByteArray::number(f[0]) + ' ' + QByteArray::number(f[1]) + ' ' + QByteArray::number(f[2])
             + "</F>\n";
    x += "        </Faces>\n      </Definition>\n    </Surface>\n  </Surfaces>\n</LandXML>\n";
    return writeFile(path, x);
}

} // namespace vgtest
