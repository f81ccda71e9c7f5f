// SPDX-License-Identifier: GPL-3.0-or-later
// Running the reader of a known format and turning its section lines into
// cross sections, as the import dialogs and the batch tool do.
#pragma once

#include "import/hecrasgeometry.h"
#include "import/surveypoints.h"
#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// The choices a reader takes besides the file and its format.
struct ImportOptions
{
    /// HEC-RAS geometry files: where offsets are measured from.
    HecRasOrigin origin = HecRasOrigin::Banks;
    /// Survey points: the centre point's code and the tolerance of the points
    /// about their section's line.
    SurveyPointsOptions survey;
};

/// What reading a file with the reader of one known format gave.
struct SectionImportResult
{
    enum class Status {
        Sections,            ///< sectionLines holds at least one section
        NoSections,          ///< the file fits nowhere: no points
        WrongFormat,         ///< the reader refused the file as of the wrong kind
        ParseFailed,         ///< a number that does not parse, or a broken record
        ReadFailed,          ///< the file cannot be read
        UnknownFormat,       ///< the format index is outside the known formats
    };

    Status status = Status::NoSections;
    QVector<SectionLine> sectionLines;
    /// One-line message for the user; empty with Status::Sections.
    QString message;
    /// The same without the file's name, in lower case and without a full
    /// stop, for messages that name the file before it ("FILE: REASON").
    QString reason;
    /// The sample text to show under message for WrongFormat ("The HEC-RAS
    /// format file are as follows:") and ParseFailed ("The "<format>" format
    /// file are as follows:"), each followed by a rule of 40 "-" and the sample.
    QString detailedText;
    /// Where a parse failed (line and text), for diagnostics.
    QString detail;
    /// The memory ran out while the file was read.
    bool outOfMemory = false;
    /// With Status::Sections: what the user should know about the sections,
    /// one line each without the file name: what the reader noted (units,
    /// skipped structures, points off their line), then importDiagnostics.
    QStringList notes;
    /// The file was read as a HEC-RAS geometry file (.g01 to .g99).
    bool hecRasGeometry = false;

    bool ok() const { return status == Status::Sections; }
};

/// Reads filename with the reader of format formatIndex (0 to 24: the pattern
/// compiler; 25: the HEC-RAS readers, the geometry file's for a file that
/// isHecRasGeometryFile() names and is no spatial-data export, the export's
/// otherwise; 26: the survey points). Never throws.
SectionImportResult importSectionLines(const QString &filename, int formatIndex,
                                       const ImportOptions &options = ImportOptions());

/// Whether the HEC-RAS format reads filename as a geometry file rather than
/// as a spatial-data export.
bool readsAsHecRasGeometry(const QString &filename);

/// "Cannot parse file "{0}" it doesn't appear to be valid "{1}" format."
QString importParseErrorMessage(const QString &filename, const QString &formatName);

/// The sample of format formatIndex as a message's detailed text:
/// "The "<format>" format file are as follows:", a rule of 40 "-" and the sample.
/// With hecRasGeometry the sample of a HEC-RAS geometry file.
QString formatSampleDetailText(int formatIndex, bool hecRasGeometry = false);

/// A station name in "1 + 000" form: a name that reads as a number is divided
/// by 1000, written with 3 decimals right-aligned in 7 characters, and its
/// decimal point becomes "+" ("550.0" gives "  0+550", "10000.0" " 10+000").
/// Any other name is returned unchanged.
QString chainageStationName(const QString &name);

/// The sections "Copy >>" makes: the section lines at indexes, in that order,
/// with keys 0.., the same names and points, paper position (0, 0, 0); names
/// converted by chainageStationName when convertNames. Indexes out of range
/// are passed over.
SectionList crossSectionsFromSectionLines(const QVector<SectionLine> &lines, const QVector<int> &indexes,
                                          bool convertNames);

/// All section lines, in order.
SectionList crossSectionsFromSectionLines(const QVector<SectionLine> &lines, bool convertNames);

/// A found section as the import dialog lists it:
/// "Sta. : 550.0 => [-50.000, -1.688][..." with each number in 7 characters.
QString foundSectionText(const SectionLine &line);

} // namespace vg
