// SPDX-License-Identifier: GPL-3.0-or-later
// The Units of a LandXML file: the system and the units its numbers are in.
#pragma once

#include "landxml/landxmltree.h"

#include <QString>

#include <optional>

namespace vg {

struct LandXmlUnits
{
    enum class System {
        /// The file has no Units element.
        Unstated,
        Metric,
        Imperial,
    };
    System system = System::Unstated;
    /// The units as the file names them ("meter", "USSurveyFoot", "squareMeter").
    QString linearUnit;
    QString areaUnit;
    QString volumeUnit;

    bool isImperial() const { return system == System::Imperial; }
    /// Metres in one linear unit of the file; nothing for a name LandXML does not define.
    std::optional<double> metresPerUnit() const;
    /// "metric (meter)", "imperial (USSurveyFoot)", "not stated".
    QString description() const;
};

/// Reads the first Units element under a LandXML root (its Metric or
/// Imperial child). A linear unit that LandXML does not define for that
/// system fails naming the element.
LandXmlUnits readLandXmlUnits(const LandXmlElement &root);

} // namespace vg
