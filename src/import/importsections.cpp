// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importsections.h"

#include "files/sectionbounds.h"
#include "import/compilexsfile.h"
#include "import/importdiagnostics.h"
#include "import/importerrors.h"
#include "import/importhecras.h"
#include "import/importtext.h"
#include "import/knownformats.h"
#include "model/numberformat.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <new>

namespace vg {

// Runs the reader that suits a format index and turns whatever it gives or throws into one result:
// section lines with notes, or a status with texts for the user. For HEC-RAS files the name, and
// if need be the start of the text, decide first which of two readers runs. Limits on counts and
// values are checked after the reader, inside the same try block, so a breach is reported like a
// parse failure. Sections the caller picks from a good result then become cross sections with
// fresh keys, their names optionally rewritten as chainage. Nothing is shared between calls.
QString importParseErrorMessage(const QString &filename, const QString &formatName)
{
    return QStringLiteral("Cannot parse file \"%1\" it doesn't appear to be valid \"%2\" format.")
        .arg(filename, formatName);
}

// The detailed text under an import error: a title line, a rule of 40 "-"
// and the format's sample. A refused file names the format bare ("The HEC-RAS
// format file ..."), a file that does not parse names it in quotes.
static QString sampleDetail(const QString &title, const QString &sample)
{
    return title + QLatin1Char('\n') + QString(40, QLatin1Char('-')) + QLatin1Char('\n') + sample;
}

// The flag swaps only the sample; the title still names the format by its index, so a geometry
// file is announced under the same HEC-RAS format name as an export.
QString formatSampleDetailText(int formatIndex, bool hecRasGeometry)
{
    return sampleDetail(QStringLiteral("The \"%1\" format file are as follows:").arg(knownFormatName(formatIndex)),
                        hecRasGeometry ? hecRasGeometryExample() : knownFormatExample(formatIndex));
}

// Decides in steps of rising cost: the name and extension first, and the text only when the
// extension is a geometry file's. Doubtful cases end as true, so only a header marker found in the
// text turns such a file over to the export reader.
bool readsAsHecRasGeometry(const QString &filename)
{
    if (!isHecRasGeometryFile(filename))
        return false;
    if (!hasHecRasGeometryExtension(filename))
        return true; // it says "Geom Title=" first
    // A spatial-data export saved under a geometry file's name stays one.
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the geometry reader says why it cannot be read
    // Only the first 64 KB are examined, which keeps the test cheap on large files. A marker
    // further in goes unseen and the file counts as geometry.
    const QString head = decodeImportText(file.read(64 * 1024));
    if (isHecRasGeometryText(head))
        return true;
    // The whole trimmed line must equal the marker, so the same words inside a longer line do not
    // count.
    ImportLineWalker walker(head);
    QStringView line;
    while (walker.next(&line))
        if (line.trimmed() == QLatin1String("BEGIN HEADER:"))
            return false;
    return true;
}

namespace {

/// Refuses sections beyond what one file may hold, as XSConversionError.
void checkImportBounds(const QVector<SectionLine> &lines)
{
    // Counts are tested before values, so an oversized import is refused without scanning all its
    // points.
    if (lines.size() > MaxSectionsPerFile)
        throw XSConversionError(tooManySectionsText());
    qint64 total = 0;
    for (int s = 0; s < lines.size(); ++s) {
        const SectionPoints &points = lines[s].sectionPoints();
        if (points.size() > MaxPointsPerSection)
            throw XSConversionError(tooManyPointsText(s, lines[s].sectionName()));
        total += points.size();
        // Tested after each section rather than at the end, so the first section that passes the
        // limit stops the loop before its values are looked at.
        if (total > MaxPointsPerFile)
            throw XSConversionError(tooManyFilePointsText());
        // The comparison is written as a negated "<=" because NaN fails every comparison: it is
        // refused here along with infinities and values too large in either direction, where a
        // plain ">" would let it through.
        for (int k = 0; k < points.size(); ++k)
            for (auto [what, value] : {std::pair{"offset", points[k].offset}, std::pair{"elevation", points[k].elevation}})
                if (!(std::fabs(value) <= MaxSurveyValue))
                    throw XSConversionError(surveyValueProblem(s, lines[s].sectionName(), k, what, value));
    }
}

} // namespace

SectionImportResult importSectionLines(const QString &filename, int formatIndex, const ImportOptions &options)
{
    using Status = SectionImportResult::Status;
    SectionImportResult result;
    // Must come before the name and sample lookups below, which take the index as given.
    if (formatIndex < 0 || formatIndex >= NumKnownFormats) {
        result.status = Status::UnknownFormat;
        result.message = QStringLiteral("Unknown import format %1; the formats are numbered 0 to %2.")
                             .arg(formatIndex)
                             .arg(NumKnownFormats - 1);
        result.reason = QStringLiteral("unknown import format %1; the formats are numbered 0 to %2")
                            .arg(formatIndex)
                            .arg(NumKnownFormats - 1);
        return result;
    }
    const QString formatName = knownFormatName(formatIndex);
    // The format is compared first, so files of other formats are not opened just for this test.
    // The answer, the format name and the sample are settled before the try block because the
    // handlers need them too.
    const bool geometry = formatIndex == HecRasFormatIndex && readsAsHecRasGeometry(filename);
    result.hecRasGeometry = geometry;
    const QString sample = geometry ? hecRasGeometryExample() : knownFormatExample(formatIndex);
    try {
        if (geometry) {
            HecRasGeometry read = readHecRasGeometryFile(filename, options.origin);
            result.sectionLines = std::move(read.sections);
            result.notes = std::move(read.notes);
        } else if (formatIndex == HecRasFormatIndex) {
            // The constructor does all the reading, so its exceptions arise on this line and the
            // two getters only copy results.
            ParseHecRasFile parser(filename);
            result.sectionLines = parser.sectionLines();
            result.notes = parser.notes();
        } else if (formatIndex == SurveyPointsFormatIndex) {
            SurveySections read = readSurveyPointsFile(filename, options.survey);
            result.sectionLines = std::move(read.sections);
            result.notes = std::move(read.notes);
        } else {
            ProcessXSTextFile reader(filename, formatIndex);
            if (auto lines = reader.mainProcess())
                result.sectionLines = std::move(*lines);
        }
        // Every reader gives no more than one file may hold and no value a
        // survey cannot reach; those that read a piece at a time check it
        // as they go, the others here.
        checkImportBounds(result.sectionLines);
    } catch (const WrongFormatXSError &e) {
        result.status = Status::WrongFormat;
        result.message = e.message();
        result.detailedText =
            sampleDetail(QStringLiteral("The %1 format file are as follows:").arg(formatName), sample);
        result.reason = geometry ? QStringLiteral("not a HEC-RAS geometry file")
                                 : QStringLiteral("not a file of the \"%1\" format").arg(formatName);
        // The notes may already be filled when an exception comes, since the bounds check runs
        // after the reader has handed them over. Each failure path drops them, so notes accompany
        // usable sections only.
        result.notes.clear();
        return result;
    } catch (const XSConversionError &e) {
        // Reached both from readers and from checkImportBounds, so a file with too many points is
        // also reported as not valid in its format, with the limit named in the detail.
        result.status = Status::ParseFailed;
        result.message = importParseErrorMessage(filename, formatName);
        result.detailedText = formatSampleDetailText(formatIndex, geometry);
        result.detail = e.detail();
        result.reason = QStringLiteral("not valid \"%1\" format: %2").arg(formatName, e.detail());
        result.notes.clear();
        return result;
    } catch (const XSReadError &e) {
        result.status = Status::ReadFailed;
        result.message = e.message();
        result.reason = e.reason();
        result.notes.clear();
        return result;
    } catch (const std::bad_alloc &) {
        // Shares ReadFailed with unreadable files; outOfMemory is what tells the two apart.
        result.status = Status::ReadFailed;
        result.message = QStringLiteral("Cannot read file \"%1\": not enough memory.").arg(filename);
        result.reason = QStringLiteral("out of memory");
        result.outOfMemory = true;
        result.notes.clear();
        return result;
    }
    if (result.sectionLines.isEmpty()) {
        result.status = Status::NoSections;
        result.message =
            QStringLiteral("No cross sections found in file \"%1\" as \"%2\" format.").arg(filename, formatName);
        result.reason = QStringLiteral("no cross sections found as \"%1\" format").arg(formatName);
        result.notes.clear();
        return result;
    }
    result.status = Status::Sections;
    // Appended, so the reader's own notes keep their place ahead of the diagnostics.
    result.notes += importDiagnostics(result.sectionLines);
    return result;
}

QString chainageStationName(const QString &name)
{
    double value = 0.0;
    // Infinities and NaN can parse as numbers but have no chainage form, so they keep their text
    // like any other name.
    if (!parseReal(name, &value) || !std::isfinite(value))
        return name;
    // Three decimals of a thousandth keep whole units only, so 550.2 and 550.4 both become "
    // 0+550": distinct names may coincide after conversion.
    QString text = formatFixed(value / 1000.0, 3, 7);
    text.replace(QLatin1Char('.'), QLatin1Char('+'));
    return text;
}

SectionList crossSectionsFromSectionLines(const QVector<SectionLine> &lines, const QVector<int> &indexes,
                                          bool convertNames)
{
    SectionList sections;
    sections.reserve(indexes.size());
    for (const int index : indexes) {
        if (index < 0 || index >= lines.size())
            continue;
        const SectionLine &line = lines[index];
        const QString name = convertNames ? chainageStationName(line.sectionName()) : line.sectionName();
        sections.append(CrossSection(sections.size(), name, PaperPos{0.0, 0.0, 0.0}, line.sectionPoints()));
    }
    return sections;
}

SectionList crossSectionsFromSectionLines(const QVector<SectionLine> &lines, bool convertNames)
{
    // Builds the list 0, 1, 2 and so on, so that both overloads share one conversion.
    QVector<int> indexes(lines.size());
    for (int i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    return crossSectionsFromSectionLines(lines, indexes, convertNames);
}

// Point brackets follow each other without a separator; offset 5 and elevation 101.25 give "[
// 5.000,101.250]". A section without points ends after the arrow.
QString foundSectionText(const SectionLine &line)
{
    QString text = QStringLiteral("Sta. : ") + line.sectionName() + QStringLiteral(" => ");
    for (const SectionPoint &p : line.sectionPoints())
        text += QLatin1Char('[') + formatFixed(p.offset, 3, 7) + QLatin1Char(',') + formatFixed(p.elevation, 3, 7)
            + QLatin1Char(']');
    return text;
}

} // namespace vg
