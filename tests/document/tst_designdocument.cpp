// SPDX-License-Identifier: GPL-3.0-or-later
// The design through the document layer: which reader a profile file gets,
// template files written and read back, and a ground document turned into a
// new typical document section by section.
#include "common/testutil.h"
#include "document/designdocument.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

// Checks the design functions of the document layer, on files in a temporary folder and on small
// documents built in memory. The helpers supply a template with one flat 4 m segment on each side,
// a level profile and a ground document, so expected points and stations can be worked out by
// hand. The file tests write bytes and read them back through the openers. The design tests pass
// the three inputs to designTypicalDocument() and look at either the finished document or its
// refusal.
DesignTemplate oneLane()
{
    DesignTemplate t;
    t.left.segments = {{4.0, 0.0}};
    t.right = t.left;
    return t;
}

// Two points of equal height, so the elevation is z all the way between them. The default range
// ends at station 1000, the limit the refusal tests step over.
VerticalProfile level(double z, double from = 0.0, double to = 1000.0)
{
    return VerticalProfile({{from, z, 0.0, 0}, {to, z, 0.0, 0}});
}

SectionDocument ground(const QVector<QPair<QString, SectionPoints>> &sections)
{
    SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
    // The size before appending serves as the key, so keys run 0, 1, 2 in document order.
    // designsEverySection() relies on this when it compares key() with the index.
    for (const auto &s : sections)
        doc.sections.append(CrossSection(doc.sections.size(), s.first, {12.5, 30.0, 104.0}, s.second));
    // Set so that the check for an untitled typical document means something: the ground's name
    // must not be carried over.
    doc.fileName = QStringLiteral("/somewhere/road.gxml");
    return doc;
}

// Lies 2 below the level(100.0) profile and reaches to 30 on both sides, wide enough for the fill
// slopes to meet it.
const SectionPoints Flat98 = {{-30.0, 98.0, 0.0}, {30.0, 98.0, 0.0}};

} // namespace

class TestDesignDocument : public QObject
{
    Q_OBJECT
private:
    // Shared by all tests of the run, so names matter: nothing may write none.csv, which has to
    // stay missing.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // LandXML by its ending or by its first character, CSV otherwise.
    void profileReaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Holds either the elevation at station 100 or a part of the expected error, depending on
        // whether the file can be read.
        QTest::addColumn<QString>("result");
        const QByteArray xml = "<LandXML><ProfAlign><PVI>0 10</PVI><PVI>100 12</PVI></ProfAlign></LandXML>";
        QTest::newRow("xml ending") << "p.xml" << xml << "12";
        // The ending wins over the content and its case does not matter: the CSV text goes to the
        // XML reader and fails there.
        QTest::newRow("XML ending, CSV inside") << "p.XML" << QByteArray("0,10,0\n100,12,0\n") << "not well-formed";
        // The byte order mark, line break and spaces must be skipped before the first character is
        // judged.
        QTest::newRow("LandXML under another name") << "p.prof" << "\xEF\xBB\xBF\n  " + xml << "12";
        QTest::newRow("csv") << "p.csv" << QByteArray("0,10,0\n100,12,0\n") << "12";
        QTest::newRow("missing") << "none.csv" << QByteArray() << "Cannot read file";
    }
    void profileReaders()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        // Empty bytes mean that the file is not created, which is how the "missing" row works.
        if (!bytes.isEmpty())
            QVERIFY(vgtest::writeFile(path(name), bytes));
        const ProfileReadResult r = openProfileFile(path(name));
        // A row meant to fail cannot slip through by being read: its number would then be compared
        // with the error text and differ.
        if (r.ok())
            QCOMPARE(QString::number(r.value->elevationAt(100.0)), result);
        else
            QVERIFY2(r.error.contains(result), qPrintable(r.error));
    }

    void templateFiles()
    {
        DesignTemplate t = oneLane();
        // A ditch on the left alone makes the sides differ, so mixing them up when saving or
        // loading would show in the comparison.
        t.left.ditch = TemplateDitch{1.0, 0.5};
        t.cutSlope = 1.5;
        QVERIFY(saveTemplateFile(path("t.json"), t).ok());
        const TemplateReadResult back = openTemplateFile(path("t.json"));
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(*back.value, t);

        const DocumentStatus failed = saveTemplateFile(path("no/such/folder/t.json"), t);
        QVERIFY(!failed.ok());
        QVERIFY(!failed.message.isEmpty());

        QVERIFY(openTemplateFile(m_dir.path()).error.contains(QStringLiteral("it is a folder")));
        // Twice the limit and nothing but spaces, so the error must come from the size and not
        // from parsing.
        QVERIFY(vgtest::writeFile(path("big.json"), QByteArray(2 * 1024 * 1024, ' ')));
        QVERIFY2(openTemplateFile(path("big.json")).error.contains(QStringLiteral("larger than 1 MB")),
                 qPrintable(openTemplateFile(path("big.json")).error));
    }

    // One typical section per ground section, named and placed like it; the
    // document is new, untitled and unsaved.
    void designsEverySection()
    {
        const SectionDocument g = ground({{"0+000", Flat98}, {"0+050", {{0.0, 1.0, 0.0}}}, {"0+100", Flat98}});
        const DesignedDocument d = designTypicalDocument(g, oneLane(), level(100.0), {});
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.typical.kind, DocumentKind::Typical);
        QVERIFY(d.typical.fileName.isEmpty());
        QVERIFY(d.typical.dirty);
        QCOMPARE(d.typical.sections.size(), 3);
        QCOMPARE(d.typical.sectionCount(), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(d.typical.sections[k].key(), k);
            QCOMPARE(d.typical.sections[k].sectionName(), g.sections[k].sectionName());
            QCOMPARE(d.typical.sections[k].paperPos(), g.sections[k].paperPos());
        }
        // fill 2 high: 4 m of slope beyond the 4 m edge
        QCOMPARE(d.typical.sections[0].sectionPoints(),
                 (SectionPoints{{-8.0, 98.0, 0.0}, {-4.0, 100.0, 0.0}, {0.0, 100.0, 0.0}, {4.0, 100.0, 0.0},
                                {8.0, 98.0, 0.0}}));
        // A ground section of one point has no line: the template alone, and a note each side.
        QCOMPARE(d.typical.sections[1].sectionPoints().size(), 3);
        QCOMPARE(d.notes.size(), 2);
        // Messages count sections from 1 while keys count from 0, so key 1 is "Section 2". The
        // name "0+050" is read as station 50.
        QVERIFY2(d.notes[0].startsWith(QStringLiteral("Section 2 \"0+050\" at station 50.000: no ground line")),
                 qPrintable(d.notes[0]));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("error");
        QTest::newRow("no station") << QStringList{"0+000", "Bridge"} << 0.0 << int(SectionDesign::NoStation)
                                    << "Section 2 \"Bridge\": its name gives no station";
        // 1 x 1000 + 0.001 lies a millimetre past the end, so the profile's limit is not rounded
        // or widened by that much.
        QTest::newRow("outside") << QStringList{"0+000", "1+000.001"} << 0.0 << int(SectionDesign::OutsideProfile)
                                 << "Section 2 \"1+000.001\": station 1000.001 is outside the profile, which runs "
                                    "from 0.000 to 1000.000.";
        // With a spacing the stations come from the position, not the name: 0, 600, 1200. The
        // third is the first beyond 1000.
        QTest::newRow("spacing beyond the profile") << QStringList{"A", "B", "C"} << 600.0
                                                    << int(SectionDesign::OutsideProfile)
                                                    << "Section 3 \"C\": station 1200.000 is outside";
        // Finite, so it passes the check on the spacing and is refused as a station outside the
        // profile. Infinity, in the next row, is refused before any station is named.
        QTest::newRow("spacing out of reason") << QStringList{"A", "B"} << 1e308 << int(SectionDesign::OutsideProfile)
                                               << "Section 2 \"B\": station 1000000000000000";
        // None together with an error marks a refusal that belongs to the input as a whole and not
        // to one section.
        QTest::newRow("spacing infinite") << QStringList{"A", "B"} << qInf() << int(SectionDesign::None)
                                          << "The spacing must be a number above 0, not inf.";
        QTest::newRow("spacing negative") << QStringList{"A", "B"} << -5.0 << int(SectionDesign::None)
                                          << "The spacing must be a number above 0, not -5.";
        QTest::newRow("no sections") << QStringList{} << 0.0 << int(SectionDesign::None)
                                     << "The ground document holds no sections.";
    }
    void refusals()
    {
        QFETCH(QStringList, names);
        QFETCH(double, spacing);
        QFETCH(int, refusal);
        QFETCH(QString, error);
        QVector<QPair<QString, SectionPoints>> sections;
        for (const QString &n : names)
            sections.append({n, Flat98});
        DesignOptions options;
        // A spacing of 0 in the table means that the option is left unset, so stations are taken
        // from the names.
        if (spacing != 0.0)
            options.spacing = spacing;
        const DesignedDocument d = designTypicalDocument(ground(sections), oneLane(), level(100.0), options);
        QVERIFY(!d.ok());
        QVERIFY2(d.error.startsWith(error), qPrintable(d.error));
        QCOMPARE(int(d.refusal), refusal);
        QVERIFY(d.typical.sections.isEmpty());
        QVERIFY(d.notes.isEmpty());
    }

    // A template or profile that was never checked is not designed from.
    void uncheckedInputs()
    {
        DesignTemplate bad = oneLane();
        // The right side is a copy of the left, so this leaves the left valid and the message has
        // to point at right[0].
        bad.right.segments[0].width = 0.0;
        const SectionDocument g = ground({{"0+000", Flat98}});
        QCOMPARE(designTypicalDocument(g, bad, level(100.0), {}).error,
                 QStringLiteral("The template cannot be used: right[0].width: must be above 0, not 0."));
        QCOMPARE(designTypicalDocument(g, oneLane(), VerticalProfile(), {}).error,
                 QStringLiteral("The profile has fewer than two points."));
    }
};

// Runs without a GUI application, as nothing here creates a widget.
QTEST_GUILESS_MAIN(TestDesignDocument)
#include "tst_designdocument.moc"
