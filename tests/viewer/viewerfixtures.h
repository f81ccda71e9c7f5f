// SPDX-License-Identifier: GPL-3.0-or-later
// Small section documents for the viewer tests, turned into a sheet by the
// same road the main window takes.
#pragma once

#include "document/sectiondocument.h"
#include "document/sheetpipeline.h"

#include <QPointF>
#include <QString>
#include <QVector>

namespace vgtest {

inline vg::CrossSection viewerSection(int key, const QString &name, const QVector<QPointF> &points,
                                      const vg::PaperPos &pos = {40.0, 30.0, 102.0})
{
    vg::SectionPoints pts;
    for (const QPointF &p : points)
        pts.append(vg::SectionPoint{p.x(), p.y(), 0.0});
    return vg::CrossSection(key, name, pos, pts);
}

/// A ground line that dips under a level design, so every section has one
/// fill area between two crossings; the dip deepens from section to section.
inline vg::SectionList groundSections(int count)
{
    vg::SectionList list;
    for (int i = 0; i < count; ++i)
        list.append(viewerSection(i, QStringLiteral("0+%1").arg(i * 25, 3, 10, QLatin1Char('0')),
                                  {{-20.0, 101.5}, {-8.0, 101.2}, {0.0, 99.0 - 0.2 * i}, {8.0, 101.1},
                                   {20.0, 101.4}}));
    return list;
}

inline vg::SectionList typicalSections(int count)
{
    vg::SectionList list;
    for (int i = 0; i < count; ++i)
        list.append(viewerSection(i, QStringLiteral("T%1").arg(i), {{-12.0, 100.0}, {12.0, 100.0}}));
    return list;
}

/// The sheet of count ground sections and typicals typical sections.
inline vg::SheetData viewerSheet(int count, int typicals,
                                 const vg::VantrelographSectionOptionsRec &options = {})
{
    vg::SectionDocument ground = vg::SectionDocument::makeNew(vg::DocumentKind::Ground);
    ground.sectopts = options;
    ground.sections = groundSections(count);
    vg::SectionDocument typical = vg::SectionDocument::makeNew(vg::DocumentKind::Typical);
    typical.sections = typicalSections(typicals);
    return vg::prepareSheet(ground, typical);
}

} // namespace vgtest
