// SPDX-License-Identifier: GPL-3.0-or-later
// Sheet files made on all cores and streamed as they are drawn: the DXF a
// sink receives piece by piece is the file drawn whole, a sink that refuses
// ends the drawing, and an export reports its progress to the end or, when
// told to stop, leaves every file as it was.
#include "goldensheets.h"

#include "document/sheetpaging.h"
#include "dxf/savetodxf.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <utility>
#include <vector>

using namespace vg;

namespace {

/// The DXF of a sheet as the sink of drawSheetDxf gathers it.
std::string streamedDxf(const SheetData &sheet, const SectionCounts &counts, SheetDrawingStatus *status,
                        std::vector<std::pair<qint64, qint64>> *steps = nullptr)
{
    std::string file;
    SheetDrawingHooks hooks;
    hooks.counts = counts;
    if (steps)
        hooks.progress = [steps](qint64 done, qint64 total) {
            steps->emplace_back(done, total);
            return true;
        };
    *status = drawSheetDxf(
        sheet,
        [&file](const char *data, size_t size) {
            file.append(data, size);
            return true;
        },
        hooks);
    return file;
}

/// A road of n sections, more than the cores take at once.
SheetData longRoad(int n)
{
    return vg::prepareSheet(vgtest::generatedGround(n, 7u, 100.0), vgtest::generatedTypical(n, 100.0));
}

const char *endingOf(SheetFileFormat format)
{
    return format == SheetFileFormat::Dxf ? "dxf" : format == SheetFileFormat::Pdf ? "pdf" : "png";
}

} // namespace

class TestSheetStreaming : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void streamedDxfIsTheWholeFile_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("typical");
        for (const QString &name : vgtest::goldenSheetNames())
            QTest::addRow("%s, every section", qPrintable(name)) << name << -1 << -1;
        QTest::newRow("example, two ground sections counted") << QStringLiteral("example") << 2 << -1;
        QTest::newRow("example, one typical section counted") << QStringLiteral("example") << -1 << 1;
        QTest::newRow("example, no section counted") << QStringLiteral("example") << 0 << 0;
        QTest::newRow("a road of 61 sections") << QStringLiteral("long") << -1 << -1;
    }

    void streamedDxfIsTheWholeFile()
    {
        QFETCH(QString, sheet);
        QFETCH(int, ground);
        QFETCH(int, typical);
        const SheetData data = sheet == QLatin1String("long") ? longRoad(61) : vgtest::goldenSheet(sheet);
        const SectionCounts counts{ground, typical};
        // The file drawn whole, one section after another, on this thread.
        const std::string whole = sheetDrawing(composeSheetEntities(data, counts));
        SheetDrawingStatus status = SheetDrawingStatus::SinkFailed;
        std::vector<std::pair<qint64, qint64>> steps;
        const std::string streamed = streamedDxf(data, counts, &status, &steps);
        QCOMPARE(int(status), int(SheetDrawingStatus::Written));
        QCOMPARE(streamed.size(), whole.size());
        QVERIFY(streamed == whole);
        QVERIFY(whole.find("$HANDSEED") != std::string::npos);

        // Each section counts when it is measured and when it is written.
        const qint64 total = 2 * qint64(data.gsections.size());
        QVERIFY(!steps.empty());
        QCOMPARE(steps.front(), std::make_pair(qint64(0), total));
        QCOMPARE(steps.back(), std::make_pair(total, total));
        for (size_t k = 1; k < steps.size(); ++k)
            QVERIFY(steps[k].first >= steps[k - 1].first && steps[k].second == total);
    }

    void refusingSinkEndsTheDrawing_data()
    {
        QTest::addColumn<int>("accepted"); // pieces taken before the refusal; -1: all but the last
        QTest::newRow("refused at once") << 0;
        QTest::newRow("refused after the head") << 1;
        QTest::newRow("refused at the last piece") << -1;
    }

    void refusingSinkEndsTheDrawing()
    {
        QFETCH(int, accepted);
        // Long enough to come in several pieces of a megabyte.
        const SheetData data = longRoad(300);
        int pieces = 0;
        QCOMPARE(int(drawSheetDxf(data, [&](const char *, size_t) { return ++pieces > 0; })),
                 int(SheetDrawingStatus::Written));
        QVERIFY(pieces >= 3);
        if (accepted < 0)
            accepted = pieces - 1;
        int calls = 0;
        int callsAfterRefusal = 0;
        bool refused = false;
        const SheetDrawingStatus status = drawSheetDxf(data, [&](const char *, size_t) {
            if (refused)
                ++callsAfterRefusal;
            if (calls++ < accepted)
                return true;
            refused = true;
            return false;
        });
        QCOMPARE(int(status), int(SheetDrawingStatus::SinkFailed));
        QVERIFY(refused);
        QCOMPARE(callsAfterRefusal, 0);
    }

    void exportProgressAndCancel_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<int>("cancelAt"); // -1: never; 0, 1, 2: at the first, a middle, the last call
        for (const SheetFileFormat format : {SheetFileFormat::Dxf, SheetFileFormat::Pdf, SheetFileFormat::Png}) {
            for (const bool paged : {false, true}) {
                for (const int at : {-1, 0, 1, 2}) {
                    const char *when = at < 0 ? "to the end" : at == 0 ? "cancelled at once" : at == 1 ? "cancelled midway" : "cancelled at the end";
                    QTest::addRow("%s, %s, %s", endingOf(format), paged ? "paged" : "one sheet", when)
                        << int(format) << paged << at;
                }
            }
        }
    }

    void exportProgressAndCancel()
    {
        QFETCH(int, format);
        QFETCH(bool, paged);
        QFETCH(int, cancelAt);
        const SheetData sheet = vgtest::roadSheet(14, 14); // three sheets when paged
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("road.%1").arg(QLatin1String(endingOf(SheetFileFormat(format)))));
        const QStringList targets = sheetExportFiles(sheet, path, SheetFileFormat(format), paged);
        // What an earlier export left, which a cancelled one must not touch.
        for (const QString &t : targets)
            QVERIFY(vgtest::writeFile(t, "earlier " + t.toUtf8()));
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);

        SheetExportOptions options;
        options.format = SheetFileFormat(format);
        options.paged = paged;
        options.dpi = 20;
        std::vector<std::pair<qint64, qint64>> steps;
        options.progress = [&steps](qint64 done, qint64 total) {
            steps.emplace_back(done, total);
            return true;
        };
        const SheetExportResult whole = exportSheets(sheet, path, options);
        QVERIFY2(whole.ok, qPrintable(whole.message));
        QVERIFY(!whole.cancelled);
        QCOMPARE(whole.files, targets);
        const qint64 sections = sheet.gsections.size();
        const qint64 total = !paged ? (format == int(SheetFileFormat::Dxf) ? 2 * sections : sections)
                                    : (format == int(SheetFileFormat::Pdf) ? sections : targets.size());
        QVERIFY(steps.size() >= 2);
        QCOMPARE(steps.front(), std::make_pair(qint64(0), total));
        QCOMPARE(steps.back(), std::make_pair(total, total));
        for (size_t k = 1; k < steps.size(); ++k)
            QVERIFY(steps[k].first >= steps[k - 1].first && steps[k].second == total);
        if (cancelAt < 0)
            return;

        // Again over the earlier files, told to stop at one of the calls.
        for (const QString &t : targets)
            QVERIFY(vgtest::writeFile(t, "earlier " + t.toUtf8()));
        const size_t stopAt = cancelAt == 0 ? 0 : cancelAt == 1 ? steps.size() / 2 : steps.size() - 1;
        size_t call = 0;
        options.progress = [&](qint64, qint64) { return call++ != stopAt; };
        const SheetExportResult r = exportSheets(sheet, path, options);
        QVERIFY(!r.ok);
        QVERIFY(r.cancelled);
        QVERIFY(r.files.isEmpty());
        QCOMPARE(call, stopAt + 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
        for (const QString &t : targets)
            QCOMPARE(vgtest::readFile(t), QByteArray("earlier " + t.toUtf8()));
    }
};

QTEST_MAIN(TestSheetStreaming)
#include "tst_sheetstreaming.moc"
