// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sectionsettings.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "geometry/displayratio.h"
#include "layout/sectionplacement.h"
#include "model/numberformat.h"
#include "table/delegate.h"
#include "table/inputtable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Edits one record of section options together with the top grid elevation of each ground section.
// Values go into the widgets through setValues() and come back through getValues(), which writes
// over the last known record so that anything the widgets cannot show is kept. Table rows and
// sections are matched by index alone. While m_filling is above zero, userChanged() stays silent,
// so filling widgets from code does not count as an edit. Showing the dialog takes a snapshot of
// the fields and options, and reject() puts it back.
constexpr double MinHozScale = 1.0;
constexpr double MaxHozScale = 50000.0;
constexpr double MinVertScale = 1.0;
constexpr double MaxVertScale = 1000.0;
/// The interval field takes positive numbers up to this many metres.
constexpr double MinIntervalDist = 0.001;
constexpr double MaxIntervalDist = 1000000.0;
// These limits go to the delegate of the top grid column, so they concern typing; text set on a
// cell by code does not pass through them.
constexpr double MinTopGrid = -10000.0;
constexpr double MaxTopGrid = 10000.0;

QFont dialogFont()
{
#if defined(Q_OS_MACOS)
    return QFont(QStringLiteral("Arial"), 12);
#else
    return QFont(QStringLiteral("Tahoma"), 8);
#endif
}

// Makes a validator that reads numbers the same way on every system: the C locale fixes the point
// as decimal sign, and standard notation rules out input such as 1e3. The parent owns the
// validator.
QDoubleValidator *numberValidator(double bottom, double top, int decimals, QObject *parent)
{
    auto *v = new QDoubleValidator(bottom, top, decimals, parent);
    v->setNotation(QDoubleValidator::StandardNotation);
    QLocale c = QLocale::c();
    // Without this, a comma would count as a group separator and 1,000 could be accepted.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    v->setLocale(c);
    return v;
}

/// The number in a field the validator accepts; nothing otherwise.
std::optional<double> acceptedNumber(const QLineEdit *edit)
{
    double v = 0.0;
    // The validator checks form and range, the parse delivers the value. An empty or half-typed
    // field fails the first test and gives nothing.
    if (!edit->hasAcceptableInput() || !parseReal(edit->text(), &v) || !std::isfinite(v))
        return std::nullopt;
    return v;
}

/// A finite number in a text, surrounding blanks allowed.
std::optional<double> numberIn(const QString &text)
{
    double v = 0.0;
    if (!parseReal(text, &v) || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Pixel sizes that setTabStyle() writes into the style sheet; the width is also handed to the tab
// widget when it is created.
struct TabStyle
{
    int left, padding, height, width;
};

const TabStyle &tabStyle(double ratio)
{
    static const TabStyle styles[] = {{5, 10, 18, 160}, {8, 8, 20, 220}, {10, 20, 20, 340}};
    // Tiers count from 1, so tier 2 picks {8, 8, 20, 220}. The lookup relies on the tier lying
    // between 1 and 3.
    return styles[displayTier(ratio) - 1];
}

// The counterpart of the comparisons with FlagYes in setValues().
int flag(bool on)
{
    return on ? FlagYes : FlagNo;
}

// A missing maximum is written as zero, not as a blank. For a ground section without one,
// setAutomaticTopGrid() therefore finds a zero to read.
QString maxElevationText(const std::optional<double> &max)
{
    return formatFixed(max.value_or(0.0), 3, 7);
}

// Used both to fill a cell and to recognise an untouched one in topGridElevation(); the two must
// format alike or the exact elevation is no longer found.
QString topGridText(double top)
{
    return formatFixed(top, 1, 6);
}

/// The exact top grid elevation a cell was filled with: the cell shows it
/// with one decimal only, and an elevation nobody edited must come back as
/// the file holds it.
constexpr int ExactTopGridRole = Qt::UserRole + 1;

} // namespace

// ---------------------------------------------------------------------------
// Top-grid table

SetTopElevGridWidget::SetTopElevGridWidget(double ratio, QWidget *parent) : QTableWidget(FreshRows, 4, parent)
{
    setObjectName(QStringLiteral("SetTopElevGridWidget"));
    setHorizontalHeaderLabels({QStringLiteral("Section Name"), QStringLiteral("Max Typical elevation"),
                               QStringLiteral("Max Ground elevation"), QStringLiteral("Top grid elevation")});
    // Comes before the widths are worked out, because the heading's font is measured below.
    applyInputTableHeaderStyle(this);
    // Never narrower than the heading, whatever font stands in for Tahoma.
    const int widths[] = {150, 140, 140, 140};
    // Each column gets the larger of its scaled width and its heading plus 16 pixels. At a ratio
    // of 1.5 the first column is 225 wide unless its heading needs more.
    const QFontMetrics heading(horizontalHeader()->font());
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, std::max(int(widths[c] * ratio),
                                   heading.horizontalAdvance(horizontalHeaderItem(c)->text()) + 16));
    setItemDelegate(new EditColumnDoubleDelegate(TopGridColumn, MinTopGrid, MaxTopGrid, 1, this));
    // The first three columns only show; a blank top grid cell of the first
    // rows may still be typed into.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < TopGridColumn; ++c)
            displayItem(r, c);
}

void SetTopElevGridWidget::clearGroundSections()
{
    clearContents();
    // Going through zero rows discards the old rows with their items, so the fresh rows start
    // without top grid cells.
    setRowCount(0);
    setRowCount(FreshRows);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < TopGridColumn; ++c)
            displayItem(r, c);
    // The typical maxima are held in m_typicalMax and outlive the clearing, so they are written
    // into the new rows.
    fillTypicalColumn();
}

// Returns the cell's item, creating it if the cell is still empty, so callers need no null check.
// The table owns the item once it is set.
QTableWidgetItem *SetTopElevGridWidget::displayItem(int row, int column)
{
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
    }
    // Enabled alone means the cell can be neither selected nor edited.
    it->setFlags(Qt::ItemIsEnabled);
    return it;
}

// Makes one row per section, in list order. Surplus rows vanish with their items, and items in the
// remaining rows are reused, which is why text, flags and alignment are set anew each time.
void SetTopElevGridWidget::setGroundSections(const SectionList &sections)
{
    setRowCount(sections.size());
    for (int r = 0; r < sections.size(); ++r) {
        const CrossSection &s = sections.at(r);
        QTableWidgetItem *name = displayItem(r, NameColumn);
        name->setText(s.sectionName());
        name->setTextAlignment(int(Qt::AlignCenter));
        QTableWidgetItem *ground = displayItem(r, GroundMaxColumn);
        ground->setText(maxElevationText(s.maxElevation()));
        ground->setTextAlignment(int(Qt::AlignRight | Qt::AlignVCenter));
        QTableWidgetItem *top = item(r, TopGridColumn);
        if (!top) {
            top = new QTableWidgetItem;
            setItem(r, TopGridColumn, top);
        }
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        top->setText(topGridText(s.paperPos().top));
        // Stored beside the text so that topGridElevation() can return the unrounded value.
        top->setData(ExactTopGridRole, s.paperPos().top);
        top->setTextAlignment(int(Qt::AlignRight | Qt::AlignVCenter));
    }
    // Has to follow the change of the row count, since it writes to the rows that exist now.
    fillTypicalColumn();
}

// Keeps only the maxima, by index, not the sections. Typical and ground sections may therefore
// arrive in either order: whichever comes second fills the column again.
void SetTopElevGridWidget::setTypicalSections(const SectionList &sections)
{
    m_typicalMax.clear();
    m_typicalMax.reserve(sections.size());
    for (const CrossSection &s : sections)
        m_typicalMax.append(s.maxElevation());
    fillTypicalColumn();
}

void SetTopElevGridWidget::fillTypicalColumn()
{
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem *it = displayItem(r, TypicalMaxColumn);
        // A ground section without a typical section, or whose typical
        // section has no points, has no typical maximum.
        if (r < m_typicalMax.size() && m_typicalMax.at(r)) {
            it->setText(maxElevationText(m_typicalMax.at(r)));
            it->setTextAlignment(int(Qt::AlignCenter));
        } else {
            // Wipes a maximum left from an earlier list, which setAutomaticTopGrid() would
            // otherwise still read.
            it->setText(QString());
        }
    }
}

// Works from the numbers shown in the two maximum columns, not from the sections. A row showing
// 12.500 and 14.250 passes 14.250 to automaticTopGridElevation(); a row with just one readable
// number uses that one.
void SetTopElevGridWidget::setAutomaticTopGrid()
{
    for (int r = 0; r < rowCount(); ++r) {
        std::optional<double> highest;
        for (int c : {int(TypicalMaxColumn), int(GroundMaxColumn)}) {
            const QTableWidgetItem *it = item(r, c);
            if (!it)
                continue;
            // A blank or unreadable cell gives no number and leaves the maximum found so far as it
            // is.
            if (const std::optional<double> v = numberIn(it->text()))
                highest = highest ? std::max(*highest, *v) : *v;
        }
        // A row that shows no maximum has nothing to go by.
        if (!highest)
            continue;
        const double top = automaticTopGridElevation(*highest);
        QTableWidgetItem *cell = item(r, TopGridColumn);
        if (!cell) {
            cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            setItem(r, TopGridColumn, cell);
        }
        // Written as a whole number, such as 300, which differs from the one-decimal text of
        // topGridText(). The exact value of an earlier fill may still sit in the cell, but since
        // the texts differ, topGridElevation() reads the new one.
        cell->setText(QString::number(qint64(top)));
        cell->setTextAlignment(int(Qt::AlignRight | Qt::AlignVCenter));
    }
}

// Gives nothing only for a row outside the table, which getValues() takes as a sign to leave the
// section alone. Within the table, a missing, blank or unreadable cell counts as zero.
std::optional<double> SetTopElevGridWidget::topGridElevation(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const QTableWidgetItem *it = item(row, TopGridColumn);
    if (!it)
        return 0.0;
    // Untouched since it was filled: the elevation itself, not its rounded text.
    const QVariant exact = it->data(ExactTopGridRole);
    // A cell filled with 123.46 shows 123.5 and still returns 123.46. Once it reads 124.0 the
    // texts differ and the typed number counts. A cell whose text ends up the same again is
    // treated as untouched.
    if (exact.isValid() && std::isfinite(exact.toDouble()) && it->text() == topGridText(exact.toDouble()))
        return exact.toDouble();
    return numberIn(it->text()).value_or(0.0);
}

// ---------------------------------------------------------------------------
// Dialog

SectionSettingsDialog::SectionSettingsDialog(QWidget *parent, const VantrelographSectionOptionsRec &sectopts,
                                             const SectionList &gsections, double ratio)
    : QDialog(parent, titleAndCloseFlags()), m_sectopts(sectopts), m_gsections(gsections)
{
    // Held up to the end of the constructor, because filling the table emits itemChanged, which
    // would otherwise be reported as an edit by the user.
    ++m_filling;
    setObjectName(QStringLiteral("SectionSettingsDialog"));
    setWindowTitle(QStringLiteral("Section settings"));
    setFont(dialogFont());
    const QString icon = windowIconName(QStringLiteral("xsection-setting"), ratio);
    if (!icon.isEmpty())
        setWindowIcon(QIcon(icon));

    m_tabs = new BoldTabWidget(tabStyle(ratio).width);
    // Each page scrolls on a screen too small for it; the tabs and the buttons stay.
    m_tabs->addTab(scrollingArea(buildGeneralTab()), QStringLiteral("General"));
    m_tabs->addTab(scrollingArea(buildFormatTab(ratio)), QStringLiteral("Offset/Elevation format"));
    m_tabs->addTab(scrollingArea(buildDatumTab(ratio)), QStringLiteral("Grid datum postfix/prefix"));
    m_tabs->addTab(scrollingArea(buildTopGridTab(ratio)), QStringLiteral("Top grid elevation"));
    // Needs m_tabs to exist, and must precede the fitting below, because it turns off tab
    // scrolling and so decides how narrow the dialog can get.
    setTabStyle(ratio);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // Only the table is filled here. The option fields keep their bare widget state until
    // initVariables() or setValues() is called.
    if (!gsections.isEmpty())
        m_topGrid->setGroundSections(gsections);

    fitOnScreen(this, windowSizeFor(QSize(650, 400), ratio));
    if (minimumSizeHint().width() > windowRoom(this).width()) {
        // A screen narrower than the tabs: they scroll rather than push the
        // buttons off it.
        m_tabs->setUsesScrollButtons(true);
        // Fitted a second time because the first size was worked out with the whole tab bar in
        // view; with scroll buttons the dialog can be narrower.
        fitOnScreen(this, windowSizeFor(QSize(650, 400), ratio));
    }
    --m_filling;
}

// Builds the page that holds every field accept() may complain about, which is why that method
// switches to tab 0. The widgets start without a parent and get one through the layouts.
QWidget *SectionSettingsDialog::buildGeneralTab()
{
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Creates two radio buttons in a group box of their own and hands them back through a and b.
    // Sharing that box as parent makes the two exclude each other without affecting the other
    // pair.
    auto radioPair = [this](const QString &title, const QString &first, const QString &second,
                            QRadioButton **a, QRadioButton **b) {
        auto *box = new QGroupBox(title);
        auto *l = new QVBoxLayout(box);
        *a = new QRadioButton(first);
        *b = new QRadioButton(second);
        l->addWidget(*a);
        l->addWidget(*b);
        for (QRadioButton *r : {*a, *b})
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                // A switch toggles both buttons, one off and one on. Reacting only to the one
                // turned on reports a single change.
                if (on)
                    userChanged();
            });
        return box;
    };
    left->addWidget(radioPair(QStringLiteral("Survey type"), QStringLiteral("Land Survey"),
                              QStringLiteral("Hydrographic Survey"), &m_land, &m_hydro));
    left->addWidget(radioPair(QStringLiteral("Grid line type"), QStringLiteral("Continuous line"),
                              QStringLiteral("Dotted line"), &m_continuous, &m_dotted));
    m_land->setObjectName(QStringLiteral("landSurvey"));
    m_hydro->setObjectName(QStringLiteral("hydrographicSurvey"));
    m_continuous->setObjectName(QStringLiteral("continuousLine"));
    m_dotted->setObjectName(QStringLiteral("dottedLine"));

    auto *decimals = new QGroupBox(QStringLiteral("Number of decimal"));
    auto *dl = new QGridLayout(decimals);
    m_elevDecimals = new QComboBox;
    m_distDecimals = new QComboBox;
    m_elevDecimals->setObjectName(QStringLiteral("elevationDecimals"));
    m_distDecimals->setObjectName(QStringLiteral("distanceDecimals"));
    for (QComboBox *c : {m_elevDecimals, m_distDecimals}) {
        // The index is one less than the number of decimals: index 0 stands for 1, index 2 for 3.
        // setValues() and getValues() both convert this way, so an entry added elsewhere than at
        // the end would break them.
        c->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SectionSettingsDialog::userChanged);
    }
    dl->addWidget(new QLabel(QStringLiteral("Number decimal of elevation")), 0, 0);
    dl->addWidget(m_elevDecimals, 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("Number decimal of distance")), 1, 0);
    dl->addWidget(m_distDecimals, 1, 1);
    dl->setColumnStretch(0, 1);
    left->addWidget(decimals);

    auto *interval = new QGroupBox(QStringLiteral("Interval distance"));
    auto *il = new QGridLayout(interval);
    m_useInterval = new QCheckBox(QStringLiteral("Use interval dist to draw offset/elevation number"));
    m_useInterval->setObjectName(QStringLiteral("useIntervalText"));
    m_interval = new QLineEdit;
    m_interval->setObjectName(QStringLiteral("intervalDist"));
    m_interval->setValidator(numberValidator(MinIntervalDist, MaxIntervalDist, 3, m_interval));
    il->addWidget(m_useInterval, 0, 0, 1, 3);
    il->addWidget(new QLabel(QStringLiteral("Interval distance : ")), 1, 0);
    il->addWidget(m_interval, 1, 1);
    il->addWidget(new QLabel(QStringLiteral("m.")), 1, 2);
    // Turning the box off only disables the field; its text stays and is there again when the box
    // is turned back on.
    connect(m_useInterval, &QCheckBox::toggled, this, [this](bool on) {
        m_interval->setEnabled(on);
        userChanged();
    });
    // textEdited comes from typing alone, not from setText(), so loading values does not trigger
    // it.
    connect(m_interval, &QLineEdit::textEdited, this, &SectionSettingsDialog::userChanged);
    left->addWidget(interval);
    left->addStretch(1);

    auto *scale = new QGroupBox(QStringLiteral("Scale"));
    auto *sl = new QGridLayout(scale);
    m_hozScale = new QLineEdit;
    m_hozScale->setObjectName(QStringLiteral("hozScale"));
    m_hozScale->setValidator(numberValidator(MinHozScale, MaxHozScale, 1, m_hozScale));
    m_vertScale = new QLineEdit;
    m_vertScale->setObjectName(QStringLiteral("vertScale"));
    m_vertScale->setValidator(numberValidator(MinVertScale, MaxVertScale, 1, m_vertScale));
    // The stars stand until updateExaggeration() writes a result or clears the label.
    m_exaggeration = new QLabel(QStringLiteral("***"));
    m_exaggeration->setObjectName(QStringLiteral("exaggeration"));
    sl->addWidget(new QLabel(QStringLiteral("Horizontal scale (H)  1 : ")), 0, 0);
    sl->addWidget(m_hozScale, 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Vertical scale (V)  1 : ")), 1, 0);
    sl->addWidget(m_vertScale, 1, 1);
    sl->addWidget(new QLabel(QStringLiteral("Vertical Exaggeration (H/V) = ")), 2, 0);
    sl->addWidget(m_exaggeration, 2, 1);
    for (QLineEdit *e : {m_hozScale, m_vertScale}) {
        // textChanged also fires for setText(), so the exaggeration follows values loaded by code
        // as well as typed ones. Only typing, through textEdited below, counts as an edit.
        connect(e, &QLineEdit::textChanged, this, [this] { updateExaggeration(true); });
        connect(e, &QLineEdit::textEdited, this, &SectionSettingsDialog::userChanged);
    }
    right->addWidget(scale);

    auto *calc = new QGroupBox(QStringLiteral("Intersection and area"));
    auto *cl = new QVBoxLayout(calc);
    m_calcInt = new QCheckBox(QStringLiteral("Calculate intersection between Typical and Exist ground"));
    m_cutArea = new QCheckBox(QStringLiteral("Calculate cut area"));
    m_fillArea = new QCheckBox(QStringLiteral("Calculate fill area"));
    m_trimTypical = new QCheckBox(QStringLiteral("Trim Typical line"));
    m_calcInt->setObjectName(QStringLiteral("calcInt"));
    m_cutArea->setObjectName(QStringLiteral("calcPlotAreaCut"));
    m_fillArea->setObjectName(QStringLiteral("calcPlotAreaFill"));
    m_trimTypical->setObjectName(QStringLiteral("trimTypical"));
    m_closeEnds = new QCheckBox(QStringLiteral("Close open ends with a vertical line to the ground"));
    m_closeEnds->setObjectName(QStringLiteral("closeOpenEnds"));
    m_closeEnds->setToolTip(QStringLiteral("A design line that meets the ground an odd number of times, or not at "
                                           "all, leaves an area open that is not counted; this closes it with a "
                                           "vertical line from the design's end to the ground."));
    m_singleHatch = new QCheckBox(QStringLiteral("One hatch for cut and fill, area totals at the top right"));
    m_singleHatch->setObjectName(QStringLiteral("singleCutFillHatch"));
    m_singleHatch->setToolTip(QStringLiteral("Otherwise fill is hatched across the lines of cut, and each area "
                                             "total stands beside the largest area it counts."));
    // None of these boxes enables or disables another; getValues() stores each as a flag of its
    // own.
    for (QCheckBox *c : {m_calcInt, m_cutArea, m_fillArea, m_trimTypical, m_closeEnds, m_singleHatch}) {
        cl->addWidget(c);
        connect(c, &QCheckBox::toggled, this, &SectionSettingsDialog::userChanged);
    }
    right->addWidget(calc);
    right->addStretch(1);
    return page;
}

// The three buttons share the page as parent and so exclude one another. Their index in m_format
// is the number stored in UseOffsetElevFormat, so their order must not change.
QWidget *SectionSettingsDialog::buildFormatTab(double ratio)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QSize box(int(250 * ratio), int(250 * ratio));
    const char *pictures[] = {":oselevtype_a.png", ":oselevtype_b.png", ":oselevtype_c.png"};
    const QPoint places[] = {{0, 1}, {0, 3}, {1, 1}}; // (row, first column)
    for (int f = 0; f < 3; ++f) {
        m_format[f] = new QRadioButton(QStringLiteral("Type %1").arg(f + 1));
        m_format[f]->setObjectName(QStringLiteral("formatType%1").arg(f + 1));
        auto *picture = new QLabel;
        picture->setObjectName(QStringLiteral("formatPicture%1").arg(f + 1));
        picture->setPixmap(scaledPicture(QLatin1String(pictures[f]), box));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Each point holds a row in x and a column in y. The third format, {1, 1}, puts its button
        // in row 1, column 1 and its picture in column 2.
        grid->addWidget(m_format[f], places[f].x(), places[f].y());
        grid->addWidget(picture, places[f].x(), places[f].y() + 1);
        connect(m_format[f], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                userChanged();
        });
    }
    // Column 5 and row 2 hold no widgets; they take up the spare room and keep the pictures
    // together at the top left.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *SectionSettingsDialog::buildDatumTab(double ratio)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QSize box(int(240 * ratio), int(240 * ratio));
    m_noDatum = new QRadioButton(QStringLiteral("Don't use"));
    m_prefix = new QRadioButton(QStringLiteral("Use prefix to indicate zero datum"));
    m_postfix = new QRadioButton(QStringLiteral("Use postfix to indicate zero datum"));
    m_noDatum->setObjectName(QStringLiteral("noDatumMark"));
    m_prefix->setObjectName(QStringLiteral("usePrefix"));
    m_postfix->setObjectName(QStringLiteral("usePostfix"));
    // The ids equal the UsePostPrefix values, though getValues() asks the buttons directly. The
    // page owns the group.
    auto *group = new QButtonGroup(page);
    group->addButton(m_noDatum, 0);
    group->addButton(m_prefix, 1);
    group->addButton(m_postfix, 2);

    m_prefixText = new QLineEdit;
    m_postfixText = new QLineEdit;
    m_prefixText->setObjectName(QStringLiteral("prefixText"));
    m_postfixText->setObjectName(QStringLiteral("postfixText"));
#ifdef Q_OS_MACOS
    // So that Thai text shows.
    m_prefixText->setFont(QFont(QStringLiteral("Arial"), 12));
    m_postfixText->setFont(QFont(QStringLiteral("Arial"), 12));
#endif
    auto *prefixPicture = new QLabel;
    prefixPicture->setObjectName(QStringLiteral("prefixPicture"));
    prefixPicture->setPixmap(scaledPicture(QStringLiteral(":prefix_gridelev.png"), box));
    auto *postfixPicture = new QLabel;
    postfixPicture->setObjectName(QStringLiteral("postfixPicture"));
    postfixPicture->setPixmap(scaledPicture(QStringLiteral(":postfix_gridelev.png"), box));

    grid->addWidget(m_noDatum, 0, 0, 1, 2);
    grid->addWidget(m_prefix, 1, 0);
    grid->addWidget(m_postfix, 1, 1);
    grid->addWidget(m_prefixText, 2, 0);
    grid->addWidget(m_postfixText, 2, 1);
    grid->addWidget(prefixPicture, 3, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(postfixPicture, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(4, 1);

    // Unlike the other radio buttons, these react to being turned off as well, so after the last
    // signal of a switch the two text fields match the final choice.
    for (QRadioButton *r : {m_noDatum, m_prefix, m_postfix})
        connect(r, &QRadioButton::toggled, this, [this] {
            updateDatumFields();
            userChanged();
        });
    for (QLineEdit *e : {m_prefixText, m_postfixText})
        connect(e, &QLineEdit::textEdited, this, &SectionSettingsDialog::userChanged);
    return page;
}

QWidget *SectionSettingsDialog::buildTopGridTab(double ratio)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_autoTopGrid = new QPushButton(QStringLiteral("Automatic set top grid elevation"));
    m_autoTopGrid->setObjectName(QStringLiteral("automaticTopGrid"));
    // At least as wide as its label needs, whatever the font.
    m_autoTopGrid->setFixedWidth(std::max(int(240 * ratio), m_autoTopGrid->sizeHint().width()));
    // Push buttons in a dialog are auto-default, so Enter could press this one; switched off,
    // Enter does not start a replacement of the elevations.
    m_autoTopGrid->setAutoDefault(false);
    connect(m_autoTopGrid, &QPushButton::clicked, this, &SectionSettingsDialog::automaticTopGrid);
    m_topGrid = new SetTopElevGridWidget(ratio);
    // This signal also fires when code changes a cell, so the dialog raises m_filling around its
    // own calls into the table.
    connect(m_topGrid, &QTableWidget::itemChanged, this, &SectionSettingsDialog::userChanged);

    auto *example = new QHBoxLayout;
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("topGridPicture"));
    picture->setPixmap(scaledPicture(QStringLiteral(":topgrid_elev.png"), QSize(int(306 * ratio), int(155 * ratio))));
    example->addWidget(new QLabel(QStringLiteral("Ex. 300.0 m. is top grid elevation. ==>")));
    example->addWidget(picture);
    example->addStretch(1);

    layout->addWidget(m_autoTopGrid);
    layout->addWidget(m_topGrid, 1);
    layout->addLayout(example);
    return page;
}

// Fills the four places of the style sheet in the order left, padding, height, width. For tier 1
// that gives 5, 10, 18 and 160 pixels.
void SectionSettingsDialog::setTabStyle(double ratio)
{
    const TabStyle &s = tabStyle(ratio);
    // The width is a minimum: a tab grows rather than cut its label where the
    // font at hand is wider than the one the sizes were made for.
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { left: %1px; }"
                                         "QTabBar::tab { padding: %2px; height: %3px; min-width: %4px; }"
                                         "QTabBar::tab:selected { font-weight: bold; }")
                              .arg(s.left)
                              .arg(s.padding)
                              .arg(s.height)
                              .arg(s.width));
    // Every tab shows whole: the dialog widens to the tab bar rather than scroll it.
    m_tabs->setUsesScrollButtons(false);
}

// ---------------------------------------------------------------------------

void SectionSettingsDialog::initVariables()
{
    // Sets starting choices in the widgets only. The stored options, the check boxes and the table
    // stay as they are.
    ++m_filling;
    m_land->setChecked(true);
    m_dotted->setChecked(true);
    // Index 2 is the entry for three decimals.
    m_elevDecimals->setCurrentIndex(2);
    m_distDecimals->setCurrentIndex(2);
    m_hozScale->setText(QStringLiteral("1000"));
    // Each setText() updates the exaggeration through textChanged; with both scales in place it is
    // 1000 / 100 = 10.
    m_vertScale->setText(QStringLiteral("100"));
    m_format[1]->setChecked(true);
    m_noDatum->setChecked(true);
    // Called outright because setChecked() emits nothing when the button is already checked. The
    // interval field below is brought in line for the same reason.
    updateDatumFields();
    m_interval->setEnabled(m_useInterval->isChecked());
    --m_filling;
}

// Stores the options and sections, then shows them. Every widget change happens between the two
// m_filling steps, so loading values does not emit needsaveevent.
void SectionSettingsDialog::setValues(const VantrelographSectionOptionsRec &sectopts, const SectionList &gsections)
{
    ++m_filling;
    m_sectopts = sectopts;
    m_gsections = gsections;
    // A reference, so the decimal counts adjusted below are also what m_sectopts holds when
    // getValues() starts from it.
    VantrelographSectionOptionsRec &o = m_sectopts;

    (o.SurveyType != 0 ? m_hydro : m_land)->setChecked(true);
    (o.GridLineType == 0 ? m_continuous : m_dotted)->setChecked(true);

    o.NumDecimalElev = effectiveDecimals(o.NumDecimalElev);
    o.NumDecimalDist = effectiveDecimals(o.NumDecimalDist);
    // A count outside the list shows no choice and is kept as it is.
    m_elevDecimals->setCurrentIndex(o.NumDecimalElev >= 1 && o.NumDecimalElev <= 3 ? o.NumDecimalElev - 1 : -1);
    // A count of 2 selects index 1, and getValues() turns that back into 2. At index -1
    // getValues() leaves the stored count alone.
    m_distDecimals->setCurrentIndex(o.NumDecimalDist >= 1 && o.NumDecimalDist <= 3 ? o.NumDecimalDist - 1 : -1);

    if (o.UseIntervalText != 0) {
        m_useInterval->setChecked(true);
        m_interval->setEnabled(true);
        m_interval->setText(shortestReal(o.IntervalDist));
    } else {
        // The field keeps its earlier text, which getValues() does not read while the box is off.
        m_useInterval->setChecked(false);
        m_interval->setEnabled(false);
    }

    // setText() is not held back by the validator. A stored scale of 60000 is shown as it is, and
    // accept() then asks for one within the range.
    m_hozScale->setText(shortestReal(o.HozScale));
    m_vertScale->setText(shortestReal(o.VertScale));

    // Only FlagYes shows as checked. Any other stored number shows as unchecked and comes back
    // from getValues() as FlagNo.
    m_calcInt->setChecked(o.CalcInt == FlagYes);
    m_cutArea->setChecked(o.CalcPlotAreaCut == FlagYes);
    m_fillArea->setChecked(o.CalcPlotAreaFill == FlagYes);
    m_trimTypical->setChecked(o.TrimTypical == FlagYes);
    m_closeEnds->setChecked(o.CloseOpenEnds == FlagYes);
    m_singleHatch->setChecked(o.SingleCutFillHatch == FlagYes);

    // The number indexes an array of three. One outside 0 to 2 changes nothing, and the button
    // checked before stays checked.
    if (o.UseOffsetElevFormat >= 0 && o.UseOffsetElevFormat <= 2)
        m_format[o.UseOffsetElevFormat]->setChecked(true);

    // Only the text that belongs to the chosen mark is loaded; the other field keeps what it
    // showed.
    switch (o.UsePostPrefix) {
    case 0:
        m_noDatum->setChecked(true);
        break;
    case 1:
        m_prefix->setChecked(true);
        m_prefixText->setText(o.PrefixText);
        break;
    case 2:
        m_postfix->setChecked(true);
        m_postfixText->setText(o.PostfixText);
        break;
    default:
        break;
    }
    updateDatumFields();

    // An empty list leaves the table as it is; clearGroundValues() is the call that empties it.
    if (!gsections.isEmpty())
        m_topGrid->setGroundSections(gsections);
    --m_filling;
}

void SectionSettingsDialog::setGroundValues(const SectionList &gsections)
{
    // An empty list is ignored, not taken as a request to clear the rows.
    if (gsections.isEmpty())
        return;
    ++m_filling;
    m_topGrid->setGroundSections(gsections);
    --m_filling;
}

void SectionSettingsDialog::setTypicalValues(const SectionList &tsections)
{
    // With an empty list the typical maxima received earlier stay in the table.
    if (tsections.isEmpty())
        return;
    ++m_filling;
    m_topGrid->setTypicalSections(tsections);
    --m_filling;
}

// Empties the stored section list and the table's ground data. The typical maxima survive and
// appear again in the fresh rows.
void SectionSettingsDialog::clearGroundValues()
{
    ++m_filling;
    m_gsections.clear();
    m_topGrid->clearGroundSections();
    --m_filling;
}

// Reads the widgets into a copy of the stored options and writes the elevations into a copy of the
// given sections. The caller's list is not changed.
SectionSettingsValues SectionSettingsDialog::getValues(const SectionList &gsections) const
{
    SectionSettingsValues values;
    VantrelographSectionOptionsRec &o = values.sectopts;
    // Starting from the stored record keeps whatever the widgets do not show or cannot read.
    o = m_sectopts;
    // Hydrographic is written as -1, while setValues() takes any number but zero for it.
    o.SurveyType = m_hydro->isChecked() ? -1 : 0;
    o.GridLineType = m_continuous->isChecked() ? 0 : 1;
    if (m_elevDecimals->currentIndex() >= 0)
        o.NumDecimalElev = m_elevDecimals->currentIndex() + 1;
    if (m_distDecimals->currentIndex() >= 0)
        o.NumDecimalDist = m_distDecimals->currentIndex() + 1;
    if (m_useInterval->isChecked()) {
        o.UseIntervalText = FlagYes;
        // An interval that is not acceptable leaves the stored one in place; the scales below are
        // treated alike.
        if (const std::optional<double> v = acceptedNumber(m_interval))
            o.IntervalDist = *v;
    } else {
        o.UseIntervalText = FlagNo;
    }
    if (const std::optional<double> v = acceptedNumber(m_hozScale))
        o.HozScale = *v;
    if (const std::optional<double> v = acceptedNumber(m_vertScale))
        o.VertScale = *v;
    o.CalcInt = flag(m_calcInt->isChecked());
    o.CalcPlotAreaCut = flag(m_cutArea->isChecked());
    o.CalcPlotAreaFill = flag(m_fillArea->isChecked());
    o.TrimTypical = flag(m_trimTypical->isChecked());
    o.CloseOpenEnds = flag(m_closeEnds->isChecked());
    o.SingleCutFillHatch = flag(m_singleHatch->isChecked());
    for (int f = 0; f < 3; ++f)
        if (m_format[f]->isChecked())
            o.UseOffsetElevFormat = f;
    if (m_noDatum->isChecked()) {
        o.UsePostPrefix = 0;
    } else if (m_prefix->isChecked()) {
        o.UsePostPrefix = 1;
        // Only the text of the chosen mark is taken over. The other text keeps its stored value,
        // so switching marks does not lose it.
        o.PrefixText = m_prefixText->text();
    } else if (m_postfix->isChecked()) {
        o.UsePostPrefix = 2;
        o.PostfixText = m_postfixText->text();
    }
    // The next call builds on this result. The method is const, so this works only with m_sectopts
    // mutable; reject() undoes it from m_openedOptions.
    m_sectopts = o;

    values.sections = gsections;
    // Section i takes its elevation from row i, so the list must be in the order the table was
    // filled with. With five sections and three rows, the last two keep the elevation they came
    // with.
    for (int i = 0; i < values.sections.size(); ++i) {
        if (const std::optional<double> top = m_topGrid->topGridElevation(i)) {
            // The whole position is read, changed in top alone and written back, so its other
            // parts are preserved.
            PaperPos pos = values.sections.at(i).paperPos();
            pos.top = *top;
            values.sections[i].setPaperPos(pos);
        }
    }
    return values;
}

// Returns the message for the first field that fails, or an empty string if all is well. The
// interval counts only while its box is checked.
QString SectionSettingsDialog::fieldProblem() const
{
    if (!acceptedNumber(m_hozScale))
        return QStringLiteral("Horizontal scale (H): enter a number from 1 to 50000.");
    if (!acceptedNumber(m_vertScale))
        return QStringLiteral("Vertical scale (V): enter a number from 1 to 1000.");
    if (m_useInterval->isChecked() && !acceptedNumber(m_interval))
        return QStringLiteral("Interval distance: enter a number greater than 0.");
    return QString();
}

// Closes the dialog only when the fields hold usable numbers. Otherwise it stays open, names the
// problem and puts the cursor in the field concerned.
void SectionSettingsDialog::accept()
{
    const QString problem = fieldProblem();
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    // Tests in the same order as fieldProblem(), so the field matches the message. If both scales
    // are fine, only the interval can be at fault. A new check has to be added in both places.
    QLineEdit *field = !acceptedNumber(m_hozScale) ? m_hozScale
        : !acceptedNumber(m_vertScale)              ? m_vertScale
                                                    : m_interval;
    // All three fields are on the first tab, which must be in front for the focus to be seen.
    m_tabs->setCurrentIndex(0);
    prompts().warning(this, QStringLiteral("Section settings"), problem);
    field->setFocus();
    field->selectAll();
}

void SectionSettingsDialog::automaticTopGrid()
{
    if (!prompts().question(this, QStringLiteral("Set top grid elevation automatically"),
                            QStringLiteral("Replace top grid elevation?")))
        return;
    // Every cell written would emit itemChanged. The guard silences those signals, and one
    // needsaveevent below stands for the whole replacement.
    ++m_filling;
    m_topGrid->setAutomaticTopGrid();
    --m_filling;
    Q_EMIT needsaveevent(1);
}

void SectionSettingsDialog::showEvent(QShowEvent *event)
{
    // False leaves the label alone if a scale cannot be read, so the stars of a dialog not yet
    // filled stay.
    updateExaggeration(false);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. A snapshot taken then would hold half-finished edits, and cancelling would bring
    // those back.
    if (!event->spontaneous()) {
        m_opened.take(this);
        // Kept beside the field snapshot because getValues() may rewrite m_sectopts while the
        // dialog is open.
        m_openedOptions = m_sectopts;
    }
    QDialog::showEvent(event);
}

void SectionSettingsDialog::reject()
{
    // Without a snapshot there is nothing to go back to, and the dialog simply closes.
    if (!m_opened.isEmpty()) {
        ++m_filling;
        m_opened.restore();
        m_sectopts = m_openedOptions;
        // The enabled states and the exaggeration depend on other fields, so they are worked out
        // again from the restored ones.
        updateDatumFields();
        m_interval->setEnabled(m_useInterval->isChecked());
        updateExaggeration(true);
        --m_filling;
    }
    QDialog::reject();
}

// The common end of the edit signals. Callers that set widgets from code must raise m_filling
// first and lower it afterwards.
void SectionSettingsDialog::userChanged()
{
    // A counter, not a flag, lets guarded calls nest: an inner one returning does not lift the
    // guard of the outer one.
    if (m_filling == 0)
        Q_EMIT needsaveevent(1);
}

void SectionSettingsDialog::updateExaggeration(bool emptyOnError)
{
    // Read without the validator's range, so a scale that accept() would refuse still shows its
    // ratio while it is being typed.
    const std::optional<double> h = numberIn(m_hozScale->text());
    const std::optional<double> v = numberIn(m_vertScale->text());
    if (!h || !v) {
        // After typing, an unreadable scale clears the old result; when called from showEvent()
        // the label keeps its text.
        if (emptyOnError)
            m_exaggeration->clear();
        return;
    }
    const double e = *h / *v;
    // A vertical scale of 0 gives an infinite or undefined ratio. The label is then cleared
    // whatever emptyOnError says.
    if (!std::isfinite(e)) {
        m_exaggeration->clear();
        return;
    }
    m_exaggeration->setText(formatFixed(e, 2, 4));
}

// At most one of the two texts can be edited, and with "Don't use" neither. Disabling a field does
// not erase its text.
void SectionSettingsDialog::updateDatumFields()
{
    m_prefixText->setEnabled(m_prefix->isChecked());
    m_postfixText->setEnabled(m_postfix->isChecked());
}

} // namespace vg
