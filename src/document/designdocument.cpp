// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/designdocument.h"

#include "files/atomicwrite.h"
#include "import/importerrors.h"
#include "import/importtext.h"
#include "landxml/landxmlprofile.h"
#include "model/numberformat.h"
#include "volumes/stations.h"

#include <QFileInfo>

#include <cmath>

namespace vg {

namespace {

/// The bytes of a file, or the reason they cannot be had.
std::optional<QByteArray> readBytes(const QString &path, qint64 limit, QString *error)
{
    const QFileInfo info(path);
    // Refuses a large file by its size before loading it. A missing path passes on to
    // readImportBytes. The limit is shown in whole megabytes, rounded down but at least 1, so a
    // limit of 512 KB reads as 1 MB.
    if (info.isFile() && info.size() > limit) {
        *error = QStringLiteral("Cannot read file \"%1\": it is larger than %2 MB.")
                     .arg(path)
                     .arg(std::max<qint64>(1, limit / (1024 * 1024)));
        return std::nullopt;
    }
    try {
        QByteArray bytes = readImportBytes(path);
        // Checked again on the bytes read: the first test skips anything that is not a regular
        // file, and a file can grow in between.
        if (bytes.size() > limit) {
            *error = QStringLiteral("Cannot read file \"%1\": it is larger than %2 MB.")
                         .arg(path)
                         .arg(std::max<qint64>(1, limit / (1024 * 1024)));
            return std::nullopt;
        }
        return bytes;
    } catch (const XSReadError &e) {
        *error = e.message();
        return std::nullopt;
    }
}

// The first byte that is neither blank nor part of a byte-order mark decides. Empty or blank
// content is not XML.
bool looksLikeXml(const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // A byte-order mark.
        if (i + 2 < bytes.size() && bytes.mid(i, 3) == QByteArray("\xEF\xBB\xBF")) {
            // Two here and one from the loop's ++i step over the three bytes of the mark.
            i += 2;
            continue;
        }
        return c == '<';
    }
    return false;
}

// The index counts from 0 and the text from 1: index 2 gives "Section 3".
QString sectionRef(int index, const QString &name)
{
    return QStringLiteral("Section %1 \"%2\"").arg(index + 1).arg(name);
}

QString metres(double value)
{
    return formatFixed(value, 3);
}

} // namespace

TemplateReadResult openTemplateFile(const QString &path)
{
    TemplateReadResult result;
    const std::optional<QByteArray> bytes = readBytes(path, MaxTemplateFileBytes, &result.error);
    if (!bytes)
        return result;
    return parseTemplateJson(*bytes);
}

ProfileReadResult openProfileFile(const QString &path)
{
    ProfileReadResult result;
    const std::optional<QByteArray> bytes = readBytes(path, MaxImportFileBytes, &result.error);
    if (!bytes)
        return result;
    // The ending .xml settles the form whatever the content, so a damaged file gets the LandXML
    // reader's error and not a CSV one. Other endings, .landxml among them, go by the content.
    const bool xml = QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
    if (xml || looksLikeXml(*bytes))
        return parseLandXmlProfile(*bytes);
    return parseProfileCsv(*bytes);
}

DocumentStatus saveTemplateFile(const QString &path, const DesignTemplate &t)
{
    const QByteArray bytes = templateJson(t);
    WriteFailure failure;
    if (!writeFileAtomically(path, bytes.constData(), bytes.size(), &failure))
        return DocumentStatus::failure(DocumentStatus::CannotRead, failure.reason, failure.permission);
    return {};
}

// Finds the station, checks it against the profile, then designs at the profile's elevation there.
// A refusal returns early with the section and detail still empty, so check ok() before using
// them. The index must lie within the list.
SectionDesign designGroundSection(const SectionList &gsections, int index, const DesignTemplate &t,
                                  const VerticalProfile &profile, const DesignOptions &options)
{
    SectionDesign d;
    const CrossSection &ground = gsections.at(index);
    const QString ref = sectionRef(index, ground.sectionName());
    // A given spacing wins over the name: with 25, index 3 stands at 75, whatever the section is
    // called.
    if (options.spacing) {
        d.station = index * *options.spacing;
    } else if (const std::optional<double> s = stationFromName(ground.sectionName())) {
        d.station = *s;
    } else {
        d.refusal = SectionDesign::NoStation;
        d.error = ref + QStringLiteral(": its name gives no station (name the sections like \"0+025\" or \"25\").");
        return d;
    }
    // Must come before elevationAt, so that an elevation is asked for only within the profile.
    if (!profile.covers(d.station)) {
        d.refusal = SectionDesign::OutsideProfile;
        // arg() applies to the literal alone and not to ref, so a "%1" in a section's name stays
        // as it is.
        d.error = ref + QStringLiteral(": station %1 is outside the profile, which runs from %2 to %3.")
                            .arg(metres(d.station), metres(profile.startStation()), metres(profile.endStation()));
        return d;
    }
    d.centreElevation = profile.elevationAt(d.station);
    d.detail = designSection(t, d.centreElevation, ground.sectionPoints());
    d.section = CrossSection(index, ground.sectionName(), ground.paperPos(), d.detail.points);
    for (const QString &note : d.detail.notes)
        d.notes << ref + QStringLiteral(" at station ") + metres(d.station) + QStringLiteral(": ") + note
                       + QLatin1Char('.');
    return d;
}

// All or nothing: either every ground section is designed or the result holds an error and no
// sections. The checks before the loop leave refusal at None, so success has to be judged by ok(),
// not by refusal.
DesignedDocument designTypicalDocument(const SectionDocument &ground, const DesignTemplate &t,
                                       const VerticalProfile &profile, const DesignOptions &options)
{
    DesignedDocument out;
    if (const auto problem = checkTemplate(t)) {
        out.error = QStringLiteral("The template cannot be used: %1: %2.").arg(problem->path(), problem->reason);
        return out;
    }
    if (profile.isEmpty()) {
        out.error = QStringLiteral("The profile has fewer than two points.");
        return out;
    }
    // Zero, negative, infinite and NaN spacings are all refused; a spacing of 0 would put every
    // section at station 0. An unset spacing passes.
    if (options.spacing && !(std::isfinite(*options.spacing) && *options.spacing > 0.0)) {
        out.error = QStringLiteral("The spacing must be a number above 0, not %1.").arg(messageReal(*options.spacing));
        return out;
    }
    if (ground.sections.isEmpty()) {
        out.error = QStringLiteral("The ground document holds no sections.");
        return out;
    }
    out.typical = SectionDocument::makeNew(DocumentKind::Typical);
    out.typical.dirty = true;
    for (int k = 0; k < ground.sections.size(); ++k) {
        SectionDesign d = designGroundSection(ground.sections, k, t, profile, options);
        if (!d.ok()) {
            out.error = d.error;
            out.refusal = d.refusal;
            // Drops what was designed so far: if the third of five sections is refused, the first
            // two go as well, with their notes and details.
            out.typical = SectionDocument::makeNew(DocumentKind::Typical);
            out.notes.clear();
            out.details.clear();
            return out;
        }
        // Sections and details grow together, so details[k] belongs to section k;
        // designedSectionsAtDecimals relies on this. Notes have no such match, as a section can
        // add several or none.
        out.typical.sections.append(d.section);
        out.details.append(d.detail);
        out.notes += d.notes;
    }
    // Keeps the stored count in step with the list.
    out.typical.numSection = out.typical.sections.size();
    return out;
}

SectionList designedSectionsAtDecimals(const DesignedDocument &design, const SectionDocument &ground, int decimals)
{
    // Works on a copy, so the design keeps its own points and can be asked again for another
    // number of decimals.
    SectionList out = design.typical.sections;
    // Stops at the shortest of the three lists; sections beyond it keep the points they were
    // designed with.
    for (int k = 0; k < out.size() && k < design.details.size() && k < ground.sections.size(); ++k)
        out[k].setSectionPoints(pointsAtDecimals(design.details.at(k), ground.sections.at(k).sectionPoints(), decimals));
    return out;
}

} // namespace vg
