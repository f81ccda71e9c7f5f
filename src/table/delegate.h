// SPDX-License-Identifier: GPL-3.0-or-later
// Cell editors of the section tables: a line edit for numbers whose entry is
// taken whole or refused whole.
#pragma once

#include <QStyledItemDelegate>
#include <QValidator>

class QLineEdit;

namespace vg {

/// Judges a whole entry of a number cell: a plain decimal number (no
/// exponent, no group separators) within the range and with at most the
/// decimals. It never refuses a keystroke (a text it does not take is only
/// "not yet acceptable"), so that nothing typed is dropped behind the user's
/// back: what is refused is refused whole when the entry ends.
class NumberEntryValidator : public QValidator
{
    Q_OBJECT
public:
    NumberEntryValidator(double minimum, double maximum, int decimals, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

    /// Why the text cannot be a cell's number, as the status line says it;
    /// empty when it can (an empty entry can: it empties the cell).
    QString problem(const QString &text) const;

private:
    double m_min;
    double m_max;
    int m_decimals;
};

/// Edits the paper position, offset and elevation rows of a section block
/// (rows 1 to 4 of every six) with a number editor; names (row 0) get the
/// ordinary text editor. An entry that is not a number in the range is
/// refused whole: the cell keeps its text, nothing is changed, and
/// entryRefused says why.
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
    /// False for a number editor left with a text that is not a number in
    /// its range: the cell keeps what it had. An emptied editor is accepted.
    static bool acceptsEditorText(const QWidget *editor);
    /// The status line's words for a refused entry into the cell: where, what
    /// was typed, why, and what the cell keeps.
    static QString refusalText(const QModelIndex &index, const QString &typed, const QString &problem);

Q_SIGNALS:
    /// An entry was refused; the text says why, for the status line.
    void entryRefused(const QString &message);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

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

Q_SIGNALS:
    void entryRefused(const QString &message);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    int m_column;
    double m_min;
    double m_max;
    int m_decimals;
};

} // namespace vg
