// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sectionbounds.h"

#include "files/messagetext.h"
#include "model/numberformat.h"

#include <cmath>

namespace vg {

// Builds the messages for files that go beyond the limits on sections, points and survey values.
// Indexes arrive counted from 0 and are shown from 1, and section names pass through quotedValue
// so that a message stays on one line.
QString sectionPointPlace(int sectionIndex, const QString &sectionName, int pointIndex)
{
    return QStringLiteral("section %1 %2, point %3")
        .arg(sectionIndex + 1)
        .arg(quotedValue(sectionName))
        .arg(pointIndex + 1);
}

QString surveyValueProblem(int sectionIndex, const QString &sectionName, int pointIndex, const char *what,
                           double value)
{
    // The limit itself is accepted: 10000000 and -10000000 pass, while 10000001, NaN and infinity
    // give a message.
    if (std::isfinite(value) && std::fabs(value) <= MaxSurveyValue)
        return QString();
    // The limit is cast to an integer so that it prints as 10000000; as a double it would print as
    // 1e+07.
    return QStringLiteral("%1: the %2 %3 m is beyond the %4 m either way that a survey may reach")
        .arg(sectionPointPlace(sectionIndex, sectionName, pointIndex), QLatin1String(what), shortestReal(value),
             QString::number(qint64(MaxSurveyValue)));
}

QString tooManySectionsText()
{
    return QStringLiteral("more than %1 sections in one file").arg(MaxSectionsPerFile);
}

QString tooManyPointsText(int sectionIndex, const QString &sectionName)
{
    return QStringLiteral("section %1 %2: more than %3 points in one section")
        .arg(sectionIndex + 1)
        .arg(quotedValue(sectionName))
        .arg(MaxPointsPerSection);
}

QString tooManyFilePointsText()
{
    return QStringLiteral("more than %1 points in one file").arg(MaxPointsPerFile);
}

} // namespace vg
