// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlunits.h"

#include "files/messagetext.h"

#include <QStringList>

namespace vg {

namespace {

// Turns the Units element of a LandXML root into a LandXmlUnits value and works out how many
// metres its linear unit holds. One constant table of names, systems and lengths serves the
// lookup, the check made on reading and the list of names in the failure text. readLandXmlUnits
// fills in the system and the unit names first and then asks metresPerUnit about them, so a linear
// unit the table does not list for that system ends in a LandXmlFailure.
struct LinearUnit
{
    const char *name;
    LandXmlUnits::System system;
    double metres;
};

// The linear units of LandXML 1.2 and their lengths in metres (the US survey
// foot is 1200/3937 m).
const LinearUnit kLinearUnits[] = {
    {"millimeter", LandXmlUnits::System::Metric, 0.001},
    {"centimeter", LandXmlUnits::System::Metric, 0.01},
    {"meter", LandXmlUnits::System::Metric, 1.0},
    {"kilometer", LandXmlUnits::System::Metric, 1000.0},
    {"foot", LandXmlUnits::System::Imperial, 0.3048},
    {"USSurveyFoot", LandXmlUnits::System::Imperial, 1200.0 / 3937.0},
    {"inch", LandXmlUnits::System::Imperial, 0.0254},
    {"mile", LandXmlUnits::System::Imperial, 1609.344},
};

// The match is exact, case included: "USSurveyFoot" is found, "ussurveyfoot" gives null. The
// result points into the constant table and is not the caller's to free.
const LinearUnit *findLinearUnit(const QString &name)
{
    for (const LinearUnit &u : kLinearUnits)
        if (name == QLatin1String(u.name))
            return &u;
    return nullptr;
}

QStringList unitNames(LandXmlUnits::System system)
{
    QStringList names;
    for (const LinearUnit &u : kLinearUnits)
        if (u.system == system)
            names << QString::fromLatin1(u.name);
    return names;
}

} // namespace

std::optional<double> LandXmlUnits::metresPerUnit() const
{
    // With no system stated, numbers count as metres and linearUnit is not looked at.
    if (system == System::Unstated)
        return 1.0;
    const LinearUnit *u = findLinearUnit(linearUnit);
    // A known name under the wrong system is refused too: "foot" is in the table, but under Metric
    // it gives nothing.
    if (!u || u->system != system)
        return std::nullopt;
    return u->metres;
}

QString LandXmlUnits::description() const
{
    switch (system) {
    case System::Unstated:
        return QStringLiteral("not stated");
    case System::Metric:
        return QStringLiteral("metric (%1)").arg(linearUnit);
    case System::Imperial:
        return QStringLiteral("imperial (%1)").arg(linearUnit);
    }
    return QString();
}

LandXmlUnits readLandXmlUnits(const LandXmlElement &root)
{
    LandXmlUnits units;
    const LandXmlElement element = root.firstChild("Units");
    if (!element)
        return units;
    LandXmlElement system = element.firstChild("Metric");
    units.system = LandXmlUnits::System::Metric;
    // Metric wins when both children are present.
    if (!system) {
        system = element.firstChild("Imperial");
        units.system = LandXmlUnits::System::Imperial;
    }
    if (!system) {
        units.system = LandXmlUnits::System::Unstated;
        return units;
    }
    const bool metric = units.system == LandXmlUnits::System::Metric;
    // Both defaults are in the table under their own system, so only a name written in the file
    // can fail the check below.
    units.linearUnit = system.nonEmptyAttribute("linearUnit")
                           .value_or(metric ? QStringLiteral("meter") : QStringLiteral("foot"));
    units.areaUnit = system.nonEmptyAttribute("areaUnit").value_or(QString());
    units.volumeUnit = system.nonEmptyAttribute("volumeUnit").value_or(QString());
    if (!units.metresPerUnit())
        system.fail(QStringLiteral("linearUnit %1 is not a length unit of the %2 system (%3)")
                        .arg(quotedValue(units.linearUnit), metric ? QStringLiteral("metric") : QStringLiteral("imperial"),
                             unitNames(units.system).join(QStringLiteral(", "))));
    return units;
}

} // namespace vg
