// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/settings.h"

#include <algorithm>
#include "model/fieldtable.h"
#include "model/numberformat.h"

#include <cmath>

namespace vg {

// Supplies the default title-block labels and file header, small corrections and checks for
// settings values, and the field tables through which the settings records are read and written by
// position or name. Two comma-joined label texts feed both the information record's constructor
// and the list of label pairs, so the two agree. The field tables are what the templates
// fieldValue, setFieldValue and recordsEqual look up. The only state kept is those tables, each
// built on first use and constant afterwards.
QString defaultMapEngTexts()
{
    // The comma is the separator, so a label cannot contain one. There are 27 labels, the number
    // NumMapText starts with; adding or removing one means changing that default and the locale
    // text as well.
    return QStringLiteral("Client,Contractor,Drawn,Design,Surveyor,Surveyed date,Checked,approved,Client approved,"
                          "Drawing No.,Drawing date,Project title,Drawing title,Sheet No.,Scale,Vertical,Horizontal,"
                          "Vertical scale,Horizontal scale,Legend,Notes,Geodetic Information,No,Amendments,By,Date,"
                          "Revision");
}

// Labels match the English ones by position alone, so both texts must keep the same order and
// count.
QString defaultMapLocaleTexts()
{
    // Labels need not be unique: the 10th and 14th are the same text, standing for "Drawing No."
    // and "Sheet No.", so a locale label cannot serve as a key back to the English one.
    return QStringLiteral("เจ้าของโครงการ,ผู้รับเหมา,เขียน,ออกแบบ,สำรวจ,วันที่สำรวจ,ตรวจสอบ,อนุมัติ,ผู้คุมงานอนุมัติ,แบบเลขที่,"
                          "แบบวันที่,โครงการ,แผนที่แสดง,แบบเลขที่,มาตราส่วน,ทางดิ่ง,ทางราบ,มาตราส่วนทางดิ่ง,"
                          "มาตราส่วนทางราบ,สัญลักษณ์,หมายเหตุ,ข้อมูลทางยีออเดซี,ครั้งที่,ความเห็น,โดย,วันที่,"
                          "ครั้งที่แก้ไข");
}

// Pairs the n-th English label with the n-th locale label, so the first pair is "Client" with its
// Thai text.
MapTexts defaultMapTexts()
{
    const QStringList english = defaultMapEngTexts().split(QLatin1Char(','));
    const QStringList locale = defaultMapLocaleTexts().split(QLatin1Char(','));
    MapTexts pairs;
    // Stops at the shorter list, so unequal counts would silently drop the surplus labels rather
    // than read past the end.
    for (int i = 0; i < english.size() && i < locale.size(); ++i)
        pairs.append({english.at(i), locale.at(i)});
    return pairs;
}

// Only the two label texts need setting here; the other members take the defaults in their
// declarations.
VantrelographInformationRec::VantrelographInformationRec()
    : MapEngTexts(defaultMapEngTexts()), MapLocaleTexts(defaultMapLocaleTexts())
{
}

// The three version parts must be set before CurrentVersion, which is joined from them with dots
// into "4.1.512".
WriteAppHeaderRec defaultWriteAppHeader()
{
    WriteAppHeaderRec h;
    h.FullAppName = QStringLiteral("Vantrelograph");
    h.Developer = QStringLiteral("Tomas Velkrandt");
    h.MajorVersion = QStringLiteral("4");
    h.MinorVersion = QStringLiteral("1");
    h.Revision = QStringLiteral("512");
    h.CurrentVersion = h.MajorVersion + QLatin1Char('.') + h.MinorVersion + QLatin1Char('.') + h.Revision;
    h.SectionType = 1;
    return h;
}

int effectiveDecimals(int value)
{
    // 8224 is 0x2020, two blank characters (0x20) read as one 16-bit integer: 32 * 256 + 32. Any
    // other value, even a negative one, passes through unchanged.
    return value == 8224 ? 3 : value;
}

int storedTitleBlockChoice(int value)
{
    // Both limits lie outside 2 to 5, so clamping never turns one template into another: 4 stays
    // 4, while 5000 becomes 1000 and still picks "Type No.1".
    return std::clamp(value, -1000, 1000);
}

// Reports only the first bad length, in the order of the table below. The sheet size comes from
// paper, not from the PaperWidth and PaperHeight held in options.
QString drawingOptionsProblem(const VantrelographSectionOptionsRec &options, const PaperSizeRec &paper)
{
    const struct
    {
        const char *what;
        double value;
    } lengths[] = {
        {"horizontal scale", options.HozScale},       {"vertical scale", options.VertScale},
        {"horizontal grid spacing", options.HozGridSpace}, {"vertical grid spacing", options.VertGridSpace},
        {"paper width", paper.Width},                 {"paper height", paper.Height},
    };
    // The finiteness test is needed for infinity, which would pass as greater than zero; NaN, zero
    // and negatives fail the comparison too. A HozScale of 0 gives "the horizontal scale 0.0
    // cannot be drawn (it must be a positive number)".
    for (const auto &l : lengths) {
        if (!(std::isfinite(l.value) && l.value > 0.0))
            return QStringLiteral("the %1 %2 cannot be drawn (it must be a positive number)")
                .arg(QLatin1String(l.what), shortestReal(l.value));
    }
    return QString();
}

const std::vector<FieldDef<PaperSizeRec>> &RecordFields<PaperSizeRec>::fields()
{
    using R = PaperSizeRec;
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so callers may hold on to the returned reference.
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, Size, Integer),
        VG_FIELD(R, Width, Real),
        VG_FIELD(R, Height, Real),
    };
    return defs;
}

// A field's place in this table is its index for fieldValue and setFieldValue, so inserting or
// moving an entry shifts the position of those after it. CloseOpenEnds and SingleCutFillHatch
// stand last, at 47 and 48, which leaves 0 to 46 as they were.
const std::vector<FieldDef<VantrelographSectionOptionsRec>> &RecordFields<VantrelographSectionOptionsRec>::fields()
{
    using R = VantrelographSectionOptionsRec;
    // Flag and Integer fields are both int members; only the kind given here tells them apart.
    // Note the order too: PaperWidth (2) precedes PaperHeight (3), but UserPaperHeight (7)
    // precedes UserPaperWidth (8).
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, PaperSizeName, Text),
        VG_FIELD(R, PaperSize, Integer),
        VG_FIELD(R, PaperWidth, OptionalReal),
        VG_FIELD(R, PaperHeight, OptionalReal),
        VG_FIELD(R, NumSection, Integer),
        VG_FIELD(R, NorthMin, Real),
        VG_FIELD(R, EastMin, Real),
        VG_FIELD(R, UserPaperHeight, OptionalReal),
        VG_FIELD(R, UserPaperWidth, OptionalReal),
        VG_FIELD(R, VertScale, Real),
        VG_FIELD(R, HozScale, Real),
        VG_FIELD(R, NumLeftGrid, Integer),
        VG_FIELD(R, NumRightGrid, Integer),
        VG_FIELD(R, HozGridSpace, Real),
        VG_FIELD(R, VertGridSpace, Real),
        VG_FIELD(R, TopGridElev, Real),
        VG_FIELD(R, NumHozGrid, Integer),
        VG_FIELD(R, GridLineType, Integer),
        VG_FIELD(R, CalcInt, Flag),
        VG_FIELD(R, CalcArea, Flag),
        VG_FIELD(R, TrimTypical, Flag),
        VG_FIELD(R, NumDecimalElev, Integer),
        VG_FIELD(R, NumDecimalDist, Integer),
        VG_FIELD(R, UseIntervalText, Flag),
        VG_FIELD(R, IntervalDist, Real),
        VG_FIELD(R, AutocadFontFile, Text),
        VG_FIELD(R, PrefixText, Text),
        VG_FIELD(R, PostfixText, Text),
        VG_FIELD(R, UsePostPrefix, Integer),
        VG_FIELD(R, UseOffsetElevFormat, Integer),
        VG_FIELD(R, UseNoVoidArea, Flag),
        VG_FIELD(R, CalcPlotAreaCut, Flag),
        VG_FIELD(R, CalcPlotAreaFill, Flag),
        VG_FIELD(R, NumVertCLLeft, Integer),
        VG_FIELD(R, NumVertCLRight, Integer),
        VG_FIELD(R, NumHozTopBottom, Integer),
        VG_FIELD(R, LeftSideText, Text),
        VG_FIELD(R, RightSideText, Text),
        VG_FIELD(R, StationText, Text),
        VG_FIELD(R, SelectedTBlock, Integer),
        VG_FIELD(R, NumSectionRows, Integer),
        VG_FIELD(R, NumSectionColumns, Integer),
        VG_FIELD(R, SurveyType, Integer),
        VG_FIELD(R, Reserved1, Reserved),
        VG_FIELD(R, Reserved2, Reserved),
        VG_FIELD(R, PlotTBlock, Flag),
        VG_FIELD(R, SwapLeftAndRight, Flag),
        VG_FIELD(R, CloseOpenEnds, Flag),
        VG_FIELD(R, SingleCutFillHatch, Flag),
    };
    return defs;
}

const std::vector<FieldDef<VantrelographInformationRec>> &RecordFields<VantrelographInformationRec>::fields()
{
    using R = VantrelographInformationRec;
    // Reserved entries hold no value but still take up a position: Reserved1 is at 4, which puts
    // Notes at 5. Leaving one out would shift the fields after it.
    static const std::vector<FieldDef<R>> defs = {
        VG_FIELD(R, ProjectName, Text),
        VG_FIELD(R, ClientName, Text),
        VG_FIELD(R, ContractorName, Text),
        VG_FIELD(R, ChannelName, Text),
        VG_FIELD(R, Reserved1, Reserved),
        VG_FIELD(R, Notes, Text),
        VG_FIELD(R, DrawingTitle, Text),
        VG_FIELD(R, DrawnName, Text),
        VG_FIELD(R, ApprovedName, Text),
        VG_FIELD(R, ClientApprovedName, Text),
        VG_FIELD(R, CheckedName, Text),
        VG_FIELD(R, SurveyorName, Text),
        VG_FIELD(R, SurveyedDate, Text),
        VG_FIELD(R, DrawingNo, Text),
        VG_FIELD(R, SheetNo, Text),
        VG_FIELD(R, DrawingDate, Text),
        VG_FIELD(R, Reserved2, Reserved),
        VG_FIELD(R, Revision, Text),
        VG_FIELD(R, NotesInfo, Text),
        VG_FIELD(R, Projection, Text),
        VG_FIELD(R, Spheroid, Text),
        VG_FIELD(R, A, Real),
        VG_FIELD(R, F, Real),
        VG_FIELD(R, SF, Real),
        VG_FIELD(R, FE, Real),
        VG_FIELD(R, FN, Real),
        VG_FIELD(R, CM, Real),
        VG_FIELD(R, LocaleLang, Flag),
        VG_FIELD(R, NumMapText, Integer),
        VG_FIELD(R, MapEngTexts, Text),
        VG_FIELD(R, MapLocaleTexts, Text),
        VG_FIELD(R, Reserved5, Reserved),
        VG_FIELD(R, Reserved6, Reserved),
    };
    return defs;
}

} // namespace vg
