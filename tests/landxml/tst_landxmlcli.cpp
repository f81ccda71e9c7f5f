// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli and LandXML: the example exported and read by Python's
// own XML reader against the volumes table, the export read back by convert
// and dump, the choice of alignment and surface, and every refusal as one
// line naming the file, with nothing written.
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "model/numberformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

using vgtest::exampleFile;

namespace {

// VG_PYTHON overrides the interpreter, for machines where it lies elsewhere. The same interpreter
// runs the LandXML reader, the CSV reader and the schema check.
QString python()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_PYTHON"), QStringLiteral("/usr/bin/python3"));
}

/// What Python's xml.etree makes of a LandXML file.
QJsonObject readLandXml(const QString &path)
{
    // A script that fails is only logged here. Its output then does not parse, the result is an
    // empty object, and the caller's first check on a value fails, with the script's own error
    // text in the log above it.
    const auto r = vgtest::runProgram(python(), {vgtest::sourcePath("tests/landxml/readlandxml.py"), path});
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    return QJsonDocument::fromJson(r.out).object();
}

/// The rows of a CSV file as Python's csv module reads them.
QJsonArray readCsv(const QString &path)
{
    // If the script fails the array is empty, so callers check the number of rows before they
    // index into it.
    const auto r = vgtest::runProgram(python(), {vgtest::sourcePath("tests/volumes/readback.py"), "csv", path});
    return QJsonDocument::fromJson(r.out).array();
}

// Gives back the parsed standard output and not the exit code. A failed dump shows as an empty
// object, so a test that cares about the reason passes err and checks it.
QJsonObject dump(const QStringList &args, QByteArray *err = nullptr)
{
    const auto r = vgtest::runCli(QStringList{"dump"} + args);
    if (err)
        *err = r.err;
    return QJsonDocument::fromJson(r.out).object();
}

QString fixture(const char *name)
{
    return vgtest::sourcePath(QStringLiteral("tests/landxml/data/") + QLatin1String(name));
}

// Puts points into the shape the Python reader reports, one pair of offset and elevation per
// point. Further members of a point are left out because the comparison is about coordinates.
QJsonArray pointsJson(const vg::SectionPoints &points)
{
    QJsonArray out;
    for (const vg::SectionPoint &p : points)
        out.append(QJsonArray{p.offset, p.elevation});
    return out;
}

} // namespace

// The tests run the built command line program as a separate process and judge it by exit code,
// output and files. The library is used directly only to get expected values and to prepare
// inputs.
class TestLandXmlCli : public QObject
{
    Q_OBJECT
private:
    // One temporary directory serves all tests and is removed with this object. Rows of a table
    // reuse the same file names and overwrite them, so a file that must not exist needs a name
    // that no successful step in the class writes.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // If this check fails, Qt Test runs none of the other tests, which would have no place to
    // write.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The example as LandXML, read by an independent reader: ten CrossSect
    // elements with the example's stations, names and points, and the areas
    // and volumes of the volumes table.
    void exampleExport_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("calcMethod");
        // An empty method means that the option is not passed at all, so this row also pins
        // average end area as the default.
        QTest::newRow("average end area") << "" << "AverageEndArea";
        QTest::newRow("prismoidal") << "prismoidal" << "Prismoidal";
    }
    void exampleExport()
    {
        QFETCH(QString, method);
        QFETCH(QString, calcMethod);
        const QString xml = path("road.xml");
        const QString csv = path("road.csv");
        QStringList exportArgs{"export", exampleFile("gxml"), exampleFile("txml"), "-o", xml};
        QStringList volumesArgs{"volumes", exampleFile("gxml"), exampleFile("txml"), "-o", csv};
        // Both commands get the same method. Otherwise the volumes in the two files would follow
        // different formulas and could not be compared.
        if (!method.isEmpty()) {
            exportArgs << "--method" << method;
            volumesArgs << "--method" << method;
        }
        const auto r = vgtest::runCli(exportArgs);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // Standard output is compared whole, including the path and the count of ten cross
        // sections.
        QCOMPARE(QString::fromUtf8(r.out),
                 QStringLiteral("Save to LandXML file to file %1 successfully (10 cross sections).\n").arg(xml));
        QCOMPARE(vgtest::runCli(volumesArgs).exitCode, 0);

        const QJsonObject file = readLandXml(xml);
        QCOMPARE(file["root"].toString(), QStringLiteral("LandXML"));
        QCOMPARE(file["namespace"].toString(), QStringLiteral("http://www.landxml.org/schema/LandXML-1.2"));
        QCOMPARE(file["version"].toString(), QStringLiteral("1.2"));
        // Date and time are only checked for a valid form, because no fixed value can be expected
        // of them.
        QVERIFY(QDate::fromString(file["date"].toString(), Qt::ISODate).isValid());
        QVERIFY(QTime::fromString(file["time"].toString(), QStringLiteral("HH:mm:ss")).isValid());
        const QJsonObject units = file["units"].toObject();
        QCOMPARE(units["system"].toString(), QStringLiteral("Metric"));
        QCOMPARE(units["linearUnit"].toString(), QStringLiteral("meter"));
        QCOMPARE(units["areaUnit"].toString(), QStringLiteral("squareMeter"));
        QCOMPARE(units["volumeUnit"].toString(), QStringLiteral("cubicMeter"));

        // The expected names and points come from the example files themselves, read by the
        // library, while the actual ones come through Python. A fault in the program's own LandXML
        // reader therefore cannot hide a fault in its writer.
        const vg::SectionDocument ground = vg::openSectionFile(exampleFile("gxml")).document;
        const vg::SectionDocument typical = vg::openSectionFile(exampleFile("txml")).document;
        QCOMPARE(file["project"].toObject()["name"].toString(), ground.projinfo.ProjectName);
        QCOMPARE(file["crossSectCount"].toInt(), 10);
        QCOMPARE(file["alignments"].toArray().size(), 1);
        const QJsonObject alignment = file["alignments"].toArray()[0].toObject();
        QCOMPARE(alignment["calcMethod"].toString(), calcMethod);
        // These are compared as text, so the form with one decimal counts as well. Ten sections 25
        // apart run from 0 to 9 * 25 = 225.
        QCOMPARE(alignment["attributes"].toObject()["staStart"].toString(), QStringLiteral("0.0"));
        QCOMPARE(alignment["attributes"].toObject()["length"].toString(), QStringLiteral("225.0"));

        const QJsonArray sections = alignment["crossSects"].toArray();
        const QJsonArray rows = readCsv(csv);
        QCOMPARE(sections.size(), 10);
        // Twelve rows are one header, the ten sections and one closing row. The loop skips the
        // first and does not reach the last.
        QCOMPARE(rows.size(), 12);
        for (int k = 0; k < 10; ++k) {
            const QJsonObject cs = sections[k].toObject();
            const QJsonObject a = cs["attributes"].toObject();
            // The row index is one ahead of the section index because of the header: section 3, at
            // station 75, is in row 4.
            const QJsonArray row = rows[k + 1].toArray();
            QCOMPARE(a["name"].toString(), ground.sections[k].sectionName());
            QCOMPARE(a["sta"].toString().toDouble(), 25.0 * k);
            QCOMPARE(row[0].toString().toDouble(), 25.0 * k);
            // The areas and volumes to the table's three decimals.
            QCOMPARE(vg::formatFixed(a["areaCut"].toString().toDouble(), 3), row[2].toString());
            // Columns 2 to 5 hold the cut area, fill area, cut volume and fill volume. The
            // attributes are rounded with the program's own formatFixed before the comparison, so
            // they may carry more digits than the table.
            QCOMPARE(vg::formatFixed(a["areaFill"].toString().toDouble(), 3), row[3].toString());
            QCOMPARE(vg::formatFixed(a["volumeCut"].toString().toDouble(), 3), row[4].toString());
            QCOMPARE(vg::formatFixed(a["volumeFill"].toString().toDouble(), 3), row[5].toString());

            const QJsonArray surfaces = cs["surfaces"].toArray();
            // Exactly two surfaces are expected, the ground first and the design second, and the
            // checks below rely on that order.
            QCOMPARE(surfaces.size(), 2);
            QCOMPARE(surfaces[0].toObject()["kind"].toString(), QStringLiteral("CrossSectSurf"));
            QCOMPARE(surfaces[0].toObject()["name"].toString(), QStringLiteral("Existing Ground"));
            // The points are compared as numbers without a tolerance, so the text in the file has
            // to give back the very same values.
            QCOMPARE(surfaces[0].toObject()["points"].toArray(), pointsJson(ground.sections[k].sectionPoints()));
            QCOMPARE(surfaces[1].toObject()["kind"].toString(), QStringLiteral("DesignCrossSectSurf"));
            QCOMPARE(surfaces[1].toObject()["name"].toString(), QStringLiteral("Design"));
            QCOMPARE(surfaces[1].toObject()["points"].toArray(), pointsJson(typical.sections[k].sectionPoints()));
        }
    }

    // convert reads the export back into documents that dump like the
    // originals: the typical file whole, the ground file's sections (the
    // drawing settings are no part of LandXML).
    void roundTrip()
    {
        const QString xml = path("trip.xml");
        QCOMPARE(vgtest::runCli({"export", exampleFile("gxml"), exampleFile("txml"), "-o", xml}).exitCode, 0);
        // Without --typical a LandXML file is read as a ground document, which fits the .gxml
        // name.
        const auto g = vgtest::runCli({"convert", xml, path("back.gxml")});
        QCOMPARE(g.exitCode, 0);
        // Standard error must stay empty, so reading back the program's own export may not raise a
        // warning about units, names or surfaces.
        QVERIFY2(g.err.isEmpty(), g.err.constData());
        const auto t = vgtest::runCli({"convert", xml, path("back.txml"), "--typical"});
        QCOMPARE(t.exitCode, 0);
        QVERIFY2(t.err.isEmpty(), t.err.constData());

        // Compares the raw output of both dumps, so every field that dump shows for a typical file
        // has to survive the trip.
        QCOMPARE(vgtest::runCli({"dump", path("back.txml")}).out, vgtest::runCli({"dump", exampleFile("txml")}).out);
        const QJsonObject back = dump({path("back.gxml")});
        const QJsonObject original = dump({exampleFile("gxml")});
        // The ground file is compared by these keys alone, because its other contents do not all
        // pass through LandXML.
        for (const char *key : {"kind", "header", "sections"})
            QCOMPARE(back[key], original[key]);
        // Of the project info, only the name and the drawing title are held to the original.
        QCOMPARE(back["projectInfo"].toObject()["ProjectName"], original["projectInfo"].toObject()["ProjectName"]);
        QCOMPARE(back["projectInfo"].toObject()["DrawingTitle"], original["projectInfo"].toObject()["DrawingTitle"]);
    }

    // dump and convert of a LandXML file: an import of one alignment and surface.
    void choices_data()
    {
        // The section type is 1 for a ground document and 0 for a typical one, as it stands in the
        // dumped header.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("sectionType");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("warning");
        // The %1 is replaced with the path of the input in the test. The warning is the note of
        // the reader with the program, the command and the file put before it.
        QTest::newRow("defaults") << QStringList{} << 1 << QStringList{"1+000", "STA 1+025"}
                                  << "warning: %1: 1 CrossSect of alignment \"Main Road\" has no surface \"Existing "
                                     "Ground\" and is left out: 1+050 (line 50).";
        QTest::newRow("typical") << QStringList{"--typical"} << 0 << QStringList{"1+000", "STA 1+025", "1+050"} << "";
        QTest::newRow("alignment") << QStringList{"--alignment", "Ramp B"} << 1
                                   << QStringList{"Ramp 0+000", "Ramp 0+020.5"} << "";
        // The surface is the ground one but the document is asked to be typical. The option
        // decides the section type, not the kind of surface.
        QTest::newRow("alignment and surface, typical")
            << QStringList{"--alignment", "Ramp B", "--surface", "Top of Ground", "--typical"} << 0
            << QStringList{"Ramp 0+000", "Ramp 0+020.5"} << "";
    }
    void choices()
    {
        QFETCH(QStringList, options);
        QFETCH(int, sectionType);
        QFETCH(QStringList, names);
        QFETCH(QString, warning);
        const QString file = fixture("two-alignments.xml");
        QByteArray err;
        const QJsonObject doc = dump(QStringList{file} + options, &err);
        // A LandXML file is dumped as an import and not as a document of the program's own, so it
        // has no projectInfo either.
        QCOMPARE(doc["kind"].toString(), QStringLiteral("import"));
        QCOMPARE(doc["header"].toObject()["SectionType"].toInt(), sectionType);
        QVERIFY(!doc.contains("projectInfo"));
        QStringList got;
        for (const QJsonValue &s : doc["sections"].toArray())
            got << s.toObject()["name"].toString();
        QCOMPARE(got, names);
        if (warning.isEmpty()) {
            QVERIFY2(err.isEmpty(), err.constData());
        } else {
            // The whole of standard error is compared, so a second warning or a stray line would
            // fail the row.
            QCOMPARE(QString::fromUtf8(err), "vantrelograph-cli: dump: " + warning.arg(file) + "\n");
        }

        // convert writes the same sections into a file of the kind.
        const QString out = path(sectionType == 1 ? "choice.gxml" : "choice.txml");
        QCOMPARE(vgtest::runCli(QStringList{"convert", file, out} + options).exitCode, 0);
        // The converted file is dumped again and must show the same sections as the direct dump,
        // so both commands apply the options in the same way.
        QCOMPARE(dump({out})["sections"], doc["sections"]);
    }

    // The dump of a LandXML file follows the schema the README writes down.
    void dumpFollowsTheSchema()
    {
        const auto r = vgtest::runCli({"dump", fixture("imperial.xml"), "--typical"});
        QCOMPARE(r.exitCode, 0);
        const QString json = path("imperial.json");
        // The script takes the JSON as a file, so the output is stored first. It reads the schema
        // out of the README, so a change to the dump needs the same change there.
        QVERIFY(vgtest::writeFile(json, r.out));
        const auto check = vgtest::runProgram(
            python(), {vgtest::sourcePath("tests/cli/dumpschema.py"), vgtest::sourcePath("README.md"), json});
        // The script's standard output is shown on failure, as that is where its findings are
        // expected.
        QVERIFY2(check.exitCode == 0, check.out.constData());
    }

    // Inputs that cannot be used: exit 2 and one line naming the file, the
    // element and its line; convert writes nothing.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
                                "<Alignments><Alignment name=\"A\"><CrossSects>\n";
        const QByteArray tail = "</CrossSects></Alignment></Alignments>\n</LandXML>\n";
        QTest::newRow("odd count") << head + "<CrossSect sta=\"0\"><CrossSectSurf name=\"EG\"><PntList2D>1 2 3"
                                             "</PntList2D></CrossSectSurf></CrossSect>\n" + tail
                                   << QStringList{}
                                   << "line 3: PntList2D: holds 3 numbers, which is not a whole number of "
                                      "offset/elevation pairs";
        QTest::newRow("no LandXML root") << QByteArray("<Alignments/>\n") << QStringList{}
                                         << "line 1: Alignments: not a LandXML file (its root element is "
                                            "\"Alignments\", not LandXML)";
        QTest::newRow("no cross sections") << head + tail << QStringList{}
                                           << "line 1: LandXML: holds no cross sections: no CrossSect in its "
                                              "alignments \"A\"";
        // The file of this row is sound, and so is the next one. It is the option that does not
        // fit, and that still counts as bad input with exit code 2, because it only shows once the
        // file has been read.
        QTest::newRow("unknown alignment")
            << head + "<CrossSect sta=\"0\"><CrossSectSurf name=\"EG\"><PntList2D>1 2 3 4</PntList2D></CrossSectSurf>"
                      "</CrossSect>\n" + tail
            << QStringList{"--alignment", "B"}
            << "Alignment: the file has no alignment \"B\"; its alignments are \"A\" (1 cross sections)";
        QTest::newRow("unknown surface")
            << head + "<CrossSect sta=\"0\"><CrossSectSurf name=\"EG\"><PntList2D>1 2 3 4</PntList2D></CrossSectSurf>"
                      "</CrossSect>\n" + tail
            << QStringList{"--surface", "FG"}
            << "CrossSectSurf: alignment \"A\" has no surface \"FG\"; its surfaces are \"EG\" (1 cross sections)";
        // Zero bytes are not well-formed XML, since a document needs a root element. This is
        // refused as such and not as a file without cross sections.
        QTest::newRow("empty file") << QByteArray() << QStringList{} << "not well-formed XML";
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, options);
        QFETCH(QString, reason);
        const QString in = path("bad.xml");
        QVERIFY(vgtest::writeFile(in, bytes));
        // Each input goes through both commands, which must refuse it in the same words apart from
        // their own name. Only convert takes an output path, placed before the options.
        for (const char *command : {"dump", "convert"}) {
            QStringList args{QString::fromLatin1(command), in};
            if (QLatin1String(command) == QLatin1String("convert"))
                args << path("never.gxml");
            const auto r = vgtest::runCli(args + options);
            QCOMPARE(r.exitCode, 2);
            QVERIFY(r.out.isEmpty());
            const QString err = QString::fromUtf8(r.err);
            // The start of the line is fixed: the program, the command, then the input path. The
            // reason only has to occur after it.
            const QString expected = QStringLiteral("vantrelograph-cli: %1: %2: ").arg(QLatin1String(command), in);
            QVERIFY2(err.startsWith(expected) && err.contains(reason), qPrintable(err));
            QCOMPARE(err.count(QLatin1Char('\n')), 1);
        }
        // Checked after both commands have run. No row of any test writes this name, so the file
        // could only come from a convert that went ahead despite the error.
        QVERIFY(!QFile::exists(path("never.gxml")));
    }

    // Options in the wrong place are usage errors; nothing is read or written.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString xml = fixture("two-alignments.xml");
        // The option belongs to text imports, and the LandXML file given here does not make it
        // valid.
        QTest::newRow("raw names") << QStringList{"dump", xml, "--raw-names"} << "dump: --raw-names goes with --format";
        QTest::newRow("alignment of a section file")
            << QStringList{"dump", exampleFile("gxml"), "--alignment", "A"}
            << "dump: --alignment and --surface go with a LandXML file (.xml)";
        // With --format the .xml file is treated as a text import, so the LandXML options no
        // longer apply even though the extension fits.
        QTest::newRow("surface with a text import")
            << QStringList{"convert", xml, "out.gxml", "--format", "8", "--surface", "EG"}
            << "convert: --alignment and --surface go with a LandXML file (.xml)";
        QTest::newRow("typical of a section file") << QStringList{"dump", exampleFile("gxml"), "--typical"}
                                                   << "dump: --typical and --raw-names go with --format";
        QTest::newRow("unknown method")
            << QStringList{"export", exampleFile("gxml"), exampleFile("txml"), "-o", "out.xml", "--method", "simpson"}
            << "export: --method takes average-end or prismoidal, not 'simpson'";
        // The option --typical is missing, so the document is a ground one and does not go with
        // the .txml name. The message names both the file and the extension it should have.
        QTest::newRow("wrong kind for the document")
            << QStringList{"convert", xml, "out.txml", "--alignment", "Ramp B"}
            << "out.txml: a ground document is written to a .gxml file";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // Output names that start with "out." are moved into the temporary directory, so a run
        // that writes by mistake leaves nothing in the working directory. The message of the last
        // row still matches, because the full path ends in the same name.
        for (QString &a : args)
            if (a.startsWith(QLatin1String("out.")))
                a = path(a);
        const auto r = vgtest::runCli(args);
        // Usage errors exit with 1, while input that cannot be used exits with 2, so scripts can
        // tell a wrong call from a wrong file.
        QCOMPARE(r.exitCode, 1);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.startsWith("vantrelograph-cli: ") && err.contains(message), qPrintable(err));
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(path("out.xml")) && !QFile::exists(path("out.txml")));
    }

    // Options that a LandXML file (or a sheet) does not use are named, and
    // the export goes on.
    void unusedOptionsWarned()
    {
        // The extension of the output selects the format. For a .dxf sheet the volume method has
        // no effect, so it draws a warning and the exit code stays 0.
        const auto r = vgtest::runCli({"export", exampleFile("gxml"), exampleFile("txml"), "-o", path("sheet.dxf"),
                                       "--method", "prismoidal"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("warning: --method is the volume method of .xml (LandXML) exports"), r.err.constData());
        // The reverse case: paging belongs to the drawing sheet and means nothing for LandXML. The
        // file must still be written, which the last check confirms.
        const auto x = vgtest::runCli({"export", exampleFile("gxml"), exampleFile("txml"), "-o", path("paged.xml"),
                                       "--sheets"});
        QCOMPARE(x.exitCode, 0);
        QVERIFY2(x.err.contains("warning: --sheets pages the drawing sheet"), x.err.constData());
        QVERIFY(QFile::exists(path("paged.xml")));
    }

    // Section names that are no stations give no sta: refused naming the
    // ground file, nothing written.
    void exportWithoutStations()
    {
        vg::SectionDocument ground = vg::openSectionFile(exampleFile("gxml")).document;
        // Index 3 is the fourth section, and the message counts from 1, hence the 4 before the
        // name.
        ground.sections[3].setSectionName(QStringLiteral("Culvert"));
        const QString gpath = path("named.gxml");
        // The changed ground file is saved first, because the command line program reads its
        // inputs from disk.
        QVERIFY(vg::saveSectionDocument(gpath, ground).ok());
        const QString out = path("named.xml");
        const auto r = vgtest::runCli({"export", gpath, exampleFile("txml"), "-o", out});
        QCOMPARE(r.exitCode, 2);
        const QString err = QString::fromUtf8(r.err);
        // The message has to name the ground file and not the typical one, whose section names
        // were left alone.
        QVERIFY2(err.startsWith("vantrelograph-cli: export: " + gpath + ": No station can be read from these section "
                                "names: 4 \"Culvert\""),
                 qPrintable(err));
        // The refusal has to come before any output is created, so not even a partial file may
        // remain.
        QVERIFY(!QFile::exists(out));
    }
};

// This main function creates no GUI application, so the test also runs where there is no display.
// The program under test is started as its own process.
QTEST_GUILESS_MAIN(TestLandXmlCli)
#include "tst_landxmlcli.moc"
