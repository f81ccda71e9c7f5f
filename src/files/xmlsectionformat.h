// SPDX-License-Identifier: GPL-3.0-or-later
// What the writer and the reader of the XML section files share: the names
// of the elements and the fields they hold.
#pragma once

namespace vg::xmlformat {

inline constexpr char AppName[] = "Vantrelograph";
inline constexpr char Developer[] = "Tomas Velkrandt";

enum class Kind { Real, Integer, Flag, Choice, Text };

struct OptionElement
{
    const char *element;
    const char *field;
    Kind kind;
};

// The options a ground file stores, in the order they are written.
inline constexpr OptionElement OptionElements[] = {
    {"VerticalScale", "VertScale", Kind::Real},
    {"HorizontalScale", "HozScale", Kind::Real},
    {"HozGridSpace", "HozGridSpace", Kind::Real},
    {"VertGridSpace", "VertGridSpace", Kind::Real},
    {"GridLineType", "GridLineType", Kind::Integer},
    {"CalcIntersection", "CalcInt", Kind::Flag},
    {"CalcArea", "CalcArea", Kind::Flag},
    {"TrimTypical", "TrimTypical", Kind::Flag},
    {"NumDecimalElev", "NumDecimalElev", Kind::Integer},
    {"NumDecimalDist", "NumDecimalDist", Kind::Integer},
    {"UseIntervalText", "UseIntervalText", Kind::Flag},
    {"IntervalDist", "IntervalDist", Kind::Real},
    {"PrefixText", "PrefixText", Kind::Text},
    {"PostfixText", "PostfixText", Kind::Text},
    {"UsePostPrefix", "UsePostPrefix", Kind::Choice},
    {"UseOffsetElevFormat", "UseOffsetElevFormat", Kind::Choice},
    {"CalcPlotAreaCut", "CalcPlotAreaCut", Kind::Flag},
    {"CalcPlotAreaFill", "CalcPlotAreaFill", Kind::Flag},
    {"NumVertCLLeft", "NumVertCLLeft", Kind::Integer},
    {"NumVertCLRight", "NumVertCLRight", Kind::Integer},
    {"NumHozTopBottom", "NumHozTopBottom", Kind::Integer},
    {"LeftSideText", "LeftSideText", Kind::Text},
    {"RightSideText", "RightSideText", Kind::Text},
    {"StationText", "StationText", Kind::Text},
    {"SelectedTBlock", "SelectedTBlock", Kind::Integer},
    {"NumSectionRows", "NumSectionRows", Kind::Integer},
    {"NumSectionColumns", "NumSectionColumns", Kind::Integer},
    {"SurveyType", "SurveyType", Kind::Integer},
    {"PlotTBlock", "PlotTBlock", Kind::Flag},
    {"SwapLeftAndRight", "SwapLeftAndRight", Kind::Flag},
    // Files written before it have none: read as False.
    {"CloseOpenEnds", "CloseOpenEnds", Kind::Flag},
    // Files written before it have none: read as False, cut and fill told apart.
    {"SingleCutFillHatch", "SingleCutFillHatch", Kind::Flag},
};

// The text children of ProjectInfo, element and field share the name.
inline constexpr const char *InfoTextElements[] = {
    "ProjectName", "ClientName",   "ContractorName", "DrawingTitle", "DrawnName",
    "ApprovedName", "ClientApprovedName", "CheckedName", "SurveyorName", "SurveyedDate",
    "DrawingNo",   "SheetNo",      "DrawingDate",    "Revision",
};

} // namespace vg::xmlformat
