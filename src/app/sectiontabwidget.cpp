// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sectiontabwidget.h"

#include "geometry/displayratio.h"

#include <QFontMetrics>
#include <QTabBar>

#include <algorithm>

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

/// Sizes every tab for its text in bold, since any tab can become the
/// selected one; the style sheet alone sizes them for the regular weight and
/// the bold label of the selected tab is cut off.
class SectionTabBar : public QTabBar
{
public:
    SectionTabBar(int minimumTextWidth, QWidget *parent) : QTabBar(parent), m_minimumTextWidth(minimumTextWidth) {}

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        QFont bold = font();
        bold.setBold(true);
        const QString text = tabText(index);
        // The style sheet gave the text max(minimum width, regular width).
        const int given = std::max(m_minimumTextWidth, fontMetrics().horizontalAdvance(text));
        const int extra = QFontMetrics(bold).horizontalAdvance(text) - given;
        if (extra > 0)
            size.rwidth() += extra;
        return size;
    }

private:
    int m_minimumTextWidth;
};

} // namespace

SectionTabWidget::SectionTabWidget(QWidget *parent) : QTabWidget(parent)
{
    const double ratio = computeRatio();
    setTabBar(new SectionTabBar(tierStyle(ratio).width, this));
    setStyleSheet(tierStyleSheet(ratio));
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
