// SPDX-License-Identifier: GPL-3.0-or-later
#include "alignment/sectionstations.h"

#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// Stations closer than this are the same section.
constexpr double SameStation = 0.0005;

} // namespace

// Checks everything first, then collects the regular stations, the end and the extras in any
// order, and finally sorts and merges them. A failure leaves the list empty. A line from 0 to 95
// with interval 25 and extra station 60 gives 0, 25, 50, 60, 75, 95.
bool sectionStations(const Alignment &alignment, double interval, const QVector<double> &extra,
                     QVector<double> *stations, QString *error)
{
    stations->clear();
    const double first = alignment.startStation();
    const double last = alignment.endStation();
    // Written as a negated comparison so that a NaN is refused too.
    if (!(interval > 0.0) || !std::isfinite(interval)) {
        *error = QStringLiteral("the interval must be a number greater than 0");
        return false;
    }
    // An upper bound, counted before merging: 95 m at 25 gives 3 + 2 = 5 plus the extras. It stays
    // a double because a tiny interval could give a count too large for an integer.
    const double count = std::floor((last - first) / interval + 1e-9) + 2.0 + extra.size();
    if (!(count <= MaxSectionStations)) {
        *error = QStringLiteral("an interval of %1 along %2 m of centre line gives more than %3 sections")
                     .arg(shortestReal(interval), formatFixed(last - first, 3))
                     .arg(MaxSectionStations);
        return false;
    }
    for (double s : extra) {
        if (!std::isfinite(s) || s < first - SameStation || s > last + SameStation) {
            *error = QStringLiteral("station %1 lies off the centre line, which runs from %2 to %3")
                         .arg(sectionStationName(s), sectionStationName(first), sectionStationName(last));
            return false;
        }
    }
    // k x interval from the start, not a running sum, so that no rounding creeps in.
    for (qint64 k = 0;; ++k) {
        const double s = first + double(k) * interval;
        // Stops just short of the end, which is then added exactly: 100 m at 25 ends with k = 3,
        // and 100 comes from last.
        if (s > last - SameStation)
            break;
        stations->append(s);
    }
    stations->append(last);
    for (double s : extra)
        stations->append(std::clamp(s, first, last));
    std::sort(stations->begin(), stations->end());
    QVector<double> merged;
    for (double s : *stations) {
        // Measured against the last station kept, so the lowest of a close group stays: 24.9998
        // and 25 become 24.9998.
        if (!merged.isEmpty() && s - merged.last() < SameStation)
            continue;
        merged.append(s);
    }
    *stations = merged;
    return true;
}

QString sectionStationName(double station)
{
    for (int decimals = 0; decimals < 3; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // Takes the fewest decimals that give the station to within a millionth of a metre. 1234.5
        // fails with none, as it is 0.5 off, and passes with one, as 12345 is whole.
        if (std::abs(std::round(station * scale) - station * scale) < 1e-6 * scale)
            return stationText(station, decimals);
    }
    return stationText(station, 3);
}

// Tries a plain number first and the chainage form second; station is written only on success.
bool parseStation(const QString &text, double *station)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    double v = 0.0;
    if (parseReal(t, &v) && std::isfinite(v)) {
        *station = v;
        return true;
    }
    // Exactly three digits must follow the plus sign, so 0+025 passes and 0+25 is refused before
    // stationFromName() sees it.
    static const QRegularExpression chainage(QStringLiteral("^-?[0-9]+\\+[0-9]{3}(\\.[0-9]+)?$"));
    if (!chainage.match(t).hasMatch())
        return false;
    const std::optional<double> s = stationFromName(t);
    if (!s)
        return false;
    *station = *s;
    return true;
}

bool parseStationList(const QString &text, QVector<double> *stations, QString *error)
{
    stations->clear();
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // Empty parts are skipped, so a blank text succeeds with an empty list.
    for (const QString &item : text.split(separators, Qt::SkipEmptyParts)) {
        double s = 0.0;
        // Stops at the first unreadable item; the stations read before it remain in the list.
        if (!parseStation(item, &s)) {
            *error = QStringLiteral("'%1' is not a station (write 250, 250.5 or 0+250)").arg(item);
            return false;
        }
        stations->append(s);
    }
    return true;
}

} // namespace vg
