// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

namespace vgtest {

using namespace vg;

VantrelographSectionOptionsRec sampleOptions()
{
    VantrelographSectionOptionsRec o;
    o.VertScale = 200.0;
    o.HozScale = 500.0;
    o.HozGridSpace = 5.5;
    o.VertGridSpace = 0.25;
    o.GridLineType = 1;
    o.CalcInt = FlagYes;
    o.CalcArea = FlagYes;
    o.TrimTypical = FlagNo;
    o.NumDecimalElev = 2;
    o.NumDecimalDist = 1;
    o.UseIntervalText = FlagYes;
    o.IntervalDist = 2.5;
    // Thai letters, angle brackets, an ampersand and quotes: a text format must encode and escape
    // these correctly for the value to come back unchanged.
    o.PrefixText = QStringLiteral("ร.ท.ก. <+>");
    o.PostfixText = QStringLiteral("m & \"ft\"");
    o.UsePostPrefix = 2;
    o.UseOffsetElevFormat = 1;
    o.CalcPlotAreaCut = FlagYes;
    o.CalcPlotAreaFill = FlagYes;
    o.NumVertCLLeft = 7;
    o.NumVertCLRight = 8;
    o.NumHozTopBottom = 9;
    o.LeftSideText = QStringLiteral("ซ้าย");
    o.RightSideText = QStringLiteral("ขวา");
    o.StationText = QStringLiteral("กม.");
    o.SelectedTBlock = 5;
    o.NumSectionRows = 4;
    o.NumSectionColumns = 1;
    // A negative number in a field that is no plain count, so a reader that drops the sign is
    // noticed.
    o.SurveyType = -1;
    o.PlotTBlock = FlagNo;
    o.SwapLeftAndRight = FlagYes;
    return o;
}

VantrelographInformationRec sampleInfo()
{
    VantrelographInformationRec i;
    i.ProjectName = QStringLiteral("โครงการก่อสร้างถนน สาย 3 <Phase 2>");
    i.ClientName = QStringLiteral("กรมทางหลวง & Co.");
    i.ContractorName = QStringLiteral("Contractor \"Ltd\"");
    // The line break has to survive inside a single value.
    i.DrawingTitle = QStringLiteral("Cross sections\nkm 0+000 to 1+000");
    // The spaces at both ends are part of the value; a reader that trims its texts fails on it.
    i.DrawnName = QStringLiteral("  spaced  ");
    i.ApprovedName = QStringLiteral("A. Approver");
    i.ClientApprovedName = QStringLiteral("C. Approver");
    i.CheckedName = QStringLiteral("Checker");
    i.SurveyorName = QStringLiteral("นายสำรวจ");
    i.SurveyedDate = QStringLiteral("12/03/2566");
    i.DrawingNo = QStringLiteral("XS-01");
    i.SheetNo = QStringLiteral("1/10");
    i.DrawingDate = QStringLiteral("2026-12-30");
    i.Revision = QStringLiteral("B");
    i.LocaleLang = FlagNo;
    return i;
}

MapTexts sampleMapTexts()
{
    // Starting from the defaults keeps the number of labels. The changes below touch one language,
    // then the other, then both, with an empty English text. Index 26 needs at least 27 default
    // entries.
    MapTexts t = defaultMapTexts();
    t[0].english = QStringLiteral("Owner & client");
    t[1].locale = QStringLiteral("ผู้รับจ้าง \"หลัก\"");
    t[26] = {QString(), QStringLiteral("แก้ไข")};
    return t;
}

// Values depend on both s and p, so a swapped section or point shows up. For s = 2 and p = 3 the
// offset is -23.498 and the elevation 99.56. Steps such as 0.1 and 0.001 have no exact binary
// form, so a round trip must keep all the digits.
SectionList sampleSections(int n, int m)
{
    SectionList list;
    for (int s = 0; s < n; ++s) {
        SectionPoints pts;
        for (int p = 0; p < m; ++p)
            pts.append({-25.0 + p * 0.5 + s * 0.001, 100.0 + 0.1 * p - 0.37 * s, 0.0});
        const PaperPos pos{12.5 + s, 30.25 * (s % 3), 105.0 + s * 0.1};
        // Section 12 is named 1+200: the tens go before the plus sign, and the last digit times
        // 100 after it, padded to three digits.
        list.append(CrossSection(s, QStringLiteral("%1+%2").arg(s / 10).arg((s % 10) * 100, 3, 10, QLatin1Char('0')),
                                 pos, pts));
    }
    return list;
}

} // namespace vgtest
