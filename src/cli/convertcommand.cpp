// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/clidocument.h"
#include "cli/outputfile.h"

#include "model/settings.h"

namespace vg::cli {

int runConvert(const CommandLine &line, CliIo &io)
{
    ReadChoice choice;
    int code = ExitOk;
    if (!readChoiceFrom(line, io, &choice, &code))
        return code;
    const QString in = line.argument(0);
    const QString out = line.argument(1);

    CliDocument doc;
    if (!readCliDocument(line, io, in, choice, &doc))
        return ExitBadInput;

    // A text import is a new ground document with the default settings, or
    // a typical one; a section file keeps its kind.
    SectionDocument document = doc.document;
    const QString wanted = xmlExtension(document.kind);
    if (!hasOutputExtension(out, {wanted}))
        return line.failFile(io, ExitUsage, out,
                             QStringLiteral("a %1 document is written to a .%2 file")
                                 .arg(document.isGround() ? QStringLiteral("ground") : QStringLiteral("typical"),
                                      wanted));

    // Legacy files may hold 8224 (two blanks) for the decimals; they mean 3.
    document.sectopts.NumDecimalElev = effectiveDecimals(document.sectopts.NumDecimalElev);
    document.sectopts.NumDecimalDist = effectiveDecimals(document.sectopts.NumDecimalDist);

    const DocumentStatus saved = saveSectionDocument(out, document);
    if (!saved.ok())
        return line.failFile(io, ExitBadInput, out, QStringLiteral("cannot write: ") + saved.message);
    return ExitOk;
}

} // namespace vg::cli
