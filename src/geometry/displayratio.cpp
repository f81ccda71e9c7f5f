// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/displayratio.h"

#include <QGuiApplication>
#include <QScreen>

namespace vg {

// Turns the primary screen's physical dots per inch into a ratio, the ratio into a tier from 1 to
// 3, and the tier into an icon size and resource name.
double computeRatio()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const double dpi = screen->physicalDotsPerInch();
    if (!(dpi > 0.0))
        return 1.0;
    return dpi / 100.45;
}

int displayTier(double ratio)
{
    // The bounds are inclusive and must ascend: 1.0 gives tier 1, 1.2 gives tier 2.
    for (size_t i = 0; i < STEPPPIRATIO.size(); ++i)
        if (ratio <= STEPPPIRATIO[i])
            return int(i) + 1;
    return int(STEPPPIRATIO.size());
}

int tierIconSize(double ratio)
{
    static constexpr int sizes[] = {32, 48, 64};
    return sizes[displayTier(ratio) - 1];
}

QString tierIconName(const QString &base, double ratio)
{
    return QStringLiteral(":%1-%2.png").arg(base).arg(tierIconSize(ratio));
}

} // namespace vg
