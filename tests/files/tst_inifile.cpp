// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"
#include "files/filereadwriteini.h"
#include "fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

namespace {

/// A complete file as the program writes it, with the given edits applied.
QByteArray completeFile(const QVector<QPair<QByteArray, QByteArray>> &edits = {})
{
    // The file sits in a directory of this call's own, which is removed when the function returns,
    // so the text is read into memory first. As m_path is not used, data functions can call this
    // before init() has run for their rows.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vantrelograph.ini"));
    readWriteIniFile ini(path);
    // The sample options differ from the defaults, for instance vertscale 200.0 against 100.0 and
    // numhoztopbottom 9 against 5, so a test can tell a value that was read from one that fell
    // back.
    if (!ini.writeConfiguration(PaperSizeRec(), vgtest::sampleInfo(), vgtest::sampleMapTexts(),
                                vgtest::sampleOptions()))
        qFatal("cannot write fixture");
    QByteArray text = vgtest::readFile(path);
    // The edits run in order, each on the result of those before it, and replace() changes every
    // occurrence, so a search text must be specific enough to hit only the key it is meant for.
    for (const auto &e : edits) {
        // An edit that matches nothing would leave the file as it was and give a row that tests
        // something else, so the run stops here instead.
        if (!text.contains(e.first))
            qFatal("fixture text not found: %s", e.first.constData());
        text.replace(e.first, e.second);
    }
    return text;
}

} // namespace

// Checks that the settings written by readWriteIniFile read back the same, and what comes back
// from a file that is missing, incomplete or edited by hand. The tests use a real file at m_path,
// mostly with one object that writes and another that reads, so values held in the first cannot
// stand in for what is on disk. The result has four optional parts, and the tests look at which
// are set, at complete() and at the error text.
class TestIniFile : public QObject
{
    Q_OBJECT
private:
    // One directory serves the whole run, since Qt Test calls the test functions on a single
    // object; init() clears the file between them.
    QTemporaryDir m_dir;
    QString m_path;

    // Needs m_path from init(). The object that reads is a new one, so it knows nothing but the
    // text just written.
    IniConfiguration readText(const QByteArray &text)
    {
        vgtest::writeFile(m_path, text);
        return readWriteIniFile(m_path).readConfiguration();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("vantrelograph.ini"));
        // A write keeps unknown content that is already in the file, so one left by an earlier
        // test would show up in the next one's output.
        QFile::remove(m_path);
    }

    void noFileMeansNothing()
    {
        readWriteIniFile ini(m_path);
        // A missing file is not an error: the four parts stay unset and the error text stays
        // empty.
        const IniConfiguration c = ini.readConfiguration();
        QVERIFY(!c.papersize && !c.projinfo && !c.maptexts && !c.sectopts);
        QVERIFY(!c.complete());
        QVERIFY(c.error.isEmpty());

        // The first write creates it, sections in order, keys in lower case.
        QVERIFY(ini.writeConfiguration(PaperSizeRec(), VantrelographInformationRec(), defaultMapTexts(),
                                       VantrelographSectionOptionsRec()));
        // Read as UTF-8, since the Thai labels are compared as text further down.
        const QString text = QString::fromUtf8(vgtest::readFile(m_path));
        QVERIFY(text.startsWith(QStringLiteral("[PaperSize]\nsize = 2\nwidth = 817.0\nheight = 570.0\n\n"
                                               "[ProjectInformation]\nprojectname = \nclientname = \n")));
        QVERIFY(text.contains(QStringLiteral("\nrevision = \nuselocalelanguage = Yes\nmapengtexts = Client,Contractor,")));
        QVERIFY(text.contains(QStringLiteral("\nmaplocaletexts = เจ้าของโครงการ,ผู้รับเหมา,")));
        QVERIFY(text.contains(QStringLiteral("ครั้งที่แก้ไข\n\n[SectionOptions]\nvertscale = 100.0\nhozscale = 1000.0\n"
                                             "numleftgrid = 5\n")));
        QVERIFY(text.contains(QStringLiteral("\nusepostprefix = 0\nuseoffsetelevformat = 0\nusenovoidarea = No\n")));
        QVERIFY(text.contains(QStringLiteral("\nnumsections = 10\nnumvertclleft = 5\nnumvertclright = 5\n")));
        QVERIFY(text.endsWith(QStringLiteral("\nplottblock = Yes\nswapleftandright = No\n\n")));
        // Counts the keys of the three sections: 3 for the paper, 17 for the project and 35 for
        // the options. A key without a value still has the blank after its equals sign, so it is
        // counted too, and a key added or lost anywhere changes the sum.
        QCOMPARE(text.count(QStringLiteral(" = ")), 3 + 17 + 35);
    }

    void roundTripKeepsEveryStoredValue()
    {
        PaperSizeRec paper;
        // These differ from the default paper of 2, 817.0 and 570.0, so a reader that fell back to
        // defaults would be caught.
        paper.Size = 5;
        paper.Width = 841.5;
        paper.Height = 594.0;
        VantrelographSectionOptionsRec opts = vgtest::sampleOptions();
        opts.NumLeftGrid = 3;
        opts.NumSection = 12;
        opts.UseNoVoidArea = FlagYes;
        QVERIFY(readWriteIniFile(m_path).writeConfiguration(paper, vgtest::sampleInfo(), vgtest::sampleMapTexts(),
                                                            opts));
        const IniConfiguration c = readWriteIniFile(m_path).readConfiguration();
        QVERIFY2(c.complete(), qPrintable(c.error));
        QVERIFY(recordsEqual(*c.papersize, paper));
        QCOMPARE(*c.maptexts, vgtest::sampleMapTexts());
        // The choices 1 and 2 come back as written.
        QCOMPARE(c.sectopts->UsePostPrefix, 2);
        QCOMPARE(c.sectopts->UseOffsetElevFormat, 1);
        // These fields have no key in the file. They have to come back with the value of a default
        // record, whatever the written record held.
        const QStringList unstoredOptions = {"PaperSizeName", "PaperSize", "PaperWidth", "PaperHeight",
                                             "NorthMin",      "EastMin",   "UserPaperHeight", "UserPaperWidth",
                                             "TopGridElev",   "AutocadFontFile"};
        using O = VantrelographSectionOptionsRec;
        // Goes through the fields by index, so a field added to the record is checked without a
        // change here: it must either survive the round trip or be named in the list above.
        for (int i = 0; i < fieldCount<O>(); ++i) {
            const QString name = QLatin1String(recordFields<O>()[i].name);
            const FieldValue expected =
                unstoredOptions.contains(name) ? fieldValue(O(), i) : fieldValue(opts, i);
            QVERIFY2(fieldValue(*c.sectopts, i) == expected, qPrintable(name));
        }
        using I = VantrelographInformationRec;
        const VantrelographInformationRec info = vgtest::sampleInfo();
        for (const char *name : {"ProjectName", "ClientName", "DrawingTitle", "DrawnName", "SurveyorName",
                                 "Revision", "LocaleLang"})
            QVERIFY2(fieldValue(*c.projinfo, fieldIndex<I>(QLatin1String(name))) ==
                         fieldValue(info, fieldIndex<I>(QLatin1String(name))),
                     name);
        // Text with a line break and surrounding blanks comes back unchanged.
        QCOMPARE(c.projinfo->DrawingTitle, QStringLiteral("Cross sections\nkm 0+000 to 1+000"));
        QCOMPARE(c.projinfo->DrawnName, QStringLiteral("  spaced  "));
        // The labels that were written come back in maptexts, while this field of the project
        // record keeps its default text.
        QCOMPARE(c.projinfo->MapEngTexts, defaultMapEngTexts());
    }

    // A row replaces one piece of a complete file and names the integer field to look at, with the
    // value it must then have. The key in the file and the field can differ in name: numsections
    // fills NumSection.
    void valueSpellings_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        // The row changes nothing and shows the starting point: Yes reads as -1. The next three
        // rows show that another spelling, even yes or YES, reads as 0 without an error.
        QTest::newRow("flag Yes") << QByteArray("calcint = Yes") << QByteArray("calcint = Yes")
                                  << QStringLiteral("CalcInt") << -1;
        QTest::newRow("flag lower case") << QByteArray("calcint = Yes") << QByteArray("calcint = yes")
                                         << QStringLiteral("CalcInt") << 0;
        QTest::newRow("flag capitals") << QByteArray("calcint = Yes") << QByteArray("calcint = YES")
                                       << QStringLiteral("CalcInt") << 0;
        QTest::newRow("flag True") << QByteArray("calcint = Yes") << QByteArray("calcint = True")
                                   << QStringLiteral("CalcInt") << 0;
        // Keys are found whatever their case, unlike flag values and section names.
        QTest::newRow("NumSections") << QByteArray("numsections = 10") << QByteArray("NumSections = 12")
                                     << QStringLiteral("NumSection") << 12;
        QTest::newRow("numsections") << QByteArray("numsections = 10") << QByteArray("numsections = 12")
                                     << QStringLiteral("NumSection") << 12;
        QTest::newRow("NUMVERTCLLEFT") << QByteArray("numvertclleft = 7") << QByteArray("NUMVERTCLLEFT = 13")
                                       << QStringLiteral("NumVertCLLeft") << 13;
        QTest::newRow("choice 1") << QByteArray("usepostprefix = 2") << QByteArray("usepostprefix = 1")
                                  << QStringLiteral("UsePostPrefix") << 1;
        // A choice is a number, but the words No and Yes are accepted and both read as 0. The
        // files start from 2 and 1, so the 0 can only come from the word.
        QTest::newRow("choice old No") << QByteArray("usepostprefix = 2") << QByteArray("usepostprefix = No")
                                       << QStringLiteral("UsePostPrefix") << 0;
        QTest::newRow("choice old Yes") << QByteArray("useoffsetelevformat = 1")
                                        << QByteArray("UseOffsetElevFormat = Yes")
                                        << QStringLiteral("UseOffsetElevFormat") << 0;
        // The edit takes the line break along with the key, so no blank line is left. The sample
        // has 9, and the 5 expected is the default.
        QTest::newRow("missing key keeps default") << QByteArray("numhoztopbottom = 9\n") << QByteArray()
                                                   << QStringLiteral("NumHozTopBottom") << 5;
        QTest::newRow("blanks around =") << QByteArray("numsectionrows = 4") << QByteArray("numsectionrows=6 ")
                                         << QStringLiteral("NumSectionRows") << 6;
    }

    void valueSpellings()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, field);
        QFETCH(int, expected);
        const IniConfiguration c = readText(completeFile({{from, to}}));
        QVERIFY2(c.complete(), qPrintable(c.error));
        // std::get<int> throws for a field of another type, so a row can only name a field that is
        // stored as an int.
        QCOMPARE(std::get<int>(fieldValue(*c.sectopts, fieldIndex<VantrelographSectionOptionsRec>(field))),
                 expected);
    }

    // Both lists are split at commas and paired by position, and the shorter list sets the number
    // of pairs. In the second row the English text splits into "Client", " Inc." and "Drawn"; with
    // only x and y to pair, "Drawn" is left over and dropped.
    void labelPairs_data()
    {
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("pairs"); // english|locale
        QTest::newRow("simple") << QByteArray("A,B") << QByteArray("a,b") << QStringList{"A|a", "B|b"};
        QTest::newRow("comma in a label shifts")
            << QByteArray("Client, Inc.,Drawn") << QByteArray("x,y") << QStringList{"Client|x", " Inc.|y"};
        QTest::newRow("longer locale") << QByteArray("A") << QByteArray("a,b,c") << QStringList{"A|a"};
        // Splitting an empty text gives one empty piece, so the result is one pair of empty labels
        // and not an empty list.
        QTest::newRow("both empty") << QByteArray() << QByteArray() << QStringList{"|"};
        QTest::newRow("no trimming") << QByteArray("A ,B") << QByteArray("a, b") << QStringList{"A |a", "B| b"};
    }

    void labelPairs()
    {
        QFETCH(QByteArray, english);
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, pairs);
        QByteArray text = completeFile();
        const int e = text.indexOf("mapengtexts = ");
        text.replace(e, text.indexOf('\n', e) - e, "MapEngTexts = " + english);
        // Searched for only after the first replacement, which can change the length of the text
        // and move this key.
        const int l = text.indexOf("maplocaletexts = ");
        text.replace(l, text.indexOf('\n', l) - l, "maplocaletexts = " + locale);
        const IniConfiguration c = readText(text);
        QVERIFY2(c.complete(), qPrintable(c.error));
        QStringList got;
        for (const MapTextPair &p : *c.maptexts)
            got << p.english + QLatin1Char('|') + p.locale;
        QCOMPARE(got, pairs);
    }

    // A row damages one part of a complete file, or the whole of it, and says which of the four
    // parts must still be there. Something missing leaves the error empty, while a value that
    // cannot be read must be named in it.
    void incompleteFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("paper");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("options");
        QTest::addColumn<QString>("error");
        const QByteArray full = completeFile();
        // Cuts from the key up to and including its line break, so the neighbouring lines stay
        // whole.
        auto without = [&full](const char *key) {
            QByteArray t = full;
            const int at = t.indexOf(key);
            return t.remove(at, t.indexOf('\n', at) + 1 - at);
        };
        // The labels need both keys. Without one of them they are unset, but the project
        // information from the same section still loads.
        QTest::newRow("no MapEngTexts") << without("mapengtexts = ") << true << true << false << true << QString();
        QTest::newRow("no MapLocaleTexts") << without("maplocaletexts = ") << true << true << false << true
                                           << QString();
        QTest::newRow("no PaperSize") << QByteArray(full).replace("[PaperSize]", "[Paper]") << false << true << true
                                      << true << QString();
        QTest::newRow("section name case counts")
            << QByteArray(full).replace("[SectionOptions]", "[sectionoptions]") << true << true << true << false
            << QString();
        QTest::newRow("bad integer") << QByteArray(full).replace("size = 2", "size = two") << false << true << true
                                     << true << QStringLiteral("size = \"two\"");
        // A value can run over several lines, from <<< and a tag to a line with that tag. The
        // value here is "2", a line break and "sheets", and the error has to show the break as a
        // backslash and n to stay on one line.
        QTest::newRow("bad integer over lines")
            << QByteArray(full).replace("size = 2", "size = <<<END\n2\nsheets\nEND") << false << true << true << true
            << QStringLiteral("size = \"2\\nsheets\"");
        QTest::newRow("bad real") << QByteArray(full).replace("vertscale = 200.0", "vertscale = 1:200") << true
                                  << true << true << false << QStringLiteral("vertscale");
        // Only numbers, Yes and No have been seen to pass for a choice; this other word loses the
        // whole section.
        QTest::newRow("bad choice") << QByteArray(full).replace("usepostprefix = 2", "usepostprefix = prefix")
                                    << true << true << true << false << QStringLiteral("usepostprefix");
        QTest::newRow("empty file") << QByteArray() << false << false << false << false << QString();
        QTest::newRow("garbage") << QByteArray("\x01\x02 not an ini file\n=\n[") << false << false << false
                                 << false << QString();
    }

    void incompleteFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, paper);
        QFETCH(bool, info);
        QFETCH(bool, labels);
        QFETCH(bool, options);
        QFETCH(QString, error);
        const IniConfiguration c = readText(text);
        QCOMPARE(bool(c.papersize), paper);
        QCOMPARE(bool(c.projinfo), info);
        QCOMPARE(bool(c.maptexts), labels);
        QCOMPARE(bool(c.sectopts), options);
        QVERIFY(!c.complete());
        if (error.isEmpty())
            QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
        else
            QVERIFY2(c.error.contains(error), qPrintable(c.error));
        QVERIFY2(!c.error.contains(QLatin1Char('\n')), qPrintable(c.error));
    }

    // Texts that could be mistaken for the marks around a value of several lines. The NUL row is
    // the one where the expected text differs from the text written.
    void awkwardTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A reader that ignored the blank would end the value at the second line and then take the
        // third for a real clientname key.
        QTest::newRow("end tag with a blank after it")
            << QStringLiteral("a\nEND_OF_TEXT \nclientname = x") << QStringLiteral("a\nEND_OF_TEXT \nclientname = x");
        QTest::newRow("end tag and the next one")
            << QStringLiteral("END_OF_TEXT\nEND_OF_TEXT_1\t\nb") << QStringLiteral("END_OF_TEXT\nEND_OF_TEXT_1\t\nb");
        QTest::newRow("a start tag") << QStringLiteral("<<<END") << QStringLiteral("<<<END");
        QTest::newRow("NUL characters dropped")
            << QStringLiteral("Road") + QChar(0) + QChar(0) + QStringLiteral(" 12") << QStringLiteral("Road 12");
    }

    void awkwardTextsRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        VantrelographInformationRec info = vgtest::sampleInfo();
        info.DrawingTitle = text;
        VantrelographSectionOptionsRec opts = vgtest::sampleOptions();
        // The same text goes into the options too, so it is tried in two sections of one file.
        opts.PrefixText = text;
        QVERIFY(readWriteIniFile(m_path).writeConfiguration(PaperSizeRec(), info, vgtest::sampleMapTexts(), opts));
        const IniConfiguration c = readWriteIniFile(m_path).readConfiguration();
        // Whatever the text, every key after it still reads.
        QVERIFY2(c.complete(), qPrintable(c.error));
        QCOMPARE(c.projinfo->DrawingTitle, expected);
        QCOMPARE(c.projinfo->ClientName, info.ClientName);
        QCOMPARE(c.sectopts->PrefixText, expected);
        // This is the last key the program writes in its section, so reading it shows that nothing
        // after the awkward text was swallowed.
        QCOMPARE(c.sectopts->SwapLeftAndRight, opts.SwapLeftAndRight);
        QCOMPARE(*c.maptexts, vgtest::sampleMapTexts());
    }

    void nulBytesInAFileDoNotHideTheRest()
    {
        QByteArray text = completeFile();
        // The length is given because the literal holds NULs: 13 bytes up to the B, two NULs and
        // the line break make 16. Without it the array would end at the first NUL and the line
        // break would be lost.
        text.replace("\nrevision = B\n", QByteArray("\nrevision = B\0\0\n", 16));
        const IniConfiguration c = readText(text);
        QVERIFY2(c.complete(), qPrintable(c.error));
        QCOMPARE(c.projinfo->Revision, QStringLiteral("B"));
        QCOMPARE(c.sectopts->VertScale, 200.0);
    }

    void unknownContentSurvivesAWrite()
    {
        QByteArray text = completeFile();
        // Adds an unknown section ahead of the known ones, an unknown key at the top of a known
        // section, and two comments.
        text.replace("[PaperSize]\n", "# a comment that goes\n[Printer]\nName = Plotter 1\n\n[PaperSize]\n"
                                      "; another comment\nOrientation = landscape\n");
        text.replace("swapleftandright = Yes\n", "swapleftandright = Yes\nMyOwnKey = Mine\n");
        text.replace("\nvertscale = 200.0\n", "\nVertScale = 200.0\n");
        // The 20 bytes are the key of 15 letters, the equals sign with its two blanks, the 9 and
        // the line break.
        text.remove(text.indexOf("numhoztopbottom = 9\n"), 20);
        text += "[Zeta]\nlast = 1\n";
        vgtest::writeFile(m_path, text);

        readWriteIniFile ini(m_path);
        QVERIFY(ini.readConfiguration().complete());
        VantrelographSectionOptionsRec opts = vgtest::sampleOptions();
        opts.VertScale = 250.0;
        QVERIFY(ini.writeConfiguration(PaperSizeRec(), vgtest::sampleInfo(), std::nullopt, opts));
        const QString out = QString::fromUtf8(vgtest::readFile(m_path));
        QVERIFY(!out.contains(QLatin1Char('#')) && !out.contains(QLatin1Char(';')));
        // Keys are written back in lower case, but values and section names keep theirs, and
        // unknown entries keep their place.
        QVERIFY(out.startsWith(QStringLiteral("[Printer]\nname = Plotter 1\n\n[PaperSize]\norientation = landscape\n"
                                              "size = 2\n")));
        QVERIFY(out.contains(QStringLiteral("\nmapengtexts = \nmaplocaletexts = \n")));
        // VertScale was found despite its capitals and changed where it stood; a second vertscale
        // key is not added at the end.
        QVERIFY(out.contains(QStringLiteral("[SectionOptions]\nvertscale = 250.0\n")));
        // A known key that was missing is added at the end of its section, so it comes after the
        // user's own key.
        QVERIFY(out.contains(QStringLiteral("\nswapleftandright = Yes\nmyownkey = Mine\nnumhoztopbottom = 9\n\n[Zeta]\n"
                                            "last = 1\n\n")));
        QVERIFY(out.endsWith(QStringLiteral("[Zeta]\nlast = 1\n\n")));

        // Absent label pairs read back as one empty pair.
        const IniConfiguration c = readWriteIniFile(m_path).readConfiguration();
        QVERIFY(c.complete());
        QCOMPARE(*c.maptexts, (MapTexts{{QString(), QString()}}));
    }

    // The writing object has read nothing before, so the existing content must be picked up by the
    // write itself.
    void writeWithoutReadKeepsTheFile()
    {
        vgtest::writeFile(m_path, "[Printer]\nname = Plotter\n");
        QVERIFY(readWriteIniFile(m_path).writeConfiguration({}, {}, defaultMapTexts(), {}));
        QVERIFY(vgtest::readFile(m_path).startsWith("[Printer]\nname = Plotter\n\n[PaperSize]\n"));
    }

    void failedWriteIsReported()
    {
        QString error;
        readWriteIniFile missingDir(m_dir.filePath(QStringLiteral("no/such/dir/vantrelograph.ini")));
        QVERIFY(!missingDir.writeConfiguration({}, {}, {}, {}, &error));
        QVERIFY(error.contains(QStringLiteral("vantrelograph.ini")));

        // A folder with the file's name cannot be read or written as a file. The write must report
        // that and leave the folder in place.
        const QString folder = m_dir.filePath(QStringLiteral("folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        readWriteIniFile onFolder(folder);
        QVERIFY(!onFolder.readConfiguration().complete());
        QVERIFY(!onFolder.writeConfiguration({}, {}, {}, {}, &error));
        QVERIFY(QFileInfo(folder).isDir());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
