// SPDX-License-Identifier: GPL-3.0-or-later
// volumes: the cut and fill volumes between the sections of a ground and a
// typical file and the mass ordinate, as a CSV table, from the same sheet
// the export draws.
#include "cli/cli.h"

#include "cli/clidocument.h"
#include "cli/outputfile.h"
#include "document/sheetearthwork.h"
#include "document/sheetpipeline.h"
#include "files/atomicwrite.h"
#include "files/protectedfiles.h"
#include "model/numberformat.h"
#include "volumes/earthwork.h"
#include "volumes/earthworkcsv.h"


#include <cmath>

namespace vg::cli {

namespace {

// One list serves both the check of the output name and the message that refuses it, so an
// extension added here shows up in both.
const QStringList TableExtensions = {QStringLiteral("csv")};

} // namespace

int runVolumes(const CommandLine &line, CliIo &io)
{
    const QStringList files = line.arguments();

    EarthworkOptions options;
    if (line.isSet(QStringLiteral("method"))) {
        // An unknown token gives no value and ends the command; without the option the method
        // EarthworkOptions starts with is kept.
        const std::optional<VolumeMethod> m = volumeMethodFromToken(line.value(QStringLiteral("method")));
        if (!m)
            return line.fail(io, ExitUsage,
                             QStringLiteral("--method takes average-end or prismoidal, not '%1'")
                                 .arg(line.value(QStringLiteral("method"))));
        options.method = *m;
    }
    QString error;
    if (line.isSet(QStringLiteral("cut-factor"))
        && !positiveOptionValue(line, QStringLiteral("cut-factor"), &options.cutFactor, &error))
        return line.fail(io, ExitUsage, error);
    // The value is read into a local first, so options.spacing is touched only when a valid
    // spacing was given.
    if (line.isSet(QStringLiteral("spacing"))) {
        double spacing = 0.0;
        if (!positiveOptionValue(line, QStringLiteral("spacing"), &spacing, &error))
            return line.fail(io, ExitUsage, error);
        options.spacing = spacing;
    }

    // Whether the option was given decides this, not whether its text is empty. The name checks,
    // the atomic write and the confirmation apply only with an output option.
    const bool toFile = line.isSet(QStringLiteral("output"));
    const QString output = line.value(QStringLiteral("output"));
    if (toFile) {
        // Writing the table over one of its own inputs would destroy the project.
        if (writesOver(output, files))
            return line.failFile(io, ExitUsage, output, QStringLiteral("is an input file; choose another output"));
        if (!hasOutputExtension(output, TableExtensions))
            return line.failFile(
                io, ExitUsage, output,
                QStringLiteral("the table is written to a %1 file").arg(extensionListText(TableExtensions)));
    }

    SheetData sheet;
    // No message is added here, since readCliSheet is handed line and io and a second message
    // would follow its own.
    if (!readCliSheet(line, io, files, &sheet))
        return ExitBadInput;
    const EarthworkReport report = computeEarthwork(sheet, options);
    // An error of the computation is put against the first file, so the command relies on at least
    // one file argument.
    if (!report.ok())
        return line.failFile(io, ExitBadInput, files[0], report.error);
    for (const QString &note : report.notes)
        line.warn(io, note);

    const QByteArray table = earthworkCsv(report);
    // Without an output the table is all that goes to io.out, with no confirmation after it, so it
    // can be piped on. The stream takes text, hence the conversion from UTF-8; the file below gets
    // the bytes as they are.
    if (!toFile) {
        io.out << QString::fromUtf8(table);
        return ExitOk;
    }
    // This must be asked before the write. A write that puts a new file in the old one's place
    // gives the path another inode, and it would no longer match the open descriptor.
    const bool toStandardOutput = isStandardOutput(output);
    WriteFailure failure;
    // An out of memory reason is shown by itself, because the prefix would blame the output file
    // for it.
    if (!writeFileAtomically(output, table.constData(), table.size(), &failure))
        return line.failFile(io, ExitBadInput, output,
                             failure.outOfMemory ? failure.reason : QStringLiteral("cannot write: ") + failure.reason);
    (toStandardOutput ? io.err : io.out) << "Saved " << output << "\n";
    return ExitOk;
}

} // namespace vg::cli
