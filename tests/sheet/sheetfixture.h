// SPDX-License-Identifier: GPL-3.0-or-later
// Small documents for the sheet and layout tests: the worked example's
// layout ("Type No.2", 2 rows by 3 columns of 5 + 5 by 5 grid spaces of 10 m
// and 1 m at 1:1000 and 1:100), a road of n sections on an A1 sheet in it
// (cells 272.3 x 265 mm, each section needs 114 x 78 mm), and the example
// project.
#pragma once

#include "common/testutil.h"

#include "document/sectiondocument.h"
#include "document/sheetpipeline.h"

namespace vgtest {

/// The layout of the worked example: "Type No.2", 2 rows by 3 columns, 5 + 5
/// and 5 grid spaces of 10 m and 1 m at 1:1000 and 1:100.
inline void setWorkedExampleLayout(vg::VantrelographSectionOptionsRec &o)
{
    o.SelectedTBlock = 3;
    o.NumSectionRows = 2;
    o.NumSectionColumns = 3;
    o.NumVertCLLeft = 5;
    o.NumVertCLRight = 5;
    o.NumHozTopBottom = 5;
    o.HozGridSpace = 10.0;
    o.VertGridSpace = 1.0;
    o.HozScale = 1000.0;
    o.VertScale = 100.0;
}

inline vg::SectionDocument roadGround(int n)
{
    vg::SectionDocument doc = vg::SectionDocument::makeNew(vg::DocumentKind::Ground);
    doc.papersize = vg::PaperSizeRec{2, 817.0, 570.0};
    setWorkedExampleLayout(doc.sectopts);
    doc.sectopts.UseIntervalText = vg::FlagNo;
    doc.projinfo.ProjectName = QStringLiteral("ถนนบ้านทดสอบ (Test Road)");
    for (int i = 0; i < n; ++i) {
        vg::SectionPoints points;
        for (int k = -4; k <= 4; ++k)
            points.append({10.0 * k, 100.0 + 0.1 * ((k + i) % 3), 0.0});
        // Stored places that the paged export must not use or change.
        doc.sections.append(vg::CrossSection(i + 1, QStringLiteral("0+%1").arg(25 * i, 3, 10, QLatin1Char('0')),
                                             vg::PaperPos{1.0 + i, 2.0, 103.0}, points));
    }
    doc.numSection = n;
    return doc;
}

inline vg::SectionDocument roadTypical(int n)
{
    vg::SectionDocument doc = vg::SectionDocument::makeNew(vg::DocumentKind::Typical);
    for (int i = 0; i < n; ++i) {
        const vg::SectionPoints points{{-20.0, 98.0, 0.0}, {-6.0, 100.5, 0.0}, {6.0, 100.5, 0.0}, {20.0, 98.0, 0.0}};
        doc.sections.append(
            vg::CrossSection(i + 1, QStringLiteral("T%1").arg(i), vg::PaperPos{0.0, 0.0, 103.0}, points));
    }
    doc.numSection = n;
    return doc;
}

inline vg::SheetData roadSheet(int ground, int typical)
{
    return vg::prepareSheet(roadGround(ground), roadTypical(typical));
}

inline vg::SheetData exampleSheet()
{
    const vg::OpenedSectionFile g = vg::openSectionFile(sourcePath(QStringLiteral("examples/road-sections.gxml")));
    const vg::OpenedSectionFile t = vg::openSectionFile(sourcePath(QStringLiteral("examples/road-sections.txml")));
    return vg::prepareSheet(g.document, t.document);
}

} // namespace vgtest
