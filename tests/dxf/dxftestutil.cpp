// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxftestutil.h"

#include "common/testutil.h"

#include <QProcessEnvironment>

namespace vgtest {

QJsonObject inspectDxf(const QString &path, QString *error)
{
    QString python = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VG_PYTHON"));
    if (python.isEmpty())
        python = QStringLiteral("/usr/bin/python3");
    const ProcessResult r = runProgram(python, {sourcePath(QStringLiteral("tests/dxf/inspectdxf.py")), path});
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &parseError);
    if (r.exitCode != 0 || !doc.isObject()) {
        if (error)
            *error = QString::fromUtf8(r.err) + parseError.errorString();
        return QJsonObject();
    }
    return doc.object();
}

QJsonArray entitiesOf(const QJsonObject &doc, const QString &type, const QString &layer)
{
    QJsonArray out;
    for (const QJsonValue &v : doc.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value(QStringLiteral("type")).toString() != type)
            continue;
        if (!layer.isEmpty()
            && e.value(QStringLiteral("layer")).toString().compare(layer, Qt::CaseInsensitive) != 0)
            continue;
        out.append(e);
    }
    return out;
}

} // namespace vgtest
