// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/datatype.h"
#include "model/settings.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vg;

// Pins down the record types and their defaults, the tables that reach fields by position or name,
// and the small model classes built on them. Positions, counts and message texts are spelled out
// as literals, so a change to a record shows up here first.
class TestRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshStartDefaults()
    {
        // Nothing is assigned, so what is compared here comes from the member initialisers of the
        // record.
        const VantrelographSectionOptionsRec o;
        QCOMPARE(o.VertScale, 100.0);
        QCOMPARE(o.HozScale, 1000.0);
        QCOMPARE(o.NumDecimalElev, 3);
        QCOMPARE(o.NumDecimalDist, 3);
        QCOMPARE(o.GridLineType, 0);
        QCOMPARE(o.SurveyType, 0);
        QCOMPARE(o.NumSectionRows, 2);
        QCOMPARE(o.NumSectionColumns, 3);
        // The stored number is 3, so 3 - 2 = 1; the comparison is written with the offset of 2
        // taken off.
        QCOMPARE(o.SelectedTBlock - 2, 1); // "Type No.2"
        QCOMPARE(o.PaperSizeName, QStringLiteral("A1"));
        // Both are optional values and start out empty, which is not the same as a size of 0.
        QVERIFY(!o.PaperWidth && !o.UserPaperHeight);
        const PaperSizeRec p;
        QCOMPARE(p.Size, 2);
        QCOMPARE(p.Width, 817.0);
        QCOMPARE(p.Height, 570.0);
        const VantrelographInformationRec info;
        QCOMPARE(info.A, 6378137.0);
        QCOMPARE(info.CM, 99.0);
        QCOMPARE(info.LocaleLang, -1);
        QCOMPARE(info.NumMapText, 27);
    }

    void fieldTablesKeepDeclaredOrder()
    {
        // Adding or removing a field changes these counts. A field moved without changing the
        // count is caught by the names at fixed positions below.
        QCOMPARE(fieldCount<VantrelographSectionOptionsRec>(), 49);
        QCOMPARE(fieldCount<VantrelographInformationRec>(), 33);
        QCOMPARE(fieldCount<PaperSizeRec>(), 3);
        QCOMPARE(fieldCount<MapLabelTitleBlockRec>(), 27);
        QCOMPARE(fieldCount<WriteAppHeaderRec>(), 7);

        // Positions count from 0, so with 49 fields the last one is number 48. First, last and a
        // few inner places are checked; a field inserted early would shift the inner ones.
        const auto &opts = recordFields<VantrelographSectionOptionsRec>();
        QCOMPARE(QLatin1String(opts.front().name), QLatin1String("PaperSizeName"));
        QCOMPARE(QLatin1String(opts[21].name), QLatin1String("NumDecimalElev"));
        QCOMPARE(QLatin1String(opts[39].name), QLatin1String("SelectedTBlock"));
        QCOMPARE(QLatin1String(opts[46].name), QLatin1String("SwapLeftAndRight"));
        QCOMPARE(QLatin1String(opts[47].name), QLatin1String("CloseOpenEnds"));
        QCOMPARE(QLatin1String(opts.back().name), QLatin1String("SingleCutFillHatch"));
        // The kind tells how a field's value is to be handled, apart from its name: a flag, a
        // reserved place and a real that may be empty are told apart here.
        QVERIFY(opts.back().kind == FieldKind::Flag);
        QVERIFY(opts[18].kind == FieldKind::Flag);       // CalcInt
        QVERIFY(opts[43].kind == FieldKind::Reserved);   // Reserved1
        QVERIFY(opts[2].kind == FieldKind::OptionalReal); // PaperWidth

        const auto &info = recordFields<VantrelographInformationRec>();
        QCOMPARE(QLatin1String(info[4].name), QLatin1String("Reserved1"));
        QCOMPARE(QLatin1String(info[27].name), QLatin1String("LocaleLang"));
        QCOMPARE(QLatin1String(info.back().name), QLatin1String("Reserved6"));

        const auto &labels = recordFields<MapLocaleTitleBlockRec>();
        QCOMPARE(QLatin1String(labels.front().name), QLatin1String("Client"));
        QCOMPARE(QLatin1String(labels[10].name), QLatin1String("PlottedDate"));
        QCOMPARE(QLatin1String(labels.back().name), QLatin1String("Revision"));
    }

    void fieldsByPositionAndName()
    {
        VantrelographSectionOptionsRec o;
        const int i = fieldIndex<VantrelographSectionOptionsRec>(QStringLiteral("HozScale"));
        // The position found by name is used for reading and writing below, so name, position and
        // member must belong together.
        QCOMPARE(i, 10);
        QCOMPARE(std::get<double>(fieldValue(o, i)), 1000.0);
        // An integer is accepted for a real field and converted, so 500 is stored as 500.0.
        QVERIFY(setFieldValue(o, i, FieldValue(500)));
        QCOMPARE(o.HozScale, 500.0);
        // Text does not fit a real field: the call reports false, and the next line makes sure the
        // earlier 500.0 is still there.
        QVERIFY(!setFieldValue(o, i, FieldValue(QStringLiteral("x"))));
        QCOMPARE(o.HozScale, 500.0);

        const int pw = fieldIndex<VantrelographSectionOptionsRec>(QStringLiteral("PaperWidth"));
        // An empty optional is read as monostate rather than as 0, so a caller can tell "not set"
        // from a real value.
        QVERIFY(std::holds_alternative<std::monostate>(fieldValue(o, pw)));
        QVERIFY(setFieldValue(o, pw, FieldValue(12.5)));
        QCOMPARE(*o.PaperWidth, 12.5);
        // An unknown name gives -1, which must be checked before the result is used as a position.
        QCOMPARE(fieldIndex<VantrelographSectionOptionsRec>(QStringLiteral("NoSuchField")), -1);

        MapLabelTitleBlockRec en;
        // 26 is the last position of the 27 labels, so the write must land in Revision.
        QVERIFY(setFieldValue(en, 26, FieldValue(QStringLiteral("Rev"))));
        QCOMPARE(en.Revision, QStringLiteral("Rev"));
    }

    void defaultLabelPairs()
    {
        // The labels are stored as one text with commas between them. A label with a comma of its
        // own would split in two and bring the count above 27.
        QCOMPARE(defaultMapEngTexts().split(QLatin1Char(',')).size(), 27);
        QCOMPARE(defaultMapLocaleTexts().split(QLatin1Char(',')).size(), 27);
        const MapTexts pairs = defaultMapTexts();
        QCOMPARE(pairs.size(), NumMapLabels);
        QCOMPARE(pairs.first().english, QStringLiteral("Client"));
        QCOMPARE(pairs.first().locale, QStringLiteral("เจ้าของโครงการ"));
        QCOMPARE(pairs.last().english, QStringLiteral("Revision"));
        QCOMPARE(pairs.last().locale, QStringLiteral("ครั้งที่แก้ไข"));
        const VantrelographInformationRec info;
        QCOMPARE(info.MapEngTexts, defaultMapEngTexts());

        MapLabelTitleBlockRec en;
        MapLocaleTitleBlockRec th;
        en.Client = QStringLiteral("Owner");
        th.Revision = QStringLiteral("แก้ไข");
        // The two records are walked side by side and paired by position, so both need the same
        // field order. Setting the first field of one and the last of the other checks both ends
        // of the walk.
        const MapTexts walked = mapTextsFromRecords(en, th);
        QCOMPARE(walked.size(), 27);
        QCOMPARE(walked.first().english, QStringLiteral("Owner"));
        QCOMPARE(walked.last().locale, QStringLiteral("แก้ไข"));
    }

    void appHeader()
    {
        const WriteAppHeaderRec h = defaultWriteAppHeader();
        QCOMPARE(h.FullAppName, QStringLiteral("Vantrelograph"));
        QCOMPARE(h.Developer, QStringLiteral("Tomas Velkrandt"));
        QCOMPARE(h.CurrentVersion, QStringLiteral("4.1.512"));
        QCOMPARE(h.SectionType, 1);
    }

    void legacyDecimals()
    {
        QCOMPARE(effectiveDecimals(8224), 3);
        QCOMPARE(effectiveDecimals(2), 2);
    }

    void drawableOptions()
    {
        VantrelographSectionOptionsRec o;
        PaperSizeRec p;
        // An empty text means that the options can be drawn; otherwise the text says what is
        // wrong.
        QVERIFY(drawingOptionsProblem(o, p).isEmpty());
        o.HozScale = 0.0;
        QCOMPARE(drawingOptionsProblem(o, p),
                 QStringLiteral("the horizontal scale 0.0 cannot be drawn (it must be a positive number)"));
        // A fresh record removes the previous bad value, so that the next message can be about
        // nothing but the new one.
        o = VantrelographSectionOptionsRec();
        // NaN compares false with every number, so a test for "zero or less" would let it through;
        // it has to be refused as well.
        o.VertGridSpace = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(drawingOptionsProblem(o, p).contains(QStringLiteral("vertical grid spacing nan")));
        o = VantrelographSectionOptionsRec();
        p.Height = -1.0;
        QVERIFY(drawingOptionsProblem(o, p).startsWith(QStringLiteral("the paper height -1.0")));
    }

    void elevationExtremes_data()
    {
        QTest::addColumn<SectionPoints>("points");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        // The two numbers are fillers here, since an empty section has no extremes to compare them
        // with.
        QTest::newRow("no points") << SectionPoints{} << true << 0.0 << 0.0;
        // The second number of a point is its elevation. The lowest stands in the middle, so
        // taking the first or last point for an extreme would fail.
        QTest::newRow("unordered") << SectionPoints{{0, 12.5, 0}, {5, 10.0, 0}, {10, 14.25, 0}} << false << 10.0
                                   << 14.25;
        // One point is both lowest and highest. Being negative, it also shows up a search for the
        // highest that starts from 0.
        QTest::newRow("one point") << SectionPoints{{-3, -1.5, 0}} << false << -1.5 << -1.5;
    }

    void elevationExtremes()
    {
        QFETCH(SectionPoints, points);
        QFETCH(bool, empty);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        CrossSection s(0, QStringLiteral("0+000"), PaperPos{}, points);
        QCOMPARE(!s.minElevation().has_value(), empty);
        QCOMPARE(!s.maxElevation().has_value(), empty);
        // The optionals may be dereferenced just when there are points.
        if (!empty) {
            QCOMPARE(*s.minElevation(), minimum);
            QCOMPARE(*s.maxElevation(), maximum);
        }
        // Replacing the points recomputes; an empty list clears both.
        s.setSectionPoints({});
        QVERIFY(!s.minElevation() && !s.maxElevation());
        // Filling the section again after it was emptied must bring the extremes back.
        s.setSectionPoints(points);
        QCOMPARE(!s.minElevation().has_value(), empty);
    }

    void sectionsWithSameNameAreDistinct()
    {
        CrossSection a(0, QStringLiteral("0+100"), PaperPos{1, 2, 3}, {{0, 1, 0}});
        CrossSection b(1, QStringLiteral("0+100"), PaperPos{1, 2, 3}, {{0, 2, 0}});
        // Name and position agree, but the first argument and the elevation differ, so the
        // sections must not count as equal.
        QVERIFY(a != b);
        SectionLine line(QStringLiteral("550.0"));
        QVERIFY(line.sectionPoints().isEmpty());
        line.addPoints({{1, 2, 550}});
        // A second call replaces the points of the first: one point is left, with offset 3.0
        // rather than 1.0.
        line.addPoints({{3, 4, 550}});
        QCOMPARE(line.sectionPoints().size(), 1);
        QCOMPARE(line.sectionPoints().first().offset, 3.0);
    }

    void notifierAndError()
    {
        DirtyDataNeedSave n;
        // The spy has to be in place before the signal is sent, as it records just what is emitted
        // after it connects.
        QSignalSpy spy(&n, &DirtyDataNeedSave::needsave);
        n.emitNeedSaveSignal(1);
        QCOMPARE(spy.count(), 1);
        // The spy holds one list of arguments for a signal received: the outer first() is the
        // emission, the inner one its argument.
        QCOMPARE(spy.first().first().toInt(), 1);
        try {
            throw WrongFormatXSError(QStringLiteral("Open file is not Vantrelograph format."));
        } catch (const WrongFormatXSError &e) {
            QCOMPARE(e.message(), QStringLiteral("Open file is not Vantrelograph format."));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
