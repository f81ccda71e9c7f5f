// SPDX-License-Identifier: GPL-3.0-or-later
// What dump, convert and export share: reading any section file (or a text
// import) into one document through the document layer, and printing it as JSON.
#pragma once

#include "cli/cli.h"
#include "document/sectiondocument.h"
#include "import/importsections.h"
#include "model/datatype.h"
#include "sheet/sheetdata.h"

#include <QString>
#include <QStringList>

namespace vg::cli {

/// A section file or text import as the batch tool sees it.
struct CliDocument
{
    QString kind; ///< "ground", "typical" or "import"
    /// The header the reader returned (for an import, the one this program writes).
    ReadAppHeaderXMLRec header;
    /// The document as the document layer opened it; for an import, a new
    /// document of the kind --typical asks for, holding the imported sections.
    SectionDocument document;

    bool isImport() const { return kind == QLatin1String("import"); }
};

/// The options of a command that reads a text import or a LandXML file:
/// --format, --typical, --raw-names, --alignment, --surface, --origin,
/// --centre-code, --tolerance.
QVector<CliOption> importOptions();

/// How the import options ask to read a file.
struct ReadChoice
{
    int format = -1; ///< text import format, or -1 for a section file
    bool typical = false;
    bool rawNames = false;
    /// Of a LandXML file (.xml): the alignment and the surface; null for the defaults.
    QString alignment;
    QString surface;
    /// Of a HEC-RAS geometry file and of survey points.
    ImportOptions options;
};

/// Reads the import options of line; on a usage error reports it and returns
/// false with the exit code in exitCode. A HEC-RAS geometry file (by its
/// extension .g01 to .g99 or its first line) is read as format 25 without
/// --format.
bool readChoiceFrom(const CommandLine &line, CliIo &io, ReadChoice *choice, int *exitCode);

/// Reads a .gxml/.txml (XML) or .xsg/.xst (legacy binary) file, with a
/// format a text import, or the cross sections of a LandXML file (.xml, an
/// import like a text one; its notes are printed as warnings). On failure
/// reports a one-line message that names the file and returns false. The
/// notes of a text import are printed as warnings too, one line each:
/// "vantrelograph-cli: COMMAND: warning: FILE: NOTE".
bool readCliDocument(const CommandLine &line, CliIo &io, const QString &path, const ReadChoice &choice,
                     CliDocument *doc);

/// The sheet of a command that draws or measures a pair (export, volumes):
/// files[0] read as the ground file and files[1], when given, as the typical
/// file, each refused when it is of the other kind; --close-ends applied;
/// then prepared as the main window prepares it. On failure reports a
/// one-line message that names the file and returns false.
bool readCliSheet(const CommandLine &line, CliIo &io, const QStringList &files, SheetData *sheet);

/// One JSON document: kind, header, the settings (ground files only) and the
/// sections, keys in a fixed order, numbers in shortest round-trip form.
QString documentJson(const CliDocument &doc);

} // namespace vg::cli
