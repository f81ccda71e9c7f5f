// SPDX-License-Identifier: GPL-3.0-or-later
// What one file may hold: every reader refuses, as it reads, a file beyond
// these bounds, so that a hostile or broken file cannot take the memory of
// the machine or put values on a sheet that no survey measures.
#pragma once

#include <QString>

namespace vg {

/// Sections in one file.
constexpr int MaxSectionsPerFile = 1000000;
/// Points in one section.
constexpr int MaxPointsPerSection = 100000;
/// Points in one file, all sections together.
constexpr qint64 MaxPointsPerFile = 20000000;
/// The largest offset or elevation, in metres, either way: far more than
/// any survey reaches, far less than what makes areas infinite.
constexpr double MaxSurveyValue = 1.0e7;

/// "section 3 "0+050", point 7": where a value stands, counted from 1.
QString sectionPointPlace(int sectionIndex, const QString &sectionName, int pointIndex);

/// Why an offset or elevation (what: "offset", "elevation") of the point at
/// that place cannot be read: "section 3 "0+050", point 7: the elevation
/// 1e+308 m is beyond the 10000000 m either way that a survey may reach";
/// empty when it can.
QString surveyValueProblem(int sectionIndex, const QString &sectionName, int pointIndex, const char *what,
                           double value);

/// "more than 1000000 sections in one file".
QString tooManySectionsText();
/// "section 3 "0+050": more than 100000 points in one section".
QString tooManyPointsText(int sectionIndex, const QString &sectionName);
/// "more than 20000000 points in one file".
QString tooManyFilePointsText();

} // namespace vg
