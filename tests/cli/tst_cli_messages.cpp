// SPDX-License-Identifier: GPL-3.0-or-later
// Every refusal of the batch tool is one line "vantrelograph-cli: COMMAND:
// FILE: REASON", naming the file once as it was given, whatever the file's
// name holds; and what each reader refuses, it refuses in every command.
#include "common/testutil.h"
#include "files/filenames.h"
#include "files/filereadwritexml.h"
#include "files/sectionbounds.h"
#include "fixtures.h"
#include "import/knownformats.h"
#include "legacywriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using namespace vg;
using namespace vgtest;

namespace {

// The index is also the number that --format takes. Names must match exactly, case included;
// without a match the result is -1.
int formatIndex(const char *name)
{
    for (int i = 0; i < NumKnownFormats; ++i)
        if (qstrcmp(KNOWNFORMATS[i], name) == 0)
            return i;
    return -1;
}

/// "ถนน" in TIS-620, the bytes an older Thai system names a file with: no valid UTF-8.
const QByteArray ThaiTis620 = "\xb6\xb9\xb9";

/// The line of the first occurrence of text.
int lineOf(const QByteArray &bytes, const QByteArray &text)
{
    return int(bytes.left(bytes.indexOf(text)).count('\n')) + 1;
}

} // namespace

// initTestCase writes the files and records the lines on which their errors lie; refusals_data
// runs after it and builds the expected messages from those fields. Tests that add files of their
// own remove them again at their end.
class TestCliMessages : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Ends in a slash, so that "%Dhuge.gxml" in a row becomes a full path.
    QString d() const { return m_dir.path() + QLatin1Char('/'); }
    // These line numbers are counted in the generated bytes, so a change to the sample data moves
    // the expected messages with it.
    int m_hugeLine = 0;
    int m_farLine = 0;
    int m_cutLine = 0;
    int m_infoLine = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The test's own arguments and file names cross as bytes, as the tool's do.
        useLosslessFileNames();
        QVERIFY(m_dir.isValid());
        WriteAppHeaderRec header = defaultWriteAppHeader();
        QVERIFY(readWriteXMLFile().saveFile(path("road.gxml"), header, sampleMapTexts(), sampleInfo(), PaperSizeRec(),
                                            sampleOptions(), sampleSections(3, 2)));
        // Section type 0 makes the next file a typical section file; the rest of the header stays
        // as in road.gxml.
        header.SectionType = 0;
        QVERIFY(readWriteXMLFile().saveFile(path("road.txml"), header, {}, {}, {}, {}, sampleSections(3, 2)));

        // A finite value no survey reaches: the sheet would print infinite areas.
        QByteArray ground = readFile(path("road.gxml"));
        const QByteArray firstElevation = "Elevation=\"100.0\"";
        // Guards the replacement below: without a match there would be no position to replace at,
        // and the rows on huge.gxml would have no error to find.
        QVERIFY(ground.contains(firstElevation));
        QByteArray huge = ground;
        // Replaces the first match only, by position, so the error lies at section 1, point 1, the
        // place that the messages name.
        huge.replace(ground.indexOf(firstElevation), firstElevation.size(), "Elevation=\"1e308\"");
        m_hugeLine = lineOf(huge, "1e308");
        QVERIFY(writeFile(path("huge.gxml"), huge));

        // A bad point at line 80,001.
        QByteArray far = ground;
        // 8 is the length of "<Points>", so the insertion comes right after the tag.
        const int points = far.indexOf("<Points>") + 8;
        far.insert(points, QByteArray(80001 - lineOf(far, "<Points>"), '\n') + "<Point Offset=\"1\" Elevation=\"x\"/>");
        m_farLine = lineOf(far, "Elevation=\"x\"");
        QCOMPARE(m_farLine, 80001);
        QVERIFY(writeFile(path("far.gxml"), far));

        // The cut falls inside ProjectInfo, which stays open. The expected message names two
        // lines: the last one, where the data ends, and the one where ProjectInfo was opened.
        const QByteArray cut = ground.left(ground.indexOf("<ClientName"));
        m_cutLine = int(cut.count('\n')) + 1;
        m_infoLine = lineOf(cut, "<ProjectInfo>");
        QVERIFY(writeFile(path("broken\nname.gxml"), cut));
        QVERIFY(writeFile(path("notes.txt"), "hello"));
        // The folder carries the extension of a section file, so the refusal has to come from its
        // being a directory and not from an unknown kind.
        QVERIFY(QDir().mkdir(path("folder.gxml")));
        QByteArray intra = knownFormatExample(formatIndex("Intra")).toUtf8();
        QVERIFY(writeFile(path("intra.txt"), intra));
        // An import far larger than any import file may be, without the disk to hold it.
        {
            const int fd = ::open(QFile::encodeName(path("big.txt")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QVERIFY(::ftruncate(fd, 300 * 1024 * 1024) == 0);
            ::close(fd);
        }

        // Only the program name differs from a normal legacy header, so that name alone must cause
        // the refusal.
        LegacyValues other = legacyHeaderValues(1);
        other["FullAppName"] = QByteArray("Some Other Program");
        const QVector<LegacySection> secs = legacySampleSections(2, 3);
        QVERIFY(writeFile(path("other.xsg"), legacyFile(other, legacyInformationValues(), legacyOptionValues(), secs)));
        const QByteArray legacy = legacyFile(legacyHeaderValues(1), legacyInformationValues(), legacyOptionValues(), secs);
        // The first 5000 bytes end inside the project information, which the expected message
        // names. If the parts before it change in size, the cut may fall elsewhere.
        QVERIFY(writeFile(path("short.xsg"), legacy.left(5000)));
        // A copy, so secs keeps its normal elevations. Indexes 1 and 2 appear in the message as
        // section 2 and point 3, which count from 1.
        QVector<LegacySection> far1e9 = secs;
        far1e9[1].points[2].elevation = -2.5e9;
        QVERIFY(writeFile(path("deep.xsg"),
                          legacyFile(legacyHeaderValues(1), legacyInformationValues(), legacyOptionValues(), far1e9)));

        // A file named in TIS-620.
        QVERIFY(QFile::copy(path("road.gxml"), path(QFile::decodeName(ThaiTis620 + ".gxml"))));
    }

    // Each row: the arguments, the exit code and the whole message, with
    // "%D" for the folder of the files.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString intra = QString::number(formatIndex("Intra"));
        // Five rows share this reason, because each command that reads huge.gxml must refuse it in
        // the same words.
        const QString hugeReason = QStringLiteral(
            "line %1: section 1 \"0+000\", point 1: the elevation 1e+308 m is beyond the 10000000 m either way "
            "that a survey may reach").arg(m_hugeLine);

        QTest::newRow("dump, beyond any survey")
            << QStringList{"dump", "%Dhuge.gxml"} << 2 << "dump: %Dhuge.gxml: " + hugeReason;
        QTest::newRow("export, beyond any survey")
            << QStringList{"export", "%Dhuge.gxml", "%Droad.txml", "-o", "%Dsheet.dxf"} << 2
            << "export: %Dhuge.gxml: " + hugeReason;
        QTest::newRow("export to PDF, beyond any survey")
            << QStringList{"export", "%Dhuge.gxml", "-o", "%Dsheet.pdf"} << 2 << "export: %Dhuge.gxml: " + hugeReason;
        QTest::newRow("volumes, beyond any survey")
            << QStringList{"volumes", "%Dhuge.gxml", "%Droad.txml"} << 2 << "volumes: %Dhuge.gxml: " + hugeReason;
        QTest::newRow("convert, beyond any survey")
            << QStringList{"convert", "%Dhuge.gxml", "%Dcopy.gxml"} << 2 << "convert: %Dhuge.gxml: " + hugeReason;
        QTest::newRow("legacy, beyond any survey")
            << QStringList{"dump", "%Ddeep.xsg"} << 2
            << "dump: %Ddeep.xsg: section 2 \"0+100\", point 3: the elevation -2500000000.0 m is beyond the "
               "10000000 m either way that a survey may reach";
        QTest::newRow("a bad point far down")
            << QStringList{"dump", "%Dfar.gxml"} << 2
            << "dump: %Dfar.gxml: line 80001: Elevation holds \"x\", which is not a number";
        // The line break in the name is shown as a backslash and an n, which keeps the message on
        // one line. "%D" has no digit after the percent sign, so arg() leaves it for refusals() to
        // replace.
        QTest::newRow("not well-formed, a line break in the name")
            << QStringList{"dump", "%Dbroken\nname.gxml"} << 2
            << QStringLiteral("dump: %Dbroken\\nname.gxml: line %1: not well-formed XML: Premature end of data in tag "
                              "ProjectInfo line %2")
                   .arg(m_cutLine)
                   .arg(m_infoLine);
        // Bytes that are not valid UTF-8 are shown in hexadecimal, as \xb6. The reason is taken
        // from the system, so the row does not fix its wording.
        QTest::newRow("missing, named in TIS-620")
            << QStringList{"dump", "%D" + QFile::decodeName(ThaiTis620 + "-none.gxml")} << 2
            << "dump: %D\\xb6\\xb9\\xb9-none.gxml: " + qt_error_string(ENOENT);
        QTest::newRow("a folder") << QStringList{"dump", "%Dfolder.gxml"} << 2
                                  << "dump: %Dfolder.gxml: file to open is a directory";
        // notes.txt gets three different refusals: unknown kind without --format, not of the
        // format with 25, and no cross sections found with Intra.
        QTest::newRow("unknown kind") << QStringList{"dump", "%Dnotes.txt"} << 2
                                      << "dump: %Dnotes.txt: unknown kind of file (expected .gxml, .txml, .xsg, .xst or a HEC-RAS geometry "
                                         "file .g01 to .g99)";
        QTest::newRow("legacy header of another program")
            << QStringList{"dump", "%Dother.xsg"} << 2
            << "dump: %Dother.xsg: not a Vantrelograph section file (the header names another program)";
        QTest::newRow("legacy file cut short") << QStringList{"convert", "%Dshort.xsg", "%Dshort.gxml"} << 2
                                               << "convert: %Dshort.xsg: the file ends inside the project information";
        QTest::newRow("import larger than any")
            << QStringList{"dump", "%Dbig.txt", "--format", intra} << 2
            << "dump: %Dbig.txt: larger than 256 MB, the most an import file may hold";
        QTest::newRow("import of another format")
            << QStringList{"dump", "%Dnotes.txt", "--format", "25"} << 2
            << "dump: %Dnotes.txt: not a file of the \"HEC-RAS\" format";
        QTest::newRow("import without sections")
            << QStringList{"convert", "%Dnotes.txt", "%Dnotes.gxml", "--format", intra} << 2
            << "convert: %Dnotes.txt: no cross sections found as \"Intra\" format";
        QTest::newRow("import missing") << QStringList{"dump", "%Dabsent.txt", "--format", intra} << 2
                                        << "dump: %Dabsent.txt: " + qt_error_string(ENOENT);
        QTest::newRow("typical as ground") << QStringList{"export", "%Droad.txml", "-o", "%Dsheet.dxf"} << 2
                                           << "export: %Droad.txml: a typical section file, not a ground file";
        // The one row with exit code 1: the call itself is wrong, while the others fail on a file
        // or folder.
        QTest::newRow("output is an input")
            << QStringList{"export", "%Droad.gxml", "%Droad.txml", "-o", "%Droad.txml"} << 1
            << "export: %Droad.txml: is an input file; choose another output";
        QTest::newRow("convert into a missing folder")
            << QStringList{"convert", "%Droad.gxml", "%Dnone/out.gxml"} << 2
            << "convert: %Dnone/out.gxml: cannot write: " + qt_error_string(ENOENT);
        QTest::newRow("table into a missing folder")
            << QStringList{"volumes", "%Droad.gxml", "%Droad.txml", "-o", "%Dnone/v.csv"} << 2
            << "volumes: %Dnone/v.csv: cannot write: " + qt_error_string(ENOENT);
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        for (QString &a : args)
            a.replace(QStringLiteral("%D"), d());
        message.replace(QStringLiteral("%D"), d());
        // Hidden entries and folders are listed too, so a temporary file left by a failed write is
        // noticed. The comparison covers names, not contents.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const ProcessResult r = runCli(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(r.out.isEmpty());
        // The refusal is the last line; warnings of the work done before it
        // (volumes notes on the sections) may come first, each on a line.
        QStringList lines = QString::fromUtf8(r.err).split(QLatin1Char('\n'));
        // The output must end in a line break, which makes the last part of the split empty;
        // taking it off leaves the refusal last.
        QCOMPARE(lines.takeLast(), QString());
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.takeLast(), QStringLiteral("vantrelograph-cli: ") + message);
        for (const QString &l : lines)
            QVERIFY2(l.startsWith(QStringLiteral("vantrelograph-cli: %1: warning: ").arg(args.first())), qPrintable(l));
        // Nothing written, nothing left behind.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    void thaiNamesOpenAndSave()
    {
        const QString thai = path(QFile::decodeName(ThaiTis620 + ".gxml"));
        const QString copy = path(QFile::decodeName(ThaiTis620 + "-copy.gxml"));
        ProcessResult r = runCli({QStringLiteral("convert"), thai, copy});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        // The copy has the very bytes of the name asked for.
        const QByteArray native = QFile::encodeName(m_dir.path()) + '/' + ThaiTis620 + "-copy.gxml";
        // access() gets the raw bytes and bypasses Qt's name conversion, which could hide a wrong
        // name by mapping it the same way on writing and reading.
        QVERIFY(::access(native.constData(), R_OK) == 0);
        r = runCli({QStringLiteral("dump"), copy});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("{\"kind\": \"ground\""));
        QVERIFY(QFile::remove(copy));
    }

    // A legacy section name with control characters (XML cannot hold them)
    // is written without them, and convert says so.
    void convertSaysWhichNamesChange()
    {
        QVector<LegacySection> secs = legacySampleSections(2, 3);
        // The literal is split because a 0 directly after \x01 would be read as part of the hex
        // escape.
        secs[1].name = QByteArray("KM\x01" "0+025\x07");
        QVERIFY(writeFile(path("ctl.xsg"), legacyFile(legacyHeaderValues(1), legacyInformationValues(),
                                                       legacyOptionValues(), secs)));
        const ProcessResult r = runCli({QStringLiteral("convert"), path("ctl.xsg"), path("ctl.gxml")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("vantrelograph-cli: convert: warning: section 2 \"KM\\u00010+025\\u0007\" is named "
                                "\"KM0+025\": XML cannot hold the control characters of its name\n"));
        // Reading the file back shows that the warning and the written name agree.
        const XmlLoadResult x = readWriteXMLFile().loadFile(path("ctl.gxml"));
        QVERIFY2(x.success, qPrintable(x.error));
        QCOMPARE(x.document.sections[1].sectionName(), QStringLiteral("KM0+025"));
        QFile::remove(path("ctl.xsg"));
        QFile::remove(path("ctl.gxml"));
    }

    // Out of memory while converting: the output stays byte for byte, the
    // tool exits 2 with one line. The address space is cut for the child
    // alone; a sanitizer's shadow memory cannot live within such a limit.
    void outOfMemoryKeepsTheOutput()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address space of a sanitizer build cannot be limited");
#else
        // An import of many sections, a few MB.
        QByteArray text;
        // 20,000 sections of 8 points make 160,000 lines of station, offset and elevation. For s =
        // 1 the station is 25, with offsets from -4.0 to 3.0 and elevations from 100 to 101.75.
        for (int s = 0; s < 20000; ++s)
            for (int p = 0; p < 8; ++p)
                text += QByteArray::number(s * 25) + ',' + QByteArray::number(p - 4) + ".0,"
                        + QByteArray::number(100 + p * 0.25) + '\n';
        QVERIFY(writeFile(path("many.txt"), text));
        const QByteArray previous = readFile(path("road.gxml"));
        QVERIFY(writeFile(path("keep.gxml"), previous));
        const QString cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_CLI"));
        const QString format = QString::number(formatIndex("Station-Offset"));
        // Limits from too small to start, through failures in every step, to enough.
        bool failed = false;
        // ulimit -v counts in units of 1024 bytes, hence the multiplication below. The limit holds
        // for the shell that sets it, and exec turns that shell into the tool, so the exit code is
        // the tool's own. The paths are passed as $0, $1 and $2, which spares quoting them inside
        // the script.
        for (int megabytes = 150; megabytes <= 900; megabytes += 50) {
            const ProcessResult r = runProgram(
                QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("ulimit -v %1 && exec \"$0\" convert \"$1\" \"$2\" --format %2")
                     .arg(megabytes * 1024)
                     .arg(format),
                 cli, path("many.txt"), path("keep.gxml")});
            // After a success keep.gxml holds the converted sections, so the comparison with its
            // previous bytes must not run.
            if (r.exitCode == 0)
                break;
            failed = true;
            // 2 is the tool's own refusal; the other values allow for a process ended by a signal
            // under a very small limit.
            QVERIFY2(r.exitCode == 2 || r.exitCode > 128 || r.exitCode < 0, qPrintable(QString::number(r.exitCode)));
            QCOMPARE(readFile(path("keep.gxml")), previous);
            QVERIFY2(r.err.count('\n') <= 3, r.err.constData());
            QVERIFY2(!r.err.contains("libxml") && !r.err.contains("error :"), r.err.constData());
        }
        // If the tool had succeeded at the first limit, the loop would have shown nothing about a
        // failed conversion.
        QVERIFY(failed);
        QFile::remove(path("many.txt"));
        QFile::remove(path("keep.gxml"));
#endif
    }
};

// No GUI application is created, so the test runs without a display. The .moc include has to
// follow the class, which it refers to.
QTEST_GUILESS_MAIN(TestCliMessages)
#include "tst_cli_messages.moc"
