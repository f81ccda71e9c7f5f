// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of HEC-RAS geometry text exports: one section line per cross section.
#pragma once

#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// Reads a HEC-RAS spatial-data export at construction. Each cross section
/// becomes a section line named by its station, with offsets measured in plan
/// from the centre point of its cut line (negative before that point).
/// Throws WrongFormatXSError when a structure marker is missing,
/// XSConversionError for a point line that does not parse or a cut line
/// without three points, XSReadError when the file cannot be read.
class ParseHecRasFile
{
public:
    explicit ParseHecRasFile(const QString &filename);

    /// For text already read; filename only names the file in messages.
    ParseHecRasFile(const QString &filename, const QString &text);

    /// True when every cross section became a section line.
    bool success() const { return m_success; }
    const QVector<SectionLine> &sectionLines() const { return m_sectionLines; }

    /// Station of the cross section whose cut line was not found on its
    /// surface line (empty on success).
    const QString &failedStation() const { return m_failedStation; }

    /// Stream network endpoints as read: easting, northing, elevation, id.
    const QVector<QStringList> &streamEndpoints() const { return m_streamEndpoints; }
    int centerlinePointCount() const { return m_centerlinePoints; }

private:
    void parse(const QString &text);

    QString m_filename;
    bool m_success = false;
    QVector<SectionLine> m_sectionLines;
    QString m_failedStation;
    QVector<QStringList> m_streamEndpoints;
    int m_centerlinePoints = 0;
};

} // namespace vg
