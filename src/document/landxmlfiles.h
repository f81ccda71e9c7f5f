// SPDX-License-Identifier: GPL-3.0-or-later
// LandXML files in the document layer: a document made from the cross
// sections of one alignment and surface of a file, and the sheet's section
// pairs written as a LandXML file with their areas and volumes.
#pragma once

#include "document/sectiondocument.h"
#include "landxml/crosssectreader.h"
#include "volumes/earthwork.h"

#include <QString>
#include <QStringList>

namespace vg {

struct SheetData;

/// Which cross sections of a LandXML file a document takes; a null name
/// takes the default alignment or surface.
struct LandXmlChoice
{
    QString alignment;
    QString surface;
};

/// What reading a document from a LandXML file gave.
struct OpenedLandXmlFile
{
    DocumentStatus status;
    /// A new document of the kind asked for, holding the sections; it has no
    /// file name (a LandXML file is not one of its section files) and is
    /// marked changed. A ground document has the default settings, with the
    /// file's project name and description as project name and drawing title.
    SectionDocument document;
    /// What the user should know about the reading (units, sections left out).
    QStringList notes;
    QString alignment;
    LandXmlSurfaceSummary surface;

    bool ok() const { return status.ok(); }
};

/// The file dialogs' filter of LandXML files.
QString landXmlFileFilter();

/// The role of a document kind's sections in a LandXML file.
LandXmlSectionRole landXmlRole(DocumentKind kind);
/// A LandXML reader's failure as a document status: an unreadable file,
/// another kind of file, or content that cannot be used.
DocumentStatus landXmlStatus(const LandXmlError &error);

/// Reads a LandXML file and makes the document of one alignment and surface.
OpenedLandXmlFile openLandXmlFile(const QString &path, DocumentKind kind, const LandXmlChoice &choice = {});
/// The same from a file already read, by the indexes of its alignment and surface.
OpenedLandXmlFile landXmlDocument(const LandXmlCrossSectionFile &file, DocumentKind kind, int alignment, int surface);

/// The calcMethod of a volume method: "AverageEndArea" or "Prismoidal".
QString landXmlCalcMethod(VolumeMethod method);

/// What writing a LandXML file gave.
struct LandXmlExportResult
{
    DocumentStatus status;
    /// The volumes' notes (sections without areas, the table order).
    QStringList notes;
    /// "Save to LandXML file to file PATH successfully (N cross sections)."
    QString message;
    int crossSects = 0;

    bool ok() const { return status.ok(); }
};

/// Writes the sheet's sections as LandXML 1.2 at path, through the atomic
/// writer: one CrossSect per ground section in table order, at the station
/// the volumes give it, with the ground and the paired typical section, the
/// cut and fill areas the sheet prints and the volumes computed with options.
/// Refused, with nothing written, when the volumes cannot be computed (a
/// section name that is no station, two sections at one station).
LandXmlExportResult exportLandXml(const SheetData &sheet, const QString &path, const EarthworkOptions &options);

} // namespace vg
