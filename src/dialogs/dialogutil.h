// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the settings dialogs share: placing a window, their pictures,
// their window icons and the window flags of a title and close button.
#pragma once

#include <QFont>
#include <QPixmap>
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
