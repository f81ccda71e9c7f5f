// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/clidocument.h"

namespace vg::cli {

int runDump(const CommandLine &line, CliIo &io)
{
    ReadChoice choice;
    int code = ExitOk;
    // On false, code already holds the exit status to return. Nothing is printed until the whole
    // file has been read.
    if (!readChoiceFrom(line, io, &choice, &code))
        return code;
    CliDocument doc;
    if (!readCliDocument(line, io, line.argument(0), choice, &doc))
        return ExitBadInput;
    io.out << documentJson(doc);
    return ExitOk;
}

} // namespace vg::cli
