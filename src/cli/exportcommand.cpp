// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

namespace vg::cli {

int runExport(const QStringList &, CliIo &io)
{
    io.err << "vantrelograph-cli: 'export' is not available yet\n";
    return ExitUsage;
}

} // namespace vg::cli
