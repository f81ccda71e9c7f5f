// SPDX-License-Identifier: GPL-3.0-or-later
// The annotations of a plotted section: offset/elevation texts of the points,
// station name and side labels, cut/fill areas with their totals, and the
// labels of the ground/typical crossings.
#include "drawing/areatotals.h"
#include "drawing/cadtables.h"
#include "drawing/createlinetexts.h"
#include "drawing/sectiontext.h"

#include "model/numberformat.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

/// CAD height and width factor of the labels of the crossings.
constexpr double IntersectionTextHeight = 2.0;
constexpr double IntersectionTextWidth = 0.8;

/// The label of a crossing: its offset and elevation, one decimal each.
QString intersectionText(const QPointF &p)
{
    return formatFixed(p.x(), 1) + QStringLiteral("/") + formatFixed(p.y(), 1);
}

QString areaText(const QString &kind, double area)
{
    return kind + QStringLiteral(" area = ") + formatFixed(area, 1) + QStringLiteral(" sq.m.");
}

/// The box of the finite points; nothing without one.
std::optional<QRectF> finiteBox(const QVector<QPointF> &points)
{
    std::optional<QRectF> box;
    for (const QPointF &p : points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        // Not QRectF::united, which passes over a rectangle without area.
        if (!box) {
            box = QRectF(p, QSizeF(0.0, 0.0));
            continue;
        }
        box->setLeft(std::min(box->left(), p.x()));
        box->setRight(std::max(box->right(), p.x()));
        box->setTop(std::min(box->top(), p.y()));
        box->setBottom(std::max(box->bottom(), p.y()));
    }
    return box;
}

/// Where an area total may stand: inside the grid, x from left to right,
/// y from bottom to top (paper mm).
struct AreaTextRoom
{
    double left;
    double right;
    double bottom;
    double top;
};

/// Room kept between an area total and what it stands beside (mm).
constexpr double AreaTextGap = 1.0;
/// The most places tried for an area total on each side of its area.
constexpr double MaxAreaTextPlaces = 64.0;

/// The paper a text takes, from its CAD height and width factor: a letter
/// is taken as nine tenths as wide as it is high, which the faces of the
/// sheet (and romans.shx) do not exceed; standing on its bottom, a text
/// reaches a third of its height below the baseline, so its capitals end
/// four thirds of its height above the bottom.
QRectF textBox(const TextDCEntity &t, double centreX, double bottom)
{
    const double width = 0.9 * t.text.size() * t.acadtextheight * t.acadtextwidth;
    return QRectF(centreX - width / 2.0, bottom, width, 4.0 / 3.0 * t.acadtextheight);
}

/// The paper a total takes at the top right of the grid, where it stands
/// right-aligned on its anchor.
QRectF cornerBox(const TextDCEntity &t)
{
    const QRectF box = textBox(t, t.startinsert->x(), t.startinsert->y());
    return box.translated(-box.width() / 2.0, 0.0);
}

/// What an area total should not be written over: the section's lines, the
/// outlines and insides of its areas, the labels of its crossings.
struct AreaTextObstacles
{
    std::vector<QLineF> lines;
    std::vector<QPolygonF> areas;
    std::vector<QRectF> boxes;

    /// The obstacles that reach into the column from left to right.
    AreaTextObstacles within(double left, double right) const
    {
        AreaTextObstacles o;
        for (const QLineF &l : lines)
            if (std::max(l.x1(), l.x2()) >= left && std::min(l.x1(), l.x2()) <= right)
                o.lines.push_back(l);
        for (const QPolygonF &a : areas) {
            const QRectF b = a.boundingRect();
            if (b.right() >= left && b.left() <= right)
                o.areas.push_back(a);
        }
        for (const QRectF &b : boxes)
            if (b.right() >= left && b.left() <= right)
                o.boxes.push_back(b);
        return o;
    }

    bool hit(const QRectF &r) const
    {
        const QLineF edges[4] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                 QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
        for (const QLineF &l : lines) {
            // Most lines pass wholly beside the text.
            if (std::max(l.x1(), l.x2()) < r.left() || std::min(l.x1(), l.x2()) > r.right()
                || std::max(l.y1(), l.y2()) < r.top() || std::min(l.y1(), l.y2()) > r.bottom())
                continue;
            if (r.contains(l.p1()) || r.contains(l.p2()))
                return true;
            for (const QLineF &e : edges)
                if (l.intersects(e, nullptr) == QLineF::BoundedIntersection)
                    return true;
        }
        for (const QPolygonF &a : areas)
            if (a.containsPoint(r.center(), Qt::OddEvenFill))
                return true;
        for (const QRectF &b : boxes)
            if (b.intersects(r))
                return true;
        return false;
    }
};

/// Puts an area total beside the box of the area it counts, centred on it:
/// under it, where only earth is (below the ground of a fill, below the
/// design of a cut) and the crossings' labels, which read upward, do not
/// reach, as near as it stays clear of the obstacles and of taken (the
/// other total); else over it; where no place is clear, right under it (or
/// over it where the grid's bottom leaves no room, or in its middle). Kept
/// inside the grid. Returns the paper it takes (y up).
QRectF placeBeside(TextDCEntity *t, const QRectF &area, const AreaTextRoom &room, const AreaTextObstacles &obstacles,
                   const std::optional<QRectF> &taken)
{
    const QRectF size = textBox(*t, 0.0, 0.0);
    const double h = size.height();
    const double width = size.width();
    double x = area.center().x();
    if (width < room.right - room.left)
        x = std::clamp(x, room.left + width / 2.0, room.right - width / 2.0);
    else
        x = (room.left + room.right) / 2.0;
    // The box's top() is its lowest y, its bottom() its highest; the
    // places step away from the area by half the text's height, at most
    // MaxAreaTextPlaces of them on each side however tall the grid.
    const double step = std::max(h / 2.0, (room.top - room.bottom) / MaxAreaTextPlaces);
    // Only what stands in the text's column can be in its way.
    const AreaTextObstacles inColumn = obstacles.within(x - width / 2.0, x + width / 2.0);
    // An area beyond the grid (a line running out of it) has its total
    // at the grid's edge nearest to it.
    std::vector<double> bottoms;
    for (double b = std::min(area.top() - AreaTextGap - h, room.top - h); b >= room.bottom; b -= step)
        bottoms.push_back(b);
    const size_t under = bottoms.size();
    for (double b = std::max(area.bottom() + AreaTextGap, room.bottom); b + h <= room.top; b += step)
        bottoms.push_back(b);
    // The other total is kept half the gap away.
    const std::optional<QRectF> kept =
        taken ? std::optional<QRectF>(taken->adjusted(-AreaTextGap / 2.0, -AreaTextGap / 2.0, AreaTextGap / 2.0,
                                                      AreaTextGap / 2.0))
              : std::nullopt;
    auto clearOf = [&](double b, bool all) {
        const QRectF box = textBox(*t, x, b);
        return !(kept && box.intersects(*kept)) && !(all && inColumn.hit(box));
    };
    std::optional<double> bottom;
    for (const bool all : {true, false}) {
        for (size_t k = 0; k < bottoms.size() && !bottom; ++k)
            // Where nothing is clear, only the nearest place on each side.
            if ((all || k == 0 || k == under) && clearOf(bottoms[k], all))
                bottom = bottoms[k];
        if (bottom)
            break;
    }
    if (!bottom)
        bottom = std::clamp(area.center().y() - h / 2.0, room.bottom, std::max(room.bottom, room.top - h));
    t->startinsert = QPointF(x, *bottom);
    t->hozalignment = Qt::AlignHCenter;
    t->vertalignment = Qt::AlignBottom;
    t->acadhvalign = QStringLiteral("BOTTOM_CENTER");
    return textBox(*t, x, *bottom);
}

/// The section's lines and areas drawn so far, and the boxes the labels of
/// the crossings will take (reading upward from 0.5 mm above each crossing).
AreaTextObstacles obstaclesOf(const DCEntityList &entities, const QVector<QPointF> &labels,
                                     const QStringList &labelTexts)
{
    AreaTextObstacles o;
    auto addLines = [&o](const QVector<QPointF> &v) {
        for (int i = 1; i < v.size(); ++i)
            if (std::isfinite(v[i - 1].x()) && std::isfinite(v[i - 1].y()) && std::isfinite(v[i].x())
                && std::isfinite(v[i].y()))
                o.lines.emplace_back(v[i - 1], v[i]);
    };
    for (const DCEntity &e : entities) {
        if (const auto *path = std::get_if<PolylinePathDCEntity>(&e)) {
            addLines(path->vertexes);
        } else if (const auto *area = std::get_if<PolygonPathDCEntity>(&e)) {
            addLines(area->vertexes);
            o.areas.emplace_back(area->vertexes);
        }
    }
    for (int i = 0; i < labels.size() && i < labelTexts.size(); ++i) {
        const double length = 0.9 * labelTexts[i].size() * IntersectionTextHeight * IntersectionTextWidth;
        o.boxes.emplace_back(labels[i].x() - IntersectionTextHeight / 2.0, labels[i].y() + 0.5,
                             IntersectionTextHeight, length);
    }
    return o;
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
    const bool apart = dxfinfo.SingleCutFillHatch != FlagYes;
    const PolygonCutFillArea &pa = gtintersects.at(sectionno).polygonareas;
    const int count = std::min(pa.areas.size(), pa.polygons.size());
    // The largest area of each kind, where its total stands when cut and
    // fill are told apart.
    std::optional<QRectF> largest[2];
    double largestArea[2] = {0.0, 0.0};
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
        const CutFillKind kind = classifyCutFill(a, dxfinfo.SurveyType);
        switch (kind) {
        case CutFillKind::Cut:
            poly.data = areaText(QStringLiteral("Cut"), std::abs(a));
            break;
        case CutFillKind::Fill:
            poly.data = areaText(QStringLiteral("Fill"), std::abs(a));
            if (apart)
                poly.acadpatternangle = FillHatchPatternAngle;
            break;
        case CutFillKind::Neither:
            break;
        }
        if (kind != CutFillKind::Neither && apart) {
            const int k = kind == CutFillKind::Cut ? 0 : 1;
            const std::optional<QRectF> box = finiteBox(poly.vertexes);
            if (box && std::abs(a) > largestArea[k]) {
                largestArea[k] = std::abs(a);
                largest[k] = box;
            }
        }
        m_entities.emplace_back(poly);
    }

    if (dxfinfo.CalcPlotAreaCut == FlagNo && dxfinfo.CalcPlotAreaFill == FlagNo)
        return;
    const double x = f.xc + f.right * f.gw;
    const CutFillTotals totals = cutFillTotals(pa, dxfinfo.SurveyType);
    TextDCEntity cut = areaTotalText(areaText(QStringLiteral("Cut"), totals.cut), QPointF(x, f.yt - f.gh), 0.8);
    TextDCEntity fill =
        areaTotalText(areaText(QStringLiteral("Fill"), totals.fill), QPointF(x, f.yt - 2.0 * f.gh), 1.0);
    const bool cutShown = dxfinfo.CalcPlotAreaCut == FlagYes;
    const bool fillShown = dxfinfo.CalcPlotAreaFill == FlagYes;
    // A total without an area of its kind stays at the top right.
    const bool cutBeside = apart && cutShown && largest[0];
    const bool fillBeside = apart && fillShown && largest[1];
    if (cutBeside || fillBeside) {
        const AreaTextRoom room{f.xc - f.left * f.gw, f.xc + f.right * f.gw, f.yb, f.yt};
        QVector<QPointF> labels;
        QStringList labelTexts;
        if (dxfinfo.CalcInt != FlagNo)
            for (const QPointF &p : gtintersects.at(sectionno).pointints) {
                labels << f.map(p.x(), p.y());
                labelTexts << intersectionText(p);
            }
        const AreaTextObstacles obstacles = obstaclesOf(m_entities, labels, labelTexts);
        std::optional<QRectF> cutBox;
        if (cutShown)
            cutBox = cutBeside ? placeBeside(&cut, *largest[0], room, obstacles, fillShown && !fillBeside
                                                                            ? std::optional<QRectF>(cornerBox(fill))
                                                                            : std::nullopt)
                               : cornerBox(cut);
        if (fillBeside)
            placeBeside(&fill, *largest[1], room, obstacles, cutBox);
    }
    if (cutShown)
        m_entities.emplace_back(cut);
    if (fillShown)
        m_entities.emplace_back(fill);
}

void CreateLinesTexts::addIntersectionTexts(const Frame &f)
{
    if (dxfinfo.CalcInt == FlagNo || sectionno >= gtintersects.size())
        return;
    for (const QPointF &p : gtintersects.at(sectionno).pointints) {
        const QPointF at = f.map(p.x(), p.y());
        TextDCEntity t = blackTahoma(intersectionText(p), QPointF(at.x(), at.y() + 0.5));
        t.obliqueangle = 15.0;
        t.height = 2.5;
        t.weight = 50;
        t.rotationangle = 270.0;
        t.hozalignment = Qt::AlignLeft;
        t.vertalignment = Qt::AlignVCenter;
        t.acadtextstyle = QStringLiteral("GridElevStyle");
        t.acadtextheight = IntersectionTextHeight;
        t.acadtextwidth = IntersectionTextWidth;
        t.acadhvalign = QStringLiteral("MIDDLE_LEFT");
        t.layername = QStringLiteral("IntersectionPointText");
        t.description = QStringLiteral("Intersection points");
        m_entities.emplace_back(t);
    }
}

} // namespace vg
