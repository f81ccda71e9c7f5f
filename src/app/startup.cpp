// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/vantrelograph.h"
#include "files/filenames.h"
#include "geometry/displayratio.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>

// Brings the program up in a fixed order. The plug-in path and the file name handling are set
// before the QApplication exists, then the images are registered, because the splash bitmap and
// the window's icons load from them. The splash stays for about a second before the main window is
// built, maximized and handed the files named on the command line.
static void initImagesResource()
{
    // The macro declares a function of the global namespace, so it cannot be expanded inside vg;
    // initResources() forwards to this.
    Q_INIT_RESOURCE(images);
}

namespace vg {

QString splashImageName(double ratio)
{
    switch (displayTier(ratio)) {
    case 1:
        return QStringLiteral(":splash-400x151.png");
    case 2:
        return QStringLiteral(":splash-600x226.png");
    default:
        return QStringLiteral(":splash-823x310.png");
    }
}

void setPlatformPluginPath()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        return;
    const QString path =
        QDir::toNativeSeparators(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QLatin1Char('/'));
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", QFile::encodeName(path));
    std::printf("plugin_path = %s\n", qPrintable(path));
    std::fflush(stdout);
}

void initResources()
{
    initImagesResource();
}

int runApplication(int argc, char **argv)
{
    setPlatformPluginPath();
    useLosslessFileNames();
    QApplication app(argc, argv);
    QElapsedTimer started;
    started.start();
    initResources();
    QApplication::setApplicationName(AppName);
    QApplication::setOrganizationName(AppName);

    const double ratio = computeRatio();
    QPixmap bitmap(splashImageName(ratio));
    QSplashScreen splash(bitmap, Qt::WindowStaysOnTopHint);
    // A bitmap without transparency has a null mask and the splash stays rectangular.
    if (!bitmap.mask().isNull())
        splash.setMask(bitmap.mask());
    splash.show();
    // The clock started before the resources and bitmap were loaded, so that time counts towards
    // the second.
    while (started.elapsed() < 1000) {
        app.processEvents();
        QThread::msleep(1);
    }

    MainApp window;
    window.showMaximized();
    splash.finish(&window);
    // A section file named on the command line (the desktop opens .gxml and
    // .txml files this way) is opened once the window is up.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &path : arguments)
        if (!path.startsWith(QLatin1Char('-')))
            window.openFileFromCommandLine(path);
    return app.exec();
}

} // namespace vg
