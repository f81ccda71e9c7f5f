// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/settitleblockdialog.h"

#include "dialogs/dialogutil.h"
#include "titleblock/settitles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace vg {

namespace {

// Builds and runs the title block dialog: one tab of project text fields, one tab with a locale
// switch and the caption table. A project record enters through setValues() and captions through
// setMapTexts(), and getValues() reads both back out of the controls. m_filling is a nesting
// counter shared by the fillers, and userChanged() emits needsaveevent only while it is zero.
// showEvent() records what the dialog shows as it opens, and reject() relies on that record to
// undo edits.
QSize dialogSize(double ratio)
{
#if defined(Q_OS_LINUX)
    return windowSizeFor(QSize(750, 400), ratio);
#else
    return windowSizeFor(QSize(600, 300), ratio);
#endif
}

constexpr Qt::Alignment CaptionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

// ---------------------------------------------------------------------------

MapTitleBlockWidget::MapTitleBlockWidget(double ratio, QWidget *parent) : QTableWidget(NumMapLabels, 2, parent)
{
    setObjectName(QStringLiteral("MapTitleBlockWidget"));
    setHorizontalHeaderLabels({QStringLiteral("Title (English)"), QStringLiteral("Title (Locale)")});
    // Never narrower than the heading, whatever the ratio and the font.
    const QFontMetrics heading(horizontalHeader()->font());
    // The heading text plus 16 pixels is the floor: at ratio 0.5 the scaled width is 75, so a
    // heading 90 pixels wide gives a column of 106.
    for (int c = 0; c < 2; ++c)
        setColumnWidth(c, std::max(int(150 * ratio), heading.horizontalAdvance(horizontalHeaderItem(c)->text()) + 16));
    horizontalHeader()->setStretchLastSection(true);
}

// Fills as many rows as both the table and the list have; surplus pairs are ignored, and rows
// beyond a short list keep their old text. Cells are created on the first fill and reused
// afterwards.
void MapTitleBlockWidget::setPairs(const MapTexts &pairs)
{
    for (int r = 0; r < rowCount() && r < pairs.size(); ++r) {
        const QString texts[2] = {pairs.at(r).english, pairs.at(r).locale};
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem *it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(int(CaptionAlignment));
                setItem(r, c, it);
            }
            it->setText(texts[c]);
        }
    }
    // The English captions show whole; the locale column takes the rest.
    setColumnWidth(0, std::max(columnWidth(0), sizeHintForColumn(0)));
}

// The result has one entry per table row, so an index in it is a row number. A cell that was never
// created reads as an empty string instead of shortening the list.
MapTexts MapTitleBlockWidget::pairs() const
{
    MapTexts out;
    out.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem *e = item(r, 0);
        const QTableWidgetItem *l = item(r, 1);
        out.append({e ? e->text() : QString(), l ? l->text() : QString()});
    }
    return out;
}

// ---------------------------------------------------------------------------

SetTitleBlockDialog::SetTitleBlockDialog(QWidget *parent, const MapTexts &maptexts,
                                         const VantrelographInformationRec &projinfo, double ratio)
    : QDialog(parent, titleAndCloseFlags()), m_projinfo(projinfo)
{
    // Held above zero until the constructor ends. setMapTexts() and setValues() raise it to 2 and
    // bring it back to 1, so the first filling never counts as a user change.
    ++m_filling;
    setObjectName(QStringLiteral("SetTitleBlockDialog"));
    setWindowTitle(QStringLiteral("Set Title Block"));
    setFont(pageDialogFont());
    const QString icon = windowIconName(QStringLiteral("edittitleblock"), ratio);
    if (!icon.isEmpty())
        setWindowIcon(QIcon(icon));

    // Project information: two columns of label and edit.
    struct Row
    {
        const char *label;
        const char *name;
        QString VantrelographInformationRec::*member;
    };
    // Each row ties a label and an object name to a record member. The order here also sets the
    // grid row and the tab order.
    static const Row left[] = {
        {"Job Title : ", "ProjectName", &VantrelographInformationRec::ProjectName},
        {"Owner/Client : ", "ClientName", &VantrelographInformationRec::ClientName},
        {"Contractor : ", "ContractorName", &VantrelographInformationRec::ContractorName},
        {"Drawing title : ", "DrawingTitle", &VantrelographInformationRec::DrawingTitle},
        {"Drawing No. : ", "DrawingNo", &VantrelographInformationRec::DrawingNo},
        {"Drawn by : ", "DrawnName", &VantrelographInformationRec::DrawnName},
        {"Checked by : ", "CheckedName", &VantrelographInformationRec::CheckedName},
    };
    static const Row right[] = {
        {"Approved by : ", "ApprovedName", &VantrelographInformationRec::ApprovedName},
        {"Client Approved by : ", "ClientApprovedName", &VantrelographInformationRec::ClientApprovedName},
        {"Surveyed date : ", "SurveyedDate", &VantrelographInformationRec::SurveyedDate},
        {"Surveyed by : ", "SurveyorName", &VantrelographInformationRec::SurveyorName},
        {"Sheet No. : ", "SheetNo", &VantrelographInformationRec::SheetNo},
        {"Plotted date : ", "DrawingDate", &VantrelographInformationRec::DrawingDate},
        {"Revision : ", "Revision", &VantrelographInformationRec::Revision},
    };

    auto *info = new QWidget;
    auto *grid = new QGridLayout(info);
    grid->setSpacing(10);
    auto addField = [&](const Row &row, int gridRow, int column) {
        auto *label = new QLabel(QString::fromUtf8(row.label));
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(row.name));
        label->setBuddy(edit);
        grid->addWidget(label, gridRow, column);
        grid->addWidget(edit, gridRow, column + 1);
        // textEdited fires for typing but not for setText(), so filling the field from a record
        // does not come through here.
        connect(edit, &QLineEdit::textEdited, this, &SetTitleBlockDialog::userChanged);
        // setValues() and getValues() both walk this list, so a field added here is shown and read
        // back without further code.
        m_fields.append({row.name, row.member, edit});
    };
    // The bound 7 has to match the length of both arrays, and the stretch row below is the first
    // one after them. Another field means changing these together.
    for (int r = 0; r < 7; ++r)
        addField(left[r], r, 0);
    for (int r = 0; r < 7; ++r)
        addField(right[r], r, 2);
    // The two edit columns share spare width while the labels keep theirs; the empty row 7 takes
    // spare height and holds the fields at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);
    // Reading order: down the left column, then down the right one.
    for (int i = 1; i < m_fields.size(); ++i)
        setTabOrder(m_fields.at(i - 1).edit, m_fields.at(i).edit);

    // Captions.
    auto *map = new QWidget;
    auto *mapLayout = new QVBoxLayout(map);
    m_locale = new QCheckBox(QStringLiteral("Use custom locale language"));
    m_locale->setObjectName(QStringLiteral("localeCheckBox"));
    m_captions = new MapTitleBlockWidget(ratio);
    mapLayout->addWidget(m_locale);
    mapLayout->addWidget(m_captions);
    // Unlike textEdited, toggled and itemChanged also fire when the program sets a value. These
    // two connections are why the fillers must raise m_filling.
    connect(m_locale, &QCheckBox::toggled, this, &SetTitleBlockDialog::userChanged);
    connect(m_captions, &QTableWidget::itemChanged, this, &SetTitleBlockDialog::userChanged);

    m_tabs = new QTabWidget;
    m_tabs->addTab(info, QStringLiteral("Project Information"));
    m_tabs->addTab(map, QStringLiteral("Map Title Block"));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_defaultButton = new QPushButton(QStringLiteral("Default"));
    m_defaultButton->setObjectName(QStringLiteral("defaultButton"));
    // A push button in a QDialog is auto-default, so it would answer Enter while focused.
    // Switching that off keeps Enter from resetting the captions.
    m_defaultButton->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_defaultButton, &QPushButton::clicked, this, &SetTitleBlockDialog::restoreDefaultCaptions);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_defaultButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    setMapTexts(maptexts);
    setValues(projinfo);
    fitOnScreen(this, dialogSize(ratio));
    --m_filling;
}

// Compares the characters of the name, case included, so the caller's string need not be the same
// pointer. A null name is not allowed, as strcmp() reads it.
QLineEdit *SetTitleBlockDialog::fieldEdit(const char *fieldName) const
{
    for (const Field &f : m_fields)
        if (std::strcmp(f.name, fieldName) == 0)
            return f.edit;
    return nullptr;
}

// Keeps the whole record, not just the displayed members, because getValues() starts from it and
// members without a field must survive the round trip.
void SetTitleBlockDialog::setValues(const VantrelographInformationRec &projinfo)
{
    ++m_filling;
    m_projinfo = projinfo;
    for (const Field &f : qAsConst(m_fields)) {
        f.edit->setText(projinfo.*f.member);
        // A long text shows from its beginning.
        f.edit->setCursorPosition(0);
    }
    // Any value other than FlagYes shows as unchecked, and getValues() then writes it back as
    // FlagNo.
    m_locale->setChecked(projinfo.LocaleLang == FlagYes);
    --m_filling;
}

void SetTitleBlockDialog::setMapTexts(const MapTexts &maptexts)
{
    ++m_filling;
    // A list of any other size, even 26 pairs, is replaced as a whole. Passing it on would leave
    // the last rows with their previous text.
    m_captions->setPairs(maptexts.size() == NumMapLabels ? maptexts : defaultTitleBlockCaptionPairs());
    --m_filling;
}

// Leaves m_filling alone, unlike setMapTexts(), because this is a user action: itemChanged reaches
// userChanged() and needsaveevent goes out.
void SetTitleBlockDialog::restoreDefaultCaptions()
{
    // Cells whose text changes report it, so only a real change marks the
    // document changed.
    m_captions->setPairs(defaultTitleBlockCaptionPairs());
}

TitleBlockValues SetTitleBlockDialog::getValues() const
{
    TitleBlockValues values;
    // Starts from the stored record and overwrites only what the dialog shows. m_projinfo itself
    // is not updated, so calling this repeatedly has no side effect on the dialog.
    values.projinfo = m_projinfo;
    for (const Field &f : m_fields)
        values.projinfo.*f.member = f.edit->text();
    values.projinfo.LocaleLang = m_locale->isChecked() ? FlagYes : FlagNo;
    buildTitleBlockCaptions(m_captions->pairs(), &values.mapdict, &values.maptexts);
    return values;
}

void SetTitleBlockDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns. Taking the snapshot then would make half-finished edits the state that Cancel goes
    // back to.
    if (!event->spontaneous()) {
        m_opened.take(this);
        m_openedInfo = m_projinfo;
    }
    QDialog::showEvent(event);
}

void SetTitleBlockDialog::reject()
{
    // A dialog that was never shown has no snapshot and is just closed. Otherwise the record goes
    // back together with the controls, since setValues() may have replaced it while the dialog was
    // open, and m_filling keeps the restoring silent.
    if (!m_opened.isEmpty()) {
        ++m_filling;
        m_opened.restore();
        m_projinfo = m_openedInfo;
        --m_filling;
    }
    QDialog::reject();
}

void SetTitleBlockDialog::userChanged()
{
    if (m_filling == 0)
        Q_EMIT needsaveevent(1);
}

} // namespace vg
