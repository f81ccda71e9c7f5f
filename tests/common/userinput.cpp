// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/userinput.h"

#include <QComboBox>
#include <QtTest>

namespace vgtest {

void clickIndicator(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void pick(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    // setCurrentIndex alone never emits activated, which Qt keeps for a user's choice, so slots
    // connected to it need this.
    Q_EMIT combo->activated(index);
}

} // namespace vgtest
