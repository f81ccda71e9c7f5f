// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF and PDF export dialogs with their paging choice, and the fit report
// they show after an export, with its Copy button.
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "sheet/sheetfixture.h"

#include "app/startup.h"
#include "dialogs/reportdialog.h"
#include "dialogs/savetodxfdialog.h"
#include "dialogs/savetopdfdialog.h"
#include "document/sheetpaging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// Drives the DXF and PDF export dialogs the way a user would and checks the files they leave
// behind and the messages they raise. Before each test, init() installs a fresh ScriptedPrompts
// that answers the dialogs' questions from queues and records what was shown. A test gives the
// dialog a sheet, sets its options, queues a file choice through exportThroughButton(), and then
// reads the recorded prompts and the temporary folder. PDF results are read back with the outside
// programs pdfinfo and pdftoppm, so both must be runnable where these tests run.
vg::FileChoice chosen(const QString &path)
{
    return vg::FileChoice{true, path, QString()};
}

// Reads the number after "Pages:" in pdfinfo's output. With no match the captured text is empty
// and toInt() gives 0, so a PDF that was not written fails a page comparison as 0 pages.
int pdfPages(const QString &path)
{
    const vgtest::ProcessResult r = vgtest::runProgram(QStringLiteral("pdfinfo"), {path});
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(r.out)).captured(1).toInt();
}

// Sorted by name, so a result can be compared directly with a literal list. Subfolders are left
// out. Because the list is complete, comparing it also proves that no unexpected file was written.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestSheetExportDialogs : public QObject
{
    Q_OBJECT
private:
    // Does not own the object: init() passes ownership to installPrompts() and keeps this pointer
    // to fill the answer queues and read the record. Never delete it here.
    ScriptedPrompts *m_prompts = nullptr;

    // A template because it needs nothing from the dialog but fileButton(). Callers read files and
    // prompts straight after it returns, without waiting, so the export has to finish within the
    // click.
    template <typename Dialog>
    void exportThroughButton(Dialog &d, const vg::FileChoice &choice)
    {
        // Queued before the click, since the chooser is answered while the click is being handled.
        // The assignment also drops any choice left over from an earlier export in the same test.
        m_prompts->files = {choice};
        QTest::mouseClick(d.fileButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs once, before any dialog is built; pdfDialog() expects the file button to have an icon.
    void initTestCase() { initResources(); }

    // Qt Test calls this before each test function and again before each data row, so the counts
    // of shown prompts start from zero every time.
    void init()
    {
        auto p = std::make_unique<ScriptedPrompts>();
        // Taken before the move, because p is null afterwards.
        m_prompts = p.get();
        vg::installPrompts(std::move(p));
    }

    // Fourteen sections at six to a sheet fill 6 + 6 + 2 places, hence three sheets and three
    // files.
    void dxfOneFilePerSheet()
    {
        QTemporaryDir dir;
        SaveToDXFDialog d;
        QCOMPARE(d.perSheetBox()->text(), QStringLiteral("One file per sheet"));
        QVERIFY(!d.perSheetBox()->isChecked());
        d.setSheet(vgtest::roadSheet(14, 14));
        d.perSheetBox()->setChecked(true);
        const QString path = dir.filePath(QStringLiteral("road.dxf"));
        exportThroughButton(d, chosen(path));

        // The chosen road.dxf is itself not written: the sheet number goes in before the
        // extension, and the files are road-01 to road-03.
        QCOMPARE(filesIn(dir.path()), (QStringList{"road-01.dxf", "road-02.dxf", "road-03.dxf"}));
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info[0].title, QStringLiteral("Save to Autocad DXF"));
        // The message names the first and last file. Passing both paths in one arg() call fills
        // the places in a single pass, so a "%2" inside the first path would not be replaced.
        QCOMPARE(info[0].text, QStringLiteral("Save to Autocad DXF files %1 to %2 successfully (3 sheets).")
                                   .arg(dir.filePath("road-01.dxf"), dir.filePath("road-03.dxf")));
        // Every section has its place: no report.
        QVERIFY(m_prompts->shownOf(Kind::Report).isEmpty());
        // The field keeps the name the user chose, not one of the numbered names, so a repeated
        // export starts from the same base name.
        QCOMPARE(d.fileEdit()->text(), path);

        // The choice stays for the next opening.
        d.reject();
        d.setSheet(vgtest::roadSheet(2, 2));
        QVERIFY(d.perSheetBox()->isChecked());
    }

    void dxfLayoutsInOneFile()
    {
        QTemporaryDir dir;
        SaveToDXFDialog d;
        QCOMPARE(d.layoutsBox()->text(), QStringLiteral("One file, a layout per sheet"));
        QVERIFY(!d.layoutsBox()->isChecked());
        // The two ways of paging exclude each other.
        d.perSheetBox()->setChecked(true);
        // Checking one box clears the other, tested in both directions. Both may be clear, which
        // is how a new dialog starts and means a single unpaged sheet. The sequence has to end
        // with the layouts box checked, because the export below depends on it.
        d.layoutsBox()->setChecked(true);
        QVERIFY(!d.perSheetBox()->isChecked());
        d.perSheetBox()->setChecked(true);
        QVERIFY(!d.layoutsBox()->isChecked());
        d.layoutsBox()->setChecked(true);

        const SheetData sheet = vgtest::roadSheet(14, 14);
        d.setSheet(sheet);
        const QString path = dir.filePath(QStringLiteral("road.dxf"));
        exportThroughButton(d, chosen(path));
        // Has to come before again.dxf is written to the same folder, or the list would hold two
        // names.
        QCOMPARE(filesIn(dir.path()), QStringList{"road.dxf"});
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info[0].text, QStringLiteral("Save to Autocad DXF file to file %1 successfully (3 layouts).").arg(path));
        // The file the export of the same sheet as layouts writes.
        SheetExportOptions options;
        options.paged = true;
        options.layouts = true;
        const QString again = dir.filePath(QStringLiteral("again.dxf"));
        QVERIFY(exportSheets(sheet, again, options).ok);
        // A byte-for-byte comparison, so the DXF output must depend on the sheet and the options
        // alone. Writing a time or the file's own name into it would break this test.
        QCOMPARE(vgtest::readFile(path), vgtest::readFile(again));
    }

    void pdfPlotStyles_data()
    {
        // "coloured" says whether the rendered page must hold at least one pixel that is not grey.
        // The Screen style is checked as a list entry in the test but is not exported.
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("print") << "Print" << true;
        QTest::newRow("monochrome") << "Monochrome" << false;
    }

    void pdfPlotStyles()
    {
        QFETCH(QString, style);
        QFETCH(bool, coloured);
        SaveToPDFDialog d;
        QComboBox *box = d.plotStyleBox();
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("Print"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"Print", "Monochrome", "Screen"}));
        box->setCurrentText(style);
        QTemporaryDir dir;
        d.setSheet(vgtest::roadSheet(2, 2));
        const QString path = dir.filePath(QStringLiteral("road.pdf"));
        exportThroughButton(d, chosen(path));
        QCOMPARE(pdfPages(path), 1);
        // Renders the page at 30 dots per inch, which keeps the image small and is enough to tell
        // whether colour is present. pdftoppm adds the page number and ending to the given "page",
        // so a one-page PDF becomes page-1.png; the page count is checked first for that reason.
        const vgtest::ProcessResult r = vgtest::runProgram(
            QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), path,
                                         dir.filePath(QStringLiteral("page"))});
        QCOMPARE(r.exitCode, 0);
        // An image that could not be loaded stays null through the conversion, so the check after
        // it catches a missing file.
        const QImage page = QImage(dir.filePath(QStringLiteral("page-1.png"))).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        int chromatic = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Adds 1 when the widest gap between two channels is above 8, otherwise 0. For
                // example (200, 200, 195) has a gap of 5 and counts as grey, while (255, 0, 0) has
                // 255 and counts as coloured.
                chromatic += std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue()),
                                       std::abs(c.red() - c.blue())}) > 8;
            }
        QCOMPARE(chromatic > 0, coloured);
        // The choice stays for the next export.
        QCOMPARE(box->currentText(), style);
    }

    void reportAfterTheExport_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<int>("reported"); // sections the report names
        QTest::addColumn<int>("pages");     // PDF pages, or DXF files
        // One sheet places six of the fourteen sections and leaves 8 without a place. The section
        // without a design is the last one and already among those 8, so it does not make a ninth.
        QTest::newRow("dxf, one sheet") << false << false << 8 << 1;
        // Paging gives all fourteen a place, so the section without a design is the one left to
        // report.
        QTest::newRow("dxf, paged") << false << true << 1 << 3;
        QTest::newRow("pdf, one sheet") << true << false << 8 << 1;
        QTest::newRow("pdf, paged") << true << true << 1 << 3;
    }

    void reportAfterTheExport()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, paged);
        QFETCH(int, reported);
        QFETCH(int, pages);
        QTemporaryDir dir;
        // Fourteen sections for six cells; the last has no design.
        const SheetData sheet = vgtest::roadSheet(14, 13);
        const QString path = dir.filePath(pdf ? QStringLiteral("road.pdf") : QStringLiteral("road.dxf"));
        if (pdf) {
            SaveToPDFDialog d;
            d.setSheet(sheet);
            d.pagedBox()->setChecked(paged);
            exportThroughButton(d, chosen(path));
            QCOMPARE(pdfPages(path), pages);
        } else {
            SaveToDXFDialog d;
            d.setSheet(sheet);
            d.perSheetBox()->setChecked(paged);
            exportThroughButton(d, chosen(path));
            QCOMPARE(filesIn(dir.path()).size(), pages);
        }
        // First the outcome, then the report.
        QCOMPARE(m_prompts->shown.size(), 3);
        QCOMPARE(m_prompts->shown[1].kind, Kind::Information);
        const ScriptedPrompts::Shown report = m_prompts->shown[2];
        QCOMPARE(report.kind, Kind::Report);
        QCOMPARE(report.title, QStringLiteral("Sheet Fit Report"));
        QCOMPARE(report.detailedText, QStringLiteral("These sections will not show on the sheets as they should:"));
        // The expected report is computed with the same paging flag as the export; the other flag
        // would list different sections.
        QCOMPARE(report.text, sheetFitReport(sheet, paged).text());
        const QStringList lines = report.text.split(QLatin1Char('\n'));
        // The sections, the note that the lists differ in length, the summary.
        QCOMPARE(lines.size(), reported + 2);
        // Counting from 0, the section lines end at reported - 1, so this index is the note and
        // the next is the summary. Unpaged that is 8 of 10 lines, paged 1 of 3.
        QVERIFY2(lines.at(reported).startsWith(QStringLiteral("There are 14 ground sections and 13 typical")),
                 qPrintable(lines.at(reported)));
        QVERIFY(lines.last().startsWith(QStringLiteral("%1 of 14 sections").arg(reported)));
    }

    void pdfDialog()
    {
        SaveToPDFDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Save to PDF"));
        QVERIFY(!d.fileButton()->icon().isNull());
        QVERIFY(!d.pagedBox()->isChecked());
        QCOMPARE(d.filename(), QString());

        QTemporaryDir dir;
        d.setSheet(vgtest::exampleSheet());
        const QString path = dir.filePath(QStringLiteral("example.pdf"));
        exportThroughButton(d, chosen(path));
        const auto chooser = m_prompts->shownOf(Kind::SaveFile);
        QCOMPARE(chooser.size(), 1);
        QCOMPARE(chooser[0].title, QStringLiteral("Save to PDF file"));
        QCOMPARE(chooser[0].text, QStringLiteral("PDF file (*.pdf *.PDF);;All files (*.*)"));
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info[0].title, QStringLiteral("Save to PDF"));
        QCOMPARE(info[0].text, QStringLiteral("Save to PDF file to file %1 successfully.").arg(path));
        QVERIFY(m_prompts->shownOf(Kind::Report).isEmpty());
        QCOMPARE(pdfPages(path), 1);
        QCOMPARE(d.filename(), path);
        QCOMPARE(d.fileEdit()->text(), path);

        // Cancelling the chooser, or typing a path, writes nothing.
        m_prompts->shown.clear();
        // Appends to the path in the field without pressing Return, so no export may start from
        // it.
        QTest::keyClicks(d.fileEdit(), QStringLiteral("typed"));
        exportThroughButton(d, vg::FileChoice{});
        // The one entry is the chooser itself: a cancelled choice brings neither an outcome nor a
        // warning.
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(filesIn(dir.path()), QStringList{"example.pdf"});
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("source"); // the section file the export must not replace
        QTest::addColumn<QString>("refused");
        QTest::newRow("pdf over the ground file") << true << false << "road.gxml" << "road.gxml" << "road.gxml";
        // The chosen name does not clash with the source; the second numbered sheet does. The
        // whole export must be refused, so sheet-01.dxf may not be left behind either.
        QTest::newRow("a numbered sheet over a source")
            << false << true << "sheet.dxf" << "sheet-02.dxf" << "sheet-02.dxf";
        // No source file is involved here. Although paged, the refusal names the chosen path
        // without a number, because a paged PDF is one file.
        QTest::newRow("a folder that is not there") << true << true << "gone/road.pdf" << "" << "gone/road.pdf";
    }

    void refusals()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, paged);
        QFETCH(QString, output);
        QFETCH(QString, source);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        QStringList sources;
        if (!source.isEmpty()) {
            sources << dir.filePath(source);
            QVERIFY(vgtest::writeFile(sources.first(), "the project"));
        }
        // Listed after the source file is written, so the later comparison shows that the refused
        // export neither added nor removed a file.
        const QStringList before = filesIn(dir.path());
        const SheetData sheet = vgtest::roadSheet(14, 14);
        if (pdf) {
            SaveToPDFDialog d;
            d.setSheet(sheet);
            d.setSourceFiles(sources);
            d.pagedBox()->setChecked(paged);
            exportThroughButton(d, chosen(dir.filePath(output)));
        } else {
            SaveToDXFDialog d;
            d.setSheet(sheet);
            d.setSourceFiles(sources);
            d.perSheetBox()->setChecked(paged);
            exportThroughButton(d, chosen(dir.filePath(output)));
        }
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        // Only the start is compared, as the reason follows on the next line. The path must be
        // that of the file in the way, which may differ from the chosen one.
        QVERIFY2(warnings[0].text.startsWith(QStringLiteral("Cannot write to file %1:\n").arg(dir.filePath(refused))),
                 qPrintable(warnings[0].text));
        QVERIFY(m_prompts->shownOf(Kind::Information).isEmpty());
        QVERIFY(m_prompts->shownOf(Kind::Report).isEmpty());
        QCOMPARE(filesIn(dir.path()), before);
        if (!sources.isEmpty())
            QCOMPARE(vgtest::readFile(sources.first()), QByteArray("the project"));
    }

    void reportDialogCopies()
    {
        ReportDialog d;
        const QString text = QStringLiteral("Section # 7 \"0+150\": no place on the sheet\n1 of 7 sections on 1 sheet "
                                            "need attention.");
        d.setReport(QStringLiteral("Sheet Fit Report"), QStringLiteral("Heading"), text);
        QCOMPARE(d.windowTitle(), QStringLiteral("Sheet Fit Report"));
        QCOMPARE(d.text(), text);
        QCOMPARE(d.copyButton()->text(), QStringLiteral("Copy"));
        // Emptied first, so text left on the clipboard by something else cannot make the test
        // pass.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(d.copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // A path typed into "File Name :" and Return: the sheet goes there, with
    // no file chooser in between; the kind's extension is added when none is given.
    void returnWritesToTheTypedPath_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("dxf") << false << "typed.dxf" << "typed.dxf";
        QTest::newRow("dxf without extension") << false << "plain" << "plain.dxf";
        QTest::newRow("pdf") << true << "typed.pdf" << "typed.pdf";
    }

    void returnWritesToTheTypedPath()
    {
        QFETCH(bool, pdf);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        std::unique_ptr<vg::SheetFileDialog> d;
        if (pdf)
            d = std::make_unique<SaveToPDFDialog>();
        else
            d = std::make_unique<SaveToDXFDialog>();
        d->setSheet(vgtest::roadSheet(3, 3));
        d->show();
        // The dialog is really shown here, unlike in the button tests: keyboard focus takes hold
        // in a visible window, and the test later checks that the dialog is still open.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->fileEdit()->setFocus();
        QTest::keyClicks(d->fileEdit(), dir.filePath(typed));
        QTest::keyClick(d->fileEdit(), Qt::Key_Return);
        QVERIFY(m_prompts->shownOf(Kind::SaveFile).isEmpty());
        QCOMPARE(filesIn(dir.path()), QStringList{written});
        QCOMPARE(d->filename(), dir.filePath(written));
        // Return in a QDialog can also press a default button, so this guards against the key
        // closing the dialog after the export.
        QVERIFY(d->isVisible());
        QCOMPARE(m_prompts->shownOf(Kind::Information).size(), 1);

        // Again on the same name: the file there is replaced only when confirmed.
        m_prompts->shown.clear();
        QVERIFY(vgtest::writeFile(dir.filePath(written), "keep me"));
        // Queued before Return, because the question is asked while the key is being handled. The
        // "keep me" bytes differ from any DXF or PDF, so an overwrite would show.
        m_prompts->answers = {QMessageBox::No};
        d->fileEdit()->setFocus();
        QTest::keyClick(d->fileEdit(), Qt::Key_Return);
        QCOMPARE(m_prompts->shownOf(Kind::Question).size(), 1);
        QCOMPARE(vgtest::readFile(dir.filePath(written)), QByteArray("keep me"));
    }

    void returnWithoutAPathOpensTheChooser()
    {
        SaveToDXFDialog d;
        d.setSheet(vgtest::roadSheet(2, 2));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.fileEdit()->setFocus();
        QTest::keyClick(d.fileEdit(), Qt::Key_Return);
        // No file choice is queued; the test needs only that the chooser was asked for, once.
        QCOMPARE(m_prompts->shownOf(Kind::SaveFile).size(), 1);
    }
};

// Creates a QApplication, which the widgets need. The .moc include has to follow the class, since
// a Q_OBJECT class defined in a .cpp file gets its generated code that way.
QTEST_MAIN(TestSheetExportDialogs)
#include "tst_sheetexportdialogs.moc"
