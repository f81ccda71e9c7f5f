// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/importcommands.h"

namespace vg::cli {

bool importSectionsForCli(const QString &, int, bool, SectionList *, QString *error)
{
    if (error)
        *error = QStringLiteral("text import is not available yet");
    return false;
}

} // namespace vg::cli
