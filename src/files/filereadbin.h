// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the earlier generation's binary section files: ".xsg" (ground
// sections with project information and settings) and ".xst" (typical).
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vg {

// Raw records exactly as the blocks store them. Text fields hold their bytes
// untrimmed; they are filled once from the file and then only read.

/// The 98-byte header block.
struct ReadAppHeaderBinRec
{
    QByteArray FullAppName; // 48 bytes
    QByteArray Developer;   // 26 bytes
    int MajorVersion = 0;
    int MinorVersion = 0;
    int Revision = 0;
    QByteArray CurrentVersion; // 16 bytes
    int SectionType = 0;
};

/// The 24456-byte project information block.
struct ReadInformationBinRec
{
    QByteArray ProjectName, ClientName, ContractorName, ChannelName;
    QByteArray Reserved1;
    QByteArray Notes, DrawingTitle, DrawnName, ApprovedName, ClientApprovedName, CheckedName, SurveyorName,
        SurveyedDate, DrawingNo, SheetNo, DrawingDate;
    QByteArray Reserved2;
    QByteArray Revision, NotesInfo, Projection, Spheroid;
    double A = 0, F = 0, SF = 0, FE = 0, FN = 0, CM = 0;
    int LocaleLang = 0;
    int NumMapText = 0;
    QByteArray MapEngTexts, MapLocaleTexts;
    QByteArray Reserved5, Reserved6;
};

/// The 639-byte section settings block.
struct ReadSectionOptionsBinRec
{
    QByteArray PaperSizeName;
    int PaperSize = 0;
    int NumSection = 0;
    double NorthMin = 0, EastMin = 0, UserPaperHeight = 0, UserPaperWidth = 0, VertScale = 0, HozScale = 0;
    int NumLeftGrid = 0, NumRightGrid = 0;
    double HozGridSpace = 0, VertGridSpace = 0, TopGridElev = 0;
    int NumHozGrid = 0, GridLineType = 0, CalcInt = 0, CalcArea = 0, TrimTypical = 0, NumDecimalElev = 0,
        NumDecimalDist = 0, UseIntervalText = 0;
    double IntervalDist = 0;
    QByteArray AutocadFontFile;
    QByteArray PrefixText, PostfixText;
    int UsePostPrefix = 0, UseOffsetElevFormat = 0;
    int UseNoVoidArea = 0; // the block's only 32-bit integer
    int CalcPlotAreaCut = 0, CalcPlotAreaFill = 0, NumVertCLLeft = 0, NumVertCLRight = 0, NumHozTopBottom = 0;
    QByteArray LeftSideText, RightSideText, StationText;
    int SelectedTBlock = 0, NumSectionRows = 0, NumSectionColumns = 0, SurveyType = 0;
    double Reserved1 = 0, Reserved2 = 0;
    int PlotTBlock = 0, SwapLeftAndRight = 0;
};

/// Block sizes of the binary layout.
constexpr int kBinHeaderSize = 98;
constexpr int kBinInformationSize = 24456;
constexpr int kBinSectionOptionsSize = 639;
constexpr int kBinGroundSectionSize = 90;
constexpr int kBinTypicalSectionSize = 58;
constexpr int kBinPointSize = 24;

/// What OpenXSFile::loadFile hands back. For a typical file maptexts is empty
/// and projinfo and sectopts hold defaults.
struct LegacyLoadResult
{
    bool success = false;
    /// Why the file could not be read (the caller shows "Cannot open file %s.").
    QString error;
    /// The memory for the file's content ran out.
    bool outOfMemory = false;
    VantrelographAppHeaderRec header;
    MapTexts maptexts;
    VantrelographInformationRec projinfo;
    VantrelographSectionOptionsRec sectopts;
    SectionList sections;
    int NumSection = 0;

    bool isGround() const { return header.SectionType == 1; }
};

/// Reads one legacy binary section file.
class OpenXSFile
{
public:
    explicit OpenXSFile(const QString &filename);

    /// Opens and reads the whole file into fresh records. Throws
    /// WrongFormatXSError ("Open file is not Vantrelograph format.") when the
    /// header names another program; any other problem gives success false
    /// and a one-line reason. Nothing is loaded unless the whole file reads.
    LegacyLoadResult loadFile();

    /// As loadFile, from an open device.
    LegacyLoadResult loadFrom(QIODevice &device);

    /// The section count of the last successful read.
    int NumSection() const { return m_numSection; }

private:
    QString m_filename;
    int m_numSection = 0;
};

/// The paper size record a legacy ground file stands for: the options'
/// PaperSize, and for "Custom" the user size in cm times 10, otherwise the
/// drawable size of the named sheet.
PaperSizeRec paperSizeFromLegacyOptions(const VantrelographSectionOptionsRec &opts);

/// Decodes ISO-8859-11 (Thai) bytes; nothing for bytes the code page leaves undefined.
std::optional<QString> decodeIso885911(const QByteArray &bytes);

} // namespace vg
