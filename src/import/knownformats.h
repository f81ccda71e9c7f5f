// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in table of known import text formats, their pattern records and
// their sample texts.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <array>
#include <initializer_list>

namespace vg {

/// Number of known formats: the 25 of the pattern compiler, "HEC-RAS"
/// (ParseHecRasFile for the spatial-data export, readHecRasGeometry for a
/// geometry file) and the survey points (readSurveyPoints).
constexpr int NumKnownFormats = 27;
/// Index of "HEC-RAS" in KNOWNFORMATS.
constexpr int HecRasFormatIndex = 25;
/// Index of "Survey points (section, E, N, Z)" in KNOWNFORMATS.
constexpr int SurveyPointsFormatIndex = 26;

/// The names of the known formats; the position is the format index.
extern const std::array<const char *, NumKnownFormats> KNOWNFORMATS;

/// One sample text per known format, in the order of KNOWNFORMATS.
extern const std::array<const char *, NumKnownFormats> EXAMPLES;

/// The sample of a HEC-RAS geometry file (.g01 to .g99), which "HEC-RAS" also reads.
extern const char *const HECRASGEOMETRYEXAMPLE;

/// Name of format index as text; empty for an index out of range.
QString knownFormatName(int index);
/// Sample text of format index; empty for an index out of range.
QString knownFormatExample(int index);

/// The three pattern families.
inline const char *const PatternOneLineOnePoint = "ONELINEONEPOINT";
inline const char *const PatternOneLineManyPoints = "ONELINEMANYPOINTS";
inline const char *const PatternGroup = "GROUP";

/// One format record: named values kept as the texts they are written as.
class ImportFormatRecord
{
public:
    ImportFormatRecord() = default;
    ImportFormatRecord(std::initializer_list<QPair<QString, QString>> values) : m_values(values) {}

    bool has(const QString &key) const;
    /// The value of key; throws XSConversionError when the record lacks it.
    QString text(const QString &key) const;
    /// The value of key as a whole number; throws XSConversionError when the
    /// record lacks it or it is not a whole number.
    int integer(const QString &key) const;
    /// Sets or adds a value.
    void set(const QString &key, const QString &value);
    /// Removes a value.
    void remove(const QString &key);

    const QVector<QPair<QString, QString>> &values() const { return m_values; }

private:
    QVector<QPair<QString, QString>> m_values;
};

/// The family-A records (one point a line), in table order.
const QVector<ImportFormatRecord> &OneLineOnePointPatterns();
/// The family-B records (many points a line), in table order.
const QVector<ImportFormatRecord> &OneLineManyPointsPatterns();
/// The family-C records (a main line and sub lines), in table order.
const QVector<ImportFormatRecord> &GroupPatterns();

/// The record whose ImportName equals name, searched in family A, then B,
/// then C; nullptr when no record has that name (as for "HEC-RAS").
const ImportFormatRecord *findImportFormatRecord(const QString &name);

} // namespace vg
