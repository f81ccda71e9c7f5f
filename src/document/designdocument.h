// SPDX-License-Identifier: GPL-3.0-or-later
// A typical document designed from a template and a vertical profile over
// the sections of a ground document: the files they come from, and the
// design of every ground section at its station.
#pragma once

#include "design/daylight.h"
#include "design/designtemplate.h"
#include "design/verticalprofile.h"
#include "document/sectiondocument.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vg {

/// Reads a template file (JSON). The error names the field and its value,
/// not the file.
TemplateReadResult openTemplateFile(const QString &path);

/// Reads a profile file: a LandXML file (ending .xml, or any file that starts
/// with "<") through its ProfAlign, otherwise the CSV form. The error names
/// the line, the field and the value, not the file.
ProfileReadResult openProfileFile(const QString &path);

/// Writes a template file through the atomic writer.
DocumentStatus saveTemplateFile(const QString &path, const DesignTemplate &t);

/// How the ground sections get their stations.
struct DesignOptions
{
    /// When set, the sections stand at 0, D, 2D, ... in table order and their
    /// names are not read for stations.
    std::optional<double> spacing;
};

/// The design of one ground section.
struct SectionDesign
{
    enum Refusal {
        None,
        /// The section's name gives no station and no spacing was given.
        NoStation,
        /// The station lies before the profile's first point or after its last.
        OutsideProfile,
    };
    Refusal refusal = None;
    /// "Section 3 "abc": its name gives no station ..."; empty when designed.
    QString error;
    double station = 0.0;
    /// The profile's elevation at the station.
    double centreElevation = 0.0;
    /// The typical section: named and placed like the ground section.
    CrossSection section;
    DesignedSection detail;
    /// The detail's notes, each naming the section.
    QStringList notes;

    bool ok() const { return refusal == None; }
};

/// Designs ground section index (0-based) of the list.
SectionDesign designGroundSection(const SectionList &gsections, int index, const DesignTemplate &t,
                                  const VerticalProfile &profile, const DesignOptions &options);

/// What designing a whole ground document gave.
struct DesignedDocument
{
    /// The first refusal: a section without a station or outside the
    /// profile, no sections at all, a template or profile that cannot be
    /// used; empty on success.
    QString error;
    SectionDesign::Refusal refusal = SectionDesign::None;
    /// A new typical document without a file name, one section per ground
    /// section, in the same order.
    SectionDocument typical;
    /// Sections whose slopes do not meet the ground, in table order.
    QStringList notes;
    /// How each section's sides end, in the order of the sections.
    QVector<DesignedSection> details;

    bool ok() const { return error.isEmpty(); }
};

/// Designs every section of a ground document.
DesignedDocument designTypicalDocument(const SectionDocument &ground, const DesignTemplate &t,
                                       const VerticalProfile &profile, const DesignOptions &options);

/// The design's sections as a table of that many decimals holds them, each
/// daylight end still crossing its ground section (pointsAtDecimals); ground
/// is the document the design was made over.
SectionList designedSectionsAtDecimals(const DesignedDocument &design, const SectionDocument &ground, int decimals);

} // namespace vg
