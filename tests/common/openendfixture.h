// SPDX-License-Identifier: GPL-3.0-or-later
// A small road of three sections whose middle one, 0+025, has a design that
// meets the ground only once: its left toe stands on the ground and its right
// slope stops 0.5 m above it. Level ground at 100.0 m; a 12 m crown at
// 101.0 m between slopes of 1:1 on the left and 1:2 on the right.
//
// Closed by a vertical line at the design's last point, 0+025 fills
//   0.5 (left slope, -7 to -6) + 12.0 (crown) + 0.75 (right slope, 6 to 7)
// = 13.25 m2; left open, it counts as nothing. 0+000 and 0+050 are whole
// embankments that cross the ground twice and fill 13.0 m2 each.
#pragma once

#include "document/sectiondocument.h"
#include "model/datatype.h"

namespace vgtest {

inline vg::SectionPoints levelGround()
{
    return {{-20.0, 100.0, 0.0}, {-10.0, 100.0, 0.0}, {0.0, 100.0, 0.0}, {10.0, 100.0, 0.0}, {20.0, 100.0, 0.0}};
}

/// A design that crosses the ground at -7 and 7.
inline vg::SectionPoints wholeEmbankment()
{
    return {{-8.0, 99.0, 0.0}, {-6.0, 101.0, 0.0}, {6.0, 101.0, 0.0}, {8.0, 99.0, 0.0}};
}

/// The design of 0+025: its toe on the ground at -7, its end 0.5 m above it at 7.
inline vg::SectionPoints shortEmbankment()
{
    return {{-7.0, 100.0, 0.0}, {-6.0, 101.0, 0.0}, {6.0, 101.0, 0.0}, {7.0, 100.5, 0.0}};
}

inline vg::SectionDocument openEndGround()
{
    vg::SectionDocument doc = vg::SectionDocument::makeNew(vg::DocumentKind::Ground);
    doc.maptexts = vg::defaultMapTexts();
    doc.sectopts.HozScale = 200.0;
    doc.sectopts.HozGridSpace = 5.0;
    doc.sectopts.CalcPlotAreaCut = vg::FlagYes;
    doc.sectopts.CalcPlotAreaFill = vg::FlagYes;
    const char *names[] = {"0+000", "0+025", "0+050"};
    for (int k = 0; k < 3; ++k)
        doc.sections.append(vg::CrossSection(k, QString::fromLatin1(names[k]),
                                             vg::PaperPos{14.32, 44.35 - 13.25 * k, 104.0}, levelGround()));
    doc.numSection = doc.sections.size();
    return doc;
}

inline vg::SectionDocument openEndTypical()
{
    vg::SectionDocument doc = vg::SectionDocument::makeNew(vg::DocumentKind::Typical);
    const char *names[] = {"0+000", "0+025", "0+050"};
    for (int k = 0; k < 3; ++k)
        doc.sections.append(vg::CrossSection(k, QString::fromLatin1(names[k]),
                                             vg::PaperPos{14.32, 44.35 - 13.25 * k, 0.0},
                                             k == 1 ? shortEmbankment() : wholeEmbankment()));
    doc.numSection = doc.sections.size();
    return doc;
}

} // namespace vgtest
