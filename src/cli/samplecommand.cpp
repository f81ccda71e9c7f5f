// SPDX-License-Identifier: GPL-3.0-or-later
// sample: ground sections from a terrain model along a centre line, written
// as a ground document that plots as it is.
#include "cli/cli.h"

#include "alignment/sectionstations.h"
#include "cli/outputfile.h"
#include "document/terrainsections.h"
#include "files/protectedfiles.h"
#include "model/numberformat.h"
#include "model/settings.h"


#include <cmath>

namespace vg::cli {

namespace {

/// A number option, when given; false with the message on a bad value.
bool numberOption(const CommandLine &line, const QString &option, double *value, QString *error)
{
    // An option left out is a success that leaves value as it was, so the caller's default stands.
    if (!line.isSet(option))
        return true;
    const QString text = line.value(option);
    // A text can parse and still be no usable length, such as an infinity, so finiteness is tested
    // as well.
    if (!parseReal(text, value) || !std::isfinite(*value)) {
        *error = QStringLiteral("%1 takes a number, not '%2'").arg(optionText(option), text);
        return false;
    }
    return true;
}

} // namespace

// The defaults named in these texts are not applied here. When an option is absent, runSample
// leaves SamplingOptions as constructed, so the texts must be kept in step with that type.
QVector<CliOption> sampleOptions()
{
    return {
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("OUT.gxml"),
         QStringLiteral("the ground section file written (.gxml)"),
         true},
        {{QStringLiteral("interval")},
         QStringLiteral("D"),
         QStringLiteral("metres between sections along the centre line, from the start (default 25)")},
        {{QStringLiteral("left")},
         QStringLiteral("L"),
         QStringLiteral("metres the sections reach left of the centre line (default 30)")},
        {{QStringLiteral("right")},
         QStringLiteral("R"),
         QStringLiteral("metres the sections reach right of the centre line (default 30)")},
        {{QStringLiteral("step")},
         QStringLiteral("S"),
         QStringLiteral("metres between the points of a section (default 1); the crossings of the terrain's cell "
                        "or triangle edges are added")},
        {{QStringLiteral("stations")},
         QStringLiteral("LIST"),
         QStringLiteral("sections at these stations as well, separated by commas (\"0+110,250.5\")")},
        {{QStringLiteral("start")},
         QStringLiteral("STA"),
         QStringLiteral("the station of the centre line's first point (default its own: a LandXML alignment's "
                        "staStart, otherwise 0+000)")},
        {{QStringLiteral("layer")},
         QStringLiteral("NAME"),
         QStringLiteral("the centre line is the layer of that name, or the line or alignment of that name "
                        "(default the first line)")},
    };
}

int runSample(const CommandLine &line, CliIo &io)
{
    // Everything that can be judged from the command line alone is checked before an input is
    // opened, and the output is written only once the sections exist. A failure before the save
    // therefore returns without having started to write the output.
    const QString terrainPath = line.argument(0);
    const QString linePath = line.argument(1);
    const QString output = line.value(QStringLiteral("output"));

    SamplingOptions options;
    QString error;
    // The chain stops at the first bad option, so error holds the message for that one and the
    // later options are not read.
    if (!numberOption(line, QStringLiteral("interval"), &options.interval, &error)
        || !numberOption(line, QStringLiteral("left"), &options.left, &error)
        || !numberOption(line, QStringLiteral("right"), &options.right, &error)
        || !numberOption(line, QStringLiteral("step"), &options.step, &error))
        return line.fail(io, ExitUsage, error);
    // options.start is assigned only when the option was given. Assigning 0 otherwise would
    // override the station that a LandXML alignment brings with it.
    if (line.isSet(QStringLiteral("start"))) {
        double start = 0.0;
        if (!parseStation(line.value(QStringLiteral("start")), &start))
            return line.fail(io, ExitUsage,
                             QStringLiteral("--start takes a station (250, 250.5 or 0+250), not '%1'")
                                 .arg(line.value(QStringLiteral("start"))));
        options.start = start;
    }
    if (line.isSet(QStringLiteral("stations")) &&
        !parseStationList(line.value(QStringLiteral("stations")), &options.stations, &error))
        return line.fail(io, ExitUsage, QStringLiteral("--stations: ") + error);
    // This check comes after all the options are in, because it judges the set as a whole,
    // defaults included.
    const QString problem = samplingOptionsProblem(options);
    if (!problem.isEmpty())
        return line.fail(io, ExitUsage, problem);

    // Saving over the terrain or the centre line would lose the source of the sections, so both
    // are compared with the output before any work is done.
    if (writesOver(output, {terrainPath, linePath}))
        return line.failFile(io, ExitUsage, output, QStringLiteral("is an input file; choose another output"));
    if (!hasOutputExtension(output, {QStringLiteral("gxml")}))
        return line.failFile(io, ExitUsage, output, QStringLiteral("the sections are written to a .gxml file"));

    // Two files are opened in one call, so the result carries the name of the one that failed and
    // the message is put against that file.
    const TerrainInputs inputs = openTerrainInputs(terrainPath, linePath, line.value(QStringLiteral("layer")));
    if (!inputs.ok())
        return line.failFile(io, ExitBadInput, inputs.failedFile, inputs.error);

    // The base is what sectionsFromTerrain gets besides the inputs and options, so the document
    // kind and the default map texts must be set before that call. Only result.document is saved,
    // and changes made to base afterwards would not reach the file.
    SectionDocument base = SectionDocument::makeNew(DocumentKind::Ground);
    base.maptexts = defaultMapTexts();
    const TerrainSectionsResult result = sectionsFromTerrain(inputs, options, base);
    if (!result.ok())
        return line.failFile(io, ExitBadInput, linePath, result.error);
    // Notes are warnings: they are printed before the save, and the command still goes on to write
    // the file and return ExitOk.
    for (const QString &note : result.notes)
        line.warn(io, note);

    // A failed write shares its exit code with bad inputs, so a calling script can tell the two
    // apart only by the message.
    const DocumentStatus saved = saveSectionDocument(output, result.document);
    if (!saved.ok())
        return line.failFile(io, ExitBadInput, output, QStringLiteral("cannot write: ") + saved.message);
    const bool toStandardOutput = isStandardOutput(output);
    (toStandardOutput ? io.err : io.out) << "Saved " << output << ": " << result.document.sections.size()
                                         << " sections along " << inputs.centreline.source << "\n";
    return ExitOk;
}

} // namespace vg::cli
