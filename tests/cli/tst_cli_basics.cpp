// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testutil.h"

#include <QtTest>

class TestCliBasics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersion()
    {
        auto r = vgtest::runCli({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("Usage: vantrelograph-cli"));
        QVERIFY(r.out.contains("export GROUND [TYPICAL] -o OUT.dxf [--layout]"));
        r = vgtest::runCli({QStringLiteral("--version")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("vantrelograph-cli 4.20"));
    }

    void usageErrors()
    {
        auto r = vgtest::runCli({});
        QCOMPARE(r.exitCode, 1);
        r = vgtest::runCli({QStringLiteral("frobnicate")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains("unknown command"));
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliBasics)
#include "tst_cli_basics.moc"
