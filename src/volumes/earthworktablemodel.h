// SPDX-License-Identifier: GPL-3.0-or-later
// The earthwork report as a read-only table: one row per section in station
// order and a totals row, the cells exactly as the CSV table writes them.
#pragma once

#include "volumes/earthwork.h"

#include <QAbstractTableModel>

namespace vg {

/// Read-only model of an EarthworkReport.
class EarthworkTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit EarthworkTableModel(QObject *parent = nullptr);

    /// Shows another report (an empty table for one that failed).
    void setReport(const EarthworkReport &report);
    const EarthworkReport &report() const { return m_report; }

    /// True for the last row, which holds the totals.
    bool isTotalsRow(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    EarthworkReport m_report;
    QStringList m_header;
};

} // namespace vg
