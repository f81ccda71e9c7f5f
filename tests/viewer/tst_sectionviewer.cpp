// SPDX-License-Identifier: GPL-3.0-or-later
// The section viewer dialog: opening on a sheet, stepping between sections
// with their own zoom, zoom commands, the wheel, panning, an empty document.
#include "app/startup.h"
#include "common/testutil.h"
#include "dialogs/dialogutil.h"
#include "geometry/displayratio.h"
#include "viewer/graphicsitems.h"
#include "viewer/sceneplotxs.h"
#include "viewer/sectionjump.h"
#include "viewer/sectionviewer.h"
#include "viewer/viewplotxs.h"
#include "viewerfixtures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace vg;

// Drives a SectionViewerDialog as a user would, by triggering actions and sending key, mouse and
// wheel events, then checks the section shown, the view's transform and the texts. Qt Test runs
// each private slot as a test, repeating it for the rows of the slot of the same name ending in
// _data where there is one. init() puts a fresh dialog in m_dlg and cleanup() destroys it, so zoom
// and section do not carry over from one run to the next. Tests that depend on the viewport call
// open() first, because its size is settled only once the window is exposed. They then record a
// transform or a mapped scene point, act, and compare.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Scales are compared relatively and offsets absolutely, because qFuzzyCompare() is useless near
// zero, where an offset of 0 and one of 1e-15 would count as different. The shear terms must match
// exactly, since fitting and zooming only scale.
bool sameTransform(const QTransform &a, const QTransform &b)
{
    return qFuzzyCompare(a.m11(), b.m11()) && qFuzzyCompare(a.m22(), b.m22())
           && std::abs(a.dx() - b.dx()) < 1e-6 && std::abs(a.dy() - b.dy()) < 1e-6 && a.m12() == b.m12()
           && a.m21() == b.m21();
}

// QRect::center() is a whole pixel, so the result can lie half a pixel off the true middle.
// Compare two such results with a tolerance, as the callers do.
QPointF viewCentre(const viewPlotXS *view)
{
    return view->mapToScene(view->viewport()->rect().center());
}

/// Bounding rectangle of the ground line's item.
QRectF groundLineRect(scenePlotXS *scene)
{
    // Ascending order lists the bottom item of the stack first. Qt's default is descending, which
    // would find the topmost polyline instead.
    for (QGraphicsItem *item : scene->items(Qt::AscendingOrder))
        if (auto *line = dynamic_cast<PolylinePathGraphicsItem *>(item))
            return line->path().boundingRect(); // the ground line comes before the typical line
    // A scene without a polyline gives a null rectangle. Its width of 0 makes the width check in
    // reopeningDrawsEditedPointsFitted() fail when it is the redrawn line that is missing.
    return QRectF();
}

} // namespace

class TestSectionViewer : public QObject
{
    Q_OBJECT
private:
    // Holds a dialog from init() to cleanup() and is null in between.
    // sizesAndIconsFollowTheDisplayRatio() leaves it hidden and builds its own dialog on the
    // stack.
    std::unique_ptr<SectionViewerDialog> m_dlg;

    // Sets the sheet before showing the window, and can be called again on the same dialog after
    // it was closed. A failing QVERIFY returns from this helper only: the failure is recorded, but
    // the calling test runs on.
    void open(const SheetData &sheet)
    {
        m_dlg->setSheet(sheet);
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

private Q_SLOTS:
    // Runs once, before init() builds the first dialog.
    void initTestCase() { initResources(); }

    // Runs before each test and again before each data row. The ratio of 1.0 is the case with
    // 32-pixel images in sizesAndIconsFollowTheDisplayRatio_data().
    void init() { m_dlg = std::make_unique<SectionViewerDialog>(1.0); }
    // Runs after a failed test too, and after tests that have closed the dialog themselves, so
    // close() may meet a window that is already hidden.
    void cleanup()
    {
        m_dlg->close();
        m_dlg.reset();
    }

    void windowAndCommands()
    {
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Section Viewer"));
        QVERIFY(!m_dlg->windowIcon().isNull());
        QVERIFY(m_dlg->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(m_dlg->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto *bar = m_dlg->findChild<QToolBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->windowTitle(), QStringLiteral("View"));
        QVERIFY(!bar->isMovable());
        QStringList texts;
        // Separators and embedded widgets also appear among a toolbar's actions. Those without a
        // text, and those shown as a label, are left out of the list.
        for (QAction *a : bar->actions())
            if (!a->text().isEmpty() && !bar->widgetForAction(a)->inherits("QLabel"))
                texts << a->text();
        // Only the first four texts are compared, so their order is fixed while further entries
        // may follow them.
        QCOMPARE(texts.mid(0, 4), (QStringList{QStringLiteral("Zoom in"), QStringLiteral("Zoom out"),
                                                QStringLiteral("Zoom Extent"), QStringLiteral("Exit")}));
        // The tips are Thai and are compared literally. In order they say: enlarge the map, shrink
        // the map, see the whole map on the screen, leave the section view, move to the previous
        // section, section name, move to the next section.
        QCOMPARE(m_dlg->zoomInAction()->statusTip(), QStringLiteral("ขยายแผนที่"));
        QCOMPARE(m_dlg->zoomOutAction()->statusTip(), QStringLiteral("ย่อแผนที่"));
        QCOMPARE(m_dlg->zoomExtentAction()->statusTip(), QStringLiteral("ดูแผนที่เต็มจอ"));
        QCOMPARE(m_dlg->exitAction()->statusTip(), QStringLiteral("ออกจากดูแผนที่รูปตัด"));
        QCOMPARE(m_dlg->previousButton()->statusTip(), QStringLiteral("เลื่อนรูปตัดไปก่อนหน้านี้"));
        QCOMPARE(m_dlg->nameField()->statusTip(), QStringLiteral("ชื่อรูปตัด"));
        QCOMPARE(m_dlg->nextButton()->statusTip(), QStringLiteral("เลื่อนดูรูปตัดถัดไป"));
        // The name field takes a station or a section number to go to.
        QVERIFY(!m_dlg->nameField()->isReadOnly());
        QVERIFY(m_dlg->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively) != nullptr);
        bool labelFound = false;
        // The label is found by its text, blanks at both ends included, so a change of spacing
        // fails here as well.
        for (QLabel *l : m_dlg->findChildren<QLabel *>())
            labelFound = labelFound || l->text() == QStringLiteral(" Section : ");
        QVERIFY(labelFound);
        // With both bars permanently shown the viewport keeps its size whether or not there is
        // anything to scroll. Bars that came and went would change the size a fitted transform is
        // computed from.
        QCOMPARE(m_dlg->view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(m_dlg->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // With this anchor Qt holds the scene point under the pointer still while scaling, and
        // falls back to the view's centre when the pointer is not over the view. That is why later
        // tests set and clear WA_UnderMouse.
        QCOMPARE(m_dlg->view()->transformationAnchor(), QGraphicsView::AnchorUnderMouse);
    }

    // The rows pin the image tiers: 32 pixels up to a ratio of 1, 48 from just above 1 to 2, and
    // 64 at 2.5 and beyond. The window scale equals the ratio but does not go below 1.
    void sizesAndIconsFollowTheDisplayRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("icons");
        QTest::addColumn<double>("windowScale"); // of 1200 x 640
        // Below 1 the window keeps the size its text needs at 1.
        QTest::newRow("ratio 0.5, as at a scale factor of 2") << 0.5 << 32 << 1.0;
        QTest::newRow("ratio 1: 32-pixel images") << 1.0 << 32 << 1.0;
        // This row separates the tier from the sizes: the images step up to 48 pixels, while
        // int(32 * 1.0001) leaves the icon size at 32.
        QTest::newRow("just above 1: 48-pixel images") << 1.0001 << 48 << 1.0001;
        QTest::newRow("ratio 2") << 2.0 << 48 << 2.0;
        QTest::newRow("ratio 2.5: 64-pixel images") << 2.5 << 64 << 2.5;
        QTest::newRow("beyond the last tier") << 3.5 << 64 << 3.5;
    }
    void sizesAndIconsFollowTheDisplayRatio()
    {
        QFETCH(double, ratio);
        QFETCH(int, icons);
        QFETCH(double, windowScale);
        // A screen large enough for the largest of them.
        setWindowAreaOverride(QRect(0, 0, 5000, 3000));
        // The constructor runs while the override is in force. The largest row needs 4200 x 2240,
        // which fits into 5000 x 3000.
        SectionViewerDialog dlg(ratio);
        // Passed straight after the constructor and before the first check, because a failing
        // QCOMPARE returns from the slot and would skip it, leaving the large area in place for
        // later tests.
        setWindowAreaOverride(QRect());
#if defined(Q_OS_WIN)
        QCOMPARE(dlg.size(), QSize(int(1200 * windowScale), int(600 * windowScale)));
#else
        // int() cuts the fraction: at a ratio of 1.0001 the products 1200.12 and 640.064 still
        // give 1200 x 640.
        QCOMPARE(dlg.size(), QSize(int(1200 * windowScale), int(640 * windowScale)));
#endif
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The size icons are shown at follows the ratio itself, not the tier: 16 at 0.5, 80 at 2.5
        // and 112 at 3.5.
        const int px = int(32 * ratio);
        auto *bar = dlg.findChild<QToolBar *>();
        QVERIFY(bar);
        // As high as the icons, and higher only where the name field's text
        // needs it.
        QVERIFY(bar->height() >= px);
        // A maximum equal to the present height keeps the layout from stretching the bar.
        QCOMPARE(bar->maximumHeight(), bar->height());
        QVERIFY(dlg.nameField()->height() >= dlg.nameField()->minimumSizeHint().height());
        if (bar->height() > px)
            QCOMPARE(dlg.nameField()->height(), dlg.nameField()->minimumSizeHint().height());
        QCOMPARE(bar->iconSize(), QSize(px, px));
        QCOMPARE(dlg.previousButton()->iconSize(), QSize(px, px));
        QCOMPARE(dlg.nextButton()->iconSize(), QSize(px, px));
        auto *status = dlg.findChild<QStatusBar *>();
        QVERIFY(status);
        // 20 high, or as high as a line of its text where that is more.
        QCOMPARE(status->height(), std::max(int(20 * ratio), status->sizeHint().height()));
        QCOMPARE(status->maximumHeight(), status->height());
        // The notice's own minimum height has to fit as well, or its text would be cut off in the
        // status bar.
        const QSize line = dlg.pairNotice()->minimumSizeHint();
        QVERIFY(status->height() >= line.height());

        // Every command shows the image of the ratio's tier; the window keeps
        // its one large icon.
        const QList<QSize> tier{QSize(icons, icons)};
        // Comparing the whole list of sizes also shows that no second image is registered with an
        // icon.
        for (const QIcon &icon : {dlg.zoomInAction()->icon(), dlg.zoomOutAction()->icon(),
                                  dlg.zoomExtentAction()->icon(), dlg.exitAction()->icon(),
                                  dlg.previousButton()->icon(), dlg.nextButton()->icon()})
            QCOMPARE(icon.availableSizes(), tier);
        QCOMPARE(dlg.windowIcon().availableSizes(), (QList<QSize>{QSize(64, 64)}));
    }

    void opensOnFirstSectionFitted()
    {
        open(vgtest::viewerSheet(3, 3));
        QCOMPARE(m_dlg->sceneCount(), 3);
        QCOMPARE(m_dlg->secno(), 0);
        QCOMPARE(m_dlg->nameField()->text(), QStringLiteral("0+000"));
        scenePlotXS *scene = m_dlg->sceneAt(0);
        QCOMPARE(m_dlg->view()->scene(), scene);
        // The scene rectangle is exactly what the items cover, with no margin, so the fit checked
        // below is a fit to the drawing itself.
        QCOMPARE(scene->sceneRect(), scene->itemsBoundingRect());
        // The whole section is in view, filling it along one axis.
        const QRectF visible = m_dlg->view()->mapToScene(m_dlg->view()->viewport()->rect()).boundingRect();
        // One scene unit of slack on each side absorbs the rounding of the viewport's corners to
        // whole pixels.
        QVERIFY(visible.adjusted(-1, -1, 1, 1).contains(scene->sceneRect()));
        const double s = m_dlg->view()->transform().m11();
        const QSize vp = m_dlg->view()->viewport()->size();
        // The fit leaves two pixels free on each side, hence the 4. Only the axis that limits the
        // scale fills its length and the other has room to spare, so one match is enough.
        QVERIFY(std::abs(scene->sceneRect().width() * s - (vp.width() - 4)) < 1.0
                || std::abs(scene->sceneRect().height() * s - (vp.height() - 4)) < 1.0);
        QVERIFY(m_dlg->emptyNotice()->isHidden());
        QVERIFY(m_dlg->zoomInAction()->isEnabled());
    }

    void oneSectionStepsNowhere()
    {
        open(vgtest::viewerSheet(1, 1));
        QCOMPARE(m_dlg->sceneCount(), 1);
        // Zooming in first makes an unwanted refit visible. At the fitted zoom, a step that reset
        // the view would leave the same transform and pass unnoticed.
        m_dlg->zoomIn();
        const QTransform before = m_dlg->view()->transform();
        QGraphicsScene *scene = m_dlg->view()->scene();
        m_dlg->previousButton()->click();
        m_dlg->nextButton()->click();
        QCOMPARE(m_dlg->secno(), 0);
        QCOMPARE(m_dlg->nameField()->text(), QStringLiteral("0+000"));
        QCOMPARE(m_dlg->view()->scene(), scene);
        QVERIFY(sameTransform(m_dlg->view()->transform(), before));
    }

    void eachSectionKeepsItsZoom()
    {
        open(vgtest::viewerSheet(4, 4));
        m_dlg->nextSection(); // section 2
        QCOMPARE(m_dlg->nameField()->text(), QStringLiteral("0+025"));
        m_dlg->zoomIn();
        // Moving off the middle gives the section a scroll position of its own, so coming back has
        // to restore that as well as the scale.
        m_dlg->view()->centerOn(m_dlg->sceneAt(1)->sceneRect().center() + QPointF(60, -20));
        const QTransform zoomed = m_dlg->view()->transform();
        // Recorded separately because transform() holds the scale but not the position of the
        // scroll bars.
        const QPointF centre = viewCentre(m_dlg->view());

        m_dlg->nextSection(); // section 3, at its fitted zoom
        QCOMPARE(m_dlg->secno(), 2);
        QCOMPARE(m_dlg->view()->scene(), m_dlg->sceneAt(2));
        QVERIFY(!sameTransform(m_dlg->view()->transform(), zoomed));
        // Section 3 has not been touched yet, so the view must show the transform stored for it
        // and not the one section 2 was left with.
        QVERIFY(sameTransform(m_dlg->view()->transform(), m_dlg->savedTransform(2)));

        m_dlg->previousSection(); // back to section 2 as it was left
        QCOMPARE(m_dlg->secno(), 1);
        QCOMPARE(m_dlg->nameField()->text(), QStringLiteral("0+025"));
        QVERIFY(sameTransform(m_dlg->view()->transform(), zoomed));
        const QPointF back = viewCentre(m_dlg->view());
        // The bars move in whole pixels, so the centre may come back slightly off. Less than one
        // scene unit is accepted.
        QVERIFY2(QLineF(back, centre).length() < 1.0, qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                                                   .arg(back.x()).arg(back.y())
                                                                   .arg(centre.x()).arg(centre.y())));
    }

    // Each row is a way to leave the view and return to it. The trip is repeated twenty times
    // because the error of one round may be too small to see: a loss of one pixel per trip adds up
    // to twenty.
    void viewDoesNotCreepOverRoundTrips_data()
    {
        QTest::addColumn<QString>("trip");
        QTest::newRow("to the next section and back") << QStringLiteral("step");
        QTest::newRow("toolbar zoom in and out") << QStringLiteral("toolbar");
        QTest::newRow("wheel up and down under a still pointer") << QStringLiteral("wheel");
    }
    void viewDoesNotCreepOverRoundTrips()
    {
        QFETCH(QString, trip);
        open(vgtest::viewerSheet(2, 2));
        viewPlotXS *view = m_dlg->view();
        QWidget *vp = view->viewport();
        // At the fitted zoom there is nothing to scroll, so a drift of the position could not
        // show. Zooming in twice opens the scroll ranges.
        m_dlg->zoomIn();
        m_dlg->zoomIn();
        // Off the middle, so the view can move both ways.
        view->centerOn(m_dlg->sceneAt(0)->sceneRect().center() + QPointF(37.3, -21.7));
        const QTransform zoomed = view->transform();
        const QPoint pixel(100, 80);
        // The reference for the whole test: after all trips this scene point must again map to
        // exactly the same pixel.
        const QPointF under = view->mapToScene(pixel);
        if (trip == QLatin1String("wheel")) {
            // A wheel event sent by hand does not move the pointer. Qt's anchoring goes by the
            // view's WA_UnderMouse attribute and the last mouse move it has seen, so the cursor,
            // the attribute and a move event are all supplied first.
            QCursor::setPos(vp->mapToGlobal(pixel));
            view->setAttribute(Qt::WA_UnderMouse);
            QMouseEvent move(QEvent::MouseMove, pixel, vp->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
        }
        // Only the angle delta is filled in and the pixel delta stays null. A value of 120 is one
        // notch of an ordinary wheel.
        auto wheel = [&](int dy) {
            QWheelEvent event(pixel, vp->mapToGlobal(pixel), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(vp, &event);
        };
        if (trip == QLatin1String("wheel")) {
            // One step keeps the point under the pointer where it is.
            wheel(120);
            QCOMPARE(view->mapFromScene(under), pixel);
            // Undoes the single step so that the loop starts from the recorded transform.
            wheel(-120);
        }
        for (int i = 0; i < 20; ++i) {
            if (trip == QLatin1String("step")) {
                m_dlg->nextSection();
                m_dlg->previousSection();
            } else if (trip == QLatin1String("toolbar")) {
                m_dlg->zoomInAction()->trigger();
                m_dlg->zoomOutAction()->trigger();
            } else {
                wheel(120);
                wheel(-120);
            }
        }
        view->setAttribute(Qt::WA_UnderMouse, false);
        // The scale is compared fuzzily, because 1.15 times 1/1.15 need not be exactly 1 in
        // floating point. The pixel below has no such allowance.
        QVERIFY(sameTransform(view->transform(), zoomed));
        // The same scene point stays under the same pixel.
        QCOMPARE(view->mapFromScene(under), pixel);
    }

    void zoomCommands()
    {
        open(vgtest::viewerSheet(2, 2));
        const double fitted = m_dlg->view()->transform().m11();
        // Set on purpose, so that the next check shows the command switching the hand drag off
        // rather than finding it off already.
        m_dlg->view()->setDragMode(QGraphicsView::ScrollHandDrag);
        m_dlg->zoomInAction()->trigger();
        QCOMPARE(m_dlg->view()->dragMode(), QGraphicsView::NoDrag);
        VG_FUZZY_COMPARE(m_dlg->view()->transform().m11(), 2.0 * fitted, 1e-12);
        m_dlg->zoomOutAction()->trigger();
        m_dlg->zoomOutAction()->trigger();
        // In once and out twice gives 2, then 1, then 0.5 times the fitted scale, so zooming out
        // goes past the fit and is not stopped there.
        VG_FUZZY_COMPARE(m_dlg->view()->transform().m11(), 0.5 * fitted, 1e-12);
        m_dlg->zoomExtentAction()->trigger();
        QVERIFY(sameTransform(m_dlg->view()->transform(), m_dlg->savedTransform(0)));
        // The horizontal scale was recorded and the vertical one is compared, which also shows
        // that both axes share one scale.
        VG_FUZZY_COMPARE(m_dlg->view()->transform().m22(), fitted, 1e-12);
    }

    void reopeningDrawsEditedPointsFitted()
    {
        SheetData sheet = vgtest::viewerSheet(2, 2);
        open(sheet);
        m_dlg->nextSection();
        m_dlg->zoomIn();
        m_dlg->zoomIn();
        // Must be read before close(), because closing discards the scenes and the item with them.
        const QRectF oldLine = groundLineRect(m_dlg->sceneAt(1));
        m_dlg->close();
        QCOMPARE(m_dlg->sceneCount(), 0); // nothing is kept between openings

        // The user lowers section 2 by two metres and widens it.
        SectionDocument g = SectionDocument::makeNew(DocumentKind::Ground);
        g.sections = sheet.gsections;
        g.sections[1] = vgtest::viewerSection(1, QStringLiteral("0+025"),
                                              {{-40, 99.5}, {-8, 99.2}, {0, 97.0}, {8, 99.1}, {40, 99.4}});
        SectionDocument t = SectionDocument::makeNew(DocumentKind::Typical);
        t.sections = sheet.tsections;
        open(prepareSheet(g, t));
        // The dialog was closed on section 2, yet a new opening starts at the first section again.
        QCOMPARE(m_dlg->secno(), 0);
        m_dlg->nextSection();
        scenePlotXS *scene = m_dlg->sceneAt(1);
        const QRectF newLine = groundLineRect(scene);
        // The edited line spans 80 m, from -40 to 40. The rectangles compare directly because they
        // come from the paths themselves and do not depend on the view's zoom.
        QVERIFY(newLine.width() > oldLine.width() * 1.5);
        // Scene y grows downwards, so lower ground gives a larger bottom value.
        QVERIFY(newLine.bottom() > oldLine.bottom()); // lower on screen
        QCOMPARE(scene->sceneRect(), scene->itemsBoundingRect());
        // Computed afresh from the viewport and the new scene rectangle, not read from
        // savedTransform(), so a zoom left over from the earlier opening would show up as a
        // difference.
        const QTransform fitted = viewPlotXS::fittedTransform(m_dlg->view()->viewport()->size(), scene->sceneRect());
        QVERIFY(sameTransform(m_dlg->view()->transform(), fitted));
    }

    void fittedTransformOfOddRectangles_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("scale");
        // Of the two possible scales the smaller wins: 396 / 396 = 1 across and 96 / 50 = 1.92
        // down, so the result is 1.
        QTest::newRow("wide") << QRectF(10, 10, 396, 50) << 1.0;
        // Here the height limits: 396 / 100 = 3.96 across and 96 / 192 = 0.5 down, so the result
        // is 0.5.
        QTest::newRow("tall") << QRectF(-5, 0, 100, 192) << 0.5;
        // A width of 0 would mean dividing by zero, so the expected answer is the plain scale of
        // 1.
        QTest::newRow("empty") << QRectF(0, 0, 0, 10) << 1.0;
        // Dividing by an infinite width would give a scale of 0, a transform that cannot be
        // inverted to map pixels back to the scene.
        QTest::newRow("endless") << QRectF(0, 0, qInf(), 10) << 1.0;
        // Comparisons with a NaN are false, so a guard that only asks whether the width is zero or
        // less would let this rectangle through.
        QTest::newRow("not a number") << QRectF(qQNaN(), 0, qQNaN(), 10) << 1.0;
    }
    void fittedTransformOfOddRectangles()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, scale);
        // A viewport of 400 x 100 keeps two pixels free on each side.
        const QTransform t = viewPlotXS::fittedTransform(QSize(400, 100), rect);
        // A scale of exactly 1 gives an identity transform, which Qt does not count as scaling,
        // hence the second test.
        QVERIFY(t.isScaling() || t.isIdentity());
        VG_FUZZY_COMPARE(t.m11(), scale, 1e-12);
        VG_FUZZY_COMPARE(t.m22(), scale, 1e-12);
    }

    // Only the sign of the vertical delta counts, not its size: 3 and 120 both give one step of
    // 1.15, and -480 gives one step of 1 / 1.15 rather than four.
    void wheel_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one notch up") << QPoint(0, 120) << 1.15 << true;
        QTest::newRow("a fine touchpad step up") << QPoint(0, 3) << 1.15 << true;
        QTest::newRow("four notches down at once") << QPoint(0, -480) << 1.0 / 1.15 << true;
        // Without a vertical part the scale must stay as it is and the event must be left
        // unaccepted.
        QTest::newRow("sideways only") << QPoint(120, 0) << 1.0 << false;
    }
    void wheel()
    {
        QFETCH(QPoint, delta);
        QFETCH(double, factor);
        QFETCH(bool, accepted);
        open(vgtest::viewerSheet(1, 1));
        viewPlotXS *view = m_dlg->view();
        const double before = view->transform().m11();
        const QPointF pos = view->viewport()->rect().center();
        QWheelEvent event(pos, view->viewport()->mapToGlobal(pos.toPoint()), QPoint(), delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
        // Qt events start out accepted, so false here means that the event was actively declined.
        QCOMPARE(event.isAccepted(), accepted);
        VG_FUZZY_COMPARE(view->transform().m11(), before * factor, 1e-12);
    }

    void dragPansWithGrabbedPointUnderPointer_data()
    {
        // Using Qt::MouseButton as a column type relies on the metatype declaration at the head of
        // the file.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("middle button") << Qt::MiddleButton;
        QTest::newRow("left button") << Qt::LeftButton;
    }
    void dragPansWithGrabbedPointUnderPointer()
    {
        QFETCH(Qt::MouseButton, button);
        open(vgtest::viewerSheet(1, 1));
        // Zoomed in twice so that there is room to pan in both directions.
        m_dlg->zoomIn();
        m_dlg->zoomIn();
        viewPlotXS *view = m_dlg->view();
        QWidget *vp = view->viewport();
        const QPoint start = vp->rect().center();
        QCursor::setPos(vp->mapToGlobal(start));
        view->setAttribute(Qt::WA_UnderMouse);
        // A press names its button twice, as the cause of the event and in the mask of held
        // buttons. The moves below carry it in the mask only, and the release as the cause only.
        QMouseEvent press(QEvent::MouseButtonPress, start, vp->mapToGlobal(start), button, button, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QCOMPARE(view->dragState(), viewPlotXS::Panning);
        QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
        // The scene point taken hold of by the press. It has to stay under the pointer for the
        // whole drag.
        const QPointF grabbed = view->grabbedPoint();

        // The steps are offsets from the start, not from one another, so the drag ends at (120,
        // 70). Checking after each of them catches an error that builds up on the way.
        for (const QPoint step : {QPoint(30, 10), QPoint(80, 40), QPoint(120, 70)}) {
            const QPoint at = start + step;
            QCursor::setPos(vp->mapToGlobal(at));
            QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, button, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
            const QPointF under = view->mapFromScene(grabbed);
            // mapFromScene() rounds to whole pixels and so do the scroll bars, hence the allowance
            // of one pixel.
            QVERIFY2(QLineF(under, at).length() <= 1.0,
                     qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(under.x()).arg(under.y()).arg(at.x()).arg(at.y())));
        }
        const QPoint end = start + QPoint(120, 70);
        QMouseEvent release(QEvent::MouseButtonRelease, end, vp->mapToGlobal(end), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        QCOMPARE(view->dragState(), viewPlotXS::Idle);
        QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);

        // The toolbar zooms about the middle of what the pan left in view.
        view->setAttribute(Qt::WA_UnderMouse, false);
        // With the attribute cleared the anchor falls back to the view's centre. Left set, zooming
        // would hold the point under the pointer still and move the centre.
        const QPointF centre = viewCentre(view);
        m_dlg->zoomInAction()->trigger();
        QVERIFY(QLineF(viewCentre(view), centre).length() < 1.0);
        m_dlg->zoomOutAction()->trigger();
        QVERIFY(QLineF(viewCentre(view), centre).length() < 1.0);
    }

    // The sheet has six sections with indexes 0 to 5, and each row starts on index 0. Rows that
    // expect 0 show keys that must not step, or steps that stop at the end or come back.
    void keysStepThroughTheSections_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVector<int>>("keys");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("section");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const QString view = QStringLiteral("view");
        const QString field = QStringLiteral("name field");
        QTest::newRow("Right: the next") << view << QVector<int>{Qt::Key_Right} << none << 1;
        QTest::newRow("Right twice, Left once") << view << QVector<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}
                                                << none << 1;
        QTest::newRow("Left on the first stays") << view << QVector<int>{Qt::Key_Left} << none << 0;
        QTest::newRow("PageDown twice, PageUp once")
            << view << QVector<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << none << 1;
        QTest::newRow("End: the last") << view << QVector<int>{Qt::Key_End} << none << 5;
        QTest::newRow("Right on the last stays") << view << QVector<int>{Qt::Key_End, Qt::Key_Right} << none << 5;
        QTest::newRow("End, then Home: the first") << view << QVector<int>{Qt::Key_End, Qt::Key_Home} << none << 0;
        // Arrow keys can arrive with the keypad modifier, on macOS as a matter of course, so it
        // must not block a step the way Ctrl does in the next row.
        QTest::newRow("the keypad's arrows") << view << QVector<int>{Qt::Key_Right, Qt::Key_Right}
                                             << Qt::KeyboardModifiers(Qt::KeypadModifier) << 2;
        QTest::newRow("Ctrl+Right is no step") << view << QVector<int>{Qt::Key_Right}
                                               << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("Up and Down are no steps") << view << QVector<int>{Qt::Key_Down, Qt::Key_Up} << none << 0;
        QTest::newRow("PageDown from the name field") << field << QVector<int>{Qt::Key_PageDown} << none << 1;
        // In the name field these keys move the text cursor, so the section stays. PageDown has no
        // use in a single line and still steps, as the row above expects.
        QTest::newRow("the name field keeps Right and End for its text")
            << field << QVector<int>{Qt::Key_Right, Qt::Key_End, Qt::Key_Home} << none << 0;
    }
    void keysStepThroughTheSections()
    {
        QFETCH(QString, where);
        QFETCH(QVector<int>, keys);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, section);
        open(vgtest::viewerSheet(6, 6));
        // The cast gives both branches of the conditional a common type, as a view pointer and a
        // line edit pointer do not convert to each other.
        QWidget *target = where == QLatin1String("view") ? static_cast<QWidget *>(m_dlg->view()) : m_dlg->nameField();
        for (int key : keys)
            QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(m_dlg->secno(), section);
        QCOMPARE(m_dlg->view()->scene(), m_dlg->sceneAt(section));
        // The expected name comes from the fixture rather than from the dialog, so a section shown
        // under another's name fails.
        QCOMPARE(m_dlg->nameField()->text(), vgtest::groundSections(6).at(section).sectionName());
        // The position is counted from 1 for the reader while secno() counts from 0. Trimming
        // ignores blanks used as padding.
        QCOMPARE(m_dlg->positionLabel()->text().trimmed(), QStringLiteral("%1 of 6").arg(section + 1));
    }

    void openingPutsTheKeysOnTheView()
    {
        open(vgtest::viewerSheet(3, 3));
        // This needs the window to hold the keyboard focus, not merely to be exposed.
        QCOMPARE(QApplication::focusWidget(), m_dlg->view());
    }

    void keysKeepEachSectionsZoomAndUpDownStillScroll()
    {
        open(vgtest::viewerSheet(3, 3));
        viewPlotXS *view = m_dlg->view();
        m_dlg->zoomIn();
        m_dlg->zoomIn();
        const QTransform zoomed = view->transform();
        const int top = view->verticalScrollBar()->value();
        QTest::keyClick(view, Qt::Key_Down);
        QVERIFY(view->verticalScrollBar()->value() > top);
        QCOMPARE(m_dlg->secno(), 0);
        // Taken after the Down key has scrolled the view, so the return by Home must restore the
        // scrolled position and not just the zoom.
        const QPointF centre = viewCentre(view);
        QTest::keyClick(view, Qt::Key_End);
        QVERIFY(sameTransform(view->transform(), m_dlg->savedTransform(2)));
        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(sameTransform(view->transform(), zoomed));
        QVERIFY(QLineF(viewCentre(view), centre).length() < 1.0);
    }

    // Stations lie 25 m apart, so 125 m is index 125 / 25 = 5. Indexes count from 0, while the
    // messages and typed section numbers count from 1.
    void typedStationOrNumberGoesThere_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("section"); // -1: stays on the second section
        QTest::addColumn<QString>("message");
        // The sections are 0+000, 0+025, ... 0+175.
        QTest::newRow("a station") << QStringLiteral("0+125") << 5 << QString();
        QTest::newRow("metres alone") << QStringLiteral("125") << 5 << QString();
        QTest::newRow("after KM") << QStringLiteral("KM 0+125") << 5 << QString();
        QTest::newRow("after STA, with decimals") << QStringLiteral("STA 0+125.000") << 5 << QString();
        // A decimal after km is read as kilometres: 0.175 km is 175 m, the last section, index 7.
        QTest::newRow("kilometres") << QStringLiteral("km 0.175") << 7 << QString();
        QTest::newRow("Thai digits") << QStringLiteral("๐+๑๒๕") << 5 << QString();
        QTest::newRow("blanks around") << QStringLiteral("  0+050 ") << 2 << QString();
        // No section lies at 3 m, so the text is taken as a section number and leads to index 2. A
        // station that exists comes first: 125 above is read as metres.
        QTest::newRow("a section number no station has") << QStringLiteral("3") << 2 << QString();
        QTest::newRow("a marked section number") << QStringLiteral("#8") << 7 << QString();
        QTest::newRow("the section shown") << QStringLiteral("0+025") << 1 << QString();
        // 130 lies 5 m beyond 0+125 and 20 m short of 0+150, so the nearest is index 5, which the
        // message calls section 6.
        QTest::newRow("no such station")
            << QStringLiteral("0+130") << -1
            << QStringLiteral("No section at station 0+130; the nearest is 0+125, section 6 of 8.");
        // Both readings fail: 9 m is no station and there are only eight sections. The nearest
        // station is 0+000, 9 m away against 16 m to 0+025.
        QTest::newRow("neither station nor section number")
            << QStringLiteral("9") << -1
            << QStringLiteral("No section at station 0+009 and no section 9 (the sections are numbered 1 to 8); "
                              "the nearest is 0+000, section 1 of 8.");
        QTest::newRow("a marked number beyond the last")
            << QStringLiteral("#9") << -1 << QStringLiteral("There is no section #9: the sections are numbered 1 to 8.");
        QTest::newRow("#0") << QStringLiteral("#0") << -1
                            << QStringLiteral("There is no section #0: the sections are numbered 1 to 8.");
        QTest::newRow("no station at all")
            << QStringLiteral("bridge") << -1
            << QStringLiteral("No section is named \"bridge\". Type a station such as 0+125 or a section number "
                              "such as #12.");
        // Text left over after a valid station makes the whole entry invalid, so it does not jump
        // to the first of the two.
        QTest::newRow("two stations in one text") << QStringLiteral("0+025 0+050") << -1
                                                  << QStringLiteral("No section is named \"0+025 0+050\". Type a "
                                                                    "station such as 0+125 or a section number "
                                                                    "such as #12.");
        // Blanks alone are not an error: no message appears, the section stays and its name
        // returns to the field.
        QTest::newRow("nothing typed") << QStringLiteral("   ") << -1 << QString();
    }
    void typedStationOrNumberGoesThere()
    {
        QFETCH(QString, typed);
        QFETCH(int, section);
        QFETCH(QString, message);
        open(vgtest::viewerSheet(8, 8));
        // Starting on the second section tells a refused entry, which stays on index 1, from one
        // that wrongly goes to the first.
        m_dlg->nextSection();
        QLineEdit *field = m_dlg->nameField();
        field->setFocus();
        field->selectAll();
        // Typed character by character, Thai digits too.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Return);

        const int expected = section < 0 ? 1 : section;
        QCOMPARE(m_dlg->secno(), expected);
        QCOMPARE(m_dlg->view()->scene(), m_dlg->sceneAt(expected));
        QCOMPARE(m_dlg->statusMessage(), message);
        QVERIFY(m_dlg->isVisible()); // Enter neither closes the viewer nor goes elsewhere
        const QString name = vgtest::groundSections(8).at(expected).sectionName();
        // A blank entry has section -1 but no message, so it belongs with the successful ones: the
        // field shows the section's name again.
        if (section >= 0 || message.isEmpty()) {
            QCOMPARE(field->text(), name);
        } else {
            // What was typed stays, selected, to be typed over; leaving the
            // field puts the name back.
            QCOMPARE(field->text(), typed);
            QCOMPARE(field->selectedText(), typed);
            m_dlg->view()->setFocus();
            QCOMPARE(field->text(), name);
        }
        if (section >= 0) {
            // The keys step on from there at once.
            QCOMPARE(QApplication::focusWidget(), m_dlg->view());
            QTest::keyClick(m_dlg->view(), Qt::Key_Home);
            QCOMPARE(m_dlg->secno(), 0);
        }
    }

    void escapeInTheNameFieldDropsWhatWasTyped()
    {
        open(vgtest::viewerSheet(3, 3));
        QLineEdit *field = m_dlg->nameField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("0+0"));
        // In a QDialog, Escape normally closes the window. While the field holds edited text the
        // key must stop there, restore the name and hand the focus to the view.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(field->text(), QStringLiteral("0+000"));
        QCOMPARE(QApplication::focusWidget(), m_dlg->view());
        // With nothing typed Escape closes the viewer, as ever.
        QTest::keyClick(m_dlg->view(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
    }

    // The list has five names, and count says how many of them may be used. "KM 1" finds index 4
    // with a count of 5, but "KM 1+000" finds nothing with a count of 3, which leaves indexes 0 to
    // 2.
    void jumpAmongNames_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("section");
        QTest::newRow("a name with blanks before it") << 5 << QStringLiteral("0+550") << 0;
        QTest::newRow("a name that is no station, in another case") << 5 << QStringLiteral("BRIDGE") << 1;
        // 0+600 and 0+600.000 are the same station at indexes 2 and 3, and the earlier one is
        // taken.
        QTest::newRow("the first of two at one station") << 5 << QStringLiteral("600") << 2;
        QTest::newRow("kilometres against k+mmm") << 5 << QStringLiteral("KM 1") << 4;
        QTest::newRow("half a millimetre apart is apart") << 5 << QStringLiteral("0+600.001") << -1;
        QTest::newRow("beyond the sections drawn") << 3 << QStringLiteral("KM 1+000") << -1;
        // A count of 9 is cut down to the five names present, so #5 is the last valid number and
        // #6 must be refused rather than read past the end.
        QTest::newRow("a count beyond the list") << 9 << QStringLiteral("#5") << 4;
        QTest::newRow("a count beyond the list, its number") << 9 << QStringLiteral("#6") << -1;
    }
    void jumpAmongNames()
    {
        QFETCH(int, count);
        QFETCH(QString, typed);
        QFETCH(int, section);
        SectionList sections;
        for (const QString &name : {QStringLiteral("  0+550"), QStringLiteral("Bridge"), QStringLiteral("0+600"),
                                    QStringLiteral("0+600.000"), QStringLiteral("KM 1+000")})
            sections.append(vgtest::viewerSection(sections.size(), name, {{-5, 100}, {5, 100}}));
        const SectionJump jump = findSectionJump(sections, count, typed);
        QCOMPARE(jump.index, section);
        // For these rows an index and a message exclude each other: a found section comes without
        // a message, a refusal with one.
        QCOMPARE(jump.message.isEmpty(), section >= 0);
    }

    void scrollBarsPanAndFollowTheDrag()
    {
        open(vgtest::viewerSheet(1, 1));
        viewPlotXS *view = m_dlg->view();
        QScrollBar *h = view->horizontalScrollBar();
        QScrollBar *v = view->verticalScrollBar();
        // Fitted: the whole section shows, nothing to scroll.
        QCOMPARE(h->minimum(), h->maximum());
        m_dlg->zoomIn();
        m_dlg->zoomIn();
        // The bars are set to the middle next, so half of each range must cover the moves that
        // follow: 100 of at least 100 across and 40 of at least 50 down.
        QVERIFY(h->maximum() - h->minimum() > 200 && v->maximum() - v->minimum() > 100);
        h->setValue((h->minimum() + h->maximum()) / 2);
        v->setValue((v->minimum() + v->maximum()) / 2);

        // A bar moves the view as far as it is moved.
        const double scale = view->transform().m11();
        const QPointF before = viewCentre(view);
        h->setValue(h->value() + 100);
        v->setValue(v->value() - 40);
        const QPointF after = viewCentre(view);
        // Bars count in pixels and the centre is in scene units, so the distance is divided by the
        // scale. The tolerance of 1 / scale is one pixel.
        VG_FUZZY_COMPARE(after.x() - before.x(), 100.0 / scale, 1.0 / scale);
        VG_FUZZY_COMPARE(after.y() - before.y(), -40.0 / scale, 1.0 / scale);

        // A drag moves the bars with the view: dragged right and down, the
        // view shows more of the left and the top.
        const auto fraction = [](const QScrollBar *bar) {
            return double(bar->value() - bar->minimum()) / double(bar->maximum() - bar->minimum());
        };
        const double h0 = fraction(h);
        const double v0 = fraction(v);
        QWidget *vp = view->viewport();
        const QPoint start = vp->rect().center();
        // The cursor is not moved here, unlike in dragPansWithGrabbedPointUnderPointer(), so the
        // positions carried by the events have to be enough to pan.
        QMouseEvent press(QEvent::MouseButtonPress, start, vp->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        const QPoint end = start + QPoint(60, 30);
        QMouseEvent move(QEvent::MouseMove, end, vp->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, vp->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        QVERIFY2(fraction(h) < h0 - 0.01, qPrintable(QStringLiteral("%1 after %2").arg(fraction(h)).arg(h0)));
        QVERIFY2(fraction(v) < v0 - 0.01, qPrintable(QStringLiteral("%1 after %2").arg(fraction(v)).arg(v0)));
        const QPointF dragged = viewCentre(view);
        // The drawing follows the pointer, so the centre moves the opposite way: 60 pixels to the
        // right shift it by -60 / scale.
        VG_FUZZY_COMPARE(dragged.x() - after.x(), -60.0 / scale, 1.5 / scale);
        VG_FUZZY_COMPARE(dragged.y() - after.y(), -30.0 / scale, 1.5 / scale);
    }

    void emptyDocumentOpensAndCloses_data()
    {
        QTest::addColumn<int>("typicals");
        QTest::newRow("no sections at all") << 0;
        // Scenes are counted by ground sections, so three typical sections on their own still
        // leave nothing to show.
        QTest::newRow("typical sections only") << 3;
    }
    void emptyDocumentOpensAndCloses()
    {
        QFETCH(int, typicals);
        open(vgtest::viewerSheet(0, typicals));
        QCOMPARE(m_dlg->sceneCount(), 0);
        QVERIFY(m_dlg->nameField()->text().isEmpty());
        QVERIFY(!m_dlg->view()->scene());
        for (QAction *a : {m_dlg->zoomInAction(), m_dlg->zoomOutAction(), m_dlg->zoomExtentAction()})
            QVERIFY(!a->isEnabled());
        QVERIFY(!m_dlg->previousButton()->isEnabled());
        QVERIFY(!m_dlg->nextButton()->isEnabled());
        QVERIFY(m_dlg->exitAction()->isEnabled());
        QVERIFY(m_dlg->emptyNotice()->isVisible());
        QCOMPARE(m_dlg->emptyNotice()->text(), QStringLiteral("There is no ground section to show."));
        // The methods are called directly because a disabled action ignores trigger(). They have
        // to cope with a missing scene by themselves.
        m_dlg->zoomIn();
        m_dlg->zoomExtent();
        m_dlg->nextSection();
        m_dlg->previousSection();
        // The index stays at 0 even though no section 0 exists, so sceneCount() is what tells an
        // empty document apart.
        QCOMPARE(m_dlg->secno(), 0);
        m_dlg->exitAction()->trigger();
        QVERIFY(!m_dlg->isVisible());

        // A later opening with sections shows them again.
        open(vgtest::viewerSheet(2, 2));
        QCOMPARE(m_dlg->sceneCount(), 2);
        QVERIFY(m_dlg->zoomInAction()->isEnabled());
        QVERIFY(m_dlg->emptyNotice()->isHidden());
    }

    void countsBeyondTheListsAreNotDrawn()
    {
        m_dlg->setSheet(vgtest::viewerSheet(2, 1));
        // The counts are set after setSheet(), which would otherwise be free to replace them, and
        // before show(). They claim more than the lists hold, which is two ground sections and one
        // typical.
        m_dlg->numgsections = 5;
        m_dlg->numtsections = 7;
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
        QCOMPARE(m_dlg->sceneCount(), 2);
        m_dlg->nextSection();
        m_dlg->nextSection();
        // Two steps from the first section end at index 1, so stepping is bounded by the scenes
        // present and not by the count of 5.
        QCOMPARE(m_dlg->secno(), 1);
        // The second ground section has no typical section to go with it, yet its scene must not
        // be empty.
        QVERIFY(m_dlg->sceneAt(1)->items().size() > 0);
        // An index without a scene gives a null pointer, although numgsections still covers it.
        QVERIFY(!m_dlg->sceneAt(2));
    }

    void intervalPointsAreDrawnWhenAsked()
    {
        VantrelographSectionOptionsRec options;
        options.UseIntervalText = FlagYes;
        options.IntervalDist = 5.0;
        // One decimal each for elevation and distance gives labels of the form -15.0/101.4, with
        // the distance before the slash and the elevation after it.
        options.NumDecimalElev = 1;
        options.NumDecimalDist = 1;
        const SheetData sheet = vgtest::viewerSheet(1, 1, options);
        // The interval points are already part of the sheet at this stage. Checking them first
        // tells a preparation that produced none from a scene that failed to draw them.
        QVERIFY(!sheet.gintervals.isEmpty());
        open(sheet);
        QStringList texts;
        for (QGraphicsItem *item : m_dlg->sceneAt(0)->items(Qt::AscendingOrder))
            if (auto *t = dynamic_cast<SectionTextItem *>(item))
                texts << t->text();
        // Interval stations every 5 m from the left end of the range.
        QVERIFY2(texts.contains(QStringLiteral("-15.0/101.4")), qPrintable(texts.join(QLatin1Char('|'))));
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestSectionViewer)
#include "tst_sectionviewer.moc"
