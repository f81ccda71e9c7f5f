// SPDX-License-Identifier: GPL-3.0-or-later
// export: a ground document (and its typical sections) to one DXF sheet,
// computed and written exactly as the main window's export does.
#include "cli/cli.h"

#include "cli/clidocument.h"
#include "document/sheetpipeline.h"

#include <QFileInfo>

namespace vg::cli {

int runExport(const QStringList &args, CliIo &io)
{
    QStringList files;
    QString output;
    bool layout = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            if (i + 1 >= args.size() || !output.isEmpty()) {
                io.err << "vantrelograph-cli: export: -o needs one output file\n";
                return ExitUsage;
            }
            output = args[++i];
        } else if (a == QLatin1String("--layout")) {
            layout = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            io.err << "vantrelograph-cli: export: unknown option '" << a << "'\n";
            return ExitUsage;
        } else {
            files << a;
        }
    }
    if (files.isEmpty() || files.size() > 2 || output.isEmpty()) {
        io.err << "usage: vantrelograph-cli export GROUND [TYPICAL] -o OUT.dxf [--layout]\n";
        return ExitUsage;
    }

    // Writing the sheet over one of its own inputs would destroy the project.
    const QString target = QFileInfo(output).canonicalFilePath();
    for (const QString &f : files) {
        if (!target.isEmpty() && QFileInfo(f).canonicalFilePath() == target) {
            io.err << "vantrelograph-cli: export: " << output << ": is an input file; choose another output\n";
            return ExitUsage;
        }
    }

    const CliReadArgs readArgs;
    CliDocument ground;
    QString error;
    if (!readCliDocument(files[0], readArgs, &ground, &error)) {
        io.err << "vantrelograph-cli: " << error << "\n";
        return ExitBadInput;
    }
    if (!ground.ground) {
        io.err << "vantrelograph-cli: export: " << files[0] << ": a typical section file, not a ground file\n";
        return ExitBadInput;
    }
    CliDocument typical;
    if (files.size() == 2) {
        if (!readCliDocument(files[1], readArgs, &typical, &error)) {
            io.err << "vantrelograph-cli: " << error << "\n";
            return ExitBadInput;
        }
        if (typical.ground) {
            io.err << "vantrelograph-cli: export: " << files[1] << ": a ground section file, not a typical file\n";
            return ExitBadInput;
        }
    }

    SheetData sheet = prepareSheet(ground.document, typical.document);
    // A scale or spacing of zero would put every entity at infinity: refuse the
    // file rather than write a sheet with nothing on it.
    if (!sheet.problem.isEmpty()) {
        io.err << "vantrelograph-cli: export: " << files[0] << ": " << sheet.problem << "\n";
        return ExitBadInput;
    }
    if (layout) {
        const QString warning = applyLayoutFromOptions(&sheet);
        if (!warning.isEmpty())
            io.err << "Warning: " << warning << "\n";
    }

    const DxfSaveResult result = writeSheetDxf(sheet, output);
    if (!result.ok()) {
        // The message box text, on one line like every other message of the tool.
        const QString message = QString(result.message).replace(QLatin1Char('\n'), QLatin1Char(' '));
        io.err << "vantrelograph-cli: export: " << result.title << ": " << message << "\n";
        return ExitBadInput;
    }
    io.out << result.message << "\n";
    return ExitOk;
}

} // namespace vg::cli
