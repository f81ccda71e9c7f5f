// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of survey points in map coordinates (section, code, easting,
// northing, elevation), as a rover or total station exports them: the points
// of each section projected onto its best-fit line.
#pragma once

#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// How the points of a section are turned into offsets.
struct SurveyPointsOptions
{
    /// The code of the point that is offset zero; compared without regard to case.
    QString centreCode = QStringLiteral("CL");
    /// Points farther than this from their section's line are named in the
    /// notes (in the survey's units; metres as a rule).
    double tolerance = 0.5;
};

/// The sections of a survey, in the order their names first appear, and notes
/// for the user.
struct SurveySections
{
    QVector<SectionLine> sections;
    QStringList notes;
};

/// Reads delimited text (comma, semicolon, tab or blanks, found from the
/// header row) whose first row names the columns: the section
/// ("section", "station" or "name"), the code ("code" or "desc", optional),
/// the easting ("e", "east", "easting", "x"), the northing ("n", "north",
/// "northing", "y") and the elevation ("z", "elev", "elevation", "h"), in
/// any case and order. Points are grouped into sections by name. A section's
/// offsets are its points' positions along its best-fit line (orthogonal
/// regression), zero at the point coded options.centreCode or else at the
/// middle of the section's extent, negative to the left looking along
/// increasing stations: towards the next section (from the one before, for the
/// last); a survey of a single section is looked at so that its first point
/// is on the left. The points of a section come in order of offset.
/// Throws WrongFormatXSError when the header row does not name the columns,
/// XSConversionError for a row that does not parse.
SurveySections readSurveyPoints(const QString &filename, QStringView text, const SurveyPointsOptions &options);

/// Reads the file as readSurveyPoints does; also throws XSReadError when the
/// file cannot be read.
SurveySections readSurveyPointsFile(const QString &filename, const SurveyPointsOptions &options);

} // namespace vg
