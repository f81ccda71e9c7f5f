// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/sectionsampler.h"

#include "alignment/sectionstations.h"
#include "model/numberformat.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// Offsets closer than this are one point.
constexpr double SameOffset = 1e-6;

// Infinity passes v > 0, so it needs the test of its own.
bool finitePositive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

} // namespace

// Checks run in order and the first problem is returned; the later sums and the division rely on
// the numbers tested before them.
QString samplingOptionsProblem(const SamplingOptions &o)
{
    if (!finitePositive(o.interval))
        return QStringLiteral("the interval must be a number greater than 0");
    if (!std::isfinite(o.left) || o.left < 0.0)
        return QStringLiteral("the left width must be a number of 0 or more");
    if (!std::isfinite(o.right) || o.right < 0.0)
        return QStringLiteral("the right width must be a number of 0 or more");
    if (!(o.left + o.right > 0.0))
        return QStringLiteral("the section needs a width: left and right are both 0");
    if (!finitePositive(o.step))
        return QStringLiteral("the step must be a number greater than 0");
    // Bounds the loop over regular offsets in sampleSections(). The defaults give (30 + 30) / 1 =
    // 60.
    if ((o.left + o.right) / o.step >= MaxSectionStepPoints)
        return QStringLiteral("a step of %1 across %2 gives more than %3 points to a section")
            .arg(shortestReal(o.step), shortestReal(o.left + o.right))
            .arg(MaxSectionStepPoints);
    if (o.start && !std::isfinite(*o.start))
        return QStringLiteral("the start station must be a number");
    return QString();
}

// The start station is set on a copy, so the caller's alignment keeps its own. sampleSections()
// takes the same steps, so both arrive at the same stations for the same options.
bool plannedStations(const Alignment &alignment, const SamplingOptions &options, QVector<double> *stations,
                     QString *error)
{
    Alignment a = alignment;
    if (options.start)
        a.setStartStation(*options.start);
    return sectionStations(a, options.interval, options.stations, stations, error);
}

// Checks the options, fixes the stations, then for each one lays a line across the alignment,
// gathers regular and crossing offsets and asks the terrain for each elevation. After an error or
// a cancel the result still holds the sections finished so far, so test ok() before using it as
// complete.
SampledSections sampleSections(const TerrainModel &terrain, const Alignment &given, const SamplingOptions &options,
                               const ProgressCallback &progress)
{
    SampledSections out;
    out.error = samplingOptionsProblem(options);
    if (!out.error.isEmpty())
        return out;
    Alignment alignment = given;
    if (options.start)
        alignment.setStartStation(*options.start);
    if (!sectionStations(alignment, options.interval, options.stations, &out.stations, &out.error))
        return out;

    const double left = options.left, right = options.right, width = left + right;
    // The regular offsets, the same for every section; the right end always.
    QVector<double> regular;
    for (qint64 k = 0;; ++k) {
        // Multiplied out from the left end rather than added up, so rounding errors do not build
        // up over many steps.
        const double o = -left + double(k) * options.step;
        if (o >= right - SameOffset)
            break;
        regular.append(o);
    }
    // The last gap may be shorter than a step: 5 left, 5 right and a step of 4 give -5, -1, 3 and
    // 5.
    regular.append(right);

    const qint64 total = out.stations.size();
    qint64 points = 0;
    std::vector<double> crossings;
    QVector<double> offsets;
    out.sections.reserve(int(total));
    for (qint64 n = 0; n < total; ++n) {
        const double station = out.stations[int(n)];
        const QPointF centre = alignment.pointAt(station);
        const QPointF t = alignment.sectionDirectionAt(station);
        const QPointF normal(t.y(), -t.x()); // to the right of travel
        const QPointF a = centre - left * normal, b = centre + right * normal;

        crossings.clear();
        terrain.edgeCrossings(a, b, &crossings);
        offsets = regular;
        // A crossing is a fraction of the whole width: 0.25 with 30 on each side lies at -30 +
        // 0.25 * 60 = -15.
        for (double p : crossings)
            offsets.append(-left + p * width);
        // Crossings come in no set order, and the test for near-equal offsets below compares only
        // with the one kept before.
        std::sort(offsets.begin(), offsets.end());

        SectionPoints pts;
        pts.reserve(offsets.size());
        int taken = 0, lost = 0;
        // Minus infinity lets the first offset pass the distance test.
        double last = -HUGE_VAL;
        for (double o : offsets) {
            if (o - last < SameOffset)
                continue;
            last = o;
            // Counts points without terrain too, so the notes can say how many of the total were
            // lost and the limit covers every lookup.
            ++taken;
            const QPointF p = centre + o * normal;
            const std::optional<double> z = terrain.elevationAt(p.x(), p.y());
            if (!z) {
                ++lost;
                continue;
            }
            SectionPoint sp;
            sp.offset = o;
            sp.elevation = *z;
            sp.third = station;
            pts.append(sp);
        }
        points += taken;
        if (points > MaxSampledPoints) {
            out.error = QStringLiteral("the sections would hold more than %1 points; take fewer sections or a "
                                       "coarser step")
                            .arg(MaxSampledPoints);
            return out;
        }
        // Must come before the notes: a failed read looks like missing data and would otherwise be
        // reported as a gap in the terrain.
        const QString readError = terrain.readError();
        if (!readError.isEmpty()) {
            out.error = readError;
            return out;
        }
        const QString name = sectionStationName(station);
        // A section without points is noted but still appended below, so sections and stations
        // keep the same index.
        if (pts.isEmpty()) {
            ++out.sectionsOutside;
            out.notes << QStringLiteral("section %1 lies wholly outside the terrain's data: it has no points").arg(name);
        } else if (lost > 0) {
            ++out.sectionsWithGaps;
            out.notes << QStringLiteral("section %1: %2 of its %3 points have no terrain (no data or outside it) and "
                                        "are left out")
                             .arg(name)
                             .arg(lost)
                             .arg(taken);
        }
        out.sections.append(CrossSection(int(n), name, PaperPos(), pts));
        // Called once the section is stored; a false answer stops the run and keeps that section.
        if (progress && !progress(n + 1, total)) {
            out.cancelled = true;
            return out;
        }
    }
    return out;
}

} // namespace vg
