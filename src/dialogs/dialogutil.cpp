// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogutil.h"

#include "geometry/displayratio.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Asks for tabs wide enough for their text in bold. QTabBar sizes a tab with the regular font
// metrics, so bold text could otherwise need more room than its tab has.
class BoldTabBar : public QTabBar
{
public:
    BoldTabBar(int minimumTextWidth, QWidget *parent) : QTabBar(parent), m_minimumTextWidth(minimumTextWidth) {}

protected:
    QSize tabSizeHint(int index) const override
    {
        // The style sheet's minimum width holds the regular text; add what bold needs beyond it.
        QSize size = QTabBar::tabSizeHint(index);
        QFont bold = font();
        bold.setBold(true);
        const QString text = tabText(index);
        // With a minimum of 60, a text 50 wide and 66 in bold gets 6 more pixels, since 60 are
        // already there. At 58 in bold the difference is negative and the size stays as it was.
        const int given = std::max(m_minimumTextWidth, fontMetrics().horizontalAdvance(text));
        const int extra = QFontMetrics(bold).horizontalAdvance(text) - given;
        if (extra > 0)
            size.rwidth() += extra;
        return size;
    }

private:
    int m_minimumTextWidth;
};

} // namespace

// Qt keeps override cursors on a stack, so these objects may be nested: each constructor pushes
// one cursor and its destructor pops one.
WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

BoldTabWidget::BoldTabWidget(int minimumTextWidth, QWidget *parent) : QTabWidget(parent)
{
    // QTabWidget needs its tab bar replaced before pages are added; in the constructor there can
    // be none yet.
    setTabBar(new BoldTabBar(minimumTextWidth, this));
}

QFont pageDialogFont()
{
#if defined(Q_OS_MACOS)
    return QFont(QStringLiteral("Arial"), 12);
#elif defined(Q_OS_WIN)
    return QFont(QStringLiteral("Tahoma"), 9);
#else
    return QFont(QStringLiteral("Tahoma"), 10);
#endif
}

// CustomizeWindowHint switches off the default title bar hints, so the title and the close button
// have to be asked for by name.
Qt::WindowFlags titleAndCloseFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// Keeps the window's current size, so size it first. The rectangle is the one inside the frame;
// the title bar is not counted in the centring.
void centreOnScreen(QWidget *window)
{
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), windowArea(window)));
}

namespace {

// A null rectangle means no override is set.
QRect g_windowAreaOverride;

/// Room kept free around a window not yet shown, whose frame the window
/// system has not told: a title bar above, thin borders elsewhere.
constexpr QMargins AssumedFrame(8, 32, 8, 8);

} // namespace

// Accepts a null window, which gets the primary screen's area. The fixed rectangle at the end
// serves when there is no screen at all.
QRect windowArea(const QWidget *window)
{
    if (!g_windowAreaOverride.isNull())
        return g_windowAreaOverride;
    QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

// The largest size a window can have inside its frame. With the assumed frame, an area of 1366 x
// 768 leaves 1350 x 728. The result is at least 1 x 1, however small the area.
QSize windowRoom(const QWidget *window)
{
    QMargins frame = AssumedFrame;
    if (window && window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        // Equal rectangles tell of no frame, even on a visible window, and the assumed margins
        // then stay.
        if (outer != inner)
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
    }
    const QRect area = windowArea(window);
    return QSize(std::max(1, area.width() - frame.left() - frame.right()),
                 std::max(1, area.height() - frame.top() - frame.bottom()));
}

// Passing a null rectangle brings back the real screens.
void setWindowAreaOverride(const QRect &area)
{
    g_windowAreaOverride = area;
}

// A base of 800 x 600 becomes 1200 x 900 at ratio 1.5 and stays 800 x 600 at 0.75. A NaN or
// infinite ratio counts as 1, and fractions of a pixel are cut off.
QSize windowSizeFor(const QSize &base, double ratio)
{
    // The text does not shrink with a ratio below 1, so neither does the window.
    const double r = std::isfinite(ratio) ? std::max(ratio, 1.0) : 1.0;
    return QSize(int(base.width() * r), int(base.height() * r));
}

void fitOnScreen(QWidget *window, const QSize &wanted)
{
    const QSize room = windowRoom(window);
    QSize need = window->minimumSizeHint();
    if (!window->findChildren<ScrollingArea *>().isEmpty())
        need = need.expandedTo(window->sizeHint()); // their content without scrolling
    // The room is applied last, so it wins over both the wanted and the needed size: 1400 x 700
    // wanted in a room of 1350 x 728 gives 1350 x 700.
    const QSize size = wanted.expandedTo(need).boundedTo(room);
    window->resize(size);
    // The frame, title bar included, in the middle of the area and on it.
    const QRect area = windowArea(window);
    const QMargins frame = AssumedFrame;
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(area.center());
    // Centring a rectangle larger than the area would push its top left corner off it. These two
    // limits keep the title bar and left edge visible and let the excess fall to the bottom and
    // right.
    outer.moveTop(std::max(area.top(), outer.top()));
    outer.moveLeft(std::max(area.left(), outer.left()));
    // For a top-level window move() places the corner of the frame, so the outer rectangle's
    // corner is used as it is.
    window->move(outer.topLeft());
}

ScrollingArea::ScrollingArea(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollingArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The scroll area takes ownership of the content here.
    setWidget(content);
    // The content shows through: no second background behind the fields.
    viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns this property on for the content.
    content->setAutoFillBackground(false);
}

QSize ScrollingArea::sizeHint() const
{
    // All of the content, not the few dozen lines a scroll area asks for.
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(frame, frame);
}

ScrollingArea *scrollingArea(QWidget *content, QWidget *parent)
{
    return new ScrollingArea(content, parent);
}

// The picture keeps its proportions, so it may fill the box in one direction only: 200 x 100 in a
// box of 50 x 50 becomes 50 x 25. Smaller pictures are enlarged. A resource that cannot be loaded
// gives a null pixmap.
QPixmap scaledPicture(const QString &resource, const QSize &box)
{
    const QPixmap picture(resource);
    if (picture.isNull())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Empty for a ratio above the last step, so callers must expect a name that is empty.
QString windowIconName(const QString &base, double ratio)
{
    if (ratio > STEPPPIRATIO.back())
        return QString();
    return tierIconName(base, ratio);
}

// ---------------------------------------------------------------------------
// ControlSnapshot

struct ControlSnapshot::Button
{
    // Turns null when the button is destroyed, which lets restore() skip it.
    QPointer<QAbstractButton> button;
    bool checked = false;
};

struct ControlSnapshot::Choice
{
    QPointer<QComboBox> list;
    int index = -1;
};

struct ControlSnapshot::Text
{
    QPointer<QLineEdit> edit;
    QString text;
};

struct ControlSnapshot::Table
{
    QPointer<QTableWidget> table;
    int rows = 0;
    int columns = 0;
    /// Row by row; null where a cell has no item.
    std::vector<std::unique_ptr<QTableWidgetItem>> items;
};

ControlSnapshot::ControlSnapshot() = default;
// Defined here, where Table is a complete type, as destroying the owned tables requires.
ControlSnapshot::~ControlSnapshot() = default;

// Replaces whatever an earlier call recorded. The search covers all descendants of the root, but
// not the root itself.
void ControlSnapshot::take(QWidget *root)
{
    m_buttons.clear();
    m_choices.clear();
    m_texts.clear();
    m_tables.clear();
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            m_buttons.append({b, b->isChecked()});
    for (QComboBox *c : root->findChildren<QComboBox *>())
        m_choices.append({c, c->currentIndex()});
    for (QLineEdit *e : root->findChildren<QLineEdit *>()) {
        // The edits inside lists and spin boxes belong to them, and an open
        // cell editor to its table.
        QWidget *owner = e->parentWidget();
        if (qobject_cast<QComboBox *>(owner) || qobject_cast<QAbstractSpinBox *>(owner))
            continue;
        // A cell editor is a child of the table's viewport, so the table is its grandparent.
        if (owner && qobject_cast<QTableWidget *>(owner->parentWidget()))
            continue;
        m_texts.append({e, e->text()});
    }
    for (QTableWidget *t : root->findChildren<QTableWidget *>()) {
        auto table = std::make_unique<Table>();
        table->table = t;
        table->rows = t->rowCount();
        table->columns = t->columnCount();
        table->items.reserve(size_t(table->rows) * size_t(table->columns));
        for (int r = 0; r < table->rows; ++r)
            for (int c = 0; c < table->columns; ++c) {
                const QTableWidgetItem *it = t->item(r, c);
                // The table owns its items and may change or delete them, so copies are kept.
                // Empty cells are stored too, because restore() finds a cell by its position in
                // the list.
                table->items.emplace_back(it ? it->clone() : nullptr);
            }
        m_tables.push_back(std::move(table));
    }
}

// Signals are not blocked, so slots connected to these controls run during the restore. Texts and
// tables come last and thereby overwrite what such a slot, set off by a button or list, put into
// them.
void ControlSnapshot::restore() const
{
    // Unchecked first: a radio button is unchecked by checking another of its
    // group, which the second pass does.
    for (const Button &b : m_buttons)
        if (b.button && !b.checked)
            b.button->setChecked(false);
    for (const Button &b : m_buttons)
        if (b.button && b.checked)
            b.button->setChecked(true);
    for (const Choice &c : m_choices)
        if (c.list)
            c.list->setCurrentIndex(c.index);
    for (const Text &t : m_texts)
        if (t.edit && t.edit->text() != t.text) {
            t.edit->setText(t.text);
            // setText() leaves the cursor at the end, which would show only the tail of a long
            // text.
            t.edit->setCursorPosition(0);
        }
    for (const std::unique_ptr<Table> &table : m_tables) {
        QTableWidget *t = table->table;
        if (!t)
            continue;
        // A cell still being typed into is dropped, not committed later.
        {
            QWidget *editor = QApplication::focusWidget();
            // Climbs from the focused widget to the direct child of the viewport that holds it;
            // ends at null when the focus is outside this table.
            while (editor && editor->parentWidget() != t->viewport())
                editor = editor->parentWidget();
            // closeEditor is a protected slot, hence the call by name. It has to come before the
            // cells below are replaced.
            if (editor)
                QMetaObject::invokeMethod(t, "closeEditor", Q_ARG(QWidget *, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
        // The size is set before the items, since setItem() ignores cells outside the table.
        t->setRowCount(table->rows);
        t->setColumnCount(table->columns);
        for (int r = 0; r < table->rows; ++r)
            for (int c = 0; c < table->columns; ++c) {
                // In a table of 3 columns, row 2 and column 1 are entry 7. The table takes
                // ownership of what it is given, so it gets a fresh copy and the snapshot can be
                // restored again; an item taken out of a cell is ours to delete.
                const std::unique_ptr<QTableWidgetItem> &saved = table->items[size_t(r) * size_t(table->columns) + size_t(c)];
                if (saved)
                    t->setItem(r, c, saved->clone());
                else
                    delete t->takeItem(r, c);
            }
    }
}

// True before the first take(), and also after one that found no such controls.
bool ControlSnapshot::isEmpty() const
{
    return m_buttons.isEmpty() && m_choices.isEmpty() && m_texts.isEmpty() && m_tables.empty();
}

} // namespace vg
