// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importhecras.h"

#include "files/sectionbounds.h"

#include "import/importerrors.h"
#include "import/importtext.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

const char *const Markers[] = {
    "BEGIN HEADER:",      "END HEADER:",    "BEGIN STREAM NETWORK:", "CENTERLINE:",         "END STREAM NETWORK:",
    "BEGIN CROSS-SECTIONS:", "CROSS-SECTION:", "CUT LINE:",          "END CROSS-SECTIONS:",
};

struct PlanPoint
{
    QString easting;
    QString northing;
    QString elevation; // surface points only
    double e = 0.0;
    double n = 0.0;
    double z = 0.0;
};

// Splits a point line into its comma-separated values; they must number count
// and parse as numbers.
PlanPoint readPoint(QStringView line, int count, int lineNo)
{
    const QList<QStringView> parts = line.split(u',');
    if (parts.size() != count)
        throw XSConversionError(QStringLiteral("line %1: expected %2 comma-separated values").arg(lineNo + 1).arg(count));
    PlanPoint p;
    double *values[] = {&p.e, &p.n, &p.z};
    QString *texts[] = {&p.easting, &p.northing, &p.elevation};
    for (int i = 0; i < count; ++i) {
        const QStringView part = parts[i].trimmed();
        if (!parseImportNumber(part, values[i]))
            throw XSConversionError(
                QStringLiteral("line %1: \"%2\" is not a number").arg(lineNo + 1).arg(part.left(40).toString()));
        *texts[i] = part.toString();
    }
    return p;
}

// The first surface point whose texts contain the cut point's texts without
// their last three characters; -1 when there is none.
int matchSurfacePoint(const QVector<PlanPoint> &surface, const PlanPoint &cut)
{
    const QString east = cut.easting.left(std::max(0, int(cut.easting.size()) - 3));
    const QString north = cut.northing.left(std::max(0, int(cut.northing.size()) - 3));
    for (int i = 0; i < surface.size(); ++i) {
        if (surface[i].easting.contains(east) && surface[i].northing.contains(north))
            return i;
    }
    return -1;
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

    // 2. Stream network: endpoints up to the first blank line, then the
    // centre line's points up to "END:".
    {
        ImportLineWalker walker(text);
        bool inNetwork = false;
        while (walker.next(&line)) {
            line = line.trimmed();
            if (!inNetwork) {
                inNetwork = line == QLatin1String("BEGIN STREAM NETWORK:");
                continue;
            }
            if (line.isEmpty())
                break;
            const qsizetype colon = line.indexOf(u':');
            const QList<QStringView> values = colon < 0 ? QList<QStringView>() : line.mid(colon + 1).split(u',');
            if (colon < 0 || values.size() != 4)
                throw XSConversionError(
                    QStringLiteral("line %1: expected a stream endpoint").arg(walker.lineNumber() + 1));
            QStringList endpoint;
            for (const QStringView v : values)
                endpoint.append(v.trimmed().toString());
            m_streamEndpoints.append(endpoint);
        }
    }
    {
        ImportLineWalker walker(text);
        bool inCentreline = false;
        while (walker.next(&line)) {
            line = line.trimmed();
            if (!inCentreline) {
                inCentreline = line == QLatin1String("CENTERLINE:");
                continue;
            }
            if (line == QLatin1String("END:"))
                break;
            if (!line.isEmpty())
                ++m_centerlinePoints;
        }
    }

    // 3. and 4. Cross sections. Stations, cut lines and surface lines are
    // paired by position; each section is made as soon as its three parts
    // have been read, so that only unpaired point lists are held.
    QStringList stations;
    QVector<QVector<PlanPoint>> cutLines;
    QVector<QVector<PlanPoint>> surfaces;
    int made = 0;
    qint64 totalPoints = 0;
    bool stopped = false;
    auto makeReadySections = [&]() {
        while (!stopped && made < stations.size() && made < cutLines.size() && made < surfaces.size()) {
            const QVector<PlanPoint> &cut = cutLines[made];
            const QVector<PlanPoint> &surface = surfaces[made];
            const QString &stationText = stations[made];
            if (cut.size() != 3)
                throw XSConversionError(QStringLiteral("cut line of station %1 has %2 points, not 3")
                                            .arg(stationText, QString::number(cut.size())));
            double station = 0.0;
            if (!parseImportNumber(stationText, &station))
                throw XSConversionError(QStringLiteral("station \"%1\" is not a number").arg(stationText.left(40)));
            const int left = matchSurfacePoint(surface, cut[0]);
            const int centre = matchSurfacePoint(surface, cut[1]);
            const int right = matchSurfacePoint(surface, cut[2]);
            if (left < 0 || centre < 0 || right < 0) {
                m_failedStation = stationText;
                stopped = true;
                break;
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
            double sign = -1.0;
            for (int i = 0; i < surface.size(); ++i) {
                if (i == centre)
                    sign = 1.0;
                const double de = surface[i].e - cut[1].e;
                const double dn = surface[i].n - cut[1].n;
                const SectionPoint point{sign * std::sqrt(de * de + dn * dn), surface[i].z, station};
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
            cutLines[made] = QVector<PlanPoint>();
            surfaces[made] = QVector<PlanPoint>();
            ++made;
        }
    };

    enum class State { Outside, CrossSection, CutPoints, Surface, SurfacePoints };
    State state = State::Outside;
    ImportLineWalker walker(text);
    while (walker.next(&line)) {
        line = line.trimmed();
        const int lineNo = walker.lineNumber();
        switch (state) {
        case State::CutPoints:
            if (line.isEmpty())
                state = State::Surface;
            else if (const PlanPoint p = readPoint(line, 2, lineNo); !stopped)
                cutLines.last().append(p);
            continue;
        case State::SurfacePoints:
            if (line.isEmpty()) {
                state = State::Outside;
                makeReadySections();
            } else if (const PlanPoint p = readPoint(line, 3, lineNo); !stopped) {
                surfaces.last().append(p);
            }
            continue;
        default:
            break;
        }
        if (line.startsWith(QLatin1String("STATION:")) && line.count(u':') == 1) {
            stations.append(line.mid(8).trimmed().toString());
            makeReadySections();
        } else if (line == QLatin1String("CROSS-SECTION:")) {
            state = State::CrossSection;
        } else if (state == State::CrossSection && line == QLatin1String("CUT LINE:")) {
            cutLines.append(QVector<PlanPoint>());
            state = State::CutPoints;
        } else if (state == State::Surface && line == QLatin1String("SURFACE LINE:")) {
            surfaces.append(QVector<PlanPoint>());
            state = State::SurfacePoints;
        }
    }
    makeReadySections();
    m_success = !stopped;
}

} // namespace vg
