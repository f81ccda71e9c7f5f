// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/terrainfile.h"

#include "landxml/landxmlalignment.h"
#include "landxml/landxmlsurface.h"
#include "model/numberformat.h"
#include "terrain/rasterterrain.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QFileInfo>

#include <cmath>

namespace vg {

namespace {

/// The vertices of a line geometry; curves as chords. False when it is no line.
bool lineVertices(const OGRGeometry *geometry, QVector<QPointF> *points, QString *error)
{
    // A feature without geometry is no line; error stays empty, which tells the caller to pass
    // over it silently.
    if (!geometry)
        return false;
    // Flattening drops the Z and M flags, so a 3D line takes the same branch as a flat one.
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (type == wkbLineString) {
        const auto *ls = geometry->toLineString();
        for (int i = 0; i < ls->getNumPoints(); ++i)
            points->append(QPointF(ls->getX(i), ls->getY(i)));
        return true;
    }
    if (type == wkbMultiLineString) {
        const auto *ml = geometry->toMultiLineString();
        for (int p = 0; p < ml->getNumGeometries(); ++p) {
            QVector<QPointF> part;
            // The result is not needed: a part that gives no vertices is skipped just below.
            lineVertices(ml->getGeometryRef(p), &part, error);
            if (part.isEmpty())
                continue;
            if (!points->isEmpty()) {
                const QPointF gap = part.first() - points->last();
                // Only gaps above 1e-6 map units fail: a part ending at (10, 0) and the next
                // starting at (10, 0.5) are refused. Parts that join keep the shared vertex twice,
                // so (0, 0)-(10, 0) and (10, 0)-(20, 0) give four points.
                if (std::hypot(gap.x(), gap.y()) > 1e-6) {
                    *error = QStringLiteral("its parts do not join end to end");
                    return false;
                }
            }
            *points += part;
        }
        return true;
    }
    if (OGR_GT_IsCurve(type) || OGR_GT_IsSubClassOf(type, wkbMultiCurve)) {
        // Arcs in steps of a tenth of a degree: within 0.4 mm of a 1 km radius.
        const char *options[] = {"MAX_ANGLE_STEP_DEGREES=0.1", nullptr};
        // The linear geometry is a new object owned here. It is a line string or multi line
        // string, so the recursion ends in one of the branches above.
        std::unique_ptr<OGRGeometry> linear(geometry->getLinearGeometry(0.1, options));
        return linear && lineVertices(linear.get(), points, error);
    }
    return false;
}

QString fieldName(OGRFeature *feature)
{
    const int index = feature->GetFieldIndex("name");
    // The index is -1 when the layer has no such field, and must be tested before the field is
    // asked for. An unset or null field counts as no name.
    if (index < 0 || !feature->IsFieldSetAndNotNull(index))
        return QString();
    return QString::fromUtf8(feature->GetFieldAsString(index));
}

// Reads layer after layer and returns at the first feature that makes a line. The points of a CSV
// layer are gathered meanwhile and used only when that layer held no line.
bool lineFromVectorFile(const QString &path, const QString &name, CentreLineInput *line, QString *error)
{
    ensureGdalRegistered();
    GdalErrorScope quiet;
    const bool csv = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    // These are open options of the CSV driver, which turn the coordinate columns into point
    // geometries; files of other kinds are opened without them.
    const char *csvOptions[] = {"X_POSSIBLE_NAMES=x,easting,east,e", "Y_POSSIBLE_NAMES=y,northing,north,n",
                                "KEEP_GEOM_COLUMNS=NO", nullptr};
    // The dataset owns its layers, so the layer pointers below hold only while it is open; every
    // return closes it.
    std::unique_ptr<GDALDataset> ds(GDALDataset::FromHandle(GDALOpenEx(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, csv ? csvOptions : nullptr, nullptr)));
    if (!ds) {
        const QString why = GdalErrorScope::lastError();
        *error = why.isEmpty() ? QStringLiteral("not a vector file that can be read")
                               : QStringLiteral("cannot read it as a vector file: ") + why;
        return false;
    }
    // A layer of that name wins over a line of that name. When no layer matches, the name is
    // compared with the name field of the features in every layer.
    OGRLayer *named = name.isEmpty() ? nullptr : ds->GetLayerByName(name.toUtf8().constData());
    QString problem;
    for (int l = 0; l < ds->GetLayerCount(); ++l) {
        OGRLayer *layer = named ? named : ds->GetLayer(l);
        const QString layerName = QString::fromUtf8(layer->GetName());
        // Reading goes on from wherever the layer's cursor stands, so it is set back to reach the
        // first feature.
        layer->ResetReading();
        QVector<QPointF> csvPoints;
        int number = 0;
        while (OGRFeature *raw = layer->GetNextFeature()) {
            std::unique_ptr<OGRFeature> feature(raw);
            // Counted before any feature is skipped, so the number in messages is the 1-based
            // position in the layer, not a feature id.
            ++number;
            // Applies to CSV points too: with a name that is no layer, only rows carrying it in
            // their name field are gathered.
            if (!named && !name.isEmpty() && fieldName(feature.get()) != name)
                continue;
            const OGRGeometry *g = feature->GetGeometryRef();
            if (csv && g && wkbFlatten(g->getGeometryType()) == wkbPoint) {
                const auto *p = g->toPoint();
                csvPoints.append(QPointF(p->getX(), p->getY()));
                continue;
            }
            QVector<QPointF> vertices;
            QString why;
            if (!lineVertices(g, &vertices, &why)) {
                // Only the first reason is kept, and the search goes on: if feature 2 has a gap
                // and feature 5 is a good line, 5 is returned and the reason is dropped.
                if (!why.isEmpty() && problem.isEmpty())
                    problem = QStringLiteral("feature %1 of layer \"%2\": %3").arg(number).arg(layerName, why);
                continue;
            }
            // Unlike a geometry that is no line, vertices that make no alignment end the whole
            // search with an error.
            if (!Alignment::fromPolyline(vertices, &line->alignment, &why)) {
                *error = QStringLiteral("feature %1 of layer \"%2\": %3").arg(number).arg(layerName, why);
                return false;
            }
            const QString featureName = fieldName(feature.get());
            line->alignment.setName(featureName);
            line->source = QStringLiteral("feature %1 of layer \"%2\"").arg(number).arg(layerName);
            if (!featureName.isEmpty())
                line->source += QStringLiteral(" (\"%1\")").arg(featureName);
            line->crs = CoordinateSystem::fromGdal(layer->GetSpatialRef());
            return true;
        }
        // Reached only when no feature of the layer was returned as a line; the points are joined
        // in file order.
        if (!csvPoints.isEmpty()) {
            QString why;
            if (!Alignment::fromPolyline(csvPoints, &line->alignment, &why)) {
                *error = why;
                return false;
            }
            line->source = QStringLiteral("the %1 points of \"%2\" in order").arg(csvPoints.size()).arg(layerName);
            line->crs = CoordinateSystem::fromGdal(layer->GetSpatialRef());
            return true;
        }
        // Each pass would read the same named layer again, so one pass is enough.
        if (named)
            break;
    }
    // A line that was found but could not be joined explains more than the general messages, so
    // its reason comes first.
    if (!problem.isEmpty())
        *error = problem;
    else if (!name.isEmpty())
        *error = QStringLiteral("the file has no layer and no line named \"%1\"").arg(name);
    else
        *error = QStringLiteral("the file has no line");
    return false;
}

} // namespace

std::unique_ptr<TerrainModel> openTerrain(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // Missing paths and folders are caught before any reader is tried, so both kinds of file give
    // the same short reason.
    if (!info.exists()) {
        *error = QStringLiteral("No such file or directory");
        return nullptr;
    }
    if (info.isDir()) {
        *error = QStringLiteral("is a folder, not a terrain file");
        return nullptr;
    }
    std::unique_ptr<TerrainModel> terrain;
    if (looksLikeLandXml(path)) {
        QString name;
        // The surface is asked for with an empty name, and the name handed back is not used.
        terrain = readLandXmlSurface(path, QString(), &name, error);
    } else {
        terrain = RasterTerrain::open(path, error);
    }
    if (!terrain)
        return nullptr;
    // Tested after either reader, so the refusal holds for LandXML surfaces and rasters alike.
    if (terrain->coordinateSystem().isGeographic()) {
        *error = QStringLiteral("the terrain is in a geographic coordinate system (%1, degrees); sections need "
                                "metres: reproject it to a projected system first (gdalwarp -t_srs)")
                     .arg(terrain->coordinateSystem().name());
        return nullptr;
    }
    return terrain;
}

bool openCentreLine(const QString &path, const QString &name, CentreLineInput *line, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("No such file or directory");
        return false;
    }
    if (info.isDir()) {
        *error = QStringLiteral("is a folder, not a centre line file");
        return false;
    }
    *line = CentreLineInput();
    if (looksLikeLandXml(path)) {
        // Only this branch can fill the line's notes; the vector branch leaves them empty.
        if (!readLandXmlAlignment(path, name, &line->alignment, &line->notes, error))
            return false;
        line->crs = landXmlCoordinateSystem(path);
        line->source = QStringLiteral("alignment \"%1\"").arg(line->alignment.name());
        return true;
    }
    return lineFromVectorFile(path, name, line, error);
}

bool bringCentreLineToTerrain(CentreLineInput *line, const TerrainModel &terrain, QStringList *notes, QString *error)
{
    const CoordinateSystem &target = terrain.coordinateSystem();
    const double units = target.linearUnitsInMetres();
    // Comes before the early returns, so the unit is noted even when the line needs no carrying. A
    // terrain in feet of 0.3048 m differs from 1 by 0.6952 and is noted.
    if (std::abs(units - 1.0) > 1e-12)
        notes->append(QStringLiteral("the terrain's map unit is %1 m: the interval, offsets and step are in that unit")
                          .arg(shortestReal(units)));
    // With no system on either side there is nothing to compare, and the line is used as it stands
    // without a note. Past this test at most one side is null.
    if (line->crs.isNull() && target.isNull())
        return true;
    // The line's system stays null here; only the note records what is assumed.
    if (line->crs.isNull()) {
        notes->append(QStringLiteral("the centre line names no coordinate system; it is taken to be in the "
                                     "terrain's (%1)")
                          .arg(target.name()));
        return true;
    }
    if (target.isNull()) {
        notes->append(QStringLiteral("the terrain names no coordinate system; it is taken to be in the centre "
                                     "line's (%1)")
                          .arg(line->crs.name()));
        return true;
    }
    // An equal system leaves the alignment untouched, so its arcs and spirals stay true curves.
    if (line->crs.isSame(target))
        return true;
    bool curved = false;
    // Looked up now because the carried alignment is built from points alone; the flag only
    // chooses the wording of the note.
    for (const AlignmentElement &e : line->alignment.elements())
        curved = curved || e.kind != AlignmentElement::Line;
    // The transform moves points only, so curves must become chords first; moving just the element
    // ends would lose their shape.
    QVector<QPointF> points = line->alignment.densified(0.001);
    if (!line->crs.transform(target, &points, error))
        return false;
    // Built aside, so that a failure below leaves the caller's alignment and system as they were.
    Alignment carried;
    carried.setName(line->alignment.name());
    QString why;
    if (!Alignment::fromPolyline(points, &carried, &why)) {
        *error = QStringLiteral("the centre line carried into %1: %2").arg(target.name(), why);
        return false;
    }
    // The start station keeps its number while lengths are measured anew: from station 100, a line
    // of 1000 that becomes 1000.4 in the target ends at 1100.4, not 1100.
    carried.setStartStation(line->alignment.startStation());
    notes->append(QStringLiteral("the centre line (%1) is carried into the terrain's coordinate system (%2)%3; its "
                                 "stations are measured there")
                      .arg(line->crs.name(), target.name(),
                           curved ? QStringLiteral(", its arcs and spirals as chords within 1 mm") : QString()));
    line->alignment = carried;
    // Alignment and system change together; a second call with the same terrain then finds them
    // equal and does not carry the line twice.
    line->crs = target;
    return true;
}

} // namespace vg
