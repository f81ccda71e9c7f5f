// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/sectionviewer.h"

#include "dialogs/dialogutil.h"
#include "geometry/displayratio.h"
#include "sheet/sheetentities.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionjump.h"
#include "viewer/sectionscene.h"
#include "viewer/viewplotxs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QShowEvent>
#include <QSizePolicy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vg {

namespace {

// Shared by the section label, the name field and the metrics that set the field's least width, so
// the measure matches the font shown.
QFont boldTahoma()
{
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    return font;
}

} // namespace

SectionViewerDialog::SectionViewerDialog(double ratio, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ratio(ratio)
{
    setWindowTitle(QStringLiteral("Section Viewer"));
    setWindowIcon(QIcon(QStringLiteral(":sectionviewer-64.png")));
#if defined(Q_OS_LINUX)
    setFont(QFont(QStringLiteral("Noto Serif"), 9));
#else
    setFont(QFont(QStringLiteral("Tahoma"), 8));
#endif
#if defined(Q_OS_WIN)
    const int height = 600;
#else
    const int height = 640;
#endif
    // Comes after setFont(), because the heights of the tool bar and the status bar are worked out
    // from size hints that depend on the font.
    buildUi();
    // There are no slots yet, so this disables zooming and stepping and turns on the empty notice
    // until a showing fills them.
    updateCommands();
    fitOnScreen(this, windowSizeFor(QSize(1200, height), ratio));
}

SectionViewerDialog::~SectionViewerDialog()
{
    // The slots own the scenes, but the view is a child widget that outlives them, so it is taken
    // off its scene first.
    releaseScenes();
}

void SectionViewerDialog::buildUi()
{
    m_frame = new QMainWindow(this);
    m_frame->setWindowFlags(Qt::Widget); // a main window is its own window until told otherwise
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    const int iconSize = int(32 * m_ratio);
    const QFontMetrics boldMetrics(boldTahoma());
    auto icon = [this](const char *base) { return QIcon(tierIconName(QLatin1String(base), m_ratio)); };

    QToolBar *bar = m_frame->addToolBar(QStringLiteral("View"));
    bar->setObjectName(QStringLiteral("viewerToolBar"));
    bar->setMovable(false);
    bar->setFixedHeight(iconSize);
    bar->setIconSize(QSize(iconSize, iconSize));

    m_zoomInAct = bar->addAction(icon("zoom-in"), QStringLiteral("Zoom in"), this, &SectionViewerDialog::zoomIn);
    m_zoomInAct->setStatusTip(QStringLiteral("ขยายแผนที่"));
    m_zoomOutAct = bar->addAction(icon("zoom-out"), QStringLiteral("Zoom out"), this, &SectionViewerDialog::zoomOut);
    m_zoomOutAct->setStatusTip(QStringLiteral("ย่อแผนที่"));
    m_zoomExtentAct =
        bar->addAction(icon("zoom-extent"), QStringLiteral("Zoom Extent"), this, &SectionViewerDialog::zoomExtent);
    m_zoomExtentAct->setStatusTip(QStringLiteral("ดูแผนที่เต็มจอ"));
    m_exitAct = bar->addAction(icon("exit"), QStringLiteral("Exit"), this, &QWidget::close);
    m_exitAct->setStatusTip(QStringLiteral("ออกจากดูแผนที่รูปตัด"));

    // The expanding spacer takes up the free width and pushes the section controls to the right
    // end of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);

    auto *label = new QLabel(QStringLiteral(" Section : "), bar);
    label->setFont(boldTahoma());
    bar->addWidget(label);

    m_prevButton = new QToolButton(bar);
    m_prevButton->setObjectName(QStringLiteral("previousButton"));
    m_prevButton->setIcon(icon("previous"));
    m_prevButton->setIconSize(QSize(iconSize, iconSize));
    m_prevButton->setAutoRaise(true);
    m_prevButton->setStatusTip(QStringLiteral("เลื่อนรูปตัดไปก่อนหน้านี้"));
    connect(m_prevButton, &QToolButton::clicked, this, &SectionViewerDialog::previousSection);
    bar->addWidget(m_prevButton);

    m_nameField = new QLineEdit(bar);
    m_nameField->setObjectName(QStringLiteral("sectionNameField"));
    m_nameField->setAlignment(Qt::AlignCenter);
    m_nameField->setFont(boldTahoma());
    // Wide enough for a long station name in the font it has, whatever the ratio.
    m_nameField->setFixedWidth(
        std::max(int(200 * m_ratio), boldMetrics.horizontalAdvance(QStringLiteral("KM 000+000.000")) + 16));
    m_nameField->setStatusTip(QStringLiteral("ชื่อรูปตัด"));
    m_nameField->setToolTip(QStringLiteral("Type a station (0+125) or a section number (#12) and press Enter to "
                                           "go there"));
    // Lets eventFilter() see the field's keys and its loss of focus before the field does.
    m_nameField->installEventFilter(this);
    connect(m_nameField, &QLineEdit::returnPressed, this, [this] { jumpTo(m_nameField->text()); });
    bar->addWidget(m_nameField);

    m_nextButton = new QToolButton(bar);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setIcon(icon("next"));
    m_nextButton->setIconSize(QSize(iconSize, iconSize));
    m_nextButton->setAutoRaise(true);
    m_nextButton->setStatusTip(QStringLiteral("เลื่อนดูรูปตัดถัดไป"));
    connect(m_nextButton, &QToolButton::clicked, this, &SectionViewerDialog::nextSection);
    bar->addWidget(m_nextButton);

    m_positionLabel = new QLabel(bar);
    m_positionLabel->setObjectName(QStringLiteral("positionLabel"));
    // The least width keeps the controls before the label from shifting as the numbers grow, up to
    // five digits each.
    m_positionLabel->setMinimumWidth(boldMetrics.horizontalAdvance(QStringLiteral(" 00000 of 00000 ")));
    bar->addWidget(m_positionLabel);
    // Never lower than the name field and the labels need in their font,
    // with the bar's own margins around them.
    int tallest = 0;
    for (QAction *a : bar->actions())
        if (const QWidget *w = bar->widgetForAction(a))
            tallest = std::max(tallest, w->sizeHint().height());
    // What the bar needs beyond its tallest item is taken as its margins. With a hint of 40, a
    // tallest item of 34 and text 30 high, the margins are 6 and a 32 pixel icon gives a bar of
    // max(32, 36) = 36.
    const int margins = std::max(0, bar->sizeHint().height() - tallest);
    const int text = std::max({m_nameField->minimumSizeHint().height(), label->minimumSizeHint().height(),
                               m_positionLabel->minimumSizeHint().height()});
    bar->setFixedHeight(std::max(iconSize, text + margins));

    m_view = new viewPlotXS(m_frame);
    // The bars show where the view is in a zoomed section and pan it.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->installEventFilter(this);
    m_frame->setCentralWidget(m_view);

    QStatusBar *status = m_frame->statusBar();
    status->setSizeGripEnabled(false);
    m_emptyNotice = new QLabel(QStringLiteral("There is no ground section to show."), status);
    // Both notices are ordinary status bar widgets, so a temporary message from showMessage()
    // hides them while it stands.
    status->addWidget(m_emptyNotice);
    m_emptyNotice->hide();
    m_pairNotice = new QLabel(status);
    m_pairNotice->setObjectName(QStringLiteral("pairNotice"));
    status->addWidget(m_pairNotice, 1);
    // Never lower than a line of its text.
    status->setFixedHeight(std::max(int(20 * m_ratio), status->sizeHint().height()));
}

void SectionViewerDialog::setSheet(const SheetData &sheet)
{
    // Only stores the sheet. Scenes already built stay as they are until openSections() runs at
    // the next showing.
    m_sheet = sheet;
    numgsections = sheet.numgsections();
    numtsections = sheet.numtsections();
    m_pairNotes = sheetPairNotes(sheet);
}

void SectionViewerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Opening again then would lose each section's zoom and go back to the first.
    if (!event->spontaneous())
        openSections();
}

void SectionViewerDialog::done(int result)
{
    QDialog::done(result);
    // From here sceneCount() is 0, so sceneAt() gives null and the saved views are gone.
    releaseScenes(); // drawn afresh at the next opening
}

void SectionViewerDialog::releaseScenes()
{
    // The view lets go of its scene before clear() deletes it.
    if (m_view)
        m_view->setScene(nullptr);
    m_slots.clear();
}

void SectionViewerDialog::openSections()
{
    WaitCursor wait;
    // Emptying the slots first matters: resize() below would otherwise keep the scenes of the
    // previous sheet in the slots that remain.
    releaseScenes();
    m_secno = 0;
    m_view->dxfinfo = m_sheet.sectopts;
    // Every ground section the counts reach is drawn; its scene is made when
    // the section is first shown.
    const int drawn = std::clamp(numgsections, 0, m_sheet.numgsections());
    // The clamp above gives 10 slots for a count of 12 over 10 ground sections, and none for a
    // negative count. The vector keeps this size until the next release, so a reference to a slot
    // stays valid while a section is built and shown.
    m_slots.resize(size_t(drawn));
    m_nameField->setText(drawn > 0 ? m_sheet.gsections.at(0).sectionName() : QString());
    m_positionLabel->clear();
    m_pairNotice->clear();
    m_frame->statusBar()->clearMessage();
    // Calls showSection() directly, because goTo(0) would return at once with m_secno already 0.
    if (drawn > 0)
        showSection(0);
    // Has to follow the resize, since the commands are enabled by the number of slots.
    updateCommands();
    m_view->setFocus(); // the keys step through the sections at once
}

bool SectionViewerDialog::buildScene(int index)
{
    // The counts are public and can be set to anything, so negative ones are passed on as zero.
    const SectionCounts counts{std::max(numgsections, 0), std::max(numtsections, 0)};
    bool drawn = false;
    SceneSlot &slot = m_slots.at(size_t(index));
    slot.scene = makeSectionScene(m_sheet, index, m_ratio, counts, &drawn);
    // The fitted view, as Zoom Extent makes it.
    const QRectF rect = slot.scene->sceneRect();
    // Fitted to the size the viewport has now. A section first shown after the window was resized
    // is fitted to the new size, while one already built keeps its transform. An empty rectangle
    // gives the identity.
    slot.transform = viewPlotXS::fittedTransform(m_view->viewport()->size(), rect);
    slot.centre = rect.center();
    return drawn;
}

scenePlotXS *SectionViewerDialog::sceneAt(int index)
{
    if (index < 0 || index >= sceneCount())
        return nullptr;
    // Building here leaves the view and m_secno alone, so asking for a scene does not change the
    // section shown.
    if (!m_slots[size_t(index)].scene) {
        WaitCursor wait;
        buildScene(index);
    }
    return m_slots[size_t(index)].scene.get();
}

bool SectionViewerDialog::isSceneBuilt(int index) const
{
    return index >= 0 && index < sceneCount() && m_slots[size_t(index)].scene != nullptr;
}

QTransform SectionViewerDialog::savedTransform(int index) const
{
    if (index < 0 || index >= sceneCount() || !m_slots[size_t(index)].transform)
        return QTransform();
    return *m_slots[size_t(index)].transform;
}

QPointF SectionViewerDialog::savedCentre(int index) const
{
    if (index < 0 || index >= sceneCount())
        return QPointF();
    return m_slots[size_t(index)].centre;
}

// Expects an index within the slots; at() throws otherwise. It does not keep the view of the
// section being left, which goTo() does beforehand.
void SectionViewerDialog::showSection(int index)
{
    SceneSlot &slot = m_slots.at(size_t(index));
    if (!slot.scene) {
        WaitCursor wait;
        buildScene(index);
    }
    // Set before showCurrentName(), which reads it to find the name.
    m_secno = index;
    showCurrentName();
    m_positionLabel->setText(QStringLiteral(" %1 of %2 ").arg(index + 1).arg(sceneCount()));
    // A local list, so capitalising its first letter leaves m_pairNotes as it was for the next
    // visit.
    QStringList notes = m_pairNotes.of(index);
    if (!notes.isEmpty())
        notes.first()[0] = notes.first().at(0).toUpper();
    // Notes on the whole sheet follow those on this pair.
    notes << m_pairNotes.sheet;
    // A note that already ends in a full stop would get a second one from the join: "a." and "b"
    // become "a.. b", and the replacement makes that "a. b".
    m_pairNotice->setText(notes.join(QStringLiteral(". ")).replace(QStringLiteral(".."), QStringLiteral(".")));
    // The tooltip gives the whole text when the line is too long for the status bar.
    m_pairNotice->setToolTip(m_pairNotice->text());
    m_view->takeFrameOf(*slot.scene);
    m_view->setScene(slot.scene.get());
    m_view->setInteractive(false);
    m_view->resetTransform();
    // The transform goes in before the centring, because centreOn() maps the point through the
    // current transform to find the scroll offsets.
    m_view->setTransform(slot.transform.value_or(QTransform()));
    m_view->centreOn(slot.centre);
    m_view->setInteractive(true);
    m_view->viewport()->update();
}

void SectionViewerDialog::saveView()
{
    // Without a built scene the view shows nothing of this section, and saving would overwrite the
    // slot with a meaningless position.
    if (m_secno < 0 || m_secno >= sceneCount() || !m_slots[size_t(m_secno)].scene)
        return;
    SceneSlot &slot = m_slots[size_t(m_secno)];
    slot.transform = m_view->transform();
    slot.centre = m_view->centrePoint();
}

void SectionViewerDialog::goTo(int index)
{
    // Stepping and jumping rely on this check: lastSection() passes -1 when there are no sections,
    // and going to the section already shown must not reset its view to the saved one.
    if (index < 0 || index >= sceneCount() || index == m_secno)
        return;
    // Must come before showSection(), which changes both m_secno and the view that is read here.
    saveView();
    showSection(index);
}

void SectionViewerDialog::previousSection()
{
    // Stops at the first section and does not wrap round to the last.
    if (m_secno > 0)
        goTo(m_secno - 1);
}

void SectionViewerDialog::nextSection()
{
    // sceneCount() is a signed int, so with no sections the test is 0 < -1 and nothing happens.
    if (m_secno < sceneCount() - 1)
        goTo(m_secno + 1);
}

void SectionViewerDialog::firstSection()
{
    goTo(0);
}

void SectionViewerDialog::lastSection()
{
    goTo(sceneCount() - 1);
}

bool SectionViewerDialog::jumpTo(const QString &typed)
{
    // Searching only the first sceneCount() sections means that an index found always has a slot.
    const SectionJump jump = findSectionJump(m_sheet.gsections, sceneCount(), typed);
    if (jump.index < 0) {
        // No index and no message means the text was blank, so the name simply comes back.
        if (jump.message.isEmpty()) {
            showCurrentName();
            return false;
        }
        // Shown for 10000 milliseconds. The typed text stays in the field, selected, so that
        // typing again replaces it.
        m_frame->statusBar()->showMessage(jump.message, 10000);
        m_nameField->selectAll();
        return false;
    }
    // Removes the message of an earlier failed jump, which could otherwise still be standing.
    m_frame->statusBar()->clearMessage();
    if (jump.index == m_secno)
        showCurrentName(); // "#1" on the first section shows its name again
    else
        goTo(jump.index);
    // Both branches above have set the name with setText(), which clears the field's modified
    // flag, so the loss of focus caused here does not restore it a second time.
    m_view->setFocus();
    return true;
}

QString SectionViewerDialog::statusMessage() const
{
    return m_frame->statusBar()->currentMessage();
}

void SectionViewerDialog::showCurrentName()
{
    // m_secno stays 0 when there are no sections, so it has to be checked before it is used as an
    // index.
    if (m_secno >= 0 && m_secno < sceneCount())
        m_nameField->setText(m_sheet.gsections.at(m_secno).sectionName());
    else
        m_nameField->clear();
    // With the cursor at the start, a name too long for the field shows its beginning.
    m_nameField->setCursorPosition(0);
}

bool SectionViewerDialog::navigationKey(const QKeyEvent *event)
{
    // Shift, Ctrl and Alt combinations are left to the focused widget. The keypad flag is let
    // through, because arrow keys from the keypad carry it.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        previousSection();
        // True even at the first section, where nothing moved, so that the view does not scroll
        // with the key instead.
        return true;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        nextSection();
        return true;
    case Qt::Key_Home:
        firstSection();
        return true;
    case Qt::Key_End:
        lastSection();
        return true;
    default:
        return false;
    }
}

void SectionViewerDialog::keyPressEvent(QKeyEvent *event)
{
    // Serves keys that reach the dialog itself, such as those a focused button did not use.
    if (navigationKey(event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool SectionViewerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A true result stops the event here; any other key gives false and goes on to the view as
        // usual.
        if (watched == m_view)
            return navigationKey(key); // before the view scrolls with them
        if (watched == m_nameField) {
            // The field keeps Left, Right, Home and End for its text.
            if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
                return navigationKey(key);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_nameField->isModified()) {
                // The first Escape drops what was typed; the next closes the viewer.
                showCurrentName();
                m_nameField->setModified(false);
                // The name is restored and the flag cleared before the focus moves, so the
                // FocusOut branch below finds nothing to undo.
                m_view->setFocus();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_nameField && m_nameField->isModified()) {
        // Text typed and left without Enter does not stand as the name.
        showCurrentName();
        m_nameField->setModified(false);
    }
    return QDialog::eventFilter(watched, event);
}

void SectionViewerDialog::zoomIn()
{
    // There is no scene before the first showing or when the sheet has no ground section to draw.
    if (m_view->scene())
        m_view->zoomAboutCentre(2.0);
}

void SectionViewerDialog::zoomOut()
{
    // Half is the exact inverse of the factor in zoomIn(), so one step in and one step out return
    // to the same scale.
    if (m_view->scene())
        m_view->zoomAboutCentre(0.5);
}

void SectionViewerDialog::zoomExtent()
{
    // The view checks for a scene itself. It fits to the present viewport size, so this also
    // refits a section after the window was resized.
    m_view->zoomExtent();
}

// Goes by whether there are sections at all, not by the one shown: the previous button stays
// enabled on the first section, where a click does nothing. To be called again whenever the number
// of slots changes while the dialog is open.
void SectionViewerDialog::updateCommands()
{
    const bool any = sceneCount() > 0;
    m_zoomInAct->setEnabled(any);
    m_zoomOutAct->setEnabled(any);
    m_zoomExtentAct->setEnabled(any);
    m_prevButton->setEnabled(any);
    m_nextButton->setEnabled(any);
    m_emptyNotice->setVisible(!any);
}

} // namespace vg
