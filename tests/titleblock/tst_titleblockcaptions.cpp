// SPDX-License-Identifier: GPL-3.0-or-later
// The 27 caption rows, the caption table and the label pairs built from them.
#include "model/datatype.h"
#include "titleblock/settitles.h"

#include <QtTest>

using namespace vg;

// Checks the caption rows by index and then the tables derived from them. Data rows give a row
// number with its key, English and locale text, and one row is compared in the row list, the key
// list and the default pairs at once. Further tests build a dictionary and a pair list from edited
// rows, feed in wrong row counts, and look a caption up through the stored-pairs path. Row order
// is the contract: position r means the same caption in each of these tables.
class TestTitleBlockCaptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsInOrder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("locale");
        QTest::newRow("first") << 0 << "CLIENT TITLE" << "Client" << "เจ้าของโครงการ";
        QTest::newRow("contractor") << 1 << "CONTRACTOR TITLE" << "Contractor" << "ผู้รับจ้าง";
        QTest::newRow("drawn") << 2 << "DRAWN" << "Drawn" << "เขียน";
        QTest::newRow("surveyed date") << 5 << "SURVEYED DATE" << "Surveyed Date" << "วันที่สำรวจ";
        QTest::newRow("drawing no") << 9 << "DRAWING NO" << "Drawing No." << "แบบเลขที่";
        QTest::newRow("project") << 11 << "PROJECT TITLE" << "Project" << "โครงการ";
        QTest::newRow("sheet no title") << 13 << "SHEET NO TITLE" << "Sheet No." << "แบบเลขที่";
        QTest::newRow("vertical, key ends in a blank") << 15 << "VERTICAL " << "Vertical" << "ทางดิ่ง";
        QTest::newRow("horizontal, key ends in a blank") << 16 << "HORIZONTAL " << "Horizontal" << "ทางราบ";
        QTest::newRow("vertical scale") << 17 << "VERTICAL SCALE" << "Vertical Scale" << "มาตราส่วนทางดิ่ง";
        QTest::newRow("notes") << 20 << "NOTES" << "Note" << "หมายเหตุ";
        QTest::newRow("geodetic") << 21 << "GEODETIC INFORMATION" << "Geodetic Information" << "ข้อมูลระบบพิกัด";
        QTest::newRow("no.") << 22 << "NO." << "No." << "ครั้งที่";
        QTest::newRow("last") << 26 << "REVISION" << "Revision" << "ครั้งที่แก้ไข";
    }

    void rowsInOrder()
    {
        QFETCH(int, row);
        const QVector<TitleBlockCaptionRow> &rows = titleBlockCaptionRows();
        // The size check comes before the at() calls, because a failed QCOMPARE leaves the
        // function and so a short list is never indexed out of range.
        QCOMPARE(rows.size(), NumMapLabels);
        QTEST(rows.at(row).key, "key");
        QTEST(rows.at(row).english, "english");
        QTEST(rows.at(row).locale, "locale");
        QTEST(titleBlockCaptionKeys().at(row), "key");
        QTEST(defaultTitleBlockCaptionPairs().at(row).english, "english");
        QTEST(defaultTitleBlockCaptionPairs().at(row).locale, "locale");
    }

    void keysAreDistinct()
    {
        QStringList keys = titleBlockCaptionKeys();
        QCOMPARE(keys.size(), 27);
        // removeDuplicates() returns how many entries it dropped, so 0 means that all 27 keys
        // differ.
        QCOMPARE(keys.removeDuplicates(), 0);
        // Each comparison adds 0 or 1. The two keys are "VERTICAL " and "HORIZONTAL ", whose final
        // blank belongs to the key.
        int endInBlank = 0;
        for (const QString &k : keys)
            endInBlank += k.endsWith(QLatin1Char(' '));
        QCOMPARE(endInBlank, 2);
    }

    void labelRecordsHoldTheDefaults()
    {
        // Walking both label records field by field gives the default pairs.
        const MapTexts pairs = mapTextsFromRecords(defaultMapLabelTitleBlock(), defaultMapLocaleTitleBlock());
        QCOMPARE(pairs, defaultTitleBlockCaptionPairs());
        QCOMPARE(defaultMapLabelTitleBlock().SurveyedDate, QStringLiteral("Surveyed Date"));
        QCOMPARE(defaultMapLocaleTitleBlock().Contractor, QStringLiteral("ผู้รับจ้าง"));
    }

    void tablesFromRows()
    {
        MapTexts rows = defaultTitleBlockCaptionPairs();
        // Blanks and tabs around a caption are stripped on the way into both tables, in English
        // and locale text alike.
        rows[2] = {QStringLiteral("  Drafted by \t"), QStringLiteral(" ผู้เขียน ")};
        // A caption of one blank trims to nothing. Its row must stay as an empty pair under its
        // key, or the size would fall to 26.
        rows[15] = {QStringLiteral(" "), QString()};
        MapDictionary dict;
        MapTexts pairs;
        QVERIFY(buildTitleBlockCaptions(rows, &dict, &pairs));
        QCOMPARE(dict.size(), 27);
        QCOMPARE(pairs.size(), 27);
        QCOMPARE(dict.value(QStringLiteral("DRAWN")), (MapTextPair{QStringLiteral("Drafted by"), QStringLiteral("ผู้เขียน")}));
        QCOMPARE(pairs.at(2), (MapTextPair{QStringLiteral("Drafted by"), QStringLiteral("ผู้เขียน")}));
        QCOMPARE(dict.value(QStringLiteral("VERTICAL ")), (MapTextPair{QString(), QString()}));
        QVERIFY(dict.contains(QStringLiteral("HORIZONTAL ")));
        // Only captions are trimmed, not keys: a lookup without the final blank must find nothing.
        QVERIFY(!dict.contains(QStringLiteral("HORIZONTAL")));
        for (int r = 0; r < 27; ++r)
            QCOMPARE(dict.value(titleBlockCaptionKeys().at(r)), pairs.at(r));
    }

    void wrongRowCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        // 26 and 28 are one off the required 27 on either side.
        QTest::newRow("26") << 26;
        QTest::newRow("28") << 28;
    }

    void wrongRowCount()
    {
        QFETCH(int, count);
        MapTexts rows;
        for (int i = 0; i < count; ++i)
            rows.append({QStringLiteral("E%1").arg(i), QStringLiteral("L%1").arg(i)});
        // Both outputs start with one entry, so a size of 1 after the refusal shows they were
        // neither filled nor cleared.
        MapDictionary dict{{QStringLiteral("kept"), {}}};
        MapTexts pairs{{QStringLiteral("kept"), QString()}};
        QVERIFY(!buildTitleBlockCaptions(rows, &dict, &pairs));
        QCOMPARE(dict.size(), 1);
        QCOMPARE(pairs.size(), 1);
        // The stored-pairs fallback gives the defaults.
        QCOMPARE(titleBlockMapDictionaryFor(rows), defaultTitleBlockMapDictionary());
    }

    void storedPairsUsedWhenComplete()
    {
        MapTexts rows = defaultTitleBlockCaptionPairs();
        // A complete set of 27 rows is used as given, so the edit must show up here while the
        // built-in table keeps "Client".
        rows[0].english = QStringLiteral("Owner");
        QCOMPARE(titleBlockMapDictionaryFor(rows).value(QStringLiteral("CLIENT TITLE")).english, QStringLiteral("Owner"));
        QCOMPARE(defaultTitleBlockMapDictionary().value(QStringLiteral("CLIENT TITLE")).english, QStringLiteral("Client"));
    }
};

QTEST_GUILESS_MAIN(TestTitleBlockCaptions)
#include "tst_titleblockcaptions.moc"
