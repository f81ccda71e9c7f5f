// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical profile of a road: points of vertical intersection (PVIs) in
// station order, joined by straight grades, with a symmetric parabolic
// vertical curve at any PVI that asks for one; and its CSV file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// One point of vertical intersection.
struct ProfilePoint
{
    /// Metres along the road.
    double station = 0.0;
    /// Metres.
    double elevation = 0.0;
    /// Length of the symmetric parabolic curve centred on the point, metres; 0 for none.
    double curve = 0.0;
    /// Line of the file the point came from (from 1); 0 when it came from no file.
    long line = 0;
};

/// Points of a profile at most.
constexpr int MaxProfilePoints = 1000000;
/// Stations, elevations and curve lengths beyond this (metres) are no road's.
constexpr double MaxProfileValue = 1.0e7;

/// A point of the profile that cannot be used.
struct ProfileProblem
{
    /// 0-based point; -1 for the profile as a whole.
    int point = -1;
    /// "station", "elevation" or "curve"; empty for the profile as a whole.
    QString field;
    QString reason;
};

/// The first fault of a list of points: fewer than two, a value not finite or
/// beyond MaxProfileValue, a station not above the one before, a curve below
/// 0 or at the first or last point, a curve that reaches past its neighbour's
/// station or into its neighbour's curve.
std::optional<ProfileProblem> checkProfile(const QVector<ProfilePoint> &points);

/// A checked profile.
class VerticalProfile
{
public:
    VerticalProfile() = default;
    /// The points must have passed checkProfile.
    explicit VerticalProfile(QVector<ProfilePoint> points);

    const QVector<ProfilePoint> &points() const { return m_points; }
    bool isEmpty() const { return m_points.size() < 2; }
    double startStation() const { return m_points.isEmpty() ? 0.0 : m_points.first().station; }
    double endStation() const { return m_points.isEmpty() ? 0.0 : m_points.last().station; }
    /// Whether the station lies from the first to the last point.
    bool covers(double station) const;

    /// The profile's elevation at a station it covers: on a grade the straight
    /// line between two points, inside a curve of length L at a point with
    /// incoming grade g1 and outgoing grade g2, z = zBVC + g1 x + (g2 - g1) x^2 / (2 L),
    /// x metres from the curve's beginning.
    double elevationAt(double station) const;

private:
    QVector<ProfilePoint> m_points;
};

/// What reading a profile gave: the profile, or one line naming the place,
/// the field and the value ("line 4: station: 90 is not above 100, the station of line 3").
struct ProfileReadResult
{
    std::optional<VerticalProfile> value;
    QString error;
    /// What the user should know about a profile that was read (which of
    /// several profiles of a file was taken).
    QString note;

    bool ok() const { return value.has_value(); }
};

/// "line 4: curve: REASON" for a problem of points that came from a file.
QString profileProblemText(const QVector<ProfilePoint> &points, const ProfileProblem &problem);

/// Checks points read from a file and makes the profile, or the message.
ProfileReadResult profileFromPoints(const QVector<ProfilePoint> &points);

/// Reads the CSV form: one point a line, "station,elevation,curve"; a first
/// line of names ("station,elevation,curve") is passed over, and so are
/// blank lines. A station may be written as a chainage ("0+150").
ProfileReadResult parseProfileCsv(const QByteArray &bytes);

} // namespace vg
