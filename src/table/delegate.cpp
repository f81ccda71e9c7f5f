// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/delegate.h"

#include "table/inputtable.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>

namespace vg {

EditGroundDoubleDelegate::EditGroundDoubleDelegate(double minimum, double maximum, int decimals, QObject *parent)
    : QStyledItemDelegate(parent), m_min(minimum), m_max(maximum), m_decimals(decimals)
{
}

QWidget *EditGroundDoubleDelegate::createNumberEditor(QWidget *parent, double minimum, double maximum,
                                                      int decimals)
{
    auto *editor = new QLineEdit(parent);
    auto *validator = new QDoubleValidator(minimum, maximum, decimals, editor);
    validator->setNotation(QDoubleValidator::StandardNotation);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    editor->setValidator(validator);
    editor->setAutoFillBackground(true);
    // Leaving the editor commits it like Enter does (the delegate's focus-out
    // handling); nothing else to do here.
    return editor;
}

QWidget *EditGroundDoubleDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    const int blockRow = index.row() % InputTableWidget::BlockRows;
    if (blockRow >= 1 && blockRow <= 4)
        return createNumberEditor(parent, m_min, m_max, m_decimals);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

bool EditGroundDoubleDelegate::acceptsEditorText(const QWidget *editor)
{
    const auto *edit = qobject_cast<const QLineEdit *>(editor);
    if (!edit || !edit->validator() || edit->text().isEmpty())
        return true;
    return edit->hasAcceptableInput();
}

void EditGroundDoubleDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    // Leaving the editor by focus commits without the validator's say.
    if (acceptsEditorText(editor))
        QStyledItemDelegate::setModelData(editor, model, index);
}

EditColumnDoubleDelegate::EditColumnDoubleDelegate(int column, double minimum, double maximum, int decimals,
                                                   QObject *parent)
    : QStyledItemDelegate(parent), m_column(column), m_min(minimum), m_max(maximum), m_decimals(decimals)
{
}

QWidget *EditColumnDoubleDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    if (index.column() == m_column)
        return EditGroundDoubleDelegate::createNumberEditor(parent, m_min, m_max, m_decimals);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void EditColumnDoubleDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    if (EditGroundDoubleDelegate::acceptsEditorText(editor))
        QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace vg
