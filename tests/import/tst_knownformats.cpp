// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "import/compilexsfile.h"
#include "import/importhecras.h"
#include "import/importtestutil.h"
#include "import/importtext.h"
#include "import/knownformats.h"

#include <QtTest>

using namespace vg;

// Checks the list of known formats at three levels: names by index, the records found under those
// names, and the samples read with them. The index is also what ProcessXSTextFile takes to choose
// a format.
class TestKnownFormats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesInOrder()
    {
        // Names are pinned at chosen places in the list, so a format inserted or moved before one
        // of them shows up here.
        QCOMPARE(knownFormatName(0), QStringLiteral("Arial Services Kork"));
        QCOMPARE(knownFormatName(8), QStringLiteral("Intra"));
        QCOMPARE(knownFormatName(15), QStringLiteral("North Dakota D.O.T. Diginetic"));
        QCOMPARE(knownFormatName(19), QStringLiteral("Station-Offset(Sta,Offset,Elev)"));
        QCOMPARE(knownFormatName(22), QStringLiteral("TerraModel Road(4 decimals)"));
        QCOMPARE(knownFormatName(23), QStringLiteral("TerraModel Road(3 decimals)"));
        QCOMPARE(knownFormatName(24), QStringLiteral("Dotsoft Mapworks"));
        QCOMPARE(knownFormatName(HecRasFormatIndex), QStringLiteral("HEC-RAS"));
        // The survey points come after the 26, so that their numbers stay.
        QCOMPARE(knownFormatName(SurveyPointsFormatIndex), QStringLiteral("Survey points (section, E, N, Z)"));
        QCOMPARE(SurveyPointsFormatIndex, 26);
        // An index just past either end gives an empty name rather than an error.
        QVERIFY(knownFormatName(NumKnownFormats).isEmpty());
        QVERIFY(knownFormatName(-1).isEmpty());
    }

    // Every pattern format has exactly one record, in the table of its family.
    void recordsByFamily()
    {
        QCOMPARE(OneLineOnePointPatterns().size(), 8);
        QCOMPARE(OneLineManyPointsPatterns().size(), 8);
        QCOMPARE(GroupPatterns().size(), 9);
        // The tables are held by address, not copied, together with the family name that each of
        // their records must carry.
        const QVector<QPair<const QVector<ImportFormatRecord> *, QString>> tables = {
            {&OneLineOnePointPatterns(), QStringLiteral("ONELINEONEPOINT")},
            {&OneLineManyPointsPatterns(), QStringLiteral("ONELINEMANYPOINTS")},
            {&GroupPatterns(), QStringLiteral("GROUP")}};
        QSet<QString> names;
        for (const auto &t : tables) {
            for (const ImportFormatRecord &r : *t.first) {
                QCOMPARE(r.text(QStringLiteral("PatternName")), t.second);
                names.insert(r.text(QStringLiteral("ImportName")));
            }
        }
        // The set drops duplicates, so 25 names from 8 + 8 + 9 records means that no two records
        // share one.
        QCOMPARE(names.size(), 25);
        // The reverse check: each name listed before HEC-RAS must lead to a record of exactly that
        // name. The pointer is checked first because a name without a record gives null.
        for (int i = 0; i < HecRasFormatIndex; ++i) {
            const ImportFormatRecord *r = findImportFormatRecord(knownFormatName(i));
            QVERIFY2(r, qPrintable(knownFormatName(i)));
            QCOMPARE(r->text(QStringLiteral("ImportName")), knownFormatName(i));
        }
        // HEC-RAS is a known format but has no pattern record. The search respects case: "Intra"
        // is found, "intra" is not.
        QVERIFY(!findImportFormatRecord(QStringLiteral("HEC-RAS")));
        QVERIFY(!findImportFormatRecord(QStringLiteral("intra")));
    }

    void recordValues()
    {
        const ImportFormatRecord *wspro = findImportFormatRecord(QStringLiteral("WSPro"));
        QCOMPARE(wspro->integer(QStringLiteral("Header")), 6);
        QCOMPARE(wspro->text(QStringLiteral("DD")), QStringLiteral("XS"));
        QCOMPARE(wspro->text(QStringLiteral("DT")), QStringLiteral("GR"));
        QCOMPARE(wspro->integer(QStringLiteral("NumOffsetDecimal")), 4);
        QCOMPARE(wspro->integer(QStringLiteral("NumElevDecimal")), 3);
        const ImportFormatRecord *cooper = findImportFormatRecord(QStringLiteral("Cooper Eng"));
        // These keys are missing from the record altogether, which has() reports.
        QVERIFY(!cooper->has(QStringLiteral("DD")));
        QVERIFY(!cooper->has(QStringLiteral("DT")));
        const ImportFormatRecord *dotsoft = findImportFormatRecord(QStringLiteral("Dotsoft Mapworks"));
        // The flag is stored as the text "True", so a comparison with it depends on the capital
        // letter.
        QCOMPARE(dotsoft->text(QStringLiteral("DontFixDecimal")), QStringLiteral("True"));
        const ImportFormatRecord *hydro = findImportFormatRecord(QStringLiteral("HydroNav"));
        QCOMPARE(hydro->integer(QStringLiteral("MaxPointsPerLine")), 500);
        QCOMPARE(hydro->integer(QStringLiteral("MinimumPatterns")), 6);
        QCOMPARE(hydro->integer(QStringLiteral("Header")), 10);
        const ImportFormatRecord *ragan = findImportFormatRecord(QStringLiteral("Ragan Smith"));
        QCOMPARE(ragan->text(QStringLiteral("RepeatedPattern")), QStringLiteral("/OSx10[6]/ELx10[5]/DD[20]"));
    }

    void exampleTokenCounts()
    {
        QList<int> counts;
        for (const ImportFormatRecord &r : OneLineOnePointPatterns())
            counts << countTokens(r.text(QStringLiteral("Example")));
        // The counts follow the order of the records in the table, so moving a record changes this
        // list too. A count of 1 means that the example has no separator between its values.
        QCOMPARE(counts, (QList<int>{2, 3, 3, 3, 1, 1, 5, 4}));
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("spaces") << "  550.0  -1.0 5" << QStringList{"550.0", "-1.0", "5"};
        // Blanks around a comma and repeated commas form one separator, and the last comma adds no
        // empty token, so three tokens remain.
        QTest::newRow("comma runs") << "1,,2 , 3," << QStringList{"1", "2", "3"};
        QTest::newRow("tabs") << "\t1\t,\t2" << QStringList{"1", "2"};
        QTest::newRow("only separators") << " , ,\t" << QStringList{};
        // A minus sign doesn't start a new token: values printed without a gap stay together as
        // one.
        QTest::newRow("glued") << "-163-163" << QStringList{"-163-163"};
    }
    void tokens()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, tokens);
        QVector<QStringView> views;
        // The tokens are views into line, which lives until the end of the test. They are copied
        // to strings only for the comparison.
        splitTokens(line, &views);
        QStringList got;
        for (QStringView v : views)
            got << v.toString();
        QCOMPARE(got, tokens);
        QCOMPARE(countTokens(line), tokens.size());
    }

    // Each sample of a pattern format imports into the five sections of the
    // survey, 13 points each, offsets -50 to 50.
    void samplesImport_data()
    {
        QTest::addColumn<int>("index");
        // One row for each pattern format. HEC-RAS has its own parser and is tested in
        // hecRasSampleImports.
        for (int i = 0; i < HecRasFormatIndex; ++i)
            QTest::newRow(qPrintable(knownFormatName(i))) << i;
    }
    void samplesImport()
    {
        QFETCH(int, index);
        ProcessXSTextFile reader(QStringLiteral("sample.txt"), index);
        // The text is handed over directly; this test creates no file called sample.txt. The
        // result is optional and must be checked before it is used.
        const auto result = reader.processText(knownFormatExample(index));
        QVERIFY(result.has_value());
        QCOMPARE(vgtest::namesText(*result), QStringLiteral("550.0|600.0|650.0|700.0|750.0"));
        for (const SectionLine &line : *result) {
            const SectionPoints &points = line.sectionPoints();
            // A failed comparison leaves the test here, so first() and last() below are not called
            // on an empty list.
            QCOMPARE(points.size(), 13);
            QCOMPARE(points.first().offset, -50.0);
            QCOMPARE(points.last().offset, 50.0);
            // Strictly rising offsets rule out both a wrong order and a point read twice.
            for (int i = 1; i < points.size(); ++i)
                QVERIFY(points[i].offset > points[i - 1].offset);
            for (const SectionPoint &p : points) {
                QVERIFY(p.elevation < -1.0 && p.elevation >= -2.5);
                // The third value of each point holds the station of its section, written as in
                // the name: 550 must give "550.0".
                QCOMPARE(shortestReal(p.third), line.sectionName());
            }
        }
        // The bank at station 550, offset -50, in the precision of the format.
        VG_FUZZY_COMPARE(result->first().sectionPoints().first().elevation, -1.68835, 0.051);
    }

    void hecRasSampleImports()
    {
        // This parser does its work on construction: there is no separate call to start it, and
        // success() tells whether it could read the text.
        ParseHecRasFile parser(QStringLiteral("sample.geo"), knownFormatExample(HecRasFormatIndex));
        QVERIFY(parser.success());
        QCOMPARE(vgtest::namesText(parser.sectionLines()), QStringLiteral("100|50|0"));
        // Pins one coordinate triple of the sample with all its digits, so that the text can't be
        // shortened or rounded unnoticed.
        QVERIFY(knownFormatExample(HecRasFormatIndex).contains(QStringLiteral("308645.408679598, 8037666.88667112, -9.9498836035373")));
    }
};

QTEST_GUILESS_MAIN(TestKnownFormats)
#include "tst_knownformats.moc"
