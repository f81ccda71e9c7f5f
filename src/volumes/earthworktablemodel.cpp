// SPDX-License-Identifier: GPL-3.0-or-later
#include "volumes/earthworktablemodel.h"

#include "volumes/earthworkcsv.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace vg {

EarthworkTableModel::EarthworkTableModel(QObject *parent)
    : QAbstractTableModel(parent), m_header(earthworkCsvHeader())
{
}

void EarthworkTableModel::setReport(const EarthworkReport &report)
{
    // The number of rows can change with the report, so the swap happens inside a model reset and
    // the views read everything afresh.
    beginResetModel();
    m_report = report;
    endResetModel();
}

bool EarthworkTableModel::isTotalsRow(int row) const
{
    // The first test matters for an empty report, where row 0 would otherwise equal the row count
    // and pass for the totals.
    return !m_report.rows.isEmpty() && row == m_report.rows.size();
}

int EarthworkTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of this flat table have no children.
    if (parent.isValid() || m_report.rows.isEmpty())
        return 0;
    // Three sections make four rows: the sections at 0 to 2 and the totals at 3.
    return m_report.rows.size() + 1;
}

int EarthworkTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_header.size();
}

QVariant EarthworkTableModel::data(const QModelIndex &index, int role) const
{
    // rowCount() includes the totals row, so this lets it through and stops anything beyond it
    // before the lookup below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // The row pointer is null exactly on the totals row, which has no EarthworkRow behind it; each
    // role below has to test for that before using it.
    const bool totals = isTotalsRow(index.row());
    const EarthworkRow *row = totals ? nullptr : &m_report.rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The cells come from the functions that feed the CSV table, so the screen and the saved
        // file show the same numbers.
        return (totals ? earthworkTotalTexts(m_report) : earthworkRowTexts(*row)).value(index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == EarthworkNameColumn)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (totals) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        // Greys out the sections that have no areas; the tooltip on the same rows gives the
        // reason.
        if (row && !row->hasAreas())
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case Qt::ToolTipRole:
        if (row && !row->hasAreas())
            return QStringLiteral("Section %1 has %2: no volume is computed on either side of it.")
                .arg(row->sectionno)
                .arg(row->problem);
        return {};
    default:
        return {};
    }
}

QVariant EarthworkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Units under the headings keep the columns narrow; rows are numbered by
    // their place in the section table, which the station order may change.
    if (orientation == Qt::Horizontal)
        return m_header.value(section).replace(QStringLiteral(" ("), QStringLiteral("\n("));
    // The totals row lies just past the last section and so gets an empty heading instead of a
    // number.
    if (section < 0 || section >= m_report.rows.size())
        return QString();
    return QString::number(m_report.rows.at(section).sectionno);
}

} // namespace vg
