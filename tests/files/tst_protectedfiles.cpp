// SPDX-License-Identifier: GPL-3.0-or-later
// The one test of whether an output would write over an input: the same file
// however its path is spelled, and nothing for a file not there yet.
#include "common/testutil.h"

#include "files/protectedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

// Checks overwrittenFile and writesOver against real files in one temporary folder. initTestCase
// runs first and lays out two inputs, a link and an empty subfolder that the later tests share.
// Each row of overwritten puts one output path to both functions, so their answers cannot drift
// apart.
class TestProtectedFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(vgtest::writeFile(m_dir.filePath(QStringLiteral("road.gxml")), "ground"));
        QVERIFY(vgtest::writeFile(m_dir.filePath(QStringLiteral("road.txml")), "typical"));
        // The link's name has nothing in common with road.gxml, so comparing path text alone would
        // miss this match.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("road.gxml")), m_dir.filePath(QStringLiteral("link.dxf"))));
    }

    void overwritten_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("overwritten");
        QTest::newRow("the ground file itself") << "road.gxml" << "road.gxml";
        QTest::newRow("the typical file") << "road.txml" << "road.txml";
        QTest::newRow("through a folder and back") << "sub/../road.gxml" << "road.gxml";
        QTest::newRow("a link to the ground file") << "link.dxf" << "road.gxml";
        QTest::newRow("another file") << "sheet.dxf" << "";
        // The folder sub exists but new.dxf does not, so there is no file to lose.
        QTest::newRow("not there yet") << "sub/new.dxf" << "";
    }
    void overwritten()
    {
        QFETCH(QString, output);
        QFETCH(QString, overwritten);
        const QString ground = m_dir.filePath(QStringLiteral("road.gxml"));
        const QString typical = m_dir.filePath(QStringLiteral("road.txml"));
        // An existing file that is none of the inputs is fair to replace.
        vgtest::writeFile(m_dir.filePath(QStringLiteral("sheet.dxf")), "old sheet");
        // The empty entry comes first: it must match nothing and must not end the search before
        // the real paths.
        const QStringList protectedFiles{QString(), ground, typical};
        // The answer is the protected path as listed, not the output's spelling: link.dxf gives
        // the full path of road.gxml.
        const QString expected = overwritten.isEmpty() ? QString() : m_dir.filePath(overwritten);
        QCOMPARE(overwrittenFile(m_dir.filePath(output), protectedFiles), expected);
        QCOMPARE(writesOver(m_dir.filePath(output), protectedFiles), !overwritten.isEmpty());
        QFile::remove(m_dir.filePath(QStringLiteral("sheet.dxf")));
    }

    void noFilesProtectNothing()
    {
        QVERIFY(!writesOver(m_dir.filePath(QStringLiteral("road.gxml")), {}));
        // An empty output path writes over nothing, even when a real file is protected.
        QVERIFY(!writesOver(QString(), {m_dir.filePath(QStringLiteral("road.gxml"))}));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestProtectedFiles)
#include "tst_protectedfiles.moc"
