// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

namespace vg::cli {

int runConvert(const QStringList &, CliIo &io)
{
    io.err << "vantrelograph-cli: 'convert' is not available yet\n";
    return ExitUsage;
}

} // namespace vg::cli
