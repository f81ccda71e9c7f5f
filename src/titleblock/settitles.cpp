// SPDX-License-Identifier: GPL-3.0-or-later
#include "titleblock/settitles.h"
#include "model/records.h"

namespace vg {

// Keeps one fixed table of caption keys with their English and locale defaults, and derives from
// it the key list, the caption pairs, the two label records and the caption dictionary. Row
// position ties these together: the pairs and records carry no key, so row r of a pair list
// belongs to key r and record field i takes row i. Stored pairs go through
// buildTitleBlockCaptions(), which rejects a list of the wrong length, and
// titleBlockMapDictionaryFor() then falls back to the defaults.
const QVector<TitleBlockCaptionRow> &titleBlockCaptionRows()
{
    // Built on the first call and kept for the program's life, so returning a reference is sound.
    // Moving a row shifts the label field it fills and the key that already stored pairs land on.
    // The key must identify a row, because captions repeat: "DRAWING NO" and "SHEET NO TITLE" have
    // the same locale text.
    static const QVector<TitleBlockCaptionRow> rows = {
        {QStringLiteral("CLIENT TITLE"), QStringLiteral("Client"), QStringLiteral("เจ้าของโครงการ")},
        {QStringLiteral("CONTRACTOR TITLE"), QStringLiteral("Contractor"), QStringLiteral("ผู้รับจ้าง")},
        {QStringLiteral("DRAWN"), QStringLiteral("Drawn"), QStringLiteral("เขียน")},
        {QStringLiteral("DESIGN"), QStringLiteral("Design"), QStringLiteral("ออกแบบ")},
        {QStringLiteral("SURVEYOR"), QStringLiteral("Surveyor"), QStringLiteral("ผู้สำรวจ")},
        {QStringLiteral("SURVEYED DATE"), QStringLiteral("Surveyed Date"), QStringLiteral("วันที่สำรวจ")},
        {QStringLiteral("CHECKED"), QStringLiteral("Checked"), QStringLiteral("ตรวจสอบ")},
        {QStringLiteral("APPROVED"), QStringLiteral("Approved"), QStringLiteral("อนุมัติ")},
        {QStringLiteral("CLIENT APPROVED"), QStringLiteral("Client Approved"), QStringLiteral("ผู้คุมงานอนุมัติ")},
        {QStringLiteral("DRAWING NO"), QStringLiteral("Drawing No."), QStringLiteral("แบบเลขที่")},
        {QStringLiteral("PLOTTED DATE"), QStringLiteral("Plotted Date"), QStringLiteral("แบบวันที่")},
        {QStringLiteral("PROJECT TITLE"), QStringLiteral("Project"), QStringLiteral("โครงการ")},
        {QStringLiteral("DRAWING TITLE"), QStringLiteral("Drawing Title"), QStringLiteral("แผนที่แสดง")},
        {QStringLiteral("SHEET NO TITLE"), QStringLiteral("Sheet No."), QStringLiteral("แบบเลขที่")},
        {QStringLiteral("SCALE"), QStringLiteral("Scale"), QStringLiteral("มาตราส่วน")},
        {QStringLiteral("VERTICAL "), QStringLiteral("Vertical"), QStringLiteral("ทางดิ่ง")},
        {QStringLiteral("HORIZONTAL "), QStringLiteral("Horizontal"), QStringLiteral("ทางราบ")},
        {QStringLiteral("VERTICAL SCALE"), QStringLiteral("Vertical Scale"), QStringLiteral("มาตราส่วนทางดิ่ง")},
        {QStringLiteral("HORIZONTAL SCALE"), QStringLiteral("Horizontal Scale"), QStringLiteral("มาตราส่วนทางราบ")},
        {QStringLiteral("LEGEND"), QStringLiteral("Legend"), QStringLiteral("สัญลักษณ์")},
        {QStringLiteral("NOTES"), QStringLiteral("Note"), QStringLiteral("หมายเหตุ")},
        {QStringLiteral("GEODETIC INFORMATION"), QStringLiteral("Geodetic Information"), QStringLiteral("ข้อมูลระบบพิกัด")},
        {QStringLiteral("NO."), QStringLiteral("No."), QStringLiteral("ครั้งที่")},
        {QStringLiteral("AMENDMENTS"), QStringLiteral("Amendments"), QStringLiteral("ความเห็น")},
        {QStringLiteral("BY"), QStringLiteral("By"), QStringLiteral("โดย")},
        {QStringLiteral("DATE"), QStringLiteral("Date"), QStringLiteral("วันที่")},
        {QStringLiteral("REVISION"), QStringLiteral("Revision"), QStringLiteral("ครั้งที่แก้ไข")},
    };
    return rows;
}

QStringList titleBlockCaptionKeys()
{
    QStringList keys;
    for (const TitleBlockCaptionRow &row : titleBlockCaptionRows())
        keys.append(row.key);
    return keys;
}

MapTexts defaultTitleBlockCaptionPairs()
{
    MapTexts pairs;
    // The key is dropped here, so the order of the pairs is their only link back to it.
    for (const TitleBlockCaptionRow &row : titleBlockCaptionRows())
        pairs.append({row.english, row.locale});
    return pairs;
}

namespace {

template <typename Rec> Rec labelRecord(bool english)
{
    Rec rec;
    const QVector<TitleBlockCaptionRow> &rows = titleBlockCaptionRows();
    // Stops at the shorter of table and record: surplus fields keep the record's own defaults and
    // surplus rows are ignored.
    for (int i = 0; i < rows.size() && i < fieldCount<Rec>(); ++i)
        setFieldValue(rec, i, FieldValue(english ? rows.at(i).english : rows.at(i).locale));
    return rec;
}

} // namespace

MapLabelTitleBlockRec defaultMapLabelTitleBlock()
{
    return labelRecord<MapLabelTitleBlockRec>(true);
}

MapLocaleTitleBlockRec defaultMapLocaleTitleBlock()
{
    return labelRecord<MapLocaleTitleBlockRec>(false);
}

bool buildTitleBlockCaptions(const MapTexts &rows, MapDictionary *mapdict, MapTexts *maptexts)
{
    const QVector<TitleBlockCaptionRow> &keys = titleBlockCaptionRows();
    // Checked before anything is built, so a failed call leaves both outputs untouched.
    if (rows.size() != keys.size())
        return false;
    // Results are gathered in locals and assigned only after the loop, so rows may be the same
    // object as *maptexts.
    MapDictionary dict;
    MapTexts pairs;
    pairs.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        // Only captions are trimmed; the keys keep their trailing blanks. A caption of blanks
        // becomes empty but still gets its entry.
        const MapTextPair pair{rows.at(r).english.trimmed(), rows.at(r).locale.trimmed()};
        dict.insert(keys.at(r).key, pair);
        pairs.append(pair);
    }
    // Either output may be null when the caller needs just the other one.
    if (mapdict)
        *mapdict = dict;
    if (maptexts)
        *maptexts = pairs;
    return true;
}

MapDictionary defaultTitleBlockMapDictionary()
{
    MapDictionary dict;
    // The result can be ignored: the pairs come from the same table, so the row counts agree.
    buildTitleBlockCaptions(defaultTitleBlockCaptionPairs(), &dict, nullptr);
    return dict;
}

MapDictionary titleBlockMapDictionaryFor(const MapTexts &pairs)
{
    MapDictionary dict;
    // The fallback is all or nothing: with 26 stored pairs, none of them is used, since a short
    // list could not be matched to keys by position.
    if (!buildTitleBlockCaptions(pairs, &dict, nullptr))
        dict = defaultTitleBlockMapDictionary();
    return dict;
}

} // namespace vg
