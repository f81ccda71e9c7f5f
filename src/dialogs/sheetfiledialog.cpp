// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sheetfiledialog.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "dialogs/sheetexport.h"
#include "geometry/displayratio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vg {

// Asks for a file name and exports the held sheet to it, with the texts, file format and optional
// controls taken from the given kind. A path arrives either from the file chooser or from Enter in
// the name field, and both ways store it and end in exportTo(). That method turns the check boxes
// and the plot style into export options and leaves the writing and the messages to
// exportSheetFiles().
SheetFileDialog::SheetFileDialog(const SheetFileDialogKind &kind, const QString &windowIcon, QWidget *parent)
    : QDialog(parent, titleAndCloseFlags()), m_kind(kind)
{
    const double ratio = computeRatio();
    setObjectName(kind.objectName);
    setWindowTitle(kind.title);
    setWindowIcon(QIcon(windowIcon));

    m_fileEdit = new QLineEdit;
    m_fileEdit->setObjectName(QStringLiteral("fileNameEdit"));
    // At least 500 wide and growing with the window; never lower than its
    // text needs, so a path with Thai marks above and below shows whole.
    m_fileEdit->setMinimumWidth(int(500 * ratio));
    // At ratio 1 with a size hint of 24 the field is 24 high, not 20.
    m_fileEdit->setFixedHeight(std::max(int(20 * ratio), m_fileEdit->sizeHint().height()));
    m_fileEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_fileButton = new QPushButton;
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileButton->setIcon(QIcon(tierIconName(QStringLiteral("filesave"), ratio)));
    m_fileButton->setIconSize(QSize(int(32 * ratio), int(32 * ratio)));
    m_fileButton->setToolTip(kind.fileTitle);
    connect(m_fileButton, &QPushButton::clicked, this, &SheetFileDialog::chooseFileAndExport);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("File Name : ")));
    row->addWidget(m_fileEdit, 1);
    row->addWidget(m_fileButton);

    // Paging: the sections in table order, rows x columns to a sheet.
    m_paged = new QCheckBox(kind.pagedText);
    m_paged->setObjectName(kind.pagedObjectName);
    m_paged->setToolTip(kind.pagedToolTip);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal);
    // The Close button has the reject role, so it is rejected() that reports its click.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_paged);
    if (!kind.layoutsText.isEmpty()) {
        // Pages too, in one file; so the two choices exclude each other.
        m_layouts = new QCheckBox(kind.layoutsText);
        m_layouts->setObjectName(QStringLiteral("layoutsBox"));
        m_layouts->setToolTip(kind.layoutsToolTip);
        // Checking one box unchecks the other. That second toggle arrives with on false and does
        // nothing, so the pair cannot loop, and both may be off for a single sheet.
        connect(m_layouts, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                m_paged->setChecked(false);
        });
        connect(m_paged, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                m_layouts->setChecked(false);
        });
        layout->addWidget(m_layouts);
    }
    if (kind.plotStyles) {
        m_plotStyle = new QComboBox;
        m_plotStyle->setObjectName(QStringLiteral("plotStyleBox"));
        // The style is stored as item data, so the default is found and exportTo() reads it back
        // by value; the order of the entries can change freely.
        for (const PlotStyle style : {PlotStyle::Print, PlotStyle::Monochrome, PlotStyle::Screen})
            m_plotStyle->addItem(plotStyleTitle(style), int(style));
        m_plotStyle->setCurrentIndex(m_plotStyle->findData(int(DefaultPlotStyle)));
        m_plotStyle->setToolTip(QStringLiteral("Print: colours that are pale on white paper (yellow, green, cyan) "
                                               "printed dark; Monochrome: everything black; Screen: the colours "
                                               "of the DXF drawing"));
        auto *styleRow = new QHBoxLayout;
        auto *label = new QLabel(QStringLiteral("Plot style : "));
        label->setBuddy(m_plotStyle);
        styleRow->addWidget(label);
        styleRow->addWidget(m_plotStyle);
        styleRow->addStretch(1);
        layout->addLayout(styleRow);
    }
    layout->addWidget(buttons);
    // Enter in the file row opens the chooser rather than closing the window.
    m_fileButton->setDefault(true);
    resize(minimumSizeHint());
}

// Cancelling leaves the field and m_filename as they were. An accepted path is stored before the
// export runs, so it stays even when the export fails.
void SheetFileDialog::chooseFileAndExport()
{
    const FileChoice choice = prompts().saveFileName(this, m_kind.fileTitle, m_kind.filters);
    if (!choice.accepted || choice.path.isEmpty())
        return;
    m_fileEdit->setText(choice.path);
    m_filename = choice.path;
    exportTo(choice.path);
}

// Handles Enter only when the name field has focus and holds more than blanks. Everything else
// goes to QDialog, where Enter in a blank field presses the default button and opens the chooser.
void SheetFileDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = m_fileEdit->text().trimmed();
    if (!enter || !m_fileEdit->hasFocus() || typed.isEmpty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // A relative name is resolved against the current working directory, so the user sees and
    // confirms the full path.
    QString path = QFileInfo(typed).absoluteFilePath();
    // Only a name without a suffix gets one: "plan" becomes "plan.dxf" for a DXF kind, while
    // "plan.v2" counts as having the suffix "v2" and stays. This must come before the existence
    // check, so that the question is about the completed name.
    if (QFileInfo(path).suffix().isEmpty()) {
        switch (m_kind.format) {
        case SheetFileFormat::Dxf:
            path += QStringLiteral(".dxf");
            break;
        case SheetFileFormat::Pdf:
            path += QStringLiteral(".pdf");
            break;
        case SheetFileFormat::Png:
            path += QStringLiteral(".png");
            break;
        }
    }
    // A typed name has had no file dialog to ask about a file already there.
    if (QFileInfo::exists(path)
        && !prompts().question(this, m_kind.title,
                               QStringLiteral("\"%1\" already exists.\nDo you want to replace it?").arg(path)))
        return;
    // Reached only when the name is new or replacing was agreed to; a refusal leaves the typed
    // text for correction.
    m_fileEdit->setText(path);
    m_filename = path;
    exportTo(path);
}

bool SheetFileDialog::exportTo(const QString &path)
{
    SheetExportOptions options;
    options.format = m_kind.format;
    options.paged = m_paged->isChecked();
    // Layouts are pages as well, but the paged box is unchecked whenever this one is on, so paged
    // has to be set here too. The box exists only for kinds with a layouts text.
    if (m_layouts && m_layouts->isChecked()) {
        options.paged = true;
        options.layouts = true;
    }
    // Without a plot style box the options keep their own default style.
    if (m_plotStyle)
        options.plotStyle = PlotStyle(m_plotStyle->currentData().toInt());
    return exportSheetFiles(this, m_kind.title, m_sheet, m_sources, path, options);
}

} // namespace vg
