// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving documents: which reader a file goes to, what a failure
// says, and that nothing of a refused file is taken.
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "document/sheetpipeline.h"
#include "fixtures.h"
#include "import/hecrasgeometry.h"
#include "legacywriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace vg;

namespace {

// Builds the bytes of a legacy ground file: header value 1, then information and option values,
// which the typical variant leaves empty. Two sections must come to more than 5000 bytes, because
// failures_data cuts such a file at that length to get a truncated one.
QByteArray legacyGround(int sections)
{
    return vgtest::legacyFile(vgtest::legacyHeaderValues(1), vgtest::legacyInformationValues(),
                              vgtest::legacyOptionValues(), vgtest::legacySampleSections(sections, 4));
}

// Typical counterpart with header value 0 and empty information and option lists. The program name
// occupies the first 13 bytes, which failures_data overwrites.
QByteArray legacyTypical(int sections)
{
    return vgtest::legacyFile(vgtest::legacyHeaderValues(0), {}, {}, vgtest::legacySampleSections(sections, 3));
}

// Gives equal content on each call. Tests rely on that: what was written to road.gxml in
// initTestCase is compared later with the result of a fresh call.
SectionDocument sampleGround()
{
    SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
    doc.sections = vgtest::sampleSections(3, 5);
    doc.sectopts = vgtest::sampleOptions();
    doc.projinfo = vgtest::sampleInfo();
    doc.maptexts = vgtest::sampleMapTexts();
    doc.papersize = PaperSizeRec{4, 390.0, 277.0};
    return doc;
}

} // namespace

// initTestCase fills one temporary folder with sample files, and the other tests open them by name
// through openSectionFile. Tests that write there pick names of their own, so the shared samples
// stay as they were made. Some data functions also read the samples, which works because Qt Test
// runs initTestCase before any of them.
class TestSectionDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Only joins the folder and the name, so it serves equally for files still to be written and
    // for one that must not exist.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // A failed check in here makes Qt Test skip the remaining tests, so none of them has to ask
    // whether its sample file exists.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SectionDocument typical = SectionDocument::makeNew(DocumentKind::Typical);
        typical.sections = vgtest::sampleSections(2, 3);
        QVERIFY(saveSectionDocument(path("road.gxml"), sampleGround()).ok());
        QVERIFY(saveSectionDocument(path("road.txml"), typical).ok());
        QVERIFY(vgtest::writeFile(path("old.xsg"), legacyGround(3)));
        QVERIFY(vgtest::writeFile(path("old.xst"), legacyTypical(2)));
        // The same files under names that do not tell their format.
        QVERIFY(QFile::copy(path("road.gxml"), path("ROAD.GXML")));
        QVERIFY(QFile::copy(path("road.txml"), path("road-typical.TXML")));
        QVERIFY(QFile::copy(path("old.xsg"), path("old.dat")));
        QVERIFY(QFile::copy(path("road.gxml"), path("xml-in-disguise.dat")));
        // HEC-RAS geometry files, known by their name or their first line.
        QVERIFY(vgtest::writeFile(path("canal.g01"), hecRasGeometryExample().toUtf8()));
        QVERIFY(QFile::copy(path("canal.g01"), path("CANAL.G12")));
        QVERIFY(QFile::copy(path("canal.g01"), path("canal-geometry.dat")));
    }

    // A known extension always picks its own reader, whatever the tab and the
    // filter; other names go by the filter picked.
    void readerChoice_data()
    {
        // The filter column is an index into openFileFilters for the tab: 0 is the legacy filter,
        // 1 XML, 2 all files and 3 geometry.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");

        // The enums travel through the table as plain int and are compared as int in readerChoice.
        const int typical = int(DocumentKind::Typical), ground = int(DocumentKind::Ground);
        const int xml = int(SectionFileFormat::Xml), legacy = int(SectionFileFormat::Legacy);
        const int hecRas = int(SectionFileFormat::HecRasGeometry);
        QTest::newRow("all fils, typical tab, gxml") << typical << 2 << "road.gxml" << true << ground << xml;
        QTest::newRow("all fils, ground tab, txml") << ground << 2 << "road.txml" << true << typical << xml;
        QTest::newRow("all fils, typical tab, xsg") << typical << 2 << "old.xsg" << true << ground << legacy;
        QTest::newRow("all fils, typical tab, TXML") << typical << 2 << "road-typical.TXML" << true << typical << xml;
        QTest::newRow("all fils, ground tab, GXML") << ground << 2 << "ROAD.GXML" << true << ground << xml;
        QTest::newRow("all fils, dat is legacy") << typical << 2 << "old.dat" << true << ground << legacy;
        // The same bytes open two rows further down under the XML filter. Here .dat falls to the
        // legacy reader, which refuses them, and the format still names that reader. The kind of 0
        // is a filler, since a refused row returns before kind is compared.
        QTest::newRow("all fils, xml under dat refused") << typical << 2 << "xml-in-disguise.dat" << false << 0 << legacy;
        QTest::newRow("legacy filter, gxml") << ground << 0 << "road.gxml" << true << ground << xml;
        QTest::newRow("xml filter, xst") << typical << 1 << "old.xst" << true << typical << legacy;
        QTest::newRow("xml filter, dat is xml") << ground << 1 << "xml-in-disguise.dat" << true << ground << xml;
        // A geometry file opens as existing ground, from either tab and under any filter.
        QTest::newRow("all fils, typical tab, g01") << typical << 2 << "canal.g01" << true << ground << hecRas;
        QTest::newRow("geometry filter, G12") << ground << 3 << "CANAL.G12" << true << ground << hecRas;
        // With filter 1 the extension .dat alone would mean XML, as the row for
        // xml-in-disguise.dat shows. The first line of the geometry file outranks the filter.
        QTest::newRow("xml filter, geometry by its first line")
            << ground << 1 << "canal-geometry.dat" << true << ground << hecRas;
        QTest::newRow("legacy filter, geometry by its first line")
            << typical << 0 << "canal-geometry.dat" << true << ground << hecRas;
    }
    // Takes the same way as a file dialog: the filter's text is looked up by index,
    // readerForOpenFilter turns it into a reader choice, and openSectionFile combines that choice
    // with the name and the first line.
    void readerChoice()
    {
        QFETCH(int, tab);
        QFETCH(int, filter);
        QFETCH(QString, file);
        QFETCH(bool, opens);
        QFETCH(int, kind);
        QFETCH(int, format);
        const DocumentKind tabKind = DocumentKind(tab);
        const QString picked = openFileFilters(tabKind).at(filter);
        const OpenedSectionFile opened = openSectionFile(path(file), readerForOpenFilter(tabKind, picked));
        QCOMPARE(opened.ok(), opens);
        QCOMPARE(int(opened.format), format);
        // A refused file ends the row here, after checking that no section was taken over. The
        // checks below hold only for an opened document.
        if (!opens) {
            QCOMPARE(opened.status.code, DocumentStatus::WrongFormat);
            QVERIFY(opened.document.sections.isEmpty());
            return;
        }
        QCOMPARE(int(opened.document.kind), kind);
        QCOMPARE(opened.document.fileName, path(file));
        // Clean after an XML file; a legacy or HEC-RAS file must be saved anew first.
        QCOMPARE(opened.document.dirty, opened.format != SectionFileFormat::Xml);
        QCOMPARE(opened.document.fileFormat, opened.format);
    }

    // Most rows damage a good sample in one place, so that the expected code can come only from
    // that damage.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");

        QByteArray other = vgtest::readFile(path("road.gxml"));
        // Only the case of the first letter changes, which pins that the application name is
        // compared case-sensitively.
        other.replace("<AppName>Vantrelograph</AppName>", "<AppName>vantrelograph</AppName>");
        QByteArray noSections = vgtest::readFile(path("road.txml"));
        // Cutting at the element and closing the root again keeps the XML well formed. Without the
        // added end tag the row would fail as broken XML and say nothing about the missing
        // element.
        noSections.truncate(noSections.indexOf("<Sections>"));
        noSections += "</root>\n";
        QByteArray legacyOther = legacyTypical(1);
        // The replacement is 13 bytes long, 12 letters and a blank, so all that follows keeps its
        // position and only the program name is wrong.
        legacyOther.replace(0, 13, "OtherProgram ");

        QTest::newRow("another application") << other << "a.gxml" << int(DocumentStatus::WrongFormat)
                                             << "another application";
        QTest::newRow("not xml") << QByteArray("<root><Header>") << "b.txml" << int(DocumentStatus::InvalidContent)
                                 << "";
        QTest::newRow("missing element") << noSections << "c.txml" << int(DocumentStatus::InvalidContent)
                                         << "Sections";
        QTest::newRow("legacy of another program") << legacyOther << "d.xst" << int(DocumentStatus::WrongFormat)
                                                   << "Open file is not Vantrelograph format.";
        QTest::newRow("legacy cut short") << legacyGround(2).left(5000) << "e.xsg"
                                          << int(DocumentStatus::InvalidContent) << "";
        QTest::newRow("empty legacy") << QByteArray() << "f.xsg" << int(DocumentStatus::InvalidContent) << "";
        // The .txt extension picks no reader and the content is no geometry either. The last row
        // has the same extension but begins with a geometry title, so it gets as far as the
        // geometry reader and fails there with a different code.
        QTest::newRow("unknown extension") << QByteArray("x") << "g.txt" << int(DocumentStatus::WrongFormat)
                                           << "unknown kind of file";
        QByteArray cutShort = hecRasGeometryExample().toUtf8();
        // The cut falls in the middle of a list of station and elevation pairs. Five pairs remain
        // of the 13 announced, and the message must give both numbers along with the line and the
        // cross section.
        cutShort.truncate(cutShort.indexOf("      40  -2.278"));
        QTest::newRow("geometry cut short")
            << cutShort << "h.g01" << int(DocumentStatus::InvalidContent)
            << "(line 14: cross section \"Canal Lower 750\": \"#Sta/Elev=\" announces 13 points, the file ends after 5)";
        // The name alone sends this file to the geometry reader, which then rejects the content as
        // the wrong format, not as damaged content.
        QTest::newRow("geometry of nothing") << QByteArray("Shopping list\n") << "i.g04"
                                             << int(DocumentStatus::WrongFormat) << "valid format of HEC-RAS geometry";
        QTest::newRow("geometry without cross sections")
            << QByteArray("Geom Title=Empty\n") << "j.txt" << int(DocumentStatus::InvalidContent)
            << "No cross sections found";
    }
    // Writes the bytes under the row's name and opens them without a reader choice, so the
    // extension or first line decides.
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, message);
        QVERIFY(vgtest::writeFile(path(name), bytes));
        const OpenedSectionFile opened = openSectionFile(path(name));
        QVERIFY(!opened.ok());
        QCOMPARE(int(opened.status.code), code);
        QVERIFY2(opened.status.message.contains(message), qPrintable(opened.status.message));
        QVERIFY(!opened.status.message.isEmpty());
        // The message must stay on one line because lineFor puts it behind the file name and a
        // colon.
        QVERIFY(!opened.status.message.contains(QLatin1Char('\n')));
        QVERIFY(opened.document.sections.isEmpty());
    }

    // A geometry file is the existing ground; the settings stay the
    // document's own, and its notes come with it.
    void geometryOpensAsGround()
    {
        // The base carries settings that differ in origin from the geometry file's content, so the
        // checks can tell which part of the result came from where: sections from the file,
        // scales, project name and texts from the base.
        const SectionDocument base = sampleGround();
        const OpenedSectionFile opened = openSectionFile(path("canal.g01"), ReaderChoice::ByExtension, &base);
        QVERIFY(opened.ok());
        const SectionDocument &doc = opened.document;
        QCOMPARE(doc.kind, DocumentKind::Ground);
        QCOMPARE(doc.fileName, path("canal.g01"));
        QCOMPARE(doc.fileFormat, SectionFileFormat::HecRasGeometry);
        QVERIFY(doc.dirty);
        QCOMPARE(doc.sections.size(), 3);
        QCOMPARE(doc.numSection, 3);
        QCOMPARE(doc.sections[2].sectionName(), QStringLiteral("Canal Lower 650"));
        // Keys count from 0 in file order, so the third section has key 2.
        QCOMPARE(doc.sections[2].key(), 2);
        QCOMPARE(doc.sections[2].sectionPoints().size(), 13);
        // Index 6 is the middle one of 13 points, and it lies on the centre line.
        QCOMPARE(doc.sections[2].sectionPoints()[6].offset, 0.0);
        // The extra parentheses keep the commas within the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(doc.sections[2].paperPos(), (PaperPos{0.0, 0.0, 0.0}));
        QCOMPARE(doc.sectopts.HozScale, base.sectopts.HozScale);
        QCOMPARE(doc.projinfo.ProjectName, base.projinfo.ProjectName);
        QCOMPARE(doc.maptexts, base.maptexts);
        QCOMPARE(opened.header.SectionType, 1);
        QCOMPARE(opened.notes.size(), 2);
        QVERIFY(opened.notes[1].contains(QStringLiteral("bridge \"Canal Lower 725\"")));
        // Without a document to start from, the defaults.
        const OpenedSectionFile fresh = openSectionFile(path("canal.g01"));
        QVERIFY(fresh.ok());
        QCOMPARE(fresh.document.maptexts, defaultMapTexts());
        // The XML and legacy readers when asked for by name.
        QCOMPARE(openSectionFile(path("canal.g01"), ReaderChoice::Xml).format, SectionFileFormat::Xml);
        QVERIFY(!openSectionFile(path("canal.g01"), ReaderChoice::Legacy).ok());
    }

    // A file a program writes into a named pipe as it is read: read once, by
    // the reader (the stamp does not read it), with no stamp to compare.
    void namedPipeIsReadOnce()
    {
        const QString pipe = path("piped.gxml");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // If the reader closed the pipe early, the writer would raise SIGPIPE and end the whole
        // test program. Ignoring the signal lets the checks below report the failure. The setting
        // holds for the rest of the process.
        std::signal(SIGPIPE, SIG_IGN);
        const QByteArray bytes = vgtest::readFile(path("road.gxml"));
        bool written = false;
        // Opening a pipe for writing blocks until someone opens it for reading, so the writer
        // needs a thread of its own. Leaving the lambda closes the file, which gives the reader
        // its end of file.
        std::thread writer([&] {
            QFile out(pipe);
            written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        });
        const OpenedSectionFile opened = openSectionFile(pipe);
        // The join comes before any check. It makes written safe to read, and a check that
        // returned early would destroy a thread still joinable, which terminates the program.
        writer.join();
        QVERIFY(written);
        QVERIFY2(opened.ok(), qPrintable(opened.status.lineFor(pipe)));
        QCOMPARE(opened.document.sections, sampleGround().sections);
        QVERIFY(!opened.document.stamp.valid);
        // With an invalid stamp there is nothing to compare, and the answer must be "not changed".
        QVERIFY(!fileChangedSince(pipe, opened.document.stamp));
    }

    void missingFileCannotBeRead()
    {
        // The expected text is built from the system's own message for ENOENT, so the comparison
        // holds in any language.
        const OpenedSectionFile opened = openSectionFile(path("nowhere.gxml"));
        QCOMPARE(opened.status.code, DocumentStatus::CannotRead);
        QCOMPARE(opened.status.lineFor(path("nowhere.gxml")),
                 path("nowhere.gxml") + QStringLiteral(": ") + qt_error_string(ENOENT));
    }

    void groundRoundTrip()
    {
        const SectionDocument doc = sampleGround();
        QVERIFY(saveSectionDocument(path("again.gxml"), doc).ok());
        const OpenedSectionFile opened = openSectionFile(path("again.gxml"));
        QVERIFY(opened.ok());
        QCOMPARE(opened.document.sections, doc.sections);
        QCOMPARE(opened.document.maptexts, doc.maptexts);
        QCOMPARE(opened.document.papersize.Size, 4);
        QCOMPARE(opened.document.projinfo.ProjectName, doc.projinfo.ProjectName);
        QCOMPARE(opened.document.sectopts.HozScale, doc.sectopts.HozScale);
        QCOMPARE(opened.document.numSection, doc.sections.size());
        QCOMPARE(opened.header.SectionType, 1);
    }

    // Fields a ground file does not store keep what the document had.
    void unstoredFieldsComeFromBase()
    {
        // road.gxml is opened on top of this base. The value 17 set here must survive, which shows
        // that the reader starts from the base and overwrites only what the file holds.
        SectionDocument base = SectionDocument::makeNew(DocumentKind::Ground);
        base.sectopts.NumLeftGrid = 17;
        const OpenedSectionFile opened = openSectionFile(path("road.gxml"), ReaderChoice::ByExtension, &base);
        QVERIFY(opened.ok());
        QCOMPARE(opened.document.sectopts.NumLeftGrid, 17);
    }

    void failedSaveKeepsTheFile()
    {
        if (::geteuid() == 0)
            QSKIP("root may write into a read-only folder");
        // A folder of its own, because taking away the write permission in the shared one would
        // disturb other tests.
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("keep.gxml"));
        QVERIFY(saveSectionDocument(target, sampleGround()).ok());
        const QByteArray before = vgtest::readFile(target);
        // Only the folder loses its write permission, the file itself keeps its own. The save must
        // fail all the same, so it may not fall back to writing over the old file in place.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        SectionDocument changed = sampleGround();
        // One section fewer makes the new content differ, so a save that got through would show in
        // the comparison of the bytes.
        changed.sections.removeLast();
        const DocumentStatus status = saveSectionDocument(target, changed);
        // Permissions come back before the first check, since a failing check returns at once and
        // the temporary folder could then not be removed.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // CannotRead is the code for a failed save as well; the permission flag tells the cause.
        QCOMPARE(status.code, DocumentStatus::CannotRead);
        QVERIFY(status.permission);
        QVERIFY(!status.message.isEmpty());
        QCOMPARE(vgtest::readFile(target), before);
    }

    // The sheet takes the typical sections pair by pair and 8224 decimals as 3.
    void sheetFromDocuments()
    {
        SectionDocument ground = openSectionFile(path("old.xsg")).document;
        ground.sectopts.NumDecimalElev = 8224;
        const SectionDocument typical = openSectionFile(path("old.xst")).document;
        const SheetData sheet = prepareSheet(ground, typical);
        QCOMPARE(sheet.numgsections(), 3);
        QCOMPARE(sheet.numtsections(), 2);
        // Three ground and two typical sections make two pairs, and the third ground section has
        // no entry.
        QCOMPARE(sheet.gtints.size(), 2);
        QCOMPARE(sheet.sectopts.NumDecimalElev, 3);
        QVERIFY(sheet.problem.isEmpty());
        QCOMPARE(sheet.mapdict.size(), 27);
    }
};

QTEST_GUILESS_MAIN(TestSectionDocument)
#include "tst_sectiondocument.moc"
