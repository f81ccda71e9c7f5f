// SPDX-License-Identifier: GPL-3.0-or-later
// The layer every LandXML reader stands on: what parses and what is refused
// (with the element and its line), elements found by local name whatever the
// prefix, numbers and number lists read strictly, the units, and libxml2
// kept from printing.
#include "common/testutil.h"
#include "landxml/landxmltree.h"
#include "landxml/landxmlunits.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace vg;

namespace {

// A null pointer means the bytes were refused, and the reason is then in the object that error
// points to. The tests use the result both as that yes or no and as the tree itself.
std::unique_ptr<LandXmlTree> parse(const QByteArray &bytes, LandXmlError *error)
{
    return LandXmlTree::readBytes(bytes, error);
}

/// The reason a helper gave, or "" when it did not fail.
template <class F>
LandXmlError failureOf(F f)
{
    // Only LandXmlFailure is caught. Another exception type passes through and fails the test run
    // instead of being taken for a refusal.
    try {
        f();
    } catch (const LandXmlFailure &failure) {
        return failure.error;
    }
    // The kind Invalid is a filler here, because an error has to carry some kind. Success is told
    // by the empty reason, so callers test reason.isEmpty() and not the kind.
    return LandXmlError{LandXmlError::Invalid, QString(), 0, QString()};
}

const QByteArray kList = "<LandXML>\n<P>%1</P>\n</LandXML>";

} // namespace

class TestLandXmlTree : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests that need a path on disk. The folder is deleted together with the test
    // object.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // When this check fails, Qt Test skips the test functions, so none of them has to check the
    // folder again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Files that are no LandXML file, or not XML at all, are refused with the
    // kind of failure and the line where the parser gave up.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The kind travels as an int, so the enum needs no metatype declaration. The test casts
        // error.kind in the same way before comparing.
        QTest::addColumn<int>("kind");
        // The column is long because error.line is, and QCOMPARE wants the same type on both
        // sides. Values streamed into a row must match the column type exactly, hence 1L and not
        // 1. A 0 means that the refusal names no line, as in the two rows that declare entities.
        QTest::addColumn<long>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << int(LandXmlError::NotXml) << 1L << "not well-formed XML";
        QTest::newRow("blank") << QByteArray("  \n ") << int(LandXmlError::NotXml) << 2L << "not well-formed XML";
        QTest::newRow("truncated") << QByteArray("<LandXML version=\"1.2\">\n<Alignments>\n<Alignm")
                                   << int(LandXmlError::NotXml) << 3L << "not well-formed XML";
        QTest::newRow("unclosed tag") << QByteArray("<LandXML>\n<Units>\n</LandXML>") << int(LandXmlError::NotXml)
                                      << 3L << "not well-formed XML";
        // A prefix without an xmlns declaration breaks the namespace rules and not the basic XML
        // grammar. It has to be refused as not well-formed all the same.
        QTest::newRow("undeclared prefix")
            << QByteArray("<LandXML>\n<lx:Alignments/>\n</LandXML>") << int(LandXmlError::NotXml) << 2L
            << "not well-formed XML";
        // XML itself defines only amp, lt, gt, apos and quot. The nbsp entity comes from HTML and
        // is unknown here.
        QTest::newRow("undeclared entity") << QByteArray("<LandXML>\n<P>&nbsp;</P>\n</LandXML>")
                                           << int(LandXmlError::NotXml) << 2L << "not well-formed XML";
        // This is well-formed XML, so the kind changes to NotLandXml. The row spells out the
        // message with its line, the element and the explanation.
        QTest::newRow("a section file of ours")
            << QByteArray("<root version=\"1.0\">\n  <Header/>\n</root>\n") << int(LandXmlError::NotLandXml) << 1L
            << "line 1: root: not a LandXML file (its root element is \"root\", not LandXML)";
        // XML names are case-sensitive, so the right letters in the wrong case are still another
        // root element.
        QTest::newRow("lower case root") << QByteArray("<landxml/>") << int(LandXmlError::NotLandXml) << 1L
                                         << "its root element is \"landxml\"";
        // Entity expansion is never done: a file that declares entities, be it
        // the exponential "laughs" or a reference to another file, is refused
        // before anything in it is read.
        QTest::newRow("entity bomb")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
                          "<LandXML><Project name=\"&c;\"/></LandXML>")
            << int(LandXmlError::NotXml) << 0L << "DOCTYPE: declares entities";
        // The declaration alone is enough for the refusal, so the file it names does not have to
        // exist for the row to hold.
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [ <!ENTITY secret SYSTEM \"file:///etc/passwd\"> ]>\n"
                          "<LandXML><Project name=\"x\">&secret;</Project></LandXML>")
            << int(LandXmlError::NotXml) << 0L << "declares entities";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(long, line);
        QFETCH(QString, message);
        LandXmlError error;
        QVERIFY(!parse(bytes, &error));
        QCOMPARE(int(error.kind), kind);
        QCOMPARE(error.line, line);
        // The column holds a part of the message, so a row can state just the words that matter to
        // it.
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        // Messages from libxml2 usually end in a line feed. It must not reach the text shown to
        // the user.
        QVERIFY(!error.message().contains(QLatin1Char('\n')));
    }

    // A hostile size: one element's text beyond what libxml2 reads is
    // refused as such, not as a lack of memory.
    void hugeText()
    {
        QByteArray bytes = "<LandXML>\n<P>";
        // 11,000,000 bytes are a million more than the 10,000,000 that the expected message names
        // as the limit for one element's text.
        bytes += QByteArray(11 * 1000 * 1000, '7');
        bytes += "</P></LandXML>";
        LandXmlError error;
        QVERIFY(!parse(bytes, &error));
        QCOMPARE(int(error.kind), int(LandXmlError::NotXml));
        QVERIFY2(error.message().startsWith("line 2: an element holds more than 10,000,000 bytes of text"),
                 qPrintable(error.message()));
    }

    // libxml2 reports its errors to a handler: nothing reaches the terminal.
    void parserPrintsNothing()
    {
        const QString errPath = m_dir.filePath("stderr.txt");
        // Text already buffered for stderr has to go out now, or it would land in the file and
        // look like parser output.
        fflush(stderr);
        // freopen closes the stream's old descriptor, so a duplicate is kept to bring the original
        // target back afterwards.
        const int saved = dup(fileno(stderr));
        QVERIFY(freopen(qPrintable(errPath), "w", stderr));
        LandXmlError error;
        // Two kinds of refusal are tried, crossed tags and a declared entity. The second parse
        // runs only if the first one was refused.
        const bool refused = !parse("<LandXML>\n<A><B></A>\n", &error)
                             && !parse("<!DOCTYPE x [<!ENTITY e \"e\">]><LandXML>&e;</LandXML>", &error);
        // Flushing must come before dup2. Output still in the buffer would otherwise go to the
        // restored target, and the file would look empty although something was printed.
        fflush(stderr);
        dup2(saved, fileno(stderr));
        close(saved);
        // The checks wait until stderr is restored, because a failing QVERIFY returns at once and
        // would leave it redirected for the tests that follow.
        QVERIFY(refused);
        QCOMPARE(vgtest::readFile(errPath), QByteArray());
    }

    void unreadableFile()
    {
        LandXmlError error;
        QVERIFY(!LandXmlTree::readFile(m_dir.filePath("missing.xml"), &error));
        QCOMPARE(int(error.kind), int(LandXmlError::CannotRead));
        // The error object is used again and already holds CannotRead from the missing file. The
        // reason checked below is therefore what shows that the folder was recognised.
        QVERIFY(!LandXmlTree::readFile(m_dir.path(), &error));
        QCOMPARE(int(error.kind), int(LandXmlError::CannotRead));
        QCOMPARE(error.reason, QStringLiteral("is a folder"));
    }

    // Elements and attributes by local name, with a prefix, a default
    // namespace or none; text and CDATA both count as text.
    void localNames_data()
    {
        // There is no column for expected values: the three rows hold the same content under
        // different namespace forms and must all read alike.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no namespace") << QByteArray("<LandXML version=\"1.2\"><Project name=\"R\">a<![CDATA[b]]></Project>"
                                                    "<Project name=\"second\"/></LandXML>");
        QTest::newRow("default namespace")
            << QByteArray("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">"
                          "<Project name=\"R\">a<![CDATA[b]]></Project><Project name=\"second\"/></LandXML>");
        // Attributes carry the prefix too, on version and on the second name, while the first name
        // has none. Both forms have to be found by the local name.
        QTest::newRow("prefix") << QByteArray("<x:LandXML xmlns:x=\"http://www.landxml.org/schema/LandXML-1.2\" "
                                              "x:version=\"1.2\"><x:Project name=\"R\">a<![CDATA[b]]></x:Project>"
                                              "<x:Project x:name=\"second\"/></x:LandXML>");
    }
    void localNames()
    {
        QFETCH(QByteArray, bytes);
        LandXmlError error;
        const auto tree = parse(bytes, &error);
        QVERIFY2(tree, qPrintable(error.message()));
        QCOMPARE(tree->root().name(), QStringLiteral("LandXML"));
        QCOMPARE(tree->version(), QStringLiteral("1.2"));
        const QVector<LandXmlElement> projects = tree->root().children("Project");
        QCOMPARE(projects.size(), 2);
        QCOMPARE(projects[0].attribute("name"), std::optional<QString>(QStringLiteral("R")));
        // The plain "a" and the CDATA "b" are separate nodes in the tree, and text() joins them in
        // order.
        QCOMPARE(projects[0].text(), QStringLiteral("ab"));
        QCOMPARE(projects[1].attribute("name"), std::optional<QString>(QStringLiteral("second")));
        // An absent attribute gives an empty optional, which callers can tell from an attribute
        // that is present but holds "".
        QCOMPARE(projects[1].attribute("desc"), std::optional<QString>());
        // A child that does not exist comes back as a null element and not as a failure, so
        // optional parts such as Units can be probed.
        QVERIFY(tree->root().firstChild("Units").isNull());
        QCOMPARE(tree->root().descendants("Project").size(), 2);
    }

    void descendantsInDocumentOrder()
    {
        LandXmlError error;
        const auto tree = parse("<LandXML><A><P id=\"1\"><P id=\"2\"/></P></A><P id=\"3\"/><B><C><P id=\"4\"/></C></B>"
                                "</LandXML>",
                                &error);
        QVERIFY(tree);
        QStringList ids;
        // The ids are numbered in the order of the opening tags, so 2, nested inside 1, must come
        // before its parent's later neighbour 3. A missing id would appear as an empty string and
        // break the comparison.
        for (const LandXmlElement &p : tree->root().descendants("P"))
            ids << p.attribute("id").value_or(QString());
        QCOMPARE(ids, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(tree->root().firstChild("A").descendants("P").size(), 2);
    }

    // Number attributes: a missing or bad one names the element and its line.
    void numberAttributes_data()
    {
        // The whole attribute is spliced into the element, not just its value, so a row can also
        // leave sta out altogether.
        QTest::addColumn<QByteArray>("attribute");
        // Failing rows put 0.0 here as a filler; the test does not look at it when a message is
        // expected.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message"); // empty: read
        QTest::newRow("decimal") << QByteArray("sta=\"1250.75\"") << 1250.75 << "";
        QTest::newRow("blanks around") << QByteArray("sta=\" -3.5 \"") << -3.5 << "";
        QTest::newRow("exponent") << QByteArray("sta=\"1.5E2\"") << 150.0 << "";
        QTest::newRow("plus sign") << QByteArray("sta=\"+7\"") << 7.0 << "";
        QTest::newRow("missing") << QByteArray("name=\"x\"") << 0.0 << "line 2: CrossSect: has no sta attribute";
        QTest::newRow("empty") << QByteArray("sta=\"\"") << 0.0 << "line 2: CrossSect: sta holds \"\", which is not a number";
        QTest::newRow("comma decimal") << QByteArray("sta=\"12,5\"") << 0.0 << "sta holds \"12,5\", which is not a number";
        // The text begins with a valid 0. Reading has to cover the whole value, so a number
        // followed by other characters is refused.
        QTest::newRow("text") << QByteArray("sta=\"0+025\"") << 0.0 << "sta holds \"0+025\", which is not a number";
        QTest::newRow("not a number") << QByteArray("sta=\"NaN\"") << 0.0 << "which is not a number";
        // Infinity is treated as a number that breaks the size bound, while NaN in the row above
        // is no number at all. The two get different messages.
        QTest::newRow("infinite") << QByteArray("sta=\"INF\"") << 0.0 << "beyond 10000000.0";
        // 1e308 still fits in a double, so it is the bound that refuses it and not an overflow.
        QTest::newRow("huge") << QByteArray("sta=\"1e308\"") << 0.0 << "sta holds \"1e308\", beyond 10000000.0";
    }
    void numberAttributes()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(double, value);
        QFETCH(QString, message);
        LandXmlError error;
        const auto tree = parse("<LandXML>\n<CrossSect " + attribute + "/>\n</LandXML>", &error);
        QVERIFY(tree);
        const LandXmlElement cs = tree->root().firstChild("CrossSect");
        double got = 0.0;
        const LandXmlError failure = failureOf([&] { got = cs.number("sta"); });
        if (message.isEmpty()) {
            QVERIFY2(failure.reason.isEmpty(), qPrintable(failure.message()));
            QCOMPARE(got, value);
        } else {
            QVERIFY2(failure.message().contains(message), qPrintable(failure.message()));
            QCOMPARE(failure.line, 2L);
        }
    }

    // Number lists: white space of every kind between the numbers, whole
    // groups only, every token a finite number of survey size.
    void numberLists_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<QString>("message"); // empty: read
        QTest::newRow("pairs") << QByteArray("-1 2 3.5 4") << QVector<double>{-1, 2, 3.5, 4} << "";
        // Tabs, CR LF and leading and trailing breaks all count as separators and add no empty
        // values.
        QTest::newRow("line breaks and tabs") << QByteArray("\n\t-1\t2\r\n  3.5\n4\n")
                                              << QVector<double>{-1, 2, 3.5, 4} << "";
        // Blank text holds zero numbers, which is zero whole pairs, so the result is an empty list
        // and not a failure.
        QTest::newRow("nothing") << QByteArray("  ") << QVector<double>{} << "";
        QTest::newRow("odd count") << QByteArray("1 2 3") << QVector<double>{}
                                   << "line 2: P: holds 3 numbers, which is not a whole number of pairs";
        // Values are counted from 1 in messages, so the second token is "value 2". It is quoted
        // whole and not cut down to the leading 1 that could be read.
        QTest::newRow("letter O for zero") << QByteArray("1 1O2.5") << QVector<double>{}
                                           << "line 2: P: value 2, \"1O2.5\", is not a number";
        QTest::newRow("comma separated") << QByteArray("1,2 3,4") << QVector<double>{}
                                         << "value 1, \"1,2\", is not a number";
        // C2 A0 is the UTF-8 form of the non-breaking space, which does not count as a separator.
        // The literal is split because a hex escape takes every hex digit after it and would
        // swallow the 2.
        QTest::newRow("non-breaking space") << QByteArray("1\xC2\xA0" "2") << QVector<double>{} << "is not a number";
        QTest::newRow("infinite") << QByteArray("1 inf") << QVector<double>{} << "value 2, \"inf\", is beyond";
        // The bound applies to the magnitude: -2e7 is small as a signed value but 20,000,000 away
        // from zero.
        QTest::newRow("absurd") << QByteArray("1 -2e7") << QVector<double>{} << "value 2, \"-2e7\", is beyond";
    }
    void numberLists()
    {
        QFETCH(QByteArray, text);
        QFETCH(QVector<double>, values);
        QFETCH(QString, message);
        LandXmlError error;
        // replace() changes the array it is called on, so it works on a copy and leaves kList with
        // its placeholder for the next row.
        const auto tree = parse(QByteArray(kList).replace("%1", text), &error);
        QVERIFY2(tree, qPrintable(error.message()));
        QVector<double> got;
        const LandXmlError failure =
            failureOf([&] { got = tree->root().firstChild("P").numberTuples(2, QStringLiteral("pairs")); });
        if (message.isEmpty()) {
            QVERIFY2(failure.reason.isEmpty(), qPrintable(failure.message()));
            // The numbers come back as one flat list: two pairs give four values, in the order of
            // the file.
            QCOMPARE(got, values);
        } else {
            QVERIFY2(failure.message().contains(message), qPrintable(failure.message()));
        }
    }

    void plainNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("negative exponent") << "-1.25e-3" << true;
        // The C library's strtod would read this as 16, so the row pins down that only decimal
        // notation is accepted.
        QTest::newRow("hexadecimal") << "0x10" << false;
        QTest::newRow("two numbers") << "1 2" << false;
        QTest::newRow("empty") << "" << false;
        // The bound itself is allowed and only values above it are refused, as the next row shows
        // with half a unit more.
        QTest::newRow("bound") << "10000000" << true;
        QTest::newRow("beyond the bound") << "10000000.5" << false;
    }
    void plainNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QCOMPARE(parseLandXmlNumber(text).has_value(), ok);
    }

    void units_data()
    {
        QTest::addColumn<QByteArray>("units");
        QTest::addColumn<int>("system");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("message"); // empty: read
        // Without a Units element the system stays Unstated, so a caller can tell it from a file
        // that says metres, although the factor is 1 in both cases.
        QTest::newRow("none") << QByteArray() << int(LandXmlUnits::System::Unstated) << 1.0 << "";
        QTest::newRow("metre") << QByteArray("<Units><Metric linearUnit=\"meter\"/></Units>")
                               << int(LandXmlUnits::System::Metric) << 1.0 << "";
        QTest::newRow("millimetre") << QByteArray("<Units><Metric linearUnit=\"millimeter\"/></Units>")
                                    << int(LandXmlUnits::System::Metric) << 0.001 << "";
        QTest::newRow("metric, unit not given") << QByteArray("<Units><Metric areaUnit=\"hectare\"/></Units>")
                                                << int(LandXmlUnits::System::Metric) << 1.0 << "";
        // The survey foot is 1200/3937 = 0.3048006 m, against 0.3048 m for the foot of the next
        // row. Over 1,000,000 feet the difference is about 0.6 m, so the two must not be merged.
        QTest::newRow("US survey foot") << QByteArray("<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>")
                                        << int(LandXmlUnits::System::Imperial) << 1200.0 / 3937.0 << "";
        QTest::newRow("foot") << QByteArray("<Units><Imperial linearUnit=\"foot\"/></Units>")
                              << int(LandXmlUnits::System::Imperial) << 0.3048 << "";
        QTest::newRow("foot in a metric file")
            << QByteArray("<Units>\n<Metric linearUnit=\"foot\"/></Units>") << 0 << 0.0
            << "line 4: Metric: linearUnit \"foot\" is not a length unit of the metric system (millimeter, centimeter, "
               "meter, kilometer)";
        QTest::newRow("unknown unit") << QByteArray("<Units><Imperial linearUnit=\"rod\"/></Units>") << 0 << 0.0
                                      << "linearUnit \"rod\" is not a length unit of the imperial system";
    }
    void units()
    {
        QFETCH(QByteArray, units);
        QFETCH(int, system);
        QFETCH(double, metres);
        QFETCH(QString, message);
        LandXmlError error;
        const auto tree = parse("<LandXML>\n\n" + units + "</LandXML>", &error);
        QVERIFY(tree);
        LandXmlUnits read;
        const LandXmlError failure = failureOf([&] { read = readLandXmlUnits(tree->root()); });
        if (!message.isEmpty()) {
            QVERIFY2(failure.message().contains(message), qPrintable(failure.message()));
            // The system and metres columns of a failing row are fillers, so the test stops before
            // comparing them.
            return;
        }
        QVERIFY2(failure.reason.isEmpty(), qPrintable(failure.message()));
        QCOMPARE(int(read.system), system);
        QCOMPARE(read.metresPerUnit(), std::optional<double>(metres));
    }

    // Which reader a file needs, from its first element.
    void looksLikeLandXml_data()
    {
        // These are only the beginnings of files, and several never close their root element. The
        // check must decide without needing a well-formed document.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("landxml");
        QTest::newRow("declaration and comment")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- exported -->\n<LandXML version=\"1.2\">") << true;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<LandXML>") << true;
        QTest::newRow("prefix") << QByteArray("<lx:LandXML xmlns:lx=\"u\">") << true;
        // The internal subset has a > of its own, so a search that stops at the first > would take
        // the wrong place for the end of the DOCTYPE.
        QTest::newRow("document type") << QByteArray("<!DOCTYPE LandXML [ <!ELEMENT a ANY> ]>\n<LandXML/>") << true;
        QTest::newRow("section file") << QByteArray("<root version=\"1.0\">") << false;
        // The name has to match as a whole; starting with LandXML is not enough.
        QTest::newRow("longer name") << QByteArray("<LandXMLProject>") << false;
        QTest::newRow("text") << QByteArray("LandXML") << false;
    }
    void looksLikeLandXml()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, landxml);
        const QString path = m_dir.filePath("head.xml");
        QVERIFY(vgtest::writeFile(path, head));
        // The vg:: is needed, because this test method has the same name and would hide the
        // function under test.
        QCOMPARE(vg::looksLikeLandXml(path), landxml);
    }

    // Line numbers past 65535 are counted, not stuck at the largest short.
    void bigLineNumbers()
    {
        QByteArray bytes = "<LandXML>\n";
        for (int line = 2; line <= 80000; ++line)
            bytes += "<P/>\n";
        bytes += "<CrossSect sta=\"x\"/>\n</LandXML>\n";
        LandXmlError error;
        const auto tree = parse(bytes, &error);
        QVERIFY(tree);
        // The value "x" is there only to make number() fail, because the failure is what carries
        // the line.
        const LandXmlError failure = failureOf([&] { tree->root().firstChild("CrossSect").number("sta"); });
        QCOMPARE(failure.line, 80001L);
    }
};

// The tests need no window, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TestLandXmlTree)
#include "tst_landxmltree.moc"
