// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/reportdialog.h"

#include "dialogs/dialogutil.h"
#include "geometry/displayratio.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vg {

// Shows a block of text for reading and copying. The constructor creates the heading, the
// read-only text box and the buttons but leaves heading and text empty; setReport() fills them and
// may be called again for another report. The copy button runs copyToClipboard(), which takes its
// string from text() and so from the box itself, not from a separately kept copy.
ReportDialog::ReportDialog(QWidget *parent) : QDialog(parent, titleAndCloseFlags())
{
    const double ratio = computeRatio();
    setObjectName(QStringLiteral("ReportDialog"));

    m_heading = new QLabel;
    m_heading->setWordWrap(true);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("reportText"));
    m_text->setReadOnly(true);
    // Long lines keep their shape and scroll sideways.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for long lines, but never more than the screen leaves beside the
    // heading and the buttons.
    m_text->setMinimumSize(windowSizeFor(QSize(760, 240), ratio).boundedTo(windowRoom(this) - QSize(40, 160)));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal);
    m_copy = buttons->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    m_copy->setToolTip(QStringLiteral("Copy the report to the clipboard"));
    connect(m_copy, &QPushButton::clicked, this, &ReportDialog::copyToClipboard);
    // Close has the reject role, so its click arrives here as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);
}

void ReportDialog::setReport(const QString &title, const QString &heading, const QString &text)
{
    setWindowTitle(title);
    m_heading->setText(heading);
    // An empty heading is hidden so that its label takes no room above the text; a later report
    // with a heading shows it again.
    m_heading->setVisible(!heading.isEmpty());
    m_text->setPlainText(text);
}

QString ReportDialog::text() const
{
    return m_text->toPlainText();
}

void ReportDialog::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(text());
}

} // namespace vg
