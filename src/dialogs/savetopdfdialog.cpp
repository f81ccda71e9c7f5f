// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/savetopdfdialog.h"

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

const QString Title = QStringLiteral("Save to PDF");

} // namespace

SaveToPDFDialog::SaveToPDFDialog(QWidget *parent) : QDialog(parent, titleAndCloseFlags())
{
    const double ratio = computeRatio();
    setObjectName(QStringLiteral("SaveToPDFDialog"));
    setWindowTitle(Title);
    setWindowIcon(QIcon(windowIconName(QStringLiteral("filesave"), ratio)));

    m_fileEdit = new QLineEdit;
    m_fileEdit->setObjectName(QStringLiteral("fileNameEdit"));
    m_fileEdit->setMinimumWidth(int(500 * ratio));
    m_fileEdit->setFixedHeight(std::max(int(20 * ratio), m_fileEdit->sizeHint().height()));
    m_fileEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_fileButton = new QPushButton;
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileButton->setIcon(QIcon(tierIconName(QStringLiteral("filesave"), ratio)));
    m_fileButton->setIconSize(QSize(int(32 * ratio), int(32 * ratio)));
    m_fileButton->setToolTip(QStringLiteral("Save to PDF file"));
    connect(m_fileButton, &QPushButton::clicked, this, &SaveToPDFDialog::chooseFileAndExport);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("File Name : ")));
    row->addWidget(m_fileEdit, 1);
    row->addWidget(m_fileButton);

    m_paged = new QCheckBox(QStringLiteral("One page per sheet, as many sheets as the sections need"));
    m_paged->setObjectName(QStringLiteral("pagedBox"));
    m_paged->setToolTip(QStringLiteral("Place the sections in the rows and columns of the page layout on as many "
                                       "sheets as they need; otherwise every section stays where the sheet has it"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_paged);
    layout->addWidget(buttons);
    // Enter in the file row opens the chooser rather than closing the window.
    m_fileButton->setDefault(true);
    resize(minimumSizeHint());
}

void SaveToPDFDialog::setSheet(const SheetData &sheet)
{
    m_sheet = sheet;
}

void SaveToPDFDialog::chooseFileAndExport()
{
    const FileChoice choice = prompts().saveFileName(
        this, QStringLiteral("Save to PDF file"), {QStringLiteral("PDF file (*.pdf *.PDF)"), QStringLiteral("All files (*.*)")});
    if (!choice.accepted || choice.path.isEmpty())
        return;
    m_fileEdit->setText(choice.path);
    m_filename = choice.path;
    exportTo(choice.path);
}

bool SaveToPDFDialog::exportTo(const QString &path)
{
    SheetExportOptions options;
    options.format = SheetFileFormat::Pdf;
    options.paged = m_paged->isChecked();
    return exportSheetFiles(this, Title, m_sheet, m_sources, path, options);
}

} // namespace vg
