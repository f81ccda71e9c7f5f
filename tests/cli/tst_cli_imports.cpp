// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool on HEC-RAS geometry files and survey points: the sections
// on stdout, the notes on stderr, the options of their readers and refusals.
#include "common/testutil.h"
#include "import/knownformats.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;
using namespace vgtest;

namespace {

// Two cross sections and a culvert in one reach; the second section's
// fields run together.
const char *const Geometry = "Geom Title=Drain 4\n"
                             "Program Version=5.07\n"
                             "\n"
                             "River Reach=Drain 4         ,Main            \n"
                             "Reach XY= 2 \n"
                             "             100             100             100             300\n"
                             "\n"
                             "Type RM Length L Ch R = 1 ,200     ,50,50,50\n"
                             "#Sta/Elev= 4 \n"
                             "       0      12       4      10       6      10      10      12\n"
                             "Bank Sta=4,6\n"
                             "\n"
                             "Type RM Length L Ch R = 2 ,175     ,10,10,10\n"
                             "Culvert=2,1.2,0,0,0,0.013,0\n"
                             "\n"
                             "Type RM Length L Ch R = 1 ,150     ,0,0,0\n"
                             "#Sta/Elev= 3 \n"
                             "1000.0001012.1251005.5001011.7501011.0001012.500\n"
                             "Bank Sta=1004,1008\n";

// Invalid JSON or a missing key gives an empty array here, not a failure, so callers compare the
// size before they index into it.
QJsonArray sectionsOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object().value(QStringLiteral("sections")).toArray();
}

/// A section's points as "offset/elevation;...".
QString pointsOf(const QJsonValue &section)
{
    // Fifteen significant digits print a short decimal as it was written, such as 1012.125, and
    // round off the last-bit noise of a subtraction.
    QStringList parts;
    for (const QJsonValue &p : section.toObject().value(QStringLiteral("points")).toArray())
        parts << QString::number(p.toArray().at(0).toDouble(), 'g', 15) + QLatin1Char('/')
                + QString::number(p.toArray().at(1).toDouble(), 'g', 15);
    return parts.join(QLatin1Char(';'));
}

// Dropping empty parts removes the piece after the final line break, so the list has one entry per
// message.
QStringList errLines(const ProcessResult &r)
{
    return QString::fromUtf8(r.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The tests share one folder. initTestCase fills it once before the other slots run, and a test
// with a _data slot runs once per row. Tests that need further input write it under names of their
// own, so they do not depend on each other.
class TestCliImports : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // The same geometry bytes go under two names: drain.g01 can be recognised by its extension,
    // drain-geometry.txt by its first line.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeFile(path("drain.g01"), Geometry));
        QVERIFY(writeFile(path("drain-geometry.txt"), Geometry));
        // This export shares format number 25 with the geometry files but is another kind of file;
        // usageErrors uses it to show that --origin is refused there.
        QVERIFY(writeFile(path("export.geo"), knownFormatExample(HecRasFormatIndex).toUtf8()));
        // From LB to CL the step is (3, 4), a distance of 5, and from CL to RB (6, 8), a distance
        // of 10. Both sections use these steps, which keeps the expected spacings whole.
        QVERIFY(writeFile(path("survey.csv"), "Name,Code,E,N,Z\n"
                                              "0+000,LB,100.000,200.000,10.0\n"
                                              "0+000,CL,103.000,204.000,8.0\n"
                                              "0+000,RB,109.000,212.000,9.5\n"
                                              "0+020,LB,84.000,212.000,10.5\n"
                                              "0+020,CL,87.000,216.000,8.5\n"
                                              "0+020,RB,93.000,224.000,9.0\n"));
        QVERIFY(writeFile(path("road.gxml"), readFile(exampleFile("gxml"))));
    }

    // Every cross section with its points; the notes on stderr, one line each.
    void dumpGeometry_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Without --origin, zero lies midway between the bank stations. Banks 4 and 6 give 5, so
        // stations 0, 4, 6 and 10 become -5, -1, 1 and 5; banks 1004 and 1008 give 1006, so 1000
        // becomes -6. The second section's values are split by width, eight characters each:
        // 1000.000, 1012.125, 1005.500 and so on.
        QTest::newRow("by its name") << QStringList{"drain.g01"} << "-5/12;-1/10;1/10;5/12"
                                     << "-6/1012.125;-0.5/1011.75;5/1012.5";
        QTest::newRow("by its first line") << QStringList{"drain-geometry.txt"} << "-5/12;-1/10;1/10;5/12"
                                           << "-6/1012.125;-0.5/1011.75;5/1012.5";
        QTest::newRow("with its format") << QStringList{"drain.g01", "--format", "25"} << "-5/12;-1/10;1/10;5/12"
                                         << "-6/1012.125;-0.5/1011.75;5/1012.5";
        // "left" keeps the stations as the file has them: the second section still starts at 1000
        // and is not moved to 0.
        QTest::newRow("origin left") << QStringList{"drain.g01", "--origin", "left"} << "0/12;4/10;6/10;10/12"
                                     << "1000/1012.125;1005.5/1011.75;1011/1012.5";
        // Zero is the lowest point. The first section has elevation 10 at both 4 and 6, and the
        // first of them counts, so station 0 becomes -4. In the second, 1011.75 lies at 1005.5.
        // The row also covers the spelling with an equals sign.
        QTest::newRow("origin thalweg") << QStringList{"drain.g01", "--origin=thalweg"} << "-4/12;0/10;2/10;6/12"
                                        << "-5.5/1012.125;0/1011.75;5.5/1012.5";
    }
    void dumpGeometry()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, first);
        QFETCH(QString, second);
        args[0] = path(args[0]);
        const ProcessResult r = runCli(QStringList{"dump"} + args);
        QCOMPARE(r.exitCode, 0);
        const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(doc.value("kind").toString(), QStringLiteral("import"));
        const QJsonArray sections = sectionsOf(r.out);
        QCOMPARE(sections.size(), 2);
        // A name is river, reach and station joined by single spaces, with the padding of the
        // file's fields trimmed.
        QCOMPARE(sections[0].toObject().value("name").toString(), QStringLiteral("Drain 4 Main 200"));
        QCOMPARE(sections[1].toObject().value("name").toString(), QStringLiteral("Drain 4 Main 150"));
        QCOMPARE(pointsOf(sections[0]), first);
        QCOMPARE(pointsOf(sections[1]), second);
        const QString prefix = QStringLiteral("vantrelograph-cli: dump: warning: ") + args[0] + QStringLiteral(": ");
        // The whole list is compared, so an extra note, a missing one or another order fails. The
        // note on units depends on no project file in the folder declaring them.
        QCOMPARE(errLines(r),
                 (QStringList{prefix + "units: not declared (neither the geometry file nor a project file beside it "
                                       "says \"SI Units\" or \"English Units\"); offsets and elevations are kept as "
                                       "the file has them",
                              prefix + "skipped 1 structure (not cross sections): culvert \"Drain 4 Main 175\""}));
    }

    void convertGeometry_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("kind");
        QTest::newRow("ground") << QStringList() << "drain.gxml" << "ground";
        QTest::newRow("typical") << QStringList{"--typical"} << "drain.txml" << "typical";
        QTest::newRow("raw names") << QStringList{"--raw-names"} << "drain-raw.gxml" << "ground";
    }
    void convertGeometry()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, out);
        QFETCH(QString, kind);
        ProcessResult r = runCli(QStringList{"convert", path("drain.g01"), path(out)} + options);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(errLines(r).size(), 2);
        // The written file is read back without import options. Its offsets must already be
        // measured from between the banks, and must not be shifted a second time.
        r = runCli({"dump", path(out)});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(r.out).object().value("kind").toString(), kind);
        const QJsonArray sections = sectionsOf(r.out);
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[1].toObject().value("name").toString(), QStringLiteral("Drain 4 Main 150"));
        QCOMPARE(pointsOf(sections[1]), QStringLiteral("-6/1012.125;-0.5/1011.75;5/1012.5"));
    }

    // The point spacings of a section are the distances surveyed.
    void surveyPoints_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("notes");
        // Offsets are running distances along the section, 0, 5 and 15, less the distance of the
        // zero point. At CL that is 5, which gives -5, 0 and 10.
        QTest::newRow("zero at CL") << QStringList() << "-5/10;0/8;10/9.5" << 0;
        QTest::newRow("zero at another code") << QStringList{"--centre-code", "LB"} << "0/10;5/8;15/9.5" << 0;
        // No point has this code, so zero falls at half the length, 15 / 2 = 7.5, and no note is
        // given.
        QTest::newRow("no such code") << QStringList{"--centre-code", "AXIS"} << "-7.5/10;-2.5/8;7.5/9.5" << 0;
        QTest::newRow("tolerance of nothing") << QStringList{"--tolerance", "0"} << "-5/10;0/8;10/9.5" << 0;
    }
    void surveyPoints()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, points);
        QFETCH(int, notes);
        const ProcessResult r =
            runCli(QStringList{"dump", path("survey.csv"), "--format", QString::number(SurveyPointsFormatIndex)} + options);
        QCOMPARE(r.exitCode, 0);
        const QJsonArray sections = sectionsOf(r.out);
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].toObject().value("name").toString(), QStringLiteral("0+000"));
        QCOMPARE(pointsOf(sections[0]), points);
        QCOMPARE(errLines(r).size(), notes);
    }

    // A survey point off its line and a section of one point are noted; the
    // dump goes on.
    void surveyNotes()
    {
        QVERIFY(writeFile(path("rough.csv"), "name,code,e,n,z\nA,,0,0,1\nA,,10,0,2\nA,TREE,15,0.8,3\nA,,20,0,2\n"
                                             "A,,30,0,1\nB,CL,0,50,4\n"));
        const ProcessResult r = runCli({"dump", path("rough.csv"), "--format", "26"});
        QCOMPARE(r.exitCode, 0);
        const QString prefix = QStringLiteral("vantrelograph-cli: dump: warning: ") + path("rough.csv") + ": ";
        QCOMPARE(errLines(r),
                 (QStringList{prefix + "section \"A\": the point on line 4 (code \"TREE\") lies 0.640 from the "
                                       "section's line, more than the tolerance of 0.500",
                              prefix + "section \"B\": one point; a section needs two or more"}));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("origin of no kind") << QStringList{"dump", "drain.g01", "--origin", "centre"}
                                           << "vantrelograph-cli: dump: --origin takes left, banks or thalweg";
        QTest::newRow("origin with a section file")
            << QStringList{"dump", "road.gxml", "--origin", "left"}
            << "vantrelograph-cli: dump: --origin goes with a HEC-RAS geometry file (.g01 to .g99)";
        // Number 25 is given here too, so whether --origin is accepted has to depend on the file
        // and not on the format number.
        QTest::newRow("origin with a spatial-data export")
            << QStringList{"dump", "export.geo", "--format", "25", "--origin", "left"}
            << "vantrelograph-cli: dump: --origin goes with a HEC-RAS geometry file (.g01 to .g99)";
        QTest::newRow("centre code with another format")
            << QStringList{"dump", "survey.csv", "--format", "19", "--centre-code", "CL"}
            << "vantrelograph-cli: dump: --centre-code and --tolerance go with --format 26 (survey points)";
        QTest::newRow("tolerance without a format")
            << QStringList{"convert", "road.gxml", "out.gxml", "--tolerance", "1"}
            << "vantrelograph-cli: convert: --centre-code and --tolerance go with --format 26 (survey points)";
        // The message appears only if "-1" is taken as the value of --tolerance and not as an
        // option of its own.
        QTest::newRow("negative tolerance") << QStringList{"dump", "survey.csv", "--format", "26", "--tolerance", "-1"}
                                            << "vantrelograph-cli: dump: --tolerance takes a distance of 0 or more";
        QTest::newRow("tolerance not a number")
            << QStringList{"dump", "survey.csv", "--format", "26", "--tolerance", "half"}
            << "vantrelograph-cli: dump: --tolerance takes a distance of 0 or more";
        // Qt's number conversion accepts "inf", and infinity is not below 0, so a check of the
        // sign alone would let it through.
        QTest::newRow("infinite tolerance")
            << QStringList{"dump", "survey.csv", "--format", "26", "--tolerance", "inf"}
            << "vantrelograph-cli: dump: --tolerance takes a distance of 0 or more";
        QTest::newRow("empty centre code") << QStringList{"dump", "survey.csv", "--format", "26", "--centre-code", " "}
                                           << "vantrelograph-cli: dump: --centre-code takes a code";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // args[0] is the command. An argument counts as a file name if its suffix has three or
        // more characters and it has no leading dash: "drain.g01" gets its folder, while "25",
        // "left" and "-1" stay as they are. A value such as 0.125 would be taken for a file, so
        // rows must not use one.
        for (int i = 1; i < args.size(); ++i)
            if (QFileInfo(args[i]).suffix().size() > 2 && !args[i].startsWith(QLatin1Char('-')))
                args[i] = path(args[i]);
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        const ProcessResult r = runCli(args);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(QString::fromUtf8(r.err), message + QLatin1Char('\n'));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
    }

    // A broken geometry file: exit 2, one line naming the file and the place,
    // nothing written.
    void brokenGeometry_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray truncated(Geometry);
        truncated.truncate(truncated.indexOf("1000.000"));
        QTest::newRow("cut short") << truncated
                                   << "(line 17: cross section \"Drain 4 Main 150\": \"#Sta/Elev=\" announces 3 "
                                      "points, the file ends after 0)";
        QByteArray hostile(Geometry);
        hostile.replace("#Sta/Elev= 4 ", "#Sta/Elev= 2000000000000 ");
        QTest::newRow("hostile count") << hostile
                                       << "(line 11: cross section \"Drain 4 Main 200\": \"#Sta/Elev=\" announces "
                                          "2000000000000 points, 4 are given)";
        // The letter O replaces a zero without changing the width, so the fields still line up; at
        // eight characters each, the third covers characters 17 to 24.
        QByteArray letter(Geometry);
        letter.replace("1005.500", "1005.5O0");
        QTest::newRow("letter in a field") << letter
                                           << "(line 18: cross section \"Drain 4 Main 150\": \"1005.5O0\" (characters "
                                              "17 to 24) is not a number)";
    }
    void brokenGeometry()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QVERIFY(writeFile(path("broken.g02"), bytes));
        const ProcessResult r = runCli({"convert", path("broken.g02"), path("broken.gxml")});
        QCOMPARE(r.exitCode, 2);
        // The file named once, then the reason: "COMMAND: FILE: REASON".
        reason = reason.mid(1, reason.size() - 2);
        // Both texts go into one arg() call, so a percent sign in the path cannot be taken for a
        // place marker.
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("vantrelograph-cli: convert: %1: not valid \"HEC-RAS\" format: %2\n")
                     .arg(path("broken.g02"), reason));
        QVERIFY(!QFile::exists(path("broken.gxml")));
    }

    // The extension .g05 leads to the geometry reader, but the content does not begin as a
    // geometry file does. The refusal is then a short one, without the line number and the "not
    // valid" wording that brokenGeometry expects.
    void notGeometry()
    {
        QVERIFY(writeFile(path("notes.g05"), "Shopping list\n"));
        const ProcessResult r = runCli({"dump", path("notes.g05")});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("vantrelograph-cli: dump: %1: not a HEC-RAS geometry file\n").arg(path("notes.g05")));
        QVERIFY(r.out.isEmpty());
    }

    void formatsList()
    {
        const ProcessResult r = runCli({"formats"});
        // Only the end of the list is fixed here. The two numbers must not move, since rows above
        // pass 25 and 26 literally.
        QVERIFY(r.out.endsWith("25\tHEC-RAS\n26\tSurvey points (section, E, N, Z)\n"));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include after it
// is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCliImports)
#include "tst_cli_imports.moc"
