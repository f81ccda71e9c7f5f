// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/pagelayout.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "layout/glwidget.h"
#include "model/numberformat.h"
#include "titleblock/templates.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// Grid spaces that keep a distance from the centre line as nearly as
/// possible without exceeding it when the spacing changes from s to s2.
int spacesForNewSpacing(int count, double s, double s2, int most)
{
    // Written as a negated "all good" test so that a NaN spacing fails it too. A count of 0
    // (nothing selected) stays 0.
    if (!(count > 0 && s > 0.0 && s2 > 0.0 && std::isfinite(s) && std::isfinite(s2)))
        return 0;
    // The small allowance keeps 12 * 0.1 m / 0.1 m from becoming 11.999...
    const double spaces = std::floor(count / s2 * s + 1e-9);
    // The clamp works on the double because casting one beyond the range of int is undefined. The
    // result may be 0: one space of 0.5 m changed to 2 m gives 0.25, floored to 0.
    return static_cast<int>(std::clamp(spaces, 0.0, static_cast<double>(most)));
}

/// The entry of a spacing selector that holds value, or -1.
int indexOfSpacing(const QComboBox *combo, double value)
{
    // The comparison is exact, with no tolerance: it finds values that came from the same table,
    // while a spacing from elsewhere that differs in the last bit gives -1. The first match wins.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toDouble() == value)
            return i;
    }
    return -1;
}

/// Fills a distance selector with n entries of i x spacing metres.
void rebuildDistances(QComboBox *combo, double spacing, int n)
{
    // Read before clear(), which resets the index to -1. What is kept is the position, not the
    // distance: entry 4 stays entry 4 even though its metres change, so callers that want to keep
    // the distance must select a new count afterwards.
    const int current = combo->currentIndex();
    combo->clear();
    for (int i = 1; i <= n; ++i) {
        const double d = i * spacing;
        combo->addItem(PageLayoutDialog::metresLabel(d), d);
    }
    // With nothing selected before, min(-1, n - 1) is -1. That undoes the selection of the first
    // entry which Qt makes by itself when an empty combo box gets an item.
    combo->setCurrentIndex(std::min(current, n - 1));
}

/// Selects the entry of a count selector whose count is n (entry n - 1);
/// no entry for a count of 0 or less, the last for a count beyond it.
void selectCount(QComboBox *combo, int n)
{
    combo->setCurrentIndex(std::min(n, combo->count()) - 1);
}

// Inverse of selectCount: entry 0 stands for a count of 1, and an empty selection (-1) gives 0. It
// holds only for selectors whose entries run 1, 2, 3 and so on without gaps.
int countOf(const QComboBox *combo)
{
    return combo->currentIndex() + 1;
}

/// The grid centres of the placed sections only: a column keeps the rows
/// that hold a section, so a table leaves a section of its own that has no
/// ground section in its cell (a longer typical table) where it was.
QVector<QVector<QPointF>> placedCentres(const SectionLayout &layout, int numsections)
{
    // A copy, so the stored layout keeps its full grid for the preview and for later hand-overs.
    QVector<QVector<QPointF>> centres = layout.centres;
    for (int i = 0; i < centres.size(); ++i) {
        // Columns fill one after the other, top to bottom in index order. With 7 sections and 3
        // rows, columns 0 and 1 keep 3 centres, column 2 keeps 7 - 6 = 1, and a column 3 would get
        // -2, clamped to 0.
        const int placed = std::clamp(numsections - i * layout.rows, 0, layout.rows);
        // Shrinks only: growing the column would add centres at (0, 0), which would be handed over
        // as real places.
        if (centres[i].size() > placed)
            centres[i].resize(placed);
    }
    return centres;
}

// Creates an empty selector owned by its parent. The object name lets the control be looked up
// with findChild; the caller adds the entries.
QComboBox *makeCombo(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMaxVisibleItems(20);
    return c;
}

} // namespace

// The order here is the order of the selector's entries. The vector is built on the first call and
// lives until the program ends, so the returned reference stays valid.
const QVector<double> &PageLayoutDialog::horizontalSpacings()
{
    static const QVector<double> v{0.5,  1.0,  2.0,  2.5,   4.0,   5.0,   7.5,   10.0,  12.5,  15.0,  20.0,  25.0,
                                   40.0, 50.0, 75.0, 75.0,  100.0, 125.0, 150.0, 175.0, 200.0, 250.0, 400.0, 500.0};
    return v;
}

// Built once and shared like the horizontal list. A spacing missing from this list can still be
// used by the options, but no entry of the selector then matches it.
const QVector<double> &PageLayoutDialog::verticalSpacings()
{
    static const QVector<double> v{0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 4.0, 5.0, 7.5, 10.0, 15.0, 20.0};
    return v;
}

QString PageLayoutDialog::metresLabel(double metres)
{
    // Distances are whole multiples of a spacing; rounding to a millionth of a
    // metre hides the binary remainder of 3 x 0.1.
    double shown = metres;
    // 3 x 0.1 is 0.30000000000000004; times 1e6 it rounds to 300000, and divided again it gives
    // 0.3. Infinite, NaN and very large values skip the rounding and are shown as they are.
    if (std::isfinite(metres) && std::fabs(metres) < 1e9)
        shown = std::round(metres * 1e6) / 1e6;
    return shortestReal(shown) + QStringLiteral(" m.");
}

QString PageLayoutDialog::sectionsWithoutPlaceText(int numsections, int places)
{
    // An equal count also returns here, so below this point at least one section is left over.
    if (numsections <= places)
        return QString();
    // Places are given out from section 1 on, so the first one left over is places + 1. With 6
    // places, 7 sections give "section 7 keeps", 8 give "sections 7 and 8 keep" and 10 give
    // "sections 7 to 10 keep".
    const int first = places + 1;
    QString which;
    if (first == numsections)
        which = QStringLiteral("section %1 keeps its old position").arg(first);
    else if (first + 1 == numsections)
        which = QStringLiteral("sections %1 and %2 keep their old positions").arg(first).arg(numsections);
    else
        which = QStringLiteral("sections %1 to %2 keep their old positions").arg(first).arg(numsections);
    return QStringLiteral("%1 sections, %2 places: %3").arg(numsections).arg(places).arg(which);
}

// CustomizeWindowHint switches off the default title bar buttons, leaving those named here. The
// title size is provisional until computeLayout stores the computed one. The ratio scales the
// toolbar and the window size, not the sheet. The overlap signal is connected within one thread,
// so its warning runs inside the emit.
PageLayoutDialog::PageLayoutDialog(double paperwidth, double paperheight, double ratio, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ratio(ratio)
    , m_papersize(paperwidth, paperheight)
    , m_titlesize(paperwidth, 22.0)
{
    buildUi();
    connect(&m_overlap, &OverlapSection::overlapped, this, &PageLayoutDialog::warningOverlap);
}

PageLayoutDialog::~PageLayoutDialog() = default;

// Builds the widgets once and adds only the entries that do not depend on the options: counts,
// spacings and title blocks. The distance selectors stay empty until fillControls knows the
// spacing. No option is read here, so the dialog can be built before the values are handed over.
void PageLayoutDialog::buildUi()
{
    setWindowTitle(QStringLiteral("Section Layout"));
    setWindowIcon(QIcon(QStringLiteral(":sectionlayout-64.png")));
#ifdef Q_OS_MACOS
    setFont(QFont(QStringLiteral("Arial"), 12));
#else
    setFont(QFont(QStringLiteral("Tahoma"), 8));
#endif

    auto *top = new QVBoxLayout(this);

    m_toolbar = new QToolBar(QStringLiteral("Copy to Typical/Ground section."), this);
    m_toolbar->setObjectName(QStringLiteral("copyToolBar"));
    // The height leaves 2 units around the icon at each ratio: at 1.5 the bar is 57 pixels high
    // and its icons 54.
    m_toolbar->setFixedHeight(qRound(38 * m_ratio));
    m_toolbar->setIconSize(QSize(qRound(36 * m_ratio), qRound(36 * m_ratio)));
    m_toolbar->setMovable(false);
    m_copyAct = new QAction(QIcon(QStringLiteral(":xycopy2xs-64.png")),
                            QStringLiteral("Copy layout coordinates to Typical/Grround section."), this);
    m_copyAct->setObjectName(QStringLiteral("copyAct"));
    m_copyAct->setStatusTip(m_copyAct->text());
    m_copyAct->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(m_copyAct, &QAction::triggered, this, &PageLayoutDialog::onCopy);
    m_toolbar->addAction(m_copyAct);
    top->addWidget(m_toolbar);

    // The preview keeps a plain pointer to m_painter and uses it at once in its constructor. As a
    // child widget it is deleted by the base class after this dialog's members are gone, so its
    // destructor must not touch the painter.
    m_glwidget = new GLWidget(&m_painter, this);
    m_glwidget->setObjectName(QStringLiteral("preview"));
    top->addWidget(m_glwidget, 1);

    // Section group.
    auto *sectionGroup = new QGroupBox(QStringLiteral("Section"), this);
    auto *sg = new QGridLayout(sectionGroup);
    m_totalEdit = new QLineEdit(sectionGroup);
    m_totalEdit->setObjectName(QStringLiteral("totalEdit"));
    m_totalEdit->setReadOnly(true);
    // A line edit with the focus takes Ctrl+C for itself; this one only shows
    // the count, so the copy action keeps its shortcut.
    m_totalEdit->setFocusPolicy(Qt::NoFocus);
    m_rowsCombo = makeCombo("rowsCombo", sectionGroup);
    m_colsCombo = makeCombo("colsCombo", sectionGroup);
    // Entry i - 1 holds count i. countOf and selectCount convert by position alone, so adding a
    // "none" entry or skipping a number would shift each count.
    for (int i = 1; i <= MaxSectionGridCells; ++i) {
        m_rowsCombo->addItem(QString::number(i), i);
        m_colsCombo->addItem(QString::number(i), i);
    }
    sg->addWidget(new QLabel(QStringLiteral("Total sections : "), sectionGroup), 0, 0);
    sg->addWidget(m_totalEdit, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Number section on row : "), sectionGroup), 1, 0);
    sg->addWidget(m_rowsCombo, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Number section on column : "), sectionGroup), 2, 0);
    sg->addWidget(m_colsCombo, 2, 1);

    // Horizontal grid group.
    auto *hozGroup = new QGroupBox(QStringLiteral("Horizontal grid"), this);
    auto *hg = new QGridLayout(hozGroup);
    m_leftCombo = makeCombo("leftCombo", hozGroup);
    m_rightCombo = makeCombo("rightCombo", hozGroup);
    m_hozSpaceCombo = makeCombo("hozSpaceCombo", hozGroup);
    // The exact double goes in as item data, and the picks and indexOfSpacing read that. The label
    // is rounded for display and is not parsed back.
    for (double s : horizontalSpacings())
        m_hozSpaceCombo->addItem(metresLabel(s), s);
    hg->addWidget(new QLabel(QStringLiteral("Distance from CL to Left : "), hozGroup), 0, 0);
    hg->addWidget(m_leftCombo, 0, 1);
    hg->addWidget(new QLabel(QStringLiteral("Distance from CL to Right : "), hozGroup), 1, 0);
    hg->addWidget(m_rightCombo, 1, 1);
    hg->addWidget(new QLabel(QStringLiteral("Grid spacing : "), hozGroup), 2, 0);
    hg->addWidget(m_hozSpaceCombo, 2, 1);

    // Vertical grid group, and the title block under it.
    auto *vertGroup = new QGroupBox(QStringLiteral("Vertical grid"), this);
    auto *vg_ = new QGridLayout(vertGroup);
    m_vertDistCombo = makeCombo("vertDistCombo", vertGroup);
    m_vertSpaceCombo = makeCombo("vertSpaceCombo", vertGroup);
    for (double s : verticalSpacings())
        m_vertSpaceCombo->addItem(metresLabel(s), s);
    vg_->addWidget(new QLabel(QStringLiteral("Grid vertical distance : "), vertGroup), 0, 0);
    vg_->addWidget(m_vertDistCombo, 0, 1);
    vg_->addWidget(new QLabel(QStringLiteral("Grid spacing : "), vertGroup), 1, 0);
    vg_->addWidget(m_vertSpaceCombo, 1, 1);
    m_titleCombo = makeCombo("titleCombo", this);
    // The order of the names matters: the entry's position is passed to the layout as the template
    // index, and the option stores that position plus 2.
    m_titleCombo->addItems(titleBlockTemplateNames());
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("Title Block : "), this));
    titleRow->addWidget(m_titleCombo, 1);
    auto *thirdColumn = new QVBoxLayout;
    thirdColumn->addWidget(vertGroup);
    thirdColumn->addLayout(titleRow);
    thirdColumn->addStretch(1);

    auto *groups = new QHBoxLayout;
    groups->addWidget(sectionGroup, 1, Qt::AlignTop);
    groups->addWidget(hozGroup, 1, Qt::AlignTop);
    groups->addLayout(thirdColumn, 1);
    top->addLayout(groups);

    // Status lines.
    auto makeStatus = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_paperText = makeStatus("paperText");
    m_recommendText = makeStatus("recommendText");
    m_scaleText = makeStatus("scaleText");
    m_hozGridText = makeStatus("hozGridText");
    m_vertGridText = makeStatus("vertGridText");
    m_placesText = makeStatus("placesText");
    m_placesText->setStyleSheet(QStringLiteral("color: #a02000;"));
    m_placesText->setWordWrap(true);
    // Hidden until computeLayout has a problem or left-over sections to report, so it takes no
    // room in the window before that.
    m_placesText->hide();
    auto *line1 = new QHBoxLayout;
    line1->addWidget(m_paperText);
    line1->addWidget(m_recommendText);
    line1->addStretch(1);
    auto *line2 = new QHBoxLayout;
    line2->addWidget(m_scaleText);
    line2->addWidget(m_hozGridText);
    line2->addWidget(m_vertGridText);
    line2->addStretch(1);
    top->addLayout(line1);
    top->addLayout(line2);
    top->addWidget(m_placesText);

    // Buttons.
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_applyButton = new QPushButton(QStringLiteral("Apply"), this);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    // Enabled by userChanged and disabled again by Apply, by the copy action and at each showing.
    m_applyButton->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    top->addLayout(buttons);
    // OK only closes the dialog and keeps the edited options. It neither computes a layout nor
    // hands over places; that is left to Apply and the copy action.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &PageLayoutDialog::onApply);

    // Only the user's picks run the handlers: 'activated' is not emitted when
    // the dialog selects an entry itself.
    connect(m_titleCombo, QOverload<int>::of(&QComboBox::activated), this, &PageLayoutDialog::onTitleBlockPicked);
    connect(m_rowsCombo, QOverload<int>::of(&QComboBox::activated), this, &PageLayoutDialog::onRowsPicked);
    connect(m_colsCombo, QOverload<int>::of(&QComboBox::activated), this, &PageLayoutDialog::onColumnsPicked);
    connect(m_leftCombo, QOverload<int>::of(&QComboBox::activated), this, &PageLayoutDialog::onLeftPicked);
    connect(m_rightCombo, QOverload<int>::of(&QComboBox::activated), this, &PageLayoutDialog::onRightPicked);
    connect(m_vertDistCombo, QOverload<int>::of(&QComboBox::activated), this,
            &PageLayoutDialog::onVertDistancePicked);
    connect(m_hozSpaceCombo, QOverload<int>::of(&QComboBox::activated), this,
            &PageLayoutDialog::onHozSpacingPicked);
    connect(m_vertSpaceCombo, QOverload<int>::of(&QComboBox::activated), this,
            &PageLayoutDialog::onVertSpacingPicked);

    fitOnScreen(this, windowSizeFor(QSize(650, 600), m_ratio));
}

void PageLayoutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Going on would take the edited options as the opening ones, and Cancel could no
    // longer put the old ones back.
    if (event->spontaneous())
        return;
    // Taken before the user can pick anything; reject() restores from this copy.
    m_openedOptions = m_sectopts;
    // Must come before computeLayout, which takes its counts and the title block from the
    // selectors rather than from the options.
    fillControls();
    updateStatusTexts();
    m_applyButton->setEnabled(false);
    // Last, because an overlap opens a message box from inside this call, and the controls behind
    // it should already show the right values.
    computeLayout();
}

void PageLayoutDialog::reject()
{
    // Restored before the base class call, which emits the finished and rejected signals, so
    // whoever reads sectopts() in response gets the old values. The selectors keep the dropped
    // picks until the next showing refills them.
    m_sectopts = m_openedOptions;
    QDialog::reject();
}

void PageLayoutDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // setPapersize only stores the size; the painter learns it here and in computeLayout.
    m_painter.setMargin(m_margin);
    m_painter.setPaperSize(m_papersize);
    // The preview's own resize tells the painter its new size.
}

void PageLayoutDialog::fillControls()
{
    const VantrelographSectionOptionsRec &o = m_sectopts;
    // The option counts from 2: a stored 2 is entry 0 and a stored 5 is entry 3.
    // onTitleBlockPicked adds the 2 back.
    const int tb = o.SelectedTBlock - 2;
    // An index beyond the templates compiles "Type No.1", so it shows as that.
    m_titleCombo->setCurrentIndex(tb >= 0 && tb < m_titleCombo->count() ? tb : 0);
    m_totalEdit->setText(QString::number(m_numsections));

    // A spacing not in the list leaves the selector where it was. The distances below are still
    // built from the option's own value, so they stay right for the layout.
    const int hi = indexOfSpacing(m_hozSpaceCombo, o.HozGridSpace);
    if (hi >= 0)
        m_hozSpaceCombo->setCurrentIndex(hi);
    const int vi = indexOfSpacing(m_vertSpaceCombo, o.VertGridSpace);
    if (vi >= 0)
        m_vertSpaceCombo->setCurrentIndex(vi);
    // The distances need their entries before the counts are selected: selectCount limits a count
    // to the number of entries, so on the first showing an empty selector would end up with no
    // selection.
    rebuildDistances(m_leftCombo, o.HozGridSpace, MaxHozGridSpaces);
    rebuildDistances(m_rightCombo, o.HozGridSpace, MaxHozGridSpaces);
    rebuildDistances(m_vertDistCombo, o.VertGridSpace, MaxVertGridSpaces);
    // Rows and columns take at least one; the layout reads them from here.
    selectCount(m_colsCombo, std::max(o.NumSectionColumns, 1));
    selectCount(m_rowsCombo, std::max(o.NumSectionRows, 1));
    // A stored count of 0 leaves the selector blank, and a count beyond its end shows the last
    // entry. The option itself is not corrected here, so the layout can use a smaller count than
    // the one stored.
    selectCount(m_leftCombo, o.NumVertCLLeft);
    selectCount(m_rightCombo, o.NumVertCLRight);
    selectCount(m_vertDistCombo, o.NumHozTopBottom);
}

void PageLayoutDialog::updateStatusTexts()
{
    const VantrelographSectionOptionsRec &o = m_sectopts;
    m_paperText->setText(QStringLiteral("Paper size (Width x Height) : %1 x %2. mm.")
                             .arg(formatFixed(m_papersize.width(), 0, 3), formatFixed(m_papersize.height(), 0, 3)));
    // Dividing the scale by 100 gives the metres that take up 1 cm on paper: at 1 : 200 that is 2
    // m.
    m_recommendText->setText(QStringLiteral(" Recommend Horizontal grid space : %1 m., Vertical grid space : %2 m.")
                                 .arg(formatFixed(o.HozScale / 100.0, 1, 4), formatFixed(o.VertScale / 100.0, 1, 3)));
    m_scaleText->setText(QStringLiteral("Horizontal scale 1 : %1, Vertical scale 1 : %2 ")
                             .arg(formatFixed(o.HozScale, 0, 5), formatFixed(o.VertScale, 0, 5)));
    // The lines above depend on the sheet and the scales, which no selector changes, so they are
    // set once per showing. The counts have their own method, which the grid handlers call after a
    // pick.
    updateGridCountTexts();
}

// Reads the options, not the selectors, so a handler must store its new count before calling this.
void PageLayoutDialog::updateGridCountTexts()
{
    m_hozGridText->setText(QStringLiteral("Number of horizontal grid - left = %1, right = %2")
                               .arg(m_sectopts.NumVertCLLeft, 3)
                               .arg(m_sectopts.NumVertCLRight, 3));
    m_vertGridText->setText(QStringLiteral("Number of vertical grid : %1").arg(m_sectopts.NumHozTopBottom, 3));
}

void PageLayoutDialog::computeLayout()
{
    PaperSizeRec paper;
    paper.Width = m_papersize.width();
    paper.Height = m_papersize.height();
    // Checked before anything is computed. The text is kept as well as shown, because onApply and
    // onCopy refuse to hand over places while it is not empty.
    m_problem = drawingOptionsProblem(m_sectopts, paper);
    m_painter.setMargin(m_margin);
    m_painter.setPaperSize(m_papersize);

    if (!m_problem.isEmpty()) {
        // Nothing can be placed: show the bare sheet and say why.
        m_layout = SectionLayout();
        m_hozoverlap = m_vertoverlap = false;
        m_painter.setLines({}, {});
        m_placesText->setText(QStringLiteral("The sections cannot be placed: ") + m_problem + QLatin1Char('.'));
        m_placesText->show();
        m_glwidget->update();
        return;
    }

    // The counts come from the selectors, while the spacings and scales travel in m_sectopts. A
    // blank selector gives a count of 0.
    SectionLayoutRequest r;
    r.paperwidth = m_papersize.width();
    r.paperheight = m_papersize.height();
    r.rows = countOf(m_rowsCombo);
    r.cols = countOf(m_colsCombo);
    r.numleft = countOf(m_leftCombo);
    r.numright = countOf(m_rightCombo);
    r.numvert = countOf(m_vertDistCombo);
    // The plain entry position from 0, without the offset of 2 that SelectedTBlock carries.
    r.titleblock = m_titleCombo->currentIndex();
    r.numsections = m_numsections;
    m_layout = computeSectionLayout(r, m_sectopts, m_projinfo, m_mapdict, m_bands);
    m_titlesize = QSizeF(m_layout.titlewidth, m_layout.titleheight);
    m_titlealignment = m_layout.titlealignment;
    m_hozoverlap = m_layout.hozoverlap;
    m_vertoverlap = m_layout.vertoverlap;

    // The preview shows exactly this layout, also when it places no section.
    m_painter.setLines(m_layout.titlelines, m_layout.sectionlines);
    m_glwidget->update();

    // Places are rows times columns: a grid of 2 x 3 has 6, so with 8 sections the text names 7
    // and 8.
    const QString beyond = sectionsWithoutPlaceText(m_numsections, m_layout.rows * m_layout.cols);
    m_placesText->setText(beyond);
    m_placesText->setVisible(!beyond.isEmpty());

    // Emitted last because the slot shows its message box before the emit returns; by then the
    // layout, the preview request and the status line are complete. The warning does not discard
    // the layout.
    if (!m_layout.warning.isEmpty())
        Q_EMIT m_overlap.overlapped(m_layout.warning);
}

void PageLayoutDialog::warningOverlap(const QString &message)
{
    prompts().message(this, QMessageBox::Warning, QStringLiteral("Warning"), message, QMessageBox::Close,
                      QMessageBox::Close);
}

// Does not compute anything: the preview and lastLayout() stay at the previous state until Apply,
// so several picks can be made before one new layout.
void PageLayoutDialog::userChanged()
{
    m_applyButton->setEnabled(true);
    Q_EMIT needsaveevent(1);
}

void PageLayoutDialog::onTitleBlockPicked(int index)
{
    // 'activated' also fires when the user picks the entry that is already selected. Comparing
    // with the stored option keeps such a pick from marking the document changed.
    if (index < 0 || m_sectopts.SelectedTBlock == index + 2)
        return;
    m_sectopts.SelectedTBlock = index + 2;
    userChanged();
}

void PageLayoutDialog::onRowsPicked(int index)
{
    if (index < 0 || m_sectopts.NumSectionRows == index + 1)
        return;
    m_sectopts.NumSectionRows = index + 1;
    userChanged();
}

void PageLayoutDialog::onColumnsPicked(int index)
{
    if (index < 0 || m_sectopts.NumSectionColumns == index + 1)
        return;
    m_sectopts.NumSectionColumns = index + 1;
    userChanged();
}

void PageLayoutDialog::onLeftPicked(int index)
{
    if (index < 0 || m_sectopts.NumVertCLLeft == index + 1)
        return;
    // Stored before updateGridCountTexts, which shows the count from the options.
    m_sectopts.NumVertCLLeft = index + 1;
    updateGridCountTexts();
    userChanged();
}

void PageLayoutDialog::onRightPicked(int index)
{
    if (index < 0 || m_sectopts.NumVertCLRight == index + 1)
        return;
    m_sectopts.NumVertCLRight = index + 1;
    updateGridCountTexts();
    userChanged();
}

void PageLayoutDialog::onVertDistancePicked(int index)
{
    if (index < 0 || m_sectopts.NumHozTopBottom == index + 1)
        return;
    m_sectopts.NumHozTopBottom = index + 1;
    updateGridCountTexts();
    userChanged();
}

// Changes the spacing while keeping the distances left and right of the centre line as close as
// the new grid allows. Both counts are converted, both selectors refilled and the results stored
// together, so that options and selectors agree again.
void PageLayoutDialog::onHozSpacingPicked(int index)
{
    if (index < 0)
        return;
    const double s2 = m_hozSpaceCombo->itemData(index).toDouble();
    const double s = m_sectopts.HozGridSpace;
    if (s2 == s)
        return;
    // Must run before the selectors are refilled, since it needs the counts that belong to the old
    // spacing. 10 spaces of 5 m are 50 m: at 12.5 m they become 4, still 50 m, and at 20 m they
    // become 2, which is 40 m.
    const int left = spacesForNewSpacing(countOf(m_leftCombo), s, s2, MaxHozGridSpaces);
    const int right = spacesForNewSpacing(countOf(m_rightCombo), s, s2, MaxHozGridSpaces);
    rebuildDistances(m_leftCombo, s2, MaxHozGridSpaces);
    rebuildDistances(m_rightCombo, s2, MaxHozGridSpaces);
    // Needed after the refill, which keeps the old position and would turn 10 spaces of 5 m into
    // 10 spaces of 12.5 m. A count of 0 leaves the selector blank.
    selectCount(m_leftCombo, left);
    selectCount(m_rightCombo, right);
    m_sectopts.NumVertCLLeft = left;
    m_sectopts.NumVertCLRight = right;
    m_sectopts.HozGridSpace = s2;
    updateGridCountTexts();
    userChanged();
}

void PageLayoutDialog::onVertSpacingPicked(int index)
{
    if (index < 0)
        return;
    const double s2 = m_vertSpaceCombo->itemData(index).toDouble();
    const double s = m_sectopts.VertGridSpace;
    if (s2 == s)
        return;
    // As for the horizontal grid, converted before the refill: 4 spaces of 0.25 m are 1 m, which
    // at 0.2 m takes 5 spaces and at 0.5 m takes 2.
    const int vert = spacesForNewSpacing(countOf(m_vertDistCombo), s, s2, MaxVertGridSpaces);
    rebuildDistances(m_vertDistCombo, s2, MaxVertGridSpaces);
    selectCount(m_vertDistCombo, vert);
    m_sectopts.NumHozTopBottom = vert;
    m_sectopts.VertGridSpace = s2;
    updateGridCountTexts();
    userChanged();
}

void PageLayoutDialog::onApply()
{
    // Computes first, so an overlap warning appears before the question and the user can still
    // decline. An overlap alone does not stop the copying.
    computeLayout();
    if (m_problem.isEmpty() && askToCopy())
        Q_EMIT updatsectioncoors(m_layout.rows, m_layout.cols, placedCentres(m_layout, m_numsections));
    // Also after a declined question: the new layout is already in the preview, and the copy
    // action can still hand it over.
    m_applyButton->setEnabled(false);
}

// Hands over the layout computed last, at showing or by Apply, without computing a new one.
void PageLayoutDialog::onCopy()
{
    // The places overwrite every section's place in both tables: asked as
    // Apply asks.
    if (m_problem.isEmpty() && m_layout.rows > 0 && m_layout.cols > 0 && askToCopy())
        Q_EMIT updatsectioncoors(m_layout.rows, m_layout.cols, placedCentres(m_layout, m_numsections));
    m_applyButton->setEnabled(false);
}

bool PageLayoutDialog::askToCopy()
{
    QString question = QStringLiteral("Do you want to copy section layout coordinates to Typical/Existing ground section.");
    // The same text as the status line, repeated here because these sections keep their old
    // positions even after OK.
    const QString beyond = sectionsWithoutPlaceText(m_numsections, m_layout.rows * m_layout.cols);
    if (!beyond.isEmpty())
        question += QStringLiteral("\n\n") + beyond;
    // Cancel is the default button, so pressing Enter without reading does not overwrite the
    // places.
    const auto answer = prompts().message(this, QMessageBox::Question, QStringLiteral("Copy coordinates"), question,
                                          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // An answer other than OK, such as closing the box, counts as a refusal.
    return answer == QMessageBox::Ok;
}

} // namespace vg
