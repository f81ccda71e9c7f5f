// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/datatype.h"
#include "model/fieldtable.h"

#include <algorithm>

namespace vg {

// Keeps a section's elevation extremes in step with its points, and lists the fields of the shared
// records by name, kind and member. The constructor hands its points to setSectionPoints, the one
// place where the extremes are worked out. Each field table is a local static, built on the first
// call and then returned by reference. mapTextsFromRecords reads two records by field index, so
// the order of their entries matters.
CrossSection::CrossSection(int key, const QString &name, const PaperPos &paperPos, const SectionPoints &points)
    : m_key(key), m_name(name), m_paperPos(paperPos)
{
    setSectionPoints(points);
}

void CrossSection::setSectionPoints(const SectionPoints &points)
{
    m_points = points;
    // Without the reset, extremes of the previous points could survive. An empty list leaves both
    // unset.
    m_minElevation.reset();
    m_maxElevation.reset();
    for (const SectionPoint &p : m_points) {
        if (!m_minElevation || p.elevation < *m_minElevation)
            m_minElevation = p.elevation;
        // This is a separate test, not an else branch, because the first point must set both
        // extremes. Elevations 3, 1, 2 end as 1 and 3.
        if (!m_maxElevation || p.elevation > *m_maxElevation)
            m_maxElevation = p.elevation;
    }
}

MapTexts mapTextsFromRecords(const MapLabelTitleBlockRec &english, const MapLocaleTitleBlockRec &locale)
{
    MapTexts pairs;
    // The English record's count serves both, since the two tables list the same fields in the
    // same order. Changing one table alone would pair the wrong labels without a compile error.
    const int n = fieldCount<MapLabelTitleBlockRec>();
    pairs.reserve(n);
    for (int i = 0; i < n; ++i)
        pairs.append({std::get<QString>(fieldValue(english, i)), std::get<QString>(fieldValue(locale, i))});
    return pairs;
}

const std::vector<FieldDef<WriteAppHeaderRec>> &RecordFields<WriteAppHeaderRec>::fields()
{
    using R = WriteAppHeaderRec;
    // VG_FIELD makes the name text from the member itself, so renaming a member also changes the
    // field's name. The kind is given by hand and must suit the member: Text for QString, Integer
    // for int.
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, FullAppName, Text),
        VG_FIELD(R, Developer, Text),
        VG_FIELD(R, MajorVersion, Text),
        VG_FIELD(R, MinorVersion, Text),
        VG_FIELD(R, Revision, Text),
        VG_FIELD(R, CurrentVersion, Text),
        VG_FIELD(R, SectionType, Integer),
    };
    return defs;
}

// The three version parts are Integer here because this record holds them as int, while the other
// two header records hold them as text.
const std::vector<FieldDef<ReadAppHeaderXMLRec>> &RecordFields<ReadAppHeaderXMLRec>::fields()
{
    using R = ReadAppHeaderXMLRec;
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, FullAppName, Text),
        VG_FIELD(R, Developer, Text),
        VG_FIELD(R, MajorVersion, Integer),
        VG_FIELD(R, MinorVersion, Integer),
        VG_FIELD(R, Revision, Integer),
        VG_FIELD(R, CurrentVersion, Text),
        VG_FIELD(R, SectionType, Integer),
    };
    return defs;
}

// Same names, kinds and order as the table of WriteAppHeaderRec, but the member pointers belong to
// another type, so the table cannot be shared.
const std::vector<FieldDef<VantrelographAppHeaderRec>> &RecordFields<VantrelographAppHeaderRec>::fields()
{
    using R = VantrelographAppHeaderRec;
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, FullAppName, Text),
        VG_FIELD(R, Developer, Text),
        VG_FIELD(R, MajorVersion, Text),
        VG_FIELD(R, MinorVersion, Text),
        VG_FIELD(R, Revision, Text),
        VG_FIELD(R, CurrentVersion, Text),
        VG_FIELD(R, SectionType, Integer),
    };
    return defs;
}

const std::vector<FieldDef<MapLabelTitleBlockRec>> &RecordFields<MapLabelTitleBlockRec>::fields()
{
    using R = MapLabelTitleBlockRec;
    // The members live in the base TitleBlockLabelFields; fieldDef casts each pointer to the
    // derived record. Every entry must stay Text, as mapTextsFromRecords asks for a QString from
    // each, and the number of entries should agree with NumMapLabels.
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, Client, Text),
        VG_FIELD(R, Contractor, Text),
        VG_FIELD(R, Drawn, Text),
        VG_FIELD(R, Design, Text),
        VG_FIELD(R, Surveyor, Text),
        VG_FIELD(R, SurveyedDate, Text),
        VG_FIELD(R, Checked, Text),
        VG_FIELD(R, Approved, Text),
        VG_FIELD(R, ClientApproved, Text),
        VG_FIELD(R, DrawingNo, Text),
        VG_FIELD(R, PlottedDate, Text),
        VG_FIELD(R, Project, Text),
        VG_FIELD(R, DrawingTitle, Text),
        VG_FIELD(R, SheetNo, Text),
        VG_FIELD(R, Scale, Text),
        VG_FIELD(R, Vertical, Text),
        VG_FIELD(R, Horizontal, Text),
        VG_FIELD(R, VerticalScale, Text),
        VG_FIELD(R, HorizontalScale, Text),
        VG_FIELD(R, Legend, Text),
        VG_FIELD(R, Note, Text),
        VG_FIELD(R, GeodeticInformation, Text),
        VG_FIELD(R, No, Text),
        VG_FIELD(R, Amendments, Text),
        VG_FIELD(R, By, Text),
        VG_FIELD(R, Date, Text),
        VG_FIELD(R, Revision, Text),
    };
    return defs;
}

const std::vector<FieldDef<MapLocaleTitleBlockRec>> &RecordFields<MapLocaleTitleBlockRec>::fields()
{
    using R = MapLocaleTitleBlockRec;
    // Must match the English table entry by entry, from Client to Revision.
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, Client, Text),
        VG_FIELD(R, Contractor, Text),
        VG_FIELD(R, Drawn, Text),
        VG_FIELD(R, Design, Text),
        VG_FIELD(R, Surveyor, Text),
        VG_FIELD(R, SurveyedDate, Text),
        VG_FIELD(R, Checked, Text),
        VG_FIELD(R, Approved, Text),
        VG_FIELD(R, ClientApproved, Text),
        VG_FIELD(R, DrawingNo, Text),
        VG_FIELD(R, PlottedDate, Text),
        VG_FIELD(R, Project, Text),
        VG_FIELD(R, DrawingTitle, Text),
        VG_FIELD(R, SheetNo, Text),
        VG_FIELD(R, Scale, Text),
        VG_FIELD(R, Vertical, Text),
        VG_FIELD(R, Horizontal, Text),
        VG_FIELD(R, VerticalScale, Text),
        VG_FIELD(R, HorizontalScale, Text),
        VG_FIELD(R, Legend, Text),
        VG_FIELD(R, Note, Text),
        VG_FIELD(R, GeodeticInformation, Text),
        VG_FIELD(R, No, Text),
        VG_FIELD(R, Amendments, Text),
        VG_FIELD(R, By, Text),
        VG_FIELD(R, Date, Text),
        VG_FIELD(R, Revision, Text),
    };
    return defs;
}

} // namespace vg
