// SPDX-License-Identifier: GPL-3.0-or-later
// Plot styles of the printed sheet (PDF pages and PNG images): how the CAD
// colours of the drawing become inks on white paper. A plot style is only a
// colour mapping the painter applies; the DXF file keeps the CAD colours.
#pragma once

#include "sheet/sheetpainter.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace vg {

enum class PlotStyle {
    /// Colours that are pale on white paper (yellow, green, cyan, light
    /// grey) print dark in their own hue; every other colour as it is.
    Print,
    /// Everything black.
    Monochrome,
    /// The CAD colours as they are (aciPaperColor).
    Screen,
};

/// The style a print-ready sheet is made in unless another is asked for.
constexpr PlotStyle DefaultPlotStyle = PlotStyle::Print;

/// The name of a style as the command line takes it: "print", "mono",
/// "screen".
QString plotStyleName(PlotStyle style);

/// The style of a command-line name, in any case; nothing for another word.
std::optional<PlotStyle> plotStyleFromName(const QString &name);

/// The names the command line takes, in the order of the enumeration.
QStringList plotStyleNames();

/// The style as the dialogs offer it: "Print", "Monochrome", "Screen".
QString plotStyleTitle(PlotStyle style);

/// Relative luminance of a colour on the sRGB scale, 0 (black) to 1 (white).
double relativeLuminance(const QColor &colour);

/// The ink of a colour in the Print style: a colour whose luminance is above
/// PaleLuminance is darkened, keeping its hue, to PrintedLuminance; others
/// are returned as they are.
QColor printInk(const QColor &colour);
constexpr double PaleLuminance = 0.4;
constexpr double PrintedLuminance = 0.15;

/// The ink each CAD colour prints in under the style.
QColor plotStyleInk(PlotStyle style, int aci);

/// The style as the painter's colour mapping.
InkMapping plotStyleMapping(PlotStyle style);

} // namespace vg
