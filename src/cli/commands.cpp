// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: every command with its arguments and options, the one
// list the parser, the usage messages and --help read.
#include "cli/cli.h"
#include "cli/clidocument.h"

namespace vg::cli {

namespace {

/// --close-ends of export and volumes.
CliOption closeEndsOption()
{
    // The empty second field means the option takes no value, so it is either set or absent. The
    // fourth field, which marks an option that must be given, is left out here because closing the
    // ends is a choice. Both commands take the option from this one function, so its name and help
    // text stay the same for each; a change here reaches export and volumes together.
    return {{QStringLiteral("close-ends")},
            {},
            QStringLiteral("close a design line that meets the ground an odd number of times (or not at all) with "
                           "a vertical line from its open end to the ground, so that area counts (as the ground "
                           "file's option does)")};
}

} // namespace

// The tool's run() compares its first argument with the names here, from the top down and
// case-sensitively, and hands the entry with the remaining arguments to runCommand. The first
// match wins, so names must be unique: a second entry of the same name would never run. The words
// help, --help, -h, --version and -v are answered before this table is searched, so a command with
// such a name could not be reached. A new command needs one entry here and a handler with the
// signature of the other run functions.
const QVector<CliCommand> &commands()
{
    // Built on the first call and kept until the program ends, so importOptions() and
    // sampleOptions() run once. Each entry gives name, arguments, options, summary and handler, in
    // that order; brackets, as in [TYPICAL], mark an argument that may be left out. Handlers fetch
    // arguments by position and options by long name: runDesign takes GROUND, TEMPLATE and PROFILE
    // as 0, 1 and 2 and asks for "output" and "spacing", so reordering or renaming here must be
    // matched there. Limits in the texts are prose only; for --dpi, runExport checks against
    // MinSheetDpi and MaxSheetDpi.
    static const QVector<CliCommand> list = {
        {QStringLiteral("dump"),
         {QStringLiteral("FILE")},
         importOptions(),
         QStringLiteral("Print a section file (or a text import with --format, or the cross sections of a LandXML "
                        "file, .xml) as one JSON document."),
         runDump},
        {QStringLiteral("convert"),
         {QStringLiteral("IN"), QStringLiteral("OUT")},
         importOptions(),
         QStringLiteral("Read IN as dump does (a section file, a text import with --format, or the cross "
                        "sections of a LandXML file, .xml) and write OUT as a .gxml (ground) or .txml (typical) "
                        "file."),
         runConvert},
        {QStringLiteral("formats"),
         {},
         {},
         QStringLiteral("List the known import text formats, one \"<index>\\t<name>\" per line."),
         runFormats},
        {QStringLiteral("export"),
         {QStringLiteral("GROUND"), QStringLiteral("[TYPICAL]")},
         {
             {{QStringLiteral("o"), QStringLiteral("output")},
              QStringLiteral("OUT.{dxf,pdf,png,xml}"),
              QStringLiteral("the file the sheet is written to, in the format its ending names (.dxf, .pdf or "
                             ".png), or an existing device or FIFO (DXF); .xml writes the sections with their "
                             "areas and volumes as LandXML 1.2"),
              true},
             {{QStringLiteral("layout")},
              {},
              QStringLiteral("first place the sections in the rows and columns the ground file gives")},
             {{QStringLiteral("sheets")},
              {},
              QStringLiteral("page the sections in table order over as many sheets as they need, rows x columns "
                             "to a sheet; .dxf and .png write one file per sheet (OUT-01.dxf ...), .pdf one page "
                             "per sheet")},
             {{QStringLiteral("dpi")},
              QStringLiteral("N"),
              QStringLiteral("resolution of .png images in dots per inch, 10 to 2400 (default 150)")},
             {{QStringLiteral("plot-style")},
              QStringLiteral("print|mono|screen"),
              QStringLiteral("inks of .pdf and .png sheets: print (colours pale on white paper printed dark), "
                             "mono (all black) or screen (the DXF colours); default print")},
             {{QStringLiteral("layouts")},
              {},
              QStringLiteral("a .dxf holds every sheet as a paper-space layout of its own (\"Sheet 01\" ...), "
                             "model space empty, in one file")},
             {{QStringLiteral("method")},
              QStringLiteral("average-end|prismoidal"),
              QStringLiteral("of a .xml export: how the volumes between the sections are computed, as for volumes "
                             "(default average-end)")},
             closeEndsOption(),
         },
         QStringLiteral("Compute intersections and areas and write the drawing sheet, or its pages, to DXF, PDF or "
                        "PNG files, or the sections with their areas and volumes to a LandXML file; sections that "
                        "will not show as they should are listed on stderr."),
         runExport},
        {QStringLiteral("volumes"),
         {QStringLiteral("GROUND"), QStringLiteral("TYPICAL")},
         {
             {{QStringLiteral("method")},
              QStringLiteral("average-end|prismoidal"),
              QStringLiteral("how the volume between two sections is computed (default average-end)")},
             {{QStringLiteral("cut-factor")},
              QStringLiteral("F"),
              QStringLiteral("shrinkage or bulking: the mass ordinate counts F x the cut volume (default 1.0)")},
             {{QStringLiteral("spacing")},
              QStringLiteral("D"),
              QStringLiteral("the sections stand at 0, D, 2D, ... metres in table order; without it the "
                             "stations come from the section names (0+025, 25)")},
             {{QStringLiteral("o"), QStringLiteral("output")},
              QStringLiteral("OUT.csv"),
              QStringLiteral("the file the CSV table is written to (.csv); standard output without it")},
             closeEndsOption(),
         },
         QStringLiteral("Compute the cut and fill volumes between the sections and the mass ordinate as a CSV "
                        "table (notes on stderr)."),
         runVolumes},
        {QStringLiteral("sample"),
         {QStringLiteral("TERRAIN"), QStringLiteral("CENTRELINE")},
         sampleOptions(),
         QStringLiteral("Sample ground sections from a terrain model (a raster GDAL reads, or a LandXML surface) "
                        "along a centre line (a line of a vector file GDAL reads, or a LandXML alignment) and write "
                        "them as a ground file that plots as it is (notes on stderr)."),
         runSample},
        {QStringLiteral("design"),
         {QStringLiteral("GROUND"), QStringLiteral("TEMPLATE"), QStringLiteral("PROFILE")},
         {
             {{QStringLiteral("o"), QStringLiteral("output")},
              QStringLiteral("OUT.txml"),
              QStringLiteral("the typical file the design sections are written to"),
              true},
             {{QStringLiteral("spacing")},
              QStringLiteral("D"),
              QStringLiteral("the sections stand at 0, D, 2D, ... metres in table order; without it the "
                             "stations come from the section names (0+025, 25)")},
         },
         QStringLiteral("Design a typical section for every ground section from a template (JSON) and a "
                        "vertical profile (CSV station,elevation,curve or LandXML ProfAlign), the side slopes "
                        "carried to the ground (notes on stderr)."),
         runDesign},
    };
    // The reference stays valid after the call because the list is static, so callers may keep
    // references to single entries, as run() does when it passes one to runCommand. Being const,
    // it also lets a range-based for loop walk the QVector without detaching it into a copy.
    return list;
}

} // namespace vg::cli
