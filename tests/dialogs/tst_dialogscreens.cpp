// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog on a small screen: each opens within the screen with its
// buttons on it, and no label, button or field is squeezed below what its
// text needs. The screen stands in through the window area every dialog is
// fitted into; ctest runs this at a scale factor of 1 on 1366 x 768, at 1.5
// on what 1366 x 768 pixels leave at 150 % and at 2 on 2732 x 1536 pixels.
#include "app/startup.h"
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "dialogs/designfromtemplatedialog.h"
#include "dialogs/dialogutil.h"
#include "dialogs/pagesetup.h"
#include "dialogs/reportdialog.h"
#include "dialogs/savetodxfdialog.h"
#include "dialogs/savetopdfdialog.h"
#include "dialogs/sectionsettings.h"
#include "dialogs/settitleblockdialog.h"
#include "dialogs/terrainsectionsdialog.h"
#include "document/sectiondocument.h"
#include "document/sheetpipeline.h"
#include "geometry/displayratio.h"
#include "import/importtextfile.h"
#include "import/landxmlimportdialog.h"
#include "import/visualtextfile.h"
#include "landxml/crosssectreader.h"
#include "layout/pagelayout.h"
#include "viewer/sectionviewer.h"
#include "volumes/earthworkvolumesdialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vg;

namespace {

/// The screen area the dialogs are fitted into: VG_TEST_SCREEN ("1366x768")
/// in device-independent pixels.
QRect testScreen()
{
    // An unset variable gives the default text, which splits into "1366" and "768". toInt()
    // returns 0 for text that is not a number, so a value such as "wide" or "1366x" fails the
    // check below and falls back to 1366 x 768.
    const QStringList parts = qEnvironmentVariable("VG_TEST_SCREEN", QStringLiteral("1366x768")).split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return QRect(0, 0, parts[0].toInt(), parts[1].toInt());
    return QRect(0, 0, 1366, 768);
}

// Builds a ground line shaped as a shallow valley: 13 points from offset -30 to 30, lowest in the
// middle. With dip 0 the elevation is 101.0 at offset 0 and 101.0 + 0.01 * 900 / 9 = 102.0 at
// either end; dip lowers the whole line.
CrossSection section(int key, const QString &name, double dip)
{
    SectionPoints pts;
    for (int o = -30; o <= 30; o += 5)
        pts.append(SectionPoint{double(o), 101.0 + 0.01 * o * o / 9.0 - dip, 0.0});
    return CrossSection(key, name, PaperPos{40.0, 30.0, 104.0}, pts);
}

/// count ground sections 25 m apart, with typical sections for the first typicals.
SheetData sheetOf(int count, int typicals)
{
    SectionDocument ground = SectionDocument::makeNew(DocumentKind::Ground);
    SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
    for (int i = 0; i < count; ++i) {
        // Writes the distance as thousands and a three-digit remainder: i = 3 gives 75 m and
        // "0+075", i = 41 gives 1025 m and "1+025".
        const QString name = QStringLiteral("%1+%2").arg(i * 25 / 1000).arg(i * 25 % 1000, 3, 10, QLatin1Char('0'));
        // The dip runs from 0 to 0.6 and starts again after seven sections, so neighbouring
        // sections differ in height.
        ground.sections.append(section(i, name, 0.1 * (i % 7)));
        // The typical section takes the same key i as its ground section. It is flat at 100.5 from
        // offset -12 to 12, while the middle of the ground lies between 101.0 and 100.4, depending
        // on the dip.
        if (i < typicals) {
            SectionPoints design{{-12.0, 100.5, 0.0}, {12.0, 100.5, 0.0}};
            typical.sections.append(CrossSection(i, QStringLiteral("T%1").arg(i), PaperPos{}, design));
        }
    }
    return prepareSheet(ground, typical);
}

/// Sections at stations 0, 25, ... in the station, offset, elevation format,
/// with long lines of many points.
QByteArray stationOffsetText(int sections)
{
    // Each section gets 41 lines, from offset -40 to 40 in steps of 2. The first line of the text
    // is "0,-40.000,99.600", since 100 - 40 * 0.01 = 99.6.
    QByteArray text;
    for (int s = 0; s < sections; ++s)
        for (int o = -40; o <= 40; o += 2)
            text += QByteArray::number(s * 25) + ',' + QByteArray::number(o) + ".000,"
                    + QByteArray::number(100.0 + o * 0.01, 'f', 3) + '\n';
    return text;
}

// stationOffsetText() writes its columns in this order, so the two have to change together.
constexpr int StationOffsetFormat = 19; // "Station-Offset(Sta,Offset,Elev)"

// Looks at the ancestors of w below top, not at w itself, so a scroll area counts as scrolled only
// when it lies in another one. QAbstractScrollArea also covers item views and text edits.
bool insideScrollingPart(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

/// Widgets whose text must show whole: labels, buttons, fields and lists,
/// group and tab titles. A button that shows only an icon draws it smaller
/// where it has less room, and the field inside a spin box is the spin box's.
bool holdsText(const QWidget *w)
{
    // A label that wraps its words is left out, because the height it needs depends on the width
    // it is given.
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() && !label->wordWrap();
    // QToolButton is itself a QAbstractButton, so it has to be tested first; otherwise tool
    // buttons that show only an icon would be held to the size of a text they don't draw.
    if (auto *tool = qobject_cast<const QToolButton *>(w))
        return tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty();
    // The parent decides here: the field inside a spin box is left out because the spin box is
    // measured as a whole, while a field with another parent is measured itself.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabBar *>(w);
}

// Names a widget in a failure message by class, text and object name. Fields, spin boxes and combo
// boxes get an empty text, so only the class and object name tell them apart. Passing the three
// values in one arg() call keeps a "%1" inside a label's text from being taken for a place marker.
QString describe(const QWidget *w)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (auto *box = qobject_cast<const QGroupBox *>(w))
        text = box->title();
    return QStringLiteral("%1 \"%2\" (%3)").arg(QLatin1String(w->metaObject()->className()), text, w->objectName());
}

} // namespace

class TestDialogScreens : public QObject
{
    Q_OBJECT
private:
    using Factory = std::function<std::unique_ptr<QDialog>()>;
    // Holds sections.txt, which the import dialogs open when their factories run, long after
    // addFactories() wrote it. The folder therefore has to last as long as the test object.
    QTemporaryDir m_dir;
    // The key is both the name of the test row and the value by which dialogFitsTheScreen() finds
    // the factory again, so a new dialog needs just one more entry here.
    QMap<QString, Factory> m_factories;

    // Returns the full path, or an empty string when the file could not be written.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return vgtest::writeFile(path, bytes) ? path : QString();
    }

    // Registers how to build each dialog without building one yet; a factory runs inside its own
    // test row. The lambdas outlive this method, so they capture ratio and text by value. m_dir
    // has to be valid before the call, as the text file is written here.
    void addFactories()
    {
        const double ratio = computeRatio();
        m_factories[QStringLiteral("Page Setup")] = [] { return std::make_unique<PageSetupDialog>(); };
        m_factories[QStringLiteral("Set Title Block")] = [ratio] {
            return std::make_unique<SetTitleBlockDialog>(nullptr, MapTexts{}, VantrelographInformationRec{}, ratio);
        };
        m_factories[QStringLiteral("XSection Settings")] = [ratio] {
            const SheetData sheet = sheetOf(200, 0);
            return std::make_unique<SectionSettingsDialog>(nullptr, sheet.sectopts, sheet.gsections, ratio);
        };
        m_factories[QStringLiteral("Section Layout")] = [ratio] {
            auto dlg = std::make_unique<PageLayoutDialog>(817.0, 570.0, ratio);
            dlg->setSectopts(VantrelographSectionOptionsRec{});
            dlg->setNumsections(6);
            return dlg;
        };
        m_factories[QStringLiteral("Section Viewer")] = [ratio] {
            auto dlg = std::make_unique<SectionViewerDialog>(ratio);
            dlg->setSheet(sheetOf(12, 12));
            return dlg;
        };
        m_factories[QStringLiteral("Save To DXF")] = [] { return std::make_unique<SaveToDXFDialog>(); };
        m_factories[QStringLiteral("Save To PDF")] = [] { return std::make_unique<SaveToPDFDialog>(); };
        // Without typical sections, none of the 199 neighbouring pairs among the 200 sections has
        // a design on either side.
        m_factories[QStringLiteral("Earthwork Volumes, every pair noted")] = [] {
            auto dlg = std::make_unique<EarthworkVolumesDialog>();
            dlg->setSheet(sheetOf(200, 0));
            return dlg;
        };
        // The opposite case: all 60 ground sections have a typical section with the same key.
        m_factories[QStringLiteral("Earthwork Volumes")] = [] {
            auto dlg = std::make_unique<EarthworkVolumesDialog>();
            dlg->setSheet(sheetOf(60, 60));
            return dlg;
        };
        // The file holds 40 * 41 = 1640 lines and is written once, for both import steps.
        const QString text = writeFile(QStringLiteral("sections.txt"), stationOffsetText(40));
        m_factories[QStringLiteral("Import text file, first step")] = [text] {
            auto dlg = std::make_unique<OpenCheckTextFileDialog>();
            dlg->openTextFile(text);
            return dlg;
        };
        // Builds the second step directly, with the format given, instead of going through the
        // first dialog.
        m_factories[QStringLiteral("Import text file, second step")] = [text] {
            return std::make_unique<ImportTextFileDialog>(nullptr, text, StationOffsetFormat);
        };
        // This lambda has two returns, which must agree on one type, so both spell out
        // std::unique_ptr<QDialog>. The factories with a single return leave that conversion to
        // Factory.
        m_factories[QStringLiteral("Import LandXML")] = [] {
            LandXmlError error;
            const auto file = LandXmlCrossSectionFile::read(
                vgtest::sourcePath(QStringLiteral("tests/landxml/data/two-alignments.xml")), &error);
            // A file that could not be read gives a null dialog, which fails this row at
            // QVERIFY(dlg) instead of dereferencing an empty result.
            if (!file)
                return std::unique_ptr<QDialog>();
            return std::unique_ptr<QDialog>(std::make_unique<LandXmlImportDialog>(
                nullptr, QStringLiteral("two-alignments.xml"), *file, DocumentKind::Ground));
        };
        m_factories[QStringLiteral("Sections from Terrain")] = [] { return std::make_unique<TerrainSectionsDialog>(); };
        m_factories[QStringLiteral("Design from Template")] = [ratio] {
            auto dlg = std::make_unique<DesignFromTemplateDialog>(ratio);
            SectionDocument ground = SectionDocument::makeNew(DocumentKind::Ground);
            ground.sections = sheetOf(20, 0).gsections;
            dlg->setGround(ground);
            return dlg;
        };
        // 400 long lines make the report larger than the screen in both directions, so the dialog
        // must scroll it rather than grow with it.
        m_factories[QStringLiteral("Report")] = [] {
            auto dlg = std::make_unique<ReportDialog>();
            QStringList lines;
            for (int i = 0; i < 400; ++i)
                lines << QStringLiteral("Line %1 of the report: a sentence long enough to run past the width that "
                                        "a small screen gives a window, so that it has to scroll sideways.")
                             .arg(i + 1);
            dlg->setReport(QStringLiteral("A report"), QStringLiteral("What the report is about, in one line."),
                           lines.join(QLatin1Char('\n')));
            return dlg;
        };
    }

private Q_SLOTS:
    // Qt Test runs this before the data function, so m_factories is filled when the rows are made.
    // The window area has to be set before a dialog is built and shown.
    void initTestCase()
    {
        initResources();
        QVERIFY(m_dir.isValid());
        vgtest::installScriptedPrompts();
        setWindowAreaOverride(testScreen());
        addFactories();
    }
    void cleanupTestCase() { setWindowAreaOverride(QRect()); }

    void dialogFitsTheScreen_data()
    {
        QTest::addColumn<QString>("dialog");
        for (auto it = m_factories.cbegin(); it != m_factories.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void dialogFitsTheScreen()
    {
        QFETCH(QString, dialog);
        // The name comes from the keys of the same map; an unknown one would yield an empty
        // function, and calling that throws.
        std::unique_ptr<QDialog> dlg = m_factories.value(dialog)();
        QVERIFY(dlg);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        // Lets layout and resize events still in the queue take effect before sizes are measured.
        QCoreApplication::processEvents();

        const QRect area = testScreen();
        const QSize room = windowRoom(dlg.get());
        // Compared first because a window can't shrink below its layout's minimum; a failure here
        // gives the size the contents need, not just the size the window ended up with.
        QVERIFY2(dlg->minimumSizeHint().width() <= room.width() && dlg->minimumSizeHint().height() <= room.height(),
                 qPrintable(QStringLiteral("needs at least %1 x %2 in %3 x %4")
                                .arg(dlg->minimumSizeHint().width())
                                .arg(dlg->minimumSizeHint().height())
                                .arg(room.width())
                                .arg(room.height())));
        // frameGeometry() includes the title bar and borders. In the message the position includes
        // the frame but the width and height don't, so the printed numbers can seem to fit when
        // the frame doesn't.
        QVERIFY2(area.contains(dlg->frameGeometry()),
                 qPrintable(QStringLiteral("at %1,%2 %3 x %4 on %5 x %6")
                                .arg(dlg->x())
                                .arg(dlg->y())
                                .arg(dlg->width())
                                .arg(dlg->height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(dlg->width() <= room.width() && dlg->height() <= room.height());

        const QRect inside = dlg->rect();
        int buttons = 0;
        for (QWidget *w : dlg->findChildren<QWidget *>()) {
            // isVisibleTo() leaves out widgets on hidden pages, which have no settled size. The
            // direct children of item views, such as viewports and headers, are the view's own
            // parts and are skipped too.
            if (!w->isVisibleTo(dlg.get()) || qobject_cast<QAbstractItemView *>(w->parentWidget()))
                continue;
            const bool scrolled = insideScrollingPart(w, dlg.get());
            // The buttons outside the scrolling parts are on the screen, whole.
            if (qobject_cast<QAbstractButton *>(w) && !scrolled) {
                // Mapped into the dialog's coordinates, since a button's own position is relative
                // to its parent. A button 80 wide at x = 400 reaches 479 and fails in a dialog 450
                // wide, whose last column is 449.
                const QRect r(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
                QVERIFY2(inside.contains(r), qPrintable(describe(w) + QStringLiteral(" is cut off")));
                ++buttons;
            }
            // No text squeezed below what it needs, scrolled or not.
            if (holdsText(w)) {
                // Being inside a scrolling part is no excuse here: contents that scroll can be
                // given their full size.
                const QSize need = w->minimumSizeHint();
                QVERIFY2(w->width() >= need.width() && w->height() >= need.height(),
                         qPrintable(QStringLiteral("%1 is %2 x %3, needs %4 x %5")
                                        .arg(describe(w))
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(need.width())
                                        .arg(need.height())));
            }
        }
        // Without this, a dialog with its buttons all hidden or inside scrolling parts would pass
        // without a single button having been checked.
        QVERIFY(buttons > 0);
    }
};

QTEST_MAIN(TestDialogScreens)
#include "tst_dialogscreens.moc"
