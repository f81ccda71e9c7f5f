// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/savetodxfdialog.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "dialogs/sheetexport.h"
#include "geometry/displayratio.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vg {

namespace {

const QString Title = QStringLiteral("Save to Autocad DXF");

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

} // namespace

SaveToDXFDialog::SaveToDXFDialog(QWidget *parent) : QDialog(parent, titleAndCloseFlags())
{
    const double ratio = computeRatio();
    setObjectName(QStringLiteral("SaveToDXFDialog"));
    setWindowTitle(Title);
    setWindowIcon(QIcon(autocadIconName(ratio)));

    m_fileEdit = new QLineEdit;
    m_fileEdit->setObjectName(QStringLiteral("fileNameEdit"));
    // At least 500 wide and growing with the window; never lower than its
    // text needs, so a path with Thai marks above and below shows whole.
    m_fileEdit->setMinimumWidth(int(500 * ratio));
    m_fileEdit->setFixedHeight(std::max(int(20 * ratio), m_fileEdit->sizeHint().height()));
    m_fileEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_fileButton = new QPushButton;
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileButton->setIcon(QIcon(tierIconName(QStringLiteral("filesave"), ratio)));
    m_fileButton->setIconSize(QSize(int(32 * ratio), int(32 * ratio)));
    m_fileButton->setToolTip(QStringLiteral("Save to Autocad DXF file"));
    connect(m_fileButton, &QPushButton::clicked, this, &SaveToDXFDialog::chooseFileAndExport);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("File Name : ")));
    row->addWidget(m_fileEdit, 1);
    row->addWidget(m_fileButton);

    // Paging: the sections in table order, rows x columns to a sheet, one
    // DXF file per sheet (NAME-01.dxf ...).
    m_perSheet = new QCheckBox(QStringLiteral("One file per sheet"));
    m_perSheet->setObjectName(QStringLiteral("perSheetBox"));
    m_perSheet->setToolTip(QStringLiteral("Place the sections in the rows and columns of the page layout on as "
                                          "many sheets as they need, each sheet in a file of its own"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_perSheet);
    layout->addWidget(buttons);
    // Enter in the file row opens the chooser rather than closing the window.
    m_fileButton->setDefault(true);
    resize(minimumSizeHint());
}

void SaveToDXFDialog::setSheet(const SheetData &sheet)
{
    m_sheet = sheet;
}

void SaveToDXFDialog::chooseFileAndExport()
{
    const FileChoice choice = prompts().saveFileName(
        this, QStringLiteral("Save to Autocad DXF file"),
        {QStringLiteral("Autocad DXF file (*.dxf *.DXF)"), QStringLiteral("All files (*.*)")});
    if (!choice.accepted || choice.path.isEmpty())
        return;
    m_fileEdit->setText(choice.path);
    m_filename = choice.path;
    exportTo(choice.path);
}

bool SaveToDXFDialog::exportTo(const QString &path)
{
    SheetExportOptions options;
    options.format = SheetFileFormat::Dxf;
    options.paged = m_perSheet->isChecked();
    return exportSheetFiles(this, Title, m_sheet, m_sources, path, options);
}

} // namespace vg
