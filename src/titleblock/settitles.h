// SPDX-License-Identifier: GPL-3.0-or-later
// The title block captions: the 27 caption keys in row order with their default
// English and locale captions, and the caption table and label pairs built from them.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vg {

/// One caption row: the key that TEXT names look up, and its default captions.
struct TitleBlockCaptionRow
{
    QString key;
    QString english;
    QString locale;
};

/// The 27 caption rows in row order with their default captions. The keys
/// "VERTICAL " and "HORIZONTAL " end in a blank.
const QVector<TitleBlockCaptionRow> &titleBlockCaptionRows();

/// The 27 caption keys in row order.
QStringList titleBlockCaptionKeys();

/// The 27 default (English, locale) caption pairs in row order.
MapTexts defaultTitleBlockCaptionPairs();

/// The default English and locale label records (the default pairs field by field).
MapLabelTitleBlockRec defaultMapLabelTitleBlock();
MapLocaleTitleBlockRec defaultMapLocaleTitleBlock();

/// Builds the caption table (key of row r -> pair of row r) and the label pairs
/// from 27 rows in row order, every caption trimmed of surrounding blanks.
/// With any other number of rows nothing is written and false is returned.
bool buildTitleBlockCaptions(const MapTexts &rows, MapDictionary *mapdict, MapTexts *maptexts);

/// The caption table of the default captions (all 27 keys).
MapDictionary defaultTitleBlockMapDictionary();

/// The caption table from stored label pairs when they are exactly 27, otherwise
/// the default caption table.
MapDictionary titleBlockMapDictionaryFor(const MapTexts &pairs);

} // namespace vg
