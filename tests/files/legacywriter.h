// SPDX-License-Identifier: GPL-3.0-or-later
// Test-only writer of the earlier generation's binary section files, built
// from the block layout tables. The application never writes this format.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QVector>

#include <array>
#include <optional>
#include <variant>

namespace vgtest {

/// A field value: text bytes (padded with blanks to the field size), a real
/// (float64) or an integer (int16 or int32 as the layout says).
using LegacyValue = std::variant<QByteArray, double, int>;
using LegacyValues = QMap<QByteArray, LegacyValue>;

enum class LegacyType { Text, Bytes, Int16, Int32, Float64 };

struct LegacyField
{
    const char *name;
    int offset;
    int size;
    LegacyType type;
};

const QVector<LegacyField> &legacyHeaderLayout();
const QVector<LegacyField> &legacyInformationLayout();
const QVector<LegacyField> &legacyOptionsLayout();

/// Lays out one block from its table; fields without a value are blanks
/// (text), zero bytes (reserved) or 0.
QByteArray legacyBlock(const QVector<LegacyField> &layout, const LegacyValues &values);

/// Header values of a good file of the given type.
LegacyValues legacyHeaderValues(int sectionType);
/// Settings values of a good ground file (A1 paper, the usual options).
LegacyValues legacyOptionValues();
/// Information values of a good ground file (a few texts and the default labels).
LegacyValues legacyInformationValues();

struct LegacyPoint
{
    double elevation;
    double offset;
    double third;
};

struct LegacySection
{
    QByteArray name;
    double y = 0.0;
    double x = 0.0;
    double top = 0.0;
    QVector<LegacyPoint> points;
    std::optional<int> pointCount; ///< stored count, else points.size()
};

/// One section record (ground records carry spot step and centre line too).
QByteArray legacySectionRecord(const LegacySection &section, bool ground);

/// A whole file: header, for a ground file information and settings, then the
/// section count (sectionCount, or the list size) and records.
QByteArray legacyFile(const LegacyValues &header, const LegacyValues &info, const LegacyValues &options,
                      const QVector<LegacySection> &sections, std::optional<int> sectionCount = {});

/// ISO-8859-11 bytes of a text (Thai letters, ASCII).
QByteArray thaiBytes(const QString &text);

/// n sections of m points with readable names, for benchmarks and large files.
QVector<LegacySection> legacySampleSections(int n, int m);

} // namespace vgtest
