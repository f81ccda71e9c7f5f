// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's files under pressure: a save that runs out of memory
// is reported as a failed save and keeps the edits; a file named in the
// bytes of an older Thai system (TIS-620) opens and saves.
#include "common/mainwindowfixture.h"
#include "common/testutil.h"
#include "document/sectiondocument.h"
#include "files/atomicwrite.h"
#include "files/filenames.h"
#include "fixtures.h"
#include "table/inputtable.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <new>

#include <unistd.h>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

SectionDocument groundDocument()
{
    SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
    doc.sections = vgtest::sampleSections(4, 4);
    doc.sectopts = vgtest::sampleOptions();
    doc.projinfo = vgtest::sampleInfo();
    doc.maptexts = vgtest::sampleMapTexts();
    return doc;
}

/// Writes that find no memory, as a save of a large document on a full
/// machine does.
qint64 noMemory(int, const void *, size_t)
{
    throw std::bad_alloc();
}

/// "ถนน" in TIS-620.
const QByteArray ThaiTis620 = "\xb6\xb9\xb9";

} // namespace

class TestFileRobustness : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private:
    QTemporaryDir m_files;
    QString path(const QString &name) const { return m_files.filePath(name); }
    QStringList entries() const { return QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private Q_SLOTS:
    void initTestCase()
    {
        useLosslessFileNames();
        QVERIFY(setUpTestCase());
        QVERIFY(m_files.isValid());
    }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void saveOutOfMemoryKeepsTheEdits()
    {
        const QString file = path(QStringLiteral("keep.gxml"));
        QVERIFY(saveSectionDocument(file, groundDocument()).ok());
        const QByteArray before = vgtest::readFile(file);
        QVERIFY(m_w->loadFile(file, ReaderChoice::ByExtension));
        m_w->groundTable()->setCellText(3, 0, QStringLiteral("2.5"));
        QVERIFY(m_w->isGroundDirty());
        const QStringList folder = entries();

        static const WriteSystemCalls calls{noMemory, ::fsync, ::close, ::rename};
        const WriteSystemCalls *previous = setWriteSystemCalls(&calls);
        action(QStringLiteral("actionSave"))->trigger();
        setWriteSystemCalls(previous);

        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("I/O Error"));
        QCOMPARE(warnings[0].text, QStringLiteral("Cannot write to file %1:\nout of memory.").arg(file));
        QVERIFY(m_w->isGroundDirty());
        QCOMPARE(vgtest::readFile(file), before);
        QCOMPARE(entries(), folder);

        // With memory again, the same save goes through.
        action(QStringLiteral("actionSave"))->trigger();
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(vgtest::readFile(file) != before);
    }

    void thaiNamedFileOpensAndSaves()
    {
        const QByteArray native = QFile::encodeName(m_files.path()) + '/' + ThaiTis620 + ".gxml";
        const QString file = QFile::decodeName(native);
        QVERIFY(saveSectionDocument(file, groundDocument()).ok());
        QVERIFY(::access(native.constData(), R_OK) == 0); // the very bytes of the name
        QVERIFY(m_w->openFileFromCommandLine(file));
        QCOMPARE(m_w->groundFileName(), file);
        QVERIFY(m_prompts->shownOf(Kind::Warning).isEmpty());
        m_w->groundTable()->setCellText(3, 0, QStringLiteral("2.5"));
        const QByteArray before = vgtest::readFile(file);
        action(QStringLiteral("actionSave"))->trigger();
        QVERIFY(!m_w->isGroundDirty());
        QVERIFY(vgtest::readFile(file) != before);
        QVERIFY(QFile::remove(file));
        QVERIFY(::access(native.constData(), F_OK) != 0);
    }
};

QTEST_MAIN(TestFileRobustness)
#include "tst_filerobustness.moc"
