// SPDX-License-Identifier: GPL-3.0-or-later
// Print-ready sheets, read back by independent readers: the inks of the plot
// styles on the PDF's pages (rasterised by poppler), the PDF's document
// information (pdfinfo) and outline (qpdf, which also checks every offset),
// the completion of a PDF refusing bytes it does not understand, and one DXF
// whose paper-space layouts are the sheets (ezdxf).
#include "common/testutil.h"
#include "../dxf/dxftestutil.h"
#include "sheetfixture.h"

#include "document/sheetpaging.h"
#include "dxf/dxfsheet.h"
#include "dxf/savetodxf.h"
#include "model/version.h"
#include "sheet/pdfoutline.h"
#include "sheet/plotstyle.h"
#include "sheet/sheetoutline.h"
#include "sheet/sheetpainter.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace vg;

namespace {

// Exports the example project and generated roads to PDF and DXF through exportSheets, then asks
// other programs what the files hold. The helpers up front run these programs or reduce their
// answers to a field, a JSON array or a count of pixels, and the tests compare that with values
// worked out from the exported SheetData. Plot styles, bookmark titles and the order of layouts
// are tested directly, without exportSheets. Files go to one temporary folder shared by the class,
// so tests that write there use names of their own.
constexpr double PointsPerMm = 72.0 / 25.4;

// Finds the line that starts with the name and a colon; the multiline option lets ^ and $ match at
// each line of the output. A missing field and a failed run of pdfinfo both give an empty string.
// The name goes into the pattern unescaped, so it must be a plain word.
QString pdfInfoField(const QString &pdf, const char *name)
{
    const vgtest::ProcessResult r = vgtest::runProgram(QStringLiteral("pdfinfo"), {pdf});
    return QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(QLatin1String(name)),
                              QRegularExpression::MultilineOption)
        .match(QString::fromUtf8(r.out))
        .captured(1)
        .trimmed();
}

/// The outline as qpdf reads it; empty with the reason in error when it cannot.
QJsonArray qpdfOutline(const QString &pdf, QString *error)
{
    const vgtest::ProcessResult r = vgtest::runProgram(
        QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    // qpdf also ends with a code other than 0 when it can read the file but has warnings, so such
    // a file counts as a failure here.
    if (r.exitCode != 0) {
        *error = QString::fromUtf8(r.err);
        return {};
    }
    // A file without an outline gives an empty array too, but leaves error as it was, so callers
    // have to test the size and not the error.
    return QJsonDocument::fromJson(r.out).object().value("outlines").toArray();
}

/// Pixels of a picture whose colour is a pale yellow (yellow, or its edge on
/// white), and pixels that have a colour at all (not grey).
struct Inks
{
    int paleYellow = 0;
    int coloured = 0;
};

Inks inksOf(const QImage &loaded)
{
    // Each pixel becomes one 32-bit QRgb, so a scan line can be read as an array of them whatever
    // format the picture was loaded in.
    const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
    Inks inks;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // The comparison adds 1 or 0. Full yellow (255, 255, 0) counts and so does its
            // half-blended edge (255, 255, 128), while white fails on blue and a darkened yellow
            // such as (120, 120, 0) fails on red.
            inks.paleYellow += r >= 230 && g >= 230 && b < 200;
            // The widest gap between two channels decides: (100, 104, 98) gives 6 and passes as
            // grey, (255, 255, 128) gives 127 and is a colour. A yellow pixel therefore counts in
            // both fields.
            inks.coloured += std::max({std::abs(r - g), std::abs(g - b), std::abs(r - b)}) > 8;
        }
    }
    return inks;
}

/// A PDF as Qt's writer leaves it: two pages, nothing added.
QByteArray plainQtPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Plain"));
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("one"));
    writer.newPage();
    painter.drawText(100, 100, QStringLiteral("two"));
    painter.end();
    return bytes;
}

/// The station name of each section of a composed sheet, where it stands.
QVector<QPointF> stationAnchors(const SheetEntities &sheet)
{
    // The order is that of sheet.sections, so anchor v belongs to section v as long as each
    // section holds exactly one such text. startinsert is read without a test, so a station text
    // must have it set.
    QVector<QPointF> anchors;
    for (const DCEntityList &section : sheet.sections)
        for (const DCEntity &e : section)
            if (const auto *t = std::get_if<TextDCEntity>(&e); t && t->description == QLatin1String("Station Name"))
                anchors << *t->startinsert;
    return anchors;
}

} // namespace

class TestPrintReady : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other tests; if the folder could not be made, Qt Test skips them all instead
    // of letting each fail on writing.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void plotStyleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("style"); // -1: no style
        QTest::newRow("print") << "print" << int(PlotStyle::Print);
        QTest::newRow("any case") << "Mono" << int(PlotStyle::Monochrome);
        QTest::newRow("screen") << "screen" << int(PlotStyle::Screen);
        QTest::newRow("the dialog's word is not the option's") << "monochrome" << -1;
        QTest::newRow("nothing") << "" << -1;
        QTest::newRow("blanks around") << " print" << -1;
    }

    void plotStyleNames()
    {
        QFETCH(QString, name);
        QFETCH(int, style);
        // Capitals are ignored but nothing else is forgiven: blanks are not trimmed, and a longer
        // word for the same style is not accepted.
        const std::optional<PlotStyle> read = plotStyleFromName(name);
        QCOMPARE(read.has_value(), style >= 0);
        if (read) {
            QCOMPARE(int(*read), style);
            QCOMPARE(plotStyleName(*read), name.toLower());
        }
    }

    void inks_data()
    {
        QTest::addColumn<int>("aci");
        // Says whether the screen colour is brighter than PaleLuminance, which decides if the
        // print style changes the ink at all.
        QTest::addColumn<bool>("pale");
        QTest::newRow("1 red") << 1 << false;
        QTest::newRow("2 yellow") << 2 << true;
        QTest::newRow("3 green") << 3 << true;
        QTest::newRow("4 cyan") << 4 << true;
        QTest::newRow("5 blue") << 5 << false;
        QTest::newRow("6 magenta") << 6 << false;
        QTest::newRow("7 white on screen, black on paper") << 7 << false;
        QTest::newRow("8 dark grey") << 8 << false;
        QTest::newRow("9 light grey") << 9 << true;
        QTest::newRow("an index without a colour of its own") << 42 << false;
    }

    void inks()
    {
        QFETCH(int, aci);
        QFETCH(bool, pale);
        const QColor screen = aciPaperColor(aci);
        QCOMPARE(plotStyleInk(PlotStyle::Screen, aci), screen);
        QCOMPARE(plotStyleInk(PlotStyle::Monochrome, aci), QColor(0, 0, 0));
        const QColor print = plotStyleInk(PlotStyle::Print, aci);
        QCOMPARE(plotStyleMapping(PlotStyle::Print)(aci), print);
        // Checks the row's expectation itself, so a changed colour table or limit shows up here
        // and not as a puzzling failure further down.
        QCOMPARE(relativeLuminance(screen) > PaleLuminance, pale);
        if (!pale) {
            QCOMPARE(print, screen);
            return;
        }
        // Dark on white, in its own hue.
        QVERIFY2(std::abs(relativeLuminance(print) - PrintedLuminance) < 0.01,
                 qPrintable(QString::number(relativeLuminance(print))));
        // A grey has no hue and Qt reports -1 for it, so the hue check is waived for light grey
        // (9).
        QVERIFY(std::abs(print.hsvHueF() - screen.hsvHueF()) < 0.01 || screen.hsvHue() < 0);
        // With hue and saturation kept, only the HSV value is left to bring the luminance down.
        QCOMPARE(print.hsvSaturation(), screen.hsvSaturation());
    }

    // The example on one PDF page: pale yellow (the grid values and band
    // titles) is gone in the default style and black alone is left in
    // monochrome; the screen style keeps the CAD colours.
    void exampleInks_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("paleYellow");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("print") << int(PlotStyle::Print) << false << true;
        QTest::newRow("monochrome") << int(PlotStyle::Monochrome) << false << false;
        QTest::newRow("screen") << int(PlotStyle::Screen) << true << true;
    }

    void exampleInks()
    {
        QFETCH(int, style);
        QFETCH(bool, paleYellow);
        QFETCH(bool, coloured);
        // Each row gets a folder of its own, removed when the row ends, so a page picture from the
        // row before cannot be read by mistake.
        QTemporaryDir dir(m_dir.filePath(QStringLiteral("inks-XXXXXX")));
        const QString pdf = dir.filePath(QStringLiteral("example.pdf"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Pdf;
        options.plotStyle = PlotStyle(style);
        const SheetExportResult result = exportSheets(vgtest::exampleSheet(), pdf, options);
        QVERIFY2(result.ok, qPrintable(result.message));
        // At 60 dots per inch thin lines blend with the white page, which is why inksOf counts
        // pale mixtures as well as full yellow.
        const vgtest::ProcessResult r = vgtest::runProgram(
            QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                                         dir.filePath(QStringLiteral("page"))});
        QCOMPARE(r.exitCode, 0);
        const QImage page(dir.filePath(QStringLiteral("page-1.png")));
        QVERIFY(!page.isNull());
        const Inks inks = inksOf(page);
        // Only presence is compared, since the number of pixels depends on how the renderer
        // smooths its edges.
        QCOMPARE(inks.paleYellow > 0, paleYellow);
        QCOMPARE(inks.coloured > 0, coloured);
    }

    void exampleInformationAndOutline()
    {
        const SheetData sheet = vgtest::exampleSheet();
        const QString pdf = m_dir.filePath(QStringLiteral("example.pdf"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Pdf;
        const SheetExportResult result = exportSheets(sheet, pdf, options);
        QVERIFY2(result.ok, qPrintable(result.message));

        QCOMPARE(pdfInfoField(pdf, "Title"), sheet.projinfo.DrawingTitle);
        QCOMPARE(pdfInfoField(pdf, "Creator"), QStringLiteral("Vantrelograph ") + AppVersion);
        QCOMPARE(pdfInfoField(pdf, "Author"), sheet.projinfo.DrawnName);
        QCOMPARE(pdfInfoField(pdf, "Subject"), sheet.projinfo.ProjectName);
        // The date differs from run to run, so it is enough that there is one.
        QVERIFY(!pdfInfoField(pdf, "CreationDate").isEmpty());
        QCOMPARE(pdfInfoField(pdf, "Pages"), QStringLiteral("1"));
        // Every cross-reference offset right.
        const vgtest::ProcessResult check = vgtest::runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(check.exitCode == 0, check.out.constData());

        QString error;
        const QJsonArray outline = qpdfOutline(pdf, &error);
        QVERIFY2(outline.size() == 1, qPrintable(error));
        const QJsonObject top = outline[0].toObject();
        QCOMPARE(top.value("title").toString(), QStringLiteral("Sheet 1/1: 0+000 - 0+225"));
        QCOMPARE(top.value("destpageposfrom1").toInt(), 1);
        QCOMPARE(top.value("dest").toArray()[1].toString(), QStringLiteral("/Fit"));
        const QJsonArray kids = top.value("kids").toArray();
        QCOMPARE(kids.size(), sheet.gsections.size());
        // Each section's entry shows its place: its station name stands in
        // the rectangle the entry opens (PDF points from the page's corner).
        const QVector<QPointF> anchors = stationAnchors(composeSheetEntities(sheet));
        // The loop below uses v for the outline entries, the sections and the anchors alike, so
        // all three must have the same count.
        QCOMPARE(anchors.size(), kids.size());
        for (int v = 0; v < kids.size(); ++v) {
            const QJsonObject kid = kids[v].toObject();
            QCOMPARE(kid.value("title").toString(), sheet.gsections[v].sectionName());
            QCOMPARE(kid.value("destpageposfrom1").toInt(), 1);
            const QJsonArray dest = kid.value("dest").toArray();
            // A /FitR destination lists the page, the name, then left, bottom, right and top,
            // hence six items. The count is checked before items 2 to 5 are read.
            QCOMPARE(dest.size(), 6);
            QCOMPARE(dest[1].toString(), QStringLiteral("/FitR"));
            // In PDF y grows upward, so the first corner is the lower left. Passed to QRectF as
            // its top left it still gives a positive height, and contains() works on the numbers
            // alone.
            const QRectF shown(QPointF(dest[2].toDouble(), dest[3].toDouble()),
                               QPointF(dest[4].toDouble(), dest[5].toDouble()));
            // Sheet coordinates are millimetres without the page margin, so the margin is added
            // before scaling: 1 mm is 72 / 25.4 = 2.8346 points. y is not flipped, because it
            // grows upward on the sheet as on the page.
            const QPointF station((anchors[v].x() + SheetPageMargin) * PointsPerMm,
                                  (anchors[v].y() + SheetPageMargin) * PointsPerMm);
            QVERIFY2(shown.contains(station), qPrintable(QStringLiteral("%1: %2,%3").arg(v).arg(station.x()).arg(station.y())));
            // No larger than a cell of the 4 x 3 layout and its margin.
            QVERIFY(shown.width() < (817.0 / 3.0 + 10.0) * PointsPerMm);
            // The two limits come to about 800 by 432 points. Without them an entry that opened
            // the whole page would pass, since that holds the station as well.
            QVERIFY(shown.height() < (570.0 / 4.0 + 10.0) * PointsPerMm);
        }
    }

    // 200 sections paged, six to a sheet: 34 pages, each with its sheet's
    // entry and its sections' under it.
    void pagedOutline()
    {
        const SheetData sheet = vgtest::roadSheet(200, 200);
        const QString pdf = m_dir.filePath(QStringLiteral("road.pdf"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Pdf;
        options.paged = true;
        const SheetExportResult result = exportSheets(sheet, pdf, options);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(pdfInfoField(pdf, "Pages"), QStringLiteral("34"));
        QCOMPARE(vgtest::runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
        QString error;
        const QJsonArray outline = qpdfOutline(pdf, &error);
        QVERIFY2(outline.size() == 34, qPrintable(error));
        // Index of the next section across all pages; at the top of pass k it is 6 * k.
        int sections = 0;
        for (int k = 0; k < outline.size(); ++k) {
            const QJsonObject item = outline[k].toObject();
            QCOMPARE(item.value("destpageposfrom1").toInt(), k + 1);
            const QJsonArray kids = item.value("kids").toArray();
            // The 33 full sheets take 198 sections, which leaves 2 for the last. This check comes
            // before the names are read, because the index of the last name depends on
            // kids.size().
            QCOMPARE(kids.size(), k < 33 ? 6 : 2);
            // For k = 1 these are sections 6 and 11, named 0+150 and 0+275 at 25 per section, so
            // the title must read "Sheet 2/34: 0+150 - 0+275".
            const QString first = sheet.gsections[sections].sectionName();
            const QString last = sheet.gsections[sections + kids.size() - 1].sectionName();
            QCOMPARE(item.value("title").toString(), QStringLiteral("Sheet %1/34: %2 - %3").arg(k + 1).arg(first, last));
            for (const QJsonValue &kid : kids) {
                QCOMPARE(kid.toObject().value("title").toString(), sheet.gsections[sections].sectionName());
                QCOMPARE(kid.toObject().value("destpageposfrom1").toInt(), k + 1);
                ++sections;
            }
        }
        QCOMPARE(sections, 200);
    }

    void bookmarkTitles_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("title");
        // Only the first and last names appear; 0+025 in the middle is left out. A single name
        // makes no range, and without names the colon goes too.
        QTest::newRow("several") << QStringList{"0+000", "0+025", "0+125"} << "Sheet 2/7: 0+000 - 0+125";
        QTest::newRow("one") << QStringList{"0+150"} << "Sheet 2/7: 0+150";
        QTest::newRow("none") << QStringList{} << "Sheet 2/7";
    }

    void bookmarkTitles()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, title);
        QCOMPARE(sheetBookmarkTitle(2, 7, names), title);
    }

    void layoutsHoldTheSheets()
    {
        const SheetData sheet = vgtest::roadSheet(14, 14);
        QTemporaryDir dir(m_dir.filePath(QStringLiteral("layouts-XXXXXX")));
        SheetExportOptions options;
        options.format = SheetFileFormat::Dxf;
        options.paged = true;
        const SheetExportResult files = exportSheets(sheet, dir.filePath(QStringLiteral("road.dxf")), options);
        QVERIFY2(files.ok, qPrintable(files.message));
        // Fourteen sections at six to a sheet make sheets of 6, 6 and 2. These separate files
        // serve as the yardstick: each layout of the single file is compared with one of them at
        // the end.
        QCOMPARE(files.files.size(), 3);
        options.layouts = true;
        const QString book = dir.filePath(QStringLiteral("book.dxf"));
        const SheetExportResult one = exportSheets(sheet, book, options);
        QVERIFY2(one.ok, qPrintable(one.message));
        QCOMPARE(one.files, QStringList{book});
        QCOMPARE(one.message, QStringLiteral("Save to Autocad DXF file to file %1 successfully (3 layouts).").arg(book));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("book*")}, QDir::Files), QStringList{"book.dxf"});

        QString error;
        const QJsonObject doc = vgtest::inspectDxf(book, &error);
        QVERIFY2(!doc.isEmpty(), qPrintable(error));
        QCOMPARE(doc.value("version").toString(), QStringLiteral("AC1015"));
        // The audit lists the errors it found and the repairs it made while reading. Both must be
        // empty, as a file that needs repair might be turned down by a stricter reader.
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        QCOMPARE(doc.value("audit_fixes").toArray(), QJsonArray());
        vgtest::verifySheetTables(doc);
        QCOMPARE(doc.value("entities").toArray(), QJsonArray()); // model space
        QCOMPARE(doc.value("active_layout").toString(), QStringLiteral("Sheet 01"));
        const QJsonArray layouts = doc.value("layouts").toArray();
        QCOMPARE(layouts.size(), 3);
        // DXF keeps the active layout in *Paper_Space and numbers the other blocks from 0, so the
        // second sheet is in *Paper_Space0.
        const QStringList blocks{"*Paper_Space", "*Paper_Space0", "*Paper_Space1"};
        for (int k = 0; k < 3; ++k) {
            const QJsonObject l = layouts[k].toObject();
            QCOMPARE(l.value("name").toString(), QStringLiteral("Sheet %1").arg(k + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(l.value("block").toString(), blocks[k]);
            // The sheet of 817 x 570 mm gets a margin of 12 mm on each side: 817 + 24 = 841 and
            // 570 + 24 = 594. The limits below count from the origin at (12, 12), so they hold the
            // sheet without its margin.
            QCOMPARE(l.value("paper").toArray(), (QJsonArray{841.0, 594.0}));
            QCOMPARE(l.value("origin").toArray(), (QJsonArray{12.0, 12.0}));
            QCOMPARE(l.value("limits").toArray(), (QJsonArray{0.0, 0.0, 817.0, 570.0}));
            QCOMPARE(l.value("units").toInt(), 1); // millimetres
            const QJsonObject own = vgtest::inspectDxf(files.files[k], &error);
            QVERIFY2(!own.isEmpty(), qPrintable(error));
            // The arrays are equal only if the entities agree in order and in each reported
            // property, so layout k must draw just what the separate file of sheet k draws.
            QCOMPARE(l.value("entities").toArray(), own.value("entities").toArray());
        }
    }

    // 200 sections: 34 layouts holding the 200 ground lines.
    void layoutsOfALongRoad()
    {
        const QString book = m_dir.filePath(QStringLiteral("long.dxf"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Dxf;
        options.paged = true;
        options.layouts = true;
        const SheetExportResult result = exportSheets(vgtest::roadSheet(200, 200), book, options);
        QVERIFY2(result.ok, qPrintable(result.message));
        QString error;
        const QJsonObject doc = vgtest::inspectDxf(book, &error);
        QVERIFY2(!doc.isEmpty(), qPrintable(error));
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        const QJsonArray layouts = doc.value("layouts").toArray();
        QCOMPARE(layouts.size(), 34);
        QCOMPARE(layouts.last().toObject().value("name").toString(), QStringLiteral("Sheet 34"));
        // Counts what lies on the GroundLine layer over all layouts; a section lost or drawn twice
        // at a page break would change the total.
        int ground = 0;
        for (const QJsonValue &l : layouts)
            for (const QJsonValue &e : l.toObject().value("entities").toArray())
                ground += e.toObject().value("layer").toString() == QLatin1String("GroundLine");
        QCOMPARE(ground, 200);
    }

    // Out of order nothing is begun; what is never drawn is still a layout
    // (an empty one), so the file stays whole.
    void layoutsInTheirOrder()
    {
        std::vector<DxfLayoutSheet> sheets;
        for (int k = 0; k < 3; ++k)
            sheets.push_back(DxfLayoutSheet{sheetLayoutName(k, 3), 400.0, 300.0, 424.0, 324.0, 12.0});
        DxfSheet dxf(sheets);
        // Layout 0 counts as begun from the start, so asking for it is refused, and 2 is refused
        // because 1 would be skipped. Once 1 is begun, asking for it again fails too: there is no
        // going back or starting over.
        QVERIFY(!dxf.beginLayout(0));
        QVERIFY(!dxf.beginLayout(2));
        QVERIFY(dxf.beginLayout(1));
        QVERIFY(!dxf.beginLayout(1));
        const QString path = m_dir.filePath(QStringLiteral("order.dxf"));
        QVERIFY(vgtest::writeFile(path, QByteArray::fromStdString(dxf.finish())));
        // Layout 2 would now be next in turn, but nothing can be begun after finish().
        QVERIFY(!dxf.beginLayout(2));
        QString error;
        const QJsonObject doc = vgtest::inspectDxf(path, &error);
        QVERIFY2(!doc.isEmpty(), qPrintable(error));
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        QCOMPARE(doc.value("layouts").toArray().size(), 3);
        // The index counts from 0 and the name from 1, padded to two digits but not cut to them.
        QCOMPARE(sheetLayoutName(99, 100), QStringLiteral("Sheet 100"));
        QCOMPARE(sheetLayoutName(0, 1), QStringLiteral("Sheet 01"));
    }

private:
    // Removed with everything in it when the test object is destroyed. The ink and layout tests
    // make subfolders here; the layout test lists its folder, so files of other tests must not
    // turn up in it.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPrintReady)
#include "tst_printready.moc"
