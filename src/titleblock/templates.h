// SPDX-License-Identifier: GPL-3.0-or-later
// The title block script language's constants and the four built-in templates.
#pragma once

#include <QString>
#include <QStringList>

namespace vg {

/// Where the title block sits on the sheet (the main box's TITLEALIGN word).
constexpr int STD_TB_ALIGNRIGHT = 0;       // "RIGHT"
constexpr int STD_TB_ALIGNBOTTOM = 1;      // "BOTTOM"
constexpr int STD_TB_ALIGNBOTTOMRIGHT = 2; // "BOTTOMRIGHT": moved to the right edge
constexpr int STD_TB_ALIGNBOTTOMLEFT = 3;  // no script word
/// Any other TITLEALIGN word: the alignment is unset and no strip is kept free.
constexpr int STD_TB_ALIGNNONE = -1;

/// Sides of a box to draw, summed into a DRAWBORDER mask.
constexpr int STD_LINE_NO = 0;
constexpr int STD_LINE_HT = 1; // top
constexpr int STD_LINE_VR = 2; // right
constexpr int STD_LINE_HB = 4; // bottom
constexpr int STD_LINE_VL = 8; // left
constexpr int STD_LINE_ALL = STD_LINE_HT | STD_LINE_VR | STD_LINE_HB | STD_LINE_VL;

/// The four templates, line by line ("Type No.1" to "Type No.4").
extern const QStringList Standard_TitleBlock_NO_02;
extern const QStringList Standard_TitleBlock_NO_03;
extern const QStringList Standard_TitleBlock_NO_04;
extern const QStringList Standard_TitleBlock_NO_05;

/// Number of built-in templates.
constexpr int NumTitleBlockTemplates = 4;

/// Selector names of the templates, index 0 to 3.
QStringList titleBlockTemplateNames();

/// The template lines for a selector index 0..3; any other index gives "Type No.1".
const QStringList &titleBlockTemplateLines(int index);

/// The template script (its lines joined by line feeds) for a selector index
/// 0..3; any other index gives "Type No.1". Callers pass SelectedTBlock - 2.
QString findIndexOfTitleBlock(int index);

} // namespace vg
