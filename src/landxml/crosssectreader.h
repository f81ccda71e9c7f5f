// SPDX-License-Identifier: GPL-3.0-or-later
// The cross sections of a LandXML file (Alignment/CrossSects/CrossSect with
// their CrossSectSurf and DesignCrossSectSurf), read whole and then taken one
// alignment and one surface at a time as the sections of a document.
#pragma once

#include "landxml/landxmltree.h"
#include "landxml/landxmlunits.h"
#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vg {

/// Which document the sections go to: it decides the default surface and
/// which of the stored sheet places they take.
enum class LandXmlSectionRole { Ground, Typical };

/// One surface of an alignment's cross sections: the CrossSectSurf (or the
/// DesignCrossSectSurf) elements of one name.
struct LandXmlSurfaceSummary
{
    QString name;
    bool design = false;
    /// The number of the alignment's CrossSect elements that hold it.
    int crossSects = 0;

    /// "EG", or "Design (DesignCrossSectSurf)"; an unnamed surface is "(no name)".
    QString label() const;
};

struct LandXmlAlignmentSummary
{
    QString name;
    long line = 0;
    /// The number of its CrossSect elements.
    int crossSects = 0;
    /// Its surfaces in the order they first appear.
    QVector<LandXmlSurfaceSummary> surfaces;
};

/// The sections one surface of one alignment gives.
struct LandXmlSections
{
    SectionList sections;
    /// What the user should know: the units, the CrossSect elements left out.
    QStringList notes;
    QString alignment;
    LandXmlSurfaceSummary surface;
};

/// Whether a surface's name reads like the existing ground ("EG",
/// "Existing", "Ground", "Natural"); 0 when it does not, otherwise a rank,
/// the best 1.
int existingGroundRank(const QString &surfaceName);

class LandXmlCrossSectionFile
{
public:
    /// Reads every cross section of every alignment. Refuses a file that is
    /// not LandXML, holds no cross section with a surface, or holds a station,
    /// point list or stored place that cannot be read.
    static std::optional<LandXmlCrossSectionFile> read(const QString &path, LandXmlError *error);
    static std::optional<LandXmlCrossSectionFile> readBytes(const QByteArray &bytes, LandXmlError *error);

    const LandXmlUnits &units() const { return m_units; }
    /// The name of the file's Project, empty when it has none.
    const QString &projectName() const { return m_projectName; }
    /// Its description, empty when it has none.
    const QString &projectDescription() const { return m_projectDescription; }
    QVector<LandXmlAlignmentSummary> alignments() const;

    /// The first alignment that holds cross sections.
    int defaultAlignment() const;
    /// For ground, the first surface named like existing ground (plain
    /// CrossSectSurf before DesignCrossSectSurf), else the first surface; for
    /// typical, the first DesignCrossSectSurf, else the first surface not named
    /// like existing ground, else the first.
    int defaultSurface(int alignment, LandXmlSectionRole role) const;

    /// The alignment and surface of these names (empty: the default). A name
    /// the file does not hold fails, listing the names it does hold.
    bool find(const QString &alignmentName, const QString &surfaceName, LandXmlSectionRole role, int *alignment,
              int *surface, LandXmlError *error) const;

    /// The sections of one surface of one alignment in file order: named by
    /// their name attribute or else their station as k+mmm, points in metres
    /// (a metric file in other units is converted; an imperial one keeps its
    /// numbers). A CrossSect without the surface is left out and named in the notes.
    LandXmlSections sections(int alignment, int surface, LandXmlSectionRole role) const;

private:
    struct Surface
    {
        QString name;
        bool design = false;
        SectionPoints points;
    };
    struct CrossSect
    {
        double sta = 0.0;
        QString name;
        long line = 0;
        QVector<Surface> surfaces;
        std::optional<PaperPos> groundPlace;
        std::optional<PaperPos> typicalPlace;
    };
    struct Alignment
    {
        LandXmlAlignmentSummary summary;
        QVector<CrossSect> crossSects;
    };

    static std::optional<LandXmlCrossSectionFile> fromTree(const LandXmlTree &tree, LandXmlError *error);
    void readAlignment(const LandXmlElement &element, double scale);

    LandXmlUnits m_units;
    QString m_projectName;
    QString m_projectDescription;
    QVector<Alignment> m_alignments;
};

} // namespace vg
