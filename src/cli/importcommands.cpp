// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/importcommands.h"

#include "import/importsections.h"

namespace vg::cli {

bool importSectionsForCli(const QString &path, int formatIndex, bool rawNames, SectionList *sections,
                          QString *error, const ImportOptions &options, QStringList *notes)
{
    const SectionImportResult result = importSectionLines(path, formatIndex, options);
    if (!result.ok()) {
        // Where a file does not parse says what to mend.
        if (error)
            *error = result.reason;
        return false;
    }
    if (notes)
        *notes = result.notes;
    if (sections) {
        *sections = crossSectionsFromSectionLines(result.sectionLines, !rawNames);
        // The converted names are the ones the program's tables keep: without
        // the blanks that right-align them.
        if (!rawNames)
            for (CrossSection &s : *sections)
                s.setSectionName(s.sectionName().trimmed());
    }
    return true;
}

} // namespace vg::cli
