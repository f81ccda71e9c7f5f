// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/designfromtemplatedialog.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "document/sheetpaging.h"
#include "document/sheetpipeline.h"
#include "model/numberformat.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionscene.h"
#include "viewer/viewplotxs.h"
#include "volumes/stations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Designs typical sections over a ground document from a road template, a vertical profile and the
// sections' stations, and shows the outcome while the user edits. Edits to the template or
// spacing, loaded files and new ground lead to recompute, which reads the widgets through
// currentTemplate, designs the whole document into m_design, sets m_problem and ends in
// updatePreview, which designs and draws the one chosen section. An empty m_problem is the
// condition for accepting the dialog and for designedSections to give anything out. Code that
// changes several widgets raises m_filling, which makes recompute and updatePreview return at
// once, and calls recompute itself when done.
const QString DialogTitle = QStringLiteral("Design from Template");
const QStringList TemplateFilters = {QStringLiteral("Road template [*.json] (*.json)"),
                                     QStringLiteral("All files (*)")};
const QStringList ProfileFilters = {QStringLiteral("Vertical profile [*.csv *.xml] (*.csv *.xml)"),
                                    QStringLiteral("All files (*)")};

// Column numbers of the segment tables; buildSide sets the header labels in this same order.
enum SegmentColumn { WidthColumn = 0, SlopeColumn = 1 };

// Takes an int because currentTemplate loops over the sides as ints. Anything other than Left is
// named as the right side.
QString sideName(int side)
{
    return side == DesignFromTemplateDialog::Left ? QStringLiteral("Left side") : QStringLiteral("Right side");
}

/// The two-lane road the dialog starts with: 3.5 m lanes at -2 %, 1.5 m
/// shoulders at -4 %, 1:2 slopes.
DesignTemplate startingTemplate()
{
    // The side slopes are not set here and keep the defaults of DesignTemplate.
    DesignTemplate t;
    t.left.segments = {{3.5, -2.0}, {1.5, -4.0}};
    // A slope's sign is counted outwards from the centre line, so the same list serves both sides
    // without turning the sign round.
    t.right = t.left;
    return t;
}

/// A problem of the tables as the dialog names it.
QString problemText(const TemplateProblem &p)
{
    // Segment 1 of the left side with field "width" and reason "must be above 0, not 0.0" becomes
    // "Left side, row 2: width must be above 0, not 0.0." A side slope has no side, so its text
    // starts with the field.
    QString where;
    // The two enums are matched by name and not by value, because TemplateProblem counts NoSide
    // before Left.
    if (p.side != TemplateProblem::NoSide)
        where = sideName(p.side == TemplateProblem::Left ? DesignFromTemplateDialog::Left
                                                         : DesignFromTemplateDialog::Right);
    if (p.segment >= 0)
        where += QStringLiteral(", row %1").arg(p.segment + 1);
    // The file's field names become words: "ditch.depth" reads "ditch depth" and "cut_slope" reads
    // "cut slope".
    QString field = p.field;
    field.replace(QLatin1Char('.'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!field.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(": ")) + field;
    return where + QLatin1Char(' ') + p.reason + QLatin1Char('.');
}

/// A number typed into a field, or the message that names the field.
std::optional<double> typedNumber(const QString &text, const QString &what, QString *error)
{
    // On success *error is left untouched, and currentTemplate relies on that when it takes an
    // empty message to mean that nothing has failed yet. The pointer must not be null. Limits are
    // not tested here; checkTemplate does that once all the numbers are read.
    double v = 0.0;
    if (text.trimmed().isEmpty()) {
        *error = what + QStringLiteral(" is empty.");
        return std::nullopt;
    }
    if (!parseReal(text, &v)) {
        *error = QStringLiteral("%1 \"%2\" is not a number.").arg(what, text.trimmed());
        return std::nullopt;
    }
    return v;
}

/// A station as k+mmm, with decimals only when it has them.
QString stationLabel(double station)
{
    // A station of 150 is shown without decimals, one of 150.25 with three.
    return stationText(station, station == std::round(station) ? 0 : 3);
}

// Gives a phrase without a full stop, as updatePreview joins the phrases of both sides into one
// sentence.
QString sideOutcome(const QString &name, const DaylightSide &s)
{
    switch (s.kind) {
    case DaylightSide::Cut:
    case DaylightSide::Fill: {
        const QString kind = s.kind == DaylightSide::Cut ? QStringLiteral("cut") : QStringLiteral("fill");
        // A slope that never reached the ground still has an end, so its offset is given, but it
        // is not called daylight.
        if (s.daylighted)
            return QStringLiteral("%1 in %2, daylight at offset %3, elevation %4")
                .arg(name, kind, formatFixed(s.end.offset, 3), formatFixed(s.end.elevation, 3));
        return QStringLiteral("%1 in %2, not meeting the ground: ends at offset %3").arg(name, kind,
                                                                                    formatFixed(s.end.offset, 3));
    }
    case DaylightSide::OnGround:
        return QStringLiteral("%1 on the ground at the template's edge").arg(name);
    case DaylightSide::NoGround:
        // Leaves the switch for the return at the end, so the function has a result for any value
        // of kind.
        break;
    }
    return QStringLiteral("%1 without ground at the template's edge").arg(name);
}

} // namespace

// Builds the widgets from the inputs to the buttons and fills them last. Recompute writes to the
// status, the notes, the Replace button and the view, so no connected field may change its value
// before all of these exist. The ratio scales the pixel sizes.
DesignFromTemplateDialog::DesignFromTemplateDialog(double ratio, QWidget *parent) : QDialog(parent), m_ratio(ratio)
{
    setWindowTitle(DialogTitle);
    setObjectName(QStringLiteral("DesignFromTemplateDialog"));

    // The template: its file and the tables edited in place.
    auto *templateBox = new QGroupBox(QStringLiteral("Template"), this);
    m_templateField = new QLineEdit(templateBox);
    m_templateField->setReadOnly(true);
    m_templateField->setPlaceholderText(QStringLiteral("the tables below (no file)"));
    m_openTemplate = new QPushButton(QStringLiteral("Open..."), templateBox);
    m_saveTemplate = new QPushButton(QStringLiteral("Save As..."), templateBox);
    connect(m_openTemplate, &QPushButton::clicked, this, &DesignFromTemplateDialog::openTemplate);
    connect(m_saveTemplate, &QPushButton::clicked, this, &DesignFromTemplateDialog::saveTemplateAs);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("File:"), templateBox));
    fileRow->addWidget(m_templateField, 1);
    fileRow->addWidget(m_openTemplate);
    fileRow->addWidget(m_saveTemplate);

    auto *sides = new QHBoxLayout;
    sides->addWidget(buildSide(Left));
    sides->addWidget(buildSide(Right));

    m_cutSlope = new QLineEdit(templateBox);
    m_fillSlope = new QLineEdit(templateBox);
    for (QLineEdit *e : {m_cutSlope, m_fillSlope}) {
        // The scaled width never goes below the field's own minimum hint, so a large font does not
        // cut the number off.
        e->setMaximumWidth(std::max(int(80 * ratio), e->minimumSizeHint().width()));
        connect(e, &QLineEdit::textChanged, this, &DesignFromTemplateDialog::recompute);
    }
    m_cutSlope->setToolTip(QStringLiteral("Horizontal run per unit rise of the cut slope (1:2 is 2)."));
    m_fillSlope->setToolTip(QStringLiteral("Horizontal run per unit fall of the fill slope (1:2 is 2)."));
    auto *slopes = new QHBoxLayout;
    slopes->addWidget(new QLabel(QStringLiteral("Cut slope 1 :"), templateBox));
    slopes->addWidget(m_cutSlope);
    slopes->addSpacing(int(24 * ratio));
    slopes->addWidget(new QLabel(QStringLiteral("Fill slope 1 :"), templateBox));
    slopes->addWidget(m_fillSlope);
    slopes->addStretch(1);

    auto *templateLayout = new QVBoxLayout(templateBox);
    templateLayout->addLayout(fileRow);
    templateLayout->addLayout(sides, 1);
    templateLayout->addLayout(slopes);

    // The profile and the stations.
    auto *profileBox = new QGroupBox(QStringLiteral("Vertical profile"), this);
    m_profileField = new QLineEdit(profileBox);
    m_profileField->setReadOnly(true);
    m_profileField->setPlaceholderText(QStringLiteral("a CSV (station,elevation,curve) or LandXML file"));
    m_openProfile = new QPushButton(QStringLiteral("Open..."), profileBox);
    connect(m_openProfile, &QPushButton::clicked, this, &DesignFromTemplateDialog::openProfile);
    m_profileInfo = new QLabel(QStringLiteral("No profile yet."), profileBox);
    m_profileInfo->setWordWrap(true);
    m_useSpacing = new QCheckBox(QStringLiteral("Uniform spacing"), profileBox);
    m_useSpacing->setToolTip(QStringLiteral("Number the sections 0, D, 2D, ... in table order instead of reading "
                                            "the stations from their names."));
    m_spacing = new QDoubleSpinBox(profileBox);
    m_spacing->setDecimals(3);
    // The lower end equals the smallest step that three decimals can show, which keeps the spacing
    // above 0.
    m_spacing->setRange(0.001, 100000.0);
    // Set before valueChanged is connected below, so it does not start a recompute in a half-built
    // dialog.
    m_spacing->setValue(25.0);
    m_spacing->setSuffix(QStringLiteral(" m"));
    m_spacing->setEnabled(false);
    connect(m_useSpacing, &QCheckBox::toggled, m_spacing, &QWidget::setEnabled);
    connect(m_useSpacing, &QCheckBox::toggled, this, &DesignFromTemplateDialog::recompute);
    connect(m_spacing, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DesignFromTemplateDialog::recompute);
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(new QLabel(QStringLiteral("File:"), profileBox));
    profileRow->addWidget(m_profileField, 1);
    profileRow->addWidget(m_openProfile);
    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(m_useSpacing);
    spacingRow->addWidget(m_spacing);
    spacingRow->addStretch(1);
    auto *profileLayout = new QVBoxLayout(profileBox);
    profileLayout->addLayout(profileRow);
    profileLayout->addWidget(m_profileInfo);
    profileLayout->addLayout(spacingRow);

    auto *inputs = new QWidget(this);
    auto *inputsLayout = new QVBoxLayout(inputs);
    inputsLayout->setContentsMargins(0, 0, 0, 0);
    inputsLayout->addWidget(templateBox, 1);
    inputsLayout->addWidget(profileBox);

    // The preview of one ground section.
    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    m_chooser = new QComboBox(previewBox);
    m_chooser->setMinimumContentsLength(12);
    // Choosing another section refreshes the preview alone, since the design of the whole document
    // does not depend on which section is shown.
    connect(m_chooser, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DesignFromTemplateDialog::updatePreview);
    m_sectionInfo = new QLabel(previewBox);
    m_sectionInfo->setWordWrap(true);
    m_sectionInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_view = new viewPlotXS(previewBox);
    m_view->setMinimumSize(int(480 * ratio), int(300 * ratio));
    auto *chooserRow = new QHBoxLayout;
    chooserRow->addWidget(new QLabel(QStringLiteral("Ground section:"), previewBox));
    chooserRow->addWidget(m_chooser);
    chooserRow->addStretch(1);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addLayout(chooserRow);
    previewLayout->addWidget(m_view, 1);
    previewLayout->addWidget(m_sectionInfo);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(inputs);
    splitter->addWidget(previewBox);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    // The section is wide: the preview takes what the template does not need.
    splitter->setSizes({int(540 * ratio), int(900 * ratio)});

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notes = new QPlainTextEdit(this);
    m_notes->setReadOnly(true);
    // Room for about five lines; longer lists scroll inside the box.
    m_notes->setMaximumHeight(int(5 * fontMetrics().lineSpacing() + 12));
    m_notes->hide();

    auto *buttons = new QDialogButtonBox(this);
    m_replace = buttons->addButton(QStringLiteral("Replace Typical Sections"), QDialogButtonBox::AcceptRole);
    m_replace->setToolTip(QStringLiteral("Replace the sections of the typical document with these design sections."));
    buttons->addButton(QDialogButtonBox::Cancel);
    // Refuses to close with a design that has a problem, by the same test that recompute uses to
    // enable the button.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_problem.isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Everything but the buttons scrolls on a screen too small for it.
    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(splitter, 1);
    contentLayout->addWidget(m_status);
    contentLayout->addWidget(m_notes);

    auto *layout = new QVBoxLayout(this);
    // The buttons are added to the outer layout, after the scrolling area, so they stay in reach
    // however small the window is.
    layout->addWidget(scrollingArea(content, this), 1);
    layout->addWidget(buttons);

    // Causes the first recompute, so it has to come after every widget is made. As no profile is
    // loaded yet, the dialog opens with a message in the status line and Replace disabled.
    setTemplate(startingTemplate());
    fitOnScreen(this, windowSizeFor(QSize(1480, 760), ratio));
}

// The members, the scene among them, are destroyed before QWidget deletes its child widgets, the
// view among them. Detaching here keeps the view from holding a scene that is already gone.
DesignFromTemplateDialog::~DesignFromTemplateDialog()
{
    if (m_view)
        m_view->setScene(nullptr);
}

// Stores the table, the ditch box and its two fields under the side's index; fillSide,
// currentTemplate and the segment buttons find them there, so both sides must be built before a
// template is set.
QWidget *DesignFromTemplateDialog::buildSide(Side side)
{
    auto *box = new QGroupBox(sideName(side) + QStringLiteral(", from the centre line outwards"), this);
    auto *table = new QTableWidget(0, 2, box);
    table->setObjectName(side == Left ? QStringLiteral("leftSegments") : QStringLiteral("rightSegments"));
    table->setHorizontalHeaderLabels({QStringLiteral("Width (m)"), QStringLiteral("Slope (%)")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(int(24 * m_ratio));
    table->setMinimumHeight(int(130 * m_ratio));
    table->setMaximumHeight(int(200 * m_ratio));
    table->setToolTip(QStringLiteral("Slope in percent: negative falls away from the centre line."));
    // This signal also comes when code sets an item, not just when the user types, so fillSide and
    // addSegment need m_filling raised.
    connect(table, &QTableWidget::itemChanged, this, &DesignFromTemplateDialog::recompute);
    m_tables[side] = table;

    auto *add = new QPushButton(QStringLiteral("Add"), box);
    auto *remove = new QPushButton(QStringLiteral("Remove"), box);
    connect(add, &QPushButton::clicked, this, [this, side] { addSegment(side); });
    connect(remove, &QPushButton::clicked, this, [this, side] { removeSegment(side); });

    m_ditch[side] = new QCheckBox(QStringLiteral("Ditch in cut"), box);
    m_ditch[side]->setToolTip(QStringLiteral("Where this side is in cut, the line falls the depth over the width "
                                             "from the template's edge to the ditch bottom, where the cut slope "
                                             "starts."));
    m_ditchWidth[side] = new QLineEdit(box);
    m_ditchDepth[side] = new QLineEdit(box);
    for (QLineEdit *e : {m_ditchWidth[side], m_ditchDepth[side]}) {
        e->setMaximumWidth(std::max(int(64 * m_ratio), e->minimumSizeHint().width()));
        // Matches the unticked box. From then on the box's toggled signal switches both fields,
        // also when fillSide ticks it.
        e->setEnabled(false);
        connect(e, &QLineEdit::textChanged, this, &DesignFromTemplateDialog::recompute);
        connect(m_ditch[side], &QCheckBox::toggled, e, &QWidget::setEnabled);
    }
    connect(m_ditch[side], &QCheckBox::toggled, this, &DesignFromTemplateDialog::recompute);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto *ditch = new QHBoxLayout;
    ditch->addWidget(m_ditch[side]);
    ditch->addWidget(new QLabel(QStringLiteral("width"), box));
    ditch->addWidget(m_ditchWidth[side]);
    ditch->addWidget(new QLabel(QStringLiteral("depth"), box));
    ditch->addWidget(m_ditchDepth[side]);
    ditch->addStretch(1);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(table);
    layout->addLayout(buttons);
    layout->addLayout(ditch);
    layout->addStretch(1);
    return box;
}

// To be called with m_filling raised, as setTemplate does, because each write below sends a change
// signal. A shorter list drops the surplus rows, and setItem hands the new item to the table,
// which deletes the one it replaces.
void DesignFromTemplateDialog::fillSide(Side side, const TemplateSide &s)
{
    QTableWidget *table = m_tables[side];
    table->setRowCount(s.segments.size());
    for (int r = 0; r < s.segments.size(); ++r) {
        table->setItem(r, WidthColumn, new QTableWidgetItem(messageReal(s.segments[r].width)));
        table->setItem(r, SlopeColumn, new QTableWidgetItem(messageReal(s.segments[r].slope)));
    }
    m_ditch[side]->setChecked(s.ditch.has_value());
    // Without a ditch the fields still get 1 and 0.5, so ticking the box later gives numbers to
    // start from. currentTemplate does not read them while the box is unticked.
    m_ditchWidth[side]->setText(s.ditch ? messageReal(s.ditch->width) : QStringLiteral("1"));
    m_ditchDepth[side]->setText(s.ditch ? messageReal(s.ditch->depth) : QStringLiteral("0.5"));
}

// Without m_filling each field written would start a recompute on a mixture of the old and the new
// template. One recompute at the end covers the whole change. The file name shown is left to the
// callers that load or save.
void DesignFromTemplateDialog::setTemplate(const DesignTemplate &t)
{
    m_filling = true;
    fillSide(Left, t.left);
    fillSide(Right, t.right);
    m_cutSlope->setText(messageReal(t.cutSlope));
    m_fillSlope->setText(messageReal(t.fillSlope));
    m_filling = false;
    recompute();
}

// Reads the widgets afresh at each call and stops at the first problem: the left side, the right
// side, the cut slope, the fill slope, then the limits. Each step runs only while the problem text
// is empty, so a later message cannot replace an earlier one. The error pointer may be null, as in
// updatePreview.
std::optional<DesignTemplate> DesignFromTemplateDialog::currentTemplate(QString *error) const
{
    QString problem;
    DesignTemplate t;
    for (int side : {Left, Right}) {
        TemplateSide &s = side == Left ? t.left : t.right;
        const QTableWidget *table = m_tables[side];
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString where = sideName(side) + QStringLiteral(", row %1: ").arg(r + 1);
            const QTableWidgetItem *w = table->item(r, WidthColumn);
            const QTableWidgetItem *g = table->item(r, SlopeColumn);
            // A cell that was never given an item comes back as null and is treated as empty text,
            // so it is reported by row and column.
            const std::optional<double> width = typedNumber(w ? w->text() : QString(), where + "width", &problem);
            // Leaves the loop over the rows; the test on the problem text after that loop then
            // leaves the loop over the sides.
            if (!width)
                break;
            const std::optional<double> slope = typedNumber(g ? g->text() : QString(), where + "slope", &problem);
            if (!slope)
                break;
            s.segments.append(TemplateSegment{*width, *slope});
        }
        if (!problem.isEmpty())
            break;
        if (m_ditch[side]->isChecked()) {
            const QString where = sideName(side) + QStringLiteral(": ditch ");
            const std::optional<double> w = typedNumber(m_ditchWidth[side]->text(), where + "width", &problem);
            // The depth is read only when the width was good; otherwise its message could
            // overwrite the one about the width.
            const std::optional<double> d =
                w ? typedNumber(m_ditchDepth[side]->text(), where + "depth", &problem) : std::nullopt;
            if (!w || !d)
                break;
            s.ditch = TemplateDitch{*w, *d};
        }
    }
    if (problem.isEmpty()) {
        if (const auto cut = typedNumber(m_cutSlope->text(), QStringLiteral("Cut slope"), &problem))
            t.cutSlope = *cut;
    }
    if (problem.isEmpty()) {
        if (const auto fill = typedNumber(m_fillSlope->text(), QStringLiteral("Fill slope"), &problem))
            t.fillSlope = *fill;
    }
    // Runs on a template whose fields all hold numbers, and finds what no single field can show,
    // such as a side without segments, along with values beyond the limits.
    if (problem.isEmpty()) {
        if (const auto p = checkTemplate(t))
            problem = problemText(*p);
    }
    if (!problem.isEmpty()) {
        // A side slope's message starts with the field's name in lower case, so "cut slope must
        // be" becomes "Cut slope must be". The text is not empty here, so position 0 exists.
        problem[0] = problem.at(0).toUpper();
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return t;
}

// Inserts after the current row, or at the outer end when no row is current. With two rows and the
// first one current, the new row is index 1 and copies index 0.
void DesignFromTemplateDialog::addSegment(int side)
{
    QTableWidget *table = m_tables[side];
    const int row = table->currentRow() >= 0 ? table->currentRow() + 1 : table->rowCount();
    // Between the insertion and the second setItem the row has empty cells, which a recompute
    // would report as a problem.
    m_filling = true;
    table->insertRow(row);
    // A new segment starts as a copy of the one before it.
    const QTableWidgetItem *w = row > 0 ? table->item(row - 1, WidthColumn) : nullptr;
    // The text is copied as typed, so a number that is not valid yet is copied too. In an empty
    // table the row starts with 3.5 and -2.
    const QTableWidgetItem *g = row > 0 ? table->item(row - 1, SlopeColumn) : nullptr;
    table->setItem(row, WidthColumn, new QTableWidgetItem(w ? w->text() : QStringLiteral("3.5")));
    table->setItem(row, SlopeColumn, new QTableWidgetItem(g ? g->text() : QStringLiteral("-2")));
    m_filling = false;
    // Makes the new row current, so pressing Add again goes on outwards from it.
    table->setCurrentCell(row, WidthColumn);
    recompute();
}

// Without a current row the outermost segment goes. The last segment may be removed as well; the
// template is then refused until one is added.
void DesignFromTemplateDialog::removeSegment(int side)
{
    QTableWidget *table = m_tables[side];
    if (table->rowCount() == 0)
        return;
    const int row = table->currentRow() >= 0 ? table->currentRow() : table->rowCount() - 1;
    table->removeRow(row);
    // Removing a row changes no item and so sends no itemChanged; the recompute has to be asked
    // for.
    recompute();
}

// Keeps its own copy of the document and fills the chooser again. The chosen place is kept by
// position, not by name.
void DesignFromTemplateDialog::setGround(const SectionDocument &ground)
{
    m_ground = ground;
    const int keep = m_chooser->currentIndex();
    // Clearing and refilling the chooser moves its current index, and each move would otherwise
    // draw a preview from a half-filled list.
    m_filling = true;
    m_chooser->clear();
    for (int k = 0; k < m_ground.sections.size(); ++k)
        m_chooser->addItem(QStringLiteral("%1  %2").arg(k + 1).arg(m_ground.sections[k].sectionName()));
    // If index 4 was chosen and the new ground has three sections, the choice falls back to 0;
    // with no sections it is -1, which updatePreview answers with a message.
    m_chooser->setCurrentIndex(keep >= 0 && keep < m_chooser->count() ? keep : (m_chooser->count() > 0 ? 0 : -1));
    m_filling = false;
    recompute();
}

// No value means that the stations are read from the sections' names. The number in the spin box
// is then left as it was, and a value outside the box's range is brought to the nearest end by Qt.
void DesignFromTemplateDialog::setSpacing(std::optional<double> spacing)
{
    m_filling = true;
    m_useSpacing->setChecked(spacing.has_value());
    if (spacing)
        m_spacing->setValue(*spacing);
    m_filling = false;
    recompute();
}

int DesignFromTemplateDialog::previewIndex() const
{
    return m_chooser->currentIndex();
}

// The chooser's signal draws the preview, so setting the index it already has draws nothing.
void DesignFromTemplateDialog::setPreviewIndex(int index)
{
    m_chooser->setCurrentIndex(index);
}

// While there is a problem the list is empty, even if m_design already holds some sections.
SectionList DesignFromTemplateDialog::designedSections() const
{
    return m_problem.isEmpty() ? m_design.typical.sections : SectionList();
}

// On failure the user is told and nothing changes: the tables, the file name and the earlier path
// stay. On success setTemplate does the recompute.
bool DesignFromTemplateDialog::loadTemplateFile(const QString &path)
{
    const TemplateReadResult r = vg::openTemplateFile(path);
    if (!r.ok()) {
        prompts().warning(this, DialogTitle,
                          QStringLiteral("The template \"%1\" cannot be used: %2").arg(path, r.error));
        return false;
    }
    m_templatePath = path;
    m_templateField->setText(QFileInfo(path).fileName());
    m_templateField->setToolTip(path);
    setTemplate(*r.value);
    return true;
}

// Writes what the tables hold now, which may differ from the file that was opened. Just the
// template has to be usable; neither a profile nor ground is needed.
bool DesignFromTemplateDialog::saveTemplateFile(const QString &path)
{
    QString error;
    const std::optional<DesignTemplate> t = currentTemplate(&error);
    if (!t) {
        prompts().warning(this, DialogTitle, QStringLiteral("The template cannot be saved: %1").arg(error));
        return false;
    }
    // The vg:: is needed: inside the class the plain name finds the member function of the same
    // name, which takes only a path.
    const DocumentStatus saved = vg::saveTemplateFile(path, *t);
    if (!saved.ok()) {
        prompts().warning(this, DialogTitle, QStringLiteral("Cannot write \"%1\": %2").arg(path, saved.message));
        return false;
    }
    // Remembered after the write has succeeded, so the File field does not name a file that could
    // not be written.
    m_templatePath = path;
    m_templateField->setText(QFileInfo(path).fileName());
    m_templateField->setToolTip(path);
    return true;
}

// A file that cannot be used leaves the earlier profile, its name and the design as they were.
bool DesignFromTemplateDialog::loadProfileFile(const QString &path)
{
    const ProfileReadResult r = vg::openProfileFile(path);
    if (!r.ok()) {
        prompts().warning(this, DialogTitle,
                          QStringLiteral("The profile \"%1\" cannot be used: %2").arg(path, r.error));
        return false;
    }
    m_profile = *r.value;
    m_profilePath = path;
    m_profileField->setText(QFileInfo(path).fileName());
    m_profileField->setToolTip(path);
    QString info = QStringLiteral("%1 points from station %2 to %3.")
                       .arg(m_profile->points().size())
                       .arg(stationLabel(m_profile->startStation()), stationLabel(m_profile->endStation()));
    // Turns the reader's note into a sentence by raising its first letter and adding a full stop.
    if (!r.note.isEmpty())
        info += QLatin1Char(' ') + r.note.left(1).toUpper() + r.note.mid(1) + QLatin1Char('.');
    m_profileInfo->setText(info);
    recompute();
    return true;
}

void DesignFromTemplateDialog::openTemplate()
{
    const FileChoice choice = prompts().openFileName(this, QStringLiteral("Open template"), TemplateFilters,
                                                     m_templatePath);
    if (choice.accepted && !choice.path.isEmpty())
        loadTemplateFile(choice.path);
}

void DesignFromTemplateDialog::saveTemplateAs()
{
    const FileChoice choice = prompts().saveFileName(this, QStringLiteral("Save template"), TemplateFilters,
                                                     m_templatePath);
    if (!choice.accepted || choice.path.isEmpty())
        return;
    QString path = choice.path;
    // A name typed without a suffix gets one: "road" is saved as "road.json", while "road.txt"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    saveTemplateFile(path);
}

void DesignFromTemplateDialog::openProfile()
{
    const FileChoice choice = prompts().openFileName(this, QStringLiteral("Open vertical profile"), ProfileFilters,
                                                     m_profilePath);
    if (choice.accepted && !choice.path.isEmpty())
        loadProfileFile(choice.path);
}

// The one place that sets m_design and m_problem, and with them the status line, the notes and the
// Replace button. It designs the whole ground document each time, whichever input changed.
void DesignFromTemplateDialog::recompute()
{
    if (m_filling)
        return;
    // Cleared before the inputs are tested, so a refused input cannot leave the sections and notes
    // of the last good design behind.
    m_design = DesignedDocument();
    QString error;
    const std::optional<DesignTemplate> t = currentTemplate(&error);
    if (!t) {
        // The template, the ground and the profile are tested in this order and the first one
        // lacking is the one reported, so the user is led from one step to the next.
        m_problem = error;
    } else if (m_ground.sections.isEmpty()) {
        m_problem = QStringLiteral("The ground document holds no sections to design over.");
    } else if (!m_profile) {
        m_problem = QStringLiteral("Open a vertical profile: a CSV of station,elevation,curve or a LandXML file.");
    } else {
        DesignOptions options;
        // Without the tick options.spacing stays unset and the stations come from the sections'
        // names.
        if (m_useSpacing->isChecked())
            options.spacing = m_spacing->value();
        m_design = designTypicalDocument(m_ground, *t, *m_profile, options);
        m_problem = m_design.error;
        // Sections whose names give no station can still be designed, so the message also points
        // to the way round it.
        if (m_design.refusal == SectionDesign::NoStation)
            m_problem += QStringLiteral(" Or number the sections with a uniform spacing.");
    }

    if (m_problem.isEmpty()) {
        const int n = m_design.typical.sections.size();
        m_status->setStyleSheet(QString());
        // Twelve sections and one note give "12 typical sections designed. 1 side does not meet
        // the ground:", and the colon leads on to the notes listed below it. Each note is counted
        // as one side.
        m_status->setText(QStringLiteral("%1 typical %2 designed.%3")
                              .arg(n)
                              .arg(n == 1 ? QStringLiteral("section") : QStringLiteral("sections"))
                              .arg(m_design.notes.isEmpty()
                                       ? QString()
                                       : QStringLiteral(" %1 %2 the ground:")
                                             .arg(m_design.notes.size())
                                             .arg(m_design.notes.size() == 1 ? QStringLiteral("side does not meet")
                                                                             : QStringLiteral("sides do not meet"))));
    } else {
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_status->setText(m_problem);
    }
    m_notes->setPlainText(m_design.notes.join(QLatin1Char('\n')));
    m_notes->setVisible(!m_design.notes.isEmpty());
    m_replace->setEnabled(m_problem.isEmpty());
    // Called with a problem too, because the preview can still show the ground, or a section that
    // can be designed when another one cannot.
    updatePreview();
}

// Designs the chosen section anew instead of taking it from m_design, so it has something to show
// even when the document as a whole was refused. It works on copies cut down to one section;
// m_ground is not changed.
void DesignFromTemplateDialog::updatePreview()
{
    if (m_filling)
        return;
    const int k = m_chooser->currentIndex();
    if (k < 0 || k >= m_ground.sections.size()) {
        // The view lets go of the scene before the scene is deleted, here and in the other branch
        // that resets it.
        m_view->setScene(nullptr);
        m_scene.reset();
        m_sectionInfo->setText(QStringLiteral("There is no ground section to show."));
        return;
    }

    SectionDocument ground = m_ground;
    CrossSection section = m_ground.sections.at(k);
    // The ground section and the designed one both get key 0, so the two one-section documents
    // agree, and numSection is kept equal to the length of each list.
    section.setKey(0);
    ground.sections = {section};
    ground.numSection = 1;
    SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
    QString info;
    // The error text is not asked for, as recompute has already put it in the status line.
    std::optional<DesignTemplate> t = currentTemplate();
    if (t && m_profile) {
        DesignOptions options;
        if (m_useSpacing->isChecked())
            options.spacing = m_spacing->value();
        // Gets the full ground list and the index, not the cut-down copy, because with uniform
        // spacing the station follows from the place in the table: at 25 m the third section, k =
        // 2, lies at 50.
        const SectionDesign d = designGroundSection(m_ground.sections, k, *t, *m_profile, options);
        if (d.ok()) {
            CrossSection designed = d.section;
            designed.setKey(0);
            typical.sections = {designed};
            info = QStringLiteral("Station %1, centre line at %2 m. %3; %4.")
                       .arg(stationLabel(d.station), formatFixed(d.centreElevation, 3),
                            sideOutcome(QStringLiteral("Left side"), d.detail.left),
                            sideOutcome(QStringLiteral("right side"), d.detail.right));
        } else {
            // The typical document stays empty, so the ground is drawn alone with the reason below
            // it.
            info = d.error;
        }
    } else {
        info = QStringLiteral("The ground section alone: the design needs a template and a profile that can be "
                              "used.");
    }
    typical.numSection = typical.sections.size();

    // A section whose top grid elevation was never set would draw its lines
    // far from its grid: the preview puts the top grid above the highest
    // point, as "Automatic set top grid elevation" does.
    CrossSection &g = ground.sections.first();
    // A top of exactly 0 is taken as never set; any other value is respected.
    if (g.paperPos().top == 0.0) {
        std::optional<double> highest = g.maxElevation();
        // The design may rise above the ground, so both are asked. With the ground at 101.4 and
        // the design at 103.2 the top becomes 104; a highest point of exactly 103 gives 103. If
        // neither has a highest point, the top stays at 0.
        if (!typical.sections.isEmpty() && typical.sections.first().maxElevation())
            highest = std::max(highest.value_or(*typical.sections.first().maxElevation()),
                               *typical.sections.first().maxElevation());
        if (highest) {
            PaperPos pos = g.paperPos();
            pos.top = std::ceil(*highest);
            g.setPaperPos(pos);
        }
    }

    const SheetData sheet = prepareSheet(ground, typical);
    if (!sheet.problem.isEmpty()) {
        m_view->setScene(nullptr);
        m_scene.reset();
        m_sectionInfo->setText(sheet.problem);
        return;
    }
    // Index 0 is the only section on the sheet. The old scene is still alive in m_scene while the
    // new one is built.
    std::unique_ptr<scenePlotXS> scene = makeSectionScene(sheet, 0, m_ratio);
    m_view->dxfinfo = sheet.sectopts;
    m_view->takeFrameOf(*scene);
    // The view must change over before the next line, where the move into m_scene deletes the
    // scene it showed until now.
    m_view->setScene(scene.get());
    m_scene = std::move(scene);
    m_sectionInfo->setText(info);
    fitPreview();
}

// Replaces whatever zoom and position the user had with a view of the whole scene. As
// updatePreview ends here, each edit that draws a preview resets the zoom too.
void DesignFromTemplateDialog::fitPreview()
{
    // Show and resize events can come while there is no scene, for instance before any ground is
    // set.
    if (!m_scene)
        return;
    const QRectF rect = m_scene->sceneRect();
    m_view->setInteractive(false);
    m_view->resetTransform();
    // Depends on the size of the viewport at this moment, so it has to be worked out again when
    // that size changes.
    m_view->setTransform(viewPlotXS::fittedTransform(m_view->viewport()->size(), rect));
    m_view->centreOn(rect.center());
    m_view->setInteractive(true);
    m_view->viewport()->update();
}

// A fit made before the dialog was shown used a viewport that had not been given its final size,
// so it is repeated here.
void DesignFromTemplateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitPreview();
}

// Follows changes of the dialog's own size. Dragging the splitter sends the dialog no resize
// event, so no new fit comes from here then.
void DesignFromTemplateDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPreview();
}

} // namespace vg
