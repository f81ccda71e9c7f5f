// SPDX-License-Identifier: GPL-3.0-or-later
// Earthwork quantities between consecutive cross sections: cut and fill
// volumes by the average end area or the prismoidal method, their running
// sums and the mass ordinate of the mass-haul diagram.
#pragma once

#include "geometry/utilities.h"
#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vg {

/// How the volume between two sections is computed.
enum class VolumeMethod {
    /// L x (A1 + A2) / 2.
    AverageEnd,
    /// The average end area volume less the prismoidal correction
    /// L / 12 x (c1 - c2) x (D1 - D2) where the centre line lies in cut (or
    /// fill) at both ends.
    Prismoidal,
};

/// The method's token on the command line and in files: "average-end", "prismoidal".
QString volumeMethodToken(VolumeMethod method);
/// The method a token names, if any.
std::optional<VolumeMethod> volumeMethodFromToken(const QString &token);
/// The method's name as the user reads it: "Average end area", "Prismoidal".
QString volumeMethodLabel(VolumeMethod method);

/// What the volumes are computed with.
struct EarthworkOptions
{
    VolumeMethod method = VolumeMethod::AverageEnd;
    /// Shrinkage or bulking of the cut: the mass ordinate counts cutFactor x cut.
    double cutFactor = 1.0;
    /// When set, the sections stand at 0, D, 2D, ... in table order and their
    /// names are not read for stations.
    std::optional<double> spacing;
};

/// Where the centre line (offset 0) of one section pair passes.
struct CentreLine
{
    /// Cut or fill when a closed cut or fill area holds the centre line.
    CutFillKind kind = CutFillKind::Neither;
    /// Depth of cut or height of fill at the centre line, metres.
    double depth = 0.0;
    /// Width (extent in offset) of the area that holds the centre line, metres.
    double width = 0.0;
};

/// The centre line of a section pair: the vertical between the ground and the
/// typical line at offset 0 and the closed area of the pair that holds it.
CentreLine centreLineOf(const CrossSection &ground, const CrossSection &typical, const PolygonCutFillArea &areas,
                        int surveyType);

/// One section of the report, in station order.
struct EarthworkRow
{
    /// 1-based position of the section in the table.
    int sectionno = 0;
    QString name;
    /// Metres along the road.
    double station = 0.0;
    /// Why the section has no areas (no typical section, fewer than two
    /// points); empty when it has. Such a section ends a run: no volume is
    /// computed across it.
    QString problem;
    /// The sheet's cut and fill totals of the section, square metres.
    double cutArea = 0.0;
    double fillArea = 0.0;
    CentreLine centre;
    /// From the previous station to this one, cubic metres (0 on the first row
    /// and on either side of a section without areas).
    double cutVolume = 0.0;
    double fillVolume = 0.0;
    double cumulativeCut = 0.0;
    double cumulativeFill = 0.0;
    /// Running sum of cutFactor x cut volume - fill volume.
    double massOrdinate = 0.0;

    bool hasAreas() const { return problem.isEmpty(); }
};

/// The volumes of a whole road.
struct EarthworkReport
{
    /// Why nothing could be computed (stations that cannot be read, two
    /// sections at one station, an option out of range); empty on success.
    QString error;
    EarthworkOptions options;
    QVector<EarthworkRow> rows;
    /// What the user should know about a result that was computed: the table
    /// order, sections without areas, unused typical sections.
    QStringList notes;
    double totalCut = 0.0;
    double totalFill = 0.0;
    /// cutFactor x totalCut.
    double adjustedCut = 0.0;
    /// The mass ordinate at the last station (adjustedCut - totalFill).
    double finalMassOrdinate = 0.0;

    bool ok() const { return error.isEmpty(); }
};

/// Computes the volumes of the section pairs of a sheet: ground section k with
/// typical section k, the cut and fill areas of gtints entry k.
EarthworkReport computeEarthwork(const SectionList &gsections, const SectionList &tsections,
                                 const GroundTypicalIntersections &gtints, int surveyType,
                                 const EarthworkOptions &options);

/// A note on one row of the report: "Section 3 "0+050" at station 50.000:
/// NOTES." with the notes joined by semicolons.
QString earthworkRowNote(const EarthworkRow &row, const QStringList &notes);

} // namespace vg
