// SPDX-License-Identifier: GPL-3.0-or-later
// export to a .xml file: the sections of the sheet with their areas and
// volumes as LandXML, through the document layer.
#pragma once

#include "cli/cli.h"
#include "volumes/earthwork.h"

#include <optional>

namespace vg {
struct SheetData;
}

namespace vg::cli {

/// Whether export writes LandXML to output: its name, or that of the file
/// its links lead to, ends in .xml (any case).
bool isLandXmlOutput(const QString &output);

/// Reads --method; on a usage error reports it and returns false with the
/// exit code. A method for an output that does not use it is warned about.
bool readVolumeMethod(const CommandLine &line, CliIo &io, bool landXml, std::optional<VolumeMethod> *method,
                      int *exitCode);

/// Writes the sheet's sections to output as LandXML (after --layout, when
/// given, has placed them); failures of the sections name groundPath.
int exportLandXmlFile(const CommandLine &line, CliIo &io, SheetData *sheet, const QString &output,
                      VolumeMethod method, const QString &groundPath);

} // namespace vg::cli
