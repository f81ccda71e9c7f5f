// SPDX-License-Identifier: GPL-3.0-or-later
// The template file: the JSON form read back exactly, and every value that
// cannot be used refused with its field and value named.
#include "design/designtemplate.h"

#include <QtTest>

using namespace vg;

namespace {

// Feeds JSON text to parseTemplateJson and checks either the template it yields or the error it
// gives. Two tests take the good path: one compares a parsed template value by value, the other
// sends a changed template through templateJson and back. The two table tests take the failing
// path, where Qt Test runs the method once per row of its _data partner. One holds well-formed
// JSON with unusable contents, the other input that fails before any field is looked at. TwoLane
// serves both the round trip and the truncated row, so its first 40 bytes also fix an expected
// column.
const QByteArray TwoLane = R"({"left": [{"width": 3.5, "slope": -2.0}, {"width": 1.5, "slope": -4.0}],
 "right": [{"width": 3.5, "slope": -2.0}, {"width": 1.5, "slope": -4.0}],
 "cut_slope": 2.0, "fill_slope": 2.0})";

} // namespace

class TestDesignTemplate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheForm()
    {
        // The left list has three elements but gives two segments, because the ditch element goes
        // into its own optional. The unknown key "name" must not cause an error, and the whole
        // number 3 must read as 3.0.
        const TemplateReadResult r = parseTemplateJson(R"({"left": [{"width": 3.5, "slope": -2.0},
            {"width": 1.5, "slope": -4.0}, {"ditch": {"width": 1.0, "depth": 0.5}}],
            "right": [{"width": 3.0, "slope": 2.5}], "cut_slope": 1.5, "fill_slope": 3,
            "name": "passed over"})");
        // QVERIFY2 returns from the test on failure, so the value is not dereferenced below when
        // parsing failed.
        QVERIFY2(r.ok(), qPrintable(r.error));
        const DesignTemplate &t = *r.value;
        QCOMPARE(t.left.segments.size(), 2);
        // The extra parentheses are needed: braces do not shield the comma from the preprocessor,
        // which would otherwise see three macro arguments.
        QCOMPARE(t.left.segments[0], (TemplateSegment{3.5, -2.0}));
        QCOMPARE(t.left.segments[1], (TemplateSegment{1.5, -4.0}));
        QVERIFY(t.left.ditch.has_value());
        QCOMPARE(*t.left.ditch, (TemplateDitch{1.0, 0.5}));
        QCOMPARE(t.right.segments.size(), 1);
        QCOMPARE(t.right.segments[0], (TemplateSegment{3.0, 2.5}));
        QVERIFY(!t.right.ditch);
        QCOMPARE(t.cutSlope, 1.5);
        QCOMPARE(t.fillSlope, 3.0);
    }

    void writesWhatItReads()
    {
        DesignTemplate t = *parseTemplateJson(TwoLane).value;
        // Only the right side gets a ditch, so the round trip covers a side with one and a side
        // without.
        t.right.ditch = TemplateDitch{1.25, 0.6};
        t.right.segments[1].slope = 0.1; // a value with no short binary form
        const TemplateReadResult back = parseTemplateJson(templateJson(t));
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(*back.value, t);
    }

    // Nothing a file holds gets past the reader unseen: each row names the
    // field and the value, as the user has to find them in the file.
    void refusals_data()
    {
        // The column types must match the QFETCH types in refusals(). A plain literal streamed
        // into a row is stored as QString, so JSON given as a literal has to be wrapped in
        // QByteArray.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        const QByteArray side = R"([{"width": 3.5, "slope": -2.0}])";
        // Builds a file around a given left side; the right side is always valid, and so are the
        // slopes unless rest replaces them. That keeps the fault under test the only one, so the
        // order in which the reader checks fields does not matter.
        auto with = [&](const QByteArray &left, const QByteArray &rest = R"("cut_slope": 2, "fill_slope": 2)") {
            return "{\"left\": " + left + ", \"right\": " + side + ", " + rest + "}";
        };
        // Written out in full because the helper always emits both sides.
        QTest::newRow("left missing") << QByteArray(R"({"right": [{"width": 1, "slope": 0}], "cut_slope": 2,
            "fill_slope": 2})") << "left: missing; each side needs its list of segments";
        QTest::newRow("right missing") << QByteArray(R"({"left": [{"width": 1, "slope": 0}], "cut_slope": 2,
            "fill_slope": 2})") << "right: missing; each side needs its list of segments";
        QTest::newRow("side empty") << with("[]") << "left: has no segments; each side needs at least one";
        QTest::newRow("side not a list") << with(R"({"width": 3})") << "left: expected a list of segments, not an object";
        // Indexes count from 0 within the list: the bad width is in the second segment, hence
        // left[1].
        QTest::newRow("width zero") << with(R"([{"width": 3.5, "slope": -2}, {"width": 0, "slope": -4}])")
                                    << "left[1].width: must be above 0, not 0";
        QTest::newRow("width negative") << with(R"([{"width": -3.5, "slope": -2}])")
                                        << "left[0].width: must be above 0, not -3.5";
        QTest::newRow("width a text") << with(R"([{"width": "3.5", "slope": -2}])")
                                      << "left[0].width: expected a number, not \"3.5\"";
        // The misspelt key is passed over like any unknown one, so the fault shows up as the
        // missing width.
        QTest::newRow("width missing") << with(R"([{"widht": 3.5, "slope": -2}])") << "left[0].width: missing";
        QTest::newRow("slope missing") << with(R"([{"width": 3.5}])") << "left[0].slope: missing";
        QTest::newRow("slope null") << with(R"([{"width": 3.5, "slope": null}])")
                                    << "left[0].slope: expected a number, not null";
        QTest::newRow("slope beyond reason") << with(R"([{"width": 3.5, "slope": 1e6}])")
                                             << "left[0].slope: must be at most 10000 %, not 1000000";
        QTest::newRow("width beyond reason") << with(R"([{"width": 1e300, "slope": 1}])")
                                             << "left[0].width: must be at most 10000 m, not 1e+300";
        QTest::newRow("segment not an object") << with("[3.5]") << "left[0]: expected a segment";
        QTest::newRow("cut slope zero") << with(side, R"("cut_slope": 0, "fill_slope": 2)")
                                        << "cut_slope: must be above 0, not 0";
        QTest::newRow("fill slope negative") << with(side, R"("cut_slope": 2, "fill_slope": -1.5)")
                                             << "fill_slope: must be above 0, not -1.5";
        QTest::newRow("fill slope missing") << with(side, R"("cut_slope": 2)") << "fill_slope: missing";
        QTest::newRow("cut slope a flag") << with(side, R"("cut_slope": true, "fill_slope": 2)")
                                          << "cut_slope: expected a number, not true";
        // A misplaced ditch is named by its place in the list, left[0].ditch, while faults inside
        // a ditch that stands last are named left.ditch.
        QTest::newRow("ditch not last") << with(R"([{"ditch": {"width": 1, "depth": 0.5}}, {"width": 1, "slope": 0}])")
                                        << "left[0].ditch: the ditch must be the last element of the side";
        QTest::newRow("ditch depth zero") << with(R"([{"width": 1, "slope": 0}, {"ditch": {"width": 1, "depth": 0}}])")
                                          << "left.ditch.depth: must be above 0, not 0";
        QTest::newRow("ditch width missing") << with(R"([{"width": 1, "slope": 0}, {"ditch": {"depth": 0.5}}])")
                                             << "left.ditch.width: missing";
        QTest::newRow("ditch not an object") << with(R"([{"width": 1, "slope": 0}, {"ditch": 1}])")
                                             << "left.ditch: expected {\"width\": ..., \"depth\": ...}, not 1";
        // A ditch does not count as a segment, so this side is as empty as [].
        QTest::newRow("only a ditch") << with(R"([{"ditch": {"width": 1, "depth": 0.5}}])")
                                      << "left: has no segments; each side needs at least one";
        // 101 repeats, each with its trailing comma, plus a last one without make 102 segments.
        // The message gives the full count, not the first number over the limit.
        QTest::newRow("too many segments")
            << with("[" + QByteArray(R"({"width": 1, "slope": 0},)").repeated(101) + R"({"width": 1, "slope": 0}])")
            << "left: 102 segments; a side holds at most 100";
    }
    void refusals()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const TemplateReadResult r = parseTemplateJson(json);
        QVERIFY(!r.ok());
        // Only the start is compared, so a row may leave out the tail of a message, as "left[0]:
        // expected a segment" does.
        QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
    }

    // Broken files of every kind give one line and never a template.
    void badJson_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "line 1, column 1: not valid JSON";
        // The 40 bytes end with the comma after the first segment: 10 for the opening, 29 for the
        // segment, 1 for the comma. The error points at that last byte, not one past it.
        QTest::newRow("truncated") << TwoLane.left(40) << "line 1, column 40: not valid JSON";
        // Columns count from 1 and start again on each line; column 17 of the second line is the
        // second of the two commas.
        QTest::newRow("second line") << QByteArray("{\"left\": [\n  {\"width\": 3.5,, \"slope\": 1}]}")
                                     << "line 2, column 17: not valid JSON";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "expected an object";
        // The explicit length is needed because the data starts with a zero byte, at which a plain
        // C string would end and leave the array empty.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4) << "line 1, column 1: not valid JSON";
        QTest::newRow("deep nesting") << QByteArray(100000, '[') << "not valid JSON";
        // Blanks alone are not valid JSON either, so this row passes only if the size is reported
        // ahead of any syntax error.
        QTest::newRow("too large") << QByteArray(2 * 1024 * 1024, ' ') << "larger than 1 MB";
    }
    void badJson()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const TemplateReadResult r = parseTemplateJson(bytes);
        QVERIFY(!r.ok());
        // The text may stand anywhere in the message, unlike in refusals().
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        QVERIFY(!r.error.contains(QLatin1Char('\n')));
    }
};

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDesignTemplate)
#include "tst_designtemplate.moc"
