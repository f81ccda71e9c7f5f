// SPDX-License-Identifier: GPL-3.0-or-later
#include "landxml/crosssectwriter.h"

#include "landxml/crosssectnames.h"
#include "landxml/landxmlwriter.h"
#include "model/numberformat.h"

#include <algorithm>

namespace vg {

namespace {

/// "o e o e ...": every offset and elevation in its shortest exact form.
QString pointList(const SectionPoints &points)
{
    QString text;
    // Sixteen characters a point is only a first guess at the room needed; longer numbers still
    // fit, since the string grows.
    text.reserve(points.size() * 16);
    for (const SectionPoint &p : points) {
        // The separator goes in front of each pair but the first, so the points (-5, 101.25) and
        // (0, 101) give "-5 101.25 0 101" and no points give an empty text.
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += shortestReal(p.offset);
        text += QLatin1Char(' ');
        text += shortestReal(p.elevation);
    }
    return text;
}

// Each of the three labels is paired by position with x, y and top, so a label array passed here
// must keep that order.
void addSheetPlace(LandXmlWriter &w, LandXmlWriter::Node feature, const char *const labels[3], const PaperPos &place)
{
    const double values[3] = {place.x, place.y, place.top};
    for (int k = 0; k < 3; ++k) {
        LandXmlWriter::Node property = w.add(feature, "Property");
        w.set(property, "label", QString::fromLatin1(labels[k]));
        w.set(property, "value", values[k]);
    }
}

} // namespace

bool landXmlCrossSectBytes(const LandXmlCrossSectExport &data, QByteArray *out, QString *error)
{
    LandXmlWriter w(data.written);
    w.addMetricUnits();
    w.addProject(data.projectName, data.projectDescription);
    w.addApplication();

    // Without sections both stay 0, and the alignment is written with length 0 and staStart 0.
    double first = 0.0, last = 0.0;
    if (!data.sections.isEmpty()) {
        // The sections need not come sorted by station: 20, 0 and 40 give staStart 0 and length
        // 40. The sections themselves are still written in the order given.
        const auto [lo, hi] = std::minmax_element(
            data.sections.cbegin(), data.sections.cend(),
            [](const LandXmlCrossSectOut &a, const LandXmlCrossSectOut &b) { return a.station < b.station; });
        first = lo->station;
        last = hi->station;
    }
    LandXmlWriter::Node alignment = w.add(w.add(w.root(), "Alignments"), "Alignment");
    w.set(alignment, "name", data.alignmentName);
    w.set(alignment, "length", last - first);
    w.set(alignment, "staStart", first);

    LandXmlWriter::Node group = w.add(alignment, "CrossSects");
    if (!data.calcMethod.isEmpty())
        w.set(group, "calcMethod", data.calcMethod);
    for (const LandXmlCrossSectOut &s : data.sections) {
        LandXmlWriter::Node cs = w.add(group, "CrossSect");
        w.set(cs, "sta", s.station);
        w.set(cs, "name", s.name);
        // An area or volume that is not known leaves its attribute out, which keeps it apart from
        // a known 0.
        if (s.areaCut)
            w.set(cs, "areaCut", *s.areaCut);
        if (s.areaFill)
            w.set(cs, "areaFill", *s.areaFill);
        if (s.volumeCut)
            w.set(cs, "volumeCut", *s.volumeCut);
        if (s.volumeFill)
            w.set(cs, "volumeFill", *s.volumeFill);

        // The ground surface is written for every section, even with an empty point list, while
        // the design surface depends on the optional.
        LandXmlWriter::Node ground = w.add(cs, "CrossSectSurf");
        w.set(ground, "name", LandXmlGroundSurfaceName);
        w.setText(w.add(ground, "PntList2D"), pointList(s.ground));

        // LandXML gives a design surface its points one CrossSectPnt each.
        if (s.design) {
            LandXmlWriter::Node design = w.add(cs, "DesignCrossSectSurf");
            w.set(design, "name", LandXmlDesignSurfaceName);
            for (const SectionPoint &p : *s.design)
                w.setText(w.add(design, "CrossSectPnt"), shortestReal(p.offset) + QLatin1Char(' ')
                                                             + shortestReal(p.elevation));
        }

        // One Feature carries both sheet places, told apart by their labels; designPlace is
        // ignored when the section has no design.
        LandXmlWriter::Node feature = w.add(cs, "Feature");
        w.set(feature, "code", QString::fromLatin1(LandXmlSheetFeatureCode));
        addSheetPlace(w, feature, LandXmlSheetGroundLabels, s.groundPlace);
        if (s.design)
            addSheetPlace(w, feature, LandXmlSheetTypicalLabels, s.designPlace);
    }
    return w.bytes(out, error);
}

} // namespace vg
