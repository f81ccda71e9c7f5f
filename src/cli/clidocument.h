// SPDX-License-Identifier: GPL-3.0-or-later
// What dump and convert share: reading any section file (or a text import)
// into one document, and printing it as JSON.
#pragma once

#include "cli/cli.h"
#include "document/sectiondocument.h"
#include "model/datatype.h"
#include "model/settings.h"

#include <QString>

namespace vg::cli {

/// A section file or text import as the batch tool sees it.
struct CliDocument
{
    QString kind;        ///< "ground", "typical" or "import"
    QString headerJson;  ///< the header record the reader returned, as JSON
    bool ground = false; ///< the settings below belong to the document
    VantrelographInformationRec projinfo;
    VantrelographSectionOptionsRec sectopts;
    PaperSizeRec papersize;
    MapTexts maptexts;
    SectionList sections;
    /// The section file as the document layer opened it (empty for imports).
    SectionDocument document;
};

/// The command-line arguments dump and convert take.
struct CliReadArgs
{
    QStringList positional;
    int format = -1; ///< text import format, or -1 for a section file
    bool typical = false;
    bool rawNames = false;
};

/// Splits args into positional arguments and the import options. On a usage
/// error returns false with the message.
bool parseReadArgs(const QStringList &args, CliReadArgs *out, QString *error);

/// Reads a .gxml/.txml (XML) or .xsg/.xst (legacy binary) file, or with
/// format >= 0 a text import. On failure returns false with a one-line
/// message that names the file.
bool readCliDocument(const QString &path, const CliReadArgs &args, CliDocument *doc, QString *error);

/// One JSON document: kind, header, the settings (ground files only) and the
/// sections, keys in a fixed order, numbers in shortest round-trip form.
QString documentJson(const CliDocument &doc);

} // namespace vg::cli
