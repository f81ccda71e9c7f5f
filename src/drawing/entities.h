// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing entities of a sheet, in paper millimetres (origin at the
// sheet's lower-left corner, y up): those of a plotted section, each with
// screen and CAD attributes side by side, and the title block's lines and
// texts. The viewer, the DXF export and the PDF/PNG painter all render the
// same lists, through drawEntities() (drawing/drawingoutput.h).
#pragma once

#include "drawing/acadentities.h"

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>
#include <variant>
#include <vector>

namespace vg {

/// A single line of text.
struct TextDCEntity
{
    QString entityname = QStringLiteral("Text");
    QString text;
    std::optional<QPointF> startinsert;
    std::optional<QPointF> stopinsert;
    QColor color = QColor(Qt::color0);
    double height = 2.0;
    double rotationangle = 0.0; // degrees, clockwise as seen on the sheet
    double obliqueangle = 0.0;
    Qt::Alignment hozalignment = Qt::AlignLeft;
    Qt::Alignment vertalignment = Qt::Alignment(1);
    QString acadhvalign = QStringLiteral("MIDDLE_RIGHT");
    QString facename = QStringLiteral("ARIAL");
    int weight = 25;
    QString acadtextstyle = QStringLiteral("STANDARD");
    double acadtextheight = 0.2;
    double acadtextwidth = 1.0;
    int stretch = 100;
    QString layername;
    QString description;
};

/// One straight line.
struct LineDCEntity
{
    QString entityname = QStringLiteral("Line");
    std::optional<QPointF> startinsert;
    std::optional<QPointF> stopinsert;
    Qt::PenStyle linetype = Qt::NoPen;
    QString acadltype = QStringLiteral("CONTINUOUS");
    QColor color = QColor(Qt::color0);
    double lineweight = 0.25;
    QString layername;
    QString description;
    QString data; // tooltip
};

/// A rectangle outline (section border and paper border).
struct PolylineDCEntity
{
    QString entityname = QStringLiteral("Polyline");
    QVector<QPointF> vertexes;
    bool canfill = true;
    Qt::PenStyle linetype = Qt::NoPen;
    QString acadltype = QStringLiteral("CONTINUOUS");
    QColor color = QColor(Qt::color0);
    double lineweight = 0.25;
    bool closed = false;
    QString layername;
    QString description;
};

/// Survey sign (1 land, -1 hydrographic) and signed area in square metres.
struct EntityArea
{
    int surveysign = 1;
    double area = 0.0;
};

/// A filled area without outline (cut and fill areas); the ring repeats its first vertex.
struct PolygonPathDCEntity
{
    QString entityname = QStringLiteral("PolygonPath");
    QVector<QPointF> vertexes;
    bool canfill = true;
    Qt::PenStyle linetype = Qt::NoPen;
    QString acadltype = QStringLiteral("CONTINUOUS");
    QPen forecolor = QPen(QColor(Qt::color0)); // the generator sets Qt::NoPen
    QColor brushcolor = QColor(Qt::color0);
    double lineweight = 0.25;
    bool closed = true;
    EntityArea area;
    /// CAD: the angle the hatch pattern is turned by, degrees (fill is turned
    /// where cut and fill are told apart).
    double acadpatternangle = 0.0;
    QString layername;
    QString description;
    QString data; // tooltip
};

/// An open polyline (ground and typical lines).
struct PolylinePathDCEntity
{
    QString entityname = QStringLiteral("PolylinePath");
    QVector<QPointF> vertexes;
    Qt::PenStyle linetype = Qt::NoPen;
    QString acadltype = QStringLiteral("CONTINUOUS");
    QColor color = QColor(Qt::color0);
    double lineweight = 0.25;
    QString layername;
    QString description;
};

/// One entry of an entity list; monostate is an absent entry that every
/// output skips. drawEntities() dispatches on the entity's entityname tag.
using DCEntity = std::variant<std::monostate, TextDCEntity, LineDCEntity, PolylineDCEntity, PolygonPathDCEntity,
                              PolylinePathDCEntity, ACadLineEntity, ACadTextEntity>;
using DCEntityList = std::vector<DCEntity>;

/// The dispatch tag of an entry; empty for an absent one.
QString entityTag(const DCEntity &entity);

} // namespace vg
