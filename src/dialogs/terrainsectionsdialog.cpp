// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/terrainsectionsdialog.h"

#include "alignment/sectionstations.h"
#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "dialogs/terrainplanview.h"
#include "model/numberformat.h"
#include "terrain/hillshade.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vg {

namespace {

// Lets the user choose a terrain file, a centre line file and the sampling numbers, and shows at
// once which sections they would give. A changed file path goes through openInputs, which reads
// both files, fills the plan view and keeps the result in m_inputs. A changed number goes straight
// to updateSections, which works from m_inputs without reading files again. Both paths end in
// updateSections, which writes the info text, draws the section lines and decides whether the
// Sample button is enabled.
const QStringList TerrainFilters = {QStringLiteral("Terrain models (*.tif *.tiff *.asc *.img *.vrt *.dem *.xml *.landxml)"),
                                    QStringLiteral("All files (*)")};
const QStringList LineFilters = {QStringLiteral("Centre lines (*.geojson *.json *.shp *.gpkg *.dxf *.csv *.kml *.xml "
                                                "*.landxml)"),
                                 QStringLiteral("All files (*)")};

// The field is made without a parent; adding it to the form layout hands it to the group box,
// which then owns it.
QLineEdit *numberEdit(const QString &text, const QString &name)
{
    auto *e = new QLineEdit(text);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

TerrainSectionsDialog::TerrainSectionsDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sections from Terrain"));
    auto *files = new QGroupBox(QStringLiteral("Files"));
    auto *fileGrid = new QGridLayout(files);
    m_terrain = new QLineEdit;
    m_terrain->setObjectName(QStringLiteral("terrainFile"));
    m_centreline = new QLineEdit;
    m_centreline->setObjectName(QStringLiteral("centreLineFile"));
    auto *browseTerrainButton = new QPushButton(QStringLiteral("Browse..."));
    auto *browseLineButton = new QPushButton(QStringLiteral("Browse..."));
    fileGrid->addWidget(new QLabel(QStringLiteral("Terrain (raster or LandXML surface) : ")), 0, 0);
    fileGrid->addWidget(m_terrain, 0, 1);
    fileGrid->addWidget(browseTerrainButton, 0, 2);
    fileGrid->addWidget(new QLabel(QStringLiteral("Centre line (line or LandXML alignment) : ")), 1, 0);
    fileGrid->addWidget(m_centreline, 1, 1);
    fileGrid->addWidget(browseLineButton, 1, 2);

    auto *numbers = new QGroupBox(QStringLiteral("Sections"));
    auto *form = new QFormLayout(numbers);
    m_interval = numberEdit(QStringLiteral("25"), QStringLiteral("interval"));
    m_left = numberEdit(QStringLiteral("30"), QStringLiteral("left"));
    m_right = numberEdit(QStringLiteral("30"), QStringLiteral("right"));
    m_step = numberEdit(QStringLiteral("1"), QStringLiteral("step"));
    m_start = numberEdit(QString(), QStringLiteral("start"));
    m_start->setPlaceholderText(QStringLiteral("the line's own"));
    form->addRow(QStringLiteral("Interval (m) : "), m_interval);
    form->addRow(QStringLiteral("Left of the centre line (m) : "), m_left);
    form->addRow(QStringLiteral("Right of the centre line (m) : "), m_right);
    form->addRow(QStringLiteral("Step between points (m) : "), m_step);
    form->addRow(QStringLiteral("Start station : "), m_start);

    m_info = new QLabel;
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setWordWrap(true);
    m_info->setMinimumWidth(260);
    m_info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_plan = new TerrainPlanView;
    m_plan->setObjectName(QStringLiteral("planView"));

    auto *left = new QVBoxLayout;
    left->addWidget(numbers);
    left->addWidget(m_info, 1);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(m_plan, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Sample"));
    // Enter in a file field opens the file; only a click samples.
    for (QAbstractButton *b : m_buttons->buttons()) {
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            p->setAutoDefault(false);
            p->setDefault(false);
        }
    }
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addLayout(middle, 1);
    layout->addWidget(m_buttons);

    connect(browseTerrainButton, &QPushButton::clicked, this, &TerrainSectionsDialog::browseTerrain);
    connect(browseLineButton, &QPushButton::clicked, this, &TerrainSectionsDialog::browseCentreLine);
    // editingFinished comes on Enter and also when the field loses focus, so openInputs is often
    // called with nothing changed and has to return early then.
    connect(m_terrain, &QLineEdit::editingFinished, this, &TerrainSectionsDialog::openInputs);
    connect(m_centreline, &QLineEdit::editingFinished, this, &TerrainSectionsDialog::openInputs);
    // Connected after the default numbers are set, so filling the fields does not call
    // updateSections while m_info, m_plan and m_buttons are still null.
    for (QLineEdit *e : {m_interval, m_left, m_right, m_step, m_start})
        connect(e, &QLineEdit::textChanged, this, &TerrainSectionsDialog::updateSections);
    // Sets the first state: no inputs yet, so the label asks for files and Sample is disabled.
    updateSections();
    fitOnScreen(this, QSize(940, 600));
}

TerrainSectionsDialog::~TerrainSectionsDialog() = default;

QPushButton *TerrainSectionsDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

// setText does not emit editingFinished, so the files are opened here by an explicit call, and
// only after both fields are set, so that the new terrain is not first paired with the old line.
void TerrainSectionsDialog::setFiles(const QString &terrain, const QString &centreline)
{
    m_terrain->setText(terrain);
    m_centreline->setText(centreline);
    openInputs();
}

void TerrainSectionsDialog::browseTerrain()
{
    const FileChoice c = prompts().openFileName(this, QStringLiteral("Open terrain model"), TerrainFilters,
                                                QFileInfo(m_terrain->text()).absolutePath());
    if (!c.accepted || c.path.isEmpty())
        return;
    m_terrain->setText(c.path);
    openInputs();
}

void TerrainSectionsDialog::browseCentreLine()
{
    // With no centre line typed yet, the chooser starts from the terrain's folder.
    const QString start = m_centreline->text().isEmpty() ? m_terrain->text() : m_centreline->text();
    const FileChoice c = prompts().openFileName(this, QStringLiteral("Open centre line"), LineFilters,
                                                QFileInfo(start).absolutePath());
    if (!c.accepted || c.path.isEmpty())
        return;
    m_centreline->setText(c.path);
    openInputs();
}

void TerrainSectionsDialog::openInputs()
{
    const QString terrain = m_terrain->text().trimmed(), line = m_centreline->text().trimmed();
    // Only the trimmed paths are compared, with those of the last attempt. Both start empty, so
    // leaving an empty field does nothing.
    if (terrain == m_openedTerrain && line == m_openedLine)
        return;
    // The old inputs go before anything can fail, so inputs() gives null unless the pair of files
    // now named has opened.
    m_inputs.reset();
    m_inputError.clear();
    // Must be worked out before m_openedTerrain is overwritten below.
    const bool newTerrain = terrain != m_openedTerrain;
    // Recorded before opening, so a pair that fails is not read again each time a field loses
    // focus; its error stays on show until a path changes.
    m_openedTerrain = terrain;
    m_openedLine = line;
    // When only the centre line changes, the terrain picture stays and need not be made again.
    if (newTerrain)
        m_plan->clear();
    m_plan->setCentreLine({});
    m_plan->setSectionLines({});
    if (terrain.isEmpty() || line.isEmpty()) {
        updateSections();
        return;
    }
    WaitCursor wait;
    auto opened = std::make_shared<TerrainInputs>(openTerrainInputs(terrain, line));
    if (!opened->ok()) {
        // Holds the file name without its folder; updateSections escapes the text before showing
        // it.
        m_inputError = QFileInfo(opened->failedFile).fileName() + QStringLiteral(": ") + opened->error;
        updateSections();
        return;
    }
    // The second test covers choosing the terrain first: that call clears the plan, records the
    // path and returns for want of a line. When the line follows, newTerrain is false but the plan
    // still has no picture.
    if (newTerrain || !m_plan->hasTerrain()) {
        const ElevationGrid grid = opened->terrain->overview(600);
        m_plan->setTerrain(hillshadeImage(grid), grid.extent);
    }
    m_plan->setCentreLine(opened->centreline.alignment.densified(0.05));
    // Set only once both files have opened, and before updateSections, which takes a non-null
    // m_inputs as ready to use.
    m_inputs = opened;
    updateSections();
}

// Fills the options field by field and stops at the first problem, so on failure they may be only
// partly filled. The limits are checked last, when all the numbers are known.
bool TerrainSectionsDialog::readOptions(SamplingOptions *o, QString *error) const
{
    auto number = [error](QLineEdit *e, const QString &what, double *v) {
        // Infinity and NaN are refused too, even if the text parses as one of them.
        if (!parseReal(e->text(), v) || !std::isfinite(*v)) {
            *error = QStringLiteral("%1 is not a number").arg(what);
            return false;
        }
        return true;
    };
    // The || chain stops at the first bad field, so the message names the topmost one in the form.
    if (!number(m_interval, QStringLiteral("The interval"), &o->interval)
        || !number(m_left, QStringLiteral("The left width"), &o->left)
        || !number(m_right, QStringLiteral("The right width"), &o->right)
        || !number(m_step, QStringLiteral("The step"), &o->step))
        return false;
    // A blank field leaves o->start untouched; updateSections then keeps the line's own start
    // station.
    if (!m_start->text().trimmed().isEmpty()) {
        double s = 0.0;
        if (!parseStation(m_start->text(), &s)) {
            *error = QStringLiteral("The start station is not a station (write 250, 250.5 or 0+250)");
            return false;
        }
        o->start = s;
    }
    const QString problem = samplingOptionsProblem(*o);
    // An empty text means no problem. Otherwise its first letter is made a capital, because
    // updateSections shows it as a sentence and adds the full stop.
    if (!problem.isEmpty()) {
        *error = problem.left(1).toUpper() + problem.mid(1);
        return false;
    }
    return true;
}

// The result and reason of readOptions are dropped here: after a bad field, the fields that follow
// it keep their defaults. While Sample is enabled, the numbers have passed the same reading in
// updateSections.
SamplingOptions TerrainSectionsDialog::options() const
{
    SamplingOptions o;
    QString error;
    readOptions(&o, &error);
    return o;
}

QString TerrainSectionsDialog::infoText() const
{
    return m_info->text();
}

// Runs through the possible states in order: failed files, files missing, unusable numbers, no
// stations to be planned, ready. Only the last one enables Sample.
void TerrainSectionsDialog::updateSections()
{
    QStringList lines;
    bool ready = false;
    SamplingOptions o;
    QString error;
    // Tested before m_inputs, which is null after a failed opening too; the other way round, the
    // error would be hidden by the request to choose files.
    if (!m_inputError.isEmpty()) {
        lines << QStringLiteral("<b>Cannot use %1</b>").arg(m_inputError.toHtmlEscaped());
    } else if (!m_inputs) {
        lines << QStringLiteral("Choose a terrain model and a centre line.");
    } else if (!readOptions(&o, &error)) {
        lines << QStringLiteral("<b>%1.</b>").arg(error.toHtmlEscaped());
        // Removes the lines drawn for the previous numbers, which no longer match the fields.
        m_plan->setSectionLines({});
    } else {
        const Alignment &a = m_inputs->centreline.alignment;
        QVector<double> stations;
        // A copy takes the typed start station, because the alignment in m_inputs is shared with
        // callers of inputs(). Positions and station names come from the copy: with 0+250 typed,
        // its stations run from 250.
        Alignment placed = a;
        if (o.start)
            placed.setStartStation(*o.start);
        if (!plannedStations(a, o, &stations, &error)) {
            lines << QStringLiteral("<b>%1.</b>").arg(error.toHtmlEscaped());
            m_plan->setSectionLines({});
        } else {
            QVector<QLineF> drawn;
            drawn.reserve(stations.size());
            // Offsets are negative to the left and positive to the right: widths of 30 and 20 give
            // a line from -30 to 20 across the centre line.
            for (double s : stations)
                drawn.append(QLineF(placed.pointAt(s, -o.left), placed.pointAt(s, o.right)));
            m_plan->setSectionLines(drawn);
            lines << QStringLiteral("Terrain: %1.").arg(m_inputs->terrain->description().toHtmlEscaped());
            // arg() with several texts replaces the places in one pass, so a "%2" inside the
            // source name is left as it is.
            lines << QStringLiteral("Centre line: %1, %2 m, %3 to %4.")
                         .arg(m_inputs->centreline.source.toHtmlEscaped(), formatFixed(a.length(), 3),
                              sectionStationName(placed.startStation()), sectionStationName(placed.endStation()));
            // first() and last() need a non-empty list, so this relies on plannedStations
            // returning true only with at least one station.
            lines << QStringLiteral("<b>%1 sections</b>, %2 to %3.")
                         .arg(stations.size())
                         .arg(sectionStationName(stations.first()), sectionStationName(stations.last()));
            for (const QString &n : m_inputs->notes)
                lines << QStringLiteral("Note: %1.").arg(n.toHtmlEscaped());
            ready = true;
        }
    }
    // The label shows rich text, which is why file names, descriptions and notes are escaped
    // above.
    m_info->setText(lines.join(QStringLiteral("<br>")));
    okButton()->setEnabled(ready);
}

} // namespace vg
