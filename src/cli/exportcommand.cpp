// SPDX-License-Identifier: GPL-3.0-or-later
// export: a ground document (and its typical sections) to one drawing sheet
// or to as many sheets as its sections need, as DXF, PDF or PNG, computed and
// written exactly as the main window's export does.
#include "cli/cli.h"

#include "cli/clidocument.h"
#include "cli/landxmlexport.h"
#include "cli/outputfile.h"
#include "document/sheetpaging.h"
#include "document/sheetpipeline.h"
#include "files/atomicwrite.h"
#include "files/protectedfiles.h"

#include <QFileInfo>

namespace vg::cli {

namespace {

/// The sheet formats export writes, chosen by the output's extension.
const QStringList SheetExtensions = {QStringLiteral("dxf"), QStringLiteral("pdf"), QStringLiteral("png")};

/// The format of the output: its ending, or that of the file a link names;
/// DXF for a device or FIFO.
SheetFileFormat outputFormat(const QString &path)
{
    if (const auto f = sheetFileFormat(path))
        return *f;
    if (const auto f = sheetFileFormat(QFileInfo(path).canonicalFilePath()))
        return *f;
    return SheetFileFormat::Dxf;
}

} // namespace

int runExport(const CommandLine &line, CliIo &io)
{
    int code = ExitOk;
    const QStringList files = line.arguments();
    const QString output = line.value(QStringLiteral("output"));
    const bool paged = line.isSet(QStringLiteral("sheets"));

    // Writing a sheet over one of its own inputs would destroy the project;
    // the export refuses it too, for each file it would write.
    const QString overInput = QStringLiteral("is an input file; choose another output");
    if (writesOver(output, files))
        return line.failFile(io, ExitUsage, output, overInput);
    // A LandXML file holds the sections with their areas and volumes, not the sheet.
    const bool landXml = isLandXmlOutput(output);
    std::optional<VolumeMethod> method;
    if (!readVolumeMethod(line, io, landXml, &method, &code))
        return code;
    if (!landXml && !hasOutputExtension(output, SheetExtensions))
        return line.failFile(io, ExitUsage, output,
                             QStringLiteral("the sheet is written to a %1 file").arg(extensionListText(SheetExtensions)));
    SheetExportOptions options;
    options.format = outputFormat(output);
    options.paged = paged;
    options.layout = line.isSet(QStringLiteral("layout"));
    options.protectedFiles = files;
    if (line.isSet(QStringLiteral("dpi"))) {
        bool ok = false;
        const int dpi = line.value(QStringLiteral("dpi")).toInt(&ok);
        if (!ok || dpi < MinSheetDpi || dpi > MaxSheetDpi)
            return line.fail(io, ExitUsage,
                             QStringLiteral("--dpi takes a whole number of dots per inch from %1 to %2, not '%3'")
                                 .arg(MinSheetDpi)
                                 .arg(MaxSheetDpi)
                                 .arg(line.value(QStringLiteral("dpi"))));
        if (options.format != SheetFileFormat::Png)
            line.warn(io, QStringLiteral("--dpi is the resolution of .png images; %1 does not use it").arg(output));
        options.dpi = dpi;
    }
    if (line.isSet(QStringLiteral("plot-style"))) {
        const QString name = line.value(QStringLiteral("plot-style"));
        const std::optional<PlotStyle> style = plotStyleFromName(name);
        if (!style)
            return line.fail(io, ExitUsage,
                             QStringLiteral("--plot-style takes %1, not '%2'")
                                 .arg(plotStyleNames().join(QStringLiteral(", ")), name));
        if (options.format == SheetFileFormat::Dxf || landXml)
            line.warn(io, QStringLiteral("--plot-style sets the inks of .pdf and .png sheets; %1 does not use it")
                              .arg(output));
        options.plotStyle = *style;
    }
    options.layouts = line.isSet(QStringLiteral("layouts"));
    if (options.layouts && (options.format != SheetFileFormat::Dxf || landXml))
        line.warn(io, QStringLiteral("--layouts puts the sheets of a .dxf in one file; %1 does not use it").arg(output));
    // One file per sheet needs names to number.
    const bool filePerSheet =
        paged && options.format != SheetFileFormat::Pdf && !landXml && !(options.layouts && options.format == SheetFileFormat::Dxf);
    if (landXml && paged)
        line.warn(io, QStringLiteral("--sheets pages the drawing sheet; %1 holds the sections, not the sheet").arg(output));
    if (filePerSheet && isSpecialFile(output))
        return line.failFile(io, ExitUsage, output,
                             QStringLiteral("--sheets writes one file per sheet; give a file name"));

    SheetData sheet;
    if (!readCliSheet(line, io, files, &sheet))
        return ExitBadInput;
    if (landXml)
        return exportLandXmlFile(line, io, &sheet, output, method.value_or(VolumeMethod::AverageEnd), files[0]);
    // Where the sheet itself goes to standard output, the confirmation must not.
    const bool toStandardOutput = isStandardOutput(output);
    const SheetExportResult result = exportSheets(sheet, output, options);
    switch (result.refusal) {
    case SheetExportResult::Refusal::CannotDraw:
        // A scale or spacing of zero is the ground file's.
        return line.failFile(io, ExitBadInput, files[0], result.reason);
    case SheetExportResult::Refusal::WritesOverInput:
        return line.failFile(io, ExitUsage, result.failedfile, overInput);
    case SheetExportResult::Refusal::None:
        break;
    }
    if (!result.layoutwarning.isEmpty())
        line.warn(io, result.layoutwarning);
    if (!result.ok)
        return line.failFile(io, ExitBadInput, result.failedfile,
                             result.outOfMemory ? result.reason : QStringLiteral("cannot write: ") + result.reason);
    // The sections that will not show as they should, then the summary, and
    // the sheets of an earlier export that this one did not replace.
    for (const QString &l : result.report.lines())
        line.warn(io, l);
    if (!result.leftover.isEmpty())
        line.warn(io, result.leftover);
    (toStandardOutput ? io.err : io.out) << result.message << "\n";
    return ExitOk;
}

} // namespace vg::cli
