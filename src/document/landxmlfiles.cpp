// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/landxmlfiles.h"

#include "document/sheetearthwork.h"
#include "document/sheetpipeline.h"
#include "files/atomicwrite.h"
#include "landxml/crosssectwriter.h"
#include "model/settings.h"

namespace vg {

// Carries cross sections between LandXML files and the document layer. For reading,
// openLandXmlFile parses the file, resolves the chosen names to indexes and lets landXmlDocument
// build the document; a failure of either earlier step becomes a status through landXmlStatus. For
// writing, exportLandXml computes the earthwork first, joins its rows to the sheet's sections by
// section number, builds the whole file in memory and only then writes it, so a failure before
// that last step leaves the target path untouched.
QString landXmlFileFilter()
{
    return QStringLiteral("LandXML 1.2 file [*.xml] (*.xml *.XML)");
}

LandXmlSectionRole landXmlRole(DocumentKind kind)
{
    return kind == DocumentKind::Typical ? LandXmlSectionRole::Typical : LandXmlSectionRole::Ground;
}

DocumentStatus landXmlStatus(const LandXmlError &error)
{
    switch (error.kind) {
    case LandXmlError::CannotRead:
        return DocumentStatus::failure(DocumentStatus::CannotRead, error.message());
    case LandXmlError::NotLandXml:
        return DocumentStatus::failure(DocumentStatus::WrongFormat, error.message());
    case LandXmlError::NotXml:
    case LandXmlError::Invalid:
        // Text that is no XML and content that cannot be used share one status code, so only the
        // message can tell them apart.
        break;
    }
    return DocumentStatus::failure(DocumentStatus::InvalidContent, error.message());
}

OpenedLandXmlFile landXmlDocument(const LandXmlCrossSectionFile &file, DocumentKind kind, int alignment, int surface)
{
    OpenedLandXmlFile opened;
    const LandXmlSections read = file.sections(alignment, surface, landXmlRole(kind));
    opened.alignment = read.alignment;
    opened.surface = read.surface;
    opened.notes = read.notes;
    SectionDocument &doc = opened.document;
    // This replaces the whole document, so it has to come before the settings and sections filled
    // in below.
    doc = SectionDocument::makeNew(kind);
    // The file's project name and description are taken over for a ground document only; a typical
    // one gets just the sections.
    if (doc.isGround()) {
        doc.maptexts = defaultMapTexts();
        doc.projinfo.ProjectName = file.projectName();
        doc.projinfo.DrawingTitle = file.projectDescription();
    }
    doc.sections = read.sections;
    // The count is kept equal to the list, because sectionCount() takes the larger of the two.
    doc.numSection = read.sections.size();
    // The sections are in no section file yet.
    doc.dirty = true;
    return opened;
}

OpenedLandXmlFile openLandXmlFile(const QString &path, DocumentKind kind, const LandXmlChoice &choice)
{
    OpenedLandXmlFile opened;
    LandXmlError error;
    const std::optional<LandXmlCrossSectionFile> file = LandXmlCrossSectionFile::read(path, &error);
    if (!file) {
        opened.status = landXmlStatus(error);
        return opened;
    }
    int alignment = -1, surface = -1;
    // The names of the choice become indexes here, with the role of the document's kind taking
    // part in the search; landXmlDocument works by index only.
    if (!file->find(choice.alignment, choice.surface, landXmlRole(kind), &alignment, &surface, &error)) {
        opened.status = landXmlStatus(error);
        return opened;
    }
    return landXmlDocument(*file, kind, alignment, surface);
}

QString landXmlCalcMethod(VolumeMethod method)
{
    return method == VolumeMethod::Prismoidal ? QStringLiteral("Prismoidal") : QStringLiteral("AverageEndArea");
}

// Each failure returns early with its status set. The notes may already be filled by then, but the
// message and the count of cross sections are set only once the file is written.
LandXmlExportResult exportLandXml(const SheetData &sheet, const QString &path, const EarthworkOptions &options)
{
    LandXmlExportResult result;
    // The stations, areas and volumes are those of the volumes table.
    const EarthworkReport report = computeEarthwork(sheet, options);
    if (!report.ok()) {
        result.status = DocumentStatus::failure(DocumentStatus::InvalidContent, report.error);
        return result;
    }
    result.notes = report.notes;
    if (sheet.sectopts.SurveyType == -1)
        result.notes << QStringLiteral("The sections are a hydrographic survey: the file's elevations are the "
                                       "depths the tables hold.");

    LandXmlCrossSectExport data;
    data.projectName = sheet.projinfo.ProjectName;
    data.projectDescription = sheet.projinfo.DrawingTitle;
    // The first name that is not blank wins: a channel name of only spaces trims to nothing, so
    // the project name is tried next, and the fixed name below serves when both are blank.
    for (const QString &name : {sheet.projinfo.ChannelName, sheet.projinfo.ProjectName}) {
        if (data.alignmentName.isEmpty())
            data.alignmentName = name.trimmed();
    }
    if (data.alignmentName.isEmpty())
        data.alignmentName = QStringLiteral("Alignment 1");
    data.calcMethod = landXmlCalcMethod(options.method);

    // The report lists the sections in station order; the file keeps the
    // order of the table, so that reading it back gives the same document.
    QVector<const EarthworkRow *> rowOf(sheet.gsections.size(), nullptr);
    // Section numbers count from 1, so the row of section 3 goes to slot 2. Rows with a number
    // outside the table are passed over, and a section without a row keeps a null pointer. The
    // pointers lead into report.rows, which must not change while they are in use.
    for (const EarthworkRow &row : report.rows)
        if (row.sectionno >= 1 && row.sectionno <= rowOf.size())
            rowOf[row.sectionno - 1] = &row;
    for (int k = 0; k < sheet.gsections.size(); ++k) {
        const CrossSection &g = sheet.gsections.at(k);
        const EarthworkRow *row = rowOf.at(k);
        LandXmlCrossSectOut out;
        // A section without a row is still written, at station 0, so the file has one entry for
        // each ground section.
        out.station = row ? row->station : 0.0;
        out.name = g.sectionName();
        out.ground = g.sectionPoints();
        out.groundPlace = g.paperPos();
        // The typical list may be the shorter one; ground sections past its end go out without a
        // design.
        if (k < sheet.tsections.size()) {
            out.design = sheet.tsections.at(k).sectionPoints();
            out.designPlace = sheet.tsections.at(k).paperPos();
        }
        // Areas and volumes are set together or not at all, so a section that was not measured is
        // not given figures from its row.
        if (row && row->hasAreas()) {
            out.areaCut = row->cutArea;
            out.areaFill = row->fillArea;
            out.volumeCut = row->cutVolume;
            out.volumeFill = row->fillVolume;
        }
        data.sections.append(out);
    }

    QByteArray bytes;
    QString reason;
    if (!landXmlCrossSectBytes(data, &bytes, &reason)) {
        result.status = DocumentStatus::failure(DocumentStatus::CannotRead, reason);
        return result;
    }
    WriteFailure failure;
    if (!writeFileAtomically(path, bytes.constData(), bytes.size(), &failure)) {
        // The permission flag is passed on, so that the caller can tell a refused write from other
        // failures.
        result.status = DocumentStatus::failure(DocumentStatus::CannotRead, failure.reason, failure.permission);
        return result;
    }
    result.crossSects = data.sections.size();
    result.message = QStringLiteral("Save to LandXML file to file %1 successfully (%2 cross sections).")
                         .arg(path)
                         .arg(result.crossSects);
    return result;
}

} // namespace vg
