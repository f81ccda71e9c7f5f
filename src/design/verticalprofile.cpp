// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/verticalprofile.h"

#include "files/messagetext.h"
#include "import/importtext.h"
#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// Curves that meet end to end are allowed, whatever the last digit of their
/// lengths says.
constexpr double TouchTolerance = 1e-9;

QString where(const ProfilePoint &p, const QString &fallback)
{
    return p.line > 0 ? QStringLiteral("line %1").arg(p.line) : fallback;
}

// Gives the reason alone, without the field's name, which checkProfile adds; nullopt means the
// value can be used. Curves pass atLeastZero as true, while stations and elevations may be
// negative.
std::optional<QString> badValue(double v, bool atLeastZero)
{
    // The finite test has to come first: every comparison with NaN is false, so NaN would slip
    // through both tests below.
    if (!std::isfinite(v))
        return QStringLiteral("must be a finite number");
    if (atLeastZero && v < 0.0)
        return QStringLiteral("must be at least 0, not %1").arg(messageReal(v));
    if (std::abs(v) > MaxProfileValue)
        return QStringLiteral("must be within %1 m, not %2").arg(messageReal(MaxProfileValue), messageReal(v));
    return std::nullopt;
}

// Rise over run as a plain ratio, not in percent: from station 100 at 10 m to station 200 at 12 m
// it is 0.02. The two stations must differ, which checkProfile ensures by refusing a station that
// does not rise.
double grade(const ProfilePoint &a, const ProfilePoint &b)
{
    return (b.elevation - a.elevation) / (b.station - a.station);
}

/// The field text of a CSV line, without the blanks and quotes around it.
QString fieldText(QStringView field)
{
    // A lone quote is both the first and the last character, so the size test below keeps it from
    // being stripped as a pair. One pair is removed and the blanks inside it go too: a cell of "
    // 12.5 " in quotes gives 12.5.
    QStringView t = field.trimmed();
    if (t.size() >= 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        t = t.mid(1, t.size() - 2).trimmed();
    return t.toString();
}

} // namespace

// Works in three passes, each leaning on the one before: the values and the order of the stations,
// then the curves at the two ends, then the room between neighbours. The first fault ends the
// check, so the caller gets one problem and not a list.
std::optional<ProfileProblem> checkProfile(const QVector<ProfilePoint> &points)
{
    if (points.size() < 2)
        return ProfileProblem{-1, QString(),
                              QStringLiteral("a profile needs at least two points, found %1").arg(points.size())};
    if (points.size() > MaxProfilePoints)
        return ProfileProblem{-1, QString(), QStringLiteral("more than %1 points").arg(MaxProfilePoints)};
    for (int i = 0; i < points.size(); ++i) {
        const ProfilePoint &p = points.at(i);
        if (const auto why = badValue(p.station, false))
            return ProfileProblem{i, QStringLiteral("station"), *why};
        if (const auto why = badValue(p.elevation, false))
            return ProfileProblem{i, QStringLiteral("elevation"), *why};
        if (const auto why = badValue(p.curve, true))
            return ProfileProblem{i, QStringLiteral("curve"), *why};
        // Written as a negated "above" so that equal stations are refused as well; two points at
        // station 100 would make grade divide by zero. The point before has already passed its own
        // value checks in the previous round.
        if (i > 0 && !(p.station > points.at(i - 1).station))
            return ProfileProblem{i, QStringLiteral("station"),
                                  QStringLiteral("%1 is not above %2, the station of %3")
                                      .arg(messageReal(p.station), messageReal(points.at(i - 1).station),
                                           where(points.at(i - 1), QStringLiteral("the point before")))};
    }
    if (points.first().curve > 0.0)
        return ProfileProblem{0, QStringLiteral("curve"),
                              QStringLiteral("the first point cannot carry a vertical curve (%1 m): it would begin "
                                             "before the profile does")
                                  .arg(messageReal(points.first().curve))};
    if (points.last().curve > 0.0)
        return ProfileProblem{int(points.size()) - 1, QStringLiteral("curve"),
                              QStringLiteral("the last point cannot carry a vertical curve (%1 m): it would end "
                                             "after the profile does")
                                  .arg(messageReal(points.last().curve))};
    // By now the stations rise and no curve is negative, so the gap between neighbours is above 0
    // and each curve takes half its length on either side of its point.
    for (int i = 1; i < points.size(); ++i) {
        const ProfilePoint &a = points.at(i - 1);
        const ProfilePoint &b = points.at(i);
        const double gap = b.station - a.station;
        // With points at 100 and 150, curves of 40 m and 60 m need 20 + 30 = 50 m and just fit; a
        // second curve of 62 m needs 51 m and is refused. Where one curve is 0, the same sum tests
        // whether the other reaches past its neighbour's station.
        if (a.curve / 2.0 + b.curve / 2.0 <= gap + TouchTolerance)
            continue;
        if (a.curve > 0.0 && b.curve > 0.0)
            return ProfileProblem{i, QStringLiteral("curve"),
                                  QStringLiteral("the %1 m curve at station %2 overlaps the %3 m curve at station %4 "
                                                 "(%5)")
                                      .arg(messageReal(b.curve), messageReal(b.station), messageReal(a.curve),
                                           messageReal(a.station), where(a, QStringLiteral("the point before")))};
        if (b.curve > 0.0)
            return ProfileProblem{i, QStringLiteral("curve"),
                                  QStringLiteral("the %1 m curve at station %2 reaches back past the point at "
                                                 "station %3 (%4)")
                                      .arg(messageReal(b.curve), messageReal(b.station), messageReal(a.station),
                                           where(a, QStringLiteral("the point before")))};
        // Here b has no curve, so the length that does not fit is a's, and the problem is put on
        // the earlier point, i - 1.
        return ProfileProblem{i - 1, QStringLiteral("curve"),
                              QStringLiteral("the %1 m curve at station %2 reaches past the point at station %3 (%4)")
                                  .arg(messageReal(a.curve), messageReal(a.station), messageReal(b.station),
                                       where(b, QStringLiteral("the point after")))};
    }
    return std::nullopt;
}

// Runs no check itself; profileFromPoints calls checkProfile before it builds one.
VerticalProfile::VerticalProfile(QVector<ProfilePoint> points) : m_points(std::move(points)) {}

// Both ends count as covered, without a tolerance. A profile of fewer than two points covers
// nothing, and NaN or an infinite station is refused.
bool VerticalProfile::covers(double station) const
{
    return !isEmpty() && std::isfinite(station) && station >= startStation() && station <= endStation();
}

// Does not refuse a station outside the profile: the first or last grade is simply extended, so
// callers that care must ask covers first. With no points the result is 0, with one point that
// point's elevation.
double VerticalProfile::elevationAt(double station) const
{
    if (m_points.isEmpty())
        return 0.0;
    if (m_points.size() == 1)
        return m_points.first().elevation;
    // The grade that holds the station: from the last point at or before it.
    const auto after = std::upper_bound(m_points.cbegin(), m_points.cend(), station,
                                        [](double s, const ProfilePoint &p) { return s < p.station; });
    // The clamp keeps both i and i + 1 valid. With stations 0, 100 and 200, station 100 gives i =
    // 1; station 200 would give 2 and is held at 1; station -5 would give -1 and is held at 0.
    const int i = std::clamp(int(after - m_points.cbegin()) - 1, 0, int(m_points.size()) - 2);
    // Curves never overlap, so only the curves of the grade's two ends can hold it.
    for (const int j : {i, i + 1}) {
        const ProfilePoint &v = m_points.at(j);
        // An end point has no grade on its outer side, so skipping it keeps at(j - 1) and at(j +
        // 1) below within the list.
        if (!(v.curve > 0.0) || j == 0 || j == m_points.size() - 1)
            continue;
        const double half = v.curve / 2.0;
        if (station < v.station - half || station > v.station + half)
            continue;
        // v.elevation - g1 * half is the height where the curve begins. For a 40 m curve at
        // station 100, elevation 10, with grades 0.02 and -0.02, station 100 has x = 20 and gives
        // 10 - 0.4 + 0.4 - 0.2 = 9.8. At x = 0 and at x = 40 it gives 9.6, the height of the
        // straight grades there, so the line has no step.
        const double g1 = grade(m_points.at(j - 1), v);
        const double g2 = grade(v, m_points.at(j + 1));
        const double x = station - (v.station - half);
        return v.elevation - g1 * half + g1 * x + (g2 - g1) * x * x / (2.0 * v.curve);
    }
    const ProfilePoint &a = m_points.at(i);
    const ProfilePoint &b = m_points.at(i + 1);
    return a.elevation + grade(a, b) * (station - a.station);
}

// Each part is left out when it does not apply: a problem of the whole profile has point -1 and no
// field, and is the bare reason. Points without a line are counted from 1, so index 2 reads "point
// 3".
QString profileProblemText(const QVector<ProfilePoint> &points, const ProfileProblem &problem)
{
    QString text;
    if (problem.point >= 0 && problem.point < points.size()) {
        const ProfilePoint &p = points.at(problem.point);
        text = where(p, QStringLiteral("point %1").arg(problem.point + 1)) + QStringLiteral(": ");
    }
    if (!problem.field.isEmpty())
        text += problem.field + QStringLiteral(": ");
    return text + problem.reason;
}

// Sets either the value or the error, never both.
ProfileReadResult profileFromPoints(const QVector<ProfilePoint> &points)
{
    ProfileReadResult result;
    if (const auto problem = checkProfile(points)) {
        result.error = profileProblemText(points, *problem);
        return result;
    }
    result.value = VerticalProfile(points);
    return result;
}

// Each line is checked here for what it says on its own, and the first bad line ends the reading.
// Rules between points wait for profileFromPoints at the end; as each point keeps its line, those
// messages can still name it. An empty file gets the message about too few points.
ProfileReadResult parseProfileCsv(const QByteArray &bytes)
{
    ProfileReadResult result;
    const QString text = decodeImportText(bytes);
    ImportLineWalker lines(text);
    QVector<ProfilePoint> points;
    bool first = true;
    QStringView line;
    while (lines.next(&line)) {
        // Taken before blank lines are skipped, so the numbers match what an editor shows.
        const long number = lines.lineNumber() + 1;
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QList<QStringView> fields = trimmed.split(QLatin1Char(','));
        // The flag falls at the first line that is not blank, so a heading may follow blank lines,
        // but a later line that starts with "station" is read as data and refused.
        const bool wasFirst = first;
        first = false;
        // A first line of names.
        if (wasFirst && fieldText(fields.first()).compare(QLatin1String("station"), Qt::CaseInsensitive) == 0)
            continue;
        int used = int(fields.size());
        // Stops at three, so an empty curve cell is kept and judged as a curve: "0,10,0,," shrinks
        // from five cells to three, while "0,10," stays at three.
        while (used > 3 && fieldText(fields.at(used - 1)).isEmpty())
            --used; // the empty cells a spreadsheet leaves at the end of a row
        if (used != 3 && used != 2) {
            result.error = QStringLiteral("line %1: expected station,elevation,curve, found %2 %3")
                               .arg(number)
                               .arg(used)
                               .arg(used == 1 ? QStringLiteral("field") : QStringLiteral("fields"));
            return result;
        }
        // Two fields get a message of their own, telling the user to write 0 where there is no
        // curve.
        if (used == 2) {
            result.error = QStringLiteral("line %1: expected station,elevation,curve, found no curve (0 for none)")
                               .arg(number);
            return result;
        }
        ProfilePoint p;
        p.line = number;
        const QString station = fieldText(fields.at(0));
        const std::optional<double> s = stationFromName(station);
        if (!s) {
            result.error = QStringLiteral("line %1: station: %2 is not a station (metres, or a chainage such as 0+150)")
                               .arg(number)
                               .arg(quotedValue(station));
            return result;
        }
        p.station = *s;
        const QString elevation = fieldText(fields.at(1));
        if (!parseReal(elevation, &p.elevation)) {
            result.error =
                QStringLiteral("line %1: elevation: %2 is not a number").arg(number).arg(quotedValue(elevation));
            return result;
        }
        const QString curve = fieldText(fields.at(2));
        if (!parseReal(curve, &p.curve)) {
            result.error = QStringLiteral("line %1: curve: %2 is not a number (the curve's length in metres, 0 for "
                                          "none)")
                               .arg(number)
                               .arg(quotedValue(curve));
            return result;
        }
        // Tested before the append, so an oversized file stops at the line that goes too far
        // instead of being read to its end first.
        if (points.size() >= MaxProfilePoints) {
            result.error = QStringLiteral("line %1: more than %2 points").arg(number).arg(MaxProfilePoints);
            return result;
        }
        points.append(p);
    }
    return profileFromPoints(points);
}

} // namespace vg
