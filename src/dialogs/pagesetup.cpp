// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/pagesetup.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "geometry/displayratio.h"
#include "model/numberformat.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace vg {

namespace {

// Builds a form of four fixed sheets and a custom height and width, and turns what it shows into a
// PaperSizeRec. Size indexes run from 1 to 5, with CustomSize last, while m_sizes and Sheets start
// at 0, so every lookup shifts by one. accept() checks the fields and then lets getValues() store
// the record in m_last, which is also the answer when the custom fields do not parse. showEvent()
// records the controls and m_last, and reject() puts both back.
constexpr int CustomSize = 5;
/// The largest custom side the fields take, in millimetres.
constexpr double MaxCustomSide = 100000.0;

// The two size texts are only labels with the short side first, while width and height go into the
// record with the long side as the width: A3 reads "273 x 396" and gives width 396, height 273.
// The order of the rows must match the size indexes 1 to 4.
struct StandardSheet
{
    const char *name;
    const char *paper;
    const char *printable;
    double width;
    double height;
};

// The printable area is the sheet less 12 mm on every side, landscape.
const StandardSheet Sheets[4] = {
    {"A0", " 841 x 1189 ", " 817 x 1165 ", 1165.0, 817.0},
    {"A1", " 594 x 841 ", " 570 x 817 ", 817.0, 570.0},
    {"A2", " 420 x 594 ", " 396 x 570 ", 570.0, 396.0},
    {"A3", " 297 x 420 ", " 273 x 396 ", 396.0, 273.0},
};

QSize dialogSize(double ratio)
{
#if defined(Q_OS_LINUX)
    return windowSizeFor(QSize(600, 340), ratio);
#else
    return windowSizeFor(QSize(520, 320), ratio);
#endif
}

/// A side typed into a custom field: a number greater than 0.
std::optional<double> customSide(const QLineEdit *edit)
{
    double v = 0.0;
    // A NaN compares false with v <= 0.0, so isfinite() is what turns it away.
    if (!parseReal(edit->text(), &v) || !std::isfinite(v) || v <= 0.0)
        return std::nullopt;
    return v;
}

} // namespace

PageSetupDialog::PageSetupDialog(QWidget *parent) : QDialog(parent, titleAndCloseFlags())
{
    const double ratio = computeRatio();
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("Page Setup"));
    setFont(pageDialogFont());
    setWindowIcon(QIcon(tierIconName(QStringLiteral("pagesetup"), ratio)));

    auto *group = new QGroupBox(QStringLiteral("Select paper size"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Paper Size")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Printable Size")), 0, 2);
    auto *choices = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        const StandardSheet &s = Sheets[i];
        m_sizes[i] = new QRadioButton(QLatin1String(s.name));
        grid->addWidget(m_sizes[i], i + 1, 0);
        grid->addWidget(new QLabel(QLatin1String(s.paper)), i + 1, 1);
        grid->addWidget(new QLabel(QLatin1String(s.printable)), i + 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("mm.")), i + 1, 3);
    }
    m_sizes[4] = new QRadioButton(QStringLiteral("Custom Paper Size"));
    grid->addWidget(m_sizes[4], 5, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Height")), 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width")), 6, 2);
    m_height = new QLineEdit;
    m_width = new QLineEdit;
    m_height->setObjectName(QStringLiteral("customHeight"));
    m_width->setObjectName(QStringLiteral("customWidth"));
    for (QLineEdit *e : {m_height, m_width}) {
        // The lower bound is 0 although a side of 0 is refused, because a value such as 0.5 begins
        // with a 0; customSide() makes the final check.
        auto *v = new QDoubleValidator(0.0, MaxCustomSide, 3, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        // The C locale fixes the decimal point whatever the system's language, and without group
        // separators "1,000" is not accepted as a thousand.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        v->setLocale(c);
        e->setValidator(v);
    }
    grid->addWidget(new QLabel(QStringLiteral("Custom : ")), 7, 0);
    grid->addWidget(m_height, 7, 1);
    grid->addWidget(m_width, 7, 2);
    grid->addWidget(new QLabel(QStringLiteral("mm.")), 7, 3);
    for (int i = 0; i < 5; ++i) {
        m_sizes[i]->setObjectName(QStringLiteral("paperSize%1").arg(i + 1));
        choices->addButton(m_sizes[i], i + 1);
        // A change of choice toggles two radios, so the slot runs twice; it reads the state of the
        // custom radio afresh each time, which makes the repeat harmless.
        connect(m_sizes[i], &QRadioButton::toggled, this, &PageSetupDialog::updateCustomFields);
    }

    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("paperSizesPicture"));
    // The box grows with the display ratio: at 1.5 it is 450 by 318 pixels.
    picture->setPixmap(scaledPicture(QStringLiteral(":papersizes.png"), QSize(int(300 * ratio), int(212 * ratio))));
    picture->setAlignment(Qt::AlignCenter);

    auto *top = new QHBoxLayout;
    top->addWidget(group);
    top->addWidget(picture, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    // accept() and reject() are virtual, so these connections reach the overrides of this class,
    // as do Escape and the close button through reject().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    m_sizes[1]->setChecked(true);
    updateCustomFields();
    // Comes last because the fitting takes account of the size the finished layout needs.
    fitOnScreen(this, dialogSize(ratio));
}

QRadioButton *PageSetupDialog::sizeRadio(int size) const
{
    return size >= 1 && size <= 5 ? m_sizes[size - 1] : nullptr;
}

void PageSetupDialog::setValues(const PaperSizeRec &papersize)
{
    if (papersize.Size < 1 || papersize.Size > CustomSize)
        return;
    // Setting the radio also runs updateCustomFields() when the choice changes. The custom texts
    // are replaced only for the custom size, so choosing a standard sheet leaves them as they
    // were.
    m_sizes[papersize.Size - 1]->setChecked(true);
    if (papersize.Size == CustomSize) {
        m_width->setText(shortestReal(papersize.Width));
        m_height->setText(shortestReal(papersize.Height));
    }
    m_last = papersize;
}

std::optional<PaperSizeRec> PageSetupDialog::currentSize() const
{
    // A standard sheet takes its sides from the table, not from the record given to setValues():
    // the A2 radio is i = 2 and gives size 3, 570 by 396. Past this loop the custom fields decide.
    for (int i = 0; i < 4; ++i)
        if (m_sizes[i]->isChecked())
            return PaperSizeRec{i + 1, Sheets[i].width, Sheets[i].height};
    const std::optional<double> w = customSide(m_width);
    const std::optional<double> h = customSide(m_height);
    if (!w || !h)
        return std::nullopt;
    return PaperSizeRec{CustomSize, *w, *h};
}

PaperSizeRec PageSetupDialog::getValues() const
{
    // m_last is mutable so that this const method can remember each readable choice. If the width
    // is then cleared, the record remembered before is returned instead of a half-filled one.
    if (const std::optional<PaperSizeRec> size = currentSize())
        m_last = *size;
    return m_last;
}

QString PageSetupDialog::fieldProblem() const
{
    if (!m_sizes[4]->isChecked())
        return QString();
    if (!customSide(m_height))
        return QStringLiteral("Custom Paper Size: the Height must be a number of millimetres greater than 0.");
    if (!customSide(m_width))
        return QStringLiteral("Custom Paper Size: the Width must be a number of millimetres greater than 0.");
    return QString();
}

void PageSetupDialog::accept()
{
    const QString problem = fieldProblem();
    if (!problem.isEmpty()) {
        prompts().warning(this, QStringLiteral("Page Setup"), problem);
        // A problem means at least one side failed, so a good height leaves the width as the
        // culprit. The height goes first here as in fieldProblem(), which keeps the focus on the
        // field the message names.
        QLineEdit *field = customSide(m_height) ? m_width : m_height;
        field->setFocus();
        field->selectAll();
        return;
    }
    // Called for its side effect of storing the accepted choice in m_last; the result is not
    // needed.
    getValues();
    QDialog::accept();
}

void PageSetupDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Recording then would make edits already under way part of the state that Cancel
    // returns to.
    if (!event->spontaneous()) {
        m_opened.take(this);
        m_openedLast = m_last;
    }
    QDialog::showEvent(event);
}

void PageSetupDialog::reject()
{
    // The snapshot is empty until the dialog has been shown, and then there is nothing to put
    // back.
    if (!m_opened.isEmpty()) {
        m_opened.restore();
        // getValues() may have changed m_last while the dialog was open, so it is put back along
        // with the controls.
        m_last = m_openedLast;
        updateCustomFields();
    }
    QDialog::reject();
}

void PageSetupDialog::updateCustomFields()
{
    // Disabling the fields keeps their text, so it is there again when the custom size is chosen
    // once more.
    const bool custom = m_sizes[4]->isChecked();
    m_height->setEnabled(custom);
    m_width->setEnabled(custom);
}

} // namespace vg
