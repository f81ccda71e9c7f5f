// SPDX-License-Identifier: GPL-3.0-or-later
// The title block compiler's output entities, read by the page layout preview
// and drawn with the sections' entities on every output of the sheet.
// Coordinates are paper millimetres.
#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// One ruled line of the title block.
struct ACadLineEntity
{
    QString entityname = QStringLiteral("Line");
    QString layername;
    QString linetypename = QStringLiteral("CONTINUOUS");
    QPointF startinsert;
    QPointF endinsert;
    int entityfollowflags = 0;
    double entityelevation = 0.0;
    double entitythickness = 0.25;
    int entitycolor = 7; // ACI
};

/// One text of the title block.
struct ACadTextEntity
{
    QString entityname = QStringLiteral("Text");
    int entitytype = 0;
    QString primarytext;
    int handle = 1;
    QString linetypename = QStringLiteral("CONTINUOUS");
    QString textstylename;
    QString layername;
    QPointF startinsert;
    QPointF alignmentpt{0.0, 0.0};
    std::optional<QPointF> ycornerpt;
    double entityelevation = 0.0;
    double entitythickness = 0.25;
    double entityheight = 0.0;
    double xscalefactor = 1.0;
    double rotationangle = 0.0;
    double obliqueangle = 0.0;
    int entitycolor = 7; // ACI
    double paperspaceflag = 1.0;
    double textgenglag = 1.0;
    int texthozjust = 0;  // acHorizontalAlignment*
    int textvertjust = 0; // acVerticalAlignment*
};

using ACadLineList = QVector<ACadLineEntity>;
using ACadTextList = QVector<ACadTextEntity>;

} // namespace vg
