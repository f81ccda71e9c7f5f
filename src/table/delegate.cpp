// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/delegate.h"

#include "model/numberformat.h"
#include "table/sectiontablemodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>

#include <cmath>

namespace vg {

namespace {

/// Set on an editor once its refusal was told, so that it is told once.
const char RefusalTold[] = "vgRefusalTold";

// Number editors are told from the rest by their validator: only a line edit carrying a
// NumberEntryValidator counts, and anything else gives null. The helpers below rest on this test,
// so an editor made without that validator gets none of the refusal handling.
const NumberEntryValidator *numberValidator(const QObject *editor)
{
    const auto *edit = qobject_cast<const QLineEdit *>(editor);
    return edit ? qobject_cast<const NumberEntryValidator *>(edit->validator()) : nullptr;
}

/// The problem of a number editor's entry; empty for other editors.
QString entryProblem(const QWidget *editor)
{
    const NumberEntryValidator *v = numberValidator(editor);
    // The cast holds because a validator is found only on a QLineEdit.
    return v ? v->problem(static_cast<const QLineEdit *>(editor)->text()) : QString();
}

/// Writes a number editor's entry into the model, or refuses it and tells
/// why (once per editor). Other editors write as usual.
void commitEntry(const QStyledItemDelegate *delegate, QWidget *editor, QAbstractItemModel *model,
                 const QModelIndex &index, const std::function<void(const QString &)> &tell,
                 const std::function<QString(const QString &, const QString &)> &refusal)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!numberValidator(editor)) {
        // The qualified call goes straight to the base class; a virtual call would come back
        // through the delegate's own setModelData and recurse without end.
        delegate->QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString problem = entryProblem(editor);
    if (problem.isEmpty()) {
        // problem() judged the trimmed text, so the trimmed text is what gets stored: " 12.5 "
        // becomes "12.5". An emptied editor writes an empty text.
        model->setData(index, edit->text().trimmed(), Qt::EditRole);
        return;
    }
    // One refused entry can be committed more than once, for instance by Return and again when the
    // closing editor loses focus. The flag sits on the editor, so a new editor starts untold.
    if (!edit->property(RefusalTold).toBool()) {
        edit->setProperty(RefusalTold, true);
        tell(refusal(edit->text(), problem));
    }
}

/// Ends a number editor's refused entry as Return, Tab and leaving the
/// editor end any other: the entry is handed to the model (which refuses
/// it, with the reason) and the editor closes, where the base class would
/// keep the editor open on Return or close it without a word. True when the
/// event was taken.
bool endRefusedEntry(QAbstractItemDelegate *delegate, QObject *object, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    // Entries without a problem are left to the base class, which commits and closes them itself.
    if (!edit || !numberValidator(edit) || entryProblem(edit).isEmpty())
        return false;
    if (event->type() == QEvent::KeyPress) {
        QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            break;
        case Qt::Key_Tab:
            hint = QAbstractItemDelegate::EditNextItem;
            break;
        case Qt::Key_Backtab:
            hint = QAbstractItemDelegate::EditPreviousItem;
            break;
        default:
            return false;
        }
        // Commit comes before close, as the view needs the open editor to pass its text to
        // setModelData; the hint then tells the view which cell to edit next, if any.
        Q_EMIT delegate->commitData(edit);
        Q_EMIT delegate->closeEditor(edit, hint);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // As the base class decides that the editor is left: focus gone to
        // a widget outside it, or its window no longer active.
        if (edit->isActiveWindow() && QApplication::focusWidget() == edit)
            return false;
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == edit)
                return false;
        // The base class does not commit an entry its validator finds unacceptable, so it is
        // committed here to get the reason told.
        Q_EMIT delegate->commitData(edit);
        return false; // the base class closes it
    }
    return false;
}

// Reads the cell after the refusal; as nothing was written, this is still the text from before the
// edit.
QString keptText(const QModelIndex &index)
{
    const QString kept = index.data(Qt::EditRole).toString();
    return kept.isEmpty() ? QStringLiteral("the cell stays empty") : QStringLiteral("the cell keeps ") + kept;
}

} // namespace

// ---------------------------------------------------------------------------

NumberEntryValidator::NumberEntryValidator(double minimum, double maximum, int decimals, QObject *parent)
    : QValidator(parent), m_min(minimum), m_max(maximum), m_decimals(decimals)
{
}

// Intermediate lets every keystroke through, but the line edit then counts its input as not
// acceptable. The base delegate goes by that when an edit ends, which is why endRefusedEntry steps
// in before it.
QValidator::State NumberEntryValidator::validate(QString &input, int &) const
{
    return problem(input).isEmpty() ? Acceptable : Intermediate;
}

// The checks run from form to decimals to range, and the first that fails gives the reason. With 3
// decimals allowed, "12.3456" has its point at 2 and 7 - 2 - 1 = 4 digits after it, so it is
// refused. Digits are counted as typed: "1.5000" is refused too. Both ends of the range are
// allowed.
QString NumberEntryValidator::problem(const QString &text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    // Takes "5.", ".5" and "-3", but not ".", "1e5" or "1,000". The finite check after it catches
    // digit strings too long for a double.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    double v = 0.0;
    if (!plain.match(t).hasMatch() || !parseReal(t, &v) || !std::isfinite(v))
        return QStringLiteral("is not a number");
    const int point = t.indexOf(QLatin1Char('.'));
    if (point >= 0 && t.size() - point - 1 > m_decimals)
        return QStringLiteral("has more than %1 decimals").arg(m_decimals);
    if (v < m_min || v > m_max)
        return QStringLiteral("is beyond the range %1 to %2").arg(QString::number(m_min), QString::number(m_max));
    return QString();
}

// ---------------------------------------------------------------------------

EditGroundDoubleDelegate::EditGroundDoubleDelegate(double minimum, double maximum, int decimals, QObject *parent)
    : QStyledItemDelegate(parent), m_min(minimum), m_max(maximum), m_decimals(decimals)
{
}

// The validator is a child of the editor and dies with it, and the connection uses the editor as
// its context, so the pointers the lambda captures cannot outlive their objects.
QWidget *EditGroundDoubleDelegate::createNumberEditor(QWidget *parent, double minimum, double maximum,
                                                      int decimals)
{
    auto *editor = new QLineEdit(parent);
    auto *validator = new NumberEntryValidator(minimum, maximum, decimals, editor);
    editor->setValidator(validator);
    editor->setAutoFillBackground(true);
    // An entry that would be refused shows so while it is typed.
    QObject::connect(editor, &QLineEdit::textChanged, editor, [editor, validator](const QString &text) {
        QPalette palette = editor->palette();
        // The normal colour is taken from the application's palette, since the editor's own may
        // still hold the refusal colour from the keystroke before.
        const QColor base = validator->problem(text).isEmpty() ? QApplication::palette().color(QPalette::Base)
                                                               : QColor(255, 221, 221);
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Window, base);
        editor->setPalette(palette);
    });
    return editor;
}

QWidget *EditGroundDoubleDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    // Rows outside the four number rows, such as the name row, fall through to the ordinary
    // editor.
    const int blockRow = index.row() % SectionTableModel::BlockRows;
    if (blockRow >= SectionTableModel::PaperXRow && blockRow <= SectionTableModel::ElevationRow)
        return createNumberEditor(parent, m_min, m_max, m_decimals);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

bool EditGroundDoubleDelegate::acceptsEditorText(const QWidget *editor)
{
    return entryProblem(editor).isEmpty();
}

// For row 9 the block row is 9 % 6 = 3, so the place is made of the labels of rows 6 and 9,
// followed by the point, which is the column counted from 1.
QString EditGroundDoubleDelegate::refusalText(const QModelIndex &index, const QString &typed, const QString &problem)
{
    const int row = index.row();
    const int blockRow = row % SectionTableModel::BlockRows;
    QString where = SectionTableModel::rowLabel(row - blockRow) + QStringLiteral(", ")
        + SectionTableModel::rowLabel(row);
    if (blockRow == SectionTableModel::OffsetRow || blockRow == SectionTableModel::ElevationRow)
        where += QStringLiteral(" of point %1").arg(index.column() + 1);
    // All four texts go in with one arg() call, so a "%2" the user typed is shown as typed and not
    // taken for a placeholder.
    return QStringLiteral("%1: \"%2\" %3; %4.").arg(where, typed, problem, keptText(index));
}

void EditGroundDoubleDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    // setModelData is const but the signal is not, hence the const_cast. The lambdas are called
    // only inside commitEntry, so holding index by reference is enough.
    commitEntry(
        this, editor, model, index, [this](const QString &m) { Q_EMIT const_cast<EditGroundDoubleDelegate *>(this)->entryRefused(m); },
        [&index](const QString &typed, const QString &problem) { return refusalText(index, typed, problem); });
}

bool EditGroundDoubleDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The refusal check has to come first: the base class would otherwise handle the key or the
    // focus loss itself.
    return endRefusedEntry(this, object, event) || QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------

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
    commitEntry(
        this, editor, model, index, [this](const QString &m) { Q_EMIT const_cast<EditColumnDoubleDelegate *>(this)->entryRefused(m); },
        [&index](const QString &typed, const QString &problem) {
            // The row number fills %1 first, which leaves %2 to %4 for the three texts in one
            // call; typed text is thus never searched for placeholders.
            return QStringLiteral("Row %1: \"%2\" %3; %4.").arg(index.row() + 1).arg(typed, problem, keptText(index));
        });
}

bool EditColumnDoubleDelegate::eventFilter(QObject *object, QEvent *event)
{
    return endRefusedEntry(this, object, event) || QStyledItemDelegate::eventFilter(object, event);
}

} // namespace vg
