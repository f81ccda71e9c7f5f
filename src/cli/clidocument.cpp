// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/clidocument.h"

#include "cli/importcommands.h"
#include "document/sectiondocument.h"
#include "import/knownformats.h"
#include "model/numberformat.h"

#include <QFileInfo>

#include <cmath>

namespace vg::cli {

namespace {

QString jsonString(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString jsonReal(double v)
{
    return std::isfinite(v) ? shortestReal(v) : QStringLiteral("null");
}

QString jsonValue(const FieldValue &v)
{
    if (const int *i = std::get_if<int>(&v))
        return QString::number(*i);
    if (const double *d = std::get_if<double>(&v))
        return jsonReal(*d);
    if (const QString *s = std::get_if<QString>(&v))
        return jsonString(*s);
    return QStringLiteral("null");
}

/// Every field of a record in declared order; reserved and empty fields are null.
template <class Rec>
QString recordJson(const Rec &rec)
{
    QStringList parts;
    forEachField(rec, [&parts](int, const auto &def, const FieldValue &value) {
        parts << jsonString(QLatin1String(def.name)) + QStringLiteral(": ") + jsonValue(value);
    });
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString sectionsJson(const SectionList &sections)
{
    QString out = QStringLiteral("[");
    for (int i = 0; i < sections.size(); ++i) {
        const CrossSection &s = sections[i];
        if (i)
            out += QStringLiteral(", ");
        out += QStringLiteral("{\"key\": ") + QString::number(s.key()) + QStringLiteral(", \"name\": ") +
               jsonString(s.sectionName()) + QStringLiteral(", \"paperPos\": [") + jsonReal(s.paperPos().x) +
               QStringLiteral(", ") + jsonReal(s.paperPos().y) + QStringLiteral(", ") + jsonReal(s.paperPos().top) +
               QStringLiteral("], \"points\": [");
        const SectionPoints &pts = s.sectionPoints();
        for (int k = 0; k < pts.size(); ++k) {
            if (k)
                out += QStringLiteral(", ");
            out += QLatin1Char('[') + jsonReal(pts[k].offset) + QStringLiteral(", ") + jsonReal(pts[k].elevation) +
                   QStringLiteral(", ") + jsonReal(pts[k].third) + QLatin1Char(']');
        }
        out += QStringLiteral("]}");
    }
    out += QLatin1Char(']');
    return out;
}

QString fileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(path, reason);
}

} // namespace

bool parseReadArgs(const QStringList &args, CliReadArgs *out, QString *error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--format")) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("--format needs a format number (see 'formats')");
                return false;
            }
            bool ok = false;
            out->format = args[++i].toInt(&ok);
            if (!ok || out->format < 0 || out->format >= NumKnownFormats) {
                *error = QStringLiteral("--format takes a number from 0 to %1 (see 'formats')").arg(NumKnownFormats - 1);
                return false;
            }
        } else if (a == QLatin1String("--typical")) {
            out->typical = true;
        } else if (a == QLatin1String("--raw-names")) {
            out->rawNames = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            *error = QStringLiteral("unknown option '%1'").arg(a);
            return false;
        } else {
            out->positional << a;
        }
    }
    if (out->format < 0 && (out->typical || out->rawNames)) {
        *error = QStringLiteral("--typical and --raw-names go with --format");
        return false;
    }
    return true;
}

bool readCliDocument(const QString &path, const CliReadArgs &args, CliDocument *doc, QString *error)
{
    if (args.format >= 0) {
        SectionList sections;
        QString reason;
        if (!importSectionsForCli(path, args.format, args.rawNames, &sections, &reason)) {
            *error = fileMessage(path, reason);
            return false;
        }
        const WriteAppHeaderRec written = defaultWriteAppHeader();
        ReadAppHeaderXMLRec header;
        header.FullAppName = written.FullAppName;
        header.Developer = written.Developer;
        header.MajorVersion = written.MajorVersion.toInt();
        header.MinorVersion = written.MinorVersion.toInt();
        header.Revision = written.Revision.toInt();
        header.CurrentVersion = written.CurrentVersion;
        header.SectionType = args.typical ? 0 : 1;
        doc->kind = QStringLiteral("import");
        doc->headerJson = recordJson(header);
        doc->ground = false;
        doc->sections = sections;
        return true;
    }

    // Section files only: gxml and txml are XML files, xsg and xst legacy ones.
    const OpenedSectionFile opened = openSectionFile(path, ReaderChoice::ByExtension);
    if (!opened.ok()) {
        *error = opened.status.lineFor(path);
        return false;
    }
    const SectionDocument &d = opened.document;
    doc->ground = d.isGround();
    doc->kind = doc->ground ? QStringLiteral("ground") : QStringLiteral("typical");
    doc->headerJson = recordJson(opened.header);
    doc->document = d;
    doc->projinfo = d.projinfo;
    doc->sectopts = d.sectopts;
    doc->papersize = d.papersize;
    doc->maptexts = d.maptexts;
    doc->sections = d.sections;
    return true;
}

QString documentJson(const CliDocument &doc)
{
    QString out = QStringLiteral("{\"kind\": ") + jsonString(doc.kind) + QStringLiteral(", \"header\": ") +
                  doc.headerJson;
    if (doc.ground) {
        out += QStringLiteral(", \"projectInfo\": ") + recordJson(doc.projinfo);
        out += QStringLiteral(", \"sectionOptions\": ") + recordJson(doc.sectopts);
        out += QStringLiteral(", \"paperSize\": ") + recordJson(doc.papersize);
        out += QStringLiteral(", \"mapTexts\": [");
        for (int i = 0; i < doc.maptexts.size(); ++i) {
            if (i)
                out += QStringLiteral(", ");
            out += QLatin1Char('[') + jsonString(doc.maptexts[i].english) + QStringLiteral(", ") +
                   jsonString(doc.maptexts[i].locale) + QLatin1Char(']');
        }
        out += QLatin1Char(']');
    }
    out += QStringLiteral(", \"sections\": ") + sectionsJson(doc.sections) + QStringLiteral("}\n");
    return out;
}

} // namespace vg::cli
