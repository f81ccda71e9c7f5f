// SPDX-License-Identifier: GPL-3.0-or-later
// What every use of GDAL here shares: its drivers registered once, its error
// messages caught instead of printed, and coordinate systems compared and
// carried over by it.
#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

#include <memory>

class OGRSpatialReference;

namespace vg {

/// Registers GDAL's drivers (once per process).
void ensureGdalRegistered();

/// While alive, GDAL's errors on this thread are kept instead of printed;
/// lastError() gives the last one as one line.
class GdalErrorScope
{
public:
    GdalErrorScope();
    ~GdalErrorScope();
    GdalErrorScope(const GdalErrorScope &) = delete;
    GdalErrorScope &operator=(const GdalErrorScope &) = delete;

    /// GDAL's last error message on this thread, on one line; empty when none.
    static QString lastError();
};

/// A coordinate system, or none where a file gives none.
class CoordinateSystem
{
public:
    CoordinateSystem();
    ~CoordinateSystem();
    CoordinateSystem(const CoordinateSystem &other);
    CoordinateSystem &operator=(const CoordinateSystem &other);

    /// From any definition GDAL reads ("EPSG:32647", WKT, PROJ text); none
    /// (and false) when it cannot read it.
    static CoordinateSystem fromDefinition(const QString &definition, bool *ok = nullptr);
    /// A copy of GDAL's own object; none for nullptr.
    static CoordinateSystem fromGdal(const OGRSpatialReference *srs);

    bool isNull() const { return !m_srs; }
    /// Latitude and longitude in degrees.
    bool isGeographic() const;
    /// Metres per unit of its map coordinates (1 for metres, 0.3048 for feet).
    double linearUnitsInMetres() const;
    /// Its name as GDAL gives it ("WGS 84 / UTM zone 47N"), or "unknown".
    QString name() const;
    /// The same coordinate system, as GDAL compares them.
    bool isSame(const CoordinateSystem &other) const;

    /// Carries points from this system into target, easting first in both.
    /// Fails with GDAL's reason when it cannot.
    bool transform(const CoordinateSystem &target, QVector<QPointF> *points, QString *error) const;

    const OGRSpatialReference *gdal() const { return m_srs.get(); }

private:
    std::unique_ptr<OGRSpatialReference> m_srs;
};

} // namespace vg
