// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/cadtables.h"

#include "drawing/resources.h"

namespace vg {

namespace {

// Holds the fixed linetype, layer, text style and hatch tables of a sheet, with the lookups and
// conversions that go with them. Each table is a static constant built on its first use, so the
// references and pointers handed out stay valid until the program ends. Layer and linetype names
// are searched from the start of their table without regard to case, and layer colours go through
// that same search. The remaining functions convert text rotation and translate justification
// between numeric codes and combined names.
struct JustificationName
{
    const char *name;
    int horizontal;
    int vertical;
};

// DXF 72: 0 left, 1 centre, 2 right; 73: 1 bottom, 2 middle, 3 top.
constexpr JustificationName kJustifications[] = {
    {"BOTTOM_LEFT", 0, 1},   {"BOTTOM_CENTER", 1, 1}, {"BOTTOM_RIGHT", 2, 1},
    {"MIDDLE_LEFT", 0, 2},   {"MIDDLE_CENTER", 1, 2}, {"MIDDLE_RIGHT", 2, 2},
    {"TOP_LEFT", 0, 3},      {"TOP_CENTER", 1, 3},    {"TOP_RIGHT", 2, 3},
};

} // namespace

const std::vector<DxfLinetypeDef> &dxfLinetypes()
{
    // The sizes of the elements add up to the length: for CENTER 1.25 + 0.25 + 0.25 + 0.25 = 2.0.
    // Change them together.
    static const std::vector<DxfLinetypeDef> list = {
        {"DOT2", "........", 0.125, {0.0, -0.125}},
        {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____", 2.0, {1.25, -0.25, 0.25, -0.25}},
    };
    return list;
}

const std::vector<DxfLayerDef> &dxfLayers()
{
    // The linetype named by a layer must be CONTINUOUS or one of the entries of dxfLinetypes.
    static const std::vector<DxfLayerDef> list = {
        {"AreaText", 7, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"CenterLine", 1, "CENTER", 50},
        {"DistanceText", 5, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"OffsetElevText", 7, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"GridLine", 8, "DOT2", DXF_LINEWEIGHT_DEFAULT},
        {"GridElevationText", 2, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"GroundLine", 5, "CONTINUOUS", 50},
        {"IntersectionText", 6, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"SectionNameText", 7, "CONTINUOUS", 50},
        {"IntersectionPointText", 7, "CONTINUOUS", 50},
        {"CutFillAreaText", 7, "CONTINUOUS", 50},
        {"Titleblock", 5, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
        {"TypicalLine", 6, "CONTINUOUS", 50},
        {"CutFillArea", 7, "CONTINUOUS", DXF_LINEWEIGHT_DEFAULT},
    };
    return list;
}

const std::vector<DxfTextStyleDef> &dxfTextStyles()
{
    static const std::vector<DxfTextStyleDef> list = {
        {"GridElevStyle", "romans.shx", 0.9},
        {"GroundPointsStyle", "romans.shx", 0.8},
        {"SectionNameStyle", "romans.shx", 1.0},
        {"TitleBlockStyle", "Tahoma", 1.0},
    };
    return list;
}

const DxfHatchPatternDef &cutFillHatchPattern()
{
    static const DxfHatchPatternDef ansi31{"ANSI31", 45.0, 3.175};
    return ansi31;
}

const DxfLayerDef *findSheetLayer(const QString &name)
{
    for (const DxfLayerDef &l : dxfLayers())
        if (name.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

const DxfLinetypeDef *findSheetLinetype(const QString &name)
{
    for (const DxfLinetypeDef &lt : dxfLinetypes())
        if (name.compare(QLatin1String(lt.name), Qt::CaseInsensitive) == 0)
            return &lt;
    return nullptr;
}

int sheetLayerColor(const QString &layer)
{
    const DxfLayerDef *l = findSheetLayer(layer);
    return l ? l->color : 7;
}

double dxfTextRotation(double rotation)
{
    // The bounds are strict, so exactly 0, 180 and 360, and angles outside one turn such as -90 or
    // 450, all end at 0.
    if (rotation > 0.0 && rotation < 180.0)
        return rotation + 180.0;
    if (rotation > 180.0 && rotation < 360.0)
        return rotation - 180.0;
    return 0.0;
}

std::pair<int, int> dxfJustificationCodes(const QString &hvalign)
{
    // Unlike layer names, these are compared with regard to case, so "middle_right" is not found
    // and gives 0/0.
    for (const JustificationName &j : kJustifications)
        if (hvalign == QLatin1String(j.name))
            return {j.horizontal, j.vertical};
    return {0, 0};
}

QString titleBlockJustification(int hozjust, int vertjust)
{
    // The nine names that can come out are the nine of kJustifications, so dxfJustificationCodes
    // finds each of them. Two codes without a case of their own give "MIDDLE_LEFT", which
    // translates back to 0 and 2.
    QString vertical;
    switch (vertjust) {
    case acVerticalAlignmentBottom: vertical = QStringLiteral("BOTTOM"); break;
    case acVerticalAlignmentTop: vertical = QStringLiteral("TOP"); break;
    default: vertical = QStringLiteral("MIDDLE"); break;
    }
    QString horizontal;
    switch (hozjust) {
    case acHorizontalAlignmentCenter: horizontal = QStringLiteral("CENTER"); break;
    case acHorizontalAlignmentRight: horizontal = QStringLiteral("RIGHT"); break;
    default: horizontal = QStringLiteral("LEFT"); break;
    }
    return vertical + QLatin1Char('_') + horizontal;
}

} // namespace vg
