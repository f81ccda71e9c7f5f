// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet files of the example and of generated roads, held against the
// fingerprints recorded from them: the DXF byte for byte, the PNG images
// and the PDF's pages (rasterised by poppler) pixel for pixel, on one sheet
// and paged. A change in how the entities reach a file shows here even when
// every reader still accepts the file.
//
// After a change that is meant to alter the drawing, record the new
// fingerprints with VG_UPDATE_GOLDEN=1 and look at the files the change
// makes (VG_GOLDEN_OUT=FOLDER keeps them).
#include "goldensheets.h"

#include "document/sheetpaging.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

const QString GoldenPath = QStringLiteral("tests/sheet/golden/sheets.txt");

/// Resolution of the recorded images and PDF rasters: coarse enough to stay
/// fast, fine enough that a line or a letter moved by a tenth of a
/// millimetre changes pixels.
constexpr int ImageDpi = 60;
constexpr int PdfRasterDpi = 50;

QString pixelsFingerprint(const QImage &loaded)
{
    if (loaded.isNull())
        return QStringLiteral("(no image)");
    const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes = QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '\n';
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return vgtest::fingerprint(bytes);
}

/// The pages of a PDF as poppler rasterises them, one fingerprint a page.
QStringList pdfPageFingerprints(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    const vgtest::ProcessResult r = vgtest::runProgram(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(PdfRasterDpi), QStringLiteral("-png"), pdf,
                                     prefix});
    if (r.exitCode != 0)
        return {QStringLiteral("(pdftoppm failed: %1)").arg(QString::fromUtf8(r.err))};
    QStringList out;
    const QStringList pages = QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString &page : pages)
        out << pixelsFingerprint(QImage(QDir(folder).filePath(page)));
    return out;
}

} // namespace

class TestSheetGolden : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (vgtest::GoldenFile::updating())
            qInfo("recording the fingerprints in %s", qPrintable(GoldenPath));
    }

    void cleanupTestCase()
    {
        if (vgtest::GoldenFile::updating())
            QVERIFY(m_golden.save(QStringLiteral("# Fingerprints of the sheet files (tst_sheetgolden); "
                                                 "VG_UPDATE_GOLDEN=1 records them anew.\n")));
    }

    void sheetFiles_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("layouts");
        auto ending = [](SheetFileFormat format) {
            return format == SheetFileFormat::Dxf ? "dxf" : format == SheetFileFormat::Pdf ? "pdf" : "png";
        };
        // As first recorded: one hatch for cut and fill, the CAD colours.
        for (const QString &name : vgtest::goldenSheetNames()) {
            for (const bool paged : {false, true}) {
                for (const SheetFileFormat format : {SheetFileFormat::Dxf, SheetFileFormat::Pdf, SheetFileFormat::Png}) {
                    QTest::addRow("%s, %s, %s", qPrintable(name), paged ? "paged" : "one sheet", ending(format))
                        << name << paged << int(format) << false << int(PlotStyle::Screen) << false;
                }
            }
        }
        // Print-ready: cut and fill told apart, the plot styles, a DXF of layouts.
        for (const QString &name : vgtest::goldenSheetNames()) {
            QTest::addRow("%s, paged, dxf, cut and fill apart", qPrintable(name))
                << name << true << int(SheetFileFormat::Dxf) << true << int(PlotStyle::Print) << false;
            QTest::addRow("%s, paged, dxf, layouts", qPrintable(name))
                << name << true << int(SheetFileFormat::Dxf) << true << int(PlotStyle::Print) << true;
            QTest::addRow("%s, one sheet, pdf, print", qPrintable(name))
                << name << false << int(SheetFileFormat::Pdf) << true << int(PlotStyle::Print) << false;
            QTest::addRow("%s, paged, png, print", qPrintable(name))
                << name << true << int(SheetFileFormat::Png) << true << int(PlotStyle::Print) << false;
            QTest::addRow("%s, one sheet, png, monochrome", qPrintable(name))
                << name << false << int(SheetFileFormat::Png) << true << int(PlotStyle::Monochrome) << false;
        }
    }

    void sheetFiles()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, paged);
        QFETCH(int, format);
        QFETCH(bool, apart);
        QFETCH(int, style);
        QFETCH(bool, layouts);
        const SheetData data =
            vgtest::goldenSheet(sheet, apart ? vgtest::CutFill::Apart : vgtest::CutFill::OneHatch);
        QVERIFY2(data.problem.isEmpty(), qPrintable(data.problem));
        QVERIFY(!data.gsections.isEmpty());

        const QString key = QString::fromLatin1(QTest::currentDataTag());
        QTemporaryDir out(m_dir.filePath(QStringLiteral("run-XXXXXX")));
        QVERIFY(out.isValid());
        SheetExportOptions options;
        options.format = SheetFileFormat(format);
        options.paged = paged;
        options.dpi = ImageDpi;
        options.plotStyle = PlotStyle(style);
        options.layouts = layouts;
        const char *ending = format == int(SheetFileFormat::Dxf) ? "dxf" : format == int(SheetFileFormat::Pdf) ? "pdf" : "png";
        const QString path = out.filePath(QStringLiteral("sheet.%1").arg(QLatin1String(ending)));
        const SheetExportResult result = exportSheets(data, path, options);
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(!result.files.isEmpty());

        QStringList prints;
        for (const QString &file : result.files) {
            switch (SheetFileFormat(format)) {
            case SheetFileFormat::Dxf:
                prints << vgtest::fingerprint(vgtest::readFile(file));
                break;
            case SheetFileFormat::Png:
                prints << pixelsFingerprint(QImage(file));
                break;
            case SheetFileFormat::Pdf: {
                QTemporaryDir pages(m_dir.filePath(QStringLiteral("pages-XXXXXX")));
                prints << pdfPageFingerprints(file, pages.path());
                break;
            }
            }
        }
        const QString actual = prints.join(QLatin1Char(' '));

        const QString keep = qEnvironmentVariable("VG_GOLDEN_OUT");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            for (const QString &file : result.files) {
                const QString target = QDir(keep).filePath(
                    QString(key).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"))
                    + QLatin1Char('-') + QFileInfo(file).fileName());
                QFile::remove(target);
                QFile::copy(file, target);
            }
        }

        if (vgtest::GoldenFile::updating()) {
            m_golden.record(key, actual);
            return;
        }
        const QString recorded = m_golden.recorded(key);
        QVERIFY2(!recorded.isEmpty(), qPrintable(QStringLiteral("no fingerprint recorded for \"%1\"").arg(key)));
        QCOMPARE(actual, recorded);
    }

private:
    QTemporaryDir m_dir;
    vgtest::GoldenFile m_golden{GoldenPath};
};

QTEST_MAIN(TestSheetGolden)
#include "tst_sheetgolden.moc"
