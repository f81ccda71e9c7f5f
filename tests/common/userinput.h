// SPDX-License-Identifier: GPL-3.0-or-later
// Input to widgets as a user gives it, where a plain setter would skip what
// the widget does for the user.
#pragma once

class QComboBox;
class QWidget;

namespace vgtest {

/// Clicks a check box or radio button on its indicator, as a user does: its
/// middle may lie beyond its text.
void clickIndicator(QWidget *button);

/// What a user's choice of an entry does to a selector.
void pick(QComboBox *combo, int index);

} // namespace vgtest
