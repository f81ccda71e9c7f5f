// SPDX-License-Identifier: GPL-3.0-or-later
// The paged form of a sheet, the fit report and the sheet files an export
// writes (DXF read back by ezdxf, PDF by poppler, PNG by Qt).
#include "sheetfixture.h"

#include "dxf/dxftestutil.h"

#include "document/sheetpaging.h"
#include "files/atomicwrite.h"
#include "sheet/sheetentities.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>

#include <unistd.h>

using namespace vg;

namespace {

/// Flushing the n-th file to the disk fails, as a broken disk would.
struct FailingFlush
{
    // The counters are static because the table of system calls holds plain function pointers,
    // which can carry no state of their own. They keep their values between uses, so both must be
    // set anew before the table is put in place.
    static inline int count = 0;
    static inline int failing = 0;
    // Stands in for the system's flush and passes the call on to it, apart from the one that is
    // due to fail.
    static int fsync(int fd)
    {
        // The count goes up before the comparison, so failing counts from 1: with failing at 2,
        // the first call reaches the disk and the second returns -1. With failing at 0 a freshly
        // reset counter does not match, and the calls go through. errno has to be set here, since
        // the reason an export reports is held against the text for EIO.
        if (++count == failing) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    }
};

// Lists hidden and system files too, so that a temporary file left beside the sheets shows
// whatever its name. The order by name lets two listings be compared directly.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Lets fitReport carry a whole SheetData in one of its data columns. The macro specialises a
// template and has to stand at global scope, which is why the unnamed namespace closes before it
// and opens again after it.
Q_DECLARE_METATYPE(vg::SheetData)

namespace {

/// The title block texts of a composed page.
QStringList titleTexts(const SheetData &page)
{
    // Keeps only the text entities of the title block, in the order they were composed; lines and
    // other kinds of entity are passed over by get_if.
    QStringList out;
    // titleblock is a data member of the temporary, so the loop keeps the whole composed sheet
    // alive while it runs. Going through a function that returns a reference into the temporary
    // would not do that before C++23.
    for (const DCEntity &e : composeSheetEntities(page).titleblock)
        if (const auto *t = std::get_if<ACadTextEntity>(&e))
            out << t->primarytext;
    return out;
}

// Runs one of the poppler tools and returns what it printed, read as UTF-8 so that Thai text can
// be compared. A failure comes back as text in parentheses instead of ending the test here; the
// caller's check then misses what it looks for and can print the tool's own error.
QString pdfTool(const QString &tool, const QStringList &args)
{
    const vgtest::ProcessResult r = vgtest::runProgram(tool, args);
    if (r.exitCode != 0)
        return QStringLiteral("(%1 failed: %2)").arg(tool, QString::fromUtf8(r.err));
    return QString::fromUtf8(r.out);
}

} // namespace

// Tests that list a folder make a temporary folder of their own, because one foreign file would
// upset the comparison. The others may share m_dir, and there each test needs file names that no
// other test uses.
class TestSheetPaging : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this first and skips the tests if it fails, so they may take the shared folder
    // for granted.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Holds each page against two sources: the single-sheet layout for where a section lies on the
    // paper, and the untouched input sheet for which section it is and how high its grid starts.
    void fourteenSectionsOnThreeSheets()
    {
        const SheetData sheet = vgtest::roadSheet(14, 14);
        const QVector<SheetData> pages = pageSheets(sheet);
        QCOMPARE(pages.size(), 3);

        // Where the single-sheet layout puts the first six sections.
        SheetData single = sheet;
        // An empty string means that the layout had nothing to object to. It works on a copy,
        // because the places stored in the input sheet are compared again at the end.
        QCOMPARE(applyLayoutFromOptions(&single), QString());

        // Two rows of three cells hold six sections, so fourteen fill two sheets and leave two for
        // the third.
        const int held[] = {6, 6, 2};
        for (int k = 0; k < 3; ++k) {
            const SheetData &page = pages[k];
            QCOMPARE(page.gsections.size(), held[k]);
            QCOMPARE(page.tsections.size(), held[k]);
            QCOMPARE(page.gtints.size(), held[k]);
            QCOMPARE(page.projinfo.SheetNo, QStringLiteral("%1/3").arg(k + 1));
            // The number must also reach the drawn title block, where the text has a blank on
            // either side; a right SheetNo field alone would not show that.
            QVERIFY(titleTexts(page).contains(QStringLiteral(" %1/3 ").arg(k + 1)));
            for (int j = 0; j < held[k]; ++j) {
                // Index of the section in the whole document. On the third page (k = 2) the second
                // section (j = 1) is 6 * 2 + 1 = 13, the last of the fourteen.
                const int i = 6 * k + j;
                const CrossSection &g = page.gsections[j];
                QCOMPARE(g.sectionName(), sheet.gsections[i].sectionName());
                // Each page starts again at the first cell, so place j on any page equals place j
                // of the single sheet. Only x and y come from the layout; the top grid elevation
                // stays the one stored with the section.
                QCOMPARE(g.paperPos().x, single.gsections[j].paperPos().x);
                QCOMPARE(g.paperPos().y, single.gsections[j].paperPos().y);
                QCOMPARE(g.paperPos().top, sheet.gsections[i].paperPos().top);
                // The design and the areas travel with their ground section.
                QCOMPARE(page.tsections[j].sectionName(), sheet.tsections[i].sectionName());
                QCOMPARE(page.gtints[j].sectionname, sheet.gsections[i].sectionName());
            }
            // Every section of the page is drawn, at its place.
            const SheetEntities drawn = composeSheetEntities(page);
            QCOMPARE(int(drawn.sections.size()), held[k]);
        }
        // The document's own places are left as they were.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(sheet.gsections[i].paperPos(), (PaperPos{1.0 + i, 2.0, 103.0}));
    }

    // The column held gives the ground sections expected on each page, so its length is also the
    // expected number of pages.
    void sheetCounts_data()
    {
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("typical");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QVector<int>>("held");
        // A drawing without sections still gives one page, numbered 1/1, and not an empty list.
        QTest::newRow("no section") << 0 << 0 << 2 << 3 << QVector<int>{0};
        QTest::newRow("one full sheet") << 6 << 6 << 2 << 3 << QVector<int>{6};
        QTest::newRow("one more") << 7 << 7 << 2 << 3 << QVector<int>{6, 1};
        QTest::newRow("one cell a sheet") << 3 << 3 << 1 << 1 << QVector<int>{1, 1, 1};
        // Row and column counts below one are taken as one: 0 x -4 becomes a single cell, and five
        // sections need five sheets. Without that limit the sections a page holds would be zero.
        QTest::newRow("cells beyond the selectors' range") << 5 << 5 << 0 << -4 << QVector<int>{1, 1, 1, 1, 1};
        // The typical sections run out on the first page: four ground sections and three typical
        // ones there, four and none on the second.
        QTest::newRow("fewer typical sections") << 8 << 3 << 2 << 2 << QVector<int>{4, 4};
    }

    void sheetCounts()
    {
        QFETCH(int, ground);
        QFETCH(int, typical);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(QVector<int>, held);
        SheetData sheet = vgtest::roadSheet(ground, typical);
        sheet.sectopts.NumSectionRows = rows;
        sheet.sectopts.NumSectionColumns = cols;
        const QVector<SheetData> pages = pageSheets(sheet);
        QCOMPARE(pages.size(), held.size());
        // Typical sections not yet given to a page. It may fall below zero once they run out,
        // which the clamp in the loop allows for.
        int typicalLeft = typical;
        for (int k = 0; k < pages.size(); ++k) {
            QCOMPARE(pages[k].gsections.size(), held[k]);
            // Typical sections are dealt out by position, along with the ground sections. With 3
            // of them and 4 cells the first page gets clamp(3, 0, 4) = 3; then 3 - 4 = -1 are
            // left, and the second page gets clamp(-1, 0, 4) = 0.
            const int t = std::clamp(typicalLeft, 0, held[k]);
            QCOMPARE(pages[k].tsections.size(), t);
            typicalLeft -= held[k];
            QCOMPARE(pages[k].projinfo.SheetNo, QStringLiteral("%1/%2").arg(k + 1).arg(pages.size()));
        }
    }

    // The expected lines are spelled out in full, because their wording, the order of the reasons
    // and the closing count are all part of what is checked. A sheet with nothing to report gives
    // no lines at all, not even the closing count.
    void fitReport_data()
    {
        QTest::addColumn<SheetData>("sheet");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QStringList>("lines");

        // The same fourteen sections would overflow a single sheet; paged, each has a cell, and
        // the report is empty.
        QTest::newRow("paged, everything fits") << vgtest::roadSheet(14, 14) << true << QStringList();
        QTest::newRow("example project") << vgtest::exampleSheet() << false << QStringList();

        QStringList beyond;
        // Stations lie 25 m apart from 0+000, so section 7 is 25 * 6 = 150 and section 8 is 175.
        // The field width of 3 with leading zeros matters for the nearer stations, such as 0+025.
        for (int i = 7; i <= 8; ++i)
            beyond << QStringLiteral("Section # %1 \"0+%2\": no place on the sheet (its 2 x 3 cells hold 6 sections)")
                          .arg(i)
                          .arg(25 * (i - 1), 3, 10, QLatin1Char('0'));
        QTest::newRow("one sheet, two beyond its cells")
            << vgtest::roadSheet(8, 8) << false
            << (beyond << QStringLiteral("2 of 8 sections on 1 sheet need attention."));

        // 30 m grids: 300 mm of grid and 14 mm of labels in a 272.3 mm cell.
        SheetData wide = vgtest::roadSheet(1, 1);
        // Ten spaces of 30 mm and 14 mm of labels give the 314.0 mm expected; the height keeps its
        // usual 78.0 mm. One section is enough, since each is held against its own cell.
        wide.sectopts.HozGridSpace = 30.0;
        QTest::newRow("grid wider than its cell")
            << wide << false
            << QStringList{QStringLiteral("Section # 1 \"0+000\": does not fit its cell: needs 314.0 x 78.0 mm, "
                                          "the cell is 272.3 x 265.0 mm"),
                           QStringLiteral("1 of 1 sections on 1 sheet need attention.")};

        // A ground line 200 m to the left of a grid that reaches 50 m: the
        // section is centred in its cell, so it needs twice its reach.
        SheetData reach = vgtest::roadSheet(2, 2);
        SectionPoints far = reach.gsections[1].sectionPoints();
        // The point lies at the height of the road, so only the width grows and the height stays
        // at 78.0 mm. The 386.0 mm expected are 2 x 193 mm, which agrees with a reach of 200 mm
        // less 7 mm, half of the 14 mm of labels.
        far.prepend({-200.0, 100.0, 0.0});
        reach.gsections[1].setSectionPoints(far);
        // ... and one whose bottom lies 43 m below its grid's top line.
        SectionPoints deep = reach.gsections[0].sectionPoints();
        // At 45 m the point is still within the grid's reach of 50 m, so only the height grows and
        // the width stays at 114.0 mm.
        deep.append({45.0, 60.0, 0.0});
        reach.gsections[0].setSectionPoints(deep);
        // The lines come in the order of the sections, although the second section was altered
        // first.
        QTest::newRow("lines beyond the grid")
            << reach << true
            << QStringList{QStringLiteral("Section # 1 \"0+000\": does not fit its cell: needs 114.0 x 798.0 mm, "
                                          "the cell is 272.3 x 265.0 mm"),
                           QStringLiteral("Section # 2 \"0+025\": does not fit its cell: needs 386.0 x 78.0 mm, "
                                          "the cell is 272.3 x 265.0 mm"),
                           QStringLiteral("2 of 2 sections on 1 sheet need attention.")};

        SheetData sparse = vgtest::roadSheet(5, 4);
        // Each of the four flawed sections shows another case: one ground point, one typical
        // point, a typical section without points, and no fourth-row partner at all for the fifth.
        // An empty typical section counts as a missing one, while a single point is named as too
        // few.
        sparse.gsections[1].setSectionPoints({{0.0, 100.0, 0.0}});
        sparse.tsections[2].setSectionPoints({{0.0, 100.0, 0.0}});
        sparse.tsections[3].setSectionPoints({});
        QTest::newRow("missing design, too few points")
            << sparse << true
            << QStringList{QStringLiteral("Section # 2 \"0+025\": fewer than two ground points"),
                           QStringLiteral("Section # 3 \"0+050\": fewer than two typical points"),
                           QStringLiteral("Section # 4 \"0+075\": no typical section"),
                           QStringLiteral("Section # 5 \"0+100\": no typical section"),
                           // Said once for the lists, not once per section.
                           QStringLiteral("There are 5 ground sections and 4 typical sections; they are paired "
                                          "by their position in the tables, so the last ground section has no "
                                          "typical section."),
                           QStringLiteral("4 of 5 sections on 1 sheet need attention.")};

        // Typed or imported before any layout: at the sheet's corner, with a
        // top grid of 0.0 far below ground at 100 m.
        SheetData unplaced = vgtest::roadSheet(2, 2);
        // One section collects three reasons here. They share a line, parted by semicolons, and
        // the section counts once in the closing line.
        unplaced.gsections[1].setPaperPos(PaperPos{0.0, 0.0, 0.0});
        QTest::newRow("never placed, top grid below the ground")
            << unplaced << false
            << QStringList{QStringLiteral("Section # 2 \"0+025\": does not fit its cell: needs 114.0 x 2072.0 mm, the cell "
                                          "is 272.3 x 265.0 mm; no place on the sheet: run Section Layout; top "
                                          "grid elevation 0.0 below the ground"), QStringLiteral("1 of 2 sections on 1 sheet need attention.")};
        // A typical section at another station than its ground section.
        SheetData shifted = vgtest::roadSheet(3, 3);
        // The third ground section is 0+050. Pairing goes by position and not by name, so the pair
        // stays together and the report only points out that the names differ.
        shifted.tsections[2].setSectionName(QStringLiteral("0+075"));
        QTest::newRow("typical section of another station")
            << shifted << false
            << QStringList{QStringLiteral("Section # 3 \"0+050\": paired by position with typical section \"0+075\", "
                                          "which names another station"),
                           QStringLiteral("1 of 3 sections on 1 sheet need attention.")};

        // The typical table of a drawing without design: empty blocks.
        SheetData undesigned = vgtest::roadSheet(3, 2);
        // Loops by reference, so that the points are cleared in the sheet itself and not in a copy
        // of each section.
        for (CrossSection &t : undesigned.tsections)
            t.setSectionPoints({});
        // Three ground sections and two typical ones, yet no line about the unequal lists: as long
        // as no typical section has points, the drawing counts as one without design. The row with
        // missing design above differs in that some of its typical sections do have points.
        QTest::newRow("empty typical sections only") << undesigned << false << QStringList();

        QTest::newRow("ground sections alone") << vgtest::roadSheet(3, 0) << false << QStringList();

        // One section more than the sheet has cells, one typical section too few and a grid too
        // wide, so that the reasons meet in the last section.
        SheetData both = vgtest::roadSheet(7, 6);
        both.sectopts.HozGridSpace = 30.0;
        QStringList bothLines;
        for (int i = 1; i <= 6; ++i)
            bothLines << QStringLiteral("Section # %1 \"0+%2\": does not fit its cell: needs 314.0 x 78.0 mm, "
                                        "the cell is 272.3 x 265.0 mm")
                             .arg(i)
                             .arg(25 * (i - 1), 3, 10, QLatin1Char('0'));
        // Without a cell there is nothing to measure against, so section 7 is not also said to be
        // too wide.
        bothLines << QStringLiteral("Section # 7 \"0+150\": no place on the sheet (its 2 x 3 cells hold 6 "
                                    "sections); no typical section")
                  << QStringLiteral("There are 7 ground sections and 6 typical sections; they are paired by their "
                                    "position in the tables, so the last ground section has no typical section.")
                  << QStringLiteral("7 of 7 sections on 1 sheet need attention.");
        QTest::newRow("several reasons on one line") << both << false << bothLines;
        // Entries 0 to 5 are the sections with a cell, 6 is section 7, 7 the sentence about the
        // lists and 8 the closing count. Paged, section 7 has a cell on the second sheet, so its
        // size is reported in place of the missing cell. The row added before keeps its own copy
        // of the list and does not change.
        bothLines.replace(6, QStringLiteral("Section # 7 \"0+150\": does not fit its cell: needs 314.0 x 78.0 mm, "
                                            "the cell is 272.3 x 265.0 mm; no typical section"));
        bothLines.replace(8, QStringLiteral("7 of 7 sections on 2 sheets need attention."));
        QTest::newRow("the same paged") << both << true << bothLines;
    }

    // The three ways to read a report have to agree: the list of lines, whether there is any, and
    // the text joined by line breaks with none at the end.
    void fitReport()
    {
        QFETCH(SheetData, sheet);
        QFETCH(bool, paged);
        QFETCH(QStringList, lines);
        const FitReport report = sheetFitReport(sheet, paged);
        QCOMPARE(report.lines(), lines);
        QCOMPARE(report.isEmpty(), lines.isEmpty());
        QCOMPARE(report.text(), lines.join(QLatin1Char('\n')));
    }

    // k counts from 0 and the number in the name from 1. The number has at least two digits and
    // takes more when the count needs them, so that the files of one export sort in order.
    void fileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::newRow("first of three") << "out/road.dxf" << 0 << 3 << "out/road-01.dxf";
        QTest::newRow("tenth of twelve") << "road.PNG" << 9 << 12 << "road-10.PNG";
        // A count of 120 needs three digits, so the seventh sheet is 007 and not 07.
        QTest::newRow("hundreds") << "/tmp/road.dxf" << 6 << 120 << "/tmp/road-007.dxf";
        // The dot belongs to the folder. Were it taken for the start of an ending, the number
        // would land in the folder's name.
        QTest::newRow("dotted folder, no ending") << "my.sheets/road" << 1 << 2 << "my.sheets/road-02";
        // Only the last dot starts the ending, and a single sheet still gets its number when a
        // name is asked for.
        QTest::newRow("dots in the name") << "km 0.5 road.v2.dxf" << 0 << 1 << "km 0.5 road.v2-01.dxf";
    }

    void fileNames()
    {
        QFETCH(QString, path);
        QFETCH(int, k);
        QFETCH(int, count);
        QFETCH(QString, name);
        QCOMPARE(sheetFileName(path, k, count), name);
    }

    void fileFormats_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format"); // -1: none
        QTest::newRow("dxf") << "a/road.dxf" << int(SheetFileFormat::Dxf);
        QTest::newRow("upper case") << "ROAD.DXF" << int(SheetFileFormat::Dxf);
        QTest::newRow("pdf") << "road.pdf" << int(SheetFileFormat::Pdf);
        QTest::newRow("png") << "road.Png" << int(SheetFileFormat::Png);
        QTest::newRow("other") << "road.svg" << -1;
        QTest::newRow("none") << "road" << -1;
        // A dot in the folder's name does not give the file a format.
        QTest::newRow("only a dot folder") << "x.pdf/road" << -1;
    }

    void fileFormats()
    {
        QFETCH(QString, path);
        QFETCH(int, format);
        const std::optional<SheetFileFormat> f = sheetFileFormat(path);
        // An absent format is turned into -1, so that both sides of the comparison are plain
        // numbers that QtTest can print.
        QCOMPARE(f ? int(*f) : -1, format);
    }

    void exportRefusesBeforeWriting_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("protectedName");
        QTest::addColumn<bool>("drawable");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("failedName");
        const int over = int(SheetExportResult::Refusal::WritesOverInput);
        const int draw = int(SheetExportResult::Refusal::CannotDraw);
        // The same name stands as protected and as failed here: the refusal has to point at the
        // very file that would have been lost.
        QTest::newRow("one sheet over the ground file") << int(SheetFileFormat::Dxf) << false << "out.dxf" << true
                                                        << over << "out.dxf";
        // Eight sections make two sheets, so out-02.png is a name this export would write, though
        // not the first one. The names of all sheets have to be checked before the first is
        // written.
        QTest::newRow("the second of the paged files") << int(SheetFileFormat::Png) << true << "out-02.png" << true
                                                       << over << "out-02.png";
        // A paged PDF is one file with several pages, so the plain name is checked and not a
        // numbered one.
        QTest::newRow("one PDF for all pages") << int(SheetFileFormat::Pdf) << true << "out.pdf" << true << over
                                               << "out.pdf";
        QTest::newRow("a sheet that cannot be drawn") << int(SheetFileFormat::Dxf) << false << "" << false << draw
                                                      << "out.dxf";
        // Both grounds for a refusal are present. The drawing is judged first, and the file named
        // is then the plain path asked for, not a numbered sheet.
        QTest::newRow("not drawn comes first") << int(SheetFileFormat::Dxf) << true << "out-01.dxf" << false << draw
                                               << "out.dxf";
    }
    void exportRefusesBeforeWriting()
    {
        QFETCH(int, format);
        QFETCH(bool, paged);
        QFETCH(QString, protectedName);
        QFETCH(bool, drawable);
        QFETCH(int, refusal);
        QFETCH(QString, failedName);
        QTemporaryDir dir;
        const char *ending = format == int(SheetFileFormat::Dxf) ? "dxf" : format == int(SheetFileFormat::Pdf) ? "pdf" : "png";
        const QString path = dir.filePath(QStringLiteral("out.%1").arg(QLatin1String(ending)));
        // A project file that happens to have the name an export would write.
        const QString input = protectedName.isEmpty() ? QString() : dir.filePath(protectedName);
        if (!input.isEmpty())
            QVERIFY(vgtest::writeFile(input, "<section file>"));
        SheetData sheet = vgtest::roadSheet(8, 8);
        if (!drawable) {
            // A horizontal scale of zero cannot be drawn. The problem text is taken from the
            // function that checks the options and stored in the sheet, and the export has to hand
            // on that same text as its reason.
            sheet.sectopts.HozScale = 0.0;
            sheet.problem = drawingOptionsProblem(sheet.sectopts, sheet.papersize);
            QVERIFY(!sheet.problem.isEmpty());
        }
        SheetExportOptions options;
        options.format = SheetFileFormat(format);
        options.paged = paged;
        options.dpi = 20;
        // The list also names a file that does not exist and that the export would not write; it
        // must not change the outcome.
        options.protectedFiles = QStringList{dir.filePath(QStringLiteral("road.gxml")), input};
        const SheetExportResult r = exportSheets(sheet, path, options);
        QVERIFY(!r.ok);
        QCOMPARE(int(r.refusal), refusal);
        QCOMPARE(r.failedfile, dir.filePath(failedName));
        QVERIFY(r.files.isEmpty());
        // The two refusals are worded differently: one puts the problem text under the path asked
        // for, the other has a fixed sentence under the file that would be overwritten.
        if (refusal == int(SheetExportResult::Refusal::CannotDraw)) {
            QCOMPARE(r.reason, sheet.problem);
            QCOMPARE(r.message, QStringLiteral("Cannot write to file %1:\n%2.").arg(path, sheet.problem));
        } else {
            QCOMPARE(r.message, QStringLiteral("Cannot write to file %1:\nit is a section file of this drawing; "
                                               "choose another file.")
                                    .arg(dir.filePath(failedName)));
        }
        // Nothing written, the project file as it was.
        QStringList expected;
        if (!input.isEmpty()) {
            expected << protectedName;
            QCOMPARE(vgtest::readFile(input), QByteArray("<section file>"));
        }
        // Hidden files are listed too, so a temporary file begun before the refusal would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
    }

    // Reads the paged files back through ezdxf, then exports the same sheet unpaged and compares
    // that file with one from the plain DXF writer.
    void pagedDxfSheets()
    {
        const SheetData sheet = vgtest::roadSheet(14, 14);
        const QString path = m_dir.filePath(QStringLiteral("road.dxf"));
        SheetExportOptions options;
        options.paged = true;
        const SheetExportResult r = exportSheets(sheet, path, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(r.report.isEmpty());
        const QStringList files{m_dir.filePath("road-01.dxf"), m_dir.filePath("road-02.dxf"),
                                m_dir.filePath("road-03.dxf")};
        QCOMPARE(r.files, files);
        QCOMPARE(r.message, QStringLiteral("Save to Autocad DXF files %1 to %2 successfully (3 sheets).")
                                .arg(files.first(), files.last()));
        // With numbered files written, the plain name must not appear as well.
        QVERIFY(!QFile::exists(path));

        const int held[] = {6, 6, 2};
        for (int k = 0; k < 3; ++k) {
            QString error;
            const QJsonObject doc = vgtest::inspectDxf(files[k], &error);
            QVERIFY2(!doc.isEmpty(), qPrintable(error));
            // AC1015 is the DXF version of AutoCAD 2000.
            QCOMPARE(doc.value("version").toString(), QStringLiteral("AC1015"));
            QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
            // Repairs count as well as errors: a reader that mends a file silently would otherwise
            // hide what was wrong with it.
            QCOMPARE(doc.value("audit_fixes").toArray(), QJsonArray());
            QCOMPARE(vgtest::entitiesOf(doc, "LWPOLYLINE", "GroundLine").size(), held[k]);
            QStringList texts;
            for (const QJsonValue &v : vgtest::entitiesOf(doc, "TEXT", "Titleblock"))
                texts << v.toObject().value("text").toString();
            QVERIFY(texts.contains(QStringLiteral(" %1/3 ").arg(k + 1)));
            QVERIFY(texts.contains(QStringLiteral(" ถนนบ้านทดสอบ (Test Road) ")));
        }

        // The one-sheet export is the export of before: one file, every
        // section at its stored place.
        const QString one = m_dir.filePath(QStringLiteral("one.dxf"));
        const SheetExportResult single = exportSheets(sheet, one, SheetExportOptions());
        QVERIFY(single.ok);
        QCOMPARE(single.files, QStringList{one});
        QCOMPARE(single.message, QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(one));
        // Six of the fourteen sections have a cell on the one sheet, so 14 - 6 = 8 are reported.
        // The report does not stop the export, which succeeds all the same.
        QCOMPARE(single.report.problems.size(), 8);
        const QString before = m_dir.filePath(QStringLiteral("before.dxf"));
        QVERIFY(writeSheetDxf(sheet, before).ok());
        // Compared byte for byte, so the export with default options may add nothing to what
        // writeSheetDxf writes.
        QCOMPARE(vgtest::readFile(one), vgtest::readFile(before));
    }

    // The outcome names the files as they are: a "%1" in a name stays.
    void outcomeNamesTheFiles_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("message"); // FIRST and LAST stand for the files written
        QTest::newRow("dxf, one sheet") << int(SheetFileFormat::Dxf) << false
                                        << "Save to Autocad DXF file to file FIRST successfully.";
        QTest::newRow("dxf, paged") << int(SheetFileFormat::Dxf) << true
                                    << "Save to Autocad DXF files FIRST to LAST successfully (3 sheets).";
        QTest::newRow("pdf, one sheet") << int(SheetFileFormat::Pdf) << false
                                        << "Save to PDF file to file FIRST successfully.";
        QTest::newRow("pdf, paged") << int(SheetFileFormat::Pdf) << true
                                    << "Save to PDF file to file FIRST successfully (3 pages).";
        QTest::newRow("png, paged") << int(SheetFileFormat::Png) << true
                                    << "Save to PNG files FIRST to LAST successfully (3 sheets).";
    }

    void outcomeNamesTheFiles()
    {
        QFETCH(int, format);
        QFETCH(bool, paged);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Indexed by the number of the format, so the order here has to follow the values of
        // SheetFileFormat.
        static const char *const endings[] = {".dxf", ".pdf", ".png"};
        // The percent signs are part of the name and are joined on, not filled in. A message built
        // by chained arg() calls would put the next value into the %1 or %2 of a name already
        // inserted.
        const QString path = dir.filePath(QStringLiteral("km %1 to %2 (%3)") + QLatin1String(endings[format]));
        SheetExportOptions options;
        options.format = SheetFileFormat(format);
        options.paged = paged;
        // The lowest resolution the export accepts, which keeps the images small; the test looks
        // only at names and messages.
        options.dpi = 10;
        const SheetExportResult r = exportSheets(vgtest::roadSheet(14, 14), path, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(!r.files.isEmpty());
        for (const QString &f : r.files)
            QVERIFY2(QFile::exists(f), qPrintable(f));
        // The expected message is put together with replace() for the same reason: arg() would
        // fill the percent signs in the file names.
        message.replace(QLatin1String("FIRST"), r.files.first());
        message.replace(QLatin1String("LAST"), r.files.last());
        QCOMPARE(r.message, message);
    }

    void examplePdf()
    {
        const QString path = m_dir.filePath(QStringLiteral("road.pdf"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Pdf;
        const SheetData sheet = vgtest::exampleSheet();
        const SheetExportResult r = exportSheets(sheet, path, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.title, QStringLiteral("Save to PDF"));
        QCOMPARE(r.message, QStringLiteral("Save to PDF file to file %1 successfully.").arg(path));

        // One page of 841 x 594 mm: the A1 drawing area and 12 mm around it
        // (in the whole points a PDF page is measured in).
        const QString info = pdfTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("MediaBox:\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"))
                .match(info);
        QVERIFY2(box.hasMatch(), qPrintable(info));
        // Points are turned into millimetres at 72 to the inch. 841 mm is 2383.9 points, and a
        // whole point is 0.353 mm, so rounding can shift the size by up to 0.176 mm; the tolerance
        // of 0.18 covers just that.
        VG_NEAR((box.captured(3).toDouble() - box.captured(1).toDouble()) / 72.0 * 25.4, 841.0, 0.18);
        VG_NEAR((box.captured(4).toDouble() - box.captured(2).toDouble()) / 72.0 * 25.4, 594.0, 0.18);

        // Every font is embedded, the Thai one among them.
        const QStringList fonts =
            pdfTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        bool thai = false;
        for (const QString &f : fonts) {
            const QStringList cols = f.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Counted from the end, because the font type can itself hold a blank. The last five
            // words of a line are embedded, subset, unicode and the two numbers of the object, so
            // the fifth from the end says whether the font is embedded.
            QVERIFY2(cols.size() >= 7 && cols[cols.size() - 5] == QLatin1String("yes"), qPrintable(f));
            // Looks for the name anywhere in the line, since an embedded subset carries a prefix
            // before its name.
            thai = thai || f.contains(QLatin1String("Loma"));
        }
        QVERIFY(thai);

        // The text layer holds the project name as written, Thai tone marks
        // included, and the sheet's captions.
        const QString text = pdfTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(sheet.projinfo.ProjectName), qPrintable(text.left(2000)));
        QVERIFY(text.contains(QStringLiteral("STA. 0+000")));
        QVERIFY(text.contains(QStringLiteral("Sample Provincial Office")));
    }

    void pagedPdfAndPng()
    {
        const SheetData sheet = vgtest::roadSheet(14, 14);
        const QString pdf = m_dir.filePath(QStringLiteral("paged.pdf"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Pdf;
        options.paged = true;
        SheetExportResult r = exportSheets(sheet, pdf, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.files, QStringList{pdf});
        const QString info = pdfTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+3$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
        // Reads one page at a time, with the same number as first and last. The text of the whole
        // file would hold all three sheet numbers even if the pages stood in the wrong order.
        for (int k = 1; k <= 3; ++k) {
            const QString page = pdfTool(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-f"), QString::number(k), QStringLiteral("-l"),
                                          QString::number(k), pdf, QStringLiteral("-")});
            QVERIFY2(page.contains(QStringLiteral("%1/3").arg(k)), qPrintable(page));
        }

        const QString png = m_dir.filePath(QStringLiteral("paged.png"));
        // The options are used again, so paged is still on, but PNG has one page to a file and
        // gives three numbered files.
        options.format = SheetFileFormat::Png;
        options.dpi = 20;
        r = exportSheets(sheet, png, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.files.size(), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(r.files[k], m_dir.filePath(QStringLiteral("paged-0%1.png").arg(k + 1)));
            const QImage image(r.files[k]);
            QCOMPARE(image.size(), QSize(662, 468)); // 841 x 594 mm at 20 dpi
        }
    }

    void a3ImageAt100Dpi()
    {
        SheetData sheet = vgtest::roadSheet(2, 2);
        // The drawing area is 396 x 273 mm, and with 12 mm on each side the image covers 420 x 297
        // mm.
        sheet.papersize = PaperSizeRec{4, 396.0, 273.0};
        const QString path = m_dir.filePath(QStringLiteral("a3.png"));
        SheetExportOptions options;
        options.format = SheetFileFormat::Png;
        options.dpi = 100;
        const SheetExportResult r = exportSheets(sheet, path, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.files, QStringList{path});
        QCOMPARE(r.message, QStringLiteral("Save to PNG file to file %1 successfully.").arg(path));
        const QImage image(path);
        // 420 / 25.4 * 100 = 1653.5 and 297 / 25.4 * 100 = 1169.3, rounded to whole pixels.
        QCOMPARE(image.size(), QSize(1654, 1169));
        // The image stores whole dots per metre, 3937 for 100 dpi. That turns back into a little
        // under 100, hence the rounding.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 100);
        // White paper with the drawing on it.
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    }

    void failuresChangeNothing_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("missingFolder");
        QTest::addColumn<QString>("reason");
        // Where the reason column is empty, the test asks only that some reason is given, because
        // its words come from the system.
        QTest::newRow("dxf, no folder") << int(SheetFileFormat::Dxf) << false << 150.0 << true << "";
        QTest::newRow("paged dxf, no folder") << int(SheetFileFormat::Dxf) << true << 150.0 << true << "";
        QTest::newRow("pdf, no folder") << int(SheetFileFormat::Pdf) << false << 150.0 << true << "";
        QTest::newRow("png, no folder") << int(SheetFileFormat::Png) << true << 150.0 << true << "";
        QTest::newRow("png, resolution too high")
            << int(SheetFileFormat::Png) << false << 1.0e6 << false << "the resolution must be 10 to 2400 dpi";
        // Every comparison with NaN is false, so a check that asks only whether the value is too
        // low or too high would let it through.
        QTest::newRow("png, resolution not a number")
            << int(SheetFileFormat::Png) << false << qQNaN() << false << "the resolution must be 10 to 2400 dpi";
    }

    void failuresChangeNothing()
    {
        QFETCH(int, format);
        QFETCH(bool, paged);
        QFETCH(double, dpi);
        QFETCH(bool, missingFolder);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder gone is never made, so opening a file in it has to fail. The ending .out fits
        // no format, which shows that the format comes from the options and not from the name.
        const QString path = missingFolder ? dir.filePath(QStringLiteral("gone/sheet.out"))
                                           : dir.filePath(QStringLiteral("sheet.out"));
        if (!missingFolder)
            QVERIFY(vgtest::writeFile(path, "what the user had"));
        SheetExportOptions options;
        options.format = SheetFileFormat(format);
        options.paged = paged;
        options.dpi = dpi;
        const SheetExportResult r = exportSheets(vgtest::roadSheet(8, 8), path, options);
        QVERIFY(!r.ok);
        QVERIFY(r.files.isEmpty());
        QVERIFY(!r.reason.isEmpty());
        // Eight sections make two sheets, so a paged export fails at its first numbered file,
        // sheet-01.out. One sheet, or a PDF, fails at the path itself.
        QCOMPARE(r.failedfile, paged && format != int(SheetFileFormat::Pdf) ? sheetFileName(path, 0, 2) : path);
        QVERIFY2(r.message.startsWith(QStringLiteral("Cannot write to file ")), qPrintable(r.message));
        if (!reason.isEmpty()) {
            QCOMPARE(r.reason, reason);
            QCOMPARE(r.message, QStringLiteral("Cannot write to file %1:\n%2.").arg(path, reason));
        }
        // The report comes with a failed export too.
        QVERIFY(paged ? r.report.isEmpty() : r.report.problems.size() == 2);
        // Neither the missing folder nor a temporary file may have been made; where the folder
        // exists, the user's file must still hold its old content.
        if (missingFolder)
            QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        else
            QCOMPARE(vgtest::readFile(path), QByteArray("what the user had"));
    }

private:
    // The folder is removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

    // A paged export writes every sheet before it replaces any: a failure at
    // any sheet leaves every earlier sheet file as it was, and nothing beside.
    void pagedExportReplacesAllOrNone_data()
    {
        QTest::addColumn<int>("format");
        // Each sheet is flushed once and in order, so flush n belongs to sheet n, which has index
        // n - 1.
        QTest::addColumn<int>("failing"); // the flush that fails, from 1
        QTest::newRow("dxf, second sheet") << int(SheetFileFormat::Dxf) << 2;
        QTest::newRow("dxf, last sheet") << int(SheetFileFormat::Dxf) << 3;
        QTest::newRow("png, first sheet") << int(SheetFileFormat::Png) << 1;
        QTest::newRow("png, last sheet") << int(SheetFileFormat::Png) << 3;
    }

    void pagedExportReplacesAllOrNone()
    {
        QFETCH(int, format);
        QFETCH(int, failing);
        QTemporaryDir dir;
        const char *ending = format == int(SheetFileFormat::Dxf) ? ".dxf" : ".png";
        const QString path = dir.filePath(QStringLiteral("road") + QLatin1String(ending));
        // Fourteen sections make three sheets, and each of their names is already taken by an
        // earlier file that can be recognised by its content.
        for (int k = 0; k < 3; ++k)
            QVERIFY(vgtest::writeFile(sheetFileName(path, k, 3), "earlier sheet"));
        const QStringList before = filesIn(dir.path());
        SheetExportOptions options;
        options.format = SheetFileFormat(format);
        options.paged = true;
        options.dpi = 10;
        // Only the flush is replaced; writing, closing and renaming are the system's own. The
        // lambda gives write the exact signature the table asks for, as its own return type is
        // ssize_t and not qint64.
        static const WriteSystemCalls calls{[](int fd, const void *data, size_t size) -> qint64 {
                                                return ::write(fd, data, size);
                                            },
                                            FailingFlush::fsync, ::close, ::rename};
        FailingFlush::count = 0;
        FailingFlush::failing = failing;
        const WriteSystemCalls *previous = setWriteSystemCalls(&calls);
        const SheetExportResult r = exportSheets(vgtest::roadSheet(14, 14), path, options);
        // Put back before the first check: a failing QVERIFY returns from the function at once and
        // would leave the replaced calls in place for whatever runs next.
        setWriteSystemCalls(previous);
        QVERIFY(!r.ok);
        QCOMPARE(r.failedfile, sheetFileName(path, failing - 1, 3));
        QCOMPARE(r.reason, qt_error_string(EIO));
        QCOMPARE(r.title, QStringLiteral("I/O Error"));
        // The listing taken before the export must come out the same, so no finished but unused
        // sheet may lie beside the old ones.
        QCOMPARE(filesIn(dir.path()), before);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(vgtest::readFile(sheetFileName(path, k, 3)), QByteArray("earlier sheet"));
    }

    // A shorter paged export beside a longer earlier one names the sheets it
    // did not replace.
    void olderSheetsLeftBesideAreNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("road.dxf"));
        // The new export writes sheets 01 to 03, which leaves 04 to 34 from these; the count of 34
        // gives them two digits, as the new ones have.
        for (int k = 0; k < 34; ++k)
            QVERIFY(vgtest::writeFile(sheetFileName(path, k, 34), "earlier sheet"));
        // Three digits belong to another numbering, so this file is named on its own after the
        // others and not joined to their run.
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("road-001.dxf")), "wider numbers"));
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("road-notes.dxf")), "not a sheet"));
        QVERIFY(vgtest::writeFile(dir.filePath(QStringLiteral("street-05.dxf")), "another drawing"));
        // The gap splits the older sheets into two runs, 04 to 19 and 21 to 34.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("road-20.dxf"))));
        SheetExportOptions options;
        options.paged = true;
        const SheetExportResult r = exportSheets(vgtest::roadSheet(14, 14), path, options);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.files.size(), 3);
        QCOMPARE(r.leftover, QStringLiteral("left from an earlier export: road-04.dxf .. road-19.dxf, "
                                            "road-21.dxf .. road-34.dxf, road-001.dxf"));
        // Once the older sheets are gone, nothing is named.
        QDir folder(dir.path());
        // The pattern also takes road-notes.dxf, which does no harm here, and keeps the three
        // files just written. r.files holds full paths, so each name is completed with the folder
        // before it is looked up.
        for (const QString &f : folder.entryList({QStringLiteral("road-*.dxf")}))
            if (!r.files.contains(folder.filePath(f)))
                QVERIFY(folder.remove(f));
        const SheetExportResult again = exportSheets(vgtest::roadSheet(14, 14), path, options);
        QVERIFY(again.ok);
        QCOMPARE(again.leftover, QString());
    }

    void failedEncodeIsAFailure()
    {
        QByteArray png;
        QString error;
        // An image without pixels must give false, an error text and no bytes, so that the caller
        // cannot take an empty result for a file worth writing.
        QVERIFY(!encodePng(QImage(), &png, &error));
        QCOMPARE(error, QStringLiteral("there is no image to encode"));
        QVERIFY(png.isEmpty());
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(encodePng(image, &png, &error));
        // A PNG file starts with the byte 0x89 and the letters PNG. The escape ends before the P,
        // because P is not a hexadecimal digit.
        QVERIFY(png.startsWith("\x89PNG"));
    }
};

// Supplies main() and the application object. The moc file has to be included after it because the
// class is declared in this source file and not in a header.
QTEST_MAIN(TestSheetPaging)
#include "tst_sheetpaging.moc"
