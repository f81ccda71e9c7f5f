// SPDX-License-Identifier: GPL-3.0-or-later
// A centre line in plan: a chain of straight lines, circular arcs and
// clothoid spirals, measured by station. Map coordinates are x (easting) and
// y (northing); headings are radians counter-clockwise from the x axis.
#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

namespace vg {

/// One element of a centre line. A line has no curvature, an arc a constant
/// one, a clothoid spiral one that changes linearly with the distance along it.
/// Curvature is positive where the line turns left (counter-clockwise).
struct AlignmentElement
{
    enum Kind { Line, Arc, Spiral };
    Kind kind = Line;
    QPointF start;
    /// Direction of travel at the start.
    double heading = 0.0;
    double length = 0.0;
    double curvatureStart = 0.0;
    double curvatureEnd = 0.0;

    static AlignmentElement line(const QPointF &start, const QPointF &end);
    /// An arc from start, leaving in heading, of the given length and signed curvature.
    static AlignmentElement arc(const QPointF &start, double heading, double length, double curvature);
    static AlignmentElement spiral(const QPointF &start, double heading, double length, double curvatureStart,
                                   double curvatureEnd);

    double curvatureAt(double s) const;
    /// Direction of travel at distance s from the start (0 <= s <= length).
    double headingAt(double s) const;
    /// The point at distance s from the start: exact for lines and arcs, to
    /// well under a millimetre for spirals.
    QPointF pointAt(double s) const;
    QPointF end() const { return pointAt(length); }
};

/// A centre line: its elements in order of travel and the station of its start.
class Alignment
{
public:
    Alignment() = default;

    /// The straight legs through the vertices (repeated vertices count once).
    /// Fails with a reason when fewer than two distinct vertices remain, a
    /// coordinate is not finite, or a leg turns straight back on the one
    /// before it (there is no bisector to stand the section square to).
    static bool fromPolyline(const QVector<QPointF> &vertices, Alignment *out, QString *error);

    void setName(const QString &name) { m_name = name; }
    const QString &name() const { return m_name; }
    void setStartStation(double station) { m_startStation = station; }
    double startStation() const { return m_startStation; }
    double endStation() const { return m_startStation + length(); }

    /// Appends an element; the stations run on from the last one's end.
    void append(const AlignmentElement &element);
    const QVector<AlignmentElement> &elements() const { return m_elements; }
    bool isEmpty() const { return m_elements.isEmpty(); }
    double length() const { return m_cumulative.isEmpty() ? 0.0 : m_cumulative.last(); }

    /// The point on the centre line at the station (clamped to its ends).
    QPointF pointAt(double station) const;
    /// Unit vector of the direction of travel at the station; where two
    /// elements meet, that of the one that leaves.
    QPointF directionAt(double station) const;
    /// Unit vector of the direction the section at the station stands square
    /// to: the direction of travel, or, at a bend where two elements meet at
    /// an angle, the bisector of the arriving and the leaving direction.
    QPointF sectionDirectionAt(double station) const;
    /// Whether the station lies at a vertex where the direction changes.
    bool isBendAt(double station) const;
    /// The point at offset metres from the centre line on the section at the
    /// station: negative to the left of the direction of travel, positive to
    /// the right, along the line square to sectionDirectionAt().
    QPointF pointAt(double station, double offset) const;

    /// The centre line as a polyline whose chords stay within maxError of
    /// it (the vertices of lines exactly, arcs and spirals divided finely
    /// enough), for drawing and for carrying it into another coordinate system.
    QVector<QPointF> densified(double maxError = 0.001) const;

private:
    /// The element at a distance from the start and the distance into it.
    int elementAt(double distance, double *into) const;

    QString m_name;
    double m_startStation = 0.0;
    QVector<AlignmentElement> m_elements;
    /// Distance from the start to the end of each element.
    QVector<double> m_cumulative;
};

} // namespace vg
