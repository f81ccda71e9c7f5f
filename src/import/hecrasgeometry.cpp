// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/hecrasgeometry.h"

#include "import/importerrors.h"
#include "import/importtext.h"
#include "import/knownformats.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace vg {

namespace {

// Turns HEC-RAS geometry text into section lines and notes for the user. readHecRasGeometryFile
// loads the text, looks for a project file beside it and hands both to readHecRasGeometry, which
// walks the lines and gathers one Node at a time. The next node, reach, junction, storage area or
// connection, or the end of the text, closes that node through finish, which either shifts its
// offsets to the chosen origin and appends a section, or records a skipped structure. River and
// reach names carry over between nodes until a new "River Reach=" line. Declared units go into a
// note and convert nothing.
const QString FormatName = QStringLiteral("HEC-RAS geometry");

/// Width of one field of a station/elevation block.
constexpr int FieldWidth = 8;

/// The most of a project file read for its units.
constexpr qint64 MaxProjectFileBytes = qint64(4) * 1024 * 1024;

/// The kinds of "Type RM Length L Ch R" nodes that are not cross sections.
QString structureKind(int type)
{
    // finish keeps type 1 away from here. A number without a case, 0 or 9 say, still gets a
    // readable text, so an unknown type ends up in the notes instead of stopping the import.
    switch (type) {
    case 2:
        return QStringLiteral("culvert");
    case 3:
        return QStringLiteral("bridge");
    case 4:
        return QStringLiteral("multiple opening");
    case 5:
        return QStringLiteral("inline structure");
    case 6:
        return QStringLiteral("lateral structure");
    default:
        return QStringLiteral("structure of type %1").arg(type);
    }
}

// Leading blanks stay because station/elevation fields are cut at fixed columns counted from the
// first character. In "       0   101.5" the seven blanks belong to the first field; dropping them
// would shift both cuts.
QStringView rightTrimmed(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

/// The text after "KEY=" when line begins with it.
bool keyValue(QStringView line, QLatin1String key, QStringView *value)
{
    // The key must stand at the very start of the line and in the same case. On a match value is
    // an untrimmed view into line; otherwise it is left untouched.
    if (!line.startsWith(key))
        return false;
    *value = line.mid(key.size());
    return true;
}

/// The node being read: one "Type RM Length L Ch R" entry up to the next.
struct Node
{
    // True from the node's line until finish has dealt with it; while false, "#Sta/Elev=" and
    // "Bank Sta=" lines are passed over.
    bool open = false;
    int type = 0;
    QString name;
    double station = 0.0; // the river station as a number, for the third value
    bool hasPoints = false;
    // Point i has its station at index 2 * i and its elevation at 2 * i + 1.
    QVector<double> values; // station, elevation, station, elevation ...
    // Set once both banks have parsed; without it finish does not use leftBank and rightBank.
    bool hasBanks = false;
    double leftBank = 0.0;
    double rightBank = 0.0;
};

[[noreturn]] void fail(int lineNo, const QString &what)
{
    // lineNo counts from zero, the message from one.
    throw XSConversionError(QStringLiteral("line %1: %2").arg(lineNo + 1).arg(what));
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

/// "SI" or "English" where a line of text says "SI Units" or "English Units".
QString declaredUnits(QStringView text)
{
    ImportLineWalker walker(text);
    QStringView line;
    while (walker.next(&line)) {
        // The trimmed line must be the whole phrase, so a title that merely mentions the units
        // does not count. The first declaration found ends the search.
        line = line.trimmed();
        if (line.compare(QLatin1String("SI Units"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SI");
        if (line.compare(QLatin1String("English Units"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("English");
    }
    return QString();
}

QString unitsNote(QStringView text, const QString &projectName, QStringView projectText)
{
    QString units = declaredUnits(text);
    QString where = QStringLiteral("the geometry file");
    // The geometry file's own declaration wins; the project file is consulted when there is none.
    if (units.isEmpty() && !projectText.isEmpty()) {
        units = declaredUnits(projectText);
        where = QStringLiteral("the project file ") + quoted(projectName);
    }
    if (units == QLatin1String("SI"))
        return QStringLiteral("units: SI (metres), as %1 declares; offsets and elevations are kept in metres").arg(where);
    if (units == QLatin1String("English"))
        return QStringLiteral("units: English (feet), as %1 declares; offsets and elevations are kept in feet, "
                              "not converted to metres")
            .arg(where);
    return QStringLiteral("units: not declared (neither the geometry file nor a project file beside it says "
                          "\"SI Units\" or \"English Units\"); offsets and elevations are kept as the file has them");
}

} // namespace

QString hecRasOriginName(HecRasOrigin origin)
{
    switch (origin) {
    case HecRasOrigin::Left:
        return QStringLiteral("left");
    case HecRasOrigin::Thalweg:
        return QStringLiteral("thalweg");
    // Shares the return below, which also serves a value outside the enum.
    case HecRasOrigin::Banks:
        break;
    }
    return QStringLiteral("banks");
}

bool hecRasOriginFromName(const QString &name, HecRasOrigin *origin)
{
    // Comparing with hecRasOriginName keeps the two functions inverse to each other. The match is
    // exact, case included, and *origin is left alone when no name fits.
    for (const HecRasOrigin o : {HecRasOrigin::Banks, HecRasOrigin::Left, HecRasOrigin::Thalweg}) {
        if (name == hecRasOriginName(o)) {
            *origin = o;
            return true;
        }
    }
    return false;
}

bool hasHecRasGeometryExtension(const QString &filename)
{
    // Takes g01 to g99 but not g00. The suffix is the part after the last dot, so "river.v2.G07"
    // qualifies.
    static const QRegularExpression suffix(QStringLiteral("^g(0[1-9]|[1-9][0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return suffix.match(QFileInfo(filename).suffix()).hasMatch();
}

bool isHecRasGeometryText(QStringView text)
{
    ImportLineWalker walker(text);
    QStringView line;
    while (walker.next(&line)) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // The first line with text decides either way, so a title further down does not count
        // here, whereas readHecRasGeometry accepts one later on.
        return line.startsWith(QLatin1String("Geom Title="));
    }
    return false;
}

bool isHecRasGeometryFile(const QString &filename)
{
    // The name alone is enough here, without opening the file.
    if (hasHecRasGeometryExtension(filename))
        return true;
    // Only a file is looked into: reading from a pipe or a device would take
    // what the reader is to get.
    QFile file(filename);
    if (!QFileInfo(filename).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The title is the first line; a few kilobytes hold it after any blank lines.
    return isHecRasGeometryText(decodeImportText(file.read(4096)));
}

HecRasGeometry readHecRasGeometry(const QString &filename, QStringView text, HecRasOrigin origin,
                                  const QString &projectName, QStringView projectText)
{
    HecRasGeometry result;
    QString river;
    QString reach;
    bool sawTitle = false;
    bool sawNode = false;
    QStringList structures;
    QStringList noBanks;
    Node node;

    // Closes the node being read. It must run before node is overwritten and once after the last
    // line, or that node would be lost; with no node open it does nothing, so extra calls are
    // harmless.
    const auto finish = [&]() {
        if (!node.open)
            return;
        node.open = false;
        if (node.type != 1) {
            structures << structureKind(node.type) + QLatin1Char(' ') + quoted(node.name);
            return;
        }
        // A cross section without a points block still passes through here and becomes a section
        // with no points.
        SectionPoints points;
        const qsizetype n = node.values.size() / 2;
        points.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            points.append({node.values[2 * i], node.values[2 * i + 1], node.station});
        double zero = 0.0;
        HecRasOrigin from = origin;
        // The fallback is local to this section: origin itself stays as asked for the next ones. A
        // section without points gets no note, having no offsets to measure.
        if (from == HecRasOrigin::Banks && !node.hasBanks) {
            if (!points.isEmpty())
                noBanks << quoted(node.name);
            from = HecRasOrigin::Thalweg;
        }
        if (from == HecRasOrigin::Banks) {
            // Banks at 100 and 140 give zero = 120, so a point stored at station 90 ends up at
            // offset -30.
            zero = (node.leftBank + node.rightBank) / 2.0;
        } else if (from == HecRasOrigin::Thalweg && !points.isEmpty()) {
            // Of several equally low points min_element gives the first in file order, which
            // becomes offset 0.
            const auto lowest = std::min_element(points.begin(), points.end(), [](const SectionPoint &a,
                                                                                   const SectionPoint &b) {
                return a.elevation < b.elevation;
            });
            zero = lowest->offset;
        }
        // With HecRasOrigin::Left zero is still 0, so the stations stay exactly as parsed, without
        // the rounding that a computed offset gets.
        if (zero != 0.0)
            for (SectionPoint &p : points)
                p.offset = roundComputedOffset(p.offset - zero);
        SectionLine line(node.name);
        line.addPoints(points);
        result.sections.append(line);
    };

    ImportLineWalker walker(text);
    QStringView raw;
    bool inDescription = false;
    while (walker.next(&raw)) {
        const int lineNo = walker.lineNumber();
        const QStringView line = rightTrimmed(raw);
        QStringView value;
        // A description is free text; a node or reach after it ends one left open.
        if (inDescription) {
            // The line that ends the description is itself skipped by the continue below, as it
            // starts neither a node nor a reach.
            inDescription = !line.trimmed().startsWith(QLatin1String("END DESCRIPTION:"));
            if (!line.startsWith(QLatin1String("Type RM Length L Ch R")) && !line.startsWith(QLatin1String("River Reach=")))
                continue;
            inDescription = false;
        }
        if (line.startsWith(QLatin1String("BEGIN DESCRIPTION:"))) {
            inDescription = true;
        } else if (keyValue(line, QLatin1String("Geom Title="), &value)) {
            sawTitle = true;
        } else if (keyValue(line, QLatin1String("River Reach="), &value)) {
            finish();
            // "Green River , Upper" gives river "Green River" and reach "Upper"; without a comma
            // the whole value is the river and the reach is empty.
            const qsizetype comma = value.indexOf(u',');
            river = (comma < 0 ? value : value.left(comma)).trimmed().toString();
            reach = comma < 0 ? QString() : value.mid(comma + 1).trimmed().toString();
        } else if (line.startsWith(QLatin1String("Type RM Length L Ch R"))) {
            finish();
            // Lets a text without a title pass the format check at the end.
            sawNode = true;
            const qsizetype equals = line.indexOf(u'=');
            const QList<QStringView> fields = equals < 0 ? QList<QStringView>() : line.mid(equals + 1).split(u',');
            bool ok = false;
            const int type = fields.isEmpty() ? 0 : fields[0].trimmed().toInt(&ok);
            const QString rs = fields.size() < 2 ? QString() : fields[1].trimmed().toString();
            if (!ok || rs.isEmpty())
                fail(lineNo, QStringLiteral("\"Type RM Length L Ch R\" without a node type and a river station"));
            // A fresh Node clears the points, banks and flags of the one before; without this its
            // values would run into the new section.
            node = Node();
            node.open = true;
            node.type = type;
            QStringList parts;
            // Empty parts are left out, so a node before any "River Reach=" line is named by its
            // river station alone.
            for (const QString &part : {river, reach, rs})
                if (!part.isEmpty())
                    parts << part;
            node.name = parts.join(QLatin1Char(' '));
            // Trailing asterisks are dropped for the number but kept in the name: "1250.5*" gives
            // station 1250.5. A river station that is still no number becomes 0 and does not stop
            // the import.
            QString number = rs;
            while (number.endsWith(QLatin1Char('*')))
                number.chop(1);
            if (!parseImportNumber(number, &node.station))
                node.station = 0.0;
        } else if (line.startsWith(QLatin1String("Junct Name=")) || line.startsWith(QLatin1String("Storage Area="))
                   || line.startsWith(QLatin1String("Connection="))) {
            // Junctions, storage areas and connections follow the reaches' nodes.
            finish();
        } else if (node.open && node.type == 1 && keyValue(line, QLatin1String("#Sta/Elev="), &value)) {
            if (node.hasPoints)
                fail(lineNo, QStringLiteral("a second \"#Sta/Elev=\" in cross section %1").arg(quoted(node.name)));
            node.hasPoints = true;
            bool ok = false;
            const qint64 count = value.trimmed().toLongLong(&ok);
            // The upper limit keeps count * 2 below from overflowing. Nothing is reserved from
            // count, so a huge announced number costs no memory by itself.
            if (!ok || count < 0 || count > std::numeric_limits<qint64>::max() / 2)
                fail(lineNo, QStringLiteral("\"#Sta/Elev=\" of cross section %1 does not give a number of points")
                                 .arg(quoted(node.name)));
            const qint64 wanted = count * 2;
            QStringView data;
            // Takes the data lines from the same walker as the outer loop, which then goes on
            // after the block. A count of 0 takes no line at all.
            while (node.values.size() < wanted) {
                if (!walker.next(&data))
                    fail(lineNo, QStringLiteral("cross section %1: \"#Sta/Elev=\" announces %2 points, the file ends "
                                                "after %3")
                                     .arg(quoted(node.name))
                                     .arg(count)
                                     .arg(node.values.size() / 2));
                const int dataNo = walker.lineNumber();
                data = rightTrimmed(data);
                // A blank line or one with "=" means the block stopped early. Taking it as data
                // would swallow the next key, such as "Bank Sta=".
                if (data.isEmpty() || data.contains(u'='))
                    fail(dataNo, QStringLiteral("cross section %1: \"#Sta/Elev=\" announces %2 points, %3 are given")
                                     .arg(quoted(node.name))
                                     .arg(count)
                                     .arg(node.values.size() / 2));
                // A line of 80 characters holds ten fields, or five points. The last field may be
                // shorter than FieldWidth, and since trailing blanks are gone they add no empty
                // fields.
                for (qsizetype pos = 0; pos < data.size(); pos += FieldWidth) {
                    const QStringView field = data.mid(pos, FieldWidth);
                    double v = 0.0;
                    // Tested before parsing: with 3 points announced, wanted is 6, and a seventh
                    // field on the same line is refused instead of dropped.
                    if (node.values.size() >= wanted)
                        fail(dataNo, QStringLiteral("cross section %1: more values than the %2 points "
                                                    "\"#Sta/Elev=\" announces")
                                         .arg(quoted(node.name))
                                         .arg(count));
                    if (!parseImportNumber(field, &v))
                        fail(dataNo, QStringLiteral("cross section %1: \"%2\" (characters %3 to %4) is not a number")
                                         .arg(quoted(node.name), field.toString())
                                         .arg(pos + 1)
                                         .arg(pos + field.size()));
                    node.values.append(v);
                }
            }
        } else if (node.open && node.type == 1 && keyValue(line, QLatin1String("Bank Sta="), &value)) {
            const QList<QStringView> banks = value.split(u',');
            // An empty value counts as no banks, not as an error; hasBanks stays false and the
            // section may fall back to its lowest point.
            if (value.trimmed().isEmpty())
                continue;
            if (banks.size() != 2 || !parseImportNumber(banks[0], &node.leftBank)
                || !parseImportNumber(banks[1], &node.rightBank))
                fail(lineNo, QStringLiteral("cross section %1: \"Bank Sta=\" does not hold two stations")
                                 .arg(quoted(node.name)));
            node.hasBanks = true;
        }
    }
    finish();

    // Either sign is enough, so a text with a title but no nodes is accepted and gives no
    // sections.
    if (!sawTitle && !sawNode)
        throw WrongFormatXSError(wrongFormatMessage(filename, FormatName));

    result.notes << unitsNote(text, projectName, projectText);
    if (!structures.isEmpty())
        result.notes << QStringLiteral("skipped %1 %2 (not cross sections): %3")
                            .arg(structures.size())
                            .arg(structures.size() == 1 ? QStringLiteral("structure") : QStringLiteral("structures"),
                                 structures.join(QStringLiteral(", ")));
    for (const QString &name : noBanks)
        result.notes << QStringLiteral("cross section %1 has no bank stations (\"Bank Sta=\"); its offsets are "
                                       "measured from its lowest point")
                            .arg(name);
    return result;
}

HecRasGeometry readHecRasGeometryFile(const QString &filename, HecRasOrigin origin)
{
    const QString text = readImportText(filename);
    // HEC-RAS names a project's geometry files after its project file.
    const QFileInfo info(filename);
    QString projectName;
    QString projectText;
    // Both spellings are tried for file systems that tell case apart. The first that opens is
    // used; if neither does, both strings stay empty and the units note relies on the geometry
    // text alone.
    for (const QString &suffix : {QStringLiteral(".prj"), QStringLiteral(".PRJ")}) {
        const QString candidate = info.dir().filePath(info.completeBaseName() + suffix);
        QFile project(candidate);
        if (QFileInfo(candidate).isFile() && project.open(QIODevice::ReadOnly)) {
            projectName = QFileInfo(candidate).fileName();
            projectText = decodeImportText(project.read(MaxProjectFileBytes));
            break;
        }
    }
    return readHecRasGeometry(filename, text, origin, projectName, projectText);
}

QString hecRasGeometryExample()
{
    return QString::fromUtf8(HECRASGEOMETRYEXAMPLE);
}

} // namespace vg
