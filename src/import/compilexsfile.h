// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern compiler: reads a text file in one of the pattern-described
// known formats into section lines.
#pragma once

#include "import/knownformats.h"
#include "model/datatype.h"

#include <QString>
#include <QStringView>
#include <QVector>

#include <optional>

namespace vg {

class ImportLineSource;

/// What a pattern field reads.
enum class XSFieldKind {
    Sta, StaX10, StaX100, StaPlus,
    Os, OsX10, OsX100,
    El, ElX10, ElX100,
    Dir, No, Ea, Dd, Dt, Nul, Nump,
};

/// One compiled field of a pattern.
struct XSFieldDescriptor
{
    QString name;
    XSFieldKind kind = XSFieldKind::Nul;
    int width = 16;
    bool stored = false;
};

/// Separator entries of a compiled pattern.
enum class XSSeparator { Space, Comma, NoSpace };

/// A compiled pattern: its fields and its separators.
struct XSCompiledPattern
{
    QVector<XSFieldDescriptor> fields;
    QVector<XSSeparator> separators;
};

/// Compiles a pattern text ("STA,SPACE,OS", "STA[10]/OS[10]/EL[10]", ...).
XSCompiledPattern compileXSPattern(const QString &pattern);

/// The point a pattern's fields fill: offset, elevation, station.
struct XSWorkPoint
{
    double offset;
    double elevation;
    double station;
};

/// Reads a file in one of the 25 pattern formats into section lines: one
/// section per run of points with the same station, named by the station's
/// shortest decimal text.
class ProcessXSTextFile
{
public:
    ProcessXSTextFile(const QString &filename, int formatindex);
    /// A reader for a record of one's own (for checking records outside the table).
    ProcessXSTextFile(const QString &filename, const ImportFormatRecord &record);

    /// Reads the file. Returns nothing when the format has no record or the
    /// file yields no points. Throws WrongFormatXSError when the pattern has no
    /// fields, XSConversionError when a number does not parse or the record
    /// lacks a key, XSReadError when the file cannot be read.
    std::optional<QVector<SectionLine>> mainProcess();

    /// As mainProcess, on text already read.
    std::optional<QVector<SectionLine>> processText(const QString &text);

    const QString &formatName() const { return m_formatName; }

private:
    /// Reads every point of the lines; false when the record names no
    /// pattern family this reader knows.
    bool readPoints(ImportLineSource &lines);
    /// The sections of the points read, nothing when there are none.
    std::optional<QVector<SectionLine>> takeSections();
    void resetWorkPoint();
    void convertField(const XSFieldDescriptor &field, QStringView text, int lineNo);
    void readOneLineOnePoint(ImportLineSource &lines, int header);
    void readOneLineManyPoints(ImportLineSource &lines, int header);
    void readGroups(ImportLineSource &lines, int header);
    void appendPoint(double sign, int lineNo);
    void closeSection();
    void checkHasFields(const XSCompiledPattern &pattern) const;

    QString m_filename;
    QString m_formatName;
    ImportFormatRecord m_record;
    bool m_hasRecord = false;

    XSWorkPoint m_point{};
    double m_sideSign = 1.0;
    // Sections are cut as the points come: the run of points with the same
    // station read last, and the sections before it.
    SectionPoints m_run;
    double m_runStation = 0.0;
    qint64 m_totalPoints = 0;
    QVector<SectionLine> m_sections;
    QVector<QStringView> m_tokens;
};

/// Decimals of a number text: the characters after its first "."; a text
/// without "." or beginning with "." has none.
int xsTokenDecimals(QStringView token);

/// A station written as two numbers joined by "+" ("100+00.000" is 10000.0);
/// -99999999.9999 when the text does not hold exactly one "+". Returns false
/// when one of the two numbers does not parse.
bool parseStationPlus(QStringView text, double *value);

} // namespace vg
