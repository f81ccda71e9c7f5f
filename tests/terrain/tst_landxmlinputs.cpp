// SPDX-License-Identifier: GPL-3.0-or-later
// LandXML centre lines: lines and arcs exactly, a spiral from its PI, the
// start station; and every file refused, entities never expanded.
#include "document/terrainfile.h"

#include "common/testutil.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace vg;
using namespace vgtest;

namespace {

// Feeds LandXML text to openCentreLine and checks both the geometry it reads and the inputs it
// must refuse. The helper wraps CoordGeom content in a full document holding one alignment,
// "Main", that starts at station 1000, with room for a prologue before the root element. Tests
// write that text to a temporary file, open it, and look at points on the line or at the error.
// Coordinates in the XML are northing then easting, while the expected points are x then y.
QByteArray landXml(const QByteArray &geometry, const QByteArray &prologue = QByteArray())
{
    return "<?xml version=\"1.0\"?>\n" + prologue
           + "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n<Alignments>\n"
             "<Alignment name=\"Main\" staStart=\"1000\">\n<CoordGeom>\n"
           + geometry + "</CoordGeom>\n</Alignment>\n</Alignments>\n</LandXML>\n";
}

// East 100 m, a quarter circle of 100 m to the left, then a spiral north
// turning right.
const QByteArray Geometry = "<Line><Start>2000 1000</Start><End>2000 1100</End></Line>\n"
                            "<Curve rot=\"ccw\"><Start>2000 1100</Start><Center>2100 1100</Center>"
                            "<End>2100 1200</End></Curve>\n"
                            "<Spiral length=\"50\" radiusStart=\"INF\" radiusEnd=\"200\" rot=\"cw\" spiType=\"clothoid\">"
                            "<Start>2100 1200</Start><PI>2130 1200</PI></Spiral>\n";

} // namespace

class TestLandXmlInputs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alignment_data();
    void alignment();
    void refused_data();
    void refused();

private:
    // Shared by the slots and deleted with its contents when the object goes. Each row writes its
    // file anew, so no row depends on an earlier one.
    QTemporaryDir m_dir;
};

void TestLandXmlInputs::alignment_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QPointF>("expected");
    // A quarter of 2 * Pi * 100 is 50 * Pi, about 157.08 m. h is the x and y distance from the
    // centre (1100, 2100) to the arc's middle, 100 * cos 45 deg = 70.71, which puts that point
    // near (1170.71, 2029.29).
    const double q = 50.0 * std::acos(-1.0); // the quarter circle
    const double h = 100.0 / std::sqrt(2.0);
    QTest::newRow("start") << 1000.0 << 0.0 << QPointF(1000, 2000);
    QTest::newRow("line, left is north") << 1050.0 << -5.0 << QPointF(1050, 2005);
    QTest::newRow("half the arc") << 1100.0 + q / 2 << 0.0 << QPointF(1100 + h, 2100 - h);
    // The arc turns left, so right points away from the centre: the radius grows from 100 to 110,
    // which is h times 1.1.
    QTest::newRow("half the arc, right is outward") << 1100.0 + q / 2 << 10.0
                                                    << QPointF(1100 + h * 1.1, 2100 - h * 1.1);
    // The spiral gives no end point, and its first direction comes from Start towards PI, due
    // north. Right is then east, 3 m from x = 1200.
    QTest::newRow("spiral start heads north") << 1100.0 + q << 3.0 << QPointF(1203, 2100);
}

void TestLandXmlInputs::alignment()
{
    QFETCH(double, station);
    QFETCH(double, offset);
    QFETCH(QPointF, expected);
    const QString file = m_dir.filePath("align.xml");
    QVERIFY(writeFile(file, landXml(Geometry)));
    CentreLineInput line;
    QString error;
    QVERIFY2(openCentreLine(file, QString(), &line, &error), qPrintable(error));
    QCOMPARE(line.alignment.startStation(), 1000.0);
    QCOMPARE(line.alignment.elements().size(), 3);
    // Adds up to 100 + 157.08 + 50, about 307.08 m. The arc's length is not in the file and has to
    // follow from its three points and its turning direction.
    VG_NEAR(line.alignment.length(), 100.0 + 50.0 * std::acos(-1.0) + 50.0, 1e-9);
    const QPointF p = line.alignment.pointAt(station, offset);
    VG_NEAR(p.x(), expected.x(), 1e-9);
    VG_NEAR(p.y(), expected.y(), 1e-9);
    QVERIFY(line.notes.isEmpty());
}

void TestLandXmlInputs::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another XML file") << QByteArray("<?xml version=\"1.0\"?><Sections/>") << "" << "not a vector file";
    QTest::newRow("no alignment") << QByteArray("<LandXML><Surfaces/></LandXML>") << "" << "no Alignment";
    // The document is valid but its only alignment is "Main", so a wrong name must be refused and
    // not answered with the alignment that is there.
    QTest::newRow("no alignment of the name") << landXml(Geometry) << "Other" << "no Alignment named \"Other\"";
    QTest::newRow("an element not read")
        << landXml("<IrregularLine><Start>0 0</Start></IrregularLine>") << "" << "<IrregularLine> in the alignment";
    QTest::newRow("a curve without its centre")
        << landXml("<Curve rot=\"cw\"><Start>0 0</Start><End>1 1</End></Curve>") << "" << "needs its Start, Center";
    QTest::newRow("a spiral of another kind")
        << landXml("<Spiral length=\"5\" rot=\"cw\" spiType=\"cubic\"><Start>0 0</Start><PI>1 0</PI></Spiral>") << ""
        << "only clothoids";
    // The first 200 bytes end inside the first Line element, so the parser meets the end of the
    // file with elements still open.
    QTest::newRow("cut short") << landXml(Geometry).left(200) << "" << "line";
    // The document type has to stand between the XML declaration and the root, which is what the
    // prologue argument is for. If the entity were expanded, the text of a local file would end up
    // as the line's start point; the test wants an error in its place.
    QTest::newRow("an external entity is not read")
        << landXml("<Line><Start>&secret;</Start><End>1 1</End></Line>",
                   "<!DOCTYPE LandXML [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n")
        << "" << "line";
}

void TestLandXmlInputs::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString file = m_dir.filePath("bad.xml");
    QVERIFY(writeFile(file, content));
    CentreLineInput line;
    QString error;
    QVERIFY(!openCentreLine(file, name, &line, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The reason has to stay on one line, even when it passes on a parser's message.
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestLandXmlInputs)
#include "tst_landxmlinputs.moc"
