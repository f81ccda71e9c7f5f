// SPDX-License-Identifier: GPL-3.0-or-later
// The annotations of a plotted section: offset/elevation texts of the points,
// station name and side labels, cut/fill areas with their totals, and the
// labels of the ground/typical crossings.
#include "drawing/areatotals.h"
#include "drawing/createlinetexts.h"
#include "drawing/sectiontext.h"

#include "model/numberformat.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

TextDCEntity blackTahoma(const QString &text, const QPointF &anchor)
{
    return sectionText(text, anchor, QColor(Qt::black));
}

TextDCEntity pointText(const QString &text, const QPointF &anchor, Qt::Alignment hoz, Qt::Alignment vert,
                       double rotation, const QString &justification)
{
    TextDCEntity t = blackTahoma(text, anchor);
    t.height = 1.8;
    t.weight = 50;
    t.stretch = 87;
    t.acadtextstyle = QStringLiteral("GroundPointsStyle");
    t.acadtextheight = 1.75;
    t.acadtextwidth = 0.75;
    t.layername = QStringLiteral("OffsetElevText");
    t.description = QStringLiteral("Offset/Elevation Text");
    t.hozalignment = hoz;
    t.vertalignment = vert;
    t.rotationangle = rotation;
    t.acadhvalign = justification;
    return t;
}

TextDCEntity nameText(const QString &text, const QPointF &anchor, double height, int weight, Qt::Alignment hoz,
                      const QString &justification, const QString &description)
{
    TextDCEntity t = blackTahoma(text, anchor);
    t.height = height;
    t.acadtextheight = height;
    t.weight = weight;
    t.hozalignment = hoz;
    t.vertalignment = Qt::AlignBottom;
    t.acadhvalign = justification;
    t.acadtextstyle = QStringLiteral("SectionNameStyle");
    t.layername = QStringLiteral("SectionNameText");
    t.description = description;
    return t;
}

TextDCEntity areaTotalText(const QString &text, const QPointF &anchor, double widthFactor)
{
    TextDCEntity t = blackTahoma(text, anchor);
    t.height = 2.5;
    t.weight = 63;
    t.hozalignment = Qt::AlignRight;
    t.vertalignment = Qt::AlignBottom;
    t.acadtextstyle = QStringLiteral("SectionNameStyle");
    t.acadtextheight = 2.5;
    t.acadtextwidth = widthFactor;
    t.acadhvalign = QStringLiteral("BOTTOM_RIGHT");
    t.layername = QStringLiteral("CutFillAreaText");
    t.description = QStringLiteral("Cut/Fill Area");
    return t;
}

QString areaText(const QString &kind, double area)
{
    return kind + QStringLiteral(" area = ") + formatFixed(area, 1) + QStringLiteral(" sq.m.");
}

} // namespace

CutFillTotals cutFillTotals(const PolygonCutFillArea &areas, int surveyType)
{
    CutFillTotals totals;
    const int count = std::min(areas.areas.size(), areas.polygons.size());
    for (int i = 0; i < count; ++i) {
        const double a = areas.areas.at(i);
        switch (classifyCutFill(a, surveyType)) {
        case CutFillKind::Cut:
            totals.cut += std::abs(a);
            break;
        case CutFillKind::Fill:
            totals.fill += std::abs(a);
            break;
        case CutFillKind::Neither:
            break;
        }
    }
    return totals;
}

void CreateLinesTexts::addPointTexts(const Frame &f)
{
    const SectionPoints *points = nullptr;
    if (dxfinfo.UseIntervalText == FlagYes) {
        if (sectionno < intervalpoints.size())
            points = &intervalpoints.at(sectionno).sectionPoints();
    } else {
        points = &groundsections.at(sectionno).sectionPoints();
    }
    if (!points)
        return;

    const int format = dxfinfo.UseOffsetElevFormat;
    if (format < 0 || format > 2)
        return;
    const QString mr = QStringLiteral("MIDDLE_RIGHT");
    for (const SectionPoint &p : *points) {
        const double x = f.map(p.offset, p.elevation).x();
        const QString offset = distText(p.offset);
        const QString value = elevText(p.elevation);
        switch (format) {
        case 0:
            m_entities.emplace_back(pointText(offset + QStringLiteral("/") + value, QPointF(x, f.yb - 0.5),
                                              Qt::AlignRight, Qt::AlignVCenter, 270.0, mr));
            break;
        case 1:
            m_entities.emplace_back(
                pointText(value, QPointF(x, f.yb - 0.5), Qt::AlignRight, Qt::AlignVCenter, 270.0, mr));
            m_entities.emplace_back(pointText(offset, QPointF(x, f.yb - vertelevgap - 0.5), Qt::AlignRight,
                                              Qt::AlignVCenter, 270.0, mr));
            break;
        case 2:
            m_entities.emplace_back(pointText(value, QPointF(x, f.yb - vertelevgap), Qt::AlignHCenter,
                                              Qt::AlignBottom, 0.0, QStringLiteral("BOTTOM_CENTER")));
            m_entities.emplace_back(pointText(offset, QPointF(x, f.yb - vertelevgap - 0.5), Qt::AlignHCenter,
                                              Qt::AlignTop, 0.0, QStringLiteral("TOP_CENTER")));
            break;
        }
    }
}

void CreateLinesTexts::addSectionNameTexts(const Frame &f, const CrossSection &ground)
{
    m_entities.emplace_back(nameText(dxfinfo.StationText + QStringLiteral(" ") + ground.sectionName(),
                                     QPointF(f.xc, f.yt), 3.5, 63, Qt::AlignHCenter, QStringLiteral("BOTTOM_CENTER"),
                                     QStringLiteral("Station Name")));
    m_entities.emplace_back(nameText(dxfinfo.LeftSideText, QPointF(f.xc - f.left * f.gw, f.yt), 2.75, 50,
                                     Qt::AlignLeft, QStringLiteral("BOTTOM_LEFT"), QStringLiteral("Left Side Text")));
    m_entities.emplace_back(nameText(dxfinfo.RightSideText, QPointF(f.xc + f.right * f.gw, f.yt), 2.75, 50,
                                     Qt::AlignRight, QStringLiteral("BOTTOM_RIGHT"),
                                     QStringLiteral("Right Side Text")));
}

void CreateLinesTexts::addCutFillAreas(const Frame &f)
{
    if (sectionno >= gtintersects.size())
        return;
    const PolygonCutFillArea &pa = gtintersects.at(sectionno).polygonareas;
    const int count = std::min(pa.areas.size(), pa.polygons.size());
    for (int i = 0; i < count; ++i) {
        const double a = pa.areas.at(i);
        PolygonPathDCEntity poly;
        poly.forecolor = QPen(Qt::NoPen);
        poly.canfill = true;
        poly.linetype = Qt::NoPen;
        poly.acadltype = QStringLiteral("CONTINUOUS");
        poly.lineweight = 0;
        poly.closed = true;
        poly.layername = QStringLiteral("CutFillArea");
        poly.description = QStringLiteral("Cut and Fill area");
        poly.area = EntityArea{int(f.t), a};
        for (const QPointF &v : pa.polygons.at(i))
            poly.vertexes.append(f.map(v.x(), v.y()));
        switch (classifyCutFill(a, dxfinfo.SurveyType)) {
        case CutFillKind::Cut:
            poly.data = areaText(QStringLiteral("Cut"), std::abs(a));
            break;
        case CutFillKind::Fill:
            poly.data = areaText(QStringLiteral("Fill"), std::abs(a));
            break;
        case CutFillKind::Neither:
            break;
        }
        m_entities.emplace_back(poly);
    }

    if (dxfinfo.CalcPlotAreaCut == FlagNo && dxfinfo.CalcPlotAreaFill == FlagNo)
        return;
    const double x = f.xc + f.right * f.gw;
    const CutFillTotals totals = cutFillTotals(pa, dxfinfo.SurveyType);
    if (dxfinfo.CalcPlotAreaCut == FlagYes)
        m_entities.emplace_back(
            areaTotalText(areaText(QStringLiteral("Cut"), totals.cut), QPointF(x, f.yt - f.gh), 0.8));
    if (dxfinfo.CalcPlotAreaFill == FlagYes)
        m_entities.emplace_back(
            areaTotalText(areaText(QStringLiteral("Fill"), totals.fill), QPointF(x, f.yt - 2.0 * f.gh), 1.0));
}

void CreateLinesTexts::addIntersectionTexts(const Frame &f)
{
    if (dxfinfo.CalcInt == FlagNo || sectionno >= gtintersects.size())
        return;
    for (const QPointF &p : gtintersects.at(sectionno).pointints) {
        const QPointF at = f.map(p.x(), p.y());
        TextDCEntity t = blackTahoma(formatFixed(p.x(), 1) + QStringLiteral("/") + formatFixed(p.y(), 1),
                                     QPointF(at.x(), at.y() + 0.5));
        t.obliqueangle = 15.0;
        t.height = 2.5;
        t.weight = 50;
        t.rotationangle = 270.0;
        t.hozalignment = Qt::AlignLeft;
        t.vertalignment = Qt::AlignVCenter;
        t.acadtextstyle = QStringLiteral("GridElevStyle");
        t.acadtextheight = 2.0;
        t.acadtextwidth = 0.8;
        t.acadhvalign = QStringLiteral("MIDDLE_LEFT");
        t.layername = QStringLiteral("IntersectionPointText");
        t.description = QStringLiteral("Intersection points");
        m_entities.emplace_back(t);
    }
}

} // namespace vg
