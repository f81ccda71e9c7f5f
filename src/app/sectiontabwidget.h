// SPDX-License-Identifier: GPL-3.0-or-later
// The tab widget that holds the typical and the existing-ground tables.
#pragma once

#include "dialogs/dialogutil.h"

namespace vg {

/// Tabs styled by display tier: bold green selected tab, 9 pt Tahoma. Every
/// tab is sized for its text in bold, since any tab can become the selected one.
class SectionTabWidget : public BoldTabWidget
{
    Q_OBJECT
public:
    explicit SectionTabWidget(QWidget *parent = nullptr);

    /// The tab bar style sheet of a display ratio's tier.
    static QString tierStyleSheet(double ratio);
};

} // namespace vg
