// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/surveypoints.h"

#include "import/importerrors.h"
#include "import/importtext.h"
#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vg {

namespace {

// Turns delimited survey text into cross sections with offsets. The header row fixes the delimiter
// and the column indexes; each later row becomes a SurveyPoint in the Section of its name. fitLine
// then gives each Section a centroid and a unit direction, and the sections are ranked by travel
// so that this direction can be turned to the right-hand side. After that the points are
// projected, checked against the tolerance and sorted. These steps can't be swapped: an offset's
// sign comes from the turned direction, which needs the neighbours' centroids.
const QString FormatName = QStringLiteral("Survey points (section, E, N, Z)");

// Blanks treats a run of white space as one separator, so it can't express an empty field; the
// other three can.
enum class Delimiter { Tab, Semicolon, Comma, Blanks };

// The order of the tests decides mixed headers: "section;code,note;e" is split at semicolons. The
// data rows are then split the same way, whatever they contain.
Delimiter delimiterOf(QStringView header)
{
    if (header.contains(u'\t'))
        return Delimiter::Tab;
    if (header.contains(u';'))
        return Delimiter::Semicolon;
    if (header.contains(u','))
        return Delimiter::Comma;
    return Delimiter::Blanks;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c.isSpace();
}

/// The fields of a row. A field may be quoted ("Sec A"), a doubled quote
/// inside standing for one; blanks around a field are dropped.
QStringList splitFields(QStringView line, Delimiter delimiter)
{
    // With Blanks, sep falls through to the comma but is not consulted: the tests below look at
    // blanks first.
    const QChar sep = delimiter == Delimiter::Tab ? QChar(u'\t')
        : delimiter == Delimiter::Semicolon       ? QChar(u';')
                                                  : QChar(u',');
    const bool blanks = delimiter == Delimiter::Blanks;
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // One turn per field. With a real separator the end is tested after the field is stored, so
    // "a,b," gives three fields, the last one empty.
    for (;;) {
        // Blanks before a field (but not the tab that separates fields).
        while (i < n && isBlank(line[i]) && (blanks || line[i] != sep))
            ++i;
        // Trailing blanks must end the row here, or they would add an empty field.
        if (blanks && i >= n)
            break;
        QString field;
        if (i < n && line[i] == u'"') {
            ++i;
            while (i < n) {
                // A doubled quote is tested before a closing one: "a""b" in quotes reads as a"b. A
                // quote that is not closed takes the rest of the line.
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything between the closing quote and the separator is kept.
            while (i < n && (blanks ? !isBlank(line[i]) : line[i] != sep))
                field += line[i++];
            fields << field.trimmed();
        } else {
            const qsizetype begin = i;
            while (i < n && (blanks ? !isBlank(line[i]) : line[i] != sep))
                ++i;
            fields << line.mid(begin, i - begin).trimmed().toString();
        }
        // The run of blanks is skipped at the top of the next turn, so there is no single
        // separator to step over.
        if (blanks)
            continue;
        if (i >= n)
            break;
        ++i; // the separator
    }
    return fields;
}

/// The index of the first header field with one of the names, the earlier
/// names preferred; -1 when none has.
int findColumn(const QStringList &header, std::initializer_list<const char *> names)
{
    // The outer loop runs over the names, not the header, which is what makes earlier names win:
    // in "x,y,e,n,z" the easting is column 2 (e), not column 0 (x). The match is exact, so the
    // header must already be in lower case.
    for (const char *name : names) {
        const int i = header.indexOf(QString::fromLatin1(name));
        if (i >= 0)
            return i;
    }
    return -1;
}

// The elevation stays as read; only e and n are shifted to the survey's origin.
struct SurveyPoint
{
    double e = 0.0; // relative to the survey's first point
    double n = 0.0;
    double z = 0.0;
    QString code;
    int line = 0; // 1-based
};

// (ue, un) stays a unit vector: fitLine sets it from a cosine and a sine, and later steps change
// nothing but its sign. Projections onto it are therefore true lengths.
struct Section
{
    QString name;
    QVector<SurveyPoint> points;
    double ce = 0.0; // centroid
    double cn = 0.0;
    double ue = 1.0; // direction of the best-fit line
    double un = 0.0;
};

/// The centroid and the direction of least squared perpendicular distances.
void fitLine(Section &s)
{
    const int n = s.points.size();
    if (n == 0)
        return;
    double se = 0.0, sn = 0.0;
    for (const SurveyPoint &p : s.points) {
        se += p.e;
        sn += p.n;
    }
    s.ce = se / n;
    s.cn = sn / n;
    double see = 0.0, snn = 0.0, sen = 0.0;
    for (const SurveyPoint &p : s.points) {
        const double de = p.e - s.ce, dn = p.n - s.cn;
        see += de * de;
        snn += dn * dn;
        sen += de * dn;
    }
    // The principal axis of the scatter: the angle that makes the cross term vanish.
    const double angle = 0.5 * std::atan2(2.0 * sen, see - snn);
    // Points (0,0), (1,1), (2,2) give see = snn = sen = 2, so the angle is half of atan2(4, 0), 45
    // degrees. A single point has zero sums and gets direction (1, 0). The angle stays within 90
    // degrees of east, so the sign says nothing about travel yet; readSurveyPoints settles that.
    s.ue = std::cos(angle);
    s.un = std::sin(angle);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

SurveySections readSurveyPoints(const QString &filename, QStringView text, const SurveyPointsOptions &options)
{
    ImportLineWalker walker(text);
    QStringView line;
    QStringList header;
    Delimiter delimiter = Delimiter::Comma;
    // Stops after the first row that is not blank and leaves the walker there, so the data loop
    // goes on with the row below the header. Text without such a row leaves the header empty and
    // is refused for its section column.
    while (walker.next(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        delimiter = delimiterOf(line);
        header = splitFields(line, delimiter);
        for (QString &h : header)
            h = h.toLower();
        break;
    }

    // A column not found is -1. That is accepted for the code alone; the other four are refused
    // below.
    const int sectionColumn = findColumn(header, {"section", "station", "name"});
    const int codeColumn = findColumn(header, {"code", "desc", "description"});
    const int eastColumn = findColumn(header, {"e", "east", "easting", "x"});
    const int northColumn = findColumn(header, {"n", "north", "northing", "y"});
    const int elevColumn = findColumn(header, {"z", "elev", "elevation", "h"});
    // The last character of the standard message is cut so that the reason can follow it, and a
    // full stop is put back at the end.
    const auto refuse = [&](const QString &what) {
        throw WrongFormatXSError(wrongFormatMessage(filename, FormatName).chopped(1)
                                 + QStringLiteral(": its first row names no %1 column").arg(what)
                                 + QLatin1Char('.'));
    };
    if (sectionColumn < 0)
        refuse(QStringLiteral("section (section, station or name)"));
    if (eastColumn < 0)
        refuse(QStringLiteral("easting (e, east, easting or x)"));
    if (northColumn < 0)
        refuse(QStringLiteral("northing (n, north, northing or y)"));
    if (elevColumn < 0)
        refuse(QStringLiteral("elevation (z, elev, elevation or h)"));
    // The highest used index plus one: "name,e,n,z,note" needs 4 fields, so a row may leave out
    // the note. An absent code column (-1) doesn't affect the maximum.
    const int needed = std::max({sectionColumn, codeColumn, eastColumn, northColumn, elevColumn}) + 1;

    // byName holds indexes rather than pointers, because appending to sections may move its
    // elements.
    QVector<Section> sections;
    QHash<QString, int> byName;
    bool haveOrigin = false;
    double originE = 0.0, originN = 0.0;
    while (walker.next(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        const int lineNo = walker.lineNumber() + 1;
        const QStringList fields = splitFields(line, delimiter);
        if (fields.size() < needed)
            throw XSConversionError(
                QStringLiteral("line %1: %2 fields, the header names %3").arg(lineNo).arg(fields.size()).arg(needed));
        double e = 0.0, n = 0.0, z = 0.0;
        const std::pair<int, double *> numbers[] = {{eastColumn, &e}, {northColumn, &n}, {elevColumn, &z}};
        for (const auto &[column, value] : numbers)
            if (!parseImportNumber(fields[column], value))
                throw XSConversionError(QStringLiteral("line %1: \"%2\" (%3) is not a number")
                                            .arg(lineNo)
                                            .arg(fields[column].left(40), header[column]));
        const QString name = fields[sectionColumn];
        if (name.isEmpty())
            throw XSConversionError(QStringLiteral("line %1: no section").arg(lineNo));
        // The first point becomes (0, 0). Map coordinates can run to millions, and taking that
        // common part off first keeps digits for the products summed in fitLine. Later steps use
        // differences only, so the origin is never added back.
        if (!haveOrigin) {
            originE = e;
            originN = n;
            haveOrigin = true;
        }
        auto it = byName.find(name);
        if (it == byName.end()) {
            // The size before the append is the index the new section will have.
            it = byName.insert(name, sections.size());
            sections.append(Section{name, {}});
        }
        sections[*it].points.append(
            {e - originE, n - originN, z, codeColumn >= 0 ? fields[codeColumn] : QString(), lineNo});
    }

    // Every centroid has to be known before the loop below, which looks at the next or previous
    // section.
    for (Section &s : sections)
        fitLine(s);

    // Increasing stations: by the stations the names give when they all give
    // one, else in the order of the file.
    QVector<int> order(sections.size());
    // Indexes are sorted, not the sections, so the result keeps the order of the file.
    std::iota(order.begin(), order.end(), 0);
    QVector<double> stations(sections.size(), 0.0);
    // One name without a station puts the whole survey in file order; the 0.0 stored for it is
    // then not compared. Equal stations also keep their file order.
    bool allStations = true;
    for (int i = 0; i < sections.size(); ++i) {
        const std::optional<double> s = stationFromName(sections[i].name);
        allStations = allStations && s.has_value();
        stations[i] = s.value_or(0.0);
    }
    if (allStations)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return stations[a] < stations[b]; });

    SurveySections result;
    for (int k = 0; k < order.size(); ++k) {
        Section &s = sections[order[k]];
        // The direction of travel, from this section to the next (from the
        // one before to this, for the last).
        double ve = 0.0, vn = 0.0;
        if (k + 1 < order.size()) {
            ve = sections[order[k + 1]].ce - s.ce;
            vn = sections[order[k + 1]].cn - s.cn;
        } else if (k > 0) {
            ve = s.ce - sections[order[k - 1]].ce;
            vn = s.cn - sections[order[k - 1]].cn;
        }
        // Right of the travel is (vn, -ve): positive offsets go there.
        const double right = s.ue * vn - s.un * ve;
        // Travelling north, v = (0, 10), a direction of (1, 0) gives right = 10 and stays, so
        // offsets grow to the east. Travelling south gives -10 and the direction is turned.
        bool flip = right < 0.0;
        // Zero comes from a single section, from neighbours with the same centroid, or from a line
        // parallel to the travel.
        if (right == 0.0 && s.points.size() >= 2) {
            // No direction of travel: the first point surveyed is on the left.
            const SurveyPoint &a = s.points.first();
            const SurveyPoint &b = s.points.last();
            // The step from first to last point, measured along the line: from e = 10 to e = 0
            // with direction (1, 0) it is -10, so the direction is turned and the first point gets
            // the lower offset.
            flip = (b.e - a.e) * s.ue + (b.n - a.n) * s.un < 0.0;
        }
        if (flip) {
            s.ue = -s.ue;
            s.un = -s.un;
        }
    }

    for (Section &s : sections) {
        // Positions are measured from the centroid and share their index with s.points; both stay
        // unsorted until byOffset.
        QVector<double> along;
        along.reserve(s.points.size());
        for (const SurveyPoint &p : s.points)
            along.append((p.e - s.ce) * s.ue + (p.n - s.cn) * s.un);
        double zero = 0.0;
        int centre = -1;
        int centres = 0;
        for (int i = 0; i < s.points.size(); ++i) {
            // Without the test for an empty centreCode, points that carry no code would match it.
            if (!options.centreCode.isEmpty()
                && s.points[i].code.compare(options.centreCode, Qt::CaseInsensitive) == 0) {
                // The first match in file order is the zero point; further ones are counted for
                // the note.
                if (centre < 0)
                    centre = i;
                ++centres;
            }
        }
        if (centre >= 0) {
            zero = along[centre];
            if (centres > 1)
                result.notes << QStringLiteral("section %1: %2 points are coded %3; the one on line %4 is offset zero")
                                    .arg(quoted(s.name))
                                    .arg(centres)
                                    .arg(quoted(options.centreCode))
                                    .arg(s.points[centre].line);
        } else if (!along.isEmpty()) {
            // Positions from -4 to 6 give zero = 1 and so offsets from -5 to 5. The centroid would
            // not do, as it leans towards densely surveyed parts.
            const auto [low, high] = std::minmax_element(along.begin(), along.end());
            zero = (*low + *high) / 2.0;
        }
        for (int i = 0; i < s.points.size(); ++i) {
            const SurveyPoint &p = s.points[i];
            // To the millionth, as the offsets: no noise of the arithmetic is noted.
            const double off = roundComputedOffset(std::abs((p.e - s.ce) * s.un - (p.n - s.cn) * s.ue));
            // off is the part of the point's distance from the centroid that is perpendicular to
            // the line. A point beyond the tolerance is noted but still used.
            if (off > options.tolerance)
                result.notes << QStringLiteral("section %1: the point on line %2%3 lies %4 from the section's line, "
                                               "more than the tolerance of %5")
                                    .arg(quoted(s.name))
                                    .arg(p.line)
                                    .arg(p.code.isEmpty() ? QString() : QStringLiteral(" (code %1)").arg(quoted(p.code)))
                                    .arg(formatFixed(off, 3), formatFixed(options.tolerance, 3));
        }
        // Points with equal positions, as on a vertical wall, keep the order in which they were
        // surveyed.
        QVector<int> byOffset(s.points.size());
        std::iota(byOffset.begin(), byOffset.end(), 0);
        std::stable_sort(byOffset.begin(), byOffset.end(), [&](int a, int b) { return along[a] < along[b]; });
        const double station = stationFromName(s.name).value_or(0.0);
        SectionPoints points;
        points.reserve(s.points.size());
        // Subtracting zero shifts all positions alike, so the order found above holds for the
        // offsets too.
        for (const int i : byOffset)
            points.append({roundComputedOffset(along[i] - zero), s.points[i].z, station});
        SectionLine sectionLine(s.name);
        sectionLine.addPoints(points);
        result.sections.append(sectionLine);
    }
    return result;
}

SurveySections readSurveyPointsFile(const QString &filename, const SurveyPointsOptions &options)
{
    return readSurveyPoints(filename, readImportText(filename), options);
}

} // namespace vg
