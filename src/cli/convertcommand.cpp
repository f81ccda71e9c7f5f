// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/clidocument.h"

#include "files/filereadwritexml.h"

#include <QFileInfo>

namespace vg::cli {

int runConvert(const QStringList &args, CliIo &io)
{
    CliReadArgs parsed;
    QString error;
    if (!parseReadArgs(args, &parsed, &error) || parsed.positional.size() != 2) {
        if (error.isEmpty())
            error = QStringLiteral("usage: convert IN OUT [--format N [--typical] [--raw-names]]");
        io.err << "vantrelograph-cli: convert: " << error << '\n';
        return ExitUsage;
    }
    const QString in = parsed.positional[0];
    const QString out = parsed.positional[1];

    CliDocument doc;
    if (!readCliDocument(in, parsed, &doc, &error)) {
        io.err << "vantrelograph-cli: " << error << '\n';
        return ExitBadInput;
    }

    // A text import becomes a ground document with the default settings,
    // or a typical one.
    bool ground = doc.ground;
    if (doc.kind == QLatin1String("import")) {
        ground = !parsed.typical;
        doc.projinfo = VantrelographInformationRec();
        doc.sectopts = VantrelographSectionOptionsRec();
        doc.papersize = PaperSizeRec();
        doc.maptexts = defaultMapTexts();
    }
    const QString wanted = ground ? QStringLiteral("gxml") : QStringLiteral("txml");
    if (QFileInfo(out).suffix().toLower() != wanted) {
        io.err << "vantrelograph-cli: convert: " << out << ": a " << (ground ? "ground" : "typical")
               << " document is written to a ." << wanted << " file\n";
        return ExitUsage;
    }

    WriteAppHeaderRec header = defaultWriteAppHeader();
    header.SectionType = ground ? 1 : 0;
    doc.sectopts.NumSection = doc.sections.size();
    // Legacy files may hold 8224 (two blanks) for the decimals; they mean 3.
    doc.sectopts.NumDecimalElev = effectiveDecimals(doc.sectopts.NumDecimalElev);
    doc.sectopts.NumDecimalDist = effectiveDecimals(doc.sectopts.NumDecimalDist);

    readWriteXMLFile writer;
    const bool saved = ground ? writer.saveFile(out, header, doc.maptexts, doc.projinfo, doc.papersize,
                                                doc.sectopts, doc.sections, &error)
                              : writer.saveFile(out, header, {}, {}, {}, {}, doc.sections, &error);
    if (!saved) {
        io.err << "vantrelograph-cli: " << error << '\n';
        return ExitBadInput;
    }
    return ExitOk;
}

} // namespace vg::cli
