// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/plotstyle.h"

#include "drawing/drawingoutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace vg {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double encoded(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}

} // namespace

QString plotStyleName(PlotStyle style)
{
    switch (style) {
    case PlotStyle::Print: return QStringLiteral("print");
    case PlotStyle::Monochrome: return QStringLiteral("mono");
    case PlotStyle::Screen: return QStringLiteral("screen");
    }
    return QString();
}

std::optional<PlotStyle> plotStyleFromName(const QString &name)
{
    // Compared with plotStyleName itself, so both directions share one set of names.
    for (const PlotStyle style : {PlotStyle::Print, PlotStyle::Monochrome, PlotStyle::Screen})
        if (name.compare(plotStyleName(style), Qt::CaseInsensitive) == 0)
            return style;
    return std::nullopt;
}

QStringList plotStyleNames()
{
    return {plotStyleName(PlotStyle::Print), plotStyleName(PlotStyle::Monochrome), plotStyleName(PlotStyle::Screen)};
}

QString plotStyleTitle(PlotStyle style)
{
    switch (style) {
    case PlotStyle::Print: return QStringLiteral("Print");
    case PlotStyle::Monochrome: return QStringLiteral("Monochrome");
    case PlotStyle::Screen: return QStringLiteral("Screen");
    }
    return QString();
}

double relativeLuminance(const QColor &colour)
{
    // The weights add up to 1, which puts white at 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor printInk(const QColor &colour)
{
    const double luminance = relativeLuminance(colour);
    // A luminance of exactly 0.4 still keeps its colour.
    if (!(luminance > PaleLuminance))
        return colour;
    // Each channel scaled alike in linear light keeps the hue.
    const double k = PrintedLuminance / luminance;
    // Pure yellow has luminance 0.928, so k is about 0.162 and each full channel becomes 112: the
    // ink is 112, 112, 0. k stays below 0.375 here, so no channel can overflow.
    auto channel = [k](double c) { return int(std::lround(255.0 * encoded(k * linear(c)))); };
    return QColor(channel(colour.redF()), channel(colour.greenF()), channel(colour.blueF()));
}

QColor plotStyleInk(PlotStyle style, int aci)
{
    switch (style) {
    case PlotStyle::Print: return printInk(aciPaperColor(aci));
    case PlotStyle::Monochrome: return QColor(0, 0, 0);
    case PlotStyle::Screen: return aciPaperColor(aci);
    }
    // Reached only by a value outside the enumeration, which is treated like Screen.
    return aciPaperColor(aci);
}

InkMapping plotStyleMapping(PlotStyle style)
{
    // Every colour index the painter is handed, worked out once.
    auto inks = std::make_shared<std::array<QColor, AciByLayer + 1>>();
    for (int aci = 0; aci <= AciByLayer; ++aci)
        (*inks)[size_t(aci)] = plotStyleInk(style, aci);
    // The captured pointer keeps the table alive after this call, and copies of the mapping share
    // it. An index outside the table is worked out at each call.
    return [inks, style](int aci) {
        return aci >= 0 && aci <= AciByLayer ? (*inks)[size_t(aci)] : plotStyleInk(style, aci);
    };
}

} // namespace vg
