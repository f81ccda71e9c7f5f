// SPDX-License-Identifier: GPL-3.0-or-later
// Cell editors of the section tables: a line edit that takes only numbers.
#pragma once

#include <QStyledItemDelegate>

namespace vg {

/// Edits the paper position, offset and elevation rows of a section block
/// (rows 1 to 4 of every six) with a number-only line edit; names (row 0)
/// get the ordinary text editor.
class EditGroundDoubleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    EditGroundDoubleDelegate(double minimum, double maximum, int decimals, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    int decimals() const { return m_decimals; }

    /// The number editor shared by both delegates.
    static QWidget *createNumberEditor(QWidget *parent, double minimum, double maximum, int decimals);
    /// False for a number editor left with a half-typed or out-of-range
    /// text: the cell keeps what it had. An emptied editor is accepted.
    static bool acceptsEditorText(const QWidget *editor);

private:
    double m_min;
    double m_max;
    int m_decimals;
};

/// The same number editor for one chosen column only; other columns keep the
/// ordinary editor.
class EditColumnDoubleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    EditColumnDoubleDelegate(int column, double minimum, double maximum, int decimals, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    int column() const { return m_column; }

private:
    int m_column;
    double m_min;
    double m_max;
    int m_decimals;
};

} // namespace vg
