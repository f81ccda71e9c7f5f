// SPDX-License-Identifier: GPL-3.0-or-later
// The linetypes, layers and text styles of a section sheet, in the order
// they are created in the file.
#pragma once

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

const std::vector<DxfLinetypeDef> &dxfLinetypes();
const std::vector<DxfLayerDef> &dxfLayers();
const std::vector<DxfTextStyleDef> &dxfTextStyles();

} // namespace vg
