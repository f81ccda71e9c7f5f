// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importsections.h"

#include "import/compilexsfile.h"
#include "import/importerrors.h"
#include "import/importhecras.h"
#include "import/knownformats.h"
#include "model/numberformat.h"

#include <cmath>
#include <new>

namespace vg {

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

QString formatSampleDetailText(int formatIndex)
{
    return sampleDetail(QStringLiteral("The \"%1\" format file are as follows:").arg(knownFormatName(formatIndex)),
                        knownFormatExample(formatIndex));
}

SectionImportResult importSectionLines(const QString &filename, int formatIndex)
{
    using Status = SectionImportResult::Status;
    SectionImportResult result;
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
    try {
        if (formatIndex == HecRasFormatIndex) {
            ParseHecRasFile parser(filename);
            if (!parser.success()) {
                result.status = Status::CutLineNotOnSurface;
                result.message = QStringLiteral("Cannot import file \"%1\": the cut line of cross section \"%2\" "
                                                "does not lie on its surface line.")
                                     .arg(filename, parser.failedStation());
                result.reason = QStringLiteral("the cut line of cross section \"%1\" does not lie on its surface line")
                                    .arg(parser.failedStation());
                return result;
            }
            result.sectionLines = parser.sectionLines();
        } else {
            ProcessXSTextFile reader(filename, formatIndex);
            if (auto lines = reader.mainProcess())
                result.sectionLines = std::move(*lines);
        }
    } catch (const WrongFormatXSError &e) {
        result.status = Status::WrongFormat;
        result.message = e.message();
        result.detailedText = sampleDetail(QStringLiteral("The %1 format file are as follows:").arg(formatName),
                                           knownFormatExample(formatIndex));
        result.reason = QStringLiteral("not a file of the \"%1\" format").arg(formatName);
        return result;
    } catch (const XSConversionError &e) {
        result.status = Status::ParseFailed;
        result.message = importParseErrorMessage(filename, formatName);
        result.detailedText = formatSampleDetailText(formatIndex);
        result.detail = e.detail();
        result.reason = QStringLiteral("not valid \"%1\" format: %2").arg(formatName, e.detail());
        return result;
    } catch (const XSReadError &e) {
        result.status = Status::ReadFailed;
        result.message = e.message();
        result.reason = e.reason();
        return result;
    } catch (const std::bad_alloc &) {
        result.status = Status::ReadFailed;
        result.message = QStringLiteral("Cannot read file \"%1\": not enough memory.").arg(filename);
        result.reason = QStringLiteral("out of memory");
        result.outOfMemory = true;
        return result;
    }
    if (result.sectionLines.isEmpty()) {
        result.status = Status::NoSections;
        result.message =
            QStringLiteral("No cross sections found in file \"%1\" as \"%2\" format.").arg(filename, formatName);
        result.reason = QStringLiteral("no cross sections found as \"%1\" format").arg(formatName);
        return result;
    }
    result.status = Status::Sections;
    return result;
}

QString chainageStationName(const QString &name)
{
    double value = 0.0;
    if (!parseReal(name, &value) || !std::isfinite(value))
        return name;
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
    QVector<int> indexes(lines.size());
    for (int i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    return crossSectionsFromSectionLines(lines, indexes, convertNames);
}

QString foundSectionText(const SectionLine &line)
{
    QString text = QStringLiteral("Sta. : ") + line.sectionName() + QStringLiteral(" => ");
    for (const SectionPoint &p : line.sectionPoints())
        text += QLatin1Char('[') + formatFixed(p.offset, 3, 7) + QLatin1Char(',') + formatFixed(p.elevation, 3, 7)
            + QLatin1Char(']');
    return text;
}

} // namespace vg
