// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/sectionjump.h"

#include "volumes/stations.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vg {

namespace {

/// Two stations closer than this are the same station.
constexpr double SameStation = 0.0005;

/// A whole number of decimal digits (of any script), or nothing; nothing
/// also for a number too large to be a section number.
std::optional<int> wholeNumber(const QString &text)
{
    // Nine digits at most keep the sum below in range: 999999999 still fits an int, while ten
    // digits might not.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        const int digit = c.digitValue();
        if (!c.isDigit() || digit < 0)
            return std::nullopt;
        // Each digit shifts the earlier ones one place left: "125" gives 1, then 12, then 125.
        value = value * 10 + digit;
    }
    return value;
}

// Passes 0 for a whole station such as 125.0 and 3 for one such as 125.25.
QString stationShown(double station)
{
    return stationText(station, station == std::round(station) ? 0 : 3);
}

// The phrase follows a colon or stands in brackets in the messages below, so it starts in lower
// case and has no full stop.
QString rangeText(int count)
{
    if (count <= 0)
        return QStringLiteral("there are no sections");
    if (count == 1)
        return QStringLiteral("there is 1 section");
    return QStringLiteral("the sections are numbered 1 to %1").arg(count);
}

} // namespace

SectionJump findSectionJump(const SectionList &sections, int count, const QString &typed)
{
    SectionJump jump;
    // Keeps every at(i) below inside the list, and turns a negative count into no sections.
    count = std::clamp(count, 0, int(sections.size()));
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return jump;

    // "#12": the twelfth section, whatever the names say.
    if (text.startsWith(QLatin1Char('#'))) {
        // Trimming after the sign lets "# 12" work too. Text that starts with "#" is settled in
        // this block, so it is never compared with the names.
        const std::optional<int> n = wholeNumber(text.mid(1).trimmed());
        if (n && *n >= 1 && *n <= count) {
            jump.index = *n - 1;
            return jump;
        }
        // Both texts go into a single arg() call, so a "%2" that was typed is shown as it is and
        // not replaced.
        jump.message = QStringLiteral("There is no section %1: %2.").arg(text, rangeText(count));
        return jump;
    }

    // Names come before stations and numbers: with a section named "3", typing 3 goes there and
    // not to the third section.
    for (int i = 0; i < count; ++i) {
        if (sections.at(i).sectionName().trimmed().compare(text, Qt::CaseInsensitive) == 0) {
            jump.index = i;
            return jump;
        }
    }

    const std::optional<double> station = stationFromName(text);
    int nearest = -1;
    double nearestDistance = 0.0;
    if (station) {
        for (int i = 0; i < count; ++i) {
            // A section whose name holds no station can neither match here nor be offered as the
            // nearest.
            const std::optional<double> s = stationFromName(sections.at(i).sectionName());
            if (!s)
                continue;
            const double distance = std::abs(*s - *station);
            if (distance < SameStation) {
                jump.index = i;
                return jump;
            }
            // The strict comparison keeps the earlier of two equally near sections: for 125
            // between 100 and 150, whichever comes first in the list.
            if (nearest < 0 || distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
    }

    // Reached only when no station matched, so "12" means station 12 if there is one and the
    // twelfth section otherwise.
    const std::optional<int> number = wholeNumber(text);
    if (number && *number >= 1 && *number <= count) {
        jump.index = *number - 1;
        return jump;
    }

    if (station) {
        jump.message = QStringLiteral("No section at station %1").arg(stationShown(*station));
        if (number)
            jump.message += QStringLiteral(" and no section %1 (%2)").arg(*number).arg(rangeText(count));
        if (nearest >= 0)
            jump.message += QStringLiteral("; the nearest is %1, section %2 of %3")
                                .arg(sections.at(nearest).sectionName().trimmed())
                                .arg(nearest + 1)
                                .arg(count);
        jump.message += QLatin1Char('.');
    } else {
        jump.message = QStringLiteral("No section is named \"%1\". Type a station such as 0+125 or a section "
                                      "number such as #12.")
                           .arg(text);
    }
    return jump;
}

} // namespace vg
