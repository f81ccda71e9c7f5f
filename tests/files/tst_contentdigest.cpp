// SPDX-License-Identifier: GPL-3.0-or-later
// The digest of an opened file against QCryptographicHash's SHA-256, which a
// save takes of the bytes it writes: a file saved and then compared with its
// stamp must give the same digest.
#include "common/testutil.h"
#include "files/contentdigest.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;

class TestContentDigest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameAsQtsSha256_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QRandomGenerator random(25);
        auto randomBytes = [&](int size) {
            QByteArray b(size, Qt::Uninitialized);
            for (char &c : b)
                c = char(random.bounded(256));
            return b;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("a block less one") << randomBytes(63);
        QTest::newRow("a block") << randomBytes(64);
        // The digest reads a megabyte at a time.
        QTest::newRow("a piece") << randomBytes(1 << 20);
        QTest::newRow("a piece and one byte") << randomBytes((1 << 20) + 1);
        QTest::newRow("three pieces and a half") << randomBytes(3 * (1 << 20) + (1 << 19));
        QTest::newRow("the example project") << vgtest::readFile(vgtest::exampleFile("gxml"));
    }

    void sameAsQtsSha256()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(sha256Of(&buffer).toHex(), expected.toHex());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("digest.gxml"));
        QVERIFY(vgtest::writeFile(path, bytes));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(sha256Of(&file).toHex(), expected.toHex());

        // As a save takes it: the bytes in uneven pieces on their way.
        ContentDigest streamed;
        for (int at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1)
            streamed.addData(bytes.constData() + at, size_t(qMin(step, int(bytes.size()) - at)));
        QCOMPARE(streamed.result().toHex(), expected.toHex());
        QCOMPARE(sha256Of(bytes).toHex(), expected.toHex());
    }

    // A file that fails as it is read has no digest, rather than one of its
    // first part.
    void unreadableGivesNone()
    {
        QFile memory(QStringLiteral("/proc/self/mem")); // reading its start fails
        if (!QFileInfo::exists(memory.fileName()))
            QSKIP("needs /proc/self/mem");
        QVERIFY(memory.open(QIODevice::ReadOnly));
        QVERIFY(sha256Of(&memory).isEmpty());
        QFile closed(QStringLiteral("never-opened"));
        QVERIFY(sha256Of(&closed).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestContentDigest)
#include "tst_contentdigest.moc"
