// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/clidocument.h"

namespace vg::cli {

int runDump(const QStringList &args, CliIo &io)
{
    CliReadArgs parsed;
    QString error;
    if (!parseReadArgs(args, &parsed, &error) || parsed.positional.size() != 1) {
        if (error.isEmpty())
            error = QStringLiteral("usage: dump FILE [--format N [--typical] [--raw-names]]");
        io.err << "vantrelograph-cli: dump: " << error << '\n';
        return ExitUsage;
    }
    CliDocument doc;
    if (!readCliDocument(parsed.positional[0], parsed, &doc, &error)) {
        io.err << "vantrelograph-cli: " << error << '\n';
        return ExitBadInput;
    }
    io.out << documentJson(doc);
    return ExitOk;
}

} // namespace vg::cli
