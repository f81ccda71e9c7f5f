// SPDX-License-Identifier: GPL-3.0-or-later
// Ground sections sampled from a terrain model along a centre line.
#pragma once

#include "alignment/alignment.h"
#include "model/datatype.h"
#include "model/progress.h"
#include "terrain/terrainmodel.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace vg {

/// Most points one section may have before the edges of the terrain are added.
constexpr int MaxSectionStepPoints = 100000;
/// Most points of all sections together.
constexpr qint64 MaxSampledPoints = 50000000;

/// Where and how finely to sample.
struct SamplingOptions
{
    /// Metres between sections, from the start station.
    double interval = 25.0;
    /// Metres the sections reach left and right of the centre line.
    double left = 30.0;
    double right = 30.0;
    /// Metres between the regular points of a section.
    double step = 1.0;
    /// The station of the centre line's first point; its own (a LandXML
    /// alignment's staStart, otherwise 0) when not given.
    std::optional<double> start;
    /// Sections at these stations as well.
    QVector<double> stations;
};

/// Why the options cannot be used (a number out of its range); empty when they can.
QString samplingOptionsProblem(const SamplingOptions &options);

/// The stations the options give along the centre line (its start station
/// already set); false with the reason when they cannot be had.
bool plannedStations(const Alignment &alignment, const SamplingOptions &options, QVector<double> *stations,
                     QString *error);

/// The outcome of sampling.
struct SampledSections
{
    /// One section per station in order, named "k+mmm", points ordered by
    /// offset; the third value of each point is the station.
    SectionList sections;
    QVector<double> stations;
    /// Every section that lost points, or lies wholly outside the terrain's data.
    QStringList notes;
    int sectionsWithGaps = 0;
    int sectionsOutside = 0;
    /// Why sampling failed; empty on success.
    QString error;
    bool cancelled = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

/// Samples a section at each station: points from -left to +right every
/// step, plus every point where the section line crosses an edge of the
/// terrain's cells or triangles, so that no bend of the surface falls
/// between two points. Offsets are negative to the left of the direction of
/// travel; at a bend the section stands square to the bisector. Points
/// without terrain are left out. progress is called after each section.
SampledSections sampleSections(const TerrainModel &terrain, const Alignment &alignment,
                               const SamplingOptions &options, const ProgressCallback &progress = {});

} // namespace vg
