// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importtextfile.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "geometry/displayratio.h"
#include "import/importsections.h"
#include "import/knownformats.h"
#include "import/visualtextfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vg {

namespace {

const QString ErrorTitle = QStringLiteral("Error");
const QString ErrorInformation = QStringLiteral("This is additional information");

/// The row of the found list that a line of the selected list shows.
constexpr int FoundRowRole = Qt::UserRole;

/// Lists of long section lines: fixed pitch so the 7-character numbers line
/// up, one height for every line so large lists stay quick.
QListWidget *makeSectionList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The system's fixed font may come in a size of its own, so the point size is taken from the
    // dialog font. The style hint makes Qt fall back on a monospaced face if the named one is
    // missing.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(importDialogFont().pointSize());
    list->setFont(font);
    return list;
}

/// A list of uniform item sizes takes the size of every line from one sample
/// line; give each line the size of the widest, so that no section is cut
/// short and the scroll bar reaches the last point of each.
void fitLinesToWidest(QListWidget *list)
{
    // An empty list has no item 0 to measure, and selectSections can pass one when nothing is
    // chosen.
    const int n = list->count();
    if (n == 0)
        return;
    // The font is fixed-pitch: the line with the most characters is the widest.
    int widest = 0;
    // Row 0 is the first candidate, so the search starts at 1; among equals the first stays. Texts
    // of 40, 52 and 52 characters give row 1.
    for (int i = 1; i < n; ++i)
        if (list->item(i)->text().size() > list->item(widest)->text().size())
            widest = i;
    // Measured before the loop below sets any hint, as an item's own size hint takes the place of
    // the size worked out from its text.
    const QSize size = list->sizeHintForIndex(list->model()->index(widest, 0));
    {
        // One layout afterwards instead of one notification a line.
        const QSignalBlocker quiet(list->model());
        for (int i = 0; i < n; ++i)
            list->item(i)->setSizeHint(size);
    }
    // With the model's signals blocked, the view has not heard of the new hints. Without this call
    // it would keep the layout made for the old sizes.
    list->doItemsLayout();
}

// The ratio picks the icon variant and scales its square. The product is cut to whole pixels: 24
// at ratio 1.5 gives 36, at 1.3 it gives 31.
QToolButton *makeArrowButton(const QString &name, const QString &icon, const QString &tip, double ratio,
                             QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(tierIconName(icon, ratio)));
    button->setIconSize(QSize(int(24 * ratio), int(24 * ratio)));
    button->setToolTip(tip);
    return button;
}

} // namespace

// Builds the widgets, sets their start values, connects them and only then reads the file, because
// parse fills the lists, shows or hides the option rows and may open a message. A failed read
// still leaves a complete dialog behind, with empty lists.
ImportTextFileDialog::ImportTextFileDialog(QWidget *parent, const QString &filename, int formatindex,
                                           const ImportOptions &options)
    : QDialog(parent), m_filename(filename), m_format(formatindex), m_options(options)
{
    const double ratio = computeRatio();
    setupImportDialogWindow(this, ratio);

    m_countEdit = new QLineEdit(this);
    m_countEdit->setObjectName(QStringLiteral("countEdit"));
    m_countEdit->setReadOnly(true);
    m_countEdit->setMaximumWidth(int(80 * ratio));
    m_foundList = makeSectionList(QStringLiteral("foundList"), this);
    m_convertCheck = new QCheckBox(QStringLiteral("Convert station 1000 to 1 + 000"), this);
    m_convertCheck->setObjectName(QStringLiteral("convertCheck"));
    m_convertCheck->setChecked(true);

    // Both radio buttons have this box as parent, which makes them exclude each other.
    // getSectionType relies on that and asks only one of them.
    auto *target = new QGroupBox(QStringLiteral("Cross section target"), this);
    m_groundRadio = new QRadioButton(QStringLiteral("Copy to Existing ground section"), target);
    m_groundRadio->setObjectName(QStringLiteral("groundRadio"));
    m_groundRadio->setChecked(true);
    m_typicalRadio = new QRadioButton(QStringLiteral("Copy to Typical section"), target);
    m_typicalRadio->setObjectName(QStringLiteral("typicalRadio"));
    auto *targetLayout = new QHBoxLayout(target);
    targetLayout->addWidget(m_groundRadio);
    targetLayout->addWidget(m_typicalRadio);
    targetLayout->addStretch(1);

    m_selectedList = makeSectionList(QStringLiteral("selectedList"), this);

    // The choices of the readers that take them; shown for their files only.
    m_originRow = new QWidget(this);
    // Each entry carries its enum value as item data. Selecting and reading back go through that
    // value, so entries can be reordered or reworded without changing what they mean.
    m_originCombo = new QComboBox(m_originRow);
    m_originCombo->setObjectName(QStringLiteral("originCombo"));
    m_originCombo->addItem(QStringLiteral("the midpoint of the bank stations"), int(HecRasOrigin::Banks));
    m_originCombo->addItem(QStringLiteral("the left end (the stations as stored)"), int(HecRasOrigin::Left));
    m_originCombo->addItem(QStringLiteral("the lowest point (thalweg)"), int(HecRasOrigin::Thalweg));
    m_originCombo->setCurrentIndex(m_originCombo->findData(int(m_options.origin)));
    auto *originLayout = new QHBoxLayout(m_originRow);
    originLayout->setContentsMargins(0, 0, 0, 0);
    originLayout->addWidget(new QLabel(QStringLiteral("Offsets from"), m_originRow));
    originLayout->addWidget(m_originCombo);
    originLayout->addStretch(1);
    // Hidden until parse knows from the result whether the file is of the kind that uses an
    // origin.
    m_originRow->setVisible(false);

    m_surveyRow = new QWidget(this);
    m_centreCodeEdit = new QLineEdit(m_options.survey.centreCode, m_surveyRow);
    m_centreCodeEdit->setObjectName(QStringLiteral("centreCodeEdit"));
    m_centreCodeEdit->setMaximumWidth(int(80 * ratio));
    m_toleranceEdit = new QLineEdit(QString::number(m_options.survey.tolerance), m_surveyRow);
    m_toleranceEdit->setObjectName(QStringLiteral("toleranceEdit"));
    m_toleranceEdit->setMaximumWidth(int(80 * ratio));
    // Accepts 0 to 1e9 with up to 6 decimals. The C locale makes the point the decimal sign
    // whatever the user's system uses, matching how takeOptionFields reads the field.
    auto *toleranceValidator = new QDoubleValidator(0.0, 1e9, 6, m_toleranceEdit);
    toleranceValidator->setNotation(QDoubleValidator::StandardNotation);
    toleranceValidator->setLocale(QLocale::c());
    m_toleranceEdit->setValidator(toleranceValidator);
    auto *surveyLayout = new QHBoxLayout(m_surveyRow);
    surveyLayout->setContentsMargins(0, 0, 0, 0);
    surveyLayout->addWidget(new QLabel(QStringLiteral("Offset zero at code"), m_surveyRow));
    surveyLayout->addWidget(m_centreCodeEdit);
    surveyLayout->addWidget(new QLabel(QStringLiteral("Note points farther from the line than"), m_surveyRow));
    surveyLayout->addWidget(m_toleranceEdit);
    surveyLayout->addStretch(1);
    m_surveyRow->setVisible(false);

    m_notesLabel = new QLabel(QStringLiteral("Notes"), this);
    m_notesText = new QPlainTextEdit(this);
    m_notesText->setObjectName(QStringLiteral("notesText"));
    m_notesText->setReadOnly(true);
    m_notesText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notesText->setMaximumHeight(int(90 * ratio));
    m_notesLabel->setVisible(false);
    m_notesText->setVisible(false);

    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Found number of cross-sections "), this));
    countRow->addWidget(m_countEdit);
    countRow->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(countRow);
    left->addWidget(m_originRow);
    left->addWidget(m_surveyRow);
    left->addWidget(new QLabel(QStringLiteral("Found cross-section"), this));
    // The stretch factors share the spare height 3 : 1 : 2 between found list, notes and selected
    // list. While the notes are hidden the two lists share it 3 : 2, so 500 spare pixels become
    // 300 and 200.
    left->addWidget(m_foundList, 3);
    left->addWidget(m_notesLabel);
    left->addWidget(m_notesText, 1);
    left->addWidget(m_convertCheck);
    left->addWidget(target);
    left->addWidget(new QLabel(QStringLiteral("Selected cross-section"), this));
    left->addWidget(m_selectedList, 2);

    m_selectButton = new QPushButton(QStringLiteral("Select"), this);
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    auto *order = new QGroupBox(QStringLiteral("Order cross section"), this);
    m_upButton = makeArrowButton(QStringLiteral("upButton"), QStringLiteral("arrowup"),
                                 QStringLiteral("Move up"), ratio, order);
    m_downButton = makeArrowButton(QStringLiteral("downButton"), QStringLiteral("arrowdown"),
                                   QStringLiteral("Move down"), ratio, order);
    auto *orderLayout = new QHBoxLayout(order);
    orderLayout->addStretch(1);
    orderLayout->addWidget(m_upButton);
    orderLayout->addWidget(m_downButton);
    orderLayout->addStretch(1);
    m_removeButton = new QPushButton(QStringLiteral("Remove"), this);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeAllButton = new QPushButton(QStringLiteral("Remove all"), this);
    m_removeAllButton->setObjectName(QStringLiteral("removeAllButton"));
    m_copyButton = new QPushButton(QStringLiteral("Copy >>"), this);
    m_copyButton->setObjectName(QStringLiteral("copyButton"));
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));

    auto *right = new QVBoxLayout;
    right->addWidget(m_selectButton);
    right->addWidget(order);
    right->addWidget(m_removeButton);
    right->addWidget(m_removeAllButton);
    right->addStretch(1);
    right->addWidget(m_copyButton);
    right->addWidget(m_closeButton);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // Connected after the start values are set, so that setting the origin above does not already
    // trigger a read of the file.
    connect(m_selectButton, &QPushButton::clicked, this, &ImportTextFileDialog::selectSections);
    connect(m_upButton, &QToolButton::clicked, this, &ImportTextFileDialog::moveUp);
    connect(m_downButton, &QToolButton::clicked, this, &ImportTextFileDialog::moveDown);
    connect(m_removeButton, &QPushButton::clicked, this, &ImportTextFileDialog::removeSelected);
    connect(m_removeAllButton, &QPushButton::clicked, this, &ImportTextFileDialog::removeAll);
    connect(m_copyButton, &QPushButton::clicked, this, &ImportTextFileDialog::copySections);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_originCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImportTextFileDialog::takeOptionFields);
    // editingFinished comes on Return or when the field loses focus. Reacting to each keystroke
    // would read the whole file again for every half-typed value.
    connect(m_centreCodeEdit, &QLineEdit::editingFinished, this, &ImportTextFileDialog::takeOptionFields);
    connect(m_toleranceEdit, &QLineEdit::editingFinished, this, &ImportTextFileDialog::takeOptionFields);
    updateButtons();
    // The user starts by picking sections, not in the read-only count.
    m_countEdit->setFocusPolicy(Qt::ClickFocus);
    m_foundList->setFocus();

    parse(filename, formatindex);
    // Follows parse, since the rows and notes it shows or hides change the room the dialog needs.
    fitOnScreen(this, size());
}

int ImportTextFileDialog::getSectionType() const
{
    return m_typicalRadio->isChecked() ? Typical : ExistingGround;
}

// Takes new options and reads the same file again with them. The user's selection is lost on
// purpose: its lines refer to rows of the old reading, which may not match the new one.
void ImportTextFileDialog::setOptions(const ImportOptions &options)
{
    m_options = options;
    {
        // Without the blocker the combo would call takeOptionFields while the two edit fields
        // still hold the old values. That would look like a change by the user and start a nested
        // setOptions that puts the old code and tolerance back.
        const QSignalBlocker quiet(m_originCombo);
        m_originCombo->setCurrentIndex(m_originCombo->findData(int(options.origin)));
    }
    // setText does not emit editingFinished, so the edit fields need no blocker.
    m_centreCodeEdit->setText(options.survey.centreCode);
    m_toleranceEdit->setText(QString::number(options.survey.tolerance));
    // parse appends to the found list and leaves the old sections alone when it fails, so
    // everything from the last reading has to go first.
    m_foundList->clear();
    m_selectedList->clear();
    m_sectionLines.clear();
    m_notes.clear();
    m_result.reset();
    // parse only ever sets this to true; a failed second reading must not inherit the success of
    // the first.
    m_success = false;
    parse(m_filename, m_format);
    updateButtons();
}

// Gathers the three option fields and applies them if one differs from the options in use.
// Starting from a copy of those options means that an empty code or an unreadable tolerance keeps
// its present value.
void ImportTextFileDialog::takeOptionFields()
{
    ImportOptions options = m_options;
    options.origin = HecRasOrigin(m_originCombo->currentData().toInt());
    const QString code = m_centreCodeEdit->text().trimmed();
    if (!code.isEmpty())
        options.survey.centreCode = code;
    bool ok = false;
    const double tolerance = QLocale::c().toDouble(m_toleranceEdit->text().trimmed(), &ok);
    // The comparison also turns away NaN, which is not greater than or equal to anything.
    if (ok && tolerance >= 0.0)
        options.survey.tolerance = tolerance;
    // Merely leaving an edit field also ends up here. Without this test, tabbing through the
    // fields would read the file again and clear the selected list.
    if (options.origin == m_options.origin && options.survey.centreCode == m_options.survey.centreCode
        && options.survey.tolerance == m_options.survey.tolerance)
        return;
    setOptions(options);
}

// Reads the file and fills the found list, whose row i shows m_sectionLines[i]; the selected list
// depends on that match. The caller must have emptied the found list.
void ImportTextFileDialog::parse(const QString &filename, int formatindex)
{
    SectionImportResult result;
    {
        // The block ends the wait cursor before report can open a message that the user has to
        // answer.
        WaitCursor wait;
        result = importSectionLines(filename, formatindex, m_options);
    }
    // Option rows and notes are updated before the result is checked. After a failure the user can
    // thus still read the notes and try another origin, code or tolerance.
    m_originRow->setVisible(result.hecRasGeometry);
    m_surveyRow->setVisible(formatindex == SurveyPointsFormatIndex);
    m_notes = result.notes;
    m_notesText->setPlainText(m_notes.join(QLatin1Char('\n')));
    m_notesLabel->setVisible(!m_notes.isEmpty());
    m_notesText->setVisible(!m_notes.isEmpty());
    if (!result.ok()) {
        report(result, filename, formatindex);
        m_countEdit->clear();
        return;
    }
    // Moved rather than copied, as the list can be long; result.sectionLines is not used after
    // this.
    m_sectionLines = std::move(result.sectionLines);
    {
        WaitCursor wait;
        QStringList lines;
        lines.reserve(m_sectionLines.size());
        for (const SectionLine &line : m_sectionLines)
            lines << foundSectionText(line);
        m_foundList->addItems(lines);
        fitLinesToWidest(m_foundList);
    }
    m_countEdit->setText(QString::number(m_sectionLines.size()));
    m_success = true;
}

// Turns a failed reading into a message. The parent is preferred as owner of the box because parse
// first runs in the constructor, when this dialog is not yet on screen.
void ImportTextFileDialog::report(const SectionImportResult &result, const QString &filename, int formatindex)
{
    using Status = SectionImportResult::Status;
    QWidget *box = parentWidget() ? parentWidget() : this;
    switch (result.status) {
    case Status::Sections:
        return;
    case Status::WrongFormat:
    case Status::ParseFailed: {
        // The readers of geometry files and survey points also say where.
        QString text = result.message;
        // For other formats the detail is left out of the main text; detailedText is passed on in
        // either case.
        if (!result.detail.isEmpty() && (result.hecRasGeometry || formatindex == SurveyPointsFormatIndex))
            text += QStringLiteral("\n\n") + result.detail;
        prompts().information(box, ErrorTitle, text, result.detailedText, ErrorInformation);
        return;
    }
    // Giving arg() both strings at once fills the two places in a single pass, so a file name that
    // itself contains "%2" comes out unchanged.
    case Status::NoSections:
        // Say so: an empty result must not look like a cancelled import.
        prompts().information(box, ErrorTitle,
                              QStringLiteral("No cross sections were found in \"%1\" as \"%2\" format.")
                                  .arg(filename, knownFormatName(formatindex)),
                              formatSampleDetailText(formatindex, result.hecRasGeometry), ErrorInformation);
        return;
    case Status::ReadFailed:
    case Status::UnknownFormat:
        prompts().warning(box, ErrorTitle, result.message);
        return;
    }
}

// Returns rows of m_sectionLines in the order the user arranged. If rows 2, 5 and 7 were selected
// and 7 was moved up once, the result is 2, 7, 5.
QVector<int> ImportTextFileDialog::selectedIndexes() const
{
    QVector<int> indexes;
    indexes.reserve(m_selectedList->count());
    for (int i = 0; i < m_selectedList->count(); ++i)
        indexes.append(m_selectedList->item(i)->data(FoundRowRole).toInt());
    return indexes;
}

// Replaces the selected list with the lines marked in the found list; earlier picks and their
// order are dropped, not added to.
void ImportTextFileDialog::selectSections()
{
    QVector<int> rows;
    const QModelIndexList chosen = m_foundList->selectionModel()->selectedRows();
    rows.reserve(chosen.size());
    for (const QModelIndex &index : chosen)
        rows.append(index.row());
    // The selection model gives rows in no promised order. Sorting brings them into file order, so
    // marking row 5 and then row 2 yields 2, 5.
    std::sort(rows.begin(), rows.end());
    m_selectedList->clear();
    for (const int row : rows) {
        auto *item = new QListWidgetItem(m_foundList->item(row)->text());
        // The found row travels with the item, because its position in this list changes as lines
        // are moved or removed.
        item->setData(FoundRowRole, row);
        m_selectedList->addItem(item);
    }
    fitLinesToWidest(m_selectedList);
    updateButtons();
}

void ImportTextFileDialog::removeSelected()
{
    const QList<QListWidgetItem *> items = m_selectedList->selectedItems();
    // Each row is looked up just before its removal, since every removal shifts the lines below.
    // takeItem hands ownership to the caller, hence the delete.
    for (QListWidgetItem *item : items)
        delete m_selectedList->takeItem(m_selectedList->row(item));
    updateButtons();
}

void ImportTextFileDialog::removeAll()
{
    m_selectedList->clear();
    updateButtons();
}

void ImportTextFileDialog::moveUp()
{
    moveCurrent(-1);
}

void ImportTextFileDialog::moveDown()
{
    moveCurrent(1);
}

// Moves the current line by step, doing nothing at either end of the list. With several lines
// marked only the current one moves, and it is the only one marked afterwards.
void ImportTextFileDialog::moveCurrent(int step)
{
    const int row = m_selectedList->currentRow();
    // currentRow is -1 when no line is current, for example right after the list was filled.
    if (row < 0)
        return;
    const int target = row + step;
    if (target < 0 || target >= m_selectedList->count())
        return;
    // Taking the item out closes the gap, so target is the right place in both directions. For A,
    // B, C with A moving down, the list becomes B, C and inserting at 1 gives B, A, C.
    QListWidgetItem *item = m_selectedList->takeItem(row);
    m_selectedList->insertItem(target, item);
    m_selectedList->clearSelection();
    // Taking the item out made another line current. Restoring it lets repeated clicks keep moving
    // the same line.
    m_selectedList->setCurrentItem(item);
    item->setSelected(true);
}

// Converts the selected lines and closes the dialog with them as its result. If m_check is set and
// returns a text, that text is shown and the dialog stays open with the selection intact, so the
// user can change it and try again.
void ImportTextFileDialog::copySections()
{
    const QVector<int> indexes = selectedIndexes();
    if (indexes.isEmpty() || m_sectionLines.isEmpty())
        return;
    SectionList sections = crossSectionsFromSectionLines(m_sectionLines, indexes, m_convertCheck->isChecked());
    if (m_check) {
        const QString refusal = m_check(sections);
        if (!refusal.isEmpty()) {
            prompts().warning(this, ErrorTitle, refusal);
            return;
        }
    }
    // Stored before accept(), so that whoever reacts to the dialog closing already finds the
    // result.
    m_result = std::move(sections);
    accept();
}

// Has to run after every change in the number of selected lines. moveCurrent can leave it out, as
// it keeps that number. Remove is enabled even with no line marked; removeSelected then has
// nothing to delete.
void ImportTextFileDialog::updateButtons()
{
    const bool any = m_selectedList->count() > 0;
    m_copyButton->setEnabled(any);
    m_removeButton->setEnabled(any);
    m_removeAllButton->setEnabled(any);
    m_upButton->setEnabled(any);
    m_downButton->setEnabled(any);
}

} // namespace vg
