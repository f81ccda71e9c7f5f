// SPDX-License-Identifier: GPL-3.0-or-later
// Terrain and centre line files the tests write for themselves.
#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

namespace vgtest {

/// A raster: columns x rows cells, the upper-left corner at (x0, y0), square
/// cells of size (y falls with the row), band 1 Float64 of z(x, y) at each
/// cell centre; cells for which hole(column, row) is true hold noData.
struct RasterSpec
{
    int columns = 50;
    int rows = 40;
    double x0 = 1000.0;
    double y0 = 2080.0;
    double cell = 2.0;
    std::function<double(double x, double y)> z;
    std::function<bool(int column, int row)> hole;
    double noData = -9999.0;
    bool writeNoData = true;
    /// "EPSG:32647"; none when empty.
    QString crs;
    /// "GTiff" or "AAIGrid".
    QString driver = QStringLiteral("GTiff");
    /// Write no georeference at all.
    bool noGeoreference = false;
};

/// Writes the raster; false with GDAL's reason.
bool writeRaster(const QString &path, const RasterSpec &spec, QString *error = nullptr);

/// A GeoJSON file of one LineString feature (and a crs member when crs is
/// given, "EPSG:32647"); points first features when withPoints is true.
bool writeLineGeoJson(const QString &path, const QVector<QPointF> &vertices, const QString &name = QString(),
                      const QString &crs = QString());

/// A GeoJSON file of point features only.
bool writePointsGeoJson(const QString &path, const QVector<QPointF> &points);

/// A LandXML file with one Surface of points (x, y, z) and triangles
/// (1-based point ids in faces).
bool writeLandXmlSurface(const QString &path, const QString &name, const QVector<std::array<double, 3>> &points,
                         const QVector<std::array<int, 3>> &faces, const QString &epsg = QString());

/// The plane the plane rasters hold.
inline double planeZ(double x, double y)
{
    return 100.0 + 0.02 * (x - 1000.0) - 0.03 * (y - 2000.0);
}

} // namespace vgtest
