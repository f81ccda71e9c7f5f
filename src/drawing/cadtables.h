// SPDX-License-Identifier: GPL-3.0-or-later
// The CAD tables of a section sheet, shared by every output that draws it
// as a CAD program would: the linetypes, layers and text styles (in the
// order the DXF file creates them), text justification and rotation.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace vg {

struct DxfLinetypeDef
{
    const char *name;
    const char *description;
    double length;
    std::vector<double> elements; // dash > 0, dot 0, space < 0
};

/// Lineweight of a layer that keeps the default.
constexpr int DXF_LINEWEIGHT_DEFAULT = -3;

struct DxfLayerDef
{
    const char *name;
    int color; // ACI
    const char *linetype;
    int lineweight; // hundredths of a millimetre
};

struct DxfTextStyleDef
{
    const char *name;
    const char *font;
    double widthFactor;
};

/// The pattern of the cut and fill hatches: ANSI31 of the metric pattern
/// file, one family of continuous lines at 45 degrees through the origin,
/// 3.175 mm apart at scale 1.
struct DxfHatchPatternDef
{
    const char *name;
    double angle;   // degrees, counter-clockwise
    double spacing; // mm between the lines
};
const DxfHatchPatternDef &cutFillHatchPattern();

/// The angle (degrees) the pattern of a fill hatch is turned by where cut and
/// fill are told apart: its lines cross those of the cut.
constexpr double FillHatchPatternAngle = 90.0;

const std::vector<DxfLinetypeDef> &dxfLinetypes();
const std::vector<DxfLayerDef> &dxfLayers();
const std::vector<DxfTextStyleDef> &dxfTextStyles();

/// The layer or linetype of the sheet of that name, matched without regard
/// to case as CAD programs match them; null for one the sheet does not define.
const DxfLayerDef *findSheetLayer(const QString &name);
const DxfLinetypeDef *findSheetLinetype(const QString &name);

/// The ACI of a layer of the sheet; 7 for a layer the sheet does not define.
int sheetLayerColor(const QString &layer);

/// DXF rotation (degrees, counter-clockwise) of an entity rotated r degrees
/// clockwise on the sheet: r + 180 for 0 < r < 180, r - 180 for 180 < r < 360,
/// 0 for anything else. A text at 270 is written at 90 and reads upward.
double dxfTextRotation(double rotation);

/// DXF horizontal (72) and vertical (73) justification of a combined
/// justification name such as "MIDDLE_RIGHT". Unknown names give 0/0, the
/// DXF default (left, baseline).
std::pair<int, int> dxfJustificationCodes(const QString &hvalign);

/// The combined justification name of a title block text's two codes, e.g.
/// "BOTTOM_LEFT"; unknown vertical codes count as middle, horizontal as left.
QString titleBlockJustification(int hozjust, int vertjust);

} // namespace vg
