// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/savetopdfdialog.h"

#include "dialogs/dialogutil.h"
#include "geometry/displayratio.h"

namespace vg {

namespace {

// Describes the PDF export to the shared SheetFileDialog through its names, texts, filters and
// format. The constructor adds only the window icon, chosen for the display ratio, and leaves the
// rest to the base class.
SheetFileDialogKind pdfKind()
{
    SheetFileDialogKind kind;
    kind.objectName = QStringLiteral("SaveToPDFDialog");
    kind.title = QStringLiteral("Save to PDF");
    kind.fileTitle = QStringLiteral("Save to PDF file");
    kind.filters = QStringList{QStringLiteral("PDF file (*.pdf *.PDF)"), QStringLiteral("All files (*.*)")};
    kind.pagedText = QStringLiteral("One page per sheet, as many sheets as the sections need");
    kind.pagedObjectName = QStringLiteral("pagedBox");
    kind.pagedToolTip = QStringLiteral("Place the sections in the rows and columns of the page layout on as many "
                                       "sheets as they need; otherwise every section stays where the sheet has it");
    kind.format = SheetFileFormat::Pdf;
    // Set here because this dialog offers the plot style box that plotStyleBox() hands out.
    kind.plotStyles = true;
    return kind;
}

} // namespace

SaveToPDFDialog::SaveToPDFDialog(QWidget *parent)
    : SheetFileDialog(pdfKind(), windowIconName(QStringLiteral("filesave"), computeRatio()), parent)
{
}

} // namespace vg
