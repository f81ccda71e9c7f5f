// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importhecras.h"

#include "import/importerrors.h"
#include "import/importtext.h"

#include <QSet>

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
    const QVector<QStringView> rawLines = splitImportLines(text);
    QVector<QStringView> lines;
    lines.reserve(rawLines.size());
    for (const QStringView l : rawLines)
        lines.append(l.trimmed());

    // 1. Structure check.
    {
        QSet<QString> found;
        for (const QStringView l : lines) {
            if (l.endsWith(u':'))
                found.insert(l.toString());
        }
        for (const char *marker : Markers) {
            if (!found.contains(QLatin1String(marker)))
                throw WrongFormatXSError(
                    QStringLiteral("Cannot open file \"%1\" it doesn't appear to be a valid format of HEC-RAS.")
                        .arg(m_filename));
        }
    }

    const int count = lines.size();

    // 2. Stream network: endpoints up to the first blank line, then the
    // centre line's points up to "END:".
    for (int i = 0; i < count; ++i) {
        if (lines[i] != QLatin1String("BEGIN STREAM NETWORK:"))
            continue;
        for (int j = i + 1; j < count && !lines[j].isEmpty(); ++j) {
            const qsizetype colon = lines[j].indexOf(u':');
            const QList<QStringView> values =
                colon < 0 ? QList<QStringView>() : lines[j].mid(colon + 1).split(u',');
            if (colon < 0 || values.size() != 4)
                throw XSConversionError(QStringLiteral("line %1: expected a stream endpoint").arg(j + 1));
            QStringList endpoint;
            for (const QStringView v : values)
                endpoint.append(v.trimmed().toString());
            m_streamEndpoints.append(endpoint);
        }
        break;
    }
    for (int i = 0; i < count; ++i) {
        if (lines[i] != QLatin1String("CENTERLINE:"))
            continue;
        for (int j = i + 1; j < count && lines[j] != QLatin1String("END:"); ++j)
            if (!lines[j].isEmpty())
                ++m_centerlinePoints;
        break;
    }

    // 3. Cross sections.
    QStringList stations;
    QVector<QVector<PlanPoint>> cutLines;
    QVector<QVector<PlanPoint>> surfaces;
    enum class State { Outside, CrossSection, CutPoints, Surface, SurfacePoints };
    State state = State::Outside;
    for (int i = 0; i < count; ++i) {
        const QStringView line = lines[i];
        switch (state) {
        case State::CutPoints:
            if (line.isEmpty())
                state = State::Surface;
            else
                cutLines.last().append(readPoint(line, 2, i));
            continue;
        case State::SurfacePoints:
            if (line.isEmpty())
                state = State::Outside;
            else
                surfaces.last().append(readPoint(line, 3, i));
            continue;
        default:
            break;
        }
        if (line.startsWith(QLatin1String("STATION:")) && line.count(u':') == 1) {
            stations.append(line.mid(8).trimmed().toString());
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

    // 4. Sections.
    const int sections = std::min({int(stations.size()), int(cutLines.size()), int(surfaces.size())});
    for (int s = 0; s < sections; ++s) {
        const QVector<PlanPoint> &cut = cutLines[s];
        const QVector<PlanPoint> &surface = surfaces[s];
        if (cut.size() != 3)
            throw XSConversionError(
                QStringLiteral("cut line of station %1 has %2 points, not 3").arg(stations[s]).arg(cut.size()));
        double station = 0.0;
        if (!parseImportNumber(stations[s], &station))
            throw XSConversionError(QStringLiteral("station \"%1\" is not a number").arg(stations[s].left(40)));
        const int left = matchSurfacePoint(surface, cut[0]);
        const int centre = matchSurfacePoint(surface, cut[1]);
        const int right = matchSurfacePoint(surface, cut[2]);
        if (left < 0 || centre < 0 || right < 0) {
            m_failedStation = stations[s];
            m_success = false;
            return;
        }
        SectionPoints points;
        points.reserve(surface.size());
        double sign = -1.0;
        for (int i = 0; i < surface.size(); ++i) {
            if (i == centre)
                sign = 1.0;
            const double de = surface[i].e - cut[1].e;
            const double dn = surface[i].n - cut[1].n;
            points.append({sign * std::sqrt(de * de + dn * dn), surface[i].z, station});
        }
        SectionLine line(stations[s]);
        line.addPoints(points);
        m_sectionLines.append(line);
    }
    m_success = true;
}

} // namespace vg
