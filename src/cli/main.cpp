// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli: the batch tool on the same core as the application.
#include "cli/cli.h"
#include "model/settings.h"
#include "model/version.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

/// The tool speaks through its own messages; Qt's notes about the session
/// ("XDG_RUNTIME_DIR not set") would run into them on stderr.
void quietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    using namespace vg::cli;
    // Sheets are painted for PDF and PNG files, which takes the font
    // database of a GUI application; the tool never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    // The platform plug-in keeps its screens to the end, by design.
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("vantrelograph-cli"));
    QCoreApplication::setApplicationVersion(vg::AppVersion);

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    CliIo io{out, err};

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printHelp(err);
        return ExitUsage;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        printHelp(out);
        return ExitOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        const vg::WriteAppHeaderRec header = vg::defaultWriteAppHeader();
        out << "vantrelograph-cli " << vg::AppVersion << " (file format " << header.CurrentVersion << ")\n";
        return ExitOk;
    }
    for (const CommandSpec &c : commands()) {
        if (first == c.name) {
            const int code = runCommand(c, args, io);
            out.flush();
            err.flush();
            return code;
        }
    }
    err << "vantrelograph-cli: unknown command '" << first << "' (see vantrelograph-cli --help)\n";
    return ExitUsage;
}
