// SPDX-License-Identifier: GPL-3.0-or-later
// "Save To PDF..." and the paged "Save To DXF..." in the main window: the
// files hold the sheet of what the tables hold now, the fit report follows
// the outcome, and neither export changes a section's place or a document.
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "dialogs/savetodxfdialog.h"
#include "dialogs/savetopdfdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace vg;
using vgtest::exampleFile;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// The "-" sends the text of pdftotext to standard output, so two files can be compared without a
// text file beside them.
QString pdfText(const QString &path)
{
    return QString::fromUtf8(vgtest::runProgram(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).out);
}

// Without a "Pages:" line captured(1) is empty and toInt() gives 0, so a file that is missing or
// cannot be read fails the comparison with 1 or 3.
int pdfPages(const QString &path)
{
    const vgtest::ProcessResult r = vgtest::runProgram(QStringLiteral("pdfinfo"), {path});
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(r.out)).captured(1).toInt();
}

// Keeps the order of the sections, so comparing two results finds a moved section as well as an
// added or lost one.
QVector<PaperPos> places(const SectionDocument &doc)
{
    QVector<PaperPos> out;
    for (const CrossSection &s : doc.sections)
        out << s.paperPos();
    return out;
}

} // namespace

// QObject has to be the first base, as moc requires. init() and cleanup() run around each data row
// too, so every row starts with a new window and what one export leaves in a dialog does not reach
// the next.
class TestSheetExportCommands : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    /// The example project laid out 2 x 2: its ten sections need three sheets.
    void loadFourToASheet()
    {
        QByteArray xml = vgtest::readFile(exampleFile("gxml"));
        // replace() changes nothing and reports nothing when the text is not found, so this check
        // stops an example with another layout from being loaded as it is.
        QVERIFY(xml.contains("<NumSectionRows>4</NumSectionRows>"));
        xml.replace("<NumSectionRows>4</NumSectionRows>", "<NumSectionRows>2</NumSectionRows>");
        xml.replace("<NumSectionColumns>3</NumSectionColumns>", "<NumSectionColumns>2</NumSectionColumns>");
        // The changed copy goes to the work directory; the example itself stays as other tests
        // expect it.
        const QString ground = m_workDir.filePath(QStringLiteral("four.gxml"));
        QVERIFY(vgtest::writeFile(ground, xml));
        QVERIFY(m_w->loadFile(ground, ReaderChoice::ByExtension));
        QVERIFY(m_w->loadFile(exampleFile("txml"), ReaderChoice::ByExtension));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void pdfOfTheTables()
    {
        QVERIFY(loadExampleProject());
        const QString path = m_workDir.filePath(QStringLiteral("from window.pdf"));
        // The path has to be waiting before the command runs, since the click on the file button
        // inside the callback asks for it.
        m_prompts->files = {vg::FileChoice{true, path, QString()}};
        QVERIFY(runDialogCommand<SaveToPDFDialog>(QStringLiteral("actionSaveToPDF"), [](SaveToPDFDialog *d) {
            // Paging starts switched off, so the export below is the single sheet that the page
            // count of 1 relies on.
            QVERIFY(!d->pagedBox()->isChecked());
            QTest::mouseClick(d->fileButton(), Qt::LeftButton);
            QVERIFY(d->isVisible());
        }));
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.at(0).title, QStringLiteral("Save to PDF"));
        QCOMPARE(info.at(0).text, QStringLiteral("Save to PDF file to file %1 successfully.").arg(path));
        // The example's 4 x 3 cells have room for 12 sections and it holds ten, so nothing is left
        // over to report.
        QVERIFY(m_prompts->shownOf(Kind::Report).isEmpty());

        // The same page as the batch tool draws from the files.
        const QString cliPath = m_workDir.filePath(QStringLiteral("cli.pdf"));
        const auto r = vgtest::runCli(
            {QStringLiteral("export"), exampleFile("gxml"), exampleFile("txml"), QStringLiteral("-o"), cliPath});
        // Checked before the file is read, so a failed batch run shows as such and not as a
        // difference in text.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(pdfPages(path), 1);
        // Text is compared, not bytes: two PDF files of the same page can differ in data such as
        // their creation time.
        QCOMPARE(pdfText(path), pdfText(cliPath));
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());

        // Opened again, the dialog shows the last file.
        QVERIFY(runDialogCommand<SaveToPDFDialog>(QStringLiteral("actionSaveToPDF"), [&](SaveToPDFDialog *d) {
            QCOMPARE(d->fileEdit()->text(), path);
        }));
    }

    void pagedExportsKeepThePlaces_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("reported"); // lines of the fit report, summary included; 0: none shown
        QTest::newRow("pdf, paged") << true << true << QStringList{"road.pdf"} << 0;
        QTest::newRow("dxf, one file per sheet")
            << false << true << QStringList{"road-01.dxf", "road-02.dxf", "road-03.dxf"} << 0;
        // On one sheet, six sections lie beyond the 2 x 2 cells.
        QTest::newRow("pdf, one sheet") << true << false << QStringList{"road.pdf"} << 7;
        QTest::newRow("dxf, one sheet") << false << false << QStringList{"road.dxf"} << 7;
    }

    void pagedExportsKeepThePlaces()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, paged);
        QFETCH(QStringList, files);
        QFETCH(int, reported);
        loadFourToASheet();
        // Taken after loading and before the dialog opens, so that the comparison at the end
        // covers the whole command.
        const QVector<PaperPos> before = places(m_w->gatherGround());
        const QVector<PaperPos> typicalBefore = places(m_w->gatherTypical());

        const QString out = m_workDir.filePath(QStringLiteral("sheets"));
        // Emptied for each row, because the file list below must match exactly and "road-01.dxf"
        // of one row would spoil the next. removeRecursively() also succeeds when the directory
        // does not exist yet.
        QVERIFY(QDir(out).removeRecursively() && QDir().mkpath(out));
        const QString path = QDir(out).filePath(pdf ? QStringLiteral("road.pdf") : QStringLiteral("road.dxf"));
        m_prompts->files = {vg::FileChoice{true, path, QString()}};
        if (pdf) {
            QVERIFY(runDialogCommand<SaveToPDFDialog>(QStringLiteral("actionSaveToPDF"), [&](SaveToPDFDialog *d) {
                d->pagedBox()->setChecked(paged);
                QTest::mouseClick(d->fileButton(), Qt::LeftButton);
            }));
            // Ten sections at four to a page fill pages of 4, 4 and 2, all in the one file.
            QCOMPARE(pdfPages(path), paged ? 3 : 1);
        } else {
            QVERIFY(runDialogCommand<SaveToDXFDialog>(QStringLiteral("actionSaveToDXF"), [&](SaveToDXFDialog *d) {
                QCOMPARE(d->perSheetBox()->text(), QStringLiteral("One file per sheet"));
                d->perSheetBox()->setChecked(paged);
                QTest::mouseClick(d->fileButton(), Qt::LeftButton);
            }));
        }
        // Sorted by name to match the order in the data. For paged DXF the chosen "road.dxf" is
        // itself absent: the sheet number goes in before the suffix.
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), files);
        // The success message is expected with a fit report as well as without one.
        QCOMPARE(m_prompts->shownOf(Kind::Information).size(), 1);
        const auto reports = m_prompts->shownOf(Kind::Report);
        QCOMPARE(reports.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(reports.at(0).title, QStringLiteral("Sheet Fit Report"));
            const QStringList lines = reports.at(0).text.split(QLatin1Char('\n'));
            // Ten sections less four cells leave six lines, one a section, and the summary makes
            // seven.
            QCOMPARE(lines.size(), reported);
            // Sections 1 to 4 take the four cells, so the first one reported is number 5.
            QCOMPARE(lines.first(),
                     QStringLiteral("Section # 5 \"0+100\": no place on the sheet (its 2 x 2 cells hold 4 "
                                    "sections)"));
            QCOMPARE(lines.last(), QStringLiteral("6 of 10 sections on 1 sheet need attention."));
        }

        // The tables keep their places and the documents are as they were.
        QCOMPARE(places(m_w->gatherGround()), before);
        QCOMPARE(places(m_w->gatherTypical()), typicalBefore);
        QVERIFY(!m_w->isGroundDirty() && !m_w->isTypicalDirty());
    }
};

// The test needs widgets, so this main creates a QApplication. The .moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSheetExportCommands)
#include "tst_sheetexportcommands.moc"
