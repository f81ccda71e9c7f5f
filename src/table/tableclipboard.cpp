// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tableclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

namespace vg {

namespace {

/// The mark beside the text: the same text, under a type of our own.
const QString CellsMimeType = QStringLiteral("application/x-vantrelograph-cells");

} // namespace

// The result holds at least one line with at least one field: empty or blank text gives one line
// with one empty field, so makePaste can take the first line without a test.
QVector<QStringList> splitClipboardText(const QString &text)
{
    // Tabs and line feeds count as white space here, so empty fields closing the last line go too:
    // "1\t2\n3\t\n" gives a line of two fields and a line of one.
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    QVector<QStringList> lines;
    const QStringView all = QStringView(text).left(end);
    qsizetype start = 0;
    while (true) {
        qsizetype stop = all.indexOf(QLatin1Char('\n'), start);
        const bool last = stop < 0;
        if (last)
            stop = all.size();
        QStringView line = all.mid(start, stop - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QStringList fields;
        qsizetype from = 0;
        while (true) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
            if (tab < 0) {
                fields.append(line.mid(from).toString());
                break;
            }
            fields.append(line.mid(from, tab - from).toString());
            from = tab + 1;
        }
        lines.append(fields);
        if (last)
            break;
        start = stop + 1;
    }
    return lines;
}

QString clipboardText(const QVector<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        text += row.join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    }
    return text;
}

QString clipboardText(const CellTexts &texts)
{
    const int width = texts.range.columnCount();
    if (!texts.range.isValid())
        return QString();
    QString text;
    for (int i = 0; i < texts.range.rowCount(); ++i) {
        const int filled = std::min(texts.filledWidth(i), width);
        for (int j = 0; j < filled; ++j) {
            if (j > 0)
                text += QLatin1Char('\t');
            text += texts.at(i, j);
        }
        // The empty cells after the row's last filled one.
        const int missing = width - filled;
        // A row needs one tab fewer than it has cells. Of four cells with two filled, the loop
        // above wrote one tab and two are added here; with none filled, the first empty cell needs
        // no tab, so three are added.
        if (missing > 0)
            text += QString(filled == 0 ? missing - 1 : missing, QLatin1Char('\t'));
        text += QLatin1Char('\n');
    }
    return text;
}

void putTableCellsOnClipboard(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(CellsMimeType, text.toUtf8());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

ClipboardCells clipboardCells()
{
    ClipboardCells cells;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return cells;
    // The comparison below is exact: if the text alone was altered on its way, even in its line
    // ends, the cells count as text from elsewhere.
    cells.text = data->text();
    // The mark counts only while it still goes with the text beside it.
    cells.fromTable = data->hasFormat(CellsMimeType) && QString::fromUtf8(data->data(CellsMimeType)) == cells.text;
    return cells;
}

} // namespace vg
