// SPDX-License-Identifier: GPL-3.0-or-later
// The section viewer: every plotted section on a zoomable, pannable canvas,
// one at a time, drawn from the entity list the drawing generator makes for
// the screen.
#pragma once

#include "document/pairnotes.h"
#include "sheet/sheetdata.h"

#include <QDialog>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMainWindow;
class QToolButton;

namespace vg {

class scenePlotXS;
class viewPlotXS;

/// Browses the plotted sections. The main window hands the sheet over before
/// each opening; every showing draws the sections afresh, and each section
/// keeps its own zoom and pan while the dialog stays open.
class SectionViewerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SectionViewerDialog(double ratio = 1.0, QWidget *parent = nullptr);
    ~SectionViewerDialog() override;

    /// How many ground and typical sections are drawn: the counts of the
    /// sheet handed over, never more than its lists hold.
    int numgsections = 0;
    int numtsections = 0;

    /// Takes the sheet the sections are drawn from (its options, both
    /// lists, the paper size, the intersections with their areas and the
    /// interval points) and its counts.
    void setSheet(const SheetData &sheet);
    const SheetData &sheet() const { return m_sheet; }

    /// Number of sections drawn (one scene each).
    int sceneCount() const { return int(m_slots.size()); }
    /// Index of the section shown.
    int secno() const { return m_secno; }
    /// The scene of section index, drawn when first asked for; null outside
    /// the drawn sections.
    scenePlotXS *sceneAt(int index);
    /// Whether the scene of section index has been drawn yet.
    bool isSceneBuilt(int index) const;
    /// The view's transform saved for section index (the fitted one until
    /// the user leaves the section); identity when it has none.
    QTransform savedTransform(int index) const;
    /// The scene point saved at the middle of the view for section index.
    QPointF savedCentre(int index) const;

    viewPlotXS *view() const { return m_view; }
    /// Shows the name of the section shown; a station or a section number
    /// typed into it and confirmed with Enter goes to that section.
    QLineEdit *nameField() const { return m_nameField; }
    /// "12 of 400": where the section shown stands among them all.
    QLabel *positionLabel() const { return m_positionLabel; }
    QAction *zoomInAction() const { return m_zoomInAct; }
    QAction *zoomOutAction() const { return m_zoomOutAct; }
    QAction *zoomExtentAction() const { return m_zoomExtentAct; }
    QAction *exitAction() const { return m_exitAct; }
    QToolButton *previousButton() const { return m_prevButton; }
    QToolButton *nextButton() const { return m_nextButton; }
    /// The line in the status bar that says there is nothing to show.
    QLabel *emptyNotice() const { return m_emptyNotice; }
    /// The line in the status bar that says what is doubtful about the pair
    /// shown (an area left open, a typical section at another station) and
    /// about the pairing of the lists; empty when nothing is.
    QLabel *pairNotice() const { return m_pairNotice; }
    /// The message the status line shows for a while, such as why a typed
    /// station went nowhere; empty when none is shown.
    QString statusMessage() const;

public Q_SLOTS:
    void zoomIn();
    void zoomOut();
    void zoomExtent();
    void previousSection();
    void nextSection();
    void firstSection();
    void lastSection();
    /// Goes to the section that typed names (see findSectionJump); when none
    /// matches, says so in the status line and stays. True when it went (or
    /// the section was already shown).
    bool jumpTo(const QString &typed);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct SceneSlot
    {
        std::unique_ptr<scenePlotXS> scene;
        std::optional<QTransform> transform;
        QPointF centre; // scene point in the middle of the view
    };

    void buildUi();
    /// Draws the sections afresh and shows the first.
    void openSections();
    /// Fills the scene of section index with its entities made for the screen.
    bool buildScene(int index);
    void showSection(int index);
    void goTo(int index);
    /// Keeps the view's transform and middle point for the section shown.
    void saveView();
    void releaseScenes();
    void updateCommands();
    /// Steps for Left, Right, PageUp, PageDown, Home and End; false for
    /// every other key.
    bool navigationKey(const QKeyEvent *event);
    /// Puts the name of the section shown back into the name field.
    void showCurrentName();

    double m_ratio;
    SheetData m_sheet;
    int m_secno = 0;
    std::vector<SceneSlot> m_slots;

    QMainWindow *m_frame = nullptr;
    viewPlotXS *m_view = nullptr;
    QLineEdit *m_nameField = nullptr;
    QLabel *m_positionLabel = nullptr;
    QToolButton *m_prevButton = nullptr;
    QToolButton *m_nextButton = nullptr;
    QLabel *m_emptyNotice = nullptr;
    QLabel *m_pairNotice = nullptr;
    PairNotes m_pairNotes;
    QAction *m_zoomInAct = nullptr;
    QAction *m_zoomOutAct = nullptr;
    QAction *m_zoomExtentAct = nullptr;
    QAction *m_exitAct = nullptr;
};

} // namespace vg
