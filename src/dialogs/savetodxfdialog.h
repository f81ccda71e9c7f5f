// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF export dialog: a file row whose button picks a file and writes the
// sheet there, and "One file per sheet".
#pragma once

#include "dialogs/sheetfiledialog.h"

namespace vg {

/// "Save to Autocad DXF": the sheet as it stands, or paged with one DXF file
/// per sheet (NAME-01.dxf ...) or with a layout per sheet in one file.
class SaveToDXFDialog : public SheetFileDialog
{
    Q_OBJECT
public:
    explicit SaveToDXFDialog(QWidget *parent = nullptr);

    /// "One file per sheet": page the sections, each sheet a file of its own.
    QCheckBox *perSheetBox() const { return pagedCheckBox(); }
    /// "One file, a layout per sheet": page the sections, each sheet a
    /// paper-space layout of the one file.
    QCheckBox *layoutsBox() const { return layoutsCheckBox(); }
};

} // namespace vg
