// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/sectionviewer.h"

#include "dialogs/dialogutil.h"
#include "geometry/displayratio.h"
#include "sheet/sheetentities.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionscene.h"
#include "viewer/viewplotxs.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QShowEvent>
#include <QSizePolicy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vg {

namespace {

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
    const int height = int(600 * ratio);
#else
    const int height = int(640 * ratio);
#endif
    setGeometry(100, 100, int(1200 * ratio), height);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    buildUi();
    updateCommands();
}

SectionViewerDialog::~SectionViewerDialog()
{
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
    m_nameField->setReadOnly(true);
    m_nameField->setAlignment(Qt::AlignCenter);
    m_nameField->setFont(boldTahoma());
    m_nameField->setFixedWidth(int(200 * m_ratio));
    m_nameField->setStatusTip(QStringLiteral("ชื่อรูปตัด"));
    bar->addWidget(m_nameField);

    m_nextButton = new QToolButton(bar);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setIcon(icon("next"));
    m_nextButton->setIconSize(QSize(iconSize, iconSize));
    m_nextButton->setAutoRaise(true);
    m_nextButton->setStatusTip(QStringLiteral("เลื่อนดูรูปตัดถัดไป"));
    connect(m_nextButton, &QToolButton::clicked, this, &SectionViewerDialog::nextSection);
    bar->addWidget(m_nextButton);

    m_view = new viewPlotXS(m_frame);
    m_frame->setCentralWidget(m_view);

    QStatusBar *status = m_frame->statusBar();
    status->setFixedHeight(int(20 * m_ratio));
    m_emptyNotice = new QLabel(QStringLiteral("There is no ground section to show."), status);
    status->addWidget(m_emptyNotice);
    m_emptyNotice->hide();
    m_pairNotice = new QLabel(status);
    m_pairNotice->setObjectName(QStringLiteral("pairNotice"));
    status->addWidget(m_pairNotice, 1);
}

void SectionViewerDialog::setSheet(const SheetData &sheet)
{
    m_sheet = sheet;
    numgsections = sheet.numgsections();
    numtsections = sheet.numtsections();
    m_pairNotes = sheetPairNotes(sheet);
}

void SectionViewerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        openSections();
}

void SectionViewerDialog::done(int result)
{
    QDialog::done(result);
    releaseScenes(); // drawn afresh at the next opening
}

void SectionViewerDialog::releaseScenes()
{
    if (m_view)
        m_view->setScene(nullptr);
    m_slots.clear();
}

void SectionViewerDialog::openSections()
{
    WaitCursor wait;
    releaseScenes();
    m_secno = 0;
    m_view->dxfinfo = m_sheet.sectopts;
    // Every ground section the counts reach is drawn; its scene is made when
    // the section is first shown.
    const int drawn = std::clamp(numgsections, 0, m_sheet.numgsections());
    m_slots.resize(size_t(drawn));
    m_nameField->setText(drawn > 0 ? m_sheet.gsections.at(0).sectionName() : QString());
    m_pairNotice->clear();
    if (drawn > 0)
        showSection(0);
    updateCommands();
}

bool SectionViewerDialog::buildScene(int index)
{
    const SectionCounts counts{std::max(numgsections, 0), std::max(numtsections, 0)};
    bool drawn = false;
    SceneSlot &slot = m_slots.at(size_t(index));
    slot.scene = makeSectionScene(m_sheet, index, m_ratio, counts, &drawn);
    // The fitted view, as Zoom Extent makes it.
    const QRectF rect = slot.scene->sceneRect();
    slot.transform = viewPlotXS::fittedTransform(m_view->viewport()->size(), rect);
    slot.centre = rect.center();
    return drawn;
}

scenePlotXS *SectionViewerDialog::sceneAt(int index)
{
    if (index < 0 || index >= sceneCount())
        return nullptr;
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

void SectionViewerDialog::showSection(int index)
{
    SceneSlot &slot = m_slots.at(size_t(index));
    if (!slot.scene) {
        WaitCursor wait;
        buildScene(index);
    }
    m_secno = index;
    m_nameField->setText(m_sheet.gsections.at(index).sectionName());
    QStringList notes = m_pairNotes.of(index);
    if (!notes.isEmpty())
        notes.first()[0] = notes.first().at(0).toUpper();
    notes << m_pairNotes.sheet;
    m_pairNotice->setText(notes.join(QStringLiteral(". ")).replace(QStringLiteral(".."), QStringLiteral(".")));
    m_pairNotice->setToolTip(m_pairNotice->text());
    m_view->takeFrameOf(*slot.scene);
    m_view->setScene(slot.scene.get());
    m_view->setInteractive(false);
    m_view->resetTransform();
    m_view->setTransform(slot.transform.value_or(QTransform()));
    m_view->centreOn(slot.centre);
    m_view->setInteractive(true);
    m_view->viewport()->update();
}

void SectionViewerDialog::saveView()
{
    if (m_secno < 0 || m_secno >= sceneCount() || !m_slots[size_t(m_secno)].scene)
        return;
    SceneSlot &slot = m_slots[size_t(m_secno)];
    slot.transform = m_view->transform();
    slot.centre = m_view->centrePoint();
}

void SectionViewerDialog::goTo(int index)
{
    if (index < 0 || index >= sceneCount() || index == m_secno)
        return;
    saveView();
    showSection(index);
}

void SectionViewerDialog::previousSection()
{
    if (m_secno > 0)
        goTo(m_secno - 1);
}

void SectionViewerDialog::nextSection()
{
    if (m_secno < sceneCount() - 1)
        goTo(m_secno + 1);
}

void SectionViewerDialog::zoomIn()
{
    if (m_view->scene())
        m_view->zoomAboutCentre(2.0);
}

void SectionViewerDialog::zoomOut()
{
    if (m_view->scene())
        m_view->zoomAboutCentre(0.5);
}

void SectionViewerDialog::zoomExtent()
{
    m_view->zoomExtent();
}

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
