// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/crosssectreader.h"

#include "files/messagetext.h"
#include "landxml/crosssectnames.h"
#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QRegularExpression>

#include <cmath>

namespace vg {

namespace {

/// At most this many names in one message; the rest are counted.
constexpr int kMaxNamed = 20;

// 23 items give the first 20 and then "and 3 more"; a list of up to 20 is given in full.
QString namedList(const QStringList &items)
{
    QString text = items.mid(0, kMaxNamed).join(QStringLiteral(", "));
    if (items.size() > kMaxNamed)
        text += QStringLiteral(" and %1 more").arg(items.size() - kMaxNamed);
    return text;
}

/// The station as k+mmm with as many decimals as it needs (at most 6).
QString stationName(double sta)
{
    // Tries 0, 1, 2... decimals until rounding gives the station back: 1234.5 fails with none
    // (1235) and fits with one. The tolerance is 1e-9 up to 1 and grows in proportion beyond it,
    // so the tiny error left by a unit conversion doesn't bring in needless decimals.
    int decimals = 0;
    while (decimals < 6) {
        const double scale = std::pow(10.0, decimals);
        if (std::abs(std::round(sta * scale) / scale - sta) <= 1e-9 * std::max(1.0, std::abs(sta)))
            break;
        ++decimals;
    }
    return stationText(sta, decimals);
}

// The station stands in for a missing name, so the reference always shows something besides the
// line.
QString crossSectRef(double sta, const QString &name, long line)
{
    return QStringLiteral("%1 (line %2)").arg(name.isEmpty() ? stationName(sta) : name).arg(line);
}

/// The points of one CrossSectSurf or DesignCrossSectSurf, in document order:
/// every PntList2D as offset/elevation pairs and every CrossSectPnt as one point.
SectionPoints surfacePoints(const LandXmlElement &surface, double scale)
{
    SectionPoints points;
    for (const LandXmlElement &c : surface.children()) {
        if (c.is("PntList2D")) {
            // The numbers come as one flat list: -5 101.2 0 100 becomes the points (-5, 101.2) and
            // (0, 100). Offsets and elevations take the same scale.
            const QVector<double> v = c.numberTuples(2, QStringLiteral("offset/elevation pairs"));
            for (int i = 0; i + 1 < v.size(); i += 2)
                points.append(SectionPoint{v[i] * scale, v[i + 1] * scale, 0.0});
        } else if (c.is("CrossSectPnt")) {
            const std::optional<QString> format = c.nonEmptyAttribute("dataFormat");
            // A point without dataFormat is read as offset and elevation. Another stated format
            // ends the whole read, because its numbers would otherwise be taken for the wrong
            // quantities.
            if (format && *format != QLatin1String("Offset Elevation"))
                c.fail(QStringLiteral("dataFormat %1 is not read; only \"Offset Elevation\" points are")
                           .arg(quotedValue(*format)));
            const QVector<double> v = c.numberTuples(1, QString());
            // The count is checked before the two values are indexed below.
            if (v.size() != 2)
                c.fail(QStringLiteral("holds %1 numbers, not an offset and an elevation").arg(v.size()));
            points.append(SectionPoint{v[0] * scale, v[1] * scale, 0.0});
        }
    }
    return points;
}

/// The sheet places this program stored in a CrossSect's Feature, if any.
void readSheetPlaces(const LandXmlElement &crossSect, std::optional<PaperPos> *ground,
                     std::optional<PaperPos> *typical)
{
    for (const LandXmlElement &feature : crossSect.children("Feature")) {
        // Features with another code, or with none, are passed over.
        if (feature.attribute("code").value_or(QString()) != QLatin1String(LandXmlSheetFeatureCode))
            continue;
        // Looks up one set of three labels. The ground and typical places are read independently,
        // so a Feature may hold one without the other.
        auto place = [&feature](const char *const labels[3]) -> std::optional<PaperPos> {
            double values[3] = {0.0, 0.0, 0.0};
            int found = 0;
            for (const LandXmlElement &p : feature.children("Property")) {
                for (int k = 0; k < 3; ++k) {
                    if (p.attribute("label").value_or(QString()) != QLatin1String(labels[k]))
                        continue;
                    values[k] = p.number("value");
                    ++found;
                }
            }
            // No label at all means that no place was stored, which is normal. One or two alone
            // would give a place partly made of zeros, so that is refused as an error instead.
            if (found == 0)
                return std::nullopt;
            if (found != 3)
                feature.fail(QStringLiteral("holds %1 of the 3 values of a sheet place (%2, %3, %4)")
                                 .arg(found)
                                 .arg(QLatin1String(labels[0]), QLatin1String(labels[1]), QLatin1String(labels[2])));
            return PaperPos{values[0], values[1], values[2]};
        };
        *ground = place(LandXmlSheetGroundLabels);
        *typical = place(LandXmlSheetTypicalLabels);
        // The first Feature with the code settles both places; later ones are not looked at.
        return;
    }
}

} // namespace

// ---------------------------------------------------------------------------

QString LandXmlSurfaceSummary::label() const
{
    const QString shown = name.isEmpty() ? QStringLiteral("(no name)") : name;
    // The suffix tells two surfaces apart when a plain and a design one carry the same name.
    return design ? shown + QStringLiteral(" (DesignCrossSectSurf)") : shown;
}

// Tells how strongly a name suggests existing ground: 1 is strongest, 3 weakest, 0 no sign of it.
// Whole words are compared, so "Background" gives 0, while "EG-1" splits into "eg" and "1" and
// gives 1.
int existingGroundRank(const QString &surfaceName)
{
    static const QRegularExpression nonWord(QStringLiteral("[^\\p{L}\\p{N}]+"));
    int best = 0;
    for (const QString &word : surfaceName.toLower().split(nonWord, Qt::SkipEmptyParts)) {
        int rank = 0;
        if (word == QLatin1String("eg") || word.startsWith(QLatin1String("exist")))
            rank = 1;
        else if (word == QLatin1String("natural"))
            rank = 2;
        else if (word == QLatin1String("ground"))
            rank = 3;
        // The strongest word counts: "Existing Ground" has ranks 1 and 3 and gives 1. The test of
        // best lets the first hit in, since 0 stands for none yet.
        if (rank && (!best || rank < best))
            best = rank;
    }
    return best;
}

std::optional<LandXmlCrossSectionFile> LandXmlCrossSectionFile::read(const QString &path, LandXmlError *error)
{
    // The tree lives only for this call. fromTree copies names, numbers and points into the result
    // and stores no element of the tree.
    const std::unique_ptr<LandXmlTree> tree = LandXmlTree::readFile(path, error);
    if (!tree)
        return std::nullopt;
    return fromTree(*tree, error);
}

std::optional<LandXmlCrossSectionFile> LandXmlCrossSectionFile::readBytes(const QByteArray &bytes,
                                                                          LandXmlError *error)
{
    const std::unique_ptr<LandXmlTree> tree = LandXmlTree::readBytes(bytes, error);
    if (!tree)
        return std::nullopt;
    return fromTree(*tree, error);
}

// Shared by both ways of reading. Helpers further down report bad content by throwing
// LandXmlFailure; it is caught here and becomes *error, and the partly filled file is dropped.
std::optional<LandXmlCrossSectionFile> LandXmlCrossSectionFile::fromTree(const LandXmlTree &tree, LandXmlError *error)
{
    const LandXmlElement root = tree.root();
    LandXmlCrossSectionFile file;
    try {
        // Units come first because every station, offset and elevation read afterwards is scaled
        // by them.
        file.m_units = readLandXmlUnits(root);
        // Imperial numbers stay as they are; other metric units become metres.
        const double scale = file.m_units.isImperial() ? 1.0 : file.m_units.metresPerUnit().value_or(1.0);
        // Project is optional; without it the name and description stay empty.
        if (const LandXmlElement project = root.firstChild("Project")) {
            file.m_projectName = project.attribute("name").value_or(QString()).trimmed();
            file.m_projectDescription = project.attribute("desc").value_or(QString()).trimmed();
        }
        // Alignments from all groups go into one list in document order. Positions in that list
        // are the alignment indexes the other methods take.
        for (const LandXmlElement &alignments : root.children("Alignments"))
            for (const LandXmlElement &alignment : alignments.children("Alignment"))
                file.readAlignment(alignment, scale);

        // The totals separate three kinds of empty file: no alignment, alignments without a
        // CrossSect, and CrossSects without a surface. A file that passes has at least one
        // alignment with a surface, so defaultAlignment finds one.
        int crossSects = 0;
        int surfaces = 0;
        QStringList names;
        for (const Alignment &a : file.m_alignments) {
            crossSects += a.summary.crossSects;
            // Adds up the distinct surfaces of each alignment; the sum serves just to tell whether
            // there are any.
            surfaces += a.summary.surfaces.size();
            names << quotedValue(a.summary.name);
        }
        if (crossSects == 0) {
            if (names.isEmpty())
                root.fail(QStringLiteral("holds no cross sections: there is no Alignment with CrossSects"));
            root.fail(QStringLiteral("holds no cross sections: no CrossSect in its alignments %1")
                          .arg(namedList(names)));
        }
        if (surfaces == 0)
            root.fail(QStringLiteral("holds no cross sections: none of its %1 CrossSect elements holds a "
                                     "CrossSectSurf or DesignCrossSectSurf")
                          .arg(crossSects));
    } catch (const LandXmlFailure &f) {
        *error = f.error;
        return std::nullopt;
    }
    return file;
}

// Fills two views of the alignment together: the full CrossSects with their points, and the
// summary by which surfaces are chosen and indexed.
void LandXmlCrossSectionFile::readAlignment(const LandXmlElement &element, double scale)
{
    Alignment alignment;
    alignment.summary.name = element.attribute("name").value_or(QString()).trimmed();
    alignment.summary.line = element.line();
    for (const LandXmlElement &group : element.children("CrossSects")) {
        for (const LandXmlElement &cs : group.children("CrossSect")) {
            CrossSect section;
            // With a file in millimetres the scale is 0.001, and a station of 12500 becomes 12.5.
            section.sta = cs.number("sta") * scale;
            section.line = cs.line();
            // The name made for an unnamed CrossSect uses the scaled station, so it agrees with
            // the stations shown elsewhere.
            section.name = cs.nonEmptyAttribute("name").value_or(stationName(section.sta));
            for (const LandXmlElement &s : cs.children()) {
                // Children that are neither kind of surface are skipped, Features among them;
                // those are read separately below.
                const bool design = s.is("DesignCrossSectSurf");
                if (!design && !s.is("CrossSectSurf"))
                    continue;
                Surface surface;
                surface.name = s.attribute("name").value_or(QString()).trimmed();
                surface.design = design;
                surface.points = surfacePoints(s, scale);
                section.surfaces.append(surface);
            }
            readSheetPlaces(cs, &section.groundPlace, &section.typicalPlace);

            // The summary counts each surface once per CrossSect.
            QVector<int> counted;
            for (const Surface &s : qAsConst(section.surfaces)) {
                int index = -1;
                // A surface is known by its name and kind together. Entries are added only when no
                // match exists, so there is at most one to find.
                for (int k = 0; k < alignment.summary.surfaces.size(); ++k) {
                    const LandXmlSurfaceSummary &known = alignment.summary.surfaces.at(k);
                    if (known.name == s.name && known.design == s.design)
                        index = k;
                }
                if (index < 0) {
                    // Starts at zero; the step below counts the present CrossSect.
                    alignment.summary.surfaces.append(LandXmlSurfaceSummary{s.name, s.design, 0});
                    index = alignment.summary.surfaces.size() - 1;
                }
                // Without this check, a CrossSect that repeats a surface would count twice, and
                // the summary would promise more sections than sections() gives.
                if (!counted.contains(index)) {
                    counted.append(index);
                    ++alignment.summary.surfaces[index].crossSects;
                }
            }
            alignment.crossSects.append(section);
        }
    }
    // Includes CrossSects without a surface, so it can be larger than the count of any one
    // surface.
    alignment.summary.crossSects = alignment.crossSects.size();
    m_alignments.append(alignment);
}

QVector<LandXmlAlignmentSummary> LandXmlCrossSectionFile::alignments() const
{
    QVector<LandXmlAlignmentSummary> out;
    for (const Alignment &a : m_alignments)
        out.append(a.summary);
    return out;
}

// Alignments without a surface are passed over, as nothing could be taken from them; -1 means that
// none has one.
int LandXmlCrossSectionFile::defaultAlignment() const
{
    for (int k = 0; k < m_alignments.size(); ++k)
        if (!m_alignments.at(k).summary.surfaces.isEmpty())
            return k;
    return -1;
}

// Returns an index into the alignment's summary, or -1 for a bad alignment index or one without
// surfaces. In other cases a surface is always given, even if no name or kind fits the role.
int LandXmlCrossSectionFile::defaultSurface(int alignment, LandXmlSectionRole role) const
{
    if (alignment < 0 || alignment >= m_alignments.size())
        return -1;
    const QVector<LandXmlSurfaceSummary> &surfaces = m_alignments.at(alignment).summary.surfaces;
    if (surfaces.isEmpty())
        return -1;
    if (role == LandXmlSectionRole::Ground) {
        int best = -1;
        // The kind is compared before the name: a plain "Ground" (rank 3) beats a design surface
        // called "Existing" (rank 1). Ties keep the earlier surface, since the rank must be
        // strictly lower.
        auto better = [&](int k) {
            if (best < 0)
                return true;
            const LandXmlSurfaceSummary &a = surfaces.at(k);
            const LandXmlSurfaceSummary &b = surfaces.at(best);
            if (a.design != b.design)
                return !a.design;
            return existingGroundRank(a.name) < existingGroundRank(b.name);
        };
        // Names of rank 0 must be kept out here, because better() would take 0 for the strongest
        // rank.
        for (int k = 0; k < surfaces.size(); ++k)
            if (existingGroundRank(surfaces.at(k).name) > 0 && better(k))
                best = k;
        return best >= 0 ? best : 0;
    }
    // Typical sections take the first design surface. Failing that, they take the first whose name
    // doesn't suggest existing ground: with plain "EG" and "Finished Grade" that is the second.
    for (int k = 0; k < surfaces.size(); ++k)
        if (surfaces.at(k).design)
            return k;
    for (int k = 0; k < surfaces.size(); ++k)
        if (existingGroundRank(surfaces.at(k).name) == 0)
            return k;
    return 0;
}

// Turns names into the indexes that sections() takes. A null name asks for the default; any other
// must match exactly, including case. On failure *error lists what the file offers instead.
bool LandXmlCrossSectionFile::find(const QString &alignmentName, const QString &surfaceName,
                                   LandXmlSectionRole role, int *alignment, int *surface,
                                   LandXmlError *error) const
{
    // Always returns false, so a caller can fill the error and leave in one statement. The line is
    // 0 because the error concerns the request, not a place in the file.
    auto failWith = [error](const QString &element, const QString &reason) {
        error->kind = LandXmlError::Invalid;
        error->element = element;
        error->line = 0;
        error->reason = reason;
        return false;
    };
    if (alignmentName.isNull()) {
        *alignment = defaultAlignment();
    } else {
        *alignment = -1;
        QStringList names;
        for (int k = 0; k < m_alignments.size(); ++k) {
            const LandXmlAlignmentSummary &a = m_alignments.at(k).summary;
            // The loop doesn't stop at a match, because both messages below need the full list. Of
            // alignments with the same name the first is taken.
            names << QStringLiteral("%1 (%2 cross sections)").arg(quotedValue(a.name)).arg(a.crossSects);
            if (*alignment < 0 && a.name == alignmentName)
                *alignment = k;
        }
        if (*alignment < 0)
            return failWith(QStringLiteral("Alignment"), QStringLiteral("the file has no alignment %1; its alignments are %2")
                                                             .arg(quotedValue(alignmentName), namedList(names)));
        // An alignment chosen by name may lack surfaces, which defaultAlignment would have passed
        // over, so it is checked here.
        if (m_alignments.at(*alignment).summary.surfaces.isEmpty())
            return failWith(QStringLiteral("Alignment"),
                            QStringLiteral("alignment %1 holds no cross sections with a surface; the alignments are %2")
                                .arg(quotedValue(alignmentName), namedList(names)));
    }
    if (*alignment < 0)
        return failWith(QString(), QStringLiteral("the file holds no cross sections"));

    const QVector<LandXmlSurfaceSummary> &surfaces = m_alignments.at(*alignment).summary.surfaces;
    // The alignment has at least one surface by now, so the default can't be -1.
    if (surfaceName.isNull()) {
        *surface = defaultSurface(*alignment, role);
        return true;
    }
    // A name that both a CrossSectSurf and a DesignCrossSectSurf carry is the
    // design one for typical sections and the plain one for ground.
    *surface = -1;
    const bool preferDesign = role == LandXmlSectionRole::Typical;
    for (int k = 0; k < surfaces.size(); ++k) {
        if (surfaces.at(k).name != surfaceName)
            continue;
        // A match is replaced only by one of the preferred kind when it isn't of that kind itself.
        // With a plain "FG" at 0 and a design "FG" at 2, Typical gives 2 and Ground gives 0.
        if (*surface < 0 || (surfaces.at(k).design == preferDesign && surfaces.at(*surface).design != preferDesign))
            *surface = k;
    }
    if (*surface >= 0)
        return true;
    QStringList names;
    for (const LandXmlSurfaceSummary &s : surfaces)
        names << QStringLiteral("%1%2 (%3 cross sections)")
                     .arg(quotedValue(s.name), s.design ? QStringLiteral(" design") : QString())
                     .arg(s.crossSects);
    return failWith(QStringLiteral("CrossSectSurf"),
                    QStringLiteral("alignment %1 has no surface %2; its surfaces are %3")
                        .arg(quotedValue(m_alignments.at(*alignment).summary.name), quotedValue(surfaceName),
                             namedList(names)));
}

// Indexes out of range give an empty result without notes. The role doesn't affect which points
// are taken; it selects the sheet place.
LandXmlSections LandXmlCrossSectionFile::sections(int alignment, int surface, LandXmlSectionRole role) const
{
    LandXmlSections out;
    if (alignment < 0 || alignment >= m_alignments.size())
        return out;
    const Alignment &a = m_alignments.at(alignment);
    if (surface < 0 || surface >= a.summary.surfaces.size())
        return out;
    out.alignment = a.summary.name;
    out.surface = a.summary.surfaces.at(surface);

    // The notes tell the user about the scale that was already applied in fromTree; nothing is
    // converted here.
    switch (m_units.system) {
    case LandXmlUnits::System::Imperial:
        out.notes << QStringLiteral("The file's units are imperial (%1): the stations, offsets and elevations are "
                                    "kept in %1 as the file gives them, although the sheet and the volumes label "
                                    "them as metres.")
                         .arg(m_units.linearUnit);
        break;
    case LandXmlUnits::System::Metric:
        // Lengths in "meter" need no conversion, so nothing is noted.
        if (m_units.linearUnit != QLatin1String("meter"))
            out.notes << QStringLiteral("The file's lengths are in %1: they are converted to metres.")
                             .arg(m_units.linearUnit);
        break;
    case LandXmlUnits::System::Unstated:
        out.notes << QStringLiteral("The file states no units: its numbers are taken as metres.");
        break;
    }

    QStringList missing;
    for (const CrossSect &cs : a.crossSects) {
        const Surface *found = nullptr;
        // The first surface with the name and kind is used, so a CrossSect that repeats it still
        // gives one section, in step with the summary's count.
        for (const Surface &s : cs.surfaces) {
            if (s.name == out.surface.name && s.design == out.surface.design) {
                found = &s;
                break;
            }
        }
        if (!found) {
            missing << crossSectRef(cs.sta, cs.name, cs.line);
            continue;
        }
        const std::optional<PaperPos> &place = role == LandXmlSectionRole::Ground ? cs.groundPlace : cs.typicalPlace;
        // Numbering by the sections gathered so far leaves no gaps: if the third of five
        // CrossSects lacks the surface, the rest are numbered 0 to 3. A section without a stored
        // place gets a default PaperPos.
        out.sections.append(CrossSection(out.sections.size(), cs.name, place.value_or(PaperPos()), found->points));
    }
    // All the CrossSects left out share one note, worded for one or for several, with the list cut
    // short by namedList.
    if (!missing.isEmpty())
        out.notes << QStringLiteral("%1 of alignment %2 %3 no surface %4 and %5 left out: %6.")
                         .arg(missing.size() == 1 ? QStringLiteral("1 CrossSect")
                                                  : QStringLiteral("%1 CrossSect elements").arg(missing.size()),
                              quotedValue(a.summary.name), missing.size() == 1 ? QStringLiteral("has")
                                                                               : QStringLiteral("have"),
                              quotedValue(out.surface.name),
                              missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"), namedList(missing));
    return out;
}

} // namespace vg
