// SPDX-License-Identifier: GPL-3.0-or-later
// The settings records every subsystem reads, with their defaults.
#pragma once

#include "model/datatype.h"

#include <QMap>

namespace vg {

/// Flags hold -1 for yes and 0 for no.
constexpr int FlagYes = -1;
constexpr int FlagNo = 0;

/// Most grid spaces on each side of the centre line (NumVertCLLeft,
/// NumVertCLRight) and from top to bottom (NumHozTopBottom) that the layout
/// selectors offer. Whatever a file says, the section drawing and the layout
/// take no more, so the sections are placed as their grids are drawn.
constexpr int MaxHozGridSpaces = 300;
constexpr int MaxVertGridSpaces = 100;

/// The drawing sheet: kind (1 A0, 2 A1, 3 A2, 4 A3, 5 custom) and drawable size in mm.
struct PaperSizeRec
{
    int Size = 2;
    double Width = 817.0;
    double Height = 570.0;
};

/// The drawing options of a project, 49 fields in declared order (the 47 of
/// the earlier files, then CloseOpenEnds and SingleCutFillHatch).
struct VantrelographSectionOptionsRec
{
    QString PaperSizeName = QStringLiteral("A1");
    int PaperSize = 2;
    std::optional<double> PaperWidth;
    std::optional<double> PaperHeight;
    int NumSection = 10;
    double NorthMin = 0.0;
    double EastMin = 0.0;
    std::optional<double> UserPaperHeight;
    std::optional<double> UserPaperWidth;
    double VertScale = 100.0;
    double HozScale = 1000.0;
    int NumLeftGrid = 5;
    int NumRightGrid = 5;
    double HozGridSpace = 10.0;
    double VertGridSpace = 1.0;
    double TopGridElev = 2.0;
    int NumHozGrid = 10;
    int GridLineType = 0;
    int CalcInt = FlagNo;
    int CalcArea = FlagNo;
    int TrimTypical = FlagYes;
    int NumDecimalElev = 3;
    int NumDecimalDist = 3;
    int UseIntervalText = FlagNo;
    double IntervalDist = 1.0;
    QString AutocadFontFile;
    QString PrefixText;
    QString PostfixText;
    int UsePostPrefix = 0;
    int UseOffsetElevFormat = 0;
    int UseNoVoidArea = FlagNo;
    int CalcPlotAreaCut = FlagNo;
    int CalcPlotAreaFill = FlagNo;
    int NumVertCLLeft = 5;
    int NumVertCLRight = 5;
    int NumHozTopBottom = 5;
    QString LeftSideText = QStringLiteral("LT.");
    QString RightSideText = QStringLiteral("RT.");
    QString StationText = QStringLiteral("STATION");
    int SelectedTBlock = 3;
    int NumSectionRows = 2;
    int NumSectionColumns = 3;
    int SurveyType = 0;
    Reserved Reserved1;
    Reserved Reserved2;
    int PlotTBlock = FlagYes;
    int SwapLeftAndRight = FlagNo;
    /// Flag: a design line that stops short of the ground is closed with a
    /// vertical line from its last point to the ground, so the area there
    /// counts. Off unless a file or the user turns it on.
    int CloseOpenEnds = FlagNo;
    /// Flag: cut and fill share one hatch pattern and the area totals stand
    /// at the top right of the grid, as sheets were drawn before cut and fill
    /// were told apart. Off unless a file or the user turns it on: fill is
    /// then hatched across the cut's lines and each total stands beside the
    /// largest area it counts.
    int SingleCutFillHatch = FlagNo;
};

/// The project information shown in the title block, 33 fields in declared order.
struct VantrelographInformationRec
{
    QString ProjectName;
    QString ClientName;
    QString ContractorName;
    QString ChannelName;
    Reserved Reserved1;
    QString Notes;
    QString DrawingTitle;
    QString DrawnName;
    QString ApprovedName;
    QString ClientApprovedName;
    QString CheckedName;
    QString SurveyorName;
    QString SurveyedDate;
    QString DrawingNo;
    QString SheetNo;
    QString DrawingDate;
    Reserved Reserved2;
    QString Revision;
    QString NotesInfo;
    QString Projection;
    QString Spheroid;
    double A = 6378137.0;
    double F = 298.257223563;
    double SF = 0.9996;
    double FE = 500000.0;
    double FN = 0.0;
    double CM = 99.0;
    int LocaleLang = FlagYes;
    int NumMapText = 27;
    QString MapEngTexts;
    QString MapLocaleTexts;
    Reserved Reserved5;
    Reserved Reserved6;

    VantrelographInformationRec();
};

/// Title-block key to label pair.
using MapDictionary = QMap<QString, MapTextPair>;

/// Default English labels joined by ",".
QString defaultMapEngTexts();
/// Default locale (Thai) labels joined by ",".
QString defaultMapLocaleTexts();
/// The 27 default label pairs, from splitting the two default texts at ",".
MapTexts defaultMapTexts();

/// The header this application writes into its files (format 4.1.512).
WriteAppHeaderRec defaultWriteAppHeader();

/// A decimals field read from a legacy file may hold 8224 (two blanks); it means 3.
int effectiveDecimals(int value);

/// The title block choice as a reader stores it: SelectedTBlock picks
/// "Type No.1" to "Type No.4" with 2 to 5 and "Type No.1" with anything
/// else, so a value from a file is kept within -1000 to 1000, where the
/// drawing's arithmetic on it cannot overflow and it picks the same template.
int storedTitleBlockChoice(int value);

/// Why a sheet cannot be drawn with these options: a scale, a grid spacing or
/// a sheet size that is not a positive number. Empty when it can be drawn.
QString drawingOptionsProblem(const VantrelographSectionOptionsRec &options, const PaperSizeRec &paper);

template <> struct RecordFields<PaperSizeRec> { static const std::vector<FieldDef<PaperSizeRec>> &fields(); };
template <> struct RecordFields<VantrelographSectionOptionsRec> { static const std::vector<FieldDef<VantrelographSectionOptionsRec>> &fields(); };
template <> struct RecordFields<VantrelographInformationRec> { static const std::vector<FieldDef<VantrelographInformationRec>> &fields(); };

} // namespace vg
