// SPDX-License-Identifier: GPL-3.0-or-later
// The cross sections of LandXML files: hand-written files in the layouts
// other programs write (a default namespace, a prefix, none; point lists and
// points one by one; imperial units; several alignments), the defaults for
// ground and typical, the notes, and every refusal with the element named.
#include "common/testutil.h"
#include "document/landxmlfiles.h"
#include "landxml/crosssectreader.h"

#include <QtTest>

using namespace vg;

namespace {

// Fixtures are found in the source tree through sourcePath, so none is copied next to the test
// program. The name goes through QLatin1String and must stay within Latin-1.
QString fixture(const char *name)
{
    return vgtest::sourcePath(QStringLiteral("tests/landxml/data/") + QLatin1String(name));
}

// Hands the file back by value, for tests that need a fixture that reads without error. A helper
// that returns a value cannot use QVERIFY, which expands to a bare return, so a failed read ends
// the whole program through qFatal with the reader's message.
LandXmlCrossSectionFile readFixture(const char *name)
{
    LandXmlError error;
    std::optional<LandXmlCrossSectionFile> file = LandXmlCrossSectionFile::read(fixture(name), &error);
    if (!file)
        qFatal("%s: %s", name, qPrintable(error.message()));
    // The dereference is valid only because qFatal above does not return.
    return *file;
}

// Builds the expected points from offset and elevation pairs. The third member of each point is
// set to 0.0, so an expected list stands for points that carry nothing beyond their two
// coordinates.
SectionPoints pts(std::initializer_list<std::pair<double, double>> list)
{
    SectionPoints out;
    for (const auto &p : list)
        out.append(SectionPoint{p.first, p.second, 0.0});
    return out;
}

// Keeps the order of the list, so a comparison with expected names also checks the order of the
// sections and that none is missing or doubled.
QStringList namesOf(const SectionList &sections)
{
    QStringList names;
    for (const CrossSection &s : sections)
        names << s.sectionName();
    return names;
}

/// A LandXML file around some CrossSect elements of one alignment.
QByteArray wrap(const QByteArray &crossSects, const QByteArray &units = QByteArray())
{
    return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
           + units + "<Alignments>\n<Alignment name=\"A\">\n<CrossSects>\n" + crossSects
           + "</CrossSects>\n</Alignment>\n</Alignments>\n</LandXML>\n";
}

} // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once per row and fetches its
// columns by name.
class TestCrossSectReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The same sections written three ways read the same: a default
    // namespace, an lx: prefix on every element (with CDATA and exponents in
    // the numbers), and LandXML 1.1 without a namespace.
    void layouts_data()
    {
        // The rows differ only in the file name. The expected values stand once in layouts(), so
        // any difference in how the three files are read fails at least one row.
        QTest::addColumn<QString>("file");
        QTest::newRow("default namespace") << "namespaced.xml";
        QTest::newRow("prefixed") << "prefixed.xml";
        QTest::newRow("no namespace") << "plain.xml";
    }
    void layouts()
    {
        QFETCH(QString, file);
        // The temporary byte array behind constData() lives until the end of this statement, which
        // is long enough because readFixture has returned its own copy of the result by then.
        const LandXmlCrossSectionFile f = readFixture(file.toLatin1().constData());
        QCOMPARE(f.alignments().size(), 1);
        QCOMPARE(f.alignments()[0].name, QStringLiteral("CL"));
        QCOMPARE(f.alignments()[0].crossSects, 2);

        // The reader is asked in steps: an alignment index first, then a surface index within that
        // alignment for a role, then the sections for both indexes and the same role. A surface
        // index means nothing without its alignment.
        const int a = f.defaultAlignment();
        const LandXmlSections ground = f.sections(a, f.defaultSurface(a, LandXmlSectionRole::Ground),
                                                  LandXmlSectionRole::Ground);
        QCOMPARE(ground.surface.name, QStringLiteral("EG"));
        QVERIFY(!ground.surface.design);
        // Unnamed sections take their station as k+mmm with its decimals.
        QCOMPARE(namesOf(ground.sections), (QStringList{"0+012.5", "0+050 end"}));
        QCOMPARE(ground.sections[0].sectionPoints(),
                 pts({{-10, 50.25}, {-2.5, 50.1}, {0, 50}, {4.75, 49.8}, {10, 49.9}}));
        QCOMPARE(ground.sections[1].sectionPoints(), pts({{-10, 51}, {10, 50.5}}));
        // The key of the second section is 1, its position in the list counted from 0.
        QCOMPARE(ground.sections[1].key(), 1);
        // Without a stored sheet place in the file, the section keeps the default PaperPos.
        QCOMPARE(ground.sections[0].paperPos(), PaperPos());
        QVERIFY2(ground.notes.isEmpty(), qPrintable(ground.notes.join('\n')));

        // The same alignment index serves again and only the role changes, which must lead to the
        // design surface of the same two sections.
        const LandXmlSections typical = f.sections(a, f.defaultSurface(a, LandXmlSectionRole::Typical),
                                                   LandXmlSectionRole::Typical);
        QCOMPARE(typical.surface.name, QStringLiteral("FG"));
        QVERIFY(typical.surface.design);
        QCOMPARE(typical.sections[0].sectionPoints(), pts({{-6, 50.6}, {0, 50.75}, {6, 50.6}}));
        QCOMPARE(typical.sections[1].sectionPoints(), pts({{-6, 51.2}, {6, 51.2}}));
    }

    // Two alignments with cross sections and one without: the summary counts
    // the sections of each and how many hold each surface.
    void twoAlignmentsSummary()
    {
        // The indexes below follow the summary's order. An alignment without cross sections keeps
        // its entry with a count of 0, so indexes are not shifted by leaving it out.
        const LandXmlCrossSectionFile f = readFixture("two-alignments.xml");
        QCOMPARE(f.projectName(), QStringLiteral("Khok Sung bypass"));
        QCOMPARE(f.projectDescription(), QStringLiteral("Stage 2 design"));
        const QVector<LandXmlAlignmentSummary> all = f.alignments();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].name, QStringLiteral("Service Lane"));
        QCOMPARE(all[0].crossSects, 0);
        QCOMPARE(all[1].name, QStringLiteral("Main Road"));
        QCOMPARE(all[1].crossSects, 3);
        // A surface counts only the sections that hold it: of the three on Main Road, two have
        // Existing Ground and three have Finished Grade. The difference is the section that
        // choice() expects to be left out with a note.
        QCOMPARE(all[1].surfaces.size(), 2);
        QCOMPARE(all[1].surfaces[0].label(), QStringLiteral("Existing Ground"));
        QCOMPARE(all[1].surfaces[0].crossSects, 2);
        // For a design surface label() adds the element name in brackets, while the name alone is
        // what find() and the options match.
        QCOMPARE(all[1].surfaces[1].label(), QStringLiteral("Finished Grade (DesignCrossSectSurf)"));
        QCOMPARE(all[1].surfaces[1].crossSects, 3);
        QCOMPARE(all[2].name, QStringLiteral("Ramp B"));
        QCOMPARE(all[2].crossSects, 2);
        // The first alignment that has cross sections.
        QCOMPARE(f.defaultAlignment(), 1);
    }

    // Which alignment and surface a command line's names (or their absence) pick.
    void choice_data()
    {
        // A null alignment or surface leaves that choice to the defaults, so each row can name
        // one, both or neither. The typical column sets the document kind, and with it the role
        // used to pick a default surface.
        QTest::addColumn<QString>("alignment"); // null: the default
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("typical");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("note"); // a note that must be there, or ""
        // The default ground surface is missing at 1+050. That section is dropped and named in a
        // note with its line, and the other two still open, so a gap in a surface is no error.
        QTest::newRow("ground defaults") << QString() << QString() << false << QStringList{"1+000", "STA 1+025"}
                                         << "1 CrossSect of alignment \"Main Road\" has no surface \"Existing "
                                            "Ground\" and is left out: 1+050 (line 50).";
        QTest::newRow("typical defaults") << QString() << QString() << true
                                          << QStringList{"1+000", "STA 1+025", "1+050"} << "";
        // A surface named outright is taken even if it is a design surface and the document is a
        // ground one. All three sections hold it, hence no note.
        QTest::newRow("the design surface as ground") << QString() << "Finished Grade" << false
                                                      << QStringList{"1+000", "STA 1+025", "1+050"} << "";
        QTest::newRow("second alignment, ground") << "Ramp B" << QString() << false
                                                  << QStringList{"Ramp 0+000", "Ramp 0+020.5"} << "";
        QTest::newRow("second alignment, typical") << "Ramp B" << QString() << true
                                                   << QStringList{"Ramp 0+000", "Ramp 0+020.5"} << "";
    }
    void choice()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, surface);
        QFETCH(bool, typical);
        QFETCH(QStringList, names);
        QFETCH(QString, note);
        // Goes through the document layer, not the reader alone, so the test also covers how the
        // names are passed on and how the result becomes a document.
        const OpenedLandXmlFile opened =
            openLandXmlFile(fixture("two-alignments.xml"), typical ? DocumentKind::Typical : DocumentKind::Ground,
                            {alignment, surface});
        QVERIFY2(opened.ok(), qPrintable(opened.status.message));
        QCOMPARE(namesOf(opened.document.sections), names);
        QCOMPARE(opened.document.kind, typical ? DocumentKind::Typical : DocumentKind::Ground);
        // An import has no file name of its own and starts as changed, so the document is not tied
        // to the LandXML file it came from.
        QVERIFY(opened.document.fileName.isEmpty());
        QVERIFY(opened.document.dirty);
        // An expected note may stand among others, but an empty column demands that there are no
        // notes at all. A new note that shows up for ordinary files would therefore fail these
        // rows.
        if (!note.isEmpty())
            QVERIFY2(opened.notes.contains(note), qPrintable(opened.notes.join('\n')));
        else
            QVERIFY2(opened.notes.isEmpty(), qPrintable(opened.notes.join('\n')));
        // The project name and description of the file land in the project info, the description
        // as DrawingTitle. This is checked for ground documents only.
        if (!typical) {
            QCOMPARE(opened.document.projinfo.ProjectName, QStringLiteral("Khok Sung bypass"));
            QCOMPARE(opened.document.projinfo.DrawingTitle, QStringLiteral("Stage 2 design"));
        }
    }

    void rampSurfaces()
    {
        // Index 2 is Ramp B, as twoAlignmentsSummary() establishes. defaultSurface gives an index
        // into that alignment's own surfaces, so it is used here to look up the name.
        const LandXmlCrossSectionFile f = readFixture("two-alignments.xml");
        // "Top of Ground" reads as existing ground; the design is the typical.
        QCOMPARE(f.alignments()[2].surfaces[f.defaultSurface(2, LandXmlSectionRole::Ground)].name,
                 QStringLiteral("Top of Ground"));
        QCOMPARE(f.alignments()[2].surfaces[f.defaultSurface(2, LandXmlSectionRole::Typical)].name,
                 QStringLiteral("Ramp Design"));
        // Calls sections() with a fixed surface index, without asking for the default first. The
        // second section's points are compared, so a mix-up between sections of one alignment
        // would show.
        const LandXmlSections ramp = f.sections(2, 1, LandXmlSectionRole::Typical);
        QCOMPARE(ramp.sections[1].sectionPoints(), pts({{-4.0, 100.3}, {4.0, 100.2}}));
    }

    // Names the file does not hold are refused with the names it does hold.
    void unknownNames_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("message");
        // Names are matched with regard to case: "Main road" is refused although "Main Road"
        // exists. The message lists every alignment with its count, so a user can see the right
        // spelling.
        QTest::newRow("alignment") << "Main road" << QString()
                                   << "Alignment: the file has no alignment \"Main road\"; its alignments are \"Service "
                                      "Lane\" (0 cross sections), \"Main Road\" (3 cross sections), \"Ramp B\" (2 cross "
                                      "sections)";
        // This name does exist, but with 0 cross sections, so the refusal is a different one from
        // that for an unknown name.
        QTest::newRow("alignment without sections")
            << "Service Lane" << QString() << "alignment \"Service Lane\" holds no cross sections with a surface";
        // With no alignment named, the surface is looked for in the default one, Main Road, and
        // the message lists the surfaces of that alignment only.
        QTest::newRow("surface") << QString() << "EG"
                                 << "CrossSectSurf: alignment \"Main Road\" has no surface \"EG\"; its surfaces are "
                                    "\"Existing Ground\" (2 cross sections), \"Finished Grade\" design (3 cross "
                                    "sections)";
        // The search does not go on to other alignments: Existing Ground belongs to Main Road and
        // is unknown on Ramp B.
        QTest::newRow("surface of the other alignment") << "Ramp B" << "Existing Ground"
                                                        << "alignment \"Ramp B\" has no surface \"Existing Ground\"";
    }
    void unknownNames()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, surface);
        QFETCH(QString, message);
        const OpenedLandXmlFile opened = openLandXmlFile(fixture("two-alignments.xml"), DocumentKind::Ground,
                                                         {alignment, surface});
        QVERIFY(!opened.ok());
        // The file itself is sound here, yet a wrong name gives the same status code as unusable
        // content, and the document must come back without sections.
        QCOMPARE(opened.status.code, DocumentStatus::InvalidContent);
        QVERIFY2(opened.status.message.contains(message), qPrintable(opened.status.message));
        QVERIFY(opened.document.sections.isEmpty());
    }

    // Points one CrossSectPnt each, in both kinds of surface; a name that a
    // ground and a design surface share goes to each by its role.
    void pointByPoint()
    {
        const LandXmlCrossSectionFile f = readFixture("crosssectpnt.xml");
        const int a = f.defaultAlignment();
        // Both indexes start at -1, which is no valid index, and find() has to set them. An empty
        // alignment name asks for the default alignment.
        int alignment = -1, surface = -1;
        LandXmlError error;
        // FG names two surfaces in this file, one of each kind. Only the role passed to find()
        // decides which index comes back, as the two checks of the design flag show.
        QVERIFY(f.find(QString(), QStringLiteral("FG"), LandXmlSectionRole::Ground, &alignment, &surface, &error));
        const LandXmlSections ground = f.sections(alignment, surface, LandXmlSectionRole::Ground);
        QVERIFY(!ground.surface.design);
        QCOMPARE(ground.sections[0].sectionPoints(), pts({{-8.0, 20.0}, {0.0, 18.5}, {8.0, 20.1}}));
        QVERIFY(f.find(QString(), QStringLiteral("FG"), LandXmlSectionRole::Typical, &alignment, &surface, &error));
        const LandXmlSections typical = f.sections(alignment, surface, LandXmlSectionRole::Typical);
        QVERIFY(typical.surface.design);
        QCOMPARE(typical.sections[0].sectionPoints(), pts({{-5, 20}, {-2, 17}, {2, 17}, {5, 20}}));
        QCOMPARE(namesOf(typical.sections), (QStringList{"0+000", "0+030"}));
        // The default typical surface is index 1, the design surface, without any name given.
        QCOMPARE(f.defaultSurface(a, LandXmlSectionRole::Typical), 1);
    }

    // Imperial files keep their numbers, and the notes say so.
    void imperialUnits()
    {
        // The third argument is left out, so alignment and surface both come from the defaults.
        const OpenedLandXmlFile opened = openLandXmlFile(fixture("imperial.xml"), DocumentKind::Ground);
        QVERIFY2(opened.ok(), qPrintable(opened.status.message));
        QCOMPARE(namesOf(opened.document.sections), (QStringList{"1+200", "1+250.25"}));
        QCOMPARE(opened.document.sections[0].sectionPoints(),
                 pts({{-40, 652.3}, {-12, 651.8}, {0, 651.5}, {12, 651.7}, {40, 652.0}}));
        QCOMPARE(opened.surface.name, QStringLiteral("Existing Surface"));
        // Exactly one note is expected, about the unit. A second one would mean that something
        // else in the file was not read as intended.
        QCOMPARE(opened.notes.size(), 1);
        QVERIFY2(opened.notes[0].contains("imperial (USSurveyFoot)") && opened.notes[0].contains("kept in USSurveyFoot"),
                 qPrintable(opened.notes[0]));
        const OpenedLandXmlFile typical = openLandXmlFile(fixture("imperial.xml"), DocumentKind::Typical);
        QCOMPARE(typical.surface.name, QStringLiteral("Proposed"));
        // The note on units belongs to the file and not to the surface, so both kinds of document
        // must carry the same list.
        QCOMPARE(typical.notes, opened.notes);
    }

    // Other metric units become metres, stations too; a file without units
    // is read as metres with a note.
    void metricUnits_data()
    {
        QTest::addColumn<QByteArray>("units");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("note");
        // With a scale of 0.001 the station 25000 becomes 25 and reads 0+025, and the first point
        // (-5000, 100250) becomes (-5, 100.25).
        QTest::newRow("millimetres") << QByteArray("<Units><Metric linearUnit=\"millimeter\"/></Units>\n") << 0.001
                                     << "The file's lengths are in millimeter: they are converted to metres.";
        // The same numbers with no units element stay as they are, so the station 25000 reads
        // 25+000.
        QTest::newRow("no units") << QByteArray() << 1.0 << "The file states no units: its numbers are taken as metres.";
    }
    void metricUnits()
    {
        QFETCH(QByteArray, units);
        QFETCH(double, scale);
        QFETCH(QString, note);
        LandXmlError error;
        // Both rows share this one section and differ only in the units text, so the different
        // results can come from nothing but the units.
        const auto f = LandXmlCrossSectionFile::readBytes(
            wrap("<CrossSect sta=\"25000\"><CrossSectSurf name=\"EG\"><PntList2D>-5000 100250 5000 "
                 "100000</PntList2D></CrossSectSurf></CrossSect>\n",
                 units),
            &error);
        QVERIFY2(f, qPrintable(error.message()));
        // The file has one alignment and one surface, so both indexes are 0.
        const LandXmlSections read = f->sections(0, 0, LandXmlSectionRole::Ground);
        QCOMPARE(read.notes, QStringList{note});
        QCOMPARE(read.sections[0].sectionName(), scale == 1.0 ? QStringLiteral("25+000") : QStringLiteral("0+025"));
        QCOMPARE(read.sections[0].sectionPoints(), pts({{-5000 * scale, 100250 * scale}, {5000 * scale, 100000 * scale}}));
    }

    // Every refusal names the element and its line; nothing is read then.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A complete surface that reads without error. Rows that put it before a faulty element
        // make sure that the refusal comes from that element and not from a section without usable
        // points.
        const QByteArray eg = "<CrossSectSurf name=\"EG\"><PntList2D>0 1 2 3</PntList2D></CrossSectSurf>";
        QTest::newRow("no alignments")
            << QByteArray("<LandXML version=\"1.2\">\n<Surfaces/>\n</LandXML>")
            << "line 1: LandXML: holds no cross sections: there is no Alignment with CrossSects";
        // Covers both ways to be empty: A has no CrossSects at all, and B has one with nothing in
        // it. Both are named in the message.
        QTest::newRow("alignments without cross sections")
            << QByteArray("<LandXML>\n<Alignments><Alignment name=\"A\"/><Alignment name=\"B\"><CrossSects/></Alignment>"
                          "</Alignments>\n</LandXML>")
            << "LandXML: holds no cross sections: no CrossSect in its alignments \"A\", \"B\"";
        QTest::newRow("cross sections without surfaces")
            << wrap("<CrossSect sta=\"0\"/>\n<CrossSect sta=\"10\"><Feature/></CrossSect>\n")
            << "holds no cross sections: none of its 2 CrossSect elements holds a CrossSectSurf or DesignCrossSectSurf";
        QTest::newRow("odd count") << wrap("<CrossSect sta=\"0\">\n<CrossSectSurf name=\"EG\">\n<PntList2D>-5 100\n0 101\n"
                                           "5</PntList2D></CrossSectSurf></CrossSect>\n")
                                   << "line 8: PntList2D: holds 5 numbers, which is not a whole number of "
                                      "offset/elevation pairs";
        // The fourth value has a capital letter O in place of a zero. Values are counted from 1 in
        // the messages.
        QTest::newRow("not a number") << wrap("<CrossSect sta=\"0\">\n<CrossSectSurf name=\"EG\"><PntList2D>-5 100 0 "
                                              "1O1</PntList2D></CrossSectSurf></CrossSect>\n")
                                      << "line 7: PntList2D: value 4, \"1O1\", is not a number";
        // 1e308 still fits in a double, so it passes as a number and has to be caught by the limit
        // on size.
        QTest::newRow("absurd elevation") << wrap("<CrossSect sta=\"0\">\n<CrossSectSurf name=\"EG\"><PntList2D>-5 1e308 "
                                                  "0 1</PntList2D></CrossSectSurf></CrossSect>\n")
                                          << "PntList2D: value 2, \"1e308\", is beyond 10000000.0";
        QTest::newRow("point with three numbers")
            << wrap("<CrossSect sta=\"0\">" + eg + "<DesignCrossSectSurf>\n<CrossSectPnt>1 2 3</CrossSectPnt>"
                    "</DesignCrossSectSurf></CrossSect>\n")
            << "line 7: CrossSectPnt: holds 3 numbers, not an offset and an elevation";
        QTest::newRow("point not a number")
            << wrap("<CrossSect sta=\"0\">" + eg + "<DesignCrossSectSurf>\n<CrossSectPnt>1 x</CrossSectPnt>"
                    "</DesignCrossSectSurf></CrossSect>\n")
            << "CrossSectPnt: value 2, \"x\", is not a number";
        // The two numbers would parse as an offset and an elevation, so the attribute is the only
        // sign that they mean something else. Reading them anyway would give wrong points without
        // any message.
        QTest::newRow("slope and distance")
            << wrap("<CrossSect sta=\"0\">" + eg + "<DesignCrossSectSurf>\n<CrossSectPnt dataFormat=\"Slope Distance\">"
                    "-2 3.5</CrossSectPnt></DesignCrossSectSurf></CrossSect>\n")
            << "CrossSectPnt: dataFormat \"Slope Distance\" is not read; only \"Offset Elevation\" points are";
        QTest::newRow("no station") << wrap("<CrossSect name=\"0+000\">" + eg + "</CrossSect>\n")
                                    << "line 6: CrossSect: has no sta attribute";
        // A station written like a section name is refused, because sta has to be a plain number.
        QTest::newRow("station not a number") << wrap("<CrossSect sta=\"0+025\">" + eg + "</CrossSect>\n")
                                              << "line 6: CrossSect: sta holds \"0+025\", which is not a number";
        QTest::newRow("unknown unit") << wrap("<CrossSect sta=\"0\">" + eg + "</CrossSect>\n",
                                              "<Units><Metric linearUnit=\"furlong\"/></Units>\n")
                                      << "line 3: Metric: linearUnit \"furlong\" is not a length unit";
        QTest::newRow("bad stored place")
            << wrap("<CrossSect sta=\"0\">" + eg + "<Feature code=\"vantrelographSheet\">\n"
                    "<Property label=\"groundPaperX\" value=\"left\"/></Feature></CrossSect>\n")
            << "line 7: Property: value holds \"left\", which is not a number";
        // A sheet place is all or nothing: one value out of three is refused, and the missing ones
        // are not filled in with defaults.
        QTest::newRow("stored place cut short")
            << wrap("<CrossSect sta=\"0\">" + eg + "<Feature code=\"vantrelographSheet\">"
                    "<Property label=\"groundPaperX\" value=\"1\"/></Feature></CrossSect>\n")
            << "Feature: holds 1 of the 3 values of a sheet place";
        QTest::newRow("not LandXML") << QByteArray("<root version=\"1.0\"><Header/></root>")
                                     << "not a LandXML file (its root element is \"root\", not LandXML)";
        // The first 150 bytes end inside the CrossSect start tag. The lines before it take 143
        // bytes, so only seven characters of the tag are left.
        QTest::newRow("truncated") << wrap("<CrossSect sta=\"0\">" + eg + "</CrossSect>\n").left(150)
                                   << "not well-formed XML";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        LandXmlError error;
        const auto f = LandXmlCrossSectionFile::readBytes(bytes, &error);
        QVERIFY(!f);
        // Rows may give just part of the message, so those without a line number leave the line
        // unchecked.
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        // The command line prints a refusal as a single line, which holds only if no message
        // brings a line break of its own, not even one from the quoted text of a file.
        QVERIFY(!error.message().contains(QLatin1Char('\n')));
    }

    // The document layer: the kind of failure decides how it is shown.
    void failureKinds()
    {
        // A file that cannot be opened is CannotRead. XML with a different root is WrongFormat,
        // and LandXML that cannot be used is InvalidContent, as in unknownNames().
        const OpenedLandXmlFile missing = openLandXmlFile(QStringLiteral("/nonexistent/road.xml"), DocumentKind::Ground);
        QCOMPARE(missing.status.code, DocumentStatus::CannotRead);
        // The program's own ground file is well-formed XML too, so the root element is what tells
        // it from LandXML.
        const OpenedLandXmlFile ours = openLandXmlFile(vgtest::exampleFile("gxml"), DocumentKind::Ground);
        QCOMPARE(ours.status.code, DocumentStatus::WrongFormat);
        QCOMPARE(ours.status.message,
                 QStringLiteral("line 1: root: not a LandXML file (its root element is \"root\", not LandXML)"));
    }

    void existingGroundNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ground");
        QTest::newRow("EG") << "EG" << true;
        // An underscore separates words just as a space does, so "eg" is still found as a word.
        QTest::newRow("eg surface") << "eg_surface" << true;
        QTest::newRow("Existing Ground") << "Existing Ground" << true;
        QTest::newRow("Natural Surface") << "Natural Surface" << true;
        QTest::newRow("Ground") << "Ground" << true;
        QTest::newRow("Finished Grade") << "Finished Grade" << false;
        QTest::newRow("FG") << "FG" << false;
        // The letters "eg" occur inside this word. A plain search for them would take a legend for
        // existing ground.
        QTest::newRow("Legend") << "Legend" << false;
    }
    void existingGroundNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, ground);
        // Only the sign of the rank is checked. How two ground names rank against each other is
        // not covered by this table.
        QCOMPARE(existingGroundRank(name) > 0, ground);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The include after it brings in
// the moc code, which a Q_OBJECT class defined in a .cpp file needs to link.
QTEST_GUILESS_MAIN(TestCrossSectReader)
#include "tst_crosssectreader.moc"
