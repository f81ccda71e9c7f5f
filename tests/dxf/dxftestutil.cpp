// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxftestutil.h"

#include "common/testutil.h"

#include <QProcessEnvironment>
#include <QtTest>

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

void verifySheetTables(const QJsonObject &doc)
{
    // Layers in creation order after "0"; ezdxf may add its own at the end.
    struct L { const char *name; int color; const char *linetype; int weight; };
    const L expected[] = {
        {"AreaText", 7, "CONTINUOUS", -3},        {"CenterLine", 1, "CENTER", 50},
        {"DistanceText", 5, "CONTINUOUS", -3},    {"OffsetElevText", 7, "CONTINUOUS", -3},
        {"GridLine", 8, "DOT2", -3},              {"GridElevationText", 2, "CONTINUOUS", -3},
        {"GroundLine", 5, "CONTINUOUS", 50},      {"IntersectionText", 6, "CONTINUOUS", -3},
        {"SectionNameText", 7, "CONTINUOUS", 50}, {"IntersectionPointText", 7, "CONTINUOUS", 50},
        {"CutFillAreaText", 7, "CONTINUOUS", 50}, {"Titleblock", 5, "CONTINUOUS", -3},
        {"TypicalLine", 6, "CONTINUOUS", 50},     {"CutFillArea", 7, "CONTINUOUS", -3},
    };
    const QJsonArray layers = doc.value("layers").toArray();
    QVERIFY(layers.size() >= 15);
    QCOMPARE(layers[0].toObject().value("name").toString(), QStringLiteral("0"));
    for (int i = 0; i < 14; ++i) {
        const QJsonObject l = layers[i + 1].toObject();
        QCOMPARE(l.value("name").toString(), QString::fromLatin1(expected[i].name));
        QCOMPARE(l.value("color").toInt(), expected[i].color);
        QCOMPARE(l.value("linetype").toString(), QString::fromLatin1(expected[i].linetype));
        QCOMPARE(l.value("lineweight").toInt(), expected[i].weight);
    }

    QJsonObject dot2, center;
    for (const QJsonValue &v : doc.value("linetypes").toArray()) {
        const QJsonObject lt = v.toObject();
        if (lt.value("name").toString() == QLatin1String("DOT2"))
            dot2 = lt;
        if (lt.value("name").toString() == QLatin1String("CENTER"))
            center = lt;
    }
    QCOMPARE(dot2.value("description").toString(), QStringLiteral("........"));
    QCOMPARE(dot2.value("length").toDouble(), 0.125);
    QCOMPARE(dot2.value("pattern").toArray(), (QJsonArray{0.0, -0.125}));
    QCOMPARE(center.value("description").toString(), QStringLiteral("____ _ ____ _ ____ _ ____ _ ____ _ ____"));
    QCOMPARE(center.value("length").toDouble(), 2.0);
    QCOMPARE(center.value("pattern").toArray(), (QJsonArray{1.25, -0.25, 0.25, -0.25}));

    const QJsonArray styles = doc.value("styles").toArray();
    QStringList names;
    for (const QJsonValue &v : styles)
        names << v.toObject().value("name").toString();
    const QStringList own = {"GridElevStyle", "GroundPointsStyle", "SectionNameStyle", "TitleBlockStyle"};
    const int first = names.indexOf(own.first());
    QVERIFY(first >= 0);
    QCOMPARE(names.mid(first, 4), own);
    const double widths[] = {0.9, 0.8, 1.0, 1.0};
    const char *fonts[] = {"romans.shx", "romans.shx", "romans.shx", "Tahoma"};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject s = styles[first + i].toObject();
        QCOMPARE(s.value("font").toString(), QString::fromLatin1(fonts[i]));
        QCOMPARE(s.value("width").toDouble(), widths[i]);
        QCOMPARE(s.value("height").toDouble(), 0.0);
    }
}

} // namespace vgtest
