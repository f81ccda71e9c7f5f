// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF export dialog: a file row whose button picks a file and writes the
// sheet there at true scale, on one page or a page per sheet.
#pragma once

#include "dialogs/sheetfiledialog.h"

namespace vg {

/// "Save to PDF": the sheet as it stands on one page, or paged with a page
/// per sheet in one file.
class SaveToPDFDialog : public SheetFileDialog
{
    Q_OBJECT
public:
    explicit SaveToPDFDialog(QWidget *parent = nullptr);

    /// Page the sections over as many sheets as they need, a page each.
    QCheckBox *pagedBox() const { return pagedCheckBox(); }
    /// "Plot style": the inks of the pages, Print at first.
    QComboBox *plotStyleBox() const { return plotStyleComboBox(); }
};

} // namespace vg
