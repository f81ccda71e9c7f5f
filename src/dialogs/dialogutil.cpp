// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogutil.h"

#include "geometry/displayratio.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace vg {

namespace {

class BoldTabBar : public QTabBar
{
public:
    BoldTabBar(int minimumTextWidth, QWidget *parent) : QTabBar(parent), m_minimumTextWidth(minimumTextWidth) {}

protected:
    QSize tabSizeHint(int index) const override
    {
        // The style sheet's minimum width holds the regular text; add what bold needs beyond it.
        QSize size = QTabBar::tabSizeHint(index);
        QFont bold = font();
        bold.setBold(true);
        const QString text = tabText(index);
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

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

BoldTabWidget::BoldTabWidget(int minimumTextWidth, QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new BoldTabBar(minimumTextWidth, this));
}

QFont pageDialogFont()
{
#if defined(Q_OS_MACOS)
    return QFont(QStringLiteral("Arial"), 12);
#elif defined(Q_OS_WIN)
    return QFont(QStringLiteral("Tahoma"), 9);
#else
    return QFont(QStringLiteral("Tahoma"), 10);
#endif
}

Qt::WindowFlags titleAndCloseFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry()));
}

QPixmap scaledPicture(const QString &resource, const QSize &box)
{
    const QPixmap picture(resource);
    if (picture.isNull())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString windowIconName(const QString &base, double ratio)
{
    if (ratio > STEPPPIRATIO.back())
        return QString();
    return tierIconName(base, ratio);
}

} // namespace vg
