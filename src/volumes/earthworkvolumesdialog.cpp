// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/earthworkvolumesdialog.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "files/atomicwrite.h"
#include "files/protectedfiles.h"
#include "geometry/displayratio.h"
#include "model/numberformat.h"
#include "volumes/earthworkcsv.h"
#include "volumes/earthworktablemodel.h"
#include "volumes/masshauldiagram.h"
#include "volumes/stations.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

const QString DialogTitle = QStringLiteral("Earthwork Volumes");

QString volumeText(double value)
{
    return earthworkQuantityText(value) + QStringLiteral(" m\u00b3");
}

/// A station as k+mmm, with decimals only when it has them.
QString endStationText(double station)
{
    // Station 1025 is passed on with no decimals and 1025.5 with three. The comparison is exact,
    // so the smallest fraction brings the decimals in.
    return stationText(station, station == std::round(station) ? 0 : 3);
}

} // namespace

EarthworkVolumesDialog::EarthworkVolumesDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DialogTitle);
    const double ratio = computeRatio();

    // Each entry stores its method as item data. options() and setOptions() go by that data, so
    // the entries can be reordered without breaking either.
    m_method = new QComboBox(this);
    for (VolumeMethod m : {VolumeMethod::AverageEnd, VolumeMethod::Prismoidal})
        m_method->addItem(volumeMethodLabel(m), int(m));

    m_cutFactor = new QDoubleSpinBox(this);
    // The decimals are set before the range because the box rounds its limits to the decimals in
    // force: with the default two, the lower limit of 0.001 would become 0, a factor that
    // computeEarthwork() refuses.
    m_cutFactor->setDecimals(3);
    m_cutFactor->setRange(0.001, 10.0);
    m_cutFactor->setSingleStep(0.01);
    m_cutFactor->setValue(1.0);
    m_cutFactor->setToolTip(QStringLiteral("Shrinkage (below 1) or bulking (above 1) of the cut: the mass "
                                           "ordinate counts this factor times the cut volume."));

    m_useSpacing = new QCheckBox(QStringLiteral("Uniform spacing"), this);
    m_useSpacing->setToolTip(QStringLiteral("Number the sections 0, D, 2D, ... in table order instead of reading "
                                            "the stations from their names."));
    m_spacing = new QDoubleSpinBox(this);
    // As with the cut factor, the decimals come first so that the lower limit stays above 0.
    m_spacing->setDecimals(3);
    m_spacing->setRange(0.001, 100000.0);
    m_spacing->setValue(25.0);
    m_spacing->setSuffix(QStringLiteral(" m"));
    // Matches the check box, which starts unchecked; its toggled handler keeps the two in step
    // from then on.
    m_spacing->setEnabled(false);

    auto *options = new QHBoxLayout;
    auto *form1 = new QFormLayout;
    form1->addRow(QStringLiteral("Method:"), m_method);
    auto *form2 = new QFormLayout;
    form2->addRow(QStringLiteral("Cut factor:"), m_cutFactor);
    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(m_useSpacing);
    spacingRow->addWidget(m_spacing);
    options->addLayout(form1);
    options->addSpacing(int(24 * ratio));
    options->addLayout(form2);
    options->addSpacing(int(24 * ratio));
    options->addLayout(spacingRow);
    options->addStretch(1);

    m_model = new EarthworkTableModel(this);
    m_table = new QTableView(this);
    // The model has to be in place before the resize modes below, since the name column must exist
    // to be given its own.
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    // Read only: Tab goes on to the next control instead of from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Comes after the call for all columns, which would otherwise overwrite the stretch. The names
    // take up the width that the numbers leave.
    m_table->horizontalHeader()->setSectionResizeMode(EarthworkNameColumn, QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A few rows always show; on a screen too low for them and the diagram
    // the dialog scrolls instead of squeezing the table to a line.
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height()
                              + 5 * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());

    m_totals = new QLabel(this);
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A few lines high and scrolled beyond: a road of sections without typical
    // sections has a note for each, which must not push the table, the diagram
    // and the buttons off the screen.
    m_notes = new QPlainTextEdit(this);
    m_notes->setReadOnly(true);
    // Without a frame or a filled background the notes read as part of the dialog and not as a
    // field to type in.
    m_notes->setFrameShape(QFrame::NoFrame);
    m_notes->setBackgroundRole(QPalette::Window);
    m_notes->viewport()->setAutoFillBackground(false);

    m_diagram = new MassHaulDiagram(this);

    auto *tablePart = new QWidget(this);
    auto *tableLayout = new QVBoxLayout(tablePart);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(m_table, 1);
    tableLayout->addWidget(m_totals);
    tableLayout->addWidget(m_notes);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(tablePart);
    splitter->addWidget(m_diagram);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Keeps the user from dragging the table or the diagram down to nothing.
    splitter->setChildrenCollapsible(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role only reports the click, so saving leaves the dialog open.
    m_saveCsv = buttons->addButton(QStringLiteral("Save CSV..."), QDialogButtonBox::ActionRole);
    m_savePng = buttons->addButton(QStringLiteral("Save diagram as PNG..."), QDialogButtonBox::ActionRole);
    // Enter after typing a factor or a spacing only takes the value: it opens
    // no file dialog and does not close the table.
    for (QAbstractButton *b : buttons->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(b))
            push->setAutoDefault(false);
    }
    // The Close button has the reject role, so it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_saveCsv, &QPushButton::clicked, this, &EarthworkVolumesDialog::saveCsv);
    connect(m_savePng, &QPushButton::clicked, this, &EarthworkVolumesDialog::saveDiagramPng);

    // The options, the table and the diagram scroll on a screen too small
    // for them; the buttons stay on it.
    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(options);
    contentLayout->addWidget(splitter, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrollingArea(content, this), 1);
    layout->addWidget(buttons);

    // The option signals are connected only now, after the starting values were set and the
    // widgets built. An earlier connection would run recompute() before the model, the diagram and
    // the notes exist.
    connect(m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { recompute(); });
    connect(m_cutFactor, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { recompute(); });
    connect(m_spacing, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { recompute(); });
    connect(m_useSpacing, &QCheckBox::toggled, this, [this](bool on) {
        m_spacing->setEnabled(on);
        recompute();
    });

    // Brings the buttons, totals and notes in line with the starting options. It has to follow the
    // creation of the main layout, whose margins recompute() reads.
    recompute();
    fitOnScreen(this, windowSizeFor(QSize(1120, 800), ratio));
}

EarthworkVolumesDialog::~EarthworkVolumesDialog() = default;

void EarthworkVolumesDialog::setSheet(const SheetData &sheet, const QStringList &projectFiles)
{
    // The sheet is kept because each later change of an option computes the volumes from it again.
    // The project files serve askSavePath(), which suggests a name from the first and refuses to
    // write over any of them.
    m_sheet = sheet;
    m_projectFiles = projectFiles;
    recompute();
}

EarthworkOptions EarthworkVolumesDialog::options() const
{
    EarthworkOptions o;
    o.method = VolumeMethod(m_method->currentData().toInt());
    o.cutFactor = m_cutFactor->value();
    // Without the check mark the spacing stays unset, whatever number the disabled box still
    // holds, and the stations are read from the section names.
    if (m_useSpacing->isChecked())
        o.spacing = m_spacing->value();
    return o;
}

void EarthworkVolumesDialog::setOptions(const EarthworkOptions &options)
{
    // Each setter below may fire its change signal. The flag makes recompute() return at once, so
    // no report is made from a mix of old and new options.
    m_filling = true;
    m_method->setCurrentIndex(m_method->findData(int(options.method)));
    // The boxes clamp and round what they are given: a factor of 20 becomes 10. The report is made
    // from what options() reads back, not from the argument.
    m_cutFactor->setValue(options.cutFactor);
    m_useSpacing->setChecked(options.spacing.has_value());
    m_spacing->setEnabled(options.spacing.has_value());
    if (options.spacing)
        m_spacing->setValue(*options.spacing);
    // The flag must be cleared before the call below, which would otherwise do nothing; that one
    // call then covers all the changes.
    m_filling = false;
    recompute();
}

void EarthworkVolumesDialog::recompute()
{
    if (m_filling)
        return;
    // The report is kept as a member so that the table, the diagram and both save methods work
    // from the same result.
    m_report = computeEarthwork(m_sheet, options());
    m_model->setReport(m_report);
    m_diagram->setReport(m_report);

    // A failed report has no rows, and the totals text below calls last(), which needs one.
    const bool usable = m_report.ok() && !m_report.rows.isEmpty();
    m_saveCsv->setEnabled(usable);
    m_savePng->setEnabled(usable);
    if (usable) {
        const EarthworkOptions &o = m_report.options;
        m_totals->setText(QStringLiteral("Cut %1    Fill %2    Cut \u00d7 %3 = %4    Mass ordinate at %5: %6")
                              .arg(volumeText(m_report.totalCut), volumeText(m_report.totalFill),
                                   formatFixed(o.cutFactor, 3), volumeText(m_report.adjustedCut),
                                   endStationText(m_report.rows.last().station),
                                   volumeText(m_report.finalMassOrdinate)));
    } else {
        // Takes away the figures of the previous report, which would otherwise stand beside the
        // error.
        m_totals->clear();
    }
    // An error takes the place of the notes, as a failed report carries none.
    if (!m_report.ok()) {
        m_notes->setStyleSheet(QStringLiteral("color: #b00020;"));
        m_notes->setPlainText(m_report.error);
    } else {
        // Removes the red that an earlier error may have left.
        m_notes->setStyleSheet(QString());
        m_notes->setPlainText(m_report.notes.join(QLatin1Char('\n')));
    }
    // As many lines as the notes take at the dialog's width, up to the most
    // shown, and a little room under the last one.
    const QFontMetrics fm(m_notes->font());
    // The height and width the text cannot use: the document margin and the frame, on both sides.
    const int frame = int(2 * m_notes->document()->documentMargin()) + 2 * m_notes->frameWidth();
    // Room for the scroll bar is taken off whether or not it shows, so its appearance does not
    // make the text need more lines than counted. The lower limit of 1 keeps the division below
    // valid in a very narrow dialog.
    const int lineWidth = std::max(1, width() - 2 * layout()->contentsMargins().left() - frame
                                          - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Each paragraph counts its width divided by the line width, rounded up: 950 pixels on lines
    // of 400 give (950 + 399) / 400 = 3. An empty paragraph still takes one line. Word wrapping
    // can need more, so this is an estimate.
    int lines = 0;
    for (const QString &paragraph : m_notes->toPlainText().split(QLatin1Char('\n')))
        lines += std::max(1, (fm.horizontalAdvance(paragraph) + lineWidth - 1) / lineWidth);
    m_notes->setFixedHeight(std::min(lines, MaxNoteLines) * fm.lineSpacing() + frame + fm.lineSpacing() / 2);
    // With nothing to say the box is hidden and its space goes to the table.
    m_notes->setVisible(!m_notes->toPlainText().isEmpty());
}

QString EarthworkVolumesDialog::askSavePath(const QString &title, const QString &filter, const QString &suffix,
                                            const QString &defaultName)
{
    QString start = defaultName;
    // value(0) gives an empty string when there are no project files; the plain default name is
    // then suggested.
    const QString first = m_projectFiles.value(0);
    if (!first.isEmpty()) {
        const QFileInfo info(first);
        // Suggests a name beside the first project file: for a file with the base name road,
        // volumes.csv becomes road-volumes.csv in the same folder. Only the last extension is
        // dropped from the base name.
        start = info.dir().filePath(info.completeBaseName() + QLatin1Char('-') + defaultName);
    }
    const FileChoice choice = prompts().saveFileName(this, title, {filter}, start);
    // An empty path tells saveCsv() and saveDiagramPng() to stop without a message; the refusals
    // below return the same.
    if (!choice.accepted || choice.path.isEmpty())
        return {};
    QString path = choice.path;
    // Remembered before the path changes, for the question further down. Only a name without an
    // extension gets one: volumes becomes volumes.csv, while volumes.txt stays.
    const bool suffixAdded = QFileInfo(path).suffix().isEmpty();
    if (suffixAdded)
        path += QLatin1Char('.') + suffix;
    // Tested on the finished path, because a name typed without its extension may match a project
    // file only once it is added.
    if (writesOver(path, m_projectFiles)) {
        prompts().warning(this, title,
                          QStringLiteral("%1 is a file of the project and is not written over. Choose "
                                         "another name.")
                              .arg(QDir::toNativeSeparators(path)));
        return {};
    }
    // The file dialog asked about the name as typed, not about the one with
    // the extension added.
    if (suffixAdded && QFileInfo::exists(path)
        && !prompts().question(this, title,
                               QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                   .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

bool EarthworkVolumesDialog::writeBytes(const QString &title, const QString &path, const QByteArray &bytes)
{
    QString error;
    // Both save methods end here, so a failed write is reported the same way for the table and the
    // picture, with the reason from the writer.
    if (!writeFileAtomically(path, bytes, &error)) {
        prompts().warning(this, title, QStringLiteral("The file was not saved: %1").arg(error));
        return false;
    }
    prompts().information(this, title, QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool EarthworkVolumesDialog::saveCsv()
{
    // The button is disabled in this state, but the method can also be called directly.
    if (!m_report.ok() || m_report.rows.isEmpty())
        return false;
    const QString title = QStringLiteral("Save CSV");
    const QString path = askSavePath(title, QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"),
                                     QStringLiteral("volumes.csv"));
    if (path.isEmpty())
        return false;
    // Built from the stored report, so the file holds what the table shows, without computing
    // again.
    return writeBytes(title, path, earthworkCsv(m_report));
}

bool EarthworkVolumesDialog::saveDiagramPng()
{
    if (!m_report.ok() || m_report.rows.isEmpty())
        return false;
    const QString title = QStringLiteral("Save Diagram as PNG");
    const QString path = askSavePath(title, QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"),
                                     QStringLiteral("mass-haul.png"));
    if (path.isEmpty())
        return false;
    // The picture is encoded in memory first. If that fails, nothing has been written and a file
    // already at the chosen path is untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Drawn at a fixed size, so the saved picture does not depend on how large the dialog is.
    if (!m_diagram->toImage(QSize(ImageWidth, ImageHeight)).save(&buffer, "PNG")) {
        prompts().warning(this, title, QStringLiteral("The diagram could not be drawn as a PNG picture."));
        return false;
    }
    return writeBytes(title, path, bytes);
}

} // namespace vg
