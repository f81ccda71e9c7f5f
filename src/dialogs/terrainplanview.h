// SPDX-License-Identifier: GPL-3.0-or-later
// A plan view of a terrain (its hillshade) with the centre line and the
// lines of the sections drawn over it, north up.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

namespace vg {

class TerrainPlanView : public QWidget
{
    Q_OBJECT
public:
    explicit TerrainPlanView(QWidget *parent = nullptr);

    /// The terrain's picture and the map rectangle it covers.
    void setTerrain(const QImage &hillshade, const QRectF &extent);
    void setCentreLine(const QVector<QPointF> &line);
    void setSectionLines(const QVector<QLineF> &lines);
    void clear();

    const QVector<QLineF> &sectionLines() const { return m_sections; }
    const QVector<QPointF> &centreLine() const { return m_line; }
    bool hasTerrain() const { return !m_image.isNull(); }

    QSize sizeHint() const override { return QSize(520, 420); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QRectF m_extent;
    QVector<QPointF> m_line;
    QVector<QLineF> m_sections;
};

} // namespace vg
