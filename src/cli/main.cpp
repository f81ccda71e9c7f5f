// SPDX-License-Identifier: GPL-3.0-or-later
// vantrelograph-cli: the batch tool on the same core as the application.
#include "cli/cli.h"
#include "model/settings.h"
#include "model/version.h"

#include <QCoreApplication>
#include <QVector>

#include <cstdio>

namespace vg::cli {

const QVector<Command> &commands()
{
    static const QVector<Command> list = {
        {"dump", "dump FILE [--format N [--raw-names]]",
         "Print a section file (or a text import with --format) as one JSON document.", runDump},
        {"convert", "convert IN OUT [--format N [--typical] [--raw-names]]",
         "Read IN as dump does and write OUT as a .gxml or .txml file.", runConvert},
        {"formats", "formats", "List the known import text formats, one \"<index>\\t<name>\" per line.", runFormats},
        {"export", "export GROUND [TYPICAL] -o OUT.dxf [--layout]",
         "Compute intersections and areas and write the drawing sheet to a DXF file.", runExport},
    };
    return list;
}

static void printHelp(QTextStream &out)
{
    out << "Usage: vantrelograph-cli COMMAND [ARGS...]\n"
           "       vantrelograph-cli --help | --version\n\n"
           "Batch tool for Vantrelograph cross-section documents.\n\n"
           "Commands:\n";
    for (const Command &c : commands())
        out << "  " << c.synopsis << "\n      " << c.summary << "\n";
    out << "\nExit codes: 0 success, 1 usage error, 2 input that cannot be read or is invalid.\n";
}

} // namespace vg::cli

int main(int argc, char **argv)
{
    using namespace vg::cli;
    QCoreApplication app(argc, argv);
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
    for (const Command &c : commands()) {
        if (first == QLatin1String(c.name)) {
            const int code = c.run(args, io);
            out.flush();
            err.flush();
            return code;
        }
    }
    err << "vantrelograph-cli: unknown command '" << first << "' (see --help)\n";
    return ExitUsage;
}
