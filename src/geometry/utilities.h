// SPDX-License-Identifier: GPL-3.0-or-later
// Ground/typical intersections, the closed cut and fill areas between them and
// the interval offset/elevation points. All values are world metres of a
// section: offset (negative left of the centre line) and the vertical value as
// stored (an elevation in a land survey, a depth in a hydrographic one).
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// The closed areas of one section pair: areas[i] (square metres, signed)
/// belongs to polygons[i], whose first vertex is repeated at the end.
struct PolygonCutFillArea
{
    QVector<double> areas;
    QVector<QVector<QPointF>> polygons;
};

/// The crossings of the typical line of one section pair with its ground line.
/// pointints, nointtypicals and nointgrounds are indexed together.
struct GroundTypicalIntersection
{
    QString sectionname;          // name of the ground section
    int sectionno = 0;            // 1-based position of the pair
    int numintpoint = 0;          // number of crossings found
    int numloop = 0;              // closed areas: numintpoint - 1, or 0
    bool cancalcarea = false;     // at least one crossing exists
    QVector<int> nointtypicals;   // typical segment of each crossing
    QVector<int> nointgrounds;    // ground segment of each crossing
    QVector<QPointF> pointints;   // crossings (offset, value) in the order found
    PolygonCutFillArea polygonareas;
};

using GroundTypicalIntersections = QVector<GroundTypicalIntersection>;

/// Euclidean distance between two points.
double findDistance(const QPointF &p1, const QPointF &p2);

/// Direction from p1 to p2 in radians in [0, 2*pi), measured from +y turning
/// toward +x; identical points give 0.
double findAzimuth(const QPointF &p1, const QPointF &p2);

/// Intersection of segment p1-p2 with segment p3-p4 by the azimuth method;
/// a candidate is kept only when it lies on both segments within 1e-13 m.
/// Level first segments are recognised within 1e-13 rad, level second
/// segments and parallels only exactly.
std::optional<QPointF> findIntersectionFrom4Points(const QPointF &p1, const QPointF &p2, const QPointF &p3,
                                                   const QPointF &p4);

/// Crossings of typical section k with ground section k, for every k below the
/// length of the shorter list. Points are ordered by typical segment, then by
/// ground segment.
GroundTypicalIntersections findIntersectionGroundTypical(const VantrelographSectionOptionsRec &options,
                                                         const SectionList &gsections, const SectionList &tsections);

/// Fills polygonareas of every entry with the rings between consecutive
/// crossings (ground forward, typical backward) and their signed areas, and
/// returns the same list.
GroundTypicalIntersections &createSectionCutFillArea(GroundTypicalIntersections &gtints, const SectionList &gsections,
                                                     const SectionList &tsections);

/// Ground values sampled every IntervalDist metres of drawn offset, one section
/// per ground section in list order (key = position, same name and paper
/// position). A section gets no points when IntervalDist is not a positive
/// number or would need more than maxIntervalStations stations.
SectionList createIntervalOffsetElevations(const VantrelographSectionOptionsRec &options,
                                           const SectionList &gsections);

/// Upper bound of interval stations per section.
constexpr long long maxIntervalStations = 1000000;

/// How a closed area counts.
enum class CutFillKind { Neither, Cut, Fill };

/// The one cut/fill rule: in a land survey (SurveyType 0) a positive area is
/// cut and a negative one fill; in a hydrographic survey (SurveyType -1) the
/// other way round; a zero area is neither. Any surveyType other than -1 is a
/// land survey, so the survey sign a drawn area carries (1 or -1) may be passed
/// as it is.
CutFillKind classifyCutFill(double area, int surveyType);

} // namespace vg
