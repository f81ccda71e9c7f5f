// SPDX-License-Identifier: GPL-3.0-or-later
// The mass-haul diagram: the mass ordinate against the station.
#pragma once

#include "volumes/earthwork.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace vg {

/// Draws the mass ordinate of a report along the road, on screen and into images.
class MassHaulDiagram : public QWidget
{
    Q_OBJECT
public:
    explicit MassHaulDiagram(QWidget *parent = nullptr);

    void setReport(const EarthworkReport &report);
    const EarthworkReport &report() const { return m_report; }

    /// The diagram as a picture of the given size on white, as it is saved.
    QImage toImage(const QSize &size) const;

    /// Paints the diagram of report into rect.
    static void paint(QPainter &painter, const QRectF &rect, const EarthworkReport &report);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EarthworkReport m_report;
};

/// Ticks of an axis from lo to hi: a step of 1, 2, 2.5 or 5 times a power of ten
/// giving at most maxTicks intervals, and the multiples of it within the range.
QVector<double> niceTicks(double lo, double hi, int maxTicks);

} // namespace vg
