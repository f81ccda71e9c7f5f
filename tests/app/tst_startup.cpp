// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "common/mainwindowfixture.h"

#include <QTabWidget>
#include <QtTest>

using namespace vg;

// There is no init() here: the one test that needs a window opens it, and closeWindow() must also
// cope with tests that opened none.
class TestStartup : public QObject, public vgtest::MainWindowFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpTestCase()); }
    void cleanup() { closeWindow(); }

    void mainWindowShows()
    {
        openWindow();
        m_w->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        // "[*]" is Qt's place for the modified mark; windowTitle() returns it unreplaced.
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Vantrelograph V4.20[*]"));
        auto *tabs = qobject_cast<QTabWidget *>(m_w->centralWidget());
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral(" Typical Section "));
        QCOMPARE(tabs->tabText(1), QStringLiteral(" Existing Ground Section "));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(m_w->sectionOptions().VertScale, 100.0);
        QCOMPARE(m_w->paperSize().Width, 817.0);
    }

    void splashByTier()
    {
        QCOMPARE(splashImageName(1.0), QStringLiteral(":splash-400x151.png"));
        // Scales between tiers go up to the larger image: 1.01 already leaves the 400 pixel one.
        QCOMPARE(splashImageName(1.01), QStringLiteral(":splash-600x226.png"));
        QCOMPARE(splashImageName(3.0), QStringLiteral(":splash-823x310.png"));
        // A correct name can still lack its resource, which gives a null pixmap; 9.0 lies far
        // beyond the tiers tested above.
        QVERIFY(!QPixmap(splashImageName(1.0)).isNull());
        QVERIFY(!QPixmap(splashImageName(2.0)).isNull());
        QVERIFY(!QPixmap(splashImageName(9.0)).isNull());
    }

    void userPluginPathIsKept()
    {
        // Qt reads this variable while the application object is constructed, so the running test
        // is not disturbed.
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", "/my/own/plugins");
        setPlatformPluginPath();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"), QByteArray("/my/own/plugins"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
