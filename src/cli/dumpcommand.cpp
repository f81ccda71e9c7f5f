// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

namespace vg::cli {

int runDump(const QStringList &, CliIo &io)
{
    io.err << "vantrelograph-cli: 'dump' is not available yet\n";
    return ExitUsage;
}

} // namespace vg::cli
