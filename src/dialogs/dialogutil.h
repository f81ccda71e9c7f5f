// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the settings dialogs share: placing a window, their pictures,
// their window icons and the window flags of a title and close button.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QTabWidget>
#include <QVariant>
#include <QVector>

#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace vg {

/// Shows the wait cursor for as long as it lives, however the block is left.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

/// The font of the page setup and title block dialogs: Arial 12 on macOS,
/// Tahoma 9 on Windows and Tahoma 10 elsewhere.
QFont pageDialogFont();

/// Title bar with the title and a close button only.
Qt::WindowFlags titleAndCloseFlags();

/// Moves a top-level window to the middle of its screen's available area.
void centreOnScreen(QWidget *window);

/// The part of the screen a top-level window may cover: the available area
/// of its screen (the primary screen before it is shown), or the area set
/// with setWindowAreaOverride().
QRect windowArea(const QWidget *window);
/// The largest size a top-level window of the area can have with its title
/// bar and frame still on the screen.
QSize windowRoom(const QWidget *window);
/// Windows are fitted into area instead of their screen's, so that a test
/// can stand for a screen of any size; a null rectangle ends it.
void setWindowAreaOverride(const QRect &area);

/// The size of a window designed as base at a display ratio of 1: base times
/// the ratio, and base itself where the ratio is below 1 (as at a scale
/// factor of 2 on an ordinary screen), for the text in it stays as large.
QSize windowSizeFor(const QSize &base, double ratio);

/// Gives a top-level window the size it asks for, at least the size its
/// layout needs (with its scrolling areas, what shows them whole), at most
/// the room its screen has (windowRoom), and centres it on the screen.
void fitOnScreen(QWidget *window, const QSize &wanted);

/// A frameless scroll area that holds its content at the size the area has,
/// and scrolls it only where the area is smaller than the content needs: so a
/// dialog keeps its buttons on a small screen whatever its fields need. It
/// asks for room enough to show the whole content (fitOnScreen gives it that
/// where the screen has it) but can shrink to a few lines.
class ScrollingArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollingArea(QWidget *content, QWidget *parent = nullptr);
    QSize sizeHint() const override;
};

/// content in a new ScrollingArea.
ScrollingArea *scrollingArea(QWidget *content, QWidget *parent = nullptr);

/// A picture of the resources scaled smoothly to fit the box, keeping its
/// aspect ratio; a null pixmap when the picture is missing.
QPixmap scaledPicture(const QString &resource, const QSize &box);

/// Tabs whose selected one is drawn bold: every tab is sized for its text in
/// bold and at least minimumTextWidth wide, so no label is cut off whichever
/// tab is selected and whatever font stands in for the one asked for.
class BoldTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit BoldTabWidget(int minimumTextWidth, QWidget *parent = nullptr);
};

/// What the controls of a dialog show at one moment: the state of every check
/// box and radio button, the choice of every list, the text of every line
/// edit and the cells of every table. A dialog takes one when it is shown and
/// puts it back when it is cancelled, so that Cancel, Escape and the close
/// button leave it showing what it showed when it opened.
class ControlSnapshot
{
public:
    ControlSnapshot();
    ~ControlSnapshot();
    ControlSnapshot(const ControlSnapshot &) = delete;
    ControlSnapshot &operator=(const ControlSnapshot &) = delete;

    /// Records the controls inside root (root itself not included).
    void take(QWidget *root);
    /// Puts the recorded states back; controls that went away are skipped.
    /// Signals are not blocked: the dialog's own handlers keep the fields
    /// that depend on a choice enabled as they were.
    void restore() const;
    bool isEmpty() const;

private:
    struct Button;
    struct Choice;
    struct Text;
    struct Table;
    QVector<Button> m_buttons;
    QVector<Choice> m_choices;
    QVector<Text> m_texts;
    std::vector<std::unique_ptr<Table>> m_tables;
};

/// The window icon of a base name for the display ratio: the tier's 32, 48
/// or 64 pixel image up to a ratio of 3.0, none above.
QString windowIconName(const QString &base, double ratio);

} // namespace vg
