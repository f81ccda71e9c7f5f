// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/knownformats.h"

#include "import/importerrors.h"

namespace vg {

// Holds the built-in catalogue of text formats in two linked forms: a list of names whose position
// is the format index, and three tables of pattern records found by name. knownFormatName() turns
// an index into a name and findImportFormatRecord() turns that name into a record, so a record's
// ImportName must match its list entry to the letter. Of the 27 names, 25 have a record; HEC-RAS
// and the survey points have none. Records keep numbers as text, which integer() converts on
// demand. The tables are built on first use and shared read-only from then on.
const std::array<const char *, NumKnownFormats> KNOWNFORMATS = {
    "Arial Services Kork",
    "Adot Serif",
    "Civilcad Ascii X-Sec",
    "Cooper Eng",
    "Deginetic",
    "Geodimeter",
    "HydroNav",
    "Illinois D.O.T.",
    "Intra",
    "Iowa D.O.T.",
    "Jones & Demille",
    "Kbm",
    "Markhurd",
    "Moss",
    "MossGenio",
    "North Dakota D.O.T. Diginetic",
    "Ragan Smith",
    "Rds",
    "Roadcalc.ITF",
    "Station-Offset(Sta,Offset,Elev)",
    "Wild Cip Grid",
    "WSPro",
    "TerraModel Road(4 decimals)",
    "TerraModel Road(3 decimals)",
    "Dotsoft Mapworks",
    "HEC-RAS",
    "Survey points (section, E, N, Z)",
};

// The index is the position in KNOWNFORMATS, so 25 gives "HEC-RAS". Inserting or moving a name
// shifts the indexes after it, and HecRasFormatIndex, SurveyPointsFormatIndex and the order of
// EXAMPLES must then follow.
QString knownFormatName(int index)
{
    // The check has to come before the cast to size_t below, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= NumKnownFormats)
        return QString();
    return QString::fromUtf8(KNOWNFORMATS[size_t(index)]);
}

// The sample comes from EXAMPLES, not from a record's "Example" value, which the many-point and
// group records do not have.
QString knownFormatExample(int index)
{
    if (index < 0 || index >= NumKnownFormats)
        return QString();
    return QString::fromUtf8(EXAMPLES[size_t(index)]);
}

// Compares keys exactly, case included. A key with an empty value still counts as present.
bool ImportFormatRecord::has(const QString &key) const
{
    for (const auto &kv : m_values)
        if (kv.first == key)
            return true;
    return false;
}

// With a key given twice to the constructor, which does not check for that, the first value wins.
QString ImportFormatRecord::text(const QString &key) const
{
    for (const auto &kv : m_values)
        if (kv.first == key)
            return kv.second;
    throw XSConversionError(QStringLiteral("the format record has no \"%1\"").arg(key));
}

int ImportFormatRecord::integer(const QString &key) const
{
    const QString value = text(key);
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12. An empty text, "2.5" or a number
    // too large for int clears ok and ends in the exception.
    const int v = value.trimmed().toInt(&ok);
    if (!ok)
        throw XSConversionError(QStringLiteral("\"%1\" of the format record is not a whole number: \"%2\"")
                                    .arg(key, value));
    return v;
}

// Replacing keeps the key's place in the list and a new key goes to the end, so set() never adds a
// second entry for a key.
void ImportFormatRecord::set(const QString &key, const QString &value)
{
    for (auto &kv : m_values) {
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    }
    m_values.append({key, value});
}

void ImportFormatRecord::remove(const QString &key)
{
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values[i].first == key) {
            // Removing moves the later entries down and makes the index stale, so the loop is left
            // at once. A key that is not there changes nothing.
            m_values.remove(i);
            return;
        }
    }
}

namespace {

using KV = QPair<QString, QString>;

KV kv(const char *key, const char *value)
{
    return KV(QString::fromLatin1(key), QString::fromLatin1(value));
}

// Builds a record of the one-point family: no header lines and one point per line are fixed here.
// This is the one builder that stores an "Example".
ImportFormatRecord onePoint(const char *name, const char *pattern, const char *example)
{
    return {kv("ImportName", name),     kv("PatternName", PatternOneLineOnePoint),
            kv("Header", "0"),          kv("MaxPointsPerLine", "1"),
            kv("Pattern", pattern),     kv("Example", example),
            kv("RepeatSta", "LINE")};
}

// Builds a record of the many-points family. Pattern describes the start of a line with the
// station, RepeatedPattern the further points; the repeat begins with its separator, "/" in the
// fixed-width patterns and SPACE in the others.
ImportFormatRecord manyPoints(const char *name, const char *header, const char *maxPoints,
                              const char *minimumPatterns, const char *pattern, const char *repeated)
{
    return {kv("ImportName", name),
            kv("PatternName", PatternOneLineManyPoints),
            kv("Header", header),
            kv("MaxPointsPerLine", maxPoints),
            kv("MinimumPatterns", minimumPatterns),
            kv("Pattern", pattern),
            kv("RepeatedPattern", repeated),
            kv("RepeatSta", "LINE")};
}

// The arguments of group(). The table fills it by position and the members are all const char *,
// so two swapped texts still compile; keep the member order and the table rows in step. For WSPro
// the order gives header 6, 3 main and 9 sub tokens, DD "XS" and DT "GR".
struct GroupValues
{
    const char *name;
    const char *header;
    const char *maxMain;
    const char *maxSub;
    const char *mainPattern;
    const char *subPattern;
    const char *dd; // nullptr: the record has no DD
    const char *dt; // nullptr: the record has no DT
    const char *dontFixDecimal;
    const char *staDecimals;
    const char *offsetDecimals;
    const char *elevDecimals;
    const char *rowToStore;
};

// Builds a record of the group family. The two token limits match the fields of their patterns
// without SPACE and COMMA: "STA,COMMA,NUMP" has 2, and DiginetMain has 7, the station and three
// pairs of offset and elevation.
ImportFormatRecord group(const GroupValues &g)
{
    ImportFormatRecord r = {kv("ImportName", g.name),
                            kv("PatternName", PatternGroup),
                            kv("Header", g.header),
                            kv("MaxTokensOfMainPattern", g.maxMain),
                            kv("MaxTokensOfSubPattern", g.maxSub),
                            kv("MainPattern", g.mainPattern),
                            kv("SubPattern", g.subPattern)};
    // A null DD or DT leaves the key out instead of storing an empty text, so has() tells the two
    // apart and text() throws for the missing key.
    if (g.dd)
        r.set(QStringLiteral("DD"), QString::fromLatin1(g.dd));
    if (g.dt)
        r.set(QStringLiteral("DT"), QString::fromLatin1(g.dt));
    r.set(QStringLiteral("DontFixDecimal"), QString::fromLatin1(g.dontFixDecimal));
    r.set(QStringLiteral("NumStaDecimal"), QString::fromLatin1(g.staDecimals));
    r.set(QStringLiteral("NumOffsetDecimal"), QString::fromLatin1(g.offsetDecimals));
    r.set(QStringLiteral("NumElevDecimal"), QString::fromLatin1(g.elevDecimals));
    r.set(QStringLiteral("NumPointsDecimal"), QStringLiteral("0"));
    r.set(QStringLiteral("NumLineDecimal"), QStringLiteral("0"));
    r.set(QStringLiteral("NumRowToStore"), QString::fromLatin1(g.rowToStore));
    return r;
}

// Shared by the "North Dakota D.O.T. Diginetic" and "Deginetic" records, which differ in their
// offset and elevation decimals (4 against 2). The sub pattern differs from the main one in its
// first field, DT in place of STA.
const char *const DiginetMain = "STA,SPACE,OS,SPACE,EL,SPACE,OS,SPACE,EL,SPACE,OS,SPACE,EL";
const char *const DiginetSub = "DT,SPACE,OS,SPACE,EL,SPACE,OS,SPACE,EL,SPACE,OS,SPACE,EL";

} // namespace

const QVector<ImportFormatRecord> &OneLineOnePointPatterns()
{
    // A number in brackets is a field width: the Civilcad sample has 30 characters for its three
    // fields of 10, which is why its numbers can stand without a gap.
    static const QVector<ImportFormatRecord> table = {
        onePoint("Arial Services Kork", "STA,SPACE,NO[13]/EA[13]/EL[9]/OS[9]",
                 "0.0000000000     465638.495190337238.38228411.168076-100.0000"),
        onePoint("Intra", "STA,SPACE,EL,SPACE,OS", "550.0000 -1.688 -50.00"),
        onePoint("Station-Offset(Sta,Offset,Elev)", "STA,COMMA,OS,COMMA,EL", "600.00000000,-50.0000,-1.21933"),
        onePoint("Moss", "STA,SPACE,OS,SPACE,EL", "600.000000000000 -21.925724320587   -1.5488057643332"),
        onePoint("Civilcad Ascii X-Sec", "STA[10]/OS[10]/EL[10]", "600.000000-50.000000-1.2193287"),
        onePoint("Wild Cip Grid", "NUL[8]/OS[16]/STA[16]/EL[16]",
                 "      300.00000000000000600.000000000000-1.4377169672145"),
        onePoint("Geodimeter", "STAPLUS[12]/DD[13]/OS[10]/DIR[3]/EL[12]/DD[20]",
                 "  100+00.000   100+00.000    40.750 LT      10.860UNCONTROLLED"),
        onePoint("Rds", "DD[8]/STAx100[9]/NUL[1]/DIR[1]/DD[7]/ELx100[4]/OSx100[5]",
                 "       4    550003R   -163-163 5000"),
    };
    return table;
}

const QVector<ImportFormatRecord> &OneLineManyPointsPatterns()
{
    static const QVector<ImportFormatRecord> table = {
        manyPoints("Adot Serif", "0", "3", "5", "DD[4]/DD[7]/STAx100[9]/NUL[9]/ELx100[10]/OSx100[5]",
                   "/ELx100[10]/OSx100[5]"),
        manyPoints("HydroNav", "10", "500", "6", "STA,SPACE,OS,SPACE,EL", "SPACE,OS,SPACE,EL"),
        manyPoints("Illinois D.O.T.", "0", "10", "3", "STA,SPACE,OSx10,SPACE,ELx10", "SPACE,OSx10,SPACE,ELx10"),
        manyPoints("Iowa D.O.T.", "0", "10", "5", "DD,SPACE,STAx100,SPACE,NUL,SPACE,ELx100,SPACE,OSx100",
                   "SPACE,ELx100,SPACE,OSx100"),
        manyPoints("Jones & Demille", "0", "20", "1", "STA[7]/EL[9]/OS[6]", "/EL[10]/OS[6]"),
        manyPoints("Kbm", "0", "20", "1", "STA[8]/EL[8]/OS[8]", "/EL[8]/OS[8]"),
        manyPoints("Markhurd", "0", "20", "1", "STA[16]/OS[6]/EL[6]", "/OS[6]/EL[6]"),
        manyPoints("Ragan Smith", "0", "2", "3",
                   "STAx100[16]/OSx10[6]/ELx10[5]/OSx10[6]/ELx10[5]/OSx10[6]/ELx10[5]/OSx10[6]/ELx10[5]",
                   "/OSx10[6]/ELx10[5]/DD[20]"),
    };
    return table;
}

const QVector<ImportFormatRecord> &GroupPatterns()
{
    static const QVector<ImportFormatRecord> table = {
        group({"North Dakota D.O.T. Diginetic", "2", "7", "7", DiginetMain, DiginetSub, nullptr, "*", "False", "2",
               "4", "4", "3"}),
        group({"MossGenio", "0", "2", "8", "STA,SPACE,NUMP",
               "OS,SPACE,EL,SPACE,OS,SPACE,EL,SPACE,OS,SPACE,EL,SPACE,OS,SPACE,EL", nullptr, nullptr, "False", "3",
               "3", "3", "3"}),
        group({"Roadcalc.ITF", "0", "2", "3", "STA,COMMA,NUMP", "OS,COMMA,EL,COMMA,NUL", nullptr, nullptr, "False",
               "2", "2", "2", "2"}),
        group({"WSPro", "6", "3", "9", "DD,SPACE,NUL,SPACE,STA",
               "DD,SPACE,OS,COMMA,EL,SPACE,OS,COMMA,EL,SPACE,OS,COMMA,EL,SPACE,OS,COMMA,EL", "XS", "GR", "False",
               "2", "4", "3", "2"}),
        group({"Cooper Eng", "0", "2", "2", "STA,COMMA,NUMP", "OS,COMMA,EL", nullptr, nullptr, "False", "2", "2", "2",
               "2"}),
        group({"Deginetic", "2", "7", "7", DiginetMain, DiginetSub, nullptr, "*", "False", "2", "2", "2", "3"}),
        group({"TerraModel Road(3 decimals)", "0", "4", "3", "DD,SPACE,STA,SPACE,OS,COMMA,EL", "DT,SPACE,OS,COMMA,EL",
               "EXIST", "*", "False", "3", "3", "3", "3"}),
        group({"TerraModel Road(4 decimals)", "0", "4", "3", "DD,SPACE,STA,SPACE,OS,COMMA,EL", "DT,SPACE,OS,COMMA,EL",
               "EXIST", "*", "False", "4", "4", "4", "3"}),
        group({"Dotsoft Mapworks", "0", "1", "2", "STA", "SPACE,OS,SPACE,EL", nullptr, nullptr, "True", "0", "0", "0",
               "2"}),
    };
    return table;
}

// The match is exact, so a name in other case is not found. The pointer leads into a static table
// and stays valid while the program runs; the caller must not delete it.
const ImportFormatRecord *findImportFormatRecord(const QString &name)
{
    // Loops over the addresses of the tables, so that no table is copied and the returned pointer
    // does not lead into a temporary.
    for (const auto *table : {&OneLineOnePointPatterns(), &OneLineManyPointsPatterns(), &GroupPatterns()}) {
        for (const ImportFormatRecord &r : *table) {
            // has() is asked first because text() would throw and end the search at a record
            // without a name.
            if (r.has(QStringLiteral("ImportName")) && r.text(QStringLiteral("ImportName")) == name)
                return &r;
        }
    }
    return nullptr;
}

} // namespace vg
