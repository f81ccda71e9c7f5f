// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of HEC-RAS geometry text exports: one section line per cross section.
#pragma once

#include "model/datatype.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// Reads a HEC-RAS spatial-data export at construction. Each cross section
/// becomes a section line named by its station. Its offsets are distances
/// along its cut line (a polyline of two or more points) from its centre
/// point, negative before it: the surface point nearest to where the stream
/// centre line of its reach crosses the cut line. Point lists end at a blank
/// line or at the next keyword.
/// Throws WrongFormatXSError when a structure marker is missing,
/// XSConversionError for a point line that does not parse or a cut line
/// of fewer than two points, XSReadError when the file cannot be read.
class ParseHecRasFile
{
public:
    explicit ParseHecRasFile(const QString &filename);

    /// For text already read; filename only names the file in messages.
    ParseHecRasFile(const QString &filename, const QString &text);

    /// True once the file was read: every cross section became a section line.
    bool success() const { return m_success; }
    const QVector<SectionLine> &sectionLines() const { return m_sectionLines; }

    /// Notes for the user: the units the header declares, and the cross
    /// sections whose centre line does not cross their cut line (their
    /// centre point is then the surface point nearest the middle of their
    /// bank positions).
    const QStringList &notes() const { return m_notes; }

    /// Stream network endpoints as read: easting, northing, elevation, id.
    const QVector<QStringList> &streamEndpoints() const { return m_streamEndpoints; }
    /// Points of all reaches' centre lines.
    int centerlinePointCount() const { return m_centerlinePoints; }

private:
    void parse(const QString &text);

    QString m_filename;
    bool m_success = false;
    QVector<SectionLine> m_sectionLines;
    QStringList m_notes;
    QVector<QStringList> m_streamEndpoints;
    int m_centerlinePoints = 0;
};

} // namespace vg
