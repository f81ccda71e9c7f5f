// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importdiagnostics.h"

#include "model/numberformat.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Looks through imported sections for doubtful places and describes each in a line of text,
// changing nothing in the sections. importDiagnostics compares each point with the one before it,
// and passes points that have neighbours on both sides to isSpike. That test weighs a point's
// height against the spread of the other elevations, which RangeWithout prepares once per section
// so that long sections are not scanned again for each point.
QString number(double v)
{
    return formatFixed(v, 3);
}

/// The elevation range of a section's points with any one of them left out,
/// in constant time: the two lowest and the two highest are kept.
class RangeWithout
{
public:
    explicit RangeWithout(const SectionPoints &points)
    {
        // Keeps indices, not values, so that a skipped point can be recognised. For elevations 5,
        // 2, 9, 3 the lowest two are points 1 and 3, the highest two 2 and 0; leaving out point 2
        // gives 5 - 2 = 3.
        for (int i = 0; i < points.size(); ++i) {
            const double z = points[i].elevation;
            if (m_low[0] < 0 || z < points[m_low[0]].elevation) {
                // The old lowest must move to second place before it is overwritten.
                m_low[1] = m_low[0];
                m_low[0] = i;
            } else if (m_low[1] < 0 || z < points[m_low[1]].elevation) {
                m_low[1] = i;
            }
            if (m_high[0] < 0 || z > points[m_high[0]].elevation) {
                m_high[1] = m_high[0];
                m_high[0] = i;
            } else if (m_high[1] < 0 || z > points[m_high[1]].elevation) {
                m_high[1] = i;
            }
        }
        m_points = &points;
    }

    double operator()(int skip) const
    {
        const int low = m_low[0] == skip ? m_low[1] : m_low[0];
        const int high = m_high[0] == skip ? m_high[1] : m_high[0];
        // An index stays -1 when no other point is left to compare.
        if (low < 0 || high < 0)
            return 0.0;
        return (*m_points)[high].elevation - (*m_points)[low].elevation;
    }

private:
    // Not owned: the points must outlive this object and stay unchanged.
    const SectionPoints *m_points = nullptr;
    int m_low[2] = {-1, -1};
    int m_high[2] = {-1, -1};
};

// Needs a neighbour on each side, so i runs from 1 to size - 2.
bool isSpike(const SectionPoints &points, int i, const RangeWithout &rangeWithout)
{
    const SectionPoint &a = points[i - 1];
    const SectionPoint &p = points[i];
    const SectionPoint &b = points[i + 1];
    const double up = p.elevation - a.elevation;
    const double down = p.elevation - b.elevation;
    // Both differences must share a sign, a peak or a pit. Equal elevations rule it out, so a flat
    // top of two points is no spike.
    if (up == 0.0 || down == 0.0 || (up > 0.0) != (down > 0.0))
        return false;
    // Steeper than 1:1 on both sides (a vertical side counts).
    if (std::abs(up) <= std::abs(p.offset - a.offset) || std::abs(down) <= std::abs(b.offset - p.offset))
        return false;
    // The smaller side decides. Rising 4 and falling 3 where the other points span 5 gives 3 >
    // 2.5, a spike. Counting the point itself would let its own height raise the limit.
    return std::min(std::abs(up), std::abs(down)) > 0.5 * rangeWithout(i);
}

} // namespace

QStringList importDiagnostics(const QVector<SectionLine> &sections)
{
    QStringList notes;
    for (const SectionLine &section : sections) {
        const SectionPoints &points = section.sectionPoints();
        // Most sections are sound: their name's text is made for the first note.
        QString name;
        auto named = [&]() -> const QString & {
            // The added quotes make the text non-empty even for a nameless section, so it is built
            // once at most.
            if (name.isEmpty())
                name = QLatin1Char('"') + section.sectionName() + QLatin1Char('"');
            return name;
        };
        if (points.size() < 2) {
            notes << QStringLiteral("section %1: %2; a section needs two or more")
                         .arg(named(), points.isEmpty() ? QStringLiteral("no points") : QStringLiteral("one point"));
            continue;
        }
        const RangeWithout rangeWithout(points);
        for (int i = 1; i < points.size(); ++i) {
            const SectionPoint &before = points[i - 1];
            const SectionPoint &p = points[i];
            auto where = [&] { return QStringLiteral("section %1 point %2: ").arg(named()).arg(i + 1); };
            if (p.offset == before.offset && p.elevation == before.elevation)
                notes << where()
                        + QStringLiteral("duplicate offset %1 (point %2 has the same offset and elevation)")
                              .arg(number(p.offset))
                              .arg(i);
            else if (p.offset == before.offset)
                notes << where()
                        + QStringLiteral("vertical step from %1 to %2 at offset %3")
                              .arg(number(before.elevation), number(p.elevation), number(p.offset));
            else if (p.offset < before.offset)
                notes << where()
                        + QStringLiteral("offset %1 goes back from %2 at point %3")
                              .arg(number(p.offset), number(before.offset))
                              .arg(i);
            // Separate from the chain above, so a vertical step can also be noted as a spike.
            if (i + 1 < points.size() && isSpike(points, i, rangeWithout))
                notes << where()
                        + QStringLiteral("isolated spike: elevation %1 between %2 and %3")
                              .arg(number(p.elevation), number(before.elevation), number(points[i + 1].elevation));
        }
    }
    return notes;
}

} // namespace vg
