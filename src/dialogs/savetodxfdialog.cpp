// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/savetodxfdialog.h"

#include "geometry/displayratio.h"

namespace vg {

namespace {

// Supplies what sets the DXF export apart from other sheet exports: its texts, file filters,
// format and window icon. The constructor passes these to SheetFileDialog and adds no behaviour of
// its own. The icon limits are tested in rising order, so a ratio of 1.5 gets the 48 picture and
// anything above 3 the 128 one.
QString autocadIconName(double ratio)
{
    if (ratio <= 1.0)
        return QStringLiteral(":autocad-32.png");
    if (ratio <= 2.0)
        return QStringLiteral(":autocad-48.png");
    if (ratio <= 3.0)
        return QStringLiteral(":autocad-64.png");
    return QStringLiteral(":autocad-128.png");
}

SheetFileDialogKind dxfKind()
{
    SheetFileDialogKind kind;
    kind.objectName = QStringLiteral("SaveToDXFDialog");
    kind.title = QStringLiteral("Save to Autocad DXF");
    kind.fileTitle = QStringLiteral("Save to Autocad DXF file");
    kind.filters = QStringList{QStringLiteral("Autocad DXF file (*.dxf *.DXF)"), QStringLiteral("All files (*.*)")};
    kind.pagedText = QStringLiteral("One file per sheet");
    kind.pagedObjectName = QStringLiteral("perSheetBox");
    kind.pagedToolTip = QStringLiteral("Place the sections in the rows and columns of the page layout on as "
                                       "many sheets as they need, each sheet in a file of its own");
    kind.format = SheetFileFormat::Dxf;
    // These two texts describe a second way of paging, beside the one file per sheet described by
    // the paged texts above.
    kind.layoutsText = QStringLiteral("One file, a layout per sheet");
    kind.layoutsToolTip = QStringLiteral("Place the sections in the rows and columns of the page layout on as many "
                                         "sheets as they need, each sheet a paper-space layout (\"Sheet 01\" ...) "
                                         "of one file");
    return kind;
}

} // namespace

SaveToDXFDialog::SaveToDXFDialog(QWidget *parent)
    : SheetFileDialog(dxfKind(), autocadIconName(computeRatio()), parent)
{
}

} // namespace vg
