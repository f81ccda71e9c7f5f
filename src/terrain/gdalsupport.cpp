// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/gdalsupport.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <mutex>

namespace vg {

// May be called before each use of GDAL: the drivers are registered by the first call, and a call
// from another thread meanwhile waits until that is done.
void ensureGdalRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

// The quiet handler keeps messages from being printed while GDAL still records them for lastError.
// The reset drops an older message, so that what is read later arose within this scope.
GdalErrorScope::GdalErrorScope()
{
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
}

// Handlers form a stack, so scopes have to end in the reverse order of their start.
GdalErrorScope::~GdalErrorScope()
{
    CPLPopErrorHandler();
}

// Line breaks become spaces so that the message fits into a one-line error text; it is empty when
// nothing was recorded.
QString GdalErrorScope::lastError()
{
    QString text = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

CoordinateSystem::CoordinateSystem() = default;
CoordinateSystem::~CoordinateSystem() = default;

// Each copy owns its own clone; an unknown system, which holds no object, copies as unknown.
CoordinateSystem::CoordinateSystem(const CoordinateSystem &other)
{
    if (other.m_srs)
        m_srs.reset(other.m_srs->Clone());
}

CoordinateSystem &CoordinateSystem::operator=(const CoordinateSystem &other)
{
    if (this != &other)
        m_srs.reset(other.m_srs ? other.m_srs->Clone() : nullptr);
    return *this;
}

CoordinateSystem CoordinateSystem::fromDefinition(const QString &definition, bool *ok)
{
    GdalErrorScope quiet;
    CoordinateSystem cs;
    // Read into a separate object, so that a failed or blank definition leaves the result unknown
    // rather than half set.
    auto srs = std::make_unique<OGRSpatialReference>();
    const bool read = !definition.trimmed().isEmpty()
                      && srs->SetFromUserInput(definition.toUtf8().constData(),
                                               OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS)
                             == OGRERR_NONE;
    if (read) {
        // Fixes x as longitude or easting and y as latitude or northing. Without it, systems such
        // as EPSG:4326 would expect latitude first and transform would swap the coordinates.
        srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        cs.m_srs = std::move(srs);
    }
    if (ok)
        *ok = read;
    return cs;
}

CoordinateSystem CoordinateSystem::fromGdal(const OGRSpatialReference *srs)
{
    CoordinateSystem cs;
    if (srs && !srs->IsEmpty()) {
        // The axis order is set on a clone, so the caller's object stays as it is and remains the
        // caller's.
        cs.m_srs.reset(srs->Clone());
        cs.m_srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    }
    return cs;
}

bool CoordinateSystem::isGeographic() const
{
    return m_srs && m_srs->IsGeographic();
}

// Gives the metres in one unit, for example 0.3048 for international feet. Unknown and geographic
// systems also give 1.0, so ask isGeographic before taking the coordinates for metres.
double CoordinateSystem::linearUnitsInMetres() const
{
    if (!m_srs || !m_srs->IsProjected())
        return 1.0;
    const double units = m_srs->GetLinearUnits();
    return units > 0.0 && std::isfinite(units) ? units : 1.0;
}

QString CoordinateSystem::name() const
{
    if (!m_srs)
        return QStringLiteral("unknown");
    const char *n = m_srs->GetName();
    return n && *n ? QString::fromUtf8(n) : QStringLiteral("unnamed");
}

bool CoordinateSystem::isSame(const CoordinateSystem &other) const
{
    // Two unknown systems count as the same, an unknown and a known one do not.
    if (!m_srs || !other.m_srs)
        return !m_srs && !other.m_srs;
    const char *options[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS",
                             nullptr};
    return m_srs->IsSame(other.m_srs.get(), options);
}

// Carries the points over in place. Both points and error must be valid pointers, and error is
// written only on failure.
bool CoordinateSystem::transform(const CoordinateSystem &target, QVector<QPointF> *points, QString *error) const
{
    if (!m_srs || !target.m_srs) {
        *error = QStringLiteral("a coordinate system is unknown");
        return false;
    }
    GdalErrorScope quiet;
    std::unique_ptr<OGRCoordinateTransformation> ct(OGRCreateCoordinateTransformation(m_srs.get(), target.m_srs.get()));
    if (!ct) {
        const QString why = GdalErrorScope::lastError();
        *error = QStringLiteral("no transformation from %1 to %2%3")
                     .arg(name(), target.name(), why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'));
        return false;
    }
    const int n = points->size();
    std::vector<double> x(n), y(n);
    std::vector<int> success(n, 0);
    for (int i = 0; i < n; ++i) {
        x[i] = (*points)[i].x();
        y[i] = (*points)[i].y();
    }
    // An empty list succeeds without a call. On failure the flags tell which point to name, and
    // its coordinates are still the original ones, since results go into x and y first.
    if (n > 0 && !ct->Transform(n, x.data(), y.data(), nullptr, success.data())) {
        for (int i = 0; i < n; ++i) {
            if (!success[i]) {
                *error = QStringLiteral("the point (%1, %2) cannot be carried from %3 to %4")
                             .arg((*points)[i].x(), 0, 'f', 3)
                             .arg((*points)[i].y(), 0, 'f', 3)
                             .arg(name(), target.name());
                return false;
            }
        }
        *error = QStringLiteral("the points cannot be carried from %1 to %2").arg(name(), target.name());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        // A result can be infinite without a reported failure, so each one is tested before it
        // replaces its point.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            *error = QStringLiteral("the point (%1, %2) cannot be carried from %3 to %4")
                         .arg((*points)[i].x(), 0, 'f', 3)
                         .arg((*points)[i].y(), 0, 'f', 3)
                         .arg(name(), target.name());
            return false;
        }
        (*points)[i] = QPointF(x[i], y[i]);
    }
    return true;
}

} // namespace vg
