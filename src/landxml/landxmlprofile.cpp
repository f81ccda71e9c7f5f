// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/landxmlprofile.h"

#include "files/messagetext.h"
#include "landxml/landxmltree.h"
#include "landxml/landxmlunits.h"

#include <QStringList>

namespace vg {

namespace {

/// "station elevation" of a PVI or ParaCurve, in the file's units times scale.
ProfilePoint readPoint(const LandXmlElement &e, double scale)
{
    // numberTuples only checks that the count is a multiple of two, so an empty element or one
    // with four numbers gets past it. The size test after it is what holds each element to exactly
    // one point.
    const QVector<double> v = e.numberTuples(2, QStringLiteral("station/elevation pairs"));
    if (v.size() != 2)
        e.fail(QStringLiteral("expected \"station elevation\", not %1").arg(quotedValue(e.text().simplified())));
    ProfilePoint p;
    p.line = e.line();
    p.station = v[0] * scale;
    p.elevation = v[1] * scale;
    return p;
}

// Points keep the order of the file. Child elements of other kinds are skipped, and every refusal
// leaves by the exception that fail() throws.
QVector<ProfilePoint> readProfAlign(const LandXmlElement &profAlign, double scale)
{
    QVector<ProfilePoint> points;
    for (const LandXmlElement &e : profAlign.children()) {
        if (e.is("PVI")) {
            points.append(readPoint(e, scale));
        } else if (e.is("ParaCurve")) {
            // The curve length runs along the stations, so it takes the same scale. With a scale
            // of 0.001, a station of 125000 and a length of 80000 become 125 and 80.
            ProfilePoint p = readPoint(e, scale);
            p.curve = e.number("length") * scale;
            points.append(p);
        } else if (e.is("UnsymParaCurve") || e.is("CircCurve")) {
            // Skipping such a curve would drop its point and quietly change the grades on both
            // sides, so the whole profile is refused.
            e.fail(QStringLiteral("only symmetric parabolic vertical curves (ParaCurve) can be used"));
        }
        // Checked inside the loop so that an oversized list stops growing at once; exactly
        // MaxProfilePoints points still pass.
        if (points.size() > MaxProfilePoints)
            e.fail(QStringLiteral("more than %1 points").arg(MaxProfilePoints));
    }
    return points;
}

} // namespace

ProfileReadResult parseLandXmlProfile(const QByteArray &bytes)
{
    ProfileReadResult result;
    LandXmlError error;
    const std::unique_ptr<LandXmlTree> tree = LandXmlTree::readBytes(bytes, &error);
    if (!tree) {
        result.error = error.message();
        return result;
    }
    // Elements only point into the tree, so the tree has to outlive root, profiles and everything
    // taken from them.
    const LandXmlElement root = tree->root();
    QStringList notes;
    try {
        const LandXmlUnits units = readLandXmlUnits(root);
        // As the cross sections of the same file are read: imperial numbers
        // stay as they are, other metric units become metres.
        const double scale = units.isImperial() ? 1.0 : units.metresPerUnit().value_or(1.0);
        if (units.isImperial())
            notes << QStringLiteral("the file is in %1 units; its stations and elevations are taken as they are")
                         .arg(units.description());
        const QVector<LandXmlElement> profiles = root.descendants("ProfAlign");
        // fail() throws, so the calls to profiles.first() below never meet an empty list.
        if (profiles.isEmpty())
            root.fail(QStringLiteral("holds no design profile (ProfAlign)"));
        result = profileFromPoints(readProfAlign(profiles.first(), scale));
        // A failed result already carries its own error and goes back without the notes.
        if (!result.ok())
            return result;
        if (profiles.size() > 1)
            notes << QStringLiteral("the file holds %1 design profiles; the first (ProfAlign %2, line %3) was taken")
                         .arg(profiles.size())
                         .arg(quotedValue(profiles.first().attribute("name").value_or(QString())))
                         .arg(profiles.first().line());
    } catch (const LandXmlFailure &f) {
        // Start again from an empty result, so that the caller gets nothing but the error.
        result = ProfileReadResult();
        result.error = f.error.message();
        return result;
    }
    result.note = notes.join(QStringLiteral("; "));
    return result;
}

} // namespace vg
