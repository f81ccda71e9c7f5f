// SPDX-License-Identifier: GPL-3.0-or-later
// Frame, borders, grids, grid values, offset/elevation table and the ground
// and typical lines of a plotted section. The annotations are in
// sectionannotations.cpp.
#include "drawing/createlinetexts.h"

#include "drawing/resources.h"
#include "drawing/sectiontext.h"
#include "model/numberformat.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Builds the drawing of one section as an ordered list of entities in paper millimetres.
// createDCLinesTexts checks the section number, computes one Frame from the options and the paper
// position, and passes it to the add functions, which append to the shared list m_entities. Grid
// lines, labels and section points all take their places from that Frame, so they fit together.
// The drawdxf flag decides which border is drawn and what the paper position marks. Since the list
// is only appended to, it has to be cleared before the same object draws again.
QString gridLinetype(int gridLineType)
{
    return gridLineType == 0 ? QStringLiteral("CONTINUOUS") : QStringLiteral("DOT2");
}

// The line style is given twice, as a Qt pen style and as a CAD linetype name, and the two need
// not match: grid lines pass a solid pen even where their CAD linetype is DOT2.
LineDCEntity makeLine(const QPointF &from, const QPointF &to, const QColor &color, Qt::PenStyle style,
                      const QString &ltype, double weight, const QString &layer, const QString &description,
                      const QString &tooltip)
{
    LineDCEntity line;
    line.startinsert = from;
    line.stopinsert = to;
    line.linetype = style;
    line.acadltype = ltype;
    line.color = color;
    line.lineweight = weight;
    line.layername = layer;
    line.description = description;
    line.data = tooltip;
    return line;
}

/// A text of the grid values and the offset/elevation table headings.
TextDCEntity gridTableText(const QString &text, const QPointF &anchor, const QColor &color, double height, int weight,
                           Qt::Alignment hoz, const QString &justification)
{
    TextDCEntity t = sectionText(text, anchor, color);
    t.hozalignment = hoz;
    t.vertalignment = Qt::AlignVCenter;
    t.height = height;
    t.weight = weight;
    t.acadtextstyle = QStringLiteral("GridElevStyle");
    // The CAD height is the same for all these texts, although the height passed in differs: 2.5
    // for grid values, 2.75 for headings.
    t.acadtextheight = 1.75;
    t.acadhvalign = justification;
    t.layername = QStringLiteral("GridElevationText");
    return t;
}

/// A grid value text; the caller moves the anchor and condenses where needed.
TextDCEntity gridValueText(const QString &text, const QPointF &anchor)
{
    // Right-aligned and centred vertically, so the text ends at the anchor and grows leftwards,
    // away from the grid.
    TextDCEntity t = gridTableText(text, anchor, QColor(Qt::darkYellow), 2.5, 25, Qt::AlignRight,
                                   QStringLiteral("MIDDLE_RIGHT"));
    t.description = QStringLiteral("Elevation Grid Text");
    return t;
}

TextDCEntity rowHeading(const QString &text, const QPointF &anchor)
{
    TextDCEntity t = gridTableText(text, anchor, QColor(Qt::darkBlue), 2.75, 50, Qt::AlignHCenter,
                                   QStringLiteral("MIDDLE_CENTER"));
    t.description = text;
    return t;
}

} // namespace

// Metres are divided by metres per centimetre and multiplied by 10 to give millimetres. At a
// horizontal scale of 200 an offset of 6 lies 10 x 6 / 2 = 30 mm from the centre line. At a
// vertical scale of 100 a value 2 below the top lies 20 mm under the top grid line, as paper y
// grows upwards. The signs s and t mirror the two axes.
QPointF CreateLinesTexts::Frame::map(double offset, double value) const
{
    return QPointF(xc + s * 10.0 * offset / hidx, yt + 10.0 * t * (value - top) / vidx);
}

CreateLinesTexts::Frame CreateLinesTexts::makeFrame(const CrossSection &ground) const
{
    Frame f;
    const PaperPos pos = ground.paperPos();
    // The counts the layout can make; a hostile file cannot ask for billions of lines.
    f.left = std::clamp(dxfinfo.NumVertCLLeft, 0, MaxHozGridSpaces);
    f.right = std::clamp(dxfinfo.NumVertCLRight, 0, MaxHozGridSpaces);
    f.rows = std::clamp(dxfinfo.NumHozTopBottom, 0, MaxVertGridSpaces);
    // One centimetre of paper covers a hundredth of the scale in metres: 2 m at a scale of 200.
    f.hidx = dxfinfo.HozScale / 100.0;
    f.vidx = dxfinfo.VertScale / 100.0;
    // Uses the same factor as Frame::map, so a point one grid space from the centre line falls
    // exactly on a grid line. A 5 m space at a scale of 200 is 25 mm wide.
    f.gw = 10.0 * dxfinfo.HozGridSpace / f.hidx;
    f.gh = 10.0 * dxfinfo.VertGridSpace / f.vidx;
    f.s = dxfinfo.SwapLeftAndRight == FlagYes ? -1.0 : 1.0;
    // With -1 the values increase down the page, so the top grid line carries the smallest one.
    f.t = dxfinfo.SurveyType == -1 ? -1.0 : 1.0;
    f.top = pos.top;
    f.xc = 10.0 * pos.x;
    // With 4 intervals left, 6 right and 25 mm each, the centre line moves 25 mm to the left. The
    // grid then reaches from 125 mm left to 125 mm right of the paper position.
    if (drawdxf) // in the file the paper position marks the middle of the grid
        f.xc -= (double(f.right - f.left) / 2.0) * f.gw;
    f.yt = 10.0 * pos.y + 0.5 * f.rows * f.gh;
    f.yb = f.yt - f.rows * f.gh;
    return f;
}

bool CreateLinesTexts::tableShown() const
{
    return dxfinfo.UseOffsetElevFormat == 1 || dxfinfo.UseOffsetElevFormat == 2;
}

static QString pointNumber(double value, int decimals)
{
    // A count other than 2 or 3 is printed with one decimal.
    switch (effectiveDecimals(decimals)) {
    case 2:
        return formatFixedUpper(value, 2);
    case 3:
        return formatFixed(value, 3);
    default:
        return formatFixed(value, 1);
    }
}

QString CreateLinesTexts::elevText(double value) const
{
    return pointNumber(value, dxfinfo.NumDecimalElev);
}

QString CreateLinesTexts::distText(double value) const
{
    return pointNumber(value, dxfinfo.NumDecimalDist);
}

std::optional<DCEntityList> CreateLinesTexts::createDCLinesTexts()
{
    // Both the stated count and the real list size are tested, because the count is a separate
    // field and at() below needs an index inside the list.
    const bool haveGround = sectionno >= 0 && sectionno < numgsections && sectionno < groundsections.size();
    // Comes before the section check, so in file mode the paper border is in entities() even when
    // the function returns nothing.
    if (drawdxf)
        addPaperBorder();
    if (!haveGround)
        return std::nullopt;

    const CrossSection &ground = groundsections.at(sectionno);
    // Must follow the check above. The same frame serves the ground and the typical line, which
    // puts both on one scale.
    const Frame f = makeFrame(ground);
    if (!drawdxf)
        addSectionBorder(f);
    addHorizontalGrid(f);
    addVerticalGrid(f);
    addGroundLine(f, ground);
    addTypicalLine(f);
    addPointTexts(f);
    addSectionNameTexts(f, ground);
    addCutFillAreas(f);
    addIntersectionTexts(f);
    // Returns a copy; the object keeps its own list until removeGraphicsEntities is called.
    return m_entities;
}

void CreateLinesTexts::removeGraphicsEntities()
{
    m_entities.clear();
}

void CreateLinesTexts::addSectionBorder(const Frame &f)
{
    // Works from the paper position instead of the frame's centre line. The two agree here because
    // this border is drawn only for the screen, where makeFrame does not shift the centre line.
    const PaperPos pos = groundsections.at(sectionno).paperPos();
    // Room for the label column and both table rows is included whether or not the table is shown,
    // so the border keeps its size when the format changes. It lies 14 + 15 = 29 mm left of the
    // grid and 10 + 10 + 15 = 35 mm below it.
    const double x0 = 10.0 * pos.x - f.left * f.gw - hozelevgap - 15.0;
    const double y0 = 10.0 * pos.y - 0.5 * f.rows * f.gh - vertelevgap - vertdistgap - 15.0;
    const double x1 = 10.0 * pos.x + f.right * f.gw + 15.0;
    const double y1 = 10.0 * pos.y + 0.5 * f.rows * f.gh + vertstagap + 15.0;
    PolylineDCEntity border;
    border.entityname = QStringLiteral("Polygon");
    border.vertexes = {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
    border.color = QColor(Qt::magenta);
    border.linetype = Qt::SolidLine;
    border.acadltype = QStringLiteral("CONTINUOUS");
    border.lineweight = 2;
    border.closed = true;
    border.canfill = false;
    border.layername = QStringLiteral("BigBorder");
    border.description = QStringLiteral("Big Border");
    m_entities.emplace_back(border);
}

void CreateLinesTexts::addPaperBorder()
{
    const double w = papersize.Width, h = papersize.Height;
    PolylineDCEntity border;
    border.entityname = QStringLiteral("Polygon");
    // The sheet's lower left corner is the origin of all paper coordinates.
    border.vertexes = {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h), QPointF(0, 0)};
    border.color = QColor(Qt::blue);
    border.linetype = Qt::SolidLine;
    border.acadltype = QStringLiteral("CONTINUOUS");
    border.lineweight = 2;
    border.closed = true;
    border.canfill = false;
    border.layername = QStringLiteral("Titleblock");
    border.description = QStringLiteral("Paper Border");
    m_entities.emplace_back(border);
}

void CreateLinesTexts::addHorizontalGrid(const Frame &f)
{
    const int format = dxfinfo.UseOffsetElevFormat;
    const bool table = tableShown();
    const int prepost = dxfinfo.UsePostPrefix;
    const QString ltype = gridLinetype(dxfinfo.GridLineType);
    const QString blank = QStringLiteral(" ");
    const double gridLeft = f.xc - f.left * f.gw;
    const double gridRight = f.xc + f.right * f.gw;

    // Keeps what the labels need from each line. They are made in a second loop, so all horizontal
    // lines stand before their labels in the entity list.
    struct GridRow
    {
        double y, value, x1;
        bool edge;
    };
    std::vector<GridRow> rows;
    // The upper bound is included, since 6 intervals need 7 lines.
    for (long long j = 0; j <= f.rows; ++j) {
        GridRow r;
        r.y = f.yt - j * f.gh;
        const double fall = j * f.t * dxfinfo.VertGridSpace;
        r.value = f.top - fall;
        // A line that reaches the datum in steps no binary fraction holds
        // exactly (0.3 - 3 x 0.1) is the datum all the same, not "-0.0".
        if (std::abs(r.value) <= 1e-12 * std::max(std::abs(f.top), std::abs(fall)))
            r.value = 0.0;
        r.edge = j == 0 || j == f.rows;
        // With the table, the top and bottom lines cross the whole label column and close it.
        // Inner lines end 3 mm left of the grid, at the upright line addVerticalGrid draws there,
        // which leaves room for the value.
        r.x1 = table ? (r.edge ? gridLeft - hozelevgap : gridLeft - 3.0) : gridLeft;
        rows.push_back(r);
        m_entities.emplace_back(makeLine(QPointF(r.x1, r.y), QPointF(gridRight, r.y), GRID_FCOLOR, Qt::SolidLine,
                                         ltype, 0, QStringLiteral("GridLine"),
                                         QStringLiteral("Horizontal Grid Line"),
                                         QStringLiteral("Elev. = ") + formatFixed(r.value, 1) + QStringLiteral(" m.")));
    }

    for (const GridRow &r : rows) {
        const QPointF anchor(r.x1 - 0.5, r.y);
        // The exact comparison works because the first loop has set values within rounding error
        // of zero to 0.0.
        if (r.value == 0.0) {
            // The zero datum line carries the prefix or postfix.
            const QString value = formatFixed(r.value + 0.0, 1, 4);
            if (format == 0) {
                QString text;
                if (prepost == 0)
                    text = value + blank;
                else if (prepost == 1)
                    text = dxfinfo.PrefixText + blank + value + blank;
                else if (prepost == 2)
                    text = value + blank + dxfinfo.PostfixText;
                m_entities.emplace_back(gridValueText(text, anchor));
            } else if (table && !r.edge) {
                // Prefix or postfix and value do not share a line in the narrow column. They are
                // stacked 3 mm apart around the grid line, enough for texts 2.5 mm high.
                const QPointF upper(anchor.x(), r.y + 1.5), lower(anchor.x(), r.y - 1.5);
                if (prepost == 0) {
                    m_entities.emplace_back(gridValueText(value + blank, anchor));
                } else if (prepost == 1 || prepost == 2) {
                    const bool prefix = prepost == 1;
                    m_entities.emplace_back(gridValueText(prefix ? dxfinfo.PrefixText + blank : value, upper));
                    TextDCEntity second = gridValueText(prefix ? value + blank : dxfinfo.PostfixText, lower);
                    second.stretch = 75;
                    m_entities.emplace_back(second);
                }
            }
        } else if (!table || !r.edge) {
            m_entities.emplace_back(gridValueText(formatFixed(r.value, 1).trimmed(), anchor));
        }
    }

    if (table) {
        // Closes the elevation row 10 mm under the grid; the next line closes the offset row 10 mm
        // further down. Both start at the outer side of the label column.
        m_entities.emplace_back(makeLine(QPointF(gridLeft - hozelevgap, f.yb - vertelevgap),
                                         QPointF(gridRight, f.yb - vertelevgap), GRID_FCOLOR, Qt::SolidLine,
                                         QStringLiteral("CONTINUOUS"), 0, QStringLiteral("GridLine"),
                                         QStringLiteral("Grid Line Table"), QString()));
        m_entities.emplace_back(makeLine(QPointF(gridLeft - hozelevgap, f.yb - vertelevgap - vertdistgap),
                                         QPointF(gridRight, f.yb - vertelevgap - vertdistgap), GRID_FCOLOR,
                                         Qt::SolidLine, ltype, 0, QStringLiteral("GridLine"),
                                         QStringLiteral("Grid Line Table"), QString()));
        // Headings are centred in their cells: 7 mm left of the grid, and 5 mm and 15 mm below it.
        m_entities.emplace_back(
            rowHeading(QStringLiteral("Elevation"), QPointF(gridLeft - hozelevgap / 2.0, f.yb - vertelevgap / 2.0)));
        m_entities.emplace_back(rowHeading(QStringLiteral("Offset"), QPointF(gridLeft - hozelevgap / 2.0,
                                                                              f.yb - vertelevgap - vertdistgap / 2.0)));
    }
}

void CreateLinesTexts::addVerticalGrid(const Frame &f)
{
    const bool table = tableShown();
    const QString ltype = gridLinetype(dxfinfo.GridLineType);
    const QString layer = QStringLiteral("GridLine");
    const QString desc = QStringLiteral("Vertical Grid Line");
    const double x0 = f.xc - f.left * f.gw;
    const double tableBottom = f.yb - vertelevgap - vertdistgap;
    auto offsetTip = [&](double offset) {
        return QStringLiteral("Offset = ") + formatFixed(offset, 1) + QStringLiteral(" m.");
    };

    if (table) {
        // The outer line of the label column runs down past both table rows, while the inner one,
        // 3 mm from the grid, ends with the grid.
        m_entities.emplace_back(makeLine(QPointF(x0 - hozelevgap, f.yt), QPointF(x0 - hozelevgap, tableBottom),
                                         GRID_FCOLOR, Qt::SolidLine, ltype, 0, layer, desc, QString()));
        m_entities.emplace_back(makeLine(QPointF(x0 - 3.0, f.yt), QPointF(x0 - 3.0, f.yb), GRID_FCOLOR,
                                         Qt::SolidLine, ltype, 0, layer, desc, QString()));
    }
    // Runs from the outermost line inwards and stops before the centre line, which is drawn
    // separately below. With 4 intervals of 5 m, k = 0 has the offset -20, or 20 when left and
    // right are swapped.
    for (int k = 0; k < f.left; ++k) {
        const double x = x0 + k * f.gw;
        // Only the outermost line is carried down to form the side of the table; the others end at
        // the grid.
        const double bottom = (k == 0 && table) ? tableBottom : f.yb;
        m_entities.emplace_back(makeLine(QPointF(x, f.yt), QPointF(x, bottom), GRID_FCOLOR, Qt::SolidLine, ltype, 0,
                                         layer, desc, offsetTip(f.s * (k - f.left) * dxfinfo.HozGridSpace)));
    }
    m_entities.emplace_back(makeLine(QPointF(f.xc, f.yt), QPointF(f.xc, f.yb), QColor(Qt::red), Qt::CustomDashLine,
                                     QStringLiteral("CENTER"), 3, QStringLiteral("CenterLine"),
                                     QStringLiteral("Center Grid Line"), QStringLiteral("Center Line")));
    // Starts at 1 because 0 is the centre line. The last line closes the table on the right, as
    // the first one does on the left.
    for (long long k = 1; k <= f.right; ++k) {
        const double x = f.xc + k * f.gw;
        const double bottom = (k == f.right && table) ? tableBottom : f.yb;
        m_entities.emplace_back(makeLine(QPointF(x, f.yt), QPointF(x, bottom), GRID_FCOLOR, Qt::SolidLine, ltype, 1,
                                         layer, desc, offsetTip(f.s * k * dxfinfo.HozGridSpace)));
    }
}

void CreateLinesTexts::addGroundLine(const Frame &f, const CrossSection &ground)
{
    PolylinePathDCEntity line;
    // Points are joined in their stored order and are not cut off at the grid, so a point beyond
    // the top or the sides is drawn outside it.
    for (const SectionPoint &p : ground.sectionPoints())
        line.vertexes.append(f.map(p.offset, p.elevation));
    line.color = QColor(Qt::blue);
    line.linetype = Qt::SolidLine;
    line.acadltype = QStringLiteral("CONTINUOUS");
    line.lineweight = 3;
    line.layername = QStringLiteral("GroundLine");
    line.description = QStringLiteral("Existing Ground Line");
    m_entities.emplace_back(line);
}

void CreateLinesTexts::addTypicalLine(const Frame &f)
{
    if (sectionno >= numtsections || sectionno >= typicalsections.size()) {
        // An empty entity takes the place of the missing line, so the entities that follow keep
        // the same index with or without a typical section.
        m_entities.emplace_back(std::monostate{});
        return;
    }
    PolylinePathDCEntity line;
    // Mapped with the ground section's frame, including its top value, so the two lines can be
    // compared directly on paper.
    for (const SectionPoint &p : typicalsections.at(sectionno).sectionPoints())
        line.vertexes.append(f.map(p.offset, p.elevation));
    line.color = QColor(Qt::magenta);
    line.linetype = Qt::SolidLine;
    line.acadltype = QStringLiteral("CONTINUOUS");
    line.lineweight = 3;
    line.layername = QStringLiteral("TypicalLine");
    line.description = QStringLiteral("Typical Line");
    m_entities.emplace_back(line);
}

} // namespace vg
