// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli: the batch tool on the same core as the application.
#include "cli/cli.h"
#include "files/filenames.h"
#include "model/settings.h"
#include "model/version.h"

#include <QFileDevice>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace vg::cli;

/// The tool speaks through its own messages; Qt's notes about the session
/// ("XDG_RUNTIME_DIR not set") would run into them on stderr.
void quietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

int run(QStringList args, CliIo &io)
{
    if (args.isEmpty()) {
        printHelp(io.err);
        return ExitUsage;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        printHelp(io.out);
        return ExitOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        const vg::WriteAppHeaderRec header = vg::defaultWriteAppHeader();
        io.out << "vantrelograph-cli " << vg::AppVersion << " (file format " << header.CurrentVersion << ")\n";
        return ExitOk;
    }
    for (const CliCommand &c : commands()) {
        if (first == c.name)
            return runCommand(c, args, io);
    }
    io.err << "vantrelograph-cli: unknown command '" << first << "' (see vantrelograph-cli --help)\n";
    return ExitUsage;
}

/// Sends the rest of the results to standard output. Results that did not
/// all get there (a full disk, a closed descriptor) make the run a failure:
/// a script must never take a cut-short dump or table for a whole one.
bool flushResults(QTextStream &out, QString *reason)
{
    out.flush();
    auto *device = qobject_cast<QFileDevice *>(out.device());
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (out.status() == QTextStream::Ok && flushed && !std::ferror(stdout))
        return true;
    if (device && device->error() != QFileDevice::NoError)
        *reason = device->errorString();
    else
        *reason = qt_error_string(error ? error : EIO);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Sheets are painted for PDF and PNG files, which takes the font
    // database of a GUI application; the tool never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vg::useLosslessFileNames();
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
    // Messages are UTF-8 on one line; a file name's bytes that are no UTF-8
    // are written as \xNN (see CommandLine::fail).
    err.setCodec("UTF-8");
    CliIo io{out, err};

    const QStringList args = QCoreApplication::arguments().mid(1);
    int code = run(args, io);
    QString reason;
    if (!flushResults(out, &reason)) {
        err << "vantrelograph-cli: ";
        if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-')))
            err << args.first() << ": ";
        err << "standard output: cannot write: " << reason << '\n';
        if (code == ExitOk)
            code = ExitBadInput;
    }
    err.flush();
    return code;
}
