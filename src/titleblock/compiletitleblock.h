// SPDX-License-Identifier: GPL-3.0-or-later
// The title block compiler: turns a title block script into the block's size,
// alignment, ruled lines, texts and box rectangles for one sheet.
#pragma once

#include "model/settings.h"
#include "drawing/acadentities.h"
#include "titleblock/templates.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vg {

/// One BOX record as read from a script, or a box the compiler generates
/// (child outlines and cells).
struct TitleBlockScript
{
    QString entityname;
    QString name;
    QString parent;
    QPointF originpt;
    double width = 1.0;
    double height = 1.0;
    bool widthfromcaller = false;  // WIDTH was "?"
    bool heightfromcaller = false; // HEIGHT was "?"
    int maincolumns = 0;           // MAINCOL (the main box keeps "#": 0)
    int mainrows = 0;              // MAINROW
    int columns = 0;
    int rows = 0;
    QVector<double> columnwidths;
    QVector<double> rowheights;
    QVector<double> childx; // running sums of the column weights before each column
    QVector<double> childy; // running sums of the row weights below each row
    double sumx = 0.0;
    double sumy = 0.0;
    bool drawchildline = true;
    bool drawownline = true;
    int drawborder = STD_LINE_HT;
    QString color;
    QString layername;
    int titlealignment = STD_TB_ALIGNBOTTOM;
};

/// One TEXT record as read from a script.
struct TextEntity
{
    QString entityname;
    QString name;
    QString parent;
    QString text;
    int maincolumns = 0; // unused by texts
    int mainrows = 0;    // unused by texts
    int columns = 0;     // cell COLUMN, 1 = leftmost
    int rows = 0;        // cell ROW, 1 = bottom
    QString hozalignment;
    QString veralignment;
    std::optional<double> textheight;       // empty: "?", 0.3 of the cell height
    QString color;
    QString layername;
    QString textstylename;
    std::optional<double> textobliqueangle; // empty: "?", 0
};

/// The values the title block texts print, copied from the project information.
struct TitleBlockInfo
{
    QString projectname;
    QString clientname;
    QString contractorname;
    QString channelname;
    QString drawingtitle;
    QString drawnname;
    QString approvedname;
    QString clientapprovedname;
    QString checkedname;
    QString surveyorname;
    QString surveyeddate;
    QString drawingno;
    QString sheetno;
    QString drawingdate;
    QString revision = QStringLiteral("1");
    int localelang = FlagYes;
    QString hozscale = QStringLiteral("100");  // whole number, no decimals
    QString vertscale = QStringLiteral("100"); // whole number, no decimals
    // Fixed geodetic values; no text prints them.
    QString notesinfo;
    QString projection = QStringLiteral("UTM");
    QString spheroid = QStringLiteral("WGS84");
    double semimajoraxis = 6378137.0;
    double flattening = 298.257222101;
    double falsenorthing = 0.0;
    double falseeasting = 500000.0;
    double centralmeridian = 99.0;
    double scalefactor = 0.9996;
};

/// One box rectangle of the compiled block.
struct BoxEntity
{
    QPointF bottomleft;
    QPointF bottomright;
    QPointF topleft;
    QPointF topright;
    int linecolor = 7; // ACI
    double lineheight = 0.25;
    int drawborder = STD_LINE_NO; // sides drawn, STD_LINE_NO when the box draws none
};

using BoxEntityList = QVector<BoxEntity>;

/// Compiles one title block script for one sheet. Use a fresh object for each
/// compilation: set the sheet and title sizes, the records and the caption
/// table, call readTitleBlock(), then read the outputs.
class ProcessTBScript
{
public:
    // Inputs.
    double paperwidthmm = 0.0;
    double paperheightmm = 0.0;
    double titlewidthmm = 0.0;  // in: what "?" stands for; out: the main box's width
    double titleheightmm = 0.0; // in: what "?" stands for; out: the main box's height
    VantrelographInformationRec projinfo;
    VantrelographSectionOptionsRec sectopts;
    MapDictionary mapdict;

    // Outputs.
    int titlealignment = STD_TB_ALIGNBOTTOM; // STD_TB_ALIGN*, STD_TB_ALIGNNONE when the word is unknown
    TitleBlockInfo tbinfo;
    BoxEntityList boxents;
    ACadTextList textents;
    ACadLineList lineents;

    /// Compiles a script (lines separated by line feeds). Returns false and
    /// leaves every output as it was when the script is malformed; errorString()
    /// then says why. The built-in templates always compile.
    bool readTitleBlock(const QString &script);
    /// The same for a script given as its lines.
    bool readTitleBlock(const QStringList &lines);

    /// Why the last readTitleBlock() failed; empty after a success.
    QString errorString() const { return m_error; }

    /// The boxes after compilation: main, children, then each child's outline and cells.
    const QVector<TitleBlockScript> &boxes() const { return m_boxes; }
    /// The TEXT records read, in script order.
    const QVector<TextEntity> &texts() const { return m_texts; }

    /// ACI of a colour word ("RED" 1 ... "WHITE" 7, any other 7).
    static int mapAcadTextAndLineColor(const QString &word);
    /// Horizontal justification of an alignment code ("HAL", "HAC", "HAR"; others left).
    static int mapAcadTextHozJustify(const QString &code);
    /// Vertical justification of an alignment code ("VBT", "VMD", "VTP"; others middle).
    static int mapAcadTextVertJustify(const QString &code);
    /// Alignment constant of a TITLEALIGN word, STD_TB_ALIGNNONE for any other word.
    static int mapTitleBlockAlignment(const QString &word);

    /// The text printed for a TEXT NAME with marker "?" (withcaption) or "@".
    QString mapTextTitleBlockInfo(const QString &name, bool withcaption) const;

private:
    void createTitbleBlockInfo();
    bool setNodesAndLink(const QStringList &fields);
    bool setTokensToBox(const QStringList &fields, TitleBlockScript *box);
    bool setTokensToText(const QStringList &fields, TextEntity *text);
    bool modifyMainBox();
    bool setChildBox();
    void createSubChildBox();
    void addNewBoxToOldCollection(const QVector<TitleBlockScript> &generated);
    void createBoxEntityFromBoxTextScript();
    bool createTextEntityFromBoxTextScript();
    void setTextCoordinates(const TextEntity &text, const TitleBlockScript &cell, ACadTextEntity *out) const;
    void createLineEntityFromBoxTextScript();
    ACadLineList createAcadLineEntityCoorFromBoxEntity(const BoxEntity &box) const;
    void copyLineEntityToAnotherLines(const ACadLineList &from, const TitleBlockScript &box);
    QString caption(const QString &name) const;
    bool fail(const QString &message);

    QVector<TitleBlockScript> m_boxes; // main box first, then children in script order
    QVector<TextEntity> m_texts;
    int m_mainindex = -1;
    int m_childcount = 0;
    int m_lineno = 0;
    QString m_error;
    // Results collected before they are handed out.
    BoxEntityList m_boxents;
    ACadTextList m_textents;
    ACadLineList m_lineents;
};

} // namespace vg
