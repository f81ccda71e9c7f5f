// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlsurface.h"

#include "landxml/landxmltree.h"

#include <QFile>
#include <QHash>

#include <cmath>

namespace vg {

// The first CoordinateSystem element decides, even when it names nothing, and an EPSG code is
// preferred to a WKT text. A file that cannot be opened gives the same empty system as one that
// names none, so no error reaches the caller.
CoordinateSystem landXmlCoordinateSystem(const QString &path)
{
    LandXmlStream xml;
    QString error;
    if (!xml.open(path, &error))
        return CoordinateSystem();
    while (xml.next()) {
        if (!xml.isStart())
            continue;
        if (xml.name() == QLatin1String("CoordinateSystem")) {
            const QString epsg = xml.attribute("epsgCode").trimmed();
            if (!epsg.isEmpty())
                return CoordinateSystem::fromDefinition(QStringLiteral("EPSG:") + epsg);
            const QString wkt = xml.attribute("ogcWktCode").trimmed();
            if (!wkt.isEmpty())
                return CoordinateSystem::fromDefinition(wkt);
            return CoordinateSystem();
        }
        // The coordinate system comes before the data it describes.
        if (xml.name() == QLatin1String("Surfaces") || xml.name() == QLatin1String("Alignments"))
            break;
    }
    return CoordinateSystem();
}

// Control runs in two stages. One pass over the stream collects the points and the point ids named
// by the faces, and then the ids are turned into indices for TinTerrain::build.
std::unique_ptr<TinTerrain> readLandXmlSurface(const QString &path, const QString &wanted, QString *name,
                                               QString *error)
{
    LandXmlStream xml;
    if (!xml.open(path, error))
        return nullptr;
    QStringList seen;
    bool inSurface = false, inPnts = false, inFaces = false;
    int surfaceDepth = -1;
    QVector<TinPoint> points;
    QHash<QString, int> ids;
    QVector<QString> faceIds; // three per face, resolved once all points are known
    while (xml.next()) {
        if (xml.isStart() && !inSurface && xml.name() == QLatin1String("Surface")) {
            const QString n = xml.attribute("name");
            // Every name passed on the way is kept for the message that lists what the file has
            // when the wanted surface is not found.
            seen << n;
            if (wanted.isEmpty() || n == wanted) {
                inSurface = true;
                surfaceDepth = xml.depth();
                *name = n;
                // An empty Surface element has no end event to stop at, so the loop would
                // otherwise run on and take points from the next surface.
                if (xml.isEmptyElement())
                    break;
            }
            continue;
        }
        if (!inSurface)
            continue;
        // The depth is compared along with the name, so only the end of the surface that was
        // entered stops the reading; later surfaces are not read.
        if (xml.isEnd() && xml.depth() == surfaceDepth && xml.name() == QLatin1String("Surface"))
            break;
        if (xml.name() == QLatin1String("Pnts")) {
            // Set at the start and cleared at the end of the element. An empty <Pnts/> must not
            // set it, because no end event would come to clear it.
            inPnts = xml.isStart() && !xml.isEmptyElement();
            continue;
        }
        if (xml.name() == QLatin1String("Faces")) {
            inFaces = xml.isStart() && !xml.isEmptyElement();
            continue;
        }
        if (!xml.isStart())
            continue;
        if (inPnts && xml.name() == QLatin1String("P")) {
            // The id and the line are taken before readText(), which moves the reader to the
            // element's end, where attributes can no longer be read.
            const QString id = xml.attribute("id").trimmed();
            const int line = xml.line();
            const QString text = xml.readText();
            double v[3];
            int found = 0;
            // landXmlNumbers returns true for a short text, so the count is checked separately; a
            // point without an elevation is refused.
            if (!landXmlNumbers(text, v, 3, &found) || found < 3) {
                *error = QStringLiteral("line %1: point %2 does not hold northing, easting and elevation")
                             .arg(line)
                             .arg(id.isEmpty() ? QStringLiteral("without id") : id);
                return nullptr;
            }
            // Faces refer to points by id, so a missing or repeated id would leave a reference
            // without a clear target.
            if (id.isEmpty() || ids.contains(id)) {
                *error = QStringLiteral("line %1: %2").arg(line).arg(
                    id.isEmpty() ? QStringLiteral("a point without an id") : QStringLiteral("point id %1 is used twice").arg(id));
                return nullptr;
            }
            // The size before the append is the index the new point is about to get: the first
            // point is 0.
            ids.insert(id, points.size());
            // LandXML writes the northing first.
            points.append({v[1], v[0], v[2]});
        } else if (inFaces && xml.name() == QLatin1String("F")) {
            const bool invisible = xml.attribute("i").trimmed() == QLatin1String("1");
            const int line = xml.line();
            const QStringList refs = xml.readText().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Invisible faces are checked as well, although they are not kept. References after
            // the third are ignored.
            if (refs.size() < 3) {
                *error = QStringLiteral("line %1: a face does not name three points").arg(line);
                return nullptr;
            }
            if (!invisible)
                faceIds << refs[0] << refs[1] << refs[2];
        }
    }
    // This comes before the test for a missing surface, because a file that broke off early may
    // simply not have reached it.
    if (!xml.error().isEmpty()) {
        *error = xml.error();
        return nullptr;
    }
    if (!inSurface) {
        if (!wanted.isEmpty())
            *error = seen.isEmpty() ? QStringLiteral("the file has no Surface named \"%1\"").arg(wanted)
                                    : QStringLiteral("the file has no Surface named \"%1\" (it has %2)")
                                          .arg(wanted, QLatin1Char('"') + seen.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
        else
            *error = QStringLiteral("the file has no Surface");
        return nullptr;
    }
    QVector<std::array<int, 3>> triangles;
    triangles.reserve(faceIds.size() / 3);
    // Three entries make one face. The number in the message counts the kept faces from 1, so f =
    // 6 is face 3.
    for (int f = 0; f + 2 < faceIds.size(); f += 3) {
        std::array<int, 3> tri;
        for (int k = 0; k < 3; ++k) {
            const auto it = ids.constFind(faceIds[f + k]);
            if (it == ids.constEnd()) {
                *error = QStringLiteral("face %1 names point %2, which the surface does not have")
                             .arg(f / 3 + 1)
                             .arg(faceIds[f + k]);
                return nullptr;
            }
            tri[k] = *it;
        }
        triangles.append(tri);
    }
    std::unique_ptr<TinTerrain> tin = TinTerrain::build(points, triangles, error);
    // The system is found by a second pass from the top of the file, since the first pass skips
    // everything outside the chosen surface.
    if (tin)
        tin->setCoordinateSystem(landXmlCoordinateSystem(path));
    return tin;
}

} // namespace vg
