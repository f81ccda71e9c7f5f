// SPDX-License-Identifier: GPL-3.0-or-later
// The tab widget that holds the typical and the existing-ground tables.
#pragma once

#include <QTabWidget>

namespace vg {

/// Tabs styled by display tier: bold green selected tab, 9 pt Tahoma.
class SectionTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit SectionTabWidget(QWidget *parent = nullptr);

    /// The tab bar style sheet of a display ratio's tier.
    static QString tierStyleSheet(double ratio);
};

} // namespace vg
