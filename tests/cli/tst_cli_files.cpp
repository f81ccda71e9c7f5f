// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "files/filereadwritexml.h"
#include "fixtures.h"
#include "import/knownformats.h"
#include "legacywriter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <thread>

using namespace vg;
using namespace vgtest;

namespace {

// Checks dump, convert and export on real files: initTestCase writes a set of valid, damaged and
// foreign inputs into one temporary directory, and the tests run the tool on them. Results are
// read back as raw text, as parsed JSON or through the program's own XML loader, depending on what
// has to be proved. Tests share that directory and run in the order of declaration, and at least
// one reads a file an earlier one converted, so names and order matter. Exit code 1 is expected
// for a request that is refused, 2 for input that cannot be read or output that cannot be written.
QJsonObject parseJson(const QByteArray &out)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &err);
    // Bad JSON gives just a warning here. The document is then null and the caller gets an empty
    // object, whose missing values make the caller's own comparisons fail.
    if (err.error != QJsonParseError::NoError)
        qWarning("bad JSON: %s", qPrintable(err.errorString()));
    return doc.object();
}

/// The top-level keys in the order the text gives them.
QStringList topKeys(const QByteArray &json)
{
    QStringList keys;
    // Searches the text because QJsonObject does not keep the written order of keys. A key outside
    // this list goes unnoticed, so a new top-level key has to be added here too.
    for (const char *k : {"kind", "header", "projectInfo", "sectionOptions", "paperSize", "mapTexts", "sections"}) {
        if (json.contains(QByteArray("\"") + k + "\": "))
            keys << QLatin1String(k);
    }
    // Orders the keys by where each first occurs: in {"kind": "ground", "header": ... the first is
    // at 1 and the second at 19. None of these names may therefore occur earlier as a nested key.
    std::sort(keys.begin(), keys.end(), [&json](const QString &a, const QString &b) {
        return json.indexOf("\"" + a.toLatin1() + "\": ") < json.indexOf("\"" + b.toLatin1() + "\": ");
    });
    return keys;
}

// Gives the number that --format takes, which is the position in KNOWNFORMATS. The match is
// case-sensitive, and an unknown name gives -1, outside the range the tool accepts.
int formatIndex(const char *name)
{
    for (int i = 0; i < NumKnownFormats; ++i)
        if (qstrcmp(KNOWNFORMATS[i], name) == 0)
            return i;
    return -1;
}

} // namespace

class TestCliFiles : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests and not cleared between them: what one slot writes is still there for
    // the next, and a reused name overwrites.
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    // Qt Test calls this once before the other slots. If a check fails here, the tests are not
    // run, so they can rely on the files being there.
    void initTestCase()
    {
        WriteAppHeaderRec header = defaultWriteAppHeader();
        // These three values come back literally in dumpGroundXml, so the two places change
        // together.
        PaperSizeRec paper;
        paper.Size = 3;
        paper.Width = 570.0;
        paper.Height = 396.0;
        QVERIFY(readWriteXMLFile().saveFile(path("road.gxml"), header, sampleMapTexts(), sampleInfo(), paper,
                                            sampleOptions(), sampleSections(3, 2)));
        // Section type 0 makes the same header that of a typical document, 1 that of a ground one.
        // The typical file gets no map texts, project information or options of its own.
        header.SectionType = 0;
        QVERIFY(readWriteXMLFile().saveFile(path("road.txml"), header, {}, {}, {}, {}, sampleSections(2, 2)));

        // Overrides two of the sample options: the paper name, which dump is expected to show as
        // "Custom", and the size number 5, which both dumpLegacyGround and convertLegacyToXml look
        // for.
        LegacyValues options = legacyOptionValues();
        options["PaperSizeName"] = QByteArray("USER DEFINED SIZE");
        options["PaperSize"] = 5;
        QVector<LegacySection> secs = legacySampleSections(2, 3);
        // The upper-case extension is deliberate coverage: dump and convert must recognise it just
        // as they do the lower-case .xst.
        QVERIFY(writeFile(path("OLD.XSG"),
                          legacyFile(legacyHeaderValues(1), legacyInformationValues(), options, secs)));
        QVERIFY(writeFile(path("old.xst"), legacyFile(legacyHeaderValues(0), {}, {}, secs)));
        LegacyValues other = legacyHeaderValues(1);
        // Differs from OLD.XSG in the application name alone, so the refusal expected in failures
        // can have no other cause.
        other["FullAppName"] = QByteArray("Some Other Program");
        QVERIFY(writeFile(path("other.xsg"), legacyFile(other, legacyInformationValues(), options, secs)));
        // The first 700 bytes of a good file leave its elements unclosed, which gives XML that is
        // not well formed.
        QVERIFY(writeFile(path("broken.gxml"), readFile(path("road.gxml")).left(700)));
        QByteArray foreign = readFile(path("road.gxml"));
        // replace() changes the array in place and returns it. Had the text not been found, the
        // file would equal road.gxml and the "foreign xml" row would fail, so the fixture cannot
        // silently lose its purpose.
        QVERIFY(writeFile(path("foreign.gxml"), foreign.replace("<AppName>Vantrelograph<", "<AppName>Other<")));
        QVERIFY(writeFile(path("notes.txt"), "hello"));
        // Uses the program's own example of the format, so the import tests follow the text
        // offered for it.
        QVERIFY(writeFile(path("intra.txt"), knownFormatExample(formatIndex("Intra")).toUtf8()));
    }

    void dumpGroundXml()
    {
        const ProcessResult r = runCli({QStringLiteral("dump"), path("road.gxml")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(topKeys(r.out), (QStringList{"kind", "header", "projectInfo", "sectionOptions", "paperSize",
                                              "mapTexts", "sections"}));
        // Compared as text because parsing would lose the order of the keys and the difference
        // between 4 and 4.0.
        QVERIFY(r.out.startsWith("{\"kind\": \"ground\", \"header\": {\"FullAppName\": \"Vantrelograph\", "
                                 "\"Developer\": \"Tomas Velkrandt\", \"MajorVersion\": 4, \"MinorVersion\": 1, "
                                 "\"Revision\": 512, \"CurrentVersion\": \"4.1.512\", \"SectionType\": 1}"));
        // Whole-number fields are written without a decimal point and real ones with it, even when
        // the value is whole: 3 against 570.0.
        QVERIFY(r.out.contains("\"paperSize\": {\"Size\": 3, \"Width\": 570.0, \"Height\": 396.0}"));
        QVERIFY(r.out.contains("\"VertScale\": 200.0, \"HozScale\": 500.0, "));
        QVERIFY(r.out.contains(QStringLiteral("\"ProjectName\": \"โครงการก่อสร้างถนน สาย 3 <Phase 2>\"").toUtf8()));
        QVERIFY(r.out.contains("{\"key\": 0, \"name\": \"0+000\", \"paperPos\": [12.5, 0.0, 105.0], "
                               "\"points\": [[-25.0, 100.0, 0.0], [-24.5, 100.1, 0.0]]}"));
        const QJsonObject o = parseJson(r.out);
        QCOMPARE(o.value("sections").toArray().size(), 3);
        QCOMPARE(o.value("mapTexts").toArray().size(), 27);
        // The ampersand has to be escaped inside the XML file, so this shows that it is decoded
        // again on the way to JSON.
        QCOMPARE(o.value("mapTexts").toArray()[0].toArray()[0].toString(), QStringLiteral("Owner & client"));
        QCOMPARE(o.value("sectionOptions").toObject().value("UsePostPrefix").toInt(), 2);
        QCOMPARE(o.value("projectInfo").toObject().value("DrawingTitle").toString(),
                 QStringLiteral("Cross sections\nkm 0+000 to 1+000"));
        // isNull() is false for a key that is absent, since value() then gives an undefined value.
        // The key must therefore be there, holding null.
        QVERIFY(o.value("sectionOptions").toObject().value("PaperWidth").isNull());

        // The same file gives the same text twice.
        QCOMPARE(runCli({QStringLiteral("dump"), path("road.gxml")}).out, r.out);
    }

    void dumpTypicalHasNoSettings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xml") << QStringLiteral("road.txml");
        QTest::newRow("legacy") << QStringLiteral("old.xst");
    }

    void dumpTypicalHasNoSettings()
    {
        QFETCH(QString, file);
        const ProcessResult r = runCli({QStringLiteral("dump"), m_dir.filePath(file)});
        QCOMPARE(r.exitCode, 0);
        // The settings keys are left out altogether for a typical document, not written as empty
        // objects.
        QCOMPARE(topKeys(r.out), (QStringList{"kind", "header", "sections"}));
        QVERIFY(r.out.startsWith("{\"kind\": \"typical\", "));
        QCOMPARE(parseJson(r.out).value("sections").toArray().size(), 2);
    }

    void dumpLegacyGround()
    {
        const ProcessResult r = runCli({QStringLiteral("dump"), path("OLD.XSG")});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = parseJson(r.out);
        QCOMPARE(o.value("kind").toString(), QStringLiteral("ground"));
        // The version numbers are JSON numbers whatever the file's format.
        QVERIFY(o.value("header").toObject().value("MajorVersion").isDouble());
        // Comes from the legacy file's own header, not from the running program, whose major
        // version is 4 in dumpGroundXml.
        QCOMPARE(o.value("header").toObject().value("MajorVersion").toInt(), 3);
        const QJsonObject paper = o.value("paperSize").toObject();
        QCOMPARE(paper.value("Size").toInt(), 5);
        VG_FUZZY_COMPARE(paper.value("Width").toDouble(), 841.0, 1e-12);
        VG_FUZZY_COMPARE(paper.value("Height").toDouble(), 594.0, 1e-12);
        // The file was written with "USER DEFINED SIZE" in initTestCase, so the name is translated
        // while reading.
        QCOMPARE(o.value("sectionOptions").toObject().value("PaperSizeName").toString(), QStringLiteral("Custom"));
        // For this option the two commands are expected to differ: dump shows 8224, while
        // convertLegacyToXml gets 3 from the same file.
        QCOMPARE(o.value("sectionOptions").toObject().value("NumDecimalElev").toInt(), 8224);
        const QJsonArray first = o.value("sections").toArray()[0].toObject().value("points").toArray()[0].toArray();
        // Each point is an array in the order offset, elevation, third value. The three differ
        // here, so swapped columns would be noticed.
        QCOMPARE(first[0].toDouble(), -25.0); // offset
        QCOMPARE(first[1].toDouble(), 100.0); // elevation
        QCOMPARE(first[2].toDouble(), 1000.0); // third value carried
        QCOMPARE(o.value("sections").toArray()[1].toObject().value("paperPos").toArray()[0].toDouble(), 11.0);
    }

    void convertLegacyToXml()
    {
        const QString out = path("converted.gxml");
        ProcessResult r = runCli({QStringLiteral("convert"), path("OLD.XSG"), out});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // Reads the result with the program's loader instead of dump, so a mistake shared by the
        // tool's writing and dumping cannot hide.
        const XmlLoadResult x = readWriteXMLFile().loadFile(out);
        QVERIFY2(x.success, qPrintable(x.error));
        QVERIFY(x.document.isGround());
        QCOMPARE(x.document.sections.size(), 2);
        QCOMPARE(x.document.sections[1].sectionPoints()[2].offset, -24.0);
        QCOMPARE(x.document.sectopts.NumDecimalElev, 3);
        QCOMPARE(x.document.sectopts.StationText, QStringLiteral("STA."));
        QCOMPARE(x.document.papersize.Size, 5);
        QCOMPARE(x.document.maptexts.size(), 3);
        // Thai text from the legacy file must arrive as proper Unicode.
        QCOMPARE(x.document.projinfo.SurveyorName, QStringLiteral("นายสำรวจ"));

        // Tries an upper-case extension for the output as well. The file is used again by
        // outputThatIsNotAFile, so neither its name nor its content may change alone.
        r = runCli({QStringLiteral("convert"), path("old.xst"), path("converted.TXML")});
        QCOMPARE(r.exitCode, 0);
        const XmlLoadResult t = readWriteXMLFile().loadFile(path("converted.TXML"));
        QVERIFY(t.success);
        QCOMPARE(t.document.header.SectionType, 0);
        QCOMPARE(t.document.sections.size(), 2);

        // XML to XML keeps the document.
        r = runCli({QStringLiteral("convert"), path("road.gxml"), path("copy.gxml")});
        QCOMPARE(r.exitCode, 0);
        // Compares the dumps rather than the XML files, which also record when they were written.
        QCOMPARE(runCli({QStringLiteral("dump"), path("copy.gxml")}).out,
                 runCli({QStringLiteral("dump"), path("road.gxml")}).out);
    }

    void textImport()
    {
        // Looked up by name, so the test still holds if the table of formats is reordered.
        const QString n = QString::number(formatIndex("Intra"));
        ProcessResult r = runCli({QStringLiteral("dump"), path("intra.txt"), QStringLiteral("--format"), n});
        QCOMPARE(r.exitCode, 0);
        // A text import carries sections but no settings, so dump has none to show.
        QCOMPARE(topKeys(r.out), (QStringList{"kind", "header", "sections"}));
        QVERIFY(r.out.startsWith("{\"kind\": \"import\", \"header\": {\"FullAppName\": \"Vantrelograph\""));
        const QJsonArray sections = parseJson(r.out).value("sections").toArray();
        // Guards the access to the first section below, and keeps the loop over the names from
        // passing on an empty list.
        QVERIFY(!sections.isEmpty());
        QCOMPARE(sections[0].toObject().value("key").toInt(), 0);
        // Station names as the tables keep them: "0+000", not "  0+000".
        for (const QJsonValue &s : sections) {
            const QString name = s.toObject().value("name").toString();
            QCOMPARE(name, name.trimmed());
            QVERIFY(name.contains(QLatin1Char('+')));
        }

        // Without --typical an import becomes a ground document. That kind has settings which the
        // text cannot supply, so the checks below expect the program's defaults.
        r = runCli({QStringLiteral("convert"), path("intra.txt"), path("intra.gxml"), QStringLiteral("--format"), n});
        QCOMPARE(r.exitCode, 0);
        XmlLoadResult x = readWriteXMLFile().loadFile(path("intra.gxml"));
        QVERIFY(x.success);
        QVERIFY(x.document.isGround());
        QCOMPARE(x.document.sections.size(), sections.size());
        QCOMPARE(x.document.maptexts, defaultMapTexts());
        QCOMPARE(x.document.sectopts.VertScale, 100.0);

        // The same text becomes a typical document, hence section type 0 and a .txml output.
        r = runCli({QStringLiteral("convert"), path("intra.txt"), path("intra.txml"), QStringLiteral("--format"), n,
                    QStringLiteral("--typical")});
        QCOMPARE(r.exitCode, 0);
        x = readWriteXMLFile().loadFile(path("intra.txml"));
        QVERIFY(x.success);
        QCOMPARE(x.document.header.SectionType, 0);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named"); // text the message must hold
        // A path that must not exist after the run, or empty where there is nothing to check. Each
        // convert row with such a path uses its own output name, so a file left by one row cannot
        // affect another.
        QTest::addColumn<QString>("notWritten");
        const QString d = m_dir.path() + QLatin1Char('/');
        const QString intra = QString::number(formatIndex("Intra"));
        QTest::newRow("dump nothing") << QStringList{"dump"} << 1 << "dump" << QString();
        // Neither file exists, yet the exit code is 1 and not 2: the arguments are counted before
        // a file is opened.
        QTest::newRow("dump two files") << QStringList{"dump", d + "a.gxml", d + "b.gxml"} << 1 << "dump"
                                        << QString();
        QTest::newRow("dump unknown option") << QStringList{"dump", d + "road.gxml", "--fast"} << 1 << "--fast"
                                             << QString();
        QTest::newRow("format out of range") << QStringList{"dump", d + "intra.txt", "--format", "27"} << 1
                                             << "--format" << QString();
        QTest::newRow("format not a number") << QStringList{"dump", d + "intra.txt", "--format", "x"} << 1
                                             << "--format" << QString();
        QTest::newRow("typical without format") << QStringList{"dump", d + "road.gxml", "--typical"} << 1
                                                << "--typical" << QString();
        // From here the command line is well formed and the file itself is the problem, which
        // gives exit code 2.
        QTest::newRow("missing file") << QStringList{"dump", d + "absent.gxml"} << 2 << "absent.gxml" << QString();
        QTest::newRow("broken xml") << QStringList{"dump", d + "broken.gxml"} << 2 << "broken.gxml" << QString();
        QTest::newRow("foreign xml") << QStringList{"dump", d + "foreign.gxml"} << 2 << "foreign.gxml" << QString();
        QTest::newRow("wrong format legacy") << QStringList{"dump", d + "other.xsg"} << 2
                                             << d + "other.xsg: not a Vantrelograph section file" << QString();
        QTest::newRow("unknown extension") << QStringList{"dump", d + "notes.txt"} << 2 << "notes.txt" << QString();
        // The format number is valid, but "hello" holds no sections in it. Finding nothing counts
        // as a failure, not as an empty result.
        QTest::newRow("import mismatch") << QStringList{"dump", d + "notes.txt", "--format", "3"} << 2
                                         << d + "notes.txt: no cross sections found as" << QString();
        QTest::newRow("import of a missing file")
            << QStringList{"convert", d + "absent.txt", d + "out5.gxml", "--format", intra} << 2
            << d + "absent.txt: " + qt_error_string(ENOENT) << d + "out5.gxml";
        QTest::newRow("convert one file") << QStringList{"convert", d + "road.gxml"} << 1 << "convert" << QString();
        QTest::newRow("convert broken") << QStringList{"convert", d + "broken.gxml", d + "out1.gxml"} << 2
                                        << "broken.gxml" << d + "out1.gxml";
        QTest::newRow("convert wrong format") << QStringList{"convert", d + "other.xsg", d + "out2.gxml"} << 2
                                              << "other.xsg" << d + "out2.gxml";
        // The input is good, but its kind does not go with the output extension. That is a mistake
        // in the request, so the exit code is 1 although the file was named correctly.
        QTest::newRow("convert ground to txml") << QStringList{"convert", d + "road.gxml", d + "out3.txml"} << 1
                                                << "out3.txml: a ground document is written to a .gxml file"
                                                << d + "out3.txml";
        QTest::newRow("convert typical to gxml") << QStringList{"convert", d + "old.xst", d + "out6.gxml"} << 1
                                                 << "out6.gxml: a typical document is written to a .txml file"
                                                 << d + "out6.gxml";
        // An import counts as ground unless --typical is given, so a .txml name alone does not
        // make it typical.
        QTest::newRow("convert import to txml")
            << QStringList{"convert", d + "intra.txt", d + "out7.txml", "--format", intra} << 1
            << "out7.txml: a ground document is written to a .gxml file" << d + "out7.txml";
        // The missing folder must be reported and not created.
        QTest::newRow("convert into missing folder")
            << QStringList{"convert", d + "road.gxml", d + "none/out4.gxml"} << 2
            << d + "none/out4.gxml: cannot write: " + qt_error_string(ENOENT) << d + "none/out4.gxml";
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        QFETCH(QString, notWritten);
        const ProcessResult r = runCli(args);
        QCOMPARE(r.exitCode, exitCode);
        // A failed run must leave standard output empty, so a script reading it never gets half a
        // result.
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(named), qPrintable(err));
        // One newline means one line of message, with no extra output from a library or a second
        // report of the same error.
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY(err.startsWith(QStringLiteral("vantrelograph-cli: ") + args.first() + QStringLiteral(": ")));
        // A message names each file it is about once.
        for (const QString &a : args.mid(1))
            if (a.startsWith(m_dir.path()))
                QVERIFY2(err.count(a) <= 1, qPrintable(err));
        // A refused or failed conversion must not leave a partial or empty file under the output
        // name.
        if (!notWritten.isEmpty())
            QVERIFY(!QFileInfo::exists(notWritten));
    }

    void dumpFollowsReadmeSchema_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("kind");
        const QString intra = QString::number(formatIndex("Intra"));
        QTest::newRow("ground xml") << QStringList{path("road.gxml")} << "ground";
        QTest::newRow("typical xml") << QStringList{path("road.txml")} << "typical";
        QTest::newRow("ground legacy") << QStringList{path("OLD.XSG")} << "ground";
        QTest::newRow("typical legacy") << QStringList{path("old.xst")} << "typical";
        QTest::newRow("import") << QStringList{path("intra.txt"), "--format", intra} << "import";
        // The kind stays "import" with --typical as well: it tells where the sections came from,
        // not which type they were read as.
        QTest::newRow("typical import") << QStringList{path("intra.txt"), "--format", intra, "--typical"}
                                        << "import";
        // The example shipped with the sources is checked too, so it has to keep up with the
        // documented schema.
        QTest::newRow("example ground") << QStringList{sourcePath("examples/road-sections.gxml")} << "ground";
    }

    void dumpFollowsReadmeSchema()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, kind);
        const ProcessResult r = runCli(QStringList{QStringLiteral("dump")} + args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(parseJson(r.out).value("kind").toString(), kind);
        const QString json = path("dump.json");
        // Each row overwrites the same file, which the schema script reads straight afterwards.
        QVERIFY(writeFile(json, r.out));
        // The environment variable VG_PYTHON must name the Python interpreter to use.
        const QString python = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_PYTHON"));
        // The script gets both the README and the dump, so the documentation is itself under test:
        // changing the output means changing the README with it.
        const ProcessResult check = runProgram(
            python, {sourcePath(QStringLiteral("tests/cli/dumpschema.py")), sourcePath(QStringLiteral("README.md")), json});
        QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
    }

    void outputThatIsNotAFile()
    {
        // A FIFO with a reader gets the document and stays a FIFO.
        const QString fifo = path("pipe.gxml");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QByteArray received;
        // Opening a FIFO for reading waits until somebody opens it for writing, and runCli waits
        // for the tool, so the reading needs a thread of its own.
        std::thread reader([&] { received = readFile(fifo); });
        const ProcessResult r = runCli({QStringLiteral("convert"), path("road.gxml"), fifo});
        // Must come before the first check: a failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the whole program. It also makes the
        // received bytes complete before they are used.
        reader.join();
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // The file says when it was written; the rest is the document.
        QVERIFY(writeFile(path("received.gxml"), received));
        QCOMPARE(runCli({QStringLiteral("dump"), path("received.gxml")}).out,
                 runCli({QStringLiteral("dump"), path("road.gxml")}).out);
        struct stat st;
        // Writing a new file and renaming it over the old one would have turned the FIFO into a
        // regular file.
        QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));

        // Standard output as a named output: the pipe the tool writes to.
        const ProcessResult out = runCli({QStringLiteral("convert"), path("old.xst"), QStringLiteral("/dev/stdout")});
        QCOMPARE(out.exitCode, 0);
        QVERIFY(out.err.isEmpty());
        QVERIFY(writeFile(path("stdout.txml"), out.out));
        // Needs converted.TXML, made from the same old.xst by convertLegacyToXml, so that slot has
        // to run first.
        QCOMPARE(runCli({QStringLiteral("dump"), path("stdout.txml")}).out,
                 runCli({QStringLiteral("dump"), path("converted.TXML")}).out);

        // A sheet on standard output, piped or sent to a file: the confirmation
        // goes to stderr, the drawing is the one a named file gets.
        const ProcessResult named =
            runCli({QStringLiteral("export"), path("road.gxml"), QStringLiteral("-o"), path("named.dxf")});
        QCOMPARE(named.exitCode, 0);
        const ProcessResult piped =
            runCli({QStringLiteral("export"), path("road.gxml"), QStringLiteral("-o"), QStringLiteral("/dev/stdout")});
        QCOMPARE(piped.exitCode, 0);
        // Byte for byte, so the confirmation must not leak into the drawing and the drawing must
        // not depend on the output name.
        QCOMPARE(piped.out, readFile(path("named.dxf")));
        // The sections that will not show as they should come first.
        QVERIFY2(piped.err.endsWith("\nSave to Autocad DXF file to file /dev/stdout successfully.\n"),
                 piped.err.constData());
        // Leaves out the confirmation and the empty piece after the last newline. With two
        // warnings there are 3 newlines and 4 pieces, and mid(0, 2) keeps the two warnings.
        for (const QByteArray &l : piped.err.split('\n').mid(0, piped.err.count('\n') - 1))
            QVERIFY2(l.startsWith("vantrelograph-cli: export: warning: "), l.constData());
        const QString cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_CLI"));
        // Here the shell connects standard output to a regular file instead of a pipe, which
        // /dev/stdout then leads to. With exec the tool replaces the shell, so the exit code is
        // its own.
        const ProcessResult redirected = runProgram(
            QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec '%1' export '%2' -o /dev/stdout > '%3'")
                                                                  .arg(cli, path("road.gxml"), path("redirected.dxf"))});
        QCOMPARE(redirected.exitCode, 0);
        QCOMPARE(readFile(path("redirected.dxf")), readFile(path("named.dxf")));
    }

    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<QStringList>("args");
        // The output path, repeated from the arguments so the test can fill it beforehand and look
        // at it afterwards. The names start with "keep" because the search for leftovers relies on
        // it.
        QTest::addColumn<QString>("target");
        const QString intra = QString::number(formatIndex("Intra"));
        QTest::newRow("ground") << QStringList{"convert", path("road.gxml"), path("keep.gxml")} << path("keep.gxml");
        QTest::newRow("typical") << QStringList{"convert", path("old.xst"), path("keep.txml")} << path("keep.txml");
        QTest::newRow("import")
            << QStringList{"convert", path("intra.txt"), path("keep.gxml"), "--format", intra} << path("keep.gxml");
        QTest::newRow("sheet") << QStringList{"export", path("road.gxml"), path("road.txml"), "-o", path("keep.dxf")}
                               << path("keep.dxf");
    }

    void fullDiskKeepsTheFile()
    {
        // The shell limits the file size the tool may write (in 512-byte
        // blocks) and ignores the signal, so a write beyond it fails as on a
        // full disk.
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        const QByteArray previous = "previous document, longer than nothing\n";
        QVERIFY(writeFile(target, previous));
        QStringList quoted;
        // Single quotes keep the shell from splitting or expanding an argument, as long as the
        // argument has no single quote of its own.
        for (const QString &a : args)
            quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
        const QString cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_CLI"));
        // Both the size limit and the ignored signal pass through exec to the tool. Without the
        // trap, XFSZ would end the process before it could report the error, and no exit code 2
        // would come back.
        const ProcessResult r = runProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -f 1 && trap '' XFSZ && exec '%1' %2").arg(cli, quoted.join(' '))});
        QCOMPARE(r.exitCode, 2);
        // EFBIG is the error for a write past the limit, and the message must name the target the
        // user gave rather than a temporary file.
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("vantrelograph-cli: %1: %2: cannot write: %3\n")
                                               .arg(args.first(), target, qt_error_string(EFBIG)));
        QVERIFY(r.out.isEmpty());
        // The old document must survive whole, so the tool may not truncate the target before the
        // new content has been written in full.
        QCOMPARE(readFile(target), previous);
        // Looks for hidden files named after the target, such as a temporary file left by the
        // failed write. QDir::Hidden is needed because names with a leading dot are otherwise not
        // listed.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".keep*")}, QDir::Hidden | QDir::Files), QStringList());
    }
};

// A console application object is enough, since drawings are produced by the tool in its own
// process and not by this test.
QTEST_GUILESS_MAIN(TestCliFiles)
#include "tst_cli_files.moc"
