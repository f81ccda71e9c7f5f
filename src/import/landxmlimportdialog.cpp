// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/landxmlimportdialog.h"

#include "dialogs/dialogutil.h"
#include "geometry/displayratio.h"
#include "import/visualtextfile.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vg {

namespace {

// Lets the user pick one alignment of a LandXML file, one of its surfaces and the table the
// sections go to. Control runs one way: a new alignment refills the surface list, a new alignment
// or target picks the default surface again, and each such change ends in updateSummary(), which
// writes the result in words and decides whether Import can be pressed. List rows serve directly
// as indexes into the alignments and their surfaces, so neither list may be sorted or filtered.
// The document itself is made when chosenDocument() is called.
QString crossSectCount(int n)
{
    return n == 1 ? QStringLiteral("1 cross section") : QStringLiteral("%1 cross sections").arg(n);
}

// Both texts go into one arg() call, so a "%2" inside a name from the file is not taken for a
// placeholder. "No surface" is added just when there are cross sections; an alignment without them
// reads "0 cross sections".
QString alignmentLine(const LandXmlAlignmentSummary &a)
{
    const QString name = a.name.isEmpty() ? QStringLiteral("(no name)") : a.name;
    if (a.surfaces.isEmpty() && a.crossSects > 0)
        return QStringLiteral("%1 - %2, no surface").arg(name, crossSectCount(a.crossSects));
    return QStringLiteral("%1 - %2").arg(name, crossSectCount(a.crossSects));
}

} // namespace

LandXmlImportDialog::LandXmlImportDialog(QWidget *parent, const QString &path, const LandXmlCrossSectionFile &file,
                                         DocumentKind target)
    : QDialog(parent), m_file(file), m_alignments(file.alignments())
{
    setObjectName(QStringLiteral("LandXmlImportDialog"));
    const double ratio = computeRatio();
    setupImportDialogWindow(this, ratio);
    setWindowTitle(QStringLiteral("Import LandXML cross sections"));
    // Wide enough for a surface's name and its counts side by side.
    resize(windowSizeFor(QSize(900, 520), ratio));

    auto *fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    QString about = QStringLiteral("File: %1").arg(QFileInfo(path).fileName());
    if (!file.projectName().isEmpty())
        about += QStringLiteral("    Project: %1").arg(file.projectName());
    about += QStringLiteral("    Units: %1").arg(file.units().description());
    fileLabel->setText(about);
    fileLabel->setToolTip(path);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_alignmentList = new QListWidget(this);
    m_alignmentList->setObjectName(QStringLiteral("alignmentList"));
    // Alignments without a surface are added as disabled rows, not skipped, because the row number
    // must stay the index into m_alignments.
    for (const LandXmlAlignmentSummary &a : qAsConst(m_alignments)) {
        auto *item = new QListWidgetItem(alignmentLine(a), m_alignmentList);
        // An alignment without a surface in its cross sections has nothing to give.
        if (a.surfaces.isEmpty())
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    m_surfaceList = new QListWidget(this);
    m_surfaceList->setObjectName(QStringLiteral("surfaceList"));

    auto *targetBox = new QGroupBox(QStringLiteral("Cross section target"), this);
    m_groundRadio = new QRadioButton(QStringLiteral("Copy to Existing ground section"), targetBox);
    m_groundRadio->setObjectName(QStringLiteral("groundRadio"));
    m_typicalRadio = new QRadioButton(QStringLiteral("Copy to Typical section"), targetBox);
    m_typicalRadio->setObjectName(QStringLiteral("typicalRadio"));
    auto *targetLayout = new QHBoxLayout(targetBox);
    targetLayout->addWidget(m_groundRadio);
    targetLayout->addWidget(m_typicalRadio);
    targetLayout->addStretch();

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    m_summary->setWordWrap(true);
    // Two lines always, so that the lists above do not move as it changes.
    m_summary->setMinimumHeight(m_summary->fontMetrics().lineSpacing() * 2 + 4);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Import"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("importButton"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Alignments"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Surfaces of the alignment"), this), 0, 1);
    lists->addWidget(m_alignmentList, 1, 0);
    lists->addWidget(m_surfaceList, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(lists, 1);
    layout->addWidget(targetBox);
    layout->addWidget(m_summary);
    layout->addWidget(m_buttons);

    (target == DocumentKind::Typical ? m_typicalRadio : m_groundRadio)->setChecked(true);
    // Connected after the first radio button is checked, so that setting the target does not
    // choose a surface before an alignment is current. The surfaces must be filled before the
    // default is chosen, as its row has to exist.
    connect(m_alignmentList, &QListWidget::currentRowChanged, this, [this] {
        fillSurfaces();
        chooseDefaultSurface();
    });
    connect(m_surfaceList, &QListWidget::currentRowChanged, this, &LandXmlImportDialog::updateSummary);
    // One connection is enough for both buttons: they exclude each other within their group box,
    // so the ground button toggles whichever is pressed.
    connect(m_groundRadio, &QRadioButton::toggled, this, [this] { chooseDefaultSurface(); });

    m_alignmentList->setCurrentRow(file.defaultAlignment());
    // Needed when the line above changes no row, as with -1, for then no signal has set the text
    // and the Import button.
    updateSummary();
    fitOnScreen(this, size());
}

int LandXmlImportDialog::alignmentIndex() const
{
    return m_alignmentList->currentRow();
}

// Is -1 when no surface is current, for example after fillSurfaces() has emptied the list.
int LandXmlImportDialog::surfaceIndex() const
{
    return m_surfaceList->currentRow();
}

DocumentKind LandXmlImportDialog::target() const
{
    return m_typicalRadio->isChecked() ? DocumentKind::Typical : DocumentKind::Ground;
}

// Works through the same signal as a click, so the surfaces are refilled and the default is
// chosen. Call setSurfaceIndex() after this, not before, or its choice is lost.
void LandXmlImportDialog::setAlignmentIndex(int index)
{
    m_alignmentList->setCurrentRow(index);
}

void LandXmlImportDialog::setSurfaceIndex(int index)
{
    m_surfaceList->setCurrentRow(index);
}

// A real change of target also picks the default surface anew, so a surface set earlier is
// replaced. Setting the target that is already checked emits nothing and keeps the surface.
void LandXmlImportDialog::setTarget(DocumentKind kind)
{
    (kind == DocumentKind::Typical ? m_typicalRadio : m_groundRadio)->setChecked(true);
}

// Reads the current choice on each call. Once Import was pressed both indexes are in range, since
// updateSummary() enables the button for no other state; before that either can be -1.
OpenedLandXmlFile LandXmlImportDialog::chosenDocument() const
{
    return landXmlDocument(m_file, target(), alignmentIndex(), surfaceIndex());
}

void LandXmlImportDialog::fillSurfaces()
{
    // Keeps row changes during the refill from running updateSummary() on a half-filled list. The
    // summary is therefore stale on return, and the caller has to follow with
    // chooseDefaultSurface().
    const QSignalBlocker quiet(m_surfaceList);
    m_surfaceList->clear();
    const int a = alignmentIndex();
    if (a < 0 || a >= m_alignments.size())
        return;
    const LandXmlAlignmentSummary &alignment = m_alignments.at(a);
    // A surface labelled EG found in 12 of 15 cross sections reads "EG - in 12 of 15 cross
    // sections".
    for (const LandXmlSurfaceSummary &s : alignment.surfaces)
        m_surfaceList->addItem(QStringLiteral("%1 - in %2 of %3").arg(s.label(), QString::number(s.crossSects),
                                                                          crossSectCount(alignment.crossSects)));
}

void LandXmlImportDialog::chooseDefaultSurface()
{
    const LandXmlSectionRole role = landXmlRole(target());
    m_surfaceList->setCurrentRow(m_file.defaultSurface(alignmentIndex(), role));
    // Called directly as well, because the default may be the row that is already current: no
    // signal comes then, yet the text names the target, which may have changed.
    updateSummary();
}

void LandXmlImportDialog::updateSummary()
{
    const int a = alignmentIndex();
    const int s = surfaceIndex();
    QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok);
    // The alignment is tested first, since the surface count is read from it. An empty list gives
    // -1 and ends here too.
    if (a < 0 || a >= m_alignments.size() || s < 0 || s >= m_alignments.at(a).surfaces.size()) {
        m_summary->setText(QStringLiteral("Choose an alignment and one of its surfaces."));
        ok->setEnabled(false);
        return;
    }
    const LandXmlAlignmentSummary &alignment = m_alignments.at(a);
    const int read = alignment.surfaces.at(s).crossSects;
    // Cross sections of the alignment that lack the surface: with 15 in all and 12 read, 3 are
    // reported as left out.
    const int left = alignment.crossSects - read;
    QString text = QStringLiteral("%1 of surface %2 will replace the %3 sections.")
                       .arg(crossSectCount(read), alignment.surfaces.at(s).label(),
                            target() == DocumentKind::Typical ? QStringLiteral("typical")
                                                              : QStringLiteral("existing ground"));
    if (left > 0)
        text += QStringLiteral(" %1 without this surface %2 left out.")
                    .arg(crossSectCount(left), left == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    if (m_file.units().isImperial())
        text += QStringLiteral(" The file is in %1: its numbers are kept as they are.").arg(m_file.units().linearUnit);
    m_summary->setText(text);
    // A surface with no cross sections can be looked at but not imported, as it would replace the
    // table with nothing.
    ok->setEnabled(read > 0);
}

} // namespace vg
