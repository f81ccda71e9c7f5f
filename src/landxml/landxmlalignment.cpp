// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlalignment.h"

#include "landxml/landxmltree.h"
#include "model/numberformat.h"

#include <cmath>
#include <optional>

namespace vg {

namespace {

/// Points of elements that should meet, and ends that should agree, may
/// differ by this much before a note names them.
constexpr double Agreement = 0.001;

const double Pi = std::acos(-1.0);

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

/// An angle in (0, 2 pi].
double sweepOf(double a)
{
    // fmod keeps the sign of its argument, so the remainder lies strictly between minus and plus
    // one turn, and one added turn is enough. For example -pi/2 becomes 3 pi/2, and 0 becomes a
    // full turn.
    a = std::fmod(a, 2.0 * Pi);
    if (a <= 0.0)
        a += 2.0 * Pi;
    return a;
}

/// A radius attribute: none for "INF", empty or 0 (a tangent end).
bool readRadius(const QString &text, double *curvature)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("INF"), Qt::CaseInsensitive) == 0) {
        *curvature = 0.0;
        return true;
    }
    // The sign of the radius is dropped, because the side of the turn comes from rot: "-250" gives
    // a curvature of 0.004. On a text that is not a finite number *curvature is left as it was.
    double r = 0.0;
    if (!parseReal(t, &r) || !std::isfinite(r))
        return false;
    *curvature = r == 0.0 ? 0.0 : 1.0 / std::abs(r);
    return true;
}

/// One element of CoordGeom as read: its kind, attributes and points.
struct RawElement
{
    QString kind;
    int line = 0;
    QString rot;
    // The length and radii stay as text until the element is built, so a value that cannot be read
    // matters only for a spiral, the one kind that uses them.
    QString length;
    QString radiusStart;
    QString radiusEnd;
    QString spiType;
    // Each point has its easting in x and its northing in y; one without a value was not in the
    // file.
    std::optional<QPointF> start, end, center, pi;
};

} // namespace

// Works in two passes: the stream is first gathered into RawElements, then these are checked and
// turned into elements in file order. *alignment is assigned only at the very end, so a failure
// leaves it as it was.
bool readLandXmlAlignment(const QString &path, const QString &wanted, Alignment *alignment, QStringList *notes,
                          QString *error)
{
    LandXmlStream xml;
    if (!xml.open(path, error))
        return false;
    QStringList seen;
    bool inAlignment = false, inGeom = false;
    // The depths of CoordGeom, its elements and their points are all tested relative to this one,
    // as 1, 2 and 3 levels below the Alignment.
    int alignmentDepth = -1;
    QString staStart;
    QString alignmentName;
    QVector<RawElement> raw;
    RawElement *current = nullptr;
    while (xml.next()) {
        if (!inAlignment) {
            if (xml.isStart() && xml.name() == QLatin1String("Alignment")) {
                const QString n = xml.attribute("name");
                seen << n;
                // The first match wins: with no wanted name that is the first Alignment in the
                // file, and of several with the same name the first one.
                if (wanted.isEmpty() || n == wanted) {
                    inAlignment = true;
                    alignmentDepth = xml.depth();
                    alignmentName = n;
                    staStart = xml.attribute("staStart");
                    // A self-closing Alignment has nothing to read, but it was found, so the error
                    // given below is the one about missing geometry and not the one about a
                    // missing Alignment.
                    if (xml.isEmptyElement())
                        break;
                }
            }
            continue;
        }
        // Stopping at the end tag of the same depth keeps the geometry of later alignments out of
        // this one.
        if (xml.isEnd() && xml.depth() == alignmentDepth && xml.name() == QLatin1String("Alignment"))
            break;
        // Both the start and the end tag of CoordGeom come through here: the start opens the
        // geometry, the end or a self-closing tag closes it.
        if (xml.name() == QLatin1String("CoordGeom") && xml.depth() == alignmentDepth + 1) {
            inGeom = xml.isStart() && !xml.isEmptyElement();
            continue;
        }
        if (!inGeom)
            continue;
        if (xml.depth() == alignmentDepth + 2) {
            if (xml.isEnd()) {
                current = nullptr;
                continue;
            }
            const QString &k = xml.name();
            // An unknown element stops the reading instead of being skipped, because without its
            // length every station after it would be shifted.
            if (k != QLatin1String("Line") && k != QLatin1String("Curve") && k != QLatin1String("Spiral")) {
                *error = QStringLiteral("line %1: <%2> in the alignment's geometry is not read (only Line, Curve and "
                                        "Spiral are)")
                             .arg(xml.line())
                             .arg(k);
                return false;
            }
            raw.append(RawElement());
            // The pointer leads into raw, whose storage may move when it grows, so it is taken
            // anew after each append.
            current = &raw.last();
            current->kind = k;
            current->line = xml.line();
            current->rot = xml.attribute("rot").trimmed();
            current->length = xml.attribute("length");
            current->radiusStart = xml.attribute("radiusStart");
            current->radiusEnd = xml.attribute("radiusEnd");
            // A spiral without spiType is later accepted as a clothoid.
            current->spiType = xml.attribute("spiType").trimmed();
            // A self-closing element stays in raw without points, and the second pass refuses it
            // for having no Start.
            if (xml.isEmptyElement())
                current = nullptr;
            continue;
        }
        if (current && xml.isStart() && xml.depth() == alignmentDepth + 3) {
            const QString part = xml.name();
            std::optional<QPointF> *slot = nullptr;
            if (part == QLatin1String("Start"))
                slot = &current->start;
            else if (part == QLatin1String("End"))
                slot = &current->end;
            else if (part == QLatin1String("Center"))
                slot = &current->center;
            else if (part == QLatin1String("PI"))
                slot = &current->pi;
            if (!slot)
                continue;
            // The line is taken before readText() reads on in the stream, so that the message
            // names the line of the point.
            const int line = xml.line();
            // A pntRef is refused only when the element is self-closing; one that also holds text
            // has its coordinates read.
            if (xml.hasAttribute("pntRef") && xml.isEmptyElement()) {
                *error = QStringLiteral("line %1: <%2> refers to a named point; only coordinates are read").arg(line).arg(part);
                return false;
            }
            // The file gives the northing first, so the two are swapped into the point: "5000 200"
            // becomes x 200, y 5000.
            double v[2];
            int found = 0;
            if (!landXmlNumbers(xml.readText(), v, 2, &found) || found < 2) {
                *error = QStringLiteral("line %1: <%2> does not hold a northing and an easting").arg(line).arg(part);
                return false;
            }
            *slot = QPointF(v[1], v[0]);
        }
    }
    // A read error ends the loop just as the end of the file does, so it is tested first;
    // otherwise a broken file could pass for a shorter alignment.
    if (!xml.error().isEmpty()) {
        *error = xml.error();
        return false;
    }
    if (!inAlignment) {
        if (!wanted.isEmpty())
            *error = QStringLiteral("the file has no Alignment named \"%1\"").arg(wanted);
        else
            *error = QStringLiteral("the file has no Alignment");
        return false;
    }
    if (raw.isEmpty()) {
        *error = QStringLiteral("the alignment \"%1\" has no lines, curves or spirals").arg(alignmentName);
        return false;
    }

    Alignment out;
    out.setName(alignmentName);
    // A missing or blank staStart means that the stations begin at 0.
    double sta = 0.0;
    if (!staStart.trimmed().isEmpty() && (!parseReal(staStart, &sta) || !std::isfinite(sta))) {
        *error = QStringLiteral("the alignment's staStart \"%1\" is not a number").arg(staStart);
        return false;
    }
    out.setStartStation(sta);
    for (const RawElement &e : raw) {
        const QString where = QStringLiteral("line %1: <%2>").arg(e.line).arg(e.kind);
        if (!e.start) {
            *error = where + QStringLiteral(" has no Start");
            return false;
        }
        // A gap is only noted, never closed: the element keeps its own Start. A gap of 0.0005
        // passes silently, one of 0.25 gives a note.
        if (!out.isEmpty()) {
            const double gap = distance(out.elements().last().end(), *e.start);
            if (gap > Agreement)
                notes->append(QStringLiteral("%1 starts %2 m from where the element before it ends; the stations "
                                             "run on along the elements")
                                  .arg(where, formatFixed(gap, 3)));
        }
        if (e.kind == QLatin1String("Line")) {
            if (!e.end) {
                *error = where + QStringLiteral(" has no End");
                return false;
            }
            // Two equal points give a line no direction, so it is refused.
            if (distance(*e.start, *e.end) <= 0.0) {
                *error = where + QStringLiteral(" has no length");
                return false;
            }
            out.append(AlignmentElement::line(*e.start, *e.end));
            continue;
        }
        // Lines have been dealt with above; a curve or spiral cannot do without rot, since it
        // alone gives the side of the turn.
        const bool ccw = e.rot.compare(QLatin1String("ccw"), Qt::CaseInsensitive) == 0;
        const bool cw = e.rot.compare(QLatin1String("cw"), Qt::CaseInsensitive) == 0;
        if (!ccw && !cw) {
            *error = where + QStringLiteral(" has no rot=\"cw\" or \"ccw\"");
            return false;
        }
        // With x to the east and y to the north a counterclockwise turn, to the left, has positive
        // curvature.
        const double sign = ccw ? 1.0 : -1.0;
        if (e.kind == QLatin1String("Curve")) {
            if (!e.center || !e.end) {
                *error = where + QStringLiteral(" needs its Start, Center and End");
                return false;
            }
            // The radius is measured from Start to Center, and the End serves only for its
            // direction from the Center. An End off the circle is therefore noted and the arc
            // still ends on the circle.
            const double r = distance(*e.start, *e.center);
            if (!(r > 0.0)) {
                *error = where + QStringLiteral(" has a radius of 0");
                return false;
            }
            const double rEnd = distance(*e.end, *e.center);
            if (std::abs(rEnd - r) > Agreement)
                notes->append(QStringLiteral("%1 ends %2 m off its circle").arg(where, formatFixed(std::abs(rEnd - r), 3)));
            const double a0 = std::atan2(e.start->y() - e.center->y(), e.start->x() - e.center->x());
            const double a1 = std::atan2(e.end->y() - e.center->y(), e.end->x() - e.center->x());
            // The sweep is taken in the direction of the turn: counterclockwise from 350 to 10
            // degrees the difference of -340 becomes 20. An End equal to the Start gives a full
            // circle.
            const double sweep = sweepOf(ccw ? a1 - a0 : a0 - a1);
            // The tangent is the direction from Center to Start turned a quarter to the side of
            // the turn. A counterclockwise quarter circle of radius 100 starting due east of its
            // Center heads north, with length 157.08 and curvature 0.01.
            out.append(AlignmentElement::arc(*e.start, a0 + sign * Pi / 2.0, r * sweep, sign / r));
            continue;
        }
        // Spiral.
        if (!e.spiType.isEmpty() && e.spiType.compare(QLatin1String("clothoid"), Qt::CaseInsensitive) != 0) {
            *error = where + QStringLiteral(" is a %1 spiral; only clothoids are read").arg(e.spiType);
            return false;
        }
        double length = 0.0;
        if (!parseReal(e.length, &length) || !std::isfinite(length) || !(length > 0.0)) {
            *error = where + QStringLiteral(" has no length greater than 0");
            return false;
        }
        double k0 = 0.0, k1 = 0.0;
        if (!readRadius(e.radiusStart, &k0) || !readRadius(e.radiusEnd, &k1)) {
            *error = where + QStringLiteral(" has a radius that is not a number");
            return false;
        }
        // The direction at the Start comes from the PI, or, when that is missing or lies on the
        // Start, from the end of the element before. A first element without a usable PI has
        // neither and is refused.
        double heading = 0.0;
        if (e.pi && distance(*e.start, *e.pi) > 0.0)
            heading = std::atan2(e.pi->y() - e.start->y(), e.pi->x() - e.start->x());
        else if (!out.isEmpty())
            heading = out.elements().last().headingAt(out.elements().last().length);
        else {
            *error = where + QStringLiteral(" has no PI to give its direction");
            return false;
        }
        // A counterclockwise spiral from "INF" to 200 runs from curvature 0 to 0.005, a clockwise
        // one from 0 to -0.005.
        const AlignmentElement spiral = AlignmentElement::spiral(*e.start, heading, length, sign * k0, sign * k1);
        if (e.end) {
            // The End does not shape the spiral; it only checks the point that heading, length and
            // radii lead to.
            const double miss = distance(spiral.end(), *e.end);
            if (miss > Agreement)
                notes->append(QStringLiteral("%1 ends %2 m from its End as its length and radii give it")
                                  .arg(where, formatFixed(miss, 3)));
        }
        out.append(spiral);
    }
    *alignment = out;
    return true;
}

} // namespace vg
