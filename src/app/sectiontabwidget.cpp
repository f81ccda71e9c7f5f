// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sectiontabwidget.h"

#include "geometry/displayratio.h"


namespace vg {

namespace {

struct TierStyle
{
    int left, padding, height, width;
};

const TierStyle &tierStyle(double ratio)
{
    static constexpr TierStyle styles[] = {{5, 10, 20, 140}, {10, 10, 20, 220}, {10, 15, 30, 360}};
    return styles[displayTier(ratio) - 1];
}

} // namespace

SectionTabWidget::SectionTabWidget(QWidget *parent) : BoldTabWidget(tierStyle(computeRatio()).width, parent)
{
    setStyleSheet(tierStyleSheet(computeRatio()));
}

QString SectionTabWidget::tierStyleSheet(double ratio)
{
    const TierStyle &s = tierStyle(ratio);
    // The width is a minimum: a tab grows rather than clipping its text when
    // the font at hand is wider than the one the sizes were made for.
    return QStringLiteral("QTabWidget::tab-bar { left: %1px; } "
                          "QTabBar { font-size: 9pt; font-family: Tahoma; } "
                          "QTabBar::tab { padding: %2px; height: %3px; min-width: %4px; } "
                          "QTabBar::tab:selected { font-weight: bold; color: green; }")
        .arg(s.left)
        .arg(s.padding)
        .arg(s.height)
        .arg(s.width);
}

} // namespace vg
