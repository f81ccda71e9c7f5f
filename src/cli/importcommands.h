// SPDX-License-Identifier: GPL-3.0-or-later
// Text import for the batch tool: a file in one of the known formats read into
// sections as the import dialog's "Copy >>" makes them.
#pragma once

#include "import/importsections.h"
#include "model/datatype.h"

#include <QStringList>

namespace vg::cli {

/// Reads path with the reader of format formatIndex (0 to 26) into sections with
/// keys 0.. and paper position (0, 0, 0). Station names become "1 + 000" form
/// without surrounding blanks, as the tables keep them, unless rawNames. On
/// failure returns false with the reason in error, without the file's name.
/// notes, when given, receives what the user should know about the sections
/// (one line each).
bool importSectionsForCli(const QString &path, int formatIndex, bool rawNames, SectionList *sections,
                          QString *error, const ImportOptions &options = ImportOptions(),
                          QStringList *notes = nullptr);

} // namespace vg::cli
