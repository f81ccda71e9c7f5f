// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importhecras.h"

#include "files/sectionbounds.h"

#include "import/importerrors.h"
#include "import/importtext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vg {

namespace {

const char *const Markers[] = {
    "BEGIN HEADER:",      "END HEADER:",    "BEGIN STREAM NETWORK:", "CENTERLINE:",         "END STREAM NETWORK:",
    "BEGIN CROSS-SECTIONS:", "CROSS-SECTION:", "CUT LINE:",          "END CROSS-SECTIONS:",
};

/// A centre line that passes a cut line closer than this share of the cut
/// line's length is taken to cross it (a reach's centre line may end a
/// hair short of its last cross section).
constexpr double CrossingReach = 0.02;

struct Plan
{
    double e = 0.0;
    double n = 0.0;
};

struct PlanPoint
{
    double e = 0.0;
    double n = 0.0;
    double z = 0.0;
};

/// One reach of the stream network and its centre line.
struct Reach
{
    QString stream;
    QString reach;
    QVector<Plan> line;
};

/// A cross section's cut line with what its block said about it.
struct CutLine
{
    QVector<Plan> points;
    QString stream;
    QString reach;
    bool hasBanks = false;
    double leftBank = 0.0;  // share of the cut line's length
    double rightBank = 0.0;
};

/// A line that is a keyword ("SURFACE LINE:", "END:", "STATION: 10"), not a
/// point: it holds a colon.
bool isKeywordLine(QStringView line)
{
    return line.contains(u':');
}

/// Splits a point line into its comma-separated values; there must be count
/// of them (at least count with atLeast) and the first count must parse.
PlanPoint readPoint(QStringView line, int count, int lineNo, bool atLeast = false)
{
    const QList<QStringView> parts = line.split(u',');
    if (atLeast ? parts.size() < count : parts.size() != count)
        throw XSConversionError(QStringLiteral("line %1: expected %2%3 comma-separated values")
                                    .arg(lineNo + 1)
                                    .arg(atLeast ? QStringLiteral("at least ") : QString())
                                    .arg(count));
    PlanPoint p;
    double *values[] = {&p.e, &p.n, &p.z};
    for (int i = 0; i < count; ++i) {
        const QStringView part = parts[i].trimmed();
        if (!parseImportNumber(part, values[i]))
            throw XSConversionError(
                QStringLiteral("line %1: \"%2\" is not a number").arg(lineNo + 1).arg(part.left(40).toString()));
    }
    return p;
}

/// The value after "KEY:" of a line, or nothing when the line is another.
std::optional<QStringView> valueOf(QStringView line, QLatin1String key)
{
    if (!line.startsWith(key))
        return std::nullopt;
    return line.mid(key.size()).trimmed();
}

double distance(const Plan &a, const Plan &b)
{
    return std::hypot(b.e - a.e, b.n - a.n);
}

/// A polyline with the distance along it of each of its points.
class Polyline
{
public:
    explicit Polyline(const QVector<Plan> &points) : m_points(points)
    {
        m_along.reserve(points.size());
        double s = 0.0;
        for (int i = 0; i < points.size(); ++i) {
            if (i > 0)
                s += distance(points[i - 1], points[i]);
            m_along.append(s);
        }
    }

    double length() const { return m_along.isEmpty() ? 0.0 : m_along.last(); }
    int segments() const { return std::max(0, int(m_points.size()) - 1); }
    const Plan &point(int i) const { return m_points[i]; }
    double along(int i) const { return m_along[i]; }

    /// The point at distance s along the line.
    Plan pointAt(double s) const
    {
        for (int i = 0; i < segments(); ++i) {
            const double len = m_along[i + 1] - m_along[i];
            if (s <= m_along[i + 1] || i == segments() - 1) {
                const double t = len > 0.0 ? std::clamp((s - m_along[i]) / len, 0.0, 1.0) : 0.0;
                return {m_points[i].e + t * (m_points[i + 1].e - m_points[i].e),
                        m_points[i].n + t * (m_points[i + 1].n - m_points[i].n)};
            }
        }
        return m_points.isEmpty() ? Plan() : m_points.first();
    }

    /// The distance along the line of the point of the line nearest to p,
    /// and how far p is from it.
    std::pair<double, double> project(const Plan &p) const
    {
        double bestAlong = 0.0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int i = 0; i < segments(); ++i) {
            const auto [t, d] = projectOnSegment(p, m_points[i], m_points[i + 1]);
            if (d < bestDistance) {
                bestDistance = d;
                bestAlong = m_along[i] + t * (m_along[i + 1] - m_along[i]);
            }
        }
        return {bestAlong, bestDistance};
    }

    /// Where along the segment from a to b p falls (0 to 1), and how far from it.
    static std::pair<double, double> projectOnSegment(const Plan &p, const Plan &a, const Plan &b)
    {
        const double de = b.e - a.e;
        const double dn = b.n - a.n;
        const double len2 = de * de + dn * dn;
        const double t = len2 > 0.0 ? std::clamp(((p.e - a.e) * de + (p.n - a.n) * dn) / len2, 0.0, 1.0) : 0.0;
        const Plan foot{a.e + t * de, a.n + t * dn};
        return {t, distance(p, foot)};
    }

private:
    QVector<Plan> m_points;
    QVector<double> m_along;
};

/// Where along the segment a-b the segment c-d crosses it (0 to 1), if it does.
std::optional<double> crossing(const Plan &a, const Plan &b, const Plan &c, const Plan &d)
{
    const double re = b.e - a.e, rn = b.n - a.n;
    const double se = d.e - c.e, sn = d.n - c.n;
    const double denom = re * sn - rn * se;
    if (denom == 0.0)
        return std::nullopt;
    const double qe = c.e - a.e, qn = c.n - a.n;
    const double t = (qe * sn - qn * se) / denom;
    const double u = (qe * rn - qn * re) / denom;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return std::nullopt;
    return t;
}

/// The distance along cut at which the centre line crosses it: the first
/// crossing along the cut line; or where the two pass nearest, when they do
/// so within CrossingReach of the cut line's length. Nothing otherwise.
struct Approach
{
    double along = 0.0;
    double gap = std::numeric_limits<double>::infinity();
};

Approach approach(const Polyline &cut, const Polyline &centre)
{
    Approach best;
    for (int i = 0; i < cut.segments(); ++i) {
        const Plan &a = cut.point(i);
        const Plan &b = cut.point(i + 1);
        const double len = cut.along(i + 1) - cut.along(i);
        for (int j = 0; j < centre.segments(); ++j) {
            const Plan &c = centre.point(j);
            const Plan &d = centre.point(j + 1);
            if (const std::optional<double> t = crossing(a, b, c, d)) {
                const double s = cut.along(i) + *t * len;
                if (best.gap > 0.0 || s < best.along)
                    best = {s, 0.0};
                continue;
            }
            if (best.gap == 0.0)
                continue;
            // Segments that do not cross come nearest at an end of one of them.
            for (const Plan &p : {c, d}) {
                const auto [t, gap] = Polyline::projectOnSegment(p, a, b);
                if (gap < best.gap)
                    best = {cut.along(i) + t * len, gap};
            }
            for (int k = 0; k < 2; ++k) {
                const Plan &p = k == 0 ? a : b;
                const double gap = Polyline::projectOnSegment(p, c, d).second;
                if (gap < best.gap)
                    best = {cut.along(i + k), gap};
            }
        }
    }
    return best;
}

} // namespace

ParseHecRasFile::ParseHecRasFile(const QString &filename) : m_filename(filename)
{
    parse(readImportText(filename));
}

ParseHecRasFile::ParseHecRasFile(const QString &filename, const QString &text) : m_filename(filename)
{
    parse(text);
}

void ParseHecRasFile::parse(const QString &text)
{
    QStringView line;

    // 1. Structure check.
    {
        constexpr int markerCount = int(sizeof Markers / sizeof Markers[0]);
        bool found[markerCount] = {};
        ImportLineWalker walker(text);
        while (walker.next(&line)) {
            line = line.trimmed();
            if (!line.endsWith(u':'))
                continue;
            for (int m = 0; m < markerCount; ++m)
                if (line == QLatin1String(Markers[m]))
                    found[m] = true;
        }
        for (bool f : found) {
            if (!f)
                throw WrongFormatXSError(wrongFormatMessage(m_filename, QStringLiteral("HEC-RAS")));
        }
    }

    // 2. Header and stream network: the units, the endpoints (up to a blank
    // line or the first reach), and each reach with its centre line.
    QVector<Reach> reaches;
    {
        enum class Part { Before, Header, Endpoints, Network, Centreline };
        Part part = Part::Before;
        ImportLineWalker walker(text);
        while (walker.next(&line)) {
            line = line.trimmed();
            const int lineNo = walker.lineNumber();
            if (line == QLatin1String("END STREAM NETWORK:"))
                break;
            switch (part) {
            case Part::Before:
            case Part::Header:
                if (line == QLatin1String("BEGIN HEADER:")) {
                    part = Part::Header;
                } else if (line == QLatin1String("END HEADER:")) {
                    part = Part::Before;
                } else if (line == QLatin1String("BEGIN STREAM NETWORK:")) {
                    part = Part::Endpoints;
                } else if (part == Part::Header) {
                    if (const auto units = valueOf(line, QLatin1String("UNITS:")); units && !units->isEmpty())
                        m_notes << QStringLiteral("units: %1, as the header declares; offsets and elevations are kept "
                                                  "as the file has them")
                                       .arg(units->toString());
                }
                continue;
            case Part::Endpoints: {
                const qsizetype colon = line.indexOf(u':');
                const QStringView label = colon < 0 ? QStringView() : line.left(colon).trimmed();
                const QStringView rest = colon < 0 ? QStringView() : line.mid(colon + 1).trimmed();
                const bool reachKeyword = label == QLatin1String("REACH") || label == QLatin1String("STREAM ID")
                    || label == QLatin1String("REACH ID") || label == QLatin1String("CENTERLINE");
                if (line.isEmpty() || (colon >= 0 && rest.isEmpty()) || reachKeyword) {
                    part = Part::Network;
                    break; // the line is read again as part of the network
                }
                const QList<QStringView> values = rest.split(u',');
                if (colon < 0 || values.size() != 4)
                    throw XSConversionError(QStringLiteral("line %1: expected a stream endpoint").arg(lineNo + 1));
                QStringList endpoint;
                for (const QStringView v : values)
                    endpoint.append(v.trimmed().toString());
                m_streamEndpoints.append(endpoint);
                continue;
            }
            case Part::Centreline:
                if (line.isEmpty())
                    continue;
                if (!isKeywordLine(line)) {
                    const PlanPoint p = readPoint(line, 2, lineNo, true);
                    reaches.last().line.append({p.e, p.n});
                    ++m_centerlinePoints;
                    continue;
                }
                part = Part::Network;
                break;
            case Part::Network:
                break;
            }
            // The reaches of the network.
            if (line == QLatin1String("REACH:")) {
                reaches.append(Reach());
            } else if (line == QLatin1String("CENTERLINE:")) {
                if (reaches.isEmpty())
                    reaches.append(Reach());
                part = Part::Centreline;
            } else if (const auto stream = valueOf(line, QLatin1String("STREAM ID:")); stream && !reaches.isEmpty()) {
                reaches.last().stream = stream->toString();
            } else if (const auto id = valueOf(line, QLatin1String("REACH ID:")); id && !reaches.isEmpty()) {
                reaches.last().reach = id->toString();
            }
        }
    }

    // 3. and 4. Cross sections. Stations, cut lines and surface lines are
    // paired by position; each section is made as soon as its three parts
    // have been read, so that only unpaired point lists are held.
    QStringList stations;
    QVector<CutLine> cutLines;
    QVector<QVector<PlanPoint>> surfaces;
    int made = 0;
    qint64 totalPoints = 0;
    auto makeReadySections = [&]() {
        while (made < stations.size() && made < cutLines.size() && made < surfaces.size()) {
            const CutLine &cut = cutLines[made];
            const QVector<PlanPoint> &surface = surfaces[made];
            const QString &stationText = stations[made];
            if (cut.points.size() < 2)
                throw XSConversionError(QStringLiteral("cut line of station %1 has %2 point%3; it needs two or more")
                                            .arg(stationText, QString::number(cut.points.size()),
                                                 cut.points.size() == 1 ? QString() : QStringLiteral("s")));
            double station = 0.0;
            if (!parseImportNumber(stationText, &station))
                throw XSConversionError(QStringLiteral("station \"%1\" is not a number").arg(stationText.left(40)));
            const Polyline cutLine(cut.points);
            if (!(cutLine.length() > 0.0) || !std::isfinite(cutLine.length()))
                throw XSConversionError(QStringLiteral("cut line of station %1 has no length").arg(stationText));

            // The centre line of the section's own reach, else the nearest of all.
            Approach best;
            bool ownReach = false;
            for (const Reach &r : reaches)
                ownReach = ownReach || (r.stream == cut.stream && r.reach == cut.reach);
            for (const Reach &r : reaches) {
                if (ownReach && !(r.stream == cut.stream && r.reach == cut.reach))
                    continue;
                const Approach a = approach(cutLine, Polyline(r.line));
                if (a.gap < best.gap || (a.gap == best.gap && a.along < best.along))
                    best = a;
            }
            double centreAlong = 0.0;
            if (best.gap <= CrossingReach * cutLine.length()) {
                centreAlong = best.along;
            } else {
                const bool banks = cut.hasBanks;
                const double share = banks ? (cut.leftBank + cut.rightBank) / 2.0 : 0.5;
                centreAlong = std::clamp(share, 0.0, 1.0) * cutLine.length();
                m_notes << QStringLiteral("cross section \"%1\": the stream centre line does not cross its cut line; "
                                          "its offsets are measured from the surface point nearest the middle of its "
                                          "%2")
                               .arg(stationText, banks ? QStringLiteral("bank positions") : QStringLiteral("cut line"));
            }

            // The centre point: the surface point nearest to that place.
            const Plan centre = cutLine.pointAt(centreAlong);
            int centreIndex = -1;
            double nearest = std::numeric_limits<double>::infinity();
            QVector<double> along;
            along.reserve(surface.size());
            for (int i = 0; i < surface.size(); ++i) {
                const Plan p{surface[i].e, surface[i].n};
                along.append(cutLine.project(p).first);
                const double d = distance(p, centre);
                if (d < nearest) {
                    nearest = d;
                    centreIndex = i;
                }
            }
            // What one file may hold, checked as it is read.
            const int section = m_sectionLines.size();
            if (section >= MaxSectionsPerFile)
                throw XSConversionError(tooManySectionsText());
            if (surface.size() > MaxPointsPerSection)
                throw XSConversionError(tooManyPointsText(section, stationText));
            totalPoints += surface.size();
            if (totalPoints > MaxPointsPerFile)
                throw XSConversionError(tooManyFilePointsText());
            SectionPoints points;
            points.reserve(surface.size());
            for (int i = 0; i < surface.size(); ++i) {
                const SectionPoint point{roundComputedOffset(along[i] - along[centreIndex]), surface[i].z, station};
                for (auto [what, value] : {std::pair{"offset", point.offset}, std::pair{"elevation", point.elevation}}) {
                    const QString problem = surveyValueProblem(section, stationText, i, what, value);
                    if (!problem.isEmpty())
                        throw XSConversionError(problem);
                }
                points.append(point);
            }
            SectionLine sectionLine(stationText);
            sectionLine.addPoints(points);
            m_sectionLines.append(sectionLine);
            cutLines[made] = CutLine();
            surfaces[made] = QVector<PlanPoint>();
            ++made;
        }
    };

    enum class State { Outside, CrossSection, CutPoints, Surface, SurfacePoints };
    State state = State::Outside;
    CutLine block; // what the current cross section's block said before its cut line
    ImportLineWalker walker(text);
    while (walker.next(&line)) {
        line = line.trimmed();
        const int lineNo = walker.lineNumber();
        // A point list ends at a blank line or at the next keyword, which is
        // then read as such.
        if (state == State::CutPoints) {
            if (line.isEmpty()) {
                state = State::Surface;
                continue;
            }
            if (!isKeywordLine(line)) {
                const PlanPoint p = readPoint(line, 2, lineNo);
                cutLines.last().points.append({p.e, p.n});
                continue;
            }
            state = State::Surface;
        } else if (state == State::SurfacePoints) {
            if (line.isEmpty() || isKeywordLine(line)) {
                state = State::Outside;
                makeReadySections();
                if (line.isEmpty())
                    continue;
            } else {
                surfaces.last().append(readPoint(line, 3, lineNo));
                continue;
            }
        }
        if (line.startsWith(QLatin1String("STATION:")) && line.count(u':') == 1) {
            stations.append(line.mid(8).trimmed().toString());
            makeReadySections();
        } else if (line == QLatin1String("CROSS-SECTION:")) {
            state = State::CrossSection;
            block = CutLine();
        } else if (state == State::CrossSection && line == QLatin1String("CUT LINE:")) {
            cutLines.append(block);
            state = State::CutPoints;
        } else if (state == State::Surface && line == QLatin1String("SURFACE LINE:")) {
            surfaces.append(QVector<PlanPoint>());
            state = State::SurfacePoints;
        } else if (state == State::CrossSection) {
            if (const auto stream = valueOf(line, QLatin1String("STREAM ID:"))) {
                block.stream = stream->toString();
            } else if (const auto id = valueOf(line, QLatin1String("REACH ID:"))) {
                block.reach = id->toString();
            } else if (const auto banks = valueOf(line, QLatin1String("BANK POSITIONS:"))) {
                const QList<QStringView> values = banks->split(u',');
                block.hasBanks = values.size() == 2 && parseImportNumber(values[0], &block.leftBank)
                    && parseImportNumber(values[1], &block.rightBank);
            }
        }
    }
    if (state == State::SurfacePoints)
        state = State::Outside;
    makeReadySections();
    m_success = true;
}

} // namespace vg
