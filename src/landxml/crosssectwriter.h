// SPDX-License-Identifier: GPL-3.0-or-later
// Cross sections written as LandXML 1.2: one Alignment whose CrossSects hold
// one CrossSect per section with the ground and the design surface, its cut
// and fill areas and the volumes up to it.
#pragma once

#include "model/datatype.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// One section as it is written.
struct LandXmlCrossSectOut
{
    /// Metres along the road (sta).
    double station = 0.0;
    QString name;
    SectionPoints ground;
    PaperPos groundPlace;
    /// The design section; none when the ground section has no typical one.
    std::optional<SectionPoints> design;
    PaperPos designPlace;
    /// Square metres; written only when known.
    std::optional<double> areaCut;
    std::optional<double> areaFill;
    /// Cubic metres from the previous section to this one.
    std::optional<double> volumeCut;
    std::optional<double> volumeFill;
};

struct LandXmlCrossSectExport
{
    QString projectName;
    QString projectDescription;
    QString alignmentName;
    /// The CrossSects calcMethod: "AverageEndArea" or "Prismoidal"; none when empty.
    QString calcMethod;
    QVector<LandXmlCrossSectOut> sections;
    QDateTime written = QDateTime::currentDateTime();
};

/// The LandXML file of the sections. False with a one-line reason when it
/// could not be made (out of memory).
bool landXmlCrossSectBytes(const LandXmlCrossSectExport &data, QByteArray *out, QString *error);

} // namespace vg
