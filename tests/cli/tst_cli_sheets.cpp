// SPDX-License-Identifier: GPL-3.0-or-later
// export to sheets: one or many, DXF, PDF or PNG, with the fit report on
// stderr, as a script sees the tool.
#include "common/testutil.h"
#include "sheet/sheetfixture.h"

#include "document/sectiondocument.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace vgtest;

// Runs the command line tool as a child process and checks what a script relies on: the exit code,
// the words on stderr and stdout and the files left behind. initTestCase() writes one ground and
// one typical file into m_dir, and most tests read them by path(). A test with a _data() function
// runs once for each row added there. Where the exact set of files matters, the output goes to a
// folder of the test's own, or the listing of m_dir is compared before and after the command.
class TestCliSheets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The two files differ by one section, and the warnings compared below come from that: ground
    // section 14 at 0+325 finds no partner.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // 14 sections for 2 x 3 cells: three sheets; the typical file has 13.
        QVERIFY(vg::saveSectionDocument(path("long.gxml"), roadGround(14)).ok());
        QVERIFY(vg::saveSectionDocument(path("long.txml"), roadTypical(13)).ok());
        // A folder with the ending of an output file, so that a command naming it fails at the
        // write and not over the file type.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.pdf")));
    }

    // A row holds the -o name, the options beside --sheets and the files that must result, in name
    // order as the listing gives them. Fourteen sections fill the sheets as 6 + 6 + 2, so numbered
    // files end at -03.
    void pagedSheets_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("dxf") << "road.dxf" << QStringList()
                             << QStringList{"road-01.dxf", "road-02.dxf", "road-03.dxf"};
        QTest::newRow("pdf") << "road.pdf" << QStringList() << QStringList{"road.pdf"};
        // With --layouts the three sheets share one file, which keeps the plain name without a
        // number.
        QTest::newRow("dxf of layouts") << "road.dxf" << QStringList{"--layouts"} << QStringList{"road.dxf"};
        QTest::newRow("png") << "road.png" << QStringList{"--dpi", "12"}
                             << QStringList{"road-01.png", "road-02.png", "road-03.png"};
    }

    // Warnings do not fail an export: the exit code stays 0 while stderr must match to the last
    // character.
    void pagedSheets()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, extra);
        QFETCH(QStringList, files);
        // Fresh for each row, since the listing below must hold the export's files and nothing
        // else.
        QTemporaryDir dir;
        const QString out = dir.filePath(output);
        const ProcessResult r =
            runCli(QStringList{"export", path("long.gxml"), path("long.txml"), "-o", out, "--sheets"} + extra);
        QCOMPARE(r.exitCode, 0);
        // The one section without its design, the lists' lengths, then the summary.
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("vantrelograph-cli: export: warning: Section # 14 \"0+325\": no typical section\n"
                                "vantrelograph-cli: export: warning: There are 14 ground sections and 13 typical "
                                "sections; they are paired by their position in the tables, so the last ground "
                                "section has no typical section.\n"
                                "vantrelograph-cli: export: warning: 1 of 14 sections on 3 sheets need attention.\n"));
        QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(written, files);
        QVERIFY(!QString::fromUtf8(r.out).trimmed().isEmpty());
        QVERIFY(QString::fromUtf8(r.out).contains(dir.filePath(files.first())));
        if (output.endsWith(QLatin1String(".png"))) {
            // 841 / 25.4 * 12 = 397.3 and 594 / 25.4 * 12 = 280.6, each rounded to the nearest
            // pixel.
            for (const QString &f : files)
                QCOMPARE(QImage(dir.filePath(f)).size(), QSize(397, 281)); // 841 x 594 mm at 12 dpi
        }
        if (output.endsWith(QLatin1String(".pdf"))) {
            // A separate program that must be on the search path; if it cannot start, its output
            // is empty and the page count is not found.
            const ProcessResult info = runProgram(QStringLiteral("pdfinfo"), {out});
            QVERIFY(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
        }
    }

    // Without --sheets the first six sections are placed and the export still succeeds; each
    // section left over gets its own line on stderr.
    void oneSheetReportsWhatHasNoPlace()
    {
        const QString out = path("one.pdf");
        const ProcessResult r = runCli({"export", path("long.gxml"), path("long.txml"), "-o", out});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = QString::fromUtf8(r.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // 14 - 6 = 8 sections without a place, then the pairing warning and the summary. A wrong
        // count ends the test here, before an index below can run past the list.
        QCOMPARE(lines.size(), 8 + 2);
        QCOMPARE(lines[0], QStringLiteral("vantrelograph-cli: export: warning: Section # 7 \"0+150\": no place on the "
                                          "sheet (its 2 x 3 cells hold 6 sections)"));
        // Two reasons for one section are joined by a semicolon on a single line, so the summary
        // counts section 14 once and says 8, not 9.
        QCOMPARE(lines[7], QStringLiteral("vantrelograph-cli: export: warning: Section # 14 \"0+325\": no place on the "
                                          "sheet (its 2 x 3 cells hold 6 sections); no typical section"));
        QVERIFY(lines[8].startsWith(
            QStringLiteral("vantrelograph-cli: export: warning: There are 14 ground sections and 13 typical sections")));
        QCOMPARE(lines[9], QStringLiteral("vantrelograph-cli: export: warning: 8 of 14 sections on 1 sheet need "
                                          "attention."));
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Save to PDF file to file %1 successfully.\n").arg(out));
        QVERIFY(QFile::exists(out));
    }

    // Commands that must fail, each with its exit code and the whole of stderr. Code 1 goes with a
    // command refused for its arguments or choice of files, code 2 with a file the system will not
    // let it write. path() only builds names here; refusedCommands() makes the link and its target
    // before it runs a row.
    void refusedCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString g = path("long.gxml");
        // The refused value fills %1, so each row also checks that it is quoted back exactly as
        // typed.
        const QString dpi = QStringLiteral("vantrelograph-cli: export: --dpi takes a whole number of dots per inch "
                                           "from 10 to 2400, not '%1'\n");
        QTest::newRow("dpi not a number") << QStringList{"export", g, "-o", path("x.png"), "--dpi", "fine"} << 1
                                          << dpi.arg("fine");
        QTest::newRow("dpi with a fraction") << QStringList{"export", g, "-o", path("x.png"), "--dpi", "150.5"} << 1
                                             << dpi.arg("150.5");
        QTest::newRow("dpi zero") << QStringList{"export", g, "-o", path("x.png"), "--dpi", "0"} << 1 << dpi.arg("0");
        QTest::newRow("dpi negative") << QStringList{"export", g, "-o", path("x.png"), "--dpi", "-150"} << 1
                                      << dpi.arg("-150");
        // Twenty digits exceed even an unsigned 64-bit integer (about 1.8e19); the value must be
        // refused like any other out of range, not wrapped into it.
        QTest::newRow("dpi beyond any integer")
            << QStringList{"export", g, "-o", path("x.png"), "--dpi", "99999999999999999999"} << 1
            << dpi.arg("99999999999999999999");
        // 9 and 2401 are the nearest whole numbers outside the range, whose ends 10 and 2400
        // belong to it.
        QTest::newRow("dpi too low") << QStringList{"export", g, "-o", path("x.png"), "--dpi", "9"} << 1 << dpi.arg("9");
        QTest::newRow("dpi too high") << QStringList{"export", g, "-o", path("x.png"), "--dpi", "2401"} << 1
                                      << dpi.arg("2401");
        QTest::newRow("dpi without value") << QStringList{"export", g, "-o", path("x.png"), "--dpi"} << 1
                                           << "vantrelograph-cli: export: missing value after '--dpi'\n";
        QTest::newRow("plot style unknown")
            << QStringList{"export", g, "-o", path("x.pdf"), "--plot-style", "colour"} << 1
            << "vantrelograph-cli: export: --plot-style takes print, mono, screen, not 'colour'\n";
        QTest::newRow("plot style without value") << QStringList{"export", g, "-o", path("x.pdf"), "--plot-style"}
                                                  << 1 << "vantrelograph-cli: export: missing value after '--plot-style'\n";
        QTest::newRow("one file per sheet into a device")
            << QStringList{"export", g, "-o", "/dev/null", "--sheets"} << 1
            << "vantrelograph-cli: export: /dev/null: --sheets writes one file per sheet; give a file name\n";
        QTest::newRow("a format the tool does not write")
            << QStringList{"export", g, "-o", path("x.svg"), "--sheets"} << 1
            << "vantrelograph-cli: export: " + path("x.svg") + ": the sheet is written to a .dxf, .pdf or .png file\n";
        // A link that makes a numbered sheet the ground file itself.
        QTest::newRow("a sheet over its input")
            << QStringList{"export", path("linked.gxml"), "-o", path("sheet.dxf"), "--sheets"} << 1
            << "vantrelograph-cli: export: " + path("sheet-02.dxf") + ": is an input file; choose another output\n";
        QTest::newRow("a folder as the output")
            << QStringList{"export", g, "-o", path("folder.pdf")} << 2
            << "vantrelograph-cli: export: " + path("folder.pdf") + ": cannot write: Is a directory\n";
        // The message names road-01.png, the first numbered sheet, and not the road.png of the
        // command. The resolution of 10 is the lowest accepted, so it must not be what stops the
        // export.
        QTest::newRow("folder missing")
            << QStringList{"export", g, "-o", path("gone/road.png"), "--sheets", "--dpi", "10"} << 2
            << "vantrelograph-cli: export: " + path("gone/road-01.png") + ": cannot write: No such file or directory\n";
    }

    // A refused command must leave no trace: nothing on stdout and the same names in m_dir as
    // before.
    void refusedCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        // QFile::copy() does not overwrite, so from the second row on it returns false and the
        // presence of the file decides.
        QVERIFY(QFile::copy(path("long.gxml"), path("sheet-02.dxf")) || QFile::exists(path("sheet-02.dxf")));
        // The result is not checked, as the link already stands from the second row on. It leads
        // to sheet-02.dxf, the second of the three sheets an export of these 14 sections would
        // write.
        QFile::link(path("sheet-02.dxf"), path("linked.gxml"));
        // Taken after the copy and the link, which would otherwise show up as new files.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::System, QDir::Name);
        const ProcessResult r = runCli(args);
        QCOMPARE(r.exitCode, code);
        QCOMPARE(QString::fromUtf8(r.err), message);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::System, QDir::Name), before);
    }

    // Without --dpi an image is made at 150 dpi: A3's 396 x 273 mm area and
    // its margins, 420 x 297 mm, on white.
    void imagesAt150DpiUnlessTold()
    {
        vg::SectionDocument a3 = roadGround(2);
        a3.papersize = vg::PaperSizeRec{4, 396.0, 273.0};
        QTemporaryDir dir;
        const QString ground = dir.filePath(QStringLiteral("a3.gxml"));
        QVERIFY(vg::saveSectionDocument(ground, a3).ok());
        const QString out = dir.filePath(QStringLiteral("a3.png"));
        const ProcessResult r = runCli({"export", ground, "-o", out});
        QCOMPARE(r.exitCode, 0);
        const QImage image(out);
        // 420 / 25.4 * 150 = 2480.3 and 297 / 25.4 * 150 = 1753.9, rounded to whole pixels.
        QCOMPARE(image.size(), QSize(2480, 1754));
        // The image keeps whole dots per metre, near 5906 for 150 dpi, so the way back lands just
        // beside 150 and needs rounding.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 150);
        // This pixel lies in the margin, so it shows the background: an image left transparent or
        // black fails here.
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    }

    void dpiOnlyForImages()
    {
        const QString out = path("dpi.pdf");
        const ProcessResult r = runCli({"export", path("long.gxml"), path("long.txml"), "-o", out, "--sheets",
                                        "--dpi", "300"});
        QCOMPARE(r.exitCode, 0);
        // Only the start is compared, because the warnings about the sections come after it.
        QVERIFY(r.err.startsWith("vantrelograph-cli: export: warning: --dpi is the resolution of .png images; " +
                                 out.toUtf8() + " does not use it\n"));
        QVERIFY(QFile::exists(out));
    }

    // Each row pairs an option with a format that has no use for it; %1 stands for the full output
    // path, known only once the test runs.
    void printOptionsOnlyWhereTheyApply_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a plot style for a drawing")
            << "style.dxf" << QStringList{"--plot-style", "mono"}
            << "--plot-style sets the inks of .pdf and .png sheets; %1 does not use it";
        QTest::newRow("layouts for a document") << "layouts.pdf" << QStringList{"--layouts"}
                                                << "--layouts puts the sheets of a .dxf in one file; %1 does not use it";
    }

    // The unused option must be reported ahead of the section warnings and must not stop the
    // export.
    void printOptionsOnlyWhereTheyApply()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, extra);
        QFETCH(QString, warning);
        const QString out = path(output);
        const ProcessResult r = runCli(QStringList{"export", path("long.gxml"), path("long.txml"), "-o", out} + extra);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.startsWith(("vantrelograph-cli: export: warning: " + warning.arg(out) + "\n").toUtf8()),
                 r.err.constData());
        QVERIFY(QFile::exists(out));
    }

    // Monochrome prints every ink black: the image holds greys alone (the
    // edges of black on white); the default prints the pale colours dark.
    void plotStyleOfImages_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("greysAlone");
        // In capitals, so the row also requires the style name to be accepted in either case.
        QTest::newRow("mono") << QStringList{"--plot-style", "MONO"} << true;
        QTest::newRow("default") << QStringList{} << false;
    }

    // Counts the pixels that have a hue: monochrome must give none, the default at least one.
    void plotStyleOfImages()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, greysAlone);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("style.png"));
        const ProcessResult r =
            runCli(QStringList{"export", path("long.gxml"), path("long.txml"), "-o", out, "--dpi", "40"} + extra);
        QCOMPARE(r.exitCode, 0);
        const QImage image = QImage(out).convertToFormat(QImage::Format_RGB32);
        // A file that did not load gives a null image; the loops would find no pixel in it and the
        // mono row would pass.
        QVERIFY(!image.isNull());
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Grey has equal channels, and a widest gap of up to 8 still passes as grey: (200,
                // 205, 198) has 7 and adds 0, (90, 90, 120) has 30 and adds 1.
                coloured += std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue()),
                                      std::abs(c.red() - c.blue())}) > 8;
            }
        QCOMPARE(coloured == 0, greysAlone);
    }

    // Help that was asked for is no error, so it goes to stdout with exit code 0. The usage line
    // is fixed word for word and must change here when an option is added.
    void helpNamesTheFormats()
    {
        const ProcessResult r = runCli({"export", "--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("Usage: vantrelograph-cli export GROUND [TYPICAL] -o OUT.{dxf,pdf,png,xml} [--layout] "
                                 "[--sheets] [--dpi N] [--plot-style print|mono|screen] [--layouts] "
                                 "[--method average-end|prismoidal] [--close-ends]\n"));
        QVERIFY(r.out.contains("--sheets"));
        QVERIFY(r.out.contains("--dpi N"));
    }

private:
    // Builds a name inside m_dir; it neither creates the entry nor asks whether it exists.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Lives as long as the test object, so files made by one test are still there for the next;
    // the folder is removed with the object.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCliSheets)
#include "tst_cli_sheets.moc"
