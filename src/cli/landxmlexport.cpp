// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/landxmlexport.h"

#include "cli/outputfile.h"
#include "document/landxmlfiles.h"
#include "document/sheetpipeline.h"
#include "landxml/landxmltree.h"

#include <QFileInfo>

namespace vg::cli {

namespace {

const QString MethodOption = QStringLiteral("method");

} // namespace

bool isLandXmlOutput(const QString &output)
{
    if (hasLandXmlExtension(output))
        return true;
    // The canonical path is empty for a file that does not exist yet, so a new output is judged by
    // its own name alone. An existing link named out that leads to road.xml counts as LandXML.
    const QString target = QFileInfo(output).canonicalFilePath();
    return !target.isEmpty() && hasLandXmlExtension(target);
}

bool readVolumeMethod(const CommandLine &line, CliIo &io, bool landXml, std::optional<VolumeMethod> *method,
                      int *exitCode)
{
    // Without the option method stays empty, and runExport falls back to average-end.
    if (!line.isSet(MethodOption))
        return true;
    *method = volumeMethodFromToken(line.value(MethodOption));
    if (!*method) {
        *exitCode = line.fail(io, ExitUsage,
                              QStringLiteral("--method takes average-end or prismoidal, not '%1'")
                                  .arg(line.value(MethodOption)));
        return false;
    }
    // Only a warning: the method is still stored and the export goes on.
    if (!landXml)
        line.warn(io, QStringLiteral("--method is the volume method of .xml (LandXML) exports; %1 does not use it")
                          .arg(line.value(QStringLiteral("output"))));
    return true;
}

// Returns the exit code for the whole command. The sheet is passed by pointer because --layout
// changes it in place.
int exportLandXmlFile(const CommandLine &line, CliIo &io, SheetData *sheet, const QString &output,
                      VolumeMethod method, const QString &groundPath)
{
    if (line.isSet(QStringLiteral("layout"))) {
        // The places are computed from the scales and grids: they must be drawable.
        if (!sheet->problem.isEmpty())
            return line.failFile(io, ExitBadInput, groundPath, sheet->problem);
        // The sections must be placed before exportLandXml reads the sheet.
        const QString warning = applyLayoutFromOptions(sheet);
        if (!warning.isEmpty())
            line.warn(io, warning);
    }
    EarthworkOptions options;
    options.method = method;
    const LandXmlExportResult result = exportLandXml(*sheet, output, options);
    if (!result.ok()) {
        // Invalid content stems from the sections, so the message names the ground file; other
        // failures are reported against the output.
        if (result.status.code == DocumentStatus::InvalidContent)
            return line.failFile(io, ExitBadInput, groundPath, result.status.message);
        return line.failFile(io, ExitBadInput, output, QStringLiteral("cannot write: ") + result.status.message);
    }
    // Notes go out as warnings only once the file has been written.
    for (const QString &note : result.notes)
        line.warn(io, note);
    (isStandardOutput(output) ? io.err : io.out) << result.message << "\n";
    return ExitOk;
}

} // namespace vg::cli
