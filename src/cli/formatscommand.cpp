// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include "import/knownformats.h"

namespace vg::cli {

int runFormats(const CommandLine &, CliIo &io)
{
    // The printed index counts from 0, as the formatIndex of importSectionsForCli does.
    for (int i = 0; i < NumKnownFormats; ++i)
        io.out << i << '\t' << knownFormatName(i) << '\n';
    return ExitOk;
}

} // namespace vg::cli
