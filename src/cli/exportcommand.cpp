// SPDX-License-Identifier: GPL-3.0-or-later
// export: a ground document (and its typical sections) to one drawing sheet,
// computed and written exactly as the main window's export does.
#include "cli/cli.h"

#include "cli/clidocument.h"
#include "cli/outputfile.h"
#include "document/sheetpipeline.h"

#include <QFileInfo>

namespace vg::cli {

namespace {

/// The sheet formats export writes, chosen by the output's extension.
const QStringList SheetExtensions = {QStringLiteral("dxf")};

} // namespace

int runExport(const CommandLine &line, CliIo &io)
{
    const QStringList files = line.arguments();
    const QString output = line.value(QStringLiteral("output"));

    // Writing the sheet over one of its own inputs would destroy the project.
    const QString target = QFileInfo(output).canonicalFilePath();
    for (const QString &f : files) {
        if (!target.isEmpty() && QFileInfo(f).canonicalFilePath() == target)
            return line.failFile(io, ExitUsage, output, QStringLiteral("is an input file; choose another output"));
    }
    if (!hasOutputExtension(output, SheetExtensions))
        return line.failFile(io, ExitUsage, output,
                             QStringLiteral("the sheet is written to a %1 file").arg(extensionListText(SheetExtensions)));

    const ReadChoice sectionFile;
    CliDocument ground;
    if (!readCliDocument(line, io, files[0], sectionFile, &ground))
        return ExitBadInput;
    if (!ground.document.isGround())
        return line.failFile(io, ExitBadInput, files[0], QStringLiteral("a typical section file, not a ground file"));
    CliDocument typical;
    typical.document = SectionDocument::makeNew(DocumentKind::Typical);
    if (files.size() == 2) {
        if (!readCliDocument(line, io, files[1], sectionFile, &typical))
            return ExitBadInput;
        if (typical.document.isGround())
            return line.failFile(io, ExitBadInput, files[1],
                                 QStringLiteral("a ground section file, not a typical file"));
    }

    SheetData sheet = prepareSheet(ground.document, typical.document);
    // A scale or spacing of zero would put every entity at infinity: refuse the
    // file rather than write a sheet with nothing on it.
    if (!sheet.problem.isEmpty())
        return line.failFile(io, ExitBadInput, files[0], sheet.problem);
    if (line.isSet(QStringLiteral("layout"))) {
        const QString warning = applyLayoutFromOptions(&sheet);
        if (!warning.isEmpty())
            line.warn(io, warning);
    }

    // Where the sheet itself goes to standard output, the confirmation must not.
    const bool toStandardOutput = isStandardOutput(output);
    const DxfSaveResult result = writeSheetDxf(sheet, output);
    if (!result.ok())
        return line.failFile(io, ExitBadInput, output, QStringLiteral("cannot write: ") + result.reason);
    (toStandardOutput ? io.err : io.out) << result.message << "\n";
    return ExitOk;
}

} // namespace vg::cli
