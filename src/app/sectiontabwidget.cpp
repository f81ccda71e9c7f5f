// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sectiontabwidget.h"

#include "geometry/displayratio.h"

#include <QFontMetrics>
#include <QTabBar>

namespace vg {

namespace {

/// Sizes every tab for its text in bold, since any tab can become the
/// selected one; the style sheet alone sizes them for the regular weight and
/// the bold label of the selected tab is cut off.
class SectionTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        QFont bold = font();
        bold.setBold(true);
        const QString text = tabText(index);
        const int extra = QFontMetrics(bold).horizontalAdvance(text) - fontMetrics().horizontalAdvance(text);
        if (extra > 0)
            size.rwidth() += extra;
        return size;
    }
};

} // namespace

SectionTabWidget::SectionTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new SectionTabBar(this));
    setStyleSheet(tierStyleSheet(computeRatio()));
}

QString SectionTabWidget::tierStyleSheet(double ratio)
{
    struct TierStyle
    {
        int left, padding, height, width;
    };
    static constexpr TierStyle styles[] = {{5, 10, 20, 140}, {10, 10, 20, 220}, {10, 15, 30, 360}};
    const TierStyle &s = styles[displayTier(ratio) - 1];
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
