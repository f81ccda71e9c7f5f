// SPDX-License-Identifier: GPL-3.0-or-later
// The section model and the records every subsystem shares.
#pragma once

#include "model/records.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <optional>
#include <stdexcept>

namespace vg {

/// One surveyed or designed point: offset and elevation in metres, and a third
/// value (the station for imported points, 0.0 otherwise).
struct SectionPoint
{
    double offset = 0.0;
    double elevation = 0.0;
    double third = 0.0;

    bool operator==(const SectionPoint &o) const
    {
        return offset == o.offset && elevation == o.elevation && third == o.third;
    }
    bool operator!=(const SectionPoint &o) const { return !(*this == o); }
};

using SectionPoints = QVector<SectionPoint>;

/// Where a section sits on the sheet: x and y in centimetres and the section's
/// top grid elevation in metres.
struct PaperPos
{
    double x = 0.0;
    double y = 0.0;
    double top = 0.0;

    bool operator==(const PaperPos &o) const { return x == o.x && y == o.y && top == o.top; }
    bool operator!=(const PaperPos &o) const { return !(*this == o); }
};

/// One cross section of either kind: key, station name, paper position and its
/// points in the order given. The elevation extremes follow the points.
class CrossSection
{
public:
    CrossSection() = default;
    CrossSection(int key, const QString &name, const PaperPos &paperPos, const SectionPoints &points);

    int key() const { return m_key; }
    void setKey(int key) { m_key = key; }

    const QString &sectionName() const { return m_name; }
    void setSectionName(const QString &name) { m_name = name; }

    const PaperPos &paperPos() const { return m_paperPos; }
    void setPaperPos(const PaperPos &pos) { m_paperPos = pos; }

    const SectionPoints &sectionPoints() const { return m_points; }
    void setSectionPoints(const SectionPoints &points);

    /// Smallest and largest elevation; empty when there are no points.
    std::optional<double> minElevation() const { return m_minElevation; }
    std::optional<double> maxElevation() const { return m_maxElevation; }

    bool operator==(const CrossSection &o) const
    {
        return m_key == o.m_key && m_name == o.m_name && m_paperPos == o.m_paperPos && m_points == o.m_points;
    }
    bool operator!=(const CrossSection &o) const { return !(*this == o); }

private:
    int m_key = 0;
    QString m_name;
    PaperPos m_paperPos;
    SectionPoints m_points;
    std::optional<double> m_minElevation;
    std::optional<double> m_maxElevation;
};

using SectionList = QVector<CrossSection>;

/// A raw section from text or HEC-RAS import: a name and its points.
class SectionLine
{
public:
    SectionLine() = default;
    explicit SectionLine(const QString &name) : m_name(name) {}

    /// Replaces the whole point sequence.
    void addPoints(const SectionPoints &points) { m_points = points; }

    const SectionPoints &sectionPoints() const { return m_points; }
    void setSectionPoints(const SectionPoints &points) { m_points = points; }

    const QString &sectionName() const { return m_name; }
    void setSectionName(const QString &name) { m_name = name; }

private:
    QString m_name;
    SectionPoints m_points;
};

// ---------------------------------------------------------------------------
// Application header records

/// The header the application writes into every file it saves.
struct WriteAppHeaderRec
{
    QString FullAppName;
    QString Developer;
    QString MajorVersion;
    QString MinorVersion;
    QString Revision;
    QString CurrentVersion;
    int SectionType = 1;
};

/// The header as read back from an XML section file.
struct ReadAppHeaderXMLRec
{
    QString FullAppName;
    QString Developer;
    int MajorVersion = 0;
    int MinorVersion = 0;
    int Revision = 0;
    QString CurrentVersion;
    int SectionType = 0;
};

/// A legacy binary header converted to text members.
struct VantrelographAppHeaderRec
{
    QString FullAppName;
    QString Developer;
    QString MajorVersion;
    QString MinorVersion;
    QString Revision;
    QString CurrentVersion;
    int SectionType = 0;
};

// ---------------------------------------------------------------------------
// Title-block label records: the same 27 text fields, English and locale.

/// The 27 text fields shared by both title-block label records, in order.
struct TitleBlockLabelFields
{
    QString Client;
    QString Contractor;
    QString Drawn;
    QString Design;
    QString Surveyor;
    QString SurveyedDate;
    QString Checked;
    QString Approved;
    QString ClientApproved;
    QString DrawingNo;
    QString PlottedDate;
    QString Project;
    QString DrawingTitle;
    QString SheetNo;
    QString Scale;
    QString Vertical;
    QString Horizontal;
    QString VerticalScale;
    QString HorizontalScale;
    QString Legend;
    QString Note;
    QString GeodeticInformation;
    QString No;
    QString Amendments;
    QString By;
    QString Date;
    QString Revision;
};

/// English title-block labels.
struct MapLabelTitleBlockRec : TitleBlockLabelFields
{
};

/// Title-block labels in the locale language (Thai by default).
struct MapLocaleTitleBlockRec : TitleBlockLabelFields
{
};

/// Number of title-block label pairs.
constexpr int NumMapLabels = 27;

/// One (English, locale) title-block label pair.
struct MapTextPair
{
    QString english;
    QString locale;

    bool operator==(const MapTextPair &o) const { return english == o.english && locale == o.locale; }
    bool operator!=(const MapTextPair &o) const { return !(*this == o); }
};

/// The working title-block labels, Client first and Revision last.
using MapTexts = QVector<MapTextPair>;

/// Walks both label records field by field into the 27 label pairs.
MapTexts mapTextsFromRecords(const MapLabelTitleBlockRec &english, const MapLocaleTitleBlockRec &locale);

// ---------------------------------------------------------------------------

/// Free-standing unsaved-change notifier: nonzero means changed.
class DirtyDataNeedSave : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void emitNeedSaveSignal(int value) { Q_EMIT needsave(value); }

Q_SIGNALS:
    void needsave(int value);
};

/// Raised by a reader that finds a file is not of the kind it reads.
class WrongFormatXSError : public std::runtime_error
{
public:
    explicit WrongFormatXSError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Field tables of the records above.
template <> struct RecordFields<WriteAppHeaderRec> { static const std::vector<FieldDef<WriteAppHeaderRec>> &fields(); };
template <> struct RecordFields<ReadAppHeaderXMLRec> { static const std::vector<FieldDef<ReadAppHeaderXMLRec>> &fields(); };
template <> struct RecordFields<VantrelographAppHeaderRec> { static const std::vector<FieldDef<VantrelographAppHeaderRec>> &fields(); };
template <> struct RecordFields<MapLabelTitleBlockRec> { static const std::vector<FieldDef<MapLabelTitleBlockRec>> &fields(); };
template <> struct RecordFields<MapLocaleTitleBlockRec> { static const std::vector<FieldDef<MapLocaleTitleBlockRec>> &fields(); };

} // namespace vg

Q_DECLARE_METATYPE(vg::SectionPoint)
Q_DECLARE_METATYPE(vg::SectionPoints)
Q_DECLARE_METATYPE(vg::PaperPos)
Q_DECLARE_METATYPE(vg::CrossSection)
Q_DECLARE_METATYPE(vg::SectionList)
