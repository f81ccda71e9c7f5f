// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/earthwork.h"

#include "drawing/areatotals.h"
#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// At most this many sections are named in one message; the rest are counted.
constexpr int maxNamedSections = 20;

// Names a section as its number and quoted name: the third section called 0+050 reads 3 "0+050".
// The number is the 1-based table position, so callers that hold a list index pass it plus one,
// while a row's sectionno goes in as it is.
QString sectionRef(int sectionno, const QString &name)
{
    return QString::number(sectionno) + QStringLiteral(" \"") + name + QLatin1Char('"');
}

QString metres(double value)
{
    return formatFixed(value, 3);
}

/// The value of a line at offset 0: on the first segment, in point order,
/// that spans the centre line and is not vertical.
std::optional<double> valueAtCentre(const SectionPoints &points)
{
    // A line with fewer than two points has no segment: the loop does not run and the result is
    // empty.
    for (int k = 0; k + 1 < points.size(); ++k) {
        const SectionPoint &a = points.at(k);
        const SectionPoint &b = points.at(k + 1);
        // The first test also keeps a zero out of the divisor below. A segment that merely touches
        // offset 0 is accepted, so at a vertex on the centre line the earlier non-vertical segment
        // supplies the value.
        if (a.offset == b.offset || std::min(a.offset, b.offset) > 0.0 || std::max(a.offset, b.offset) < 0.0)
            continue;
        // Linear interpolation to offset 0. From offset -2, elevation 10 to offset 3, elevation
        // 12.5 this gives 10 + 2.5 x 2 / 5 = 11.
        return a.elevation + (b.elevation - a.elevation) * (0.0 - a.offset) / (b.offset - a.offset);
    }
    return std::nullopt;
}

bool allFinite(const EarthworkRow &r)
{
    // Depth and width are tested along with the sums because the prismoidal correction is computed
    // from them. A NaN fails the test just as an infinity does.
    for (double v : {r.station, r.cutArea, r.fillArea, r.centre.depth, r.centre.width, r.cutVolume, r.fillVolume,
                     r.cumulativeCut, r.cumulativeFill, r.massOrdinate}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

EarthworkReport failed(const EarthworkOptions &options, const QString &error)
{
    // A failed report carries the options and the message but no rows, even when the failure comes
    // after rows were computed, so no partial result gets out.
    EarthworkReport report;
    report.options = options;
    report.error = error;
    return report;
}

QString namedList(const QStringList &refs)
{
    // With 23 references the text lists the first 20 and ends in "and 3 more"; mid() simply
    // returns the whole of a shorter list.
    QString text = refs.mid(0, maxNamedSections).join(QStringLiteral(", "));
    if (refs.size() > maxNamedSections)
        text += QStringLiteral(" and %1 more").arg(refs.size() - maxNamedSections);
    return text;
}

/// The stations of the sections in table order, or the error that names the
/// sections without one.
std::optional<QVector<double>> tableStations(const SectionList &gsections, const EarthworkOptions &options,
                                             QString *error)
{
    QVector<double> stations;
    stations.reserve(gsections.size());
    if (options.spacing) {
        for (int k = 0; k < gsections.size(); ++k)
            stations.append(k * *options.spacing);
        // The spacing is positive, so the last station is the largest and testing it covers the
        // others. last() needs a section to exist: computeEarthwork() refuses an empty list before
        // it calls this.
        if (!std::isfinite(stations.last())) {
            *error = QStringLiteral("The spacing %1 m is too large for %2 sections.")
                         .arg(shortestReal(*options.spacing))
                         .arg(gsections.size());
            return std::nullopt;
        }
        return stations;
    }
    QStringList missing;
    // The loop goes on after a name that gives no station, so one message can name all such
    // sections together.
    for (int k = 0; k < gsections.size(); ++k) {
        const std::optional<double> s = stationFromName(gsections.at(k).sectionName());
        if (!s)
            missing << sectionRef(k + 1, gsections.at(k).sectionName());
        // The 0.0 only holds the place, keeping station k in line with section k. It is not
        // returned, because a missing name makes the function fail below.
        stations.append(s.value_or(0.0));
    }
    if (!missing.isEmpty()) {
        *error = QStringLiteral("No station can be read from these section names: %1. Name the sections like "
                                "\"0+025\" or \"25\", or give a uniform spacing.")
                     .arg(namedList(missing));
        return std::nullopt;
    }
    return stations;
}

} // namespace

QString volumeMethodToken(VolumeMethod method)
{
    return method == VolumeMethod::Prismoidal ? QStringLiteral("prismoidal") : QStringLiteral("average-end");
}

std::optional<VolumeMethod> volumeMethodFromToken(const QString &token)
{
    // Matches against volumeMethodToken(), so writing and reading a token cannot drift apart. The
    // comparison is exact, including case, and a method left out of this list could be written but
    // not read back.
    for (VolumeMethod m : {VolumeMethod::AverageEnd, VolumeMethod::Prismoidal}) {
        if (token == volumeMethodToken(m))
            return m;
    }
    return std::nullopt;
}

QString volumeMethodLabel(VolumeMethod method)
{
    return method == VolumeMethod::Prismoidal ? QStringLiteral("Prismoidal") : QStringLiteral("Average end area");
}

CentreLine centreLineOf(const CrossSection &ground, const CrossSection &typical, const PolygonCutFillArea &areas,
                        int surveyType)
{
    // The default, kind Neither with zero depth and width, is what each early return hands back.
    // It makes computeEarthwork() leave out the prismoidal correction.
    CentreLine centre;
    const std::optional<double> g = valueAtCentre(ground.sectionPoints());
    const std::optional<double> t = valueAtCentre(typical.sectionPoints());
    if (!g || !t)
        return centre;
    // Ground above the design is cut in a land survey; with depths the same
    // difference is fill. The one rule decides, as it does for the areas.
    const CutFillKind kind = classifyCutFill(*g - *t, surveyType);
    if (kind == CutFillKind::Neither)
        return centre;
    // The point halfway between the two lines at offset 0: ground 12 and typical 10 give (0, 11).
    // A point on either line would lie on the edge of the area, where a containment test is
    // unreliable.
    const QPointF middle(0.0, (*g + *t) / 2.0);
    // Area i belongs to polygon i; the smaller count keeps both lookups in range if the lists
    // differ in length.
    const int count = std::min(areas.areas.size(), areas.polygons.size());
    for (int i = 0; i < count; ++i) {
        if (classifyCutFill(areas.areas.at(i), surveyType) != kind)
            continue;
        // containsPoint() closes the ring implicitly, so the last point need not repeat the first.
        const QPolygonF ring(areas.polygons.at(i));
        if (!ring.containsPoint(middle, Qt::OddEvenFill))
            continue;
        // The width is the extent of the whole area, not only the part near the centre line: an
        // area from offset -6 to 8 is 14 wide.
        const QRectF box = ring.boundingRect();
        centre.kind = kind;
        centre.depth = std::abs(*g - *t);
        centre.width = box.width();
        return centre;
    }
    return centre;
}

EarthworkReport computeEarthwork(const SectionList &gsections, const SectionList &tsections,
                                 const GroundTypicalIntersections &gtints, int surveyType,
                                 const EarthworkOptions &options)
{
    // These checks come first because the steps below rely on them: tableStations() needs at least
    // one section and a positive spacing. An infinite or NaN option is refused here too.
    if (!std::isfinite(options.cutFactor) || !(options.cutFactor > 0.0))
        return failed(options, QStringLiteral("The cut factor must be a number greater than 0."));
    if (options.spacing && (!std::isfinite(*options.spacing) || !(*options.spacing > 0.0)))
        return failed(options, QStringLiteral("The spacing must be a number of metres greater than 0."));
    if (gsections.isEmpty())
        return failed(options, QStringLiteral("There are no ground sections."));

    QString error;
    const std::optional<QVector<double>> stations = tableStations(gsections, options, &error);
    if (!stations)
        return failed(options, error);

    EarthworkReport report;
    report.options = options;

    // Only the indexes are sorted. The ground sections, typical sections and intersections stay in
    // table order, so one k still finds the matching entry in all three.
    QVector<int> order(gsections.size());
    for (int k = 0; k < order.size(); ++k)
        order[k] = k;
    // A stable sort leaves sections at the same station in table order, so the message about
    // duplicates names the earlier one first.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return stations->at(a) < stations->at(b); });

    QStringList duplicates;
    // Sorting has put equal stations side by side, so comparing neighbours finds them all. Three
    // sections at one station give two entries.
    for (int i = 1; i < order.size(); ++i) {
        const int a = order.at(i - 1), b = order.at(i);
        if (stations->at(a) == stations->at(b)) {
            // The texts go to arg() in one call, which replaces all markers in a single pass. A
            // section name that contains "%1" is therefore left as it is.
            duplicates << QStringLiteral("sections %1 and %2 are both at station %3")
                              .arg(sectionRef(a + 1, gsections.at(a).sectionName()),
                                   sectionRef(b + 1, gsections.at(b).sectionName()), metres(stations->at(a)));
        }
    }
    if (!duplicates.isEmpty()) {
        QString text = duplicates.mid(0, maxNamedSections).join(QStringLiteral("; "));
        if (duplicates.size() > maxNamedSections)
            text += QStringLiteral("; and %1 more").arg(duplicates.size() - maxNamedSections);
        // The entries begin in lower case so that they can be joined; only the first one starts
        // the sentence.
        text[0] = text.at(0).toUpper();
        return failed(options, text + QStringLiteral("."));
    }

    // Compares neighbours in the table, not in the sorted order, and notes only the first step
    // back. Stations 0, 50, 25 report that section 3 comes after section 2.
    for (int i = 1; i < gsections.size(); ++i) {
        if (stations->at(i) < stations->at(i - 1)) {
            report.notes << QStringLiteral("The sections are not in station order in the table (section %1 comes "
                                           "after %2); they are taken in station order.")
                                .arg(sectionRef(i + 1, gsections.at(i).sectionName()),
                                     sectionRef(i, gsections.at(i - 1).sectionName()));
            break;
        }
    }

    for (int k : order) {
        EarthworkRow row;
        row.sectionno = k + 1;
        row.name = gsections.at(k).sectionName();
        row.station = stations->at(k);
        // This test has to stay first: the later ones read tsections.at(k), which must not be
        // reached when k is past the end.
        if (k >= tsections.size() || k >= gtints.size())
            row.problem = QStringLiteral("no typical section");
        else if (gsections.at(k).sectionPoints().size() < 2)
            row.problem = QStringLiteral("fewer than two ground points");
        else if (tsections.at(k).sectionPoints().size() < 2)
            row.problem = QStringLiteral("fewer than two typical points");
        // No problem was found, so k is within both tsections and gtints and the lookups below are
        // in range.
        if (row.hasAreas()) {
            const PolygonCutFillArea &areas = gtints.at(k).polygonareas;
            const CutFillTotals totals = cutFillTotals(areas, surveyType);
            row.cutArea = totals.cut;
            row.fillArea = totals.fill;
            row.centre = centreLineOf(gsections.at(k), tsections.at(k), areas, surveyType);
        } else {
            report.notes << QStringLiteral("Section %1 at station %2 has %3: the volumes on either side of it are "
                                           "not computed.")
                                .arg(sectionRef(row.sectionno, row.name), metres(row.station), row.problem);
        }
        // A section with a problem still gets its row, with zero areas, so the table shows it and
        // the pass below can see where a run ends.
        report.rows.append(row);
    }
    if (tsections.size() > gsections.size()) {
        const int unused = tsections.size() - gsections.size();
        report.notes << (unused == 1 ? QStringLiteral("1 typical section after the last ground section is not used.")
                                     : QStringLiteral("%1 typical sections after the last ground section are not "
                                                      "used.")
                                           .arg(unused));
    }

    // A second pass, since each row builds on the finished row before it in station order. The
    // first row keeps zero volumes and sums.
    for (int i = 0; i < report.rows.size(); ++i) {
        EarthworkRow &row = report.rows[i];
        if (i > 0) {
            const EarthworkRow &prev = report.rows.at(i - 1);
            // If either end lacks areas the volumes keep their default of 0; the run resumes at
            // the next pair where both ends have them.
            if (prev.hasAreas() && row.hasAreas()) {
                const double length = row.station - prev.station;
                // Over 25 m with areas of 10 and 14 the average end volume is 25 x 24 / 2 = 300.
                double cut = length * (prev.cutArea + row.cutArea) / 2.0;
                double fill = length * (prev.fillArea + row.fillArea) / 2.0;
                // The correction compares depths and widths of like areas, so it applies only when
                // the centre line is in cut at both ends or in fill at both. Otherwise the average
                // end volumes stand.
                if (options.method == VolumeMethod::Prismoidal && prev.centre.kind == row.centre.kind
                    && row.centre.kind != CutFillKind::Neither) {
                    // Depths 2 and 1 with widths 12 and 9 over 25 m give 25 / 12 x 1 x 3 = 6.25,
                    // turning 300 into 293.75. When the deeper end is the narrower one the product
                    // is negative and the volume grows.
                    const double correction = length / 12.0 * (prev.centre.depth - row.centre.depth)
                                              * (prev.centre.width - row.centre.width);
                    // A correction larger than the volume comes from areas far
                    // from the three-level shape the formula assumes; a volume
                    // is never negative.
                    double &volume = row.centre.kind == CutFillKind::Cut ? cut : fill;
                    volume = std::max(0.0, volume - correction);
                }
                row.cutVolume = cut;
                row.fillVolume = fill;
            }
            // The sums are carried on even across a section without areas, where the volumes added
            // are 0, so later rows keep the total reached so far.
            row.cumulativeCut = prev.cumulativeCut + row.cutVolume;
            row.cumulativeFill = prev.cumulativeFill + row.fillVolume;
            // Only the cut is scaled. From an ordinate of 0, a factor of 0.9 with cut 300 and fill
            // 100 gives 270 - 100 = 170.
            row.massOrdinate = prev.massOrdinate + options.cutFactor * row.cutVolume - row.fillVolume;
        }
        // Testing each row as it is finished lets the message name the first section where a
        // number overflowed, before the infinity spreads to the rows after it.
        if (!allFinite(row)) {
            return failed(options, QStringLiteral("The volumes at section %1 are too large to compute; check its "
                                                  "points and station.")
                                       .arg(sectionRef(row.sectionno, row.name)));
        }
    }

    // There is one row per ground section and the list is known not to be empty, so last() is
    // valid.
    const EarthworkRow &last = report.rows.last();
    report.totalCut = last.cumulativeCut;
    report.totalFill = last.cumulativeFill;
    report.adjustedCut = options.cutFactor * report.totalCut;
    report.finalMassOrdinate = last.massOrdinate;
    return report;
}

QString earthworkRowNote(const EarthworkRow &row, const QStringList &notes)
{
    // The closing full stop is added here, so the notes are passed without one.
    return QStringLiteral("Section %1 at station %2: %3.")
        .arg(sectionRef(row.sectionno, row.name), metres(row.station), notes.join(QStringLiteral("; ")));
}

} // namespace vg
